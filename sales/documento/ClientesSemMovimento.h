// Customers who bought in an active period and not in the period under
// evaluation: what and how often they bought, their last purchase and its
// salesperson, and what they still owe. Widget-free: the screen opens the
// statement and prints it.
#pragma once

#include "sales/documento/VendasAnalise.h"

#include <QDate>

struct ParametrosClientesSemMovto
{
    QDate avaliaIni, avaliaFim;     // the period under evaluation: no sale there
    QDate ativoIni, ativoFim;       // the period the customers bought in
    int vendedor = 0, cidade = 0, subgrupo = 0, produto = 0;   // 0: all
    int ordem = 0;                  // 0 name, 1 value, 2 number of sales
    bool detalhes = false;          // address and contact columns
};

// The refusal of the periods, empty when both are sound.
QString ValidaClientesSemMovto(const ParametrosClientesSemMovto &par);
// One row per customer: codigo, nome, CNPJ, ULTVENDA, valor, NVEZES, Debito,
// cidade, vendedor (and the contact columns with `detalhes`).
ClausulaSql SqlClientesSemMovto(const ParametrosClientesSemMovto &par);
// The report's title lines.
QString TituloClientesSemMovto(const ParametrosClientesSemMovto &par, const QString &nomeCidade, const QString &nomeVendedor);
