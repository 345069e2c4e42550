// XML plumbing the NFC-e component builds on: XPath queries and node lists,
// and validation against a published XSD schema (libxml2).
#pragma once

#include <QString>
#include <QStringList>

namespace nfc::gov {

// `namespaces`: "prefix=uri" entries the expression may use. `modo` -1 gives
// the text value of the first node found, 0 its XML. False when the document
// cannot be read or nothing is found.
bool XPath(const QString &xml, const QString &expressao, int modo, const QStringList &namespaces,
           QString &resultado);
// Values by element names, namespaces ignored, from one reading of the
// document: "a/b/c" is the text of child c of child b of the first element a
// (document order); a last step "@x" is a's attribute x. "" when absent.
QStringList ValoresPorCaminho(const QString &xml, const QStringList &caminhos);
// The XML of every node found, in document order.
QStringList XPathLista(const QString &xml, const QString &expressao, const QStringList &namespaces = {});

// The validator's messages ("linha N: ..."), empty when `xml` conforms to the
// schema file (which may include others beside it). A schema that cannot be
// read gives one message saying so.
QStringList ValidarEsquema(const QString &xml, const QString &arquivoXsd);

} // namespace nfc::gov
