// The statements of the label sources ("cliente", "estoque", "venda" ...),
// which the label engine runs over its work table.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

// The statement of a source ("cliente", "estoque", "venda" ...) over its own
// table or, with `temporaria`, over the emission's work table `tabelaTemp`.
// A code above 0 restricts it to that record where the source has a filter
// (bound as ":codigo"). Unknown names raise "Tipo desconhecido: '<nome>'".
struct SqlEtiqueta
{
    QString sql;
    QList<QPair<QString, QVariant>> params;
    QStringList antes;   // statements to run first (work tables of deliveries)
};
// The price-by-quantity steps of a product as columns quant1, valorPorQt1,
// percDesc1 ... up to 6 (" , 2 as quant1 , ..."); empty without steps.
QString Etiq_ColunasPrecoPorQuant(int codigo);
SqlEtiqueta Etiq_MontaSQL(const QString &fonte, bool temporaria, int codigo, const QString &tabelaTemp = QString());
