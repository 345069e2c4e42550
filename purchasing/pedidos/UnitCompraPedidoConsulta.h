// "Pedido de Compra": the consult of the branch's purchase orders with the
// actions on an order (entry, prints, labels, receipt status, closing,
// cancelling, linked receipts, the send to the supplier), and the list of
// receipts linked to an order ("Nota Fiscal vinculado a Pedido").
#pragma once

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesDaTela.h"

class TFormCompraPedidoConsulta : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormCompraPedidoConsulta(QWidget *parent = nullptr);

    void boxFiltroClick();
    void edtFiltroExit();
    void btnPesquisarClick();
    void btnF5Click();
    void btnF6Click();
    void mEmitClick();
    void mReferencialClick();
    void mConferenciaClick();
    void mEtiquetasClick();
    void mStatusClick();
    void mEncerrarClick();
    void mCancelarClick();
    void mExportarClick();
    void mVinculadasClick();
    // The selected order (0 without a result).
    int PedidoSelecionado() const;

    // The screens the consult opens; tests replace them.
    struct Telas
    {
        std::function<void(int pedido)> lancamento;   // the entry, 0 for a new order
        std::function<void(int pedido)> vinculadas;   // the linked receipts
    };
    static void SetTelas(Telas t);

    QComboBox *boxPosicao, *boxOpData, *boxFiltro;
    TEditDate *edtDt1, *edtDt2;
    QLineEdit *edtFiltro;
    QLabel *lblFiltro, *lblNomeFiltro;

protected:
    void tQryAfterOpen() override;

private:
    static Telas &telas();
};

class TFormCompraPedidoConsultaNfVinculado : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormCompraPedidoConsultaNfVinculado(QWidget *parent = nullptr);
    void SetPkPedido(int pedido);
    void btnF6Click();
    QLabel *lblNumero, *lblEmissao, *lblFornecedor, *lblValor, *lblPosicao, *lblStatus;

    // The goods receipt opened by F6; the registration installs it.
    static void SetAbreRecebimento(std::function<void(int compra)> abre);

protected:
    void FormShow() override;
};
