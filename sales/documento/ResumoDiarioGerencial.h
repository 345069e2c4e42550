// The daily management summary: per day of a period the sales (cash and
// term), purchases (cash and term), receipts and payments settled and the
// management ledger's credits and debits, with the day's income. Every
// branch counts. Widget-free: the screen prints what this reads.
#pragma once

#include <QDate>
#include <QString>

class TQuery;

// The refusal of the period, empty when it is valid; `hoje` is today.
QString ValidaResumoDiarioGerencial(const QDate &inicio, const QDate &fim, const QDate &hoje);
// Reads the summary into `destino`: DATA, VVISTA, VPRAZO, TOTAL, CVISTA,
// CPRAZO, CTOTAL, RECEBTO, PAGTO, LUCRO, GRCRED, GRDEB, one row per day in
// order. Its work table lives in a transaction rolled back before the
// return, so nothing is left behind. Throws the SQL layer's errors.
void LeResumoDiarioGerencial(const QDate &inicio, const QDate &fim, TQuery &destino);
