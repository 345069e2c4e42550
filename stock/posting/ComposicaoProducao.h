// The industrial composition of a product: its yield and operating cost
// (estout) and the raw materials one unit takes (prodcad).
#pragma once

#include "frame/core/Currency.h"
#include "frame/db/DataSet.h"

#include <QList>

struct MateriaPrimaComposicao
{
    int material = 0;
    Currency quant;
};

// The product's yield (RENDPROD) and operating cost (CUSTOPROD_OP).
void est_LeRendimentoComposicao(int produto, TQuery &q);
// Its raw materials with name, unit and cost of the quantity, by name.
void est_MateriasPrimasComposicao(int produto, TQuery &q);
// Writes the yield, the operating cost and the raw materials given
// (replacing the ones there were).
void est_GravaComposicao(int produto, Currency rendimento, Currency custoOperacional,
                         const QList<MateriaPrimaComposicao> &materias);
// Zeroes the yield and operating cost and removes the raw materials.
void est_DesfazComposicao(int produto);
