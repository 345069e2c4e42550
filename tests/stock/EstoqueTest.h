// A fresh database with the whole schema, branch 1 and user 1 logged in,
// plus small helpers to insert products and read rows back.
#pragma once

#include "common/BancoCompletoTest.h"

#include "frame/core/Currency.h"

#include <QVariant>
#include <functional>

class TDados;

// Money as the cases write it, a decimal text ("12.50").
inline Currency c(const char *texto) { return *Currency::fromDecimalText(QString::fromLatin1(texto)); }

class EstoqueTest : public BancoCompletoTest
{
protected:
    // One product row (ESTOQUE) with the given type, unit, cost and price.
    void Produto(int codigo, const QString &nome = QStringLiteral("PRODUTO"), const QString &tipo = QStringLiteral("00"),
                 const QString &un = QStringLiteral("UN"), Currency custo = Currency(0), Currency venda = Currency(0));
    // Runs a statement / reads the first column of the first row.
    void Exec(const QString &sql);
    QVariant Valor(const QString &sql);
    Currency Moeda(const QString &sql) { return Currency::fromVariant(Valor(sql)); }
    int Int(const QString &sql) { return Valor(sql).toInt(); }
    // Two workstations at once: `passo` runs `n` times on each of two threads,
    // each with its own connection, with the quantity 1 on one and 2 on the
    // other. Returns how many steps threw (a station that cannot connect
    // counts once).
    int DuasEstacoes(int n, const std::function<void(TDados &, Currency)> &passo);
};
