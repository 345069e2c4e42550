// The fiscal-record repairs of the scripts form: the products' ICMS
// situation codes turned into Simples Nacional codes, the empty columns of
// the Z reductions, and coupon rows the point of sale wrote twice.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

using StatusScript = std::function<void(const QString &)>;

// The CST -> CSOSN mapping, in the order it is applied: new code, old codes.
struct CsosnDoCst
{
    QString csosn;
    QStringList csts;
};
QList<CsosnDoCst> MapaCstCsosn();
// Applies the mapping to every product's own situation code (its `estout`
// row) in one transaction. Refused ("Função disponível somente para empresas
// optante pelo SIMPLES.") unless the current branch is in the Simples
// Nacional. Returns the products changed.
int ConverteCstParaCsosn();
// The refusal above, before anything is asked.
void ExigeSimplesNacional();

// The twelve columns of the Z reductions filled where empty, one update
// each, no transaction.
void PreencheCamposReducaoZ();

// Every group of coupon rows with the same COO, printer and seal keeps its
// first row whole and loses the others, one transaction per group. Returns
// the groups collapsed.
int RemoveCuponsDuplicados(const StatusScript &status = {});
