// A fresh database with the whole schema, branch 1 and user 1 logged in, a
// clean current sale document, and helpers for products, plans, customers
// and reading rows back.
#pragma once

#include "common/BancoCompletoTest.h"

#include "frame/core/Currency.h"

#include <QVariant>

// Money as the cases write it.
inline Currency C(double v) { return Currency::fromDouble(v); }

class VendaTest : public BancoCompletoTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    void Produto(int codigo, const QString &nome = QStringLiteral("PRODUTO"), Currency venda = Currency(10),
                 const QString &tipo = QStringLiteral("00"));
    void Cliente(int codigo, const QString &nome = QStringLiteral("CLIENTE"), const QString &cpf = QStringLiteral("11122233344"));
    // A plan with its discount limits (percent, positive).
    void Plano(int codigo, Currency descMaxI = Currency(0), Currency descMaxP = Currency(0),
               Currency descMaxSup = Currency(0), int parcelas = 1);
    // Store balance of a product, with or without a batch.
    void Saldo(int codigo, Currency qtl, int lote = 0, Currency qtd = Currency(0), int filial = 1);
    void Lote(int codigo, int produto, const QDate &validade);

    void Exec(const QString &sql);
    QVariant Valor(const QString &sql);
    Currency Moeda(const QString &sql) { return Currency::fromVariant(Valor(sql)); }
    int Int(const QString &sql) { return Valor(sql).toInt(); }
    QString Txt(const QString &sql) { return Valor(sql).toString().trimmed(); }
};

