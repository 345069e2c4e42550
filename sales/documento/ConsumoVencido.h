// "Itens com Consumo Vencido": for a reference date, the customers whose
// purchase of a product made its consumption period (estoque.tpconsumo
// days) before that date runs out on it. Widget-free: the screen fills the
// parameters, opens the statement and prints it.
#pragma once

#include "sales/documento/VendasAnalise.h"

#include <QDate>
#include <QStringList>

// "Filtro:" in screen order (indexes 0 to 6).
QStringList OpcoesFiltroConsumoVencido();

struct ParametrosConsumoVencido
{
    QDate referencia;
    QString filtro = QStringLiteral("Nenhum");
    qint64 codigo = 0;
    QString nomeFiltro;         // the code's name, for the title
    bool todasFiliais = false;  // multi-analysis: every branch, grouped by branch
};

// One row per (branch,) product and customer: the latest sale of the day,
// its point-of-sale number, the quantity and the salesperson.
ClausulaSql ConsultaConsumoVencido(const ParametrosConsumoVencido &par);
QString TituloConsumoVencido(const ParametrosConsumoVencido &par);
// The print's group bands; the salesperson goes into the customer's
// heading when the sales carry one.
QString GruposConsumoVencido(bool todasFiliais, bool comVendedor);
QString OcultosConsumoVencido();
