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

// "Listagem para Conferência do Movimento de Compra nº ": "Registro não
// encontrado." for a receipt without items.
void ImprimirConferenciaCompra(int compra);
// "Nota de Recebimento de Compra".
void ImprimirNotaRecebimento(int compra);
// The order, in the model the user chooses, or in the user layout of
// source "S" when Compra_PedidoPersonalizado is on.
void ImprimirPedidoCompra(int pedido);
// "Referencial de Quantidades - " with the order ("P") or the receipt (any
// other kind): "Registro não encontrado." when the document is not there.
void ImprimirPlanilhaReferencial(const QString &tipo, int numero);
