// Cancelling a sale or wholesale order: everything the sale left behind is
// reversed in order (order position, quotations, cash moves, credits,
// receivables and slips, card receivables, stock, deliveries, special
// orders, load list). Runs inside the caller's transaction; a failure shows
// the stage and re-raises, so the caller rolls it all back.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

void CancelarVendaPedido(int venda, int supervisor, const QString &motivo);
// After the cancellation: the sale is marked cancelled and its order (when
// any) is in position "C".
bool ChecarCancelamentoVenda(int venda);
// The lines the last run wrote to the progress log, as "text" or
// "text . . . detail".
QStringList LogCancelamentoVenda();
// Where each line of the log is shown as it is written (the sales screens
// install the progress log window).
void SetAcompanhamentoCancelamento(std::function<void(const QString &texto, const QString &detalhe)> mostra);
