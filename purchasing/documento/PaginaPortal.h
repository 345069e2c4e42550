// The national portal's note page as the person saved it (the complete
// consultation, HTML or text): its access key checked, the page turned into
// plain text lines ("nf.txt") and the note written as an NF-e XML file
// ("nf.xml") by the portal converter. No browser and no network: the page
// comes from a file.
#pragma once

#include <QString>
#include <QStringList>

// Repeatedly deletes from the first "<" through the next ">" until no "<" is
// left (an unclosed "<" takes the rest of the text).
QString StripHTML(const QString &texto);

// The page text as "nf.txt" keeps it: tags stripped, every "&nbsp;" (any
// case) removed, then each line blank after trimming or holding "function",
// "document", "{" or "}" deleted; the last line is never examined.
QStringList LinhasDaPagina(const QString &pagina);

// The typed key reduced to its digits; empty when "NFe" + those digits is not
// a valid access key (check digit, state, year-month and CNPJ parts).
QString ChaveDigitadaValida(const QString &digitado);

// Converts the saved page into `pastaTemp` + "nf.xml" (replacing an older
// one) through "nf.txt"; returns the file, empty when the converter wrote
// none. Refuses a file too large for a page, a page of another key than
// `chave` and a page the converter cannot read, with the reason.
QString ConvertePaginaPortal(const QString &arquivoPagina, const QString &chave, const QString &pastaTemp);
