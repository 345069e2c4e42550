// External orders (position "X", imported from the sales-force application):
// the restriction rules an order must pass, the restriction log, and the
// check and confirmation runs that turn the clean ones into open orders.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// "Restrição de Pedidos.txt" in the temporary folder.
QString ArquivoRestricaoPedidos();
// Appends a line to the log, writing its heading first when the file is new.
void registra(const QString &linha);
// The restriction texts that hold for the order in the current sale
// document, in rule order (empty when it is clean).
QStringList RestricoesPedido();
// Logs the order's restrictions; true when it has any.
bool checaRestricao();
// Loads one order; when it is still external it is checked and, unless
// `soChecar`, saved as an open order with its stock posted. True when it was
// confirmed.
bool GeraPedido(int codigo, bool soChecar);
// The run over the listed external orders; `refresca` reloads the caller's
// list before the outcome is shown.
void ConfirmaPedidosExternos(const QList<int> &codigos, bool soChecar, const std::function<void()> &refresca = {});
