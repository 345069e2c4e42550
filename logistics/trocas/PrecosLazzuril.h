// The paint maker's price file (PRODUTO.TXT, ";"-separated): field 0 the
// maker's reference, matched against the beginning of the products'
// auxiliary code 1; field 8 the price of the unit "LC", field 10 that of
// "LD", "0" when the product has none. The whole file is applied in one
// transaction, or nothing of it.
#pragma once

#include "frame/core/Currency.h"

#include <QString>

// The rule of one line, apart from the database: which price goes to the
// products of unit "LC" and which to those of "LD" (`todos` when one price
// goes to every product of the reference); nothing when both are "0".
struct PrecoLazzuril
{
    bool altera = false;
    bool todos = false;     // one price for every unit
    Currency preco;         // with `todos`
    Currency precoLC, precoLD;
};
PrecoLazzuril RegraPrecoLazzuril(const QString &campo8, const QString &campo10);

// Applies the file; the number of lines read. A line of fewer than eleven
// fields or with a price that is not a number stops with its line number
// and nothing written; a missing file stops with its name.
int ImportaPrecosLazzuril(const QString &arquivo);
