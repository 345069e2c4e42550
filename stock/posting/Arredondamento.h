// The price rounding table (SYS_ARREDONDAPRECO): for each last cent digit
// 1 to 9 the digit it becomes. No widgets here.
#pragma once

#include <QList>
#include <QString>

// The nine target digits, for the digits 1 to 9 in order (a missing or
// unreadable row gives the digit itself).
QList<int> CarregaArredondamento();
// The digit typed for fixed digit `digito`: empty keeps the digit (9 for
// the digit 9); below the digit (1 to 8) stops with "Valor tem que ser maior
// ou igual a " + the digit.
int ValidaDigitoArredondamento(int digito, const QString &texto);
// The example beside a row: "R$ 1,9" + the new digit for 1 to 8; for 9,
// "R$ 1,99" when it stays 9, else 1,99 plus (digit + 1) cents.
QString ExemploArredondamento(int digito, int novo);
// Saves the nine target digits, time and user, in one transaction.
void GravaArredondamento(const QList<int> &novos);
