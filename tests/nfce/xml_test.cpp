// XPath queries and values by element name over the XML layer.
#include "nfce/component/gov/nfcGovXml.h"

#include <gtest/gtest.h>

using namespace nfc::gov;

namespace {

const QString kDoc = QStringLiteral(
    "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe1\" versao=\"4.00\"><ide><tpAmb>2</tpAmb></ide>"
    "<det nItem=\"1\"><prod><cProd>A</cProd></prod></det><det nItem=\"2\"><prod><cProd>B &amp; C</cProd></prod></det>"
    "</infNFe></NFe>");

} // namespace

TEST(XmlGov, ConsultasPorXPathEPorNome)
{
    const QStringList ns = {QStringLiteral("n=http://www.portalfiscal.inf.br/nfe")};
    QString r;
    ASSERT_TRUE(XPath(kDoc, QStringLiteral("//n:det[2]/n:prod/n:cProd"), -1, ns, r));
    EXPECT_EQ(r, QStringLiteral("B & C"));
    ASSERT_TRUE(XPath(kDoc, QStringLiteral("//n:ide"), 0, ns, r));
    EXPECT_EQ(r, QStringLiteral("<ide><tpAmb>2</tpAmb></ide>"));
    EXPECT_FALSE(XPath(kDoc, QStringLiteral("//n:dest"), -1, ns, r));
    EXPECT_FALSE(XPath(QStringLiteral("<sem fim"), QStringLiteral("//x"), -1, {}, r));
    EXPECT_EQ(XPathLista(kDoc, QStringLiteral("//n:cProd"), ns),
              (QStringList{"<cProd>A</cProd>", "<cProd>B &amp; C</cProd>"}));

    EXPECT_EQ(ValoresPorCaminho(kDoc, {"infNFe/@Id", "ide/tpAmb", "prod/cProd", "dest/CPF", "infNFe/ide/@x"}),
              (QStringList{"NFe1", "2", "A", "", ""}));
}
