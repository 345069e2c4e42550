// "Romaneio de Entrega": the entry of a load list. The header with the route,
// the carrier and the freight data for the fiscal notes; the tabs "Carga"
// (the load summary), "Manifesto" (loose goods posted as stock exits) and
// one per kind of document, each filled by its picker. F7 saves through the
// floor (rom_Salva) and previews the delivery map.
#pragma once

#include "logistics/documento/Romaneio.h"

#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesTela.h"

class TFormAt_RomaneioLancto : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormAt_RomaneioLancto(QWidget *parent = nullptr);

    // A document handed in before the form is shown (only kind "E" is used).
    void AddPedidosParaCarregar(const QString &tipo, int codigo);
    QDateTime Dt1Entrega, Dt2Entrega;

    enum Aba { abaCarga, abaManifesto, abaPedidos, abaConsignacoes, abaMovInterna, abaEntrega, abaDevolucao };

    void FormShow() override;
    void btnF2Click();
    void btnF3Click() override;
    void edtRotaExit();
    void edtTransportExit();
    void edtTransModoChange();
    void Label6Click();        // orders
    void Label12Click();       // consignments
    void Label16Click();       // internal movements
    void lblAddEntregaClick(); // deliveries
    void Label26Click();       // returns
    void AjustarTotalizadoresGrid(tGrade *g);

    // the manifest's entry
    void edtManifestCodExit();
    void edtManifestQtExit();
    void groupOpManifestClick();
    void btnManifestIncluirClick();
    void gridManifestInc(int codigo, const QString &descricao, Currency subtotal, Currency unitario, Currency quant, const QString &un);
    void btnManifestAnexaItemConsigClick();
    void pgControlLanctoChange();

    const DadosRomaneio &Atual() const { return dados_; }
    int UltimoSalvo() const { return ultimoSalvo_; }

    QLabel *edtCodigo, *edtEmissao, *edtPosicao, *edtRotaNome, *edtTotal, *edtTransportNome, *edtPesoLiq, *edtPesoBruto;
    QLineEdit *edtRota, *edtObs, *edtTransport, *edtTransPlaca, *edtTransUF, *edtTransRNTC;
    QComboBox *edtTransModo;
    QList<QWidget *> camposPlaca;
    QPushButton *btnF2;
    tGrade *gridManifesto, *gridPedidos, *gridConsig, *gridMovint, *gridEntrega, *gridDevoluc;
    QLabel *lblPedidos, *lblEntrega;
    QPushButton *Label6, *Label12, *Label16, *lblAddEntrega, *Label26;

    QLineEdit *edtManifestCod, *edtManifestDescricao, *edtManifestUn;
    TEditNum *edtManifestQt, *edtManifestUnitario;
    QLabel *edtManifestSubtotal, *lblManifestQt, *lblMultiplo;
    QRadioButton *optQuantidade, *optPercentual;
    QPushButton *btnManifestIncluir, *btnManifestAnexaItemConsig;

protected:
    void ProcAfterNovo() override;
    void processaF7() override;
    void ImprimirRelatorio() override;

private:
    void carrega();
    void leCabecalho();
    void mostraCabecalho();
    void mostraDocumentos();
    void mostraManifesto();
    void mostraCarga();
    void totalizar();
    void acrescenta(QList<DocRomaneio> &lista, const QList<DocRomaneio> &novos);
    Currency quantidadeListada(int codigo) const;

    DadosRomaneio dados_;
    QList<QPair<QString, int>> presets_;
    int numero_ = 0;
    int ultimoSalvo_ = 0;
    Currency multiplo_;
};
