// The records of the NF-e text layout 4.00 as this program writes them: for
// each record its tag and its fields in order, named as the layout names
// them, with their formats. The sending service picks a line's field list by
// its tag and its number of fields, so the writer builds every line through
// this table: a line can never have a field more or less than its record.
#pragma once

#include "frame/core/Currency.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <span>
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
    QByteArray inicio;       // the tag and its "|", as the file's bytes
    std::string_view TagLatin1() const { return {inicio.constData(), size_t(inicio.size() - 1)}; }
};

// One value of a line: a text, or a number written as the layout writes
// decimal numbers (its absolute value with exactly `decimais` decimals, "."
// as the separator; blank, when asked, for zero). A text value refers to
// the text it was made from, which must outlive it.
class tValorNFeTxt
{
public:
    tValorNFeTxt(const QString &texto) : texto_(texto) {}
    tValorNFeTxt(QStringView texto) : texto_(texto) {}
    static tValorNFeTxt Numero(Currency valor, int decimais, bool vazioSeZero = false);

    bool EhNumero() const { return numero_; }
    // The characters of a number (ASCII), of a text.
    std::string_view Digitos() const { return {digitos_ + inicio_, size_t(sizeof digitos_ - inicio_)}; }
    QStringView Texto() const { return texto_; }
    qsizetype Tamanho() const { return numero_ ? qsizetype(sizeof digitos_ - inicio_) : texto_.size(); }
    // The value as a decimal number (a text that is none gives 0).
    Currency ComoNumero() const;
    // The value's text.
    operator QString() const;

private:
    tValorNFeTxt() = default;
    QStringView texto_;
    bool numero_ = false;
    Currency valor_;   // what a number's text says
    char digitos_[24];   // a number's characters, at the end
    unsigned char inicio_ = sizeof digitos_;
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
// The same line of record `r` appended to `destino` in Windows-1252,
// followed by `fim` (the line end, when given).
void AcrescentaLinhaNFeTxt(QByteArray &destino, const tRegistroNFeTxt &r, std::span<const tValorNFeTxt> valores,
                           std::string_view fim = {});
