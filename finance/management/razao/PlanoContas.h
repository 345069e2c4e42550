// The chart of accounts of the management ledger, its cost centres and the
// apportionment of an account over cost centres: the rules the chart
// register and its dialogs follow, without screens.
#pragma once

#include "frame/core/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace gerencial {

// The code the chart register proposes for a new account while `mostrada`
// is shown: the first free one of the 99 below it (a sibling for a level-5
// account). Empty when all are taken or nothing is shown.
QString ContaProposta(const QString &mostrada);
// True when the daily balances hold rows of the account number (its code
// can no longer change).
bool ContaTemSaldo(const QString &conta);
// True when an account other than `codigo` has the number.
bool ContaEmUso(const QString &conta, int codigo);
// Takes the shortcut away from every account other than `codigo`.
void LiberaAtalho(int atalho, int codigo);
// The chart code of an account number (0 when not in the chart).
int CodigoDaConta(const QString &conta);
// The number of a chart code (empty when not in the chart).
QString NumeroDaConta(int codigo);
// The movement an account proposes for a line ("C" / "D"; empty when none).
QString MovtoPadraoConta(const QString &conta);
// The analytic accounts below `conta` (its prefix) in the analytic list, in
// its order; a level-5 account gives itself.
QStringList AnaliticasAbaixo(const QString &conta, const QString &analiticas);
// The name of an account shown in the screens: " Saldo para aplicação
// inicial." for the opening-balance counterpart.
QString NomeDaConta(const QString &conta);
// The name of a cost centre; empty (and `achado` false) when there is none.
QString NomeDoCentro(int codigo, bool *achado = nullptr);

// One row of an account's apportionment.
struct ParteRateio {
    Currency porcentagem;
    int centro = 0;
    QString nomeCentro;
};
// The account's apportionment rows (with the centres' names), in the order
// they were saved.
QList<ParteRateio> RateioDaConta(int codPlacon);
// Replaces the account's apportionment in one transaction. Refuses (EAbort
// after the message) an empty list, "Sem Centro de Custo Incluído!", and
// percentages whose total is not exactly 100.
void GravaRateioConta(int codPlacon, const QList<ParteRateio> &partes);
// Copies the saved apportionment of `origem` onto each account of
// `destinos`, replacing what they had, in one transaction.
void CopiaRateioConta(int origem, const QList<int> &destinos);
// The amounts of `total` over the parts: each the total times its
// percentage, to four decimals, the last taking what the others left.
QList<Currency> PartesDoRateio(Currency total, const QList<ParteRateio> &partes);

}  // namespace gerencial
