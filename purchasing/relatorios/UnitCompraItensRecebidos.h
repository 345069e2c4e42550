// TFormCompraItensRecebidos ("Itens Recebidos em Compra"): the quantities
// received per product in the finished receipts of a period, by supplier,
// group, subgroup, name, supplier segment, deposit location or maker and by
// the goods' origin; printed plain or grouped, or written as the deposit's
// file.
#pragma once

#include "purchasing/documento/RelatoriosItensCompra.h"

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/ControlesDaTela.h"

class TFormCompraItensRecebidos : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormCompraItensRecebidos(QWidget *parent = nullptr);

    void boxFiltroChange();
    void edtCodigoExit();
    void btnPesquisarClick();
    void btnImprimirClick();
    // The print menu's grouped prints and the deposit file.
    void Imprime(AgrupamentoItensRecebidos grupo);
    void GeraArquivoDeposito();

    TEditDate *edtDt1, *edtDt2;
    QComboBox *boxFiltro, *boxOrigem;
    QLabel *lblCodigo, *pnlNome;
    QLineEdit *edtCodigo, *edtDescricao;
    QMenu *popupImpressao;

protected:
    void tQryAfterOpen() override;

private:
    FiltroItensRecebidos filtro() const;
    ParametrosItensRecebidos parametros_;
    QString titulo_;
};
