// Document model construction, collections, version text; signature element.
#include "nfe_xml/nfNFe.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace nfe;

// Reads the defaults of a freshly built TNFe first, then changes the version on that same object,
// so the default checks have to stay ahead of the SetVersao calls.
TEST(NFeModelo, ValoresIniciais)
{
    TNFe n;
    EXPECT_DOUBLE_EQ(n.infNFe.Versao(), 2.0);
    EXPECT_EQ(n.infNFe.VersaoStr(), "versao=\"2.00\"");
    for (const TenderEmit *e : {&n.Emit.EnderEmit, &n.Dest.EnderDest}) {
        EXPECT_EQ(e->cPais, 1058);
        EXPECT_EQ(e->xPais, "BRASIL");
        EXPECT_EQ(e->nro, "SEM NUMERO");
    }
    EXPECT_EQ(n.Emit.CRT, crtRegimeNormal);
    EXPECT_EQ(n.schema, TsPL005c);
    EXPECT_EQ(n.Ide.refNFP, nullptr);
    EXPECT_EQ(n.procNFe.tpAmb, taProducao);

    // A default-constructed QLocale takes the current default, so this keeps the locale to put
    // back. The EXPECT checks in between do not end the test when they fail, so the restore is
    // still reached.
    const QLocale antes;
    // Brazilian Portuguese writes decimals with a comma; the version text must keep its point and
    // two decimals, 3.1 giving 3.10.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    n.infNFe.SetVersao(3.1);
    EXPECT_DOUBLE_EQ(n.infNFe.Versao(), 3.1);
    EXPECT_EQ(n.infNFe.VersaoStr(), "versao=\"3.10\"");
    QLocale::setDefault(antes);
    // A negative version falls back to 2.0 instead of keeping the 3.1 set before.
    n.infNFe.SetVersao(-1);
    EXPECT_DOUBLE_EQ(n.infNFe.Versao(), 2.0);
}

TEST(NFeModelo, DescricaoDoCombustivel)
{
    TveicProd v;
    // Only the first pair names its type, which fixes the list's element type for the braced ones.
    // "1" is matched as "01", while codes without a description, such as "19", "0", the empty text
    // and "GNV", come back unchanged.
    for (auto [codigo, texto] : {std::pair{"07", "07 - ELETRICO/FONTE EXTERNA"}, {"18", "18 - GASOLINA/ELETRICO"},
                                 {"1", "01 - ALCOOL"}, {"19", "19"}, {"0", "0"}, {"", ""}, {"GNV", "GNV"}}) {
        v.tpComb = QString::fromLatin1(codigo);
        EXPECT_EQ(v.CombDescricao(), QString::fromLatin1(texto)) << codigo;
    }
}

TEST(NFeModelo, ColecoesCopiamItens)
{
    TNFe a, b;
    TDetCollectionItem &item = a.Det.Add();
    EXPECT_EQ(item.Imposto.ICMS.vBC, Currency(0));
    EXPECT_EQ(item.Imposto.ISSQN.cSitTrib, ISSQNcSitTribVazio);
    item.Prod.xProd = QStringLiteral("A");
    a.Det.Add().Prod.xProd = QStringLiteral("B");
    TDetCollection *objeto = &b.Det;
    b.Det = a.Det;
    EXPECT_EQ(&b.Det, objeto);
    // ASSERT stops the test here on a wrong count, before the indexing below could go past the
    // end.
    ASSERT_EQ(b.Det.Count(), 2);
    EXPECT_EQ(b.Det[1].Prod.xProd, "B");
    // Changing the source after the assignment shows that the copy holds its own items: b still
    // reads "A".
    a.Det[0].Prod.xProd = QStringLiteral("mudou");
    EXPECT_EQ(b.Det[0].Prod.xProd, "A");
    TVolCollectionItem &vol = a.Transp.Vol.Add();
    vol.Lacres.Add().nLacre = QStringLiteral("L1");
    // Copying the outer collection must carry the seals nested inside each volume too.
    b.Transp.Vol = a.Transp.Vol;
    EXPECT_EQ(b.Transp.Vol[0].Lacres[0].nLacre, "L1");
    a.Det.Delete(0);
    EXPECT_EQ(a.Det.Count(), 1);
    EXPECT_EQ(a.Cobr.Dup.Add().vDup, Currency(0));
}

TEST(NFeAssinatura, ElementoDaAssinatura)
{
    TSignature s;
    EXPECT_TRUE(s.MontarAssinatura());
    // Kept as a separate string because the later builds replace the generator's text.
    const QString vazio = s.Gerador.ArquivoFormatoXML;
    EXPECT_EQ(vazio,
              "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
              "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
              "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"
              "<Reference URI=\"#NFe\"><Transforms>"
              "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
              "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
              "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue></DigestValue>"
              "</Reference></SignedInfo><SignatureValue></SignatureValue>"
              "<KeyInfo><X509Data><X509Certificate></X509Certificate></X509Data></KeyInfo></Signature>");
    s.URI = QStringLiteral("35120311222333000181550010000001231000000016");
    // Both characters are special in XML, so they must come out as entities.
    s.DigestValue = QStringLiteral("a&b<c");
    EXPECT_TRUE(s.MontarAssinatura());
    const QString uma = s.Gerador.ArquivoFormatoXML;
    EXPECT_TRUE(uma.contains("<Reference URI=\"#NFe35120311222333000181550010000001231000000016\">"));
    EXPECT_TRUE(uma.contains("<DigestValue>a&amp;b&lt;c</DigestValue>"));
    // A second build with the same fields must start afresh; appending to the earlier output would
    // make the texts differ.
    EXPECT_TRUE(s.MontarAssinatura());
    EXPECT_EQ(s.Gerador.ArquivoFormatoXML, uma);
}
