// One record of the fiscal entry book (or, in exit mode, of the exit book)
// typed by hand or corrected: the header and its tax lines by CFOP,
// category and rate, split into taxed, exempt and other amounts.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

struct tLinhaRegistroFiscal
{
    int cfop = 0;
    QString categoria = QStringLiteral("ICMS");   // "ICMS" or "IPI"
    Currency aliq, base, tributado, isento, outros, ipi;
    Currency total() const { return base + isento + outros + ipi; }
};

struct tRegistroFiscal
{
    QString modo;          // "S" exit book; anything else the entry book
    int codigo = 0;        // 0 for a new record
    int vinculado = 0;     // source document of a writer's record: read-only
    QDate dtEntrada, dtEmissao;
    QString especie, serie;
    qint64 numero = 0;
    int resp = 0;
    Currency vContabil;
    QString obs;
    QList<tLinhaRegistroFiscal> linhas;
    bool saida() const { return modo.trimmed().toUpper() == QLatin1String("S"); }
};

// The record with its lines grouped by CFOP, category and rate; codigo 0
// when it does not exist.
tRegistroFiscal CarregaRegistroFiscal(const QString &modo, int codigo);

// Adds a line; refuses one of the same CFOP, category and rate.
void IncluirLinhaRegistro(tRegistroFiscal &r, const tLinhaRegistroFiscal &linha);

// The hint and check of a species typed for a new record: the information
// that purchase documents belong to the receipt (not stopping), then
// "Espécie para lançamento de documento fiscal é inválida." for an unknown
// one. The species' description.
QString ChecaEspecieRegistro(const tRegistroFiscal &r);

// Checks and writes the record (replacing it under its code); the code.
// The question "Confirma finalização?" answered "no" aborts silently.
int SalvarRegistroFiscal(tRegistroFiscal &r);
