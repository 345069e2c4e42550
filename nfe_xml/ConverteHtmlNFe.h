// Turns the text of the national portal's printable complete-consultation
// page of an NF-e into an NF-e XML file that goods receipt imports like a
// supplier's file. A screen scraper: fixed headings, labels and offsets.
#pragma once

#include <QLocale>
#include <QString>

namespace nfe {

// Reads the page text (one page line per text line, CR LF between lines)
// into a new document, writes it as NF-e XML into `pasta` under the
// access key followed by "-nfe.xml" and returns that file's full name in
// `arquivo`. A missing label leaves its field empty; a value that must be
// a whole number or a date and is not raises ENFeErro, and then no file is
// written. Numbers and dates are read in `regiao` (the portal writes them
// the Brazilian way).
void ConverteHtmlNFeParaXml(const QString &texto, QString &arquivo, const QString &pasta,
                            const QLocale &regiao = QLocale(QLocale::Portuguese, QLocale::Brazil));

// The page-reading steps, also used on their own by tests.
void SepararSecao(const QString &titulo, const QString &texto, QString &resto, QString &secao);
void ValorDoRotulo(const QString &secao, const QString &rotulo, int largura, QString &valor);
double TextoParaNumero(const QString &texto, const QLocale &regiao = QLocale(QLocale::Portuguese, QLocale::Brazil));

} // namespace nfe
