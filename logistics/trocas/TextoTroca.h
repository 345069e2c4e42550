// The text files exchanged with outside programs: one record per line,
// fields joined by ";" with no quoting, each field trimmed, CR LF after every
// line (the last too), Windows-1252 unless the format says UTF-8.
//
// A ";" or a line break inside a value would shift the fields of its line
// for the reader; such characters are written as a blank.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

class TField;

// The value as a field: ";", CR and LF blanked, then trimmed.
QString CampoTroca(const QString &valor);
// The fields as one line (without its line end).
QString LinhaTroca(const QStringList &campos);

// Numbers as the exchange files write them: decimal comma, no thousand
// separator, no trailing zeros ("12,5", "3", "-0,75").
QString NumeroTroca(Currency valor);
// "dd/mm/yyyy", followed by a blank and "hh:mm:ss" when the time is not
// midnight.
QString DataHoraTroca(const QDateTime &valor);
// A database value in that form: empty for NULL, numbers and dates as
// above, texts as stored.
QString ValorTroca(const TField &campo);

// One file built in memory and saved whole, replacing the file.
class ArquivoTroca
{
public:
    void Linha(const QStringList &campos) { linhas_ << LinhaTroca(campos); }
    // A line written as given (fixed texts, HTML).
    void LinhaLivre(const QString &texto) { linhas_ << texto; }
    int Linhas() const { return int(linhas_.size()); }
    const QStringList &Texto() const { return linhas_; }
    // Windows-1252 (characters outside it become "?"), or UTF-8.
    // False when the file cannot be written.
    bool Grava(const QString &caminho, bool utf8 = false) const;

private:
    QStringList linhas_;
};
