// "Recebimento de Compras": a supplier's document typed or completed (header,
// tax and cost totals, the item grid), archived as a draft (F6) or finished
// (F7) through the purchasing floor; also the fiscal adjustment of a closed
// receipt.
#pragma once

#include "purchasing/documento/PedidosCompra.h"
#include "purchasing/documento/Recebimento.h"

#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormPadrao.h"

class TFormCompraRecebimento : public TFormPadrao
{
    Q_OBJECT
public:
    // the grid's columns
    enum Coluna {
        cCodigo, cDescricao, cQuant, cNaoUsada, cUnitario, cDesc, cOutros, cSubtotal, cFrete, cSeguro, cFator, cCfop, cCst,
        cTributacao, cReducIcms, cBaseIcms, cAliqIcms, cValorIcms, cFcp, cIpiPerc, cVIpi, cOpFiscal, cOpFiscalAuto, cCstVenda,
        cIcmsVenda, cLocal, cReducSt, cBaseSt, cAliqSt, cMvaSt, cValorSt, cPis, cCofins, cDescComp, cSeq, cPercDif, cValorDif,
        cTotalColunas
    };

    explicit TFormCompraRecebimento(QWidget *parent = nullptr);

    // Set by the consult before the show (Tag = the receipt).
    bool ajusteFiscal = false;
    // The supplier's note file the receipt was filled from (empty when typed
    // by hand): archived and sent for custody after F7.
    QString arquivoXml;

    void Novo();
    // The header and grid as the save takes them.
    tRecebimento Recebimento() const;
    tItemRecebimento ItemDaLinha(int linha) const;
    void EscreveLinha(int linha, const tItemRecebimento &item);
    void AtualizaCalculoLinha(int linha = 0);
    void AtualizaCalculo(bool atualizaCabecalho);
    bool RegistroItem(int modo);

    // Fills the receipt from the supplier's NF-e (the import screen).
    void ImportardoXMLNFe1Click();
    // The supplier typed, or chosen in the lookup window when not registered.
    void edtFornecExit();
    // The CRT caption: the legend of the tax regimes.
    void Label19Click();
    void edtPedidoExit();
    // Leaving "Pedido:" (or choosing an order in its search): the order is
    // linked as edtPedidoExit does, and a new order on a receipt without
    // items brings the quantities still to be received ("Anexar Pedido").
    void pedidoDigitado();
    // Fills the header's totals with the items' (AplicaTotaisDosItens).
    void btnTotaisItensClick();
    void edtTipoNotaClick();
    void edtChaveNfeEnter();
    void edtTotalNotaEnter();
    void cF3Click();
    void cF4Click();
    void cF5Click();
    void cF6Click() { salvar(true); }
    void cF7Click() { salvar(false); }
    void btnRateiaDescClick();
    void btnRateiaFreteClick();
    void btnRateiaSeguroClick();
    void btnRateiaOutrosClick();
    void btnContasPagarClick();
    void Consulta1Click();
    void mProcessaPedClick();
    void gridItensDblClick();
    // Enter in the grid: the factor of the current item in column "Fator",
    // else as a double click.
    void gridItensKeyPress();

    // The dialogs the screen opens; tests replace them.
    static void SetEditorItem(std::function<bool(TFormCompraRecebimento &, int modo, tItemRecebimento &item)> editor);

    QLineEdit *edtPedido, *edtFornec, *edtNumero, *edtSerie, *edtChaveNfe, *edtObs;
    QLabel *edtNome, *edtUfFornec, *edtCNPJ, *edtEndereco, *edtCidade, *lblPosicao, *lblCancelado, *lblItens;
    QComboBox *edtTipoNota, *boxFormaPagto, *boxEstoque, *edtCRT, *BoxRateioFreteC;
    TEditDate *edtEmissao, *edtDtEntrada;
    TEditNum *edtBaseIcms, *edtValorIcms, *edtBaseSubst, *edtValorSubst, *edtValorItens, *edtFreteN, *edtSeguro, *edtOutros,
        *edtIPI, *edtTotalNota, *edtFreteC, *edtDesconto, *edtIcmsRet, *edtOutrosCustos, *edtValorFcp, *edtPIS, *edtCOFINS;
    QCheckBox *BoxAtuCustoItens, *boxAtuEstoque;
    tGrade *gridItens;
    QPushButton *btnContasPagar;
    QMenu *popupOp;
    QList<QLabel *> totalizadores;

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void carrega(int codigo);
    void salvar(bool arquivar);
    void checaReparo();
    void habilita();
    void mostraFornecedor(const tFornecedorCompra &f);
    void aplicaRecebimento(const tRecebimento &r);
    // Adds the order's open quantities after the grid's rows; how many.
    int anexaItensPedido(int numero);

    int codCompra_ = 0;
    QString posicaoOriginal_;
    tPedidoCompra pedido_;
    int supervisorFornecedor_ = 0;
    int seqItem_ = 0;
    int pedidoEscolhido_ = 0;
    QString inscricao_;
    QWidget *pnlCabecalho_ = nullptr, *pnlTotais_ = nullptr;
};
