// Products without movement since a date (and their deactivation), and the
// stock level reports: minimum stock reached, items zeroed in a period, the
// internal movements of one type.
#pragma once

#include "frame/core/Currency.h"
#include "frame/db/Sql.h"

#include <QDate>
#include <QList>

// filtro: 0 none, 1 group, 2 subgroup.
QString est_SqlItensSemMovimento(const QDate &referencia, int filtro, int codigo, ParametrosSql &p);
// Sets the products inactive (alterado now, userAtu the user), in one
// transaction. The number changed.
int est_InativaItens(const QList<int> &codigos);

// opcao: 0 none, 1 group, 2 subgroup, 3 supplier or maker.
QString est_SqlEstoqueMinimo(int opcao, int codigo, ParametrosSql &p);
// opcao: 0 none, 1 group, 2 subgroup.
QString est_SqlItensZerados(const QDate &d1, const QDate &d2, int opcao, int codigo, ParametrosSql &p);

struct FiltroMovInterna
{
    QDate d1, d2;
    int movimento = 0;
    int filtro = 0;   // 0 none, 1 person, 2 group, 3 subgroup, 4 salesperson
    int codigo = 0;
    bool porPessoa = false;   // grouping "Pessoa"
    bool custo = false, venda = false, custoAlterado = false;
};
QString est_SqlListagemMovInterna(const FiltroMovInterna &f, ParametrosSql &p);
