// The purchasing prints: the check list of a receipt, the receipt note, the
// purchase order (its two models, or a user layout) and the reference-quantity
// sheet of an order or a receipt.
#pragma once

#include "frame/datareports/FormRelat.h"

class TFormRelatCompraPedidoConferencia : public TFormRelat
{
public:
    TFormRelatCompraPedidoConferencia();
};

class TFormCompraRecebimentoNota : public TFormRelat
{
public:
    TFormCompraRecebimentoNota();
    // The header and instalment lines from the receipt.
    void Monta(const TDataSet &cabecalho, const QStringList &parcelas);
};

class TFormRelatCompraPedido : public TFormRelat
{
public:
    explicit TFormRelatCompraPedido(bool gerencial);
};

// The reference-quantity sheet: one group per reference.
class TFormRelatCompraEstoqueRota : public TFormRelat
{
public:
    TFormRelatCompraEstoqueRota();
};

// The prices a quotation received: one group per product (code, name and
// the quoted quantity), a line per supplier.
class TFormRelatCompraCotacaoPreco : public TFormRelat
{
public:
    TFormRelatCompraCotacaoPreco();
};

// The blank price form handed to the suppliers, with the box they fill.
class TFormRelatCompraCotacaoListagem : public TFormRelat
{
public:
    TFormRelatCompraCotacaoListagem();
    // The "Ult. Venda" heading when the first row carries a sale price.
    void AjustaVenda(const TDataSet &ds);
};

// The winners of a quotation, one group per supplier, with the columns the
// parameter screen switches off (stock, sold quantity, current cost).
class TFormRelatCompraCotacaoGanhadores : public TFormRelat
{
public:
    TFormRelatCompraCotacaoGanhadores(bool estoque, bool vendido, bool custo);
};

// The print: one group per invoice and supplier; waiting items print an
// empty box where the price is written by hand.
class TFormRelatCompraPrecific : public TFormRelat
{
public:
    explicit TFormRelatCompraPrecific(bool precificados);
    // The list of items with a different cost: the product's and the
    // receipt's cost, the sale price, the date the cost last changed and the
    // quantity; no pricing, profit or suggestion.
    void ParaCustoDiferente();
};

// The items of one purchase being priced: costs, sale price, profit, the
// current profit over cost, the suggestion and an empty box where the price
// is written by hand.
class TFormRelatCompraItensParaPrecific : public TFormRelat
{
public:
    TFormRelatCompraItensParaPrecific();
};

// "Listagem para Conferência do Movimento de Compra nº ": "Registro não
// encontrado." for a receipt without items.
void ImprimirConferenciaCompra(int compra);
// The same list of the purchase order `pedido` of `fornecedor`.
void ImprimirConferenciaPedido(int pedido, const QString &fornecedor);
// "Nota de Recebimento de Compra".
void ImprimirNotaRecebimento(int compra);
// The order, in the model the user chooses, or in the user layout of
// source "S" when Compra_PedidoPersonalizado is on.
void ImprimirPedidoCompra(int pedido);
// "Referencial de Quantidades - " with the order ("P") or the receipt (any
// other kind): "Registro não encontrado." when the document is not there.
void ImprimirPlanilhaReferencial(const QString &tipo, int numero);
// "Listagem de itens com custo diferente. " of those receipts: "Registro não
// encontrado." when none of their items has a cost other than its product's.
void ImprimirItensCustoDiferente(const QList<int> &compras);
