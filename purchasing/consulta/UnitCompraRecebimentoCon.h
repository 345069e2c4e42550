// "Recebimento de Compras": the consult of the branch's goods receipts and
// the hub of what is done to a receipt after it was entered.
#pragma once

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/ControlesTela.h"

class TFormCompraRecebimentoCon : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormCompraRecebimentoCon(QWidget *parent = nullptr);

    void boxFiltroClick();
    void edtFiltroExit();
    void btnPesquisarClick();
    void btnF5Click();
    void btnF6Click();
    void btnVincularFreteClick();
    void btnPrecificClick();
    void itemCopiarChaveClick();
    void itemGerarDANFeClick();
    void btnRegeClick();
    void mAcertoFiscoClick();
    void btnLanctoPagarClick();
    void btnVisualizaRegEClick();
    void btnCancelarClick();
    void ToolButton6Click();
    void mEmitClick();
    // The second print of the result: the total of each receipt only, under
    // a shorter title.
    void Imprimir1Click();
    // The items with a different cost: the pop-up with its two choices,
    // every receipt of the result or the selected one.
    void btnRelatCustoDifClick();
    void mTodasClick();
    void mSelecionadaClick();
    void processaRelatItensCustoDif(const QList<int> &compras);
    // The selected receipt's code (0 without a result).
    int CompraSelecionada() const;

    // The screens the consult opens; the registration installs them.
    struct Telas
    {
        std::function<void(int compra, bool ajusteFiscal)> recebimento;
        std::function<void(int compra)> frete, pagar, precificacao, conferencia, nota;
        std::function<void(int registro)> registroEntrada;
        std::function<void(const QString &chave)> danfe;
    };
    static void SetTelas(const Telas &telas);

    QComboBox *boxPosicao, *boxTipoData, *boxTipoDoc, *boxFormaPagto, *boxFiltro;
    TEditDate *edtDataIni, *edtDataFim;
    QLineEdit *edtFiltro;
    QLabel *lblFiltro, *lblNomeFiltro;
    TEditNum *edtValor1, *edtValor2;
    QPushButton *btnPesquisar;

protected:
    void tQryAfterOpen() override;
    bool FormKeyDown(int tecla, Qt::KeyboardModifiers modificadores) override;
};
