// The production orders' consult and the production reports: the
// composition of a product with its costs for a base quantity, the cost
// follow-up of the productions posted in a period (one block per produced
// product), and the listing of the produced quantities.
#pragma once

#include "frame/core/Currency.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"

#include <QDate>

// Orders of every branch dated in the period: codigo, data, posicao,
// Pessoa, Usuario, dtstatus.
QString est_SqlConsultaProducao(const QDate &d1, const QDate &d2, ParametrosSql &p);

struct ComposicaoCusto
{
    Currency rendimento;     // estout.rendprod (0 without a row)
    Currency custoOperacional;
    Currency custoMaterial;  // sum of unit cost x rounded quantity
};
// The raw materials of `produto` for `quant` units (codigo, nome,
// quantidade, un, custo, total) into `linhas`; refuses a product without
// composition ("Composição do item não configurada.").
ComposicaoCusto est_ComposicaoCusto(int produto, Currency quant, TQuery &linhas);

// opcao (of the row's product): 0 none, 1 group, 2 subgroup, 3 product.
// Per produced product (infob, descprod) and row product: quantprod,
// quantmat, customat; the output row first, then the materials by name.
QString est_SqlAcompanhaCusto(const QDate &d1, const QDate &d2, int opcao, int codigo, ParametrosSql &p);

// estoque: 0 "Geral", 1 "Loja", 2 "Depósito"; ordem: 0 date and time, 1
// description. The produced quantities (codigo, nome, data, quant,
// operador, estoque).
QString est_SqlListagemProducao(const QDate &d1, const QDate &d2, int opcao, int codigo, int estoque, int ordem, ParametrosSql &p);
