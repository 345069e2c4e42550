// A fresh database with the whole schema, branch 1 and user 1 logged in,
// plus small helpers to insert products and read rows back.
#pragma once

#include "common/BancoCompletoTest.h"

#include "frame/core/Currency.h"

#include <QVariant>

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
};
