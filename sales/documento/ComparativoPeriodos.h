// "Comparativo de Vendas por Período": the quantities, values, costs and
// profit of the products sold in each of a list of periods, net of the
// customer returns. Widget-free: the screen lists the periods, runs the
// statements inside a transaction it rolls back, and prints.
#pragma once

#include "sales/documento/VendasAnalise.h"

#include <QDate>
#include <QList>
#include <QStringList>

// "Opções:" ("Vendedor" with wholesale mode or retail sales with a seller).
QStringList OpcoesComparativoPeriodos(bool vendedor);

struct PeriodoComparativo
{
    QDate inicio, fim;
};

struct ParametrosComparativo
{
    QList<PeriodoComparativo> periodos;
    QString opcao = QStringLiteral("Nenhum");
    qint64 codigo = 0;
    QString descricao, nomeFiltro;
    bool sintetico = false;
};

struct ComparativoPeriodos
{
    QString tabela, tabelaEstoque;
    QString produtos;   // per product and period, quantity above 0
    QString periodos;   // per period with a cost above 0
};

// Refusal of a period to be listed, empty when it is valid.
QString ValidaPeriodoComparativo(const QDate &inicio, const QDate &fim);
// Builds the work tables: each listed period's sales and returns (a period
// listed twice counts twice) and the current stock. "Período não
// informado." without periods. Throws the SQL layer's errors.
ComparativoPeriodos MontaComparativoPeriodos(const ParametrosComparativo &par);
QString TituloComparativoPeriodos(const ParametrosComparativo &par);
