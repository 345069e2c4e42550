// The records of the NF-e text layout 4.00 as this program writes them: for
// each record its tag and its fields in order, named as the layout names
// them, with their formats. The sending service picks a line's field list by
// its tag and its number of fields, so the writer builds every line through
// this table: a line can never have a field more or less than its record.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <string_view>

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
    QString tag;             // what the line begins with
    QList<tCampoNFeTxt> campos;
};

// Every record, in the order of the file.
const QList<tRegistroNFeTxt> &RegistrosNFeTxt();
// The record of that tag; throws std::logic_error for an unknown one.
const tRegistroNFeTxt &RegistroNFeTxt(const QString &tag);
const tRegistroNFeTxt &RegistroNFeTxt(std::string_view tag);
// The line of record `tag` with these field values: the tag and each value
// followed by "|". Throws std::logic_error when the number of values is not
// the record's.
QString LinhaNFeTxt(const QString &tag, const QStringList &valores);
// The same line of record `r` appended to `destino` in Windows-1252, without
// a line end.
void AcrescentaLinhaNFeTxt(QByteArray &destino, const tRegistroNFeTxt &r, const QStringList &valores);
