// The sales consult's prints: the analytic listing of the sales found (one
// group per sale with its products) and the cost comparison of one sale;
// each under the firm name and its address lines.
#pragma once

#include "sales/documento/ConsultaVendas.h"

#include "frame/datareports/FormRelat.h"

#include <QString>
#include <QStringList>

class TDataSet;

class TFormRelatVndVenda : public TFormRelat
{
public:
    // `dados`: the analytic statement's rows (one per product of each sale,
    // ordered by sale). Counts each sale once and sums its discount and
    // total once.
    TFormRelatVndVenda(TDataSet &dados, const QString &titulo);
    int Vendas() const { return vendas_; }
    Currency SomaDescAcres() const { return descAcres_; }
    Currency SomaTotal() const { return total_; }

private:
    RelFonteMemoria fonte_;
    int vendas_ = 0;
    Currency descAcres_, total_;
};

// The analytic listing of the consult's statement, previewed.
void ImprimirListagemAnaliticaVendas(const SqlConsulta &sql, const QString &titulo);
// The cost comparison of one sale, previewed.
void ImprimirComparativoCustoVenda(int venda);
