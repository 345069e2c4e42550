// The purchase-order items whose ordered quantity (in stock units: the
// line's quantity times its packaging factor) has not arrived in full,
// against the goods receipts of the order and the closed internal
// movements linked to it. Orders in positions "C" and "F" are left out.
#pragma once

#include "frame/db/DataSet.h"

#include <QDate>

struct FiltroItensNaoRecebidos
{
    QDate d1, d2;    // issue dates of the orders
    int opcao = 0;   // 0 all short items, 1 nothing received, 2 partly received
    int filtro = 0;  // 0 none, 1 order number, 2 supplier
    int codigo = 0;
};

// One row per order and product (PEDIDO, CODPROD, QTCOM, QTPED, EMISSAO,
// ENTREGA, DESCRICAO, FORNECEDOR), by issue date, supplier and product
// name. Its work table is dropped at the end.
void est_ItensNaoRecebidos(const FiltroItensNaoRecebidos &f, TQuery &resultado);
