// Cost and price adjustment by indexer: each active product of an indexer
// gets cost = factor × value (× net weight for weight-based indexers) and
// sale price = cost × (1 + margin / 100). No widgets here.
#pragma once

#include "frame/core/Currency.h"

#include <QList>
#include <QString>

struct LinhaReajusteIndexador
{
    int codigo = 0;
    QString nome;
    Currency pesoLiquido, variacao, custo, lucro, venda;
    Currency custoSugerido, vendaSugerida;   // four decimals
    bool selecionado = false;
};

struct ReajusteIndexador
{
    bool porPeso = false;   // the indexer's PESOL is "1"
    QList<LinhaReajusteIndexador> linhas;
};

// The suggested values of one product.
void CalculaSugestaoIndexador(LinhaReajusteIndexador &linha, Currency valorIndexador, bool porPeso);
// The active products of the indexer (names beginning with `descricao`
// when given), by name, with their suggestions; a product is selected when
// its suggested price is not zero and the cost or price shown (currency
// decimals) differs from the current one. Stops with "Registro não
// encontrado." when there are none.
ReajusteIndexador CarregaReajusteIndexador(int indexador, Currency valorIndexador, const QString &descricao);
// Posts the selected rows' suggested price and/or cost (as shown, currency
// decimals) into the product register, in one transaction joining the caller's.
void AplicaReajusteIndexador(const QList<LinhaReajusteIndexador> &linhas, bool atualizaCusto, bool atualizaVenda);
