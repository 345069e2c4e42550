// The two reports of the DAV consult: the listing of the DAVs found
// (grouped by operation and condition) and the cost comparison of one DAV,
// whose header adjustment is shared among its items.
#pragma once

#include "frame/core/Currency.h"
#include "frame/datareports/FormRelat.h"

#include <QList>
#include <QString>

class TDataSet;

class TFormDavConAnalitico : public TFormRelat
{
public:
    // `dados`: the consult's rows ordered by operation, condition and code.
    TFormDavConAnalitico(TDataSet &dados, const QString &titulo);

private:
    RelFonteMemoria fonte_;
};

class TFormVndDavRelatComparativoCusto : public TFormRelat
{
public:
    struct Linha
    {
        int codigo = 0;
        int seq = 0;
        QString nome, un;
        Currency quant, unitario, descAcres, descAcresItem, vTotal, custo, custoTotal, diferenca;
        Currency lucroV, lucroC;   // margins of the unit price over the cost, percent
    };

    // The DAV's items that are not cancelled; `descAcresDav` is the header's
    // adjustment shared among them.
    TFormVndDavRelatComparativoCusto(int dav, Currency descAcresDav);
    // Lines already computed (a sale's), under the given title.
    TFormVndDavRelatComparativoCusto(const QList<Linha> &linhas, const QString &titulo);
    const QList<Linha> &Linhas() const { return linhas_; }

private:
    void monta(const QString &titulo);
    RelFonteMemoria fonte_;
    QList<Linha> linhas_;
};
