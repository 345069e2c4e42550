// Filter lines of the items sold analyses, as the tests declare them.
#pragma once

#include "sales/documento/VendasAnalise.h"

// Option `posicao`, its value as shown and its range.
inline LinhaFiltroItens LinhaFiltro(int posicao, const QString &descricao, Currency v1 = Currency(0), Currency v2 = Currency(0))
{
    LinhaFiltroItens l;
    l.posicao = posicao;
    l.descricao = descricao;
    l.valor1 = v1;
    l.valor2 = v2;
    return l;
}
