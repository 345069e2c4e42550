// The records of the NF-e text layout 4.00 as this program writes them: for
// each record its tag, its fields in order with their formats, and whether
// the line closes with "|". The writer builds every line through this table,
// so a line can never have a field more or less than its record.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

enum class FormatoCampoNFe {
    Texto,          // any text without "|", may be empty
    Digitos,        // one or more digits
    DigitosOuVazio,
    Gtin,           // digits or "SEM GTIN"
    Dec2, Dec3, Dec4,  // exactly that many decimals, "." separator, no sign
    Dec2OuVazio,
    Dec2OuZero,     // two decimals, or "0"
    Numero,         // as SQL_Valor writes it: "18", "7.5", "0"
    DataHora,       // YYYY-MM-DDThh:mm:ss-03:00 (or -02:00)
    DataHoraOuVazio,
    Data,           // YYYY-MM-DD
    Vazio           // always empty
};

struct tCampoNFeTxt
{
    QString nome;
    FormatoCampoNFe formato;
};

struct tRegistroNFeTxt
{
    QString id;              // the table's name of the record ("NA-SN" for the Simples variant of NA)
    QString tag;             // what the line begins with
    bool fechaComBarra = true;
    QList<tCampoNFeTxt> campos;
};

// Every record, in the order of the file.
const QList<tRegistroNFeTxt> &RegistrosNFeTxt();
// The record of that id; throws std::logic_error for an unknown one.
const tRegistroNFeTxt &RegistroNFeTxt(const QString &id);
// The line of record `id` with these field values (tag, "|" between the
// fields, "|" at the end where the record closes with it). Throws
// std::logic_error when the number of values is not the record's.
QString LinhaNFeTxt(const QString &id, const QStringList &valores);
