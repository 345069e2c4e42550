// A reader of NF-e text files for the tests, standing in for the sending
// service: it takes each line's field list from the layout table (by record
// and number of fields), puts every field in the XML element of the same
// name in the NF-e 4.00 schema, in schema order, computes the access key and
// checks the totals line against the items.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The layout table (tests/fiscal/nfe/dados/leiaute-nfe-txt-4.00.md): for
// each record the field lists it accepts. Names with blanks are given with
// "_" ("qtd_notas_fiscais").
const QMap<QString, QList<QStringList>> &LeiauteNFeTxt();

struct tNFeLida
{
    QString xml;         // the NFe document, unsigned
    QString chave;       // the 44-digit access key
    QStringList erros;   // lines the layout does not take, fields without element, key and totals
};

// Reads the text (Windows-1252 lines) as the service would.
tNFeLida LeNFeTxt(const QByteArray &texto);
// Everything wrong with the file: the reader's errors and, when it could
// build the document, the schema validation of it with a placeholder
// signature. Empty when the file converts into a valid NF-e.
QString ErrosNFeTxt(const QString &arquivo);
