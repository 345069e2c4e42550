// Check digits, the due-date factor and the strict number and date readers
// that every bank class uses.
#pragma once

#include <QDate>
#include <QString>

#include "bank_slips/BolMoeda.h"

// Weights 2, 1, 2, 1 … from the right, digit sum of the products.
QString Modulo10(const QString &numero);
// Weights 2 … base from the right. With `resto` the remainder itself
// (0-10); otherwise 11 minus it, 10 and 11 becoming 0.
QString Modulo11(const QString &numero, int base = 9, bool resto = false);

// Days from 07/10/1997 to the due date, restarting at 1000 after
// 21/02/2025 (the banks' cycle of 9000 days). A date before the base, the
// base itself (factor 0000 means "no due date" to the banks) or an empty
// date is refused.
QString FatorVencimento(const QDate &vencimento);

// Strict readers of file fields: leading and trailing blanks are allowed,
// a sign ("+", "-") is refused, anything else that is not a number fails
// with the conversion message.
qint64 LerInteiro(const QString &texto);
// An amount field holding cents.
TBolMoeda LerValorCentavos(const QString &texto);
// "ddmmyy", a year above 69 in the 1900s.
QDate LerData6(const QString &texto);
// "ddmmyyyy".
QDate LerData8(const QString &texto);
// A date of day, month and year numbers that must exist.
QDate MontarData(int ano, int mes, int dia, const QString &texto);
