// How often products are sought: the products of a period ranked by the sale
// rows that hold them, and what is bought together with one product.
// Widget-free: the two consult screens open these statements.
#pragma once

#include "sales/documento/VendasAnalise.h"

#include <QDate>

// Options of "Opções:" in the sought-items list.
enum class OpcaoProcura { Nenhum, Grupo, Subgrupo, Descricao };

// The refusal of the period, empty when it is valid.
QString ValidaPeriodoProcura(const QDate &inicio, const QDate &fim);
// Sale documents of the period (the current branch's when the analyses are
// limited to it); cancelled ones too unless `soValidos`.
int CuponsDoPeriodo(const QDate &inicio, const QDate &fim, bool soValidos);
// One row per product with a subgroup and a group: CODIGO, NOME, NCUPONS
// (its sale rows, reversals included), QUANT (net quantity, above 0).
ClausulaSql SqlItensProcurados(const QDate &inicio, const QDate &fim, OpcaoProcura opcao, int codigo, const QString &descricao);
// Every product sold in the documents that hold `item`: codigo, nome,
// nprocura (documents holding it), QTVND, ESTATU, CUSTO, VENDA.
ClausulaSql SqlProcuraPorItem(const QDate &inicio, const QDate &fim, int item);
// "<documents with the item>  -  <share of the period's> %".
QString TextoDemandaItem(int cuponsPeriodo, int cuponsItem);
