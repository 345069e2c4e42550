// Colour conditions of the consult grids, kept per table in confcor
// (TABELA, OPERADOR, CAMPO, CONDICAO, COR). A condition colours the text of
// the cell of its field in the rows where "field operator condition" holds;
// the condition is a constant in double quotes ("100") or the name of
// another field of the same row. Numeric and date fields compare as numbers
// and dates, the others as trimmed text. When several conditions of a field
// hold, the last one read wins.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class TDataSet;
class TDbGrid;
class TField;

// Loads the conditions of a table (trimmed, upper-cased) into the cache, or
// again when `recarrega`; the table's index in the cache, -1 when it has
// none (also without a table confcor).
int SQL_CarregaConfCor(const QString &tabela, bool recarrega = false);
// Makes the grid colour its cells by the conditions of that cache index
// (-1: no conditions). A colour hook the grid already had still colours
// the cells no condition colours.
void SQL_CorCondicional(TDbGrid &grid, int indice);
// The colour of one cell: field `campo` on the dataset's current row;
// invalid when no condition of the index holds.
QColor SQL_CorDaCelula(int indice, const TDataSet &ds, const TField &campo);
// Forgets every cached table (a new database, the tests).
void SQL_LimpaCacheConfCor();

// The colour names offered for a condition, and the colour of a name (with
// or without the "cl" prefix, case ignored; also "#RRGGBB" and the names Qt
// knows). Invalid for an unknown name.
QStringList CoresConfCor();
QColor CorPorNome(const QString &nome);
