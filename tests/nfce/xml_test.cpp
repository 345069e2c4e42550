// XPath queries and values by element name over the XML layer.
#include "nfce/component/gov/nfcGovXml.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace nfc::gov;

namespace {

// The default namespace covers every element, so XPath needs a prefix bound to it. The "&amp;" in
// the second item shows whether a result is plain text or markup.
const QString kDoc = QStringLiteral(
    "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe1\" versao=\"4.00\"><ide><tpAmb>2</tpAmb></ide>"
    "<det nItem=\"1\"><prod><cProd>A</cProd></prod></det><det nItem=\"2\"><prod><cProd>B &amp; C</cProd></prod></det>"
    "</infNFe></NFe>");

} // namespace

TEST(XmlGov, ConsultasPorXPathEPorNome)
{
    const QStringList ns = {QStringLiteral("n=http://www.portalfiscal.inf.br/nfe")};
    QString r;
    // With -1 the result is the text content, entities decoded; with 0 it is the node's own
    // markup, without the inherited namespace.
    ASSERT_TRUE(XPath(kDoc, QStringLiteral("//n:det[2]/n:prod/n:cProd"), -1, ns, r));
    EXPECT_EQ(r, QStringLiteral("B & C"));
    ASSERT_TRUE(XPath(kDoc, QStringLiteral("//n:ide"), 0, ns, r));
    EXPECT_EQ(r, QStringLiteral("<ide><tpAmb>2</tpAmb></ide>"));
    EXPECT_FALSE(XPath(kDoc, QStringLiteral("//n:dest"), -1, ns, r));
    // A malformed document returns false, just like a query with no match.
    EXPECT_FALSE(XPath(QStringLiteral("<sem fim"), QStringLiteral("//x"), -1, {}, r));
    EXPECT_EQ(XPathLista(kDoc, QStringLiteral("//n:cProd"), ns),
              (QStringList{"<cProd>A</cProd>", "<cProd>B &amp; C</cProd>"}));

    // These paths use plain names, match at any depth and take the first hit, so prod/cProd gives
    // "A". A missing element or attribute leaves an empty string in its place, keeping results
    // aligned with the paths.
    EXPECT_EQ(ValoresPorCaminho(kDoc, {"infNFe/@Id", "ide/tpAmb", "prod/cProd", "dest/CPF", "infNFe/ide/@x"}),
              (QStringList{"NFe1", "2", "A", "", ""}));
}

TEST(XmlGov, EsquemaAusenteLidoQuandoOArquivoAparece)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString xsd = pasta.filePath(QStringLiteral("nota.xsd"));
    const QString doc = QStringLiteral("<nota>1</nota>");
    // A failed load must not be remembered: the same path has to work below once the file exists.
    EXPECT_EQ(ValidarEsquema(doc, xsd), QStringList{QStringLiteral("Não foi possível ler o esquema %1.").arg(xsd)});
    QFile f(xsd);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"nota\" type=\"xs:int\"/></xs:schema>");
    // Closing flushes the schema to disk before it is read.
    f.close();
    EXPECT_TRUE(ValidarEsquema(doc, xsd).isEmpty());
    EXPECT_EQ(ValidarEsquema(QStringLiteral("<nota>x</nota>"), xsd).size(), 1);
}
