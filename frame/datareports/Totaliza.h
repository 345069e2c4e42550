// The generic print of any open dataset: one column per visible field, sums,
// groups and the row count, previewed (or printed when asked beforehand).
#pragma once

#include "frame/datareports/FormRelat.h"

#include <QString>
#include <memory>

class TDataSet;
class tGrade;

// Title lines are separated by line breaks (the first is the title).
// `totais`: ";"-separated entries, a field name (summed under its column:
// integers plainly, other fields with "###,###,##0.00") or a field name, "|"
// and an expression printed under that field instead; entries that name no
// printed column are ignored.
// `grupos`: ";"-separated entries, a break field, "|" and the header
// expression, or a bare expression; each group's footer shows the count,
// " Registro(s) em " and the trimmed header, with the group's sums.
// `ocultos`: ";"-separated fields left out of the columns.
// The page turns to landscape when the columns do not fit; the dataset is
// back on its row afterwards.
void SQL_Totaliza(const QString &titulo, TDataSet &ds, const QString &totais = QString(),
                  const QString &grupos = QString(), const QString &ocultos = QString());

// The report SQL_Totaliza shows, built and not shown.
std::unique_ptr<TFormRelat> SQL_TotalizaRelatorio(const QString &titulo, TDataSet &ds, const QString &totais = QString(),
                                                  const QString &grupos = QString(), const QString &ocultos = QString());

// Asks the next SQL_Totaliza to print directly instead of previewing; the
// call clears it.
void SQL_TotalizaImprimirDireto(bool direto = true);

// Copies a string grid into a table of text columns (one per visible column,
// titles from row 0, blank rows left out) and prints it with SQL_Totaliza.
void SQL_TotalizaGrade(const QString &titulo, tGrade &grade);

// Splits a ";"-list, keeping ";" inside quotes and parentheses.
QStringList SeparaEntradasRelat(const QString &lista);
