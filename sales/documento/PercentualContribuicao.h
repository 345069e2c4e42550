// How much each product, subgroup and group contributed to a period's net
// sales, as a value and as a share of the period's total. Widget-free: the
// screen builds the work table and opens one of the two result statements.
#pragma once

#include "sales/documento/VendasAnalise.h"

#include <QDate>

struct PercentualContribuicao
{
    QString tabela;     // the "pContrib" work table
    Currency total;     // the period's net sales
};

// The refusal of the period, empty when it is valid.
QString ValidaPercentualContribuicao(const QDate &inicio, const QDate &fim);
// Fills the work table: per product one row for its sales and one for its
// returns (negative), rows of value 0 dropped; each row carries its group's
// and subgroup's totals and shares (0 when the period's total is 0).
// Throws the SQL layer's errors.
PercentualContribuicao MontaPercentualContribuicao(const QDate &inicio, const QDate &fim);
// Per group and subgroup of the registers: grupo, GrupoNome, vGrupo, pGrupo,
// subgrupo, SubgrupoNome, vSubgrupo, pSubgrupo.
QString SqlContribuicaoSintetica(const PercentualContribuicao &p);
// Per work row whose product has a subgroup and a group: codprod, nome,
// grupo, gruponome, subgrupo, subgruponome, total, pgrupo, psubgrupo, pItem.
ClausulaSql SqlContribuicaoAnalitica(const PercentualContribuicao &p);
