// "Resumo de Carga do Romaneio de Entrega": the printed load summary. The
// heading carries the carrier, the route and on request the load list's
// note; one line per product with the columns asked for (the per-source
// quantities only in landscape); group header and footer by subgroup or by
// branch; the count and the totals of quantity, weights and volume; on
// request the orders the load refers to at the end. The rows are the
// summary's (rom_SqlResumoCarga), copied from the dataset given.
#pragma once

#include "frame/datareports/FormRelat.h"

#include <QStringList>

class TDataSet;

struct LayoutResumoCarga
{
    enum Agrupamento { Nenhum, Subgrupo, Filial };
    bool simplificado = false;   // code, name and quantity only
    bool codAux = false;
    QString rotuloCodAux = QStringLiteral("Cód.Aux.");
    bool porOrigem = false;      // the per-source columns, landscape
    bool ultimaCompra = false;
    bool precoMedio = false;
    bool volume = false;
    Agrupamento agrupamento = Nenhum;
    QString titulo, transportadora, rota, obs;
    QStringList pedidos;         // "number - customer.name"; none: no closing lines
};

class TFormAt_RomaneioCon_RelatResumoCarga : public TFormRelat
{
public:
    TFormAt_RomaneioCon_RelatResumoCarga(TDataSet &linhas, const LayoutResumoCarga &layout);

    // The columns laid out, left to right, by their field names.
    QStringList Colunas() const { return colunas_; }

private:
    QStringList colunas_;
};
