// Bulk repricing from one price source into one price target: the source and
// the target are a sale plan's price table (at_preco) or, for plan 0, the
// product register's own sale price. No widgets here.
#pragma once

#include "frame/core/Currency.h"
#include "frame/db/Sql.h"

#include <QList>
#include <QString>

// A selection larger than this is refused before anything is loaded.
constexpr int kLimitePrecificacaoTabela = 5000;

struct ItemPrecificacaoTabela
{
    int codigo = 0;
    QString nome;     // trimmed
    QString un;       // trimmed
    QString codAux1;  // trimmed
    Currency venda;   // the source price, two decimals
};

// The products of a selection statement (columns CODIGO and SITUACAO, as the
// frame's search leaves it), in its order, inactive ones left out, each with
// its price in `planoBase`: with price tables in use the plan's own price, or
// the register price plus the plan's surcharge when the plan has no price for
// it; the register price for plan 0 or without price tables. More than
// kLimitePrecificacaoTabela rows stop with "A quantidade de registros
// selecionados torna-se inviável ao momento.".
QList<ItemPrecificacaoTabela> CarregaItensPrecificacaoTabela(const QString &sql, const ParametrosSql &params, int planoBase);

// price + price × percentage / 100, the increase rounded to the cent.
Currency AplicaPercentualPreco(Currency venda, Currency percentual);

struct LinhaPrecificacaoTabela
{
    int codigo = 0;
    Currency resultado;
    bool selecionado = false;
};

// Writes the selected rows whose result is above zero into `planoAlvo`: the
// plan's row gets the price (a new row with only the price when the plan has
// none), or for plan 0 the register price through the product's price
// routine, which logs it. One transaction (joining the caller's); the number
// of products written.
int SalvaPrecificacaoTabela(const QList<LinhaPrecificacaoTabela> &linhas, int planoAlvo);
