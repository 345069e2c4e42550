// What the purchasing prints read: the check list of a receipt's products,
// the receipt note (header, instalments, items), and a purchase order with
// its items in the managerial or the simplified model.
#pragma once

#include "frame/db/DataSet.h"

#include <QStringList>

// Products of the receipt: code, the highest barcode that is no supplier
// link ("F..."), name, the highest unit price as cost; by name.
int ConsultaConferenciaCompra(int compra, TQuery &q);
// The supplier's code and name of the receipt ("code.name"); empty when none.
QString FornecedorDaCompra(int compra);

// The receipt with its supplier's data (one row).
int ConsultaCabecalhoNotaRecebimento(int compra, TQuery &q);
// Up to eight instalment lines: due date, " - ", currency, open value, " - ", bearer.
QStringList ParcelasNotaRecebimento(int compra);
// Items by name: code, name, unit, CFOP, CST, quantity in base units, unit
// price per base unit, discount and subtotal.
int ConsultaItensNotaRecebimento(int compra, TQuery &q);

// The order with its supplier ("code.name" as FORNEC).
int ConsultaCabecalhoPedido(int pedido, TQuery &q);
// The order's items by name; the cost per base unit in the managerial model.
int ConsultaItensPedidoCompra(int pedido, bool gerencial, TQuery &q);
// The label layouts of source "S" (orders): code and name.
int ConsultaLayoutsPedido(TQuery &q);
