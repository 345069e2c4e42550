// "Pedido de Compra" of the purchase manager and the quotation winners: the
// order kept as grid rows (a repeated product, size and colour replaces its
// row), the reference-quantity sheet per product ("Referencial de
// Quantidades"), and the save of the order with its sheet.
#pragma once

#include "purchasing/documento/PedidoCompraCo.h"

#include "frame/forms/ControlesTela.h"
#include "frame/forms/FormConfRelat.h"
#include "frame/forms/FormPadrao.h"

extern int PedidoCompraAtual;
extern int CotacaoOrigem;
extern int FornecedorOrigem;
extern QString OrigemPedido;
extern bool PedidoPreenchido;

class TFormCompraPedido : public TFormPadrao
{
    Q_OBJECT
public:
    enum Coluna { cCodigo, cDescricao, cQuantidade, cCodGrade, cGrade, cCodCor, cCor, cCusto, cDiferenca, cSubtotal, cFator, cTotalColunas };

    explicit TFormCompraPedido(QWidget *parent = nullptr);

    Currency TotalPedido;
    void NovoPedido();
    void Totalizar();
    void LimparLancto();
    void edtFornecExit();
    void edtCodigoExit();
    void edtCustoExit();
    void btnIncluirClick();
    // The cost history and the statistics of the typed product.
    void btnF1Click();
    void btnF2Click();
    void btnF3Click();
    void btnF4Click();
    void btnF6Click();
    void btnF7Click();
    // The order as the grid holds it.
    tPedidoForm Pedido() const;

    QLabel *edtNumero, *edtEmissao, *edtFornecNome, *edtPosicao, *edtTotal;
    QLineEdit *edtFornec, *edtCodigo;
    TEditDate *edtEntrega;
    QPlainTextEdit *memoObserv;
    QLabel *lblDescricao, *lblUn, *lblSubtotal, *lblCustoAnt, *lblCustoAtual, *edtCustoDif;
    TEditNum *edtQuant, *edtFator, *edtCusto;
    QCheckBox *boxRefQuant;
    QPushButton *btnIncluir;
    tGrade *grid;

    // The reference sheet of a product: its total, 0 when abandoned; tests replace it.
    static void SetPlanilha(std::function<Currency(int produto)> planilha);

protected:
    void FormShow() override;
    bool FormCloseQuery() override;

private:
    QString diferenca(Currency custo, Currency fator) const;
    void TravaEdicaoDeLinha(bool travar);
    int editando_ = 0;
    QList<tItemPesquisado> pesquisaItens_;  // the item search's last result
};

class TFormCompraListaRotaEstoque : public TFormConfRelat
{
    Q_OBJECT
public:
    explicit TFormCompraListaRotaEstoque(QWidget *parent = nullptr);
    void btnIncluirClick();
    void btnF3Click();
    Currency Total() const { return total_; }
    QLineEdit *edtReferencia;
    TEditNum *edtQuantidade;
    tGrade *grid;

protected:
    void FormShow() override;
    void ProcessarRelat() override;

private:
    Currency total_;
};
