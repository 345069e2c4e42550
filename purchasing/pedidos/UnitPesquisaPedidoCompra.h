// The two small dialogs of the order entry: the pick of an order number
// ("Importação de Pedido de Compra", or of a sales order) and the item
// search by description with the stock position ("Sistema de Apoio").
#pragma once

#include "purchasing/documento/PedidoCompraCo.h"

#include "frame/forms/ControlesTela.h"
#include "frame/forms/FormConfRelat.h"

// Set before the pick dialog is shown: sales orders instead of purchase orders.
extern bool PesquisaPedidoVenda;

class TFormPesquisaPedidoCompra : public TFormConfRelat
{
    Q_OBJECT
public:
    explicit TFormPesquisaPedidoCompra(QWidget *parent = nullptr);
    void edtCodMovIntExit();
    void btnCancelarClick();
    QLineEdit *edtCodMovInt;
    QLabel *lblCodMovInt, *edtPessoaNome, *edtMovIntEmissao, *edtMovIntNome;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};

// The pick dialog in one mode; the number typed, empty when cancelled.
QString EscolheNumeroPedido(bool pedidoVenda);

class TFormCompraPedidoPesquisaItens : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormCompraPedidoPesquisaItens(QWidget *parent = nullptr);
    void btnF2Click();
    void btnF5Click();
    void btnF6Click();
    void btnF7Click();
    // The product of the current row, 0 when there is none.
    int CodigoEscolhido() const;
    // The result on screen; a caller that keeps it shows it again the next
    // time it opens the search.
    const QList<tItemPesquisado> &Resultado() const { return itens_; }
    void SetResultado(const QList<tItemPesquisado> &itens);
    QTableWidget *grid;

private:
    int atual() const;
    QList<tItemPesquisado> itens_;
};

// The description typed in the last search.
QString &DescricaoPesquisada();
