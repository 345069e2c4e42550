// Writer decisions: groups chosen per situation code, checks of its own,
// the access key and the alert list.
#include "Fixtures.h"
#include "ValidacaoXsd.h"

#include "nfe_xml/NFeEscritor.h"
#include "nfe_xml/nfAuxiliar.h"
#include "nfe_xml/LayoutTXT.h"

#include <QFile>
#include <QTemporaryDir>

#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

using namespace nfe;

namespace {

// The writer lives only inside escrever, so its results are carried out by value.
struct Resultado {
    QString xml;
    QStringList alertas;
    bool ok;
};

// The note is taken by non-const reference because writing changes it: the ICMS code, cEnq, the
// identifier, cNF and cDV can be filled in or replaced. Several tests read these back from the
// note afterwards. opcoes runs before the generation, and when it is empty the writer's defaults
// apply.
Resultado escrever(TNFe &n, std::function<void(TNFeEscritor &)> opcoes = {})
{
    TNFeEscritor w(n);
    if (opcoes)
        opcoes(w);
    const bool ok = w.GerarXmlNFe();
    return {w.Gerador.ArquivoFormatoXML, w.Gerador.ListaDeAlertas, ok};
}

// The result includes both marks and covers the first occurrence alone. If either mark is missing
// it is empty, so a comparison with an expected group fails visibly.
QString entre(const QString &xml, const QString &de, const QString &ate)
{
    const int p = xml.indexOf(de);
    if (p < 0)
        return QString();
    const int q = xml.indexOf(ate, p);
    return q < 0 ? QString() : xml.mid(p, q - p + ate.size());
}

} // namespace

TEST(NFeEscritor, GruposDeICMS)
{
    // cstDepois is the code the writer leaves in the note, which may differ from the one set by
    // preparar.
    struct Caso {
        const char *nome;
        std::function<void(TICMS &)> preparar;
        const char *grupo;
        TnfCSTIcms cstDepois;
    };
    // The same CST can lead to different groups depending on other fields. 41 becomes ICMSST when
    // vICMSSTRet holds 10.00 and ICMS40 when it is zero, and 10 becomes ICMSPart once UFST is
    // filled. The special member is then stored in the note, though its written text is still 41
    // or 10. With 51, zero amounts are left out, while 90 writes them as 0.00.
    const Caso casos[] = {
        {"41 retido", [](TICMS &i) { i.CST = cst41; i.vICMSSTRet = Currency(10); }, "<ICMS><ICMSST><orig>0</orig><CST>41</CST>"
         "<vBCSTRet>0.00</vBCSTRet><vICMSSTRet>10.00</vICMSSTRet><vBCSTDest>0.00</vBCSTDest><vICMSSTDest>0.00</vICMSSTDest></ICMSST></ICMS>", cstRep41},
        {"41 simples", [](TICMS &i) { i.CST = cst41; }, "<ICMS><ICMS40><orig>0</orig><CST>41</CST></ICMS40></ICMS>", cst41},
        {"10 partilha", [](TICMS &i) { i.CST = cst10; i.UFST = "SP"; }, "<ICMS><ICMSPart><orig>0</orig><CST>10</CST><modBC>0</modBC>"
         "<vBC>0.00</vBC><pICMS>0.00</pICMS><vICMS>0.00</vICMS><modBCST>0</modBCST><vBCST>0.00</vBCST><pICMSST>0.00</pICMSST>"
         "<vICMSST>0.00</vICMSST><pBCOp>0.00</pBCOp><UFST>SP</UFST></ICMSPart></ICMS>", cstPart10},
        {"90 sem partilha", [](TICMS &i) { i.CST = cst90; }, "<ICMS><ICMS90><orig>0</orig><CST>90</CST><modBC>0</modBC><vBC>0.00</vBC>"
         "<pICMS>0.00</pICMS><vICMS>0.00</vICMS><modBCST>0</modBCST><vBCST>0.00</vBCST><pICMSST>0.00</pICMSST>"
         "<vICMSST>0.00</vICMSST></ICMS90></ICMS>", cst90},
        {"40 desonerado", [](TICMS &i) { i.CST = cst40; i.vICMS = Currency(12.34); i.motDesICMS = mdiSuframa; },
         "<ICMS><ICMS40><orig>0</orig><CST>40</CST><vICMS>12.34</vICMS><motDesICMS>7</motDesICMS></ICMS40></ICMS>", cst40},
        {"51 zerado", [](TICMS &i) { i.CST = cst51; }, "<ICMS><ICMS51><orig>0</orig><CST>51</CST><modBC>0</modBC></ICMS51></ICMS>", cst51},
        {"80", [](TICMS &i) { i.CST = cst80; }, "<ICMS><ICMS80><orig>0</orig><CST>80</CST></ICMS80></ICMS>", cst80},
        {"30", [](TICMS &i) { i.CST = cst30; i.orig = oeEstrangeiraAdquiridaBrasil; i.pMVAST = Currency(30); },
         "<ICMS><ICMS30><orig>2</orig><CST>30</CST><modBCST>0</modBCST><pMVAST>30.00</pMVAST><vBCST>0.00</vBCST>"
         "<pICMSST>0.00</pICMSST><vICMSST>0.00</vICMSST></ICMS30></ICMS>", cst30},
    };
    for (const Caso &c : casos) {
        auto n = NotaVendaNormal();
        TICMS &icms = n->Det[0].Imposto.ICMS;
        // The fixture comes with ICMS values of its own. Clearing them leaves the group to be
        // decided by what preparar sets.
        icms = TICMS();
        c.preparar(icms);
        const Resultado r = escrever(*n);
        EXPECT_EQ(entre(r.xml, "<ICMS>", "</ICMS>"), QString::fromLatin1(c.grupo)) << c.nome;
        // icms refers into the note, so this reads the code after the writer has worked on it.
        EXPECT_EQ(icms.CST, c.cstDepois) << c.nome;
        // Writing again gives the same text: the normalised code selects the same group.
        EXPECT_EQ(escrever(*n).xml, r.xml) << c.nome;
    }
}

TEST(NFeEscritor, CST60DeVersaoAntigaECodigosSemGrupo)
{
    auto n = NotaVendaNormal();
    // With version 1.10 the amounts of CST 60 are written as vBCST and vICMSST, so the version has
    // to be set before writing.
    n->infNFe.SetVersao(1.10);
    n->Det[0].Imposto.ICMS.CST = cst60;
    EXPECT_TRUE(escrever(*n).xml.contains("<ICMS60><orig>0</orig><CST>60</CST><vBCST>0.00</vBCST><vICMSST>0.00</vICMSST></ICMS60>"));

    // Codes of other documents never write an ICMS inside ICMS.
    for (TnfCSTIcms cst : {cst45, cstVazio, cstICMSOutraUF, cstICMSSN}) {
        auto m = NotaVendaNormal();
        m->Det[0].Imposto.ICMS.CST = cst;
        const Resultado r = escrever(*m);
        EXPECT_FALSE(r.xml.contains("<ICMS><ICMS>")) << int(cst);
        EXPECT_TRUE(r.xml.contains("<imposto><ICMS></ICMS>")) << int(cst);
        ASSERT_EQ(r.alertas.size(), 1) << int(cst);
        EXPECT_TRUE(r.alertas[0].contains("ID:N12/CST")) << qPrintable(r.alertas[0]);
    }
}

TEST(NFeEscritor, SimplesNacionalIgnoraCST)
{
    struct Caso { TnfCSOSNIcms csosn; const char *grupo; };
    for (const Caso &c : {Caso{csosn102, "<ICMS><ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102></ICMS>"},
                          Caso{csosn400, "<ICMS><ICMSSN102><orig>0</orig><CSOSN>400</CSOSN></ICMSSN102></ICMS>"},
                          Caso{csosn500, "<ICMS><ICMSSN500><orig>0</orig><CSOSN>500</CSOSN><vBCSTRet>0.00</vBCSTRet>"
                                         "<vICMSSTRet>0.00</vICMSSTRet></ICMSSN500></ICMS>"},
                          Caso{csosn202, "<ICMS><ICMSSN202><orig>0</orig><CSOSN>202</CSOSN><modBCST>0</modBCST>"
                                         "<vBCST>0.00</vBCST><pICMSST>0.00</pICMSST><vICMSST>0.00</vICMSST></ICMSSN202></ICMS>"}}) {
        auto n = NotaVendaNormal();
        // This tax regime makes the writer choose the group from CSOSN. CST is set to a member
        // without a group on purpose: if it were consulted, the ICMS tag would come out empty.
        n->Emit.CRT = crtSimplesNacional;
        n->Det[0].Imposto.ICMS.CST = cst45;
        n->Det[0].Imposto.ICMS.CSOSN = c.csosn;
        const Resultado r = escrever(*n);
        // For csosn400 the group is ICMSSN102 while the CSOSN tag inside keeps 400, because the
        // group is shared and the code is not.
        EXPECT_EQ(entre(r.xml, "<ICMS>", "</ICMS>"), QString::fromLatin1(c.grupo));
        // The CST is neither used nor normalised on this path, so it must come back as it was set.
        EXPECT_EQ(n->Det[0].Imposto.ICMS.CST, cst45);
    }
}

TEST(NFeEscritor, IPIeII)
{
    auto n = NotaVendaNormal();
    // A reference into the note, so each assignment below changes what the next call of escrever
    // sees.
    TIPI &ipi = n->Det[0].Imposto.IPI;
    ipi.CST = ipi50;
    ipi.pIPI = Currency(10);
    ipi.vBC = Currency(100);
    ipi.vIPI = Currency(10);
    Resultado r = escrever(*n);
    EXPECT_EQ(entre(r.xml, "<IPI>", "</IPI>"), "<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>100.00</vBC>"
                                              "<pIPI>10.00</pIPI><vIPI>10.00</vIPI></IPITrib></IPI>");
    // The default 999 is stored in the note as well as written to the XML.
    EXPECT_EQ(ipi.cEnq, "999");

    // vBC and pIPI are still filled from above, so both ways of calculating are now present. The
    // quantity and unit value win, the percentage pair is dropped, and a single alert reports the
    // conflict. vIPI is written as given in both forms.
    ipi.qUnid = Currency(5);
    ipi.vUnid = Currency(2);
    r = escrever(*n);
    EXPECT_EQ(entre(r.xml, "<IPITrib>", "</IPITrib>"), "<IPITrib><CST>50</CST><qUnid>5.0000</qUnid><vUnid>2.0000</vUnid>"
                                                      "<vIPI>10.00</vIPI></IPITrib>");
    ASSERT_EQ(r.alertas.size(), 1);
    EXPECT_TRUE(r.alertas[0].endsWith("As TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as TAG <qUnid> e <vUnid>."));

    // A fresh TIPI is needed before each case, since earlier amounts remain and the writer itself
    // has filled cEnq.
    ipi = TIPI();
    ipi.CST = ipi53;
    EXPECT_TRUE(escrever(*n).xml.contains("<IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI>"));
    ipi = TIPI();
    ipi.CST = ipi53;
    // With the option off, an untaxed code such as 53 leaves out the whole IPI group, where the
    // default wrote IPINT.
    EXPECT_FALSE(escrever(*n, [](TNFeEscritor &w) { w.Opcoes.GerarTagIPIparaNaoTributado = false; }).xml.contains("<IPI>"));
    ipi = TIPI();
    // A TIPI with nothing filled writes no group, although its outer tag could be opened for the
    // default cEnq.
    EXPECT_FALSE(escrever(*n).xml.contains("<IPI>"));

    EXPECT_FALSE(escrever(*n).xml.contains("<II>"));
    // The import tax amounts stay at zero throughout. The change of CFOP to 3102 is enough to have
    // the II group written, with its zeros.
    n->Det[0].Prod.CFOP = "3102";
    EXPECT_TRUE(escrever(*n).xml.contains("<II><vBC>0.00</vBC><vDespAdu>0.00</vDespAdu><vII>0.00</vII><vIOF>0.00</vIOF></II>"));
}

TEST(NFeEscritor, PISeCOFINS)
{
    auto n = NotaVendaNormal();
    TImposto &imp = n->Det[0].Imposto;

    // Replacing the whole structure drops the amounts of the previous case. A leftover value could
    // steer the writer to another form of the group.
    imp.PIS = TPIS();
    imp.PIS.CST = pis99;
    imp.PIS.vBC = Currency(100);
    imp.PIS.pPIS = Currency(1.65);
    imp.PIS.vPIS = Currency(1.65);
    EXPECT_EQ(entre(escrever(*n).xml, "<PIS>", "</PIS>"),
              "<PIS><PISOutr><CST>99</CST><vBC>100.00</vBC><pPIS>1.65</pPIS><vPIS>1.65</vPIS></PISOutr></PIS>");

    imp.PIS = TPIS();
    imp.PIS.CST = pis03;
    imp.PIS.qBCProd = Currency(10);
    EXPECT_TRUE(escrever(*n).xml.contains("<PISQtde><CST>03</CST><qBCProd>10.0000</qBCProd><vAliqProd>0.0000</vAliqProd>"));
    // qBCProd still holds 10 from the case above, but code 07 writes the CST alone, so a leftover
    // quantity does not leak into the file.
    imp.PIS.CST = pis07;
    EXPECT_TRUE(escrever(*n).xml.contains("<PIS><PISNT><CST>07</CST></PISNT></PIS>"));

    // CST 05: the amounts go in the ST group, once; the PIS group is never empty.
    imp.PIS = TPIS();
    imp.PIS.CST = pis05;
    imp.COFINS = TCOFINS();
    imp.COFINS.CST = cof05;
    // The two taxes use different forms on purpose. PISST goes by percentage, 1.65% of 100.00
    // giving 1.65, and COFINSST by quantity, 10 times 0.50 giving 5.00. Each form has its own pair
    // of tags.
    imp.PISST.vBc = Currency(100);
    imp.PISST.pPis = Currency(1.65);
    imp.PISST.vPIS = Currency(1.65);
    imp.COFINSST.qBCProd = Currency(10);
    imp.COFINSST.vAliqProd = Currency(0.5);
    imp.COFINSST.vCOFINS = Currency(5);
    Resultado r = escrever(*n);
    // The expected text runs across all four groups, so it also fixes their order and that nothing
    // comes between them.
    EXPECT_TRUE(r.xml.contains("<PIS><PISNT><CST>05</CST></PISNT></PIS><PISST><vBC>100.00</vBC><pPIS>1.65</pPIS>"
                               "<vPIS>1.65</vPIS></PISST><COFINS><COFINSNT><CST>05</CST></COFINSNT></COFINS><COFINSST>"
                               "<qBCProd>10.0000</qBCProd><vAliqProd>0.5000</vAliqProd><vCOFINS>5.00</vCOFINS></COFINSST>"))
        << qPrintable(r.xml);
    EXPECT_FALSE(r.xml.contains("<PIS></PIS>"));
    EXPECT_TRUE(r.alertas.isEmpty()) << qPrintable(r.alertas.join('\n'));

    // Both forms of PIS-ST filled: one alert and a single group.
    imp.PISST.qBCProd = Currency(10);
    imp.PISST.vAliqProd = Currency(0.1);
    r = escrever(*n);
    EXPECT_EQ(r.xml.count("<PISST>"), 1);
    // The quantity form wins here as well. vPIS remains 1.65 although 10 times 0.10 would be 1.00:
    // the writer copies the amount and does not recalculate it.
    EXPECT_TRUE(r.xml.contains("<PISST><qBCProd>10.0000</qBCProd><vAliqProd>0.1000</vAliqProd><vPIS>1.65</vPIS></PISST>"));
    ASSERT_EQ(r.alertas.size(), 1);
    EXPECT_TRUE(r.alertas[0].contains("ID:R01/PISST"));

    imp.PISST = TPISST();
    // An amount without a base or a quantity is not enough to open the group.
    imp.PISST.vPIS = Currency(3);
    EXPECT_FALSE(escrever(*n).xml.contains("<PISST>"));
}

TEST(NFeEscritor, ISSQNeTotais)
{
    auto n = NotaVendaNormal();
    TISSQN &iss = n->Det[0].Imposto.ISSQN;
    // Once the service tax is filled the item is written as a service: ISSQN takes the place of
    // ICMS, even though the fixture still has ICMS data.
    iss.cSitTrib = ISSQNcSitTribNORMAL;
    iss.vBC = Currency(100);
    iss.vAliq = Currency(5);
    iss.vISSQN = Currency(5);
    iss.cMunFG = 3550308;
    iss.cListServ = 1401;
    // Service code 1401 is checked against the list of services because the option asks for it,
    // and it must pass without an alert.
    Resultado r = escrever(*n, [](TNFeEscritor &w) { w.Opcoes.ValidarListaServicos = true; });
    EXPECT_FALSE(r.xml.contains("<ICMS>"));
    EXPECT_TRUE(r.xml.contains("<imposto><ISSQN><vBC>100.00</vBC><vAliq>5.00</vAliq><vISSQN>5.00</vISSQN>"
                               "<cMunFG>3550308</cMunFG><cListServ>1401</cListServ><cSitTrib>N</cSitTrib></ISSQN><PIS>"));
    EXPECT_TRUE(r.alertas.isEmpty()) << qPrintable(r.alertas.join('\n'));
    iss.cMunFG = 0;
    r = escrever(*n);
    // A missing municipality is written as seven zeros so the tag keeps its width, and the alert
    // tells the user about it.
    EXPECT_TRUE(r.xml.contains("<cMunFG>0000000</cMunFG>"));
    ASSERT_EQ(r.alertas.size(), 1);
    EXPECT_TRUE(r.alertas[0].contains("ID:U05/cMunFG"));

    // A note without items or parties isolates the totals. ICMSTot is written in full even when
    // all amounts are zero, while ISSQNtot and retTrib carry just the amounts that were filled.
    TNFe vazia;
    vazia.Total.ISSQNtot.vServ = Currency(150);
    vazia.Total.retTrib.vBCIRRF = Currency(1000);
    vazia.Total.retTrib.vIRRF = Currency(15);
    const QString xml = escrever(vazia).xml;
    EXPECT_TRUE(xml.contains("<ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS><vBCST>0.00</vBCST><vST>0.00</vST>"
                             "<vProd>0.00</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII>"
                             "<vIPI>0.00</vIPI><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS><vOutro>0.00</vOutro><vNF>0.00</vNF></ICMSTot>"));
    EXPECT_TRUE(xml.contains("<ISSQNtot><vServ>150.00</vServ></ISSQNtot>"));
    EXPECT_TRUE(xml.contains("<retTrib><vBCIRRF>1000.00</vBCIRRF><vIRRF>15.00</vIRRF></retTrib>"));
}

TEST(NFeEscritor, ChaveEIdentificador)
{
    auto n = NotaVendaNormal();
    // With cNF at zero the writer has to come up with a code itself. It must put the same number
    // in the note and in the key, which is what the comparison below checks.
    n->Ide.cNF = 0;
    escrever(*n);
    EXPECT_TRUE(ValidaIdNFe(n->infNFe.ID));
    EXPECT_EQ(n->Ide.cNF, CodigoNumericoDaChave(n->infNFe.ID, 2));
    EXPECT_GT(n->Ide.cNF, 0);
    // Position 9 follows "NFe" (3), the state (2) and the year and month (4). The next 14
    // characters are the issuer's CNPJ.
    EXPECT_EQ(n->infNFe.ID.mid(9, 14), "11222333000181");

    // A valid identifier is kept; cNF and cDV are taken from it.
    n->infNFe.ID = QStringLiteral("NFe35120311222333000181550010000001231000000016");
    // 555 disagrees with the identifier and must lose. The key ends in 00000001 and then 6, so cNF
    // becomes 1 and cDV becomes 6. In the XML cNF is padded to eight digits.
    n->Ide.cNF = 555;
    const Resultado r = escrever(*n);
    EXPECT_EQ(n->infNFe.ID, "NFe35120311222333000181550010000001231000000016");
    EXPECT_EQ(n->Ide.cNF, 1);
    EXPECT_EQ(n->Ide.cDV, 6);
    EXPECT_TRUE(r.xml.contains("<cNF>00000001</cNF>"));
    EXPECT_TRUE(r.xml.contains("<cDV>6</cDV>"));
}

TEST(NFeEscritor, AlertasDeUmaGeracaoNaoPassamParaAProxima)
{
    auto n = NotaVendaNormal();
    n->Ide.natOp.clear();
    // The writer is kept across both runs, unlike in escrever, because the point is what it
    // carries over. It refers to the note, so the natOp restored below is seen by the second run.
    TNFeEscritor w(*n);
    EXPECT_FALSE(w.GerarXmlNFe());
    ASSERT_EQ(w.Gerador.ListaDeAlertas.size(), 1);
    // The full text is compared once to fix the layout of an alert: the path of the group, then
    // the id and tag, the description, and the message.
    EXPECT_EQ(w.Gerador.ListaDeAlertas[0], "TAG:<ide> ID:B04/natOp(Descrição da Natureza da Operação) - Nenhum valor informado.");
    n->Ide.natOp = QStringLiteral("VENDA");
    EXPECT_TRUE(w.GerarXmlNFe());
    EXPECT_TRUE(w.Gerador.ListaDeAlertas.isEmpty());
}

TEST(NFeEscritor, PartesDaNota)
{
    auto n = NotaVendaNormal();
    // In the test environment the recipient's CNPJ and name are replaced by fixed texts and the IE
    // is written empty, so the real data of the note does not appear there.
    n->Ide.tpAmb = taHomologacao;
    // A country other than Brazil for the issuer replaces the municipality by code 9999999, name
    // EXTERIOR and state EX, whatever the address holds.
    n->Emit.EnderEmit.cPais = 2496;
    n->Emit.IM = "";
    // CNAE is filled but must not be written, since it goes with the municipal registration IM,
    // which was emptied above.
    n->Emit.CNAE = "1234567";
    n->Dest.CNPJCPF.clear();
    n->Ide.hSaiEnt = QDateTime(QDate(2012, 3, 5), QTime(10, 0));
    Resultado r = escrever(*n);
    EXPECT_TRUE(r.xml.contains("<dest><CNPJ>99999999000191</CNPJ><xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>"));
    EXPECT_TRUE(r.xml.contains("</enderDest><IE/>"));
    EXPECT_FALSE(r.xml.contains("<CNAE>"));
    EXPECT_FALSE(r.xml.contains("<hSaiEnt>"));
    EXPECT_TRUE(r.xml.contains("<cMun>9999999</cMun><xMun>EXTERIOR</xMun><UF>EX</UF>"));
    EXPECT_TRUE(r.xml.contains("<cPais>1058</cPais>"));

    auto p = NotaVendaNormal();
    p->Dest.CNPJCPF.clear();
    // The lower-case text has to come out unchanged, because the writer does not normalise it to
    // capitals.
    p->Dest.IE = QStringLiteral("isento");
    // Spaces alone count as an empty street, so the pickup group is left out.
    p->Retirada.xLgr = QStringLiteral("  ");
    // One item holds both an electronic key and a paper note. Each kind is written in an NFref of
    // its own, so one item becomes two groups.
    TNFrefCollectionItem &ref = p->Ide.NFref.Add();
    ref.refNFe = QStringLiteral("35120311222333000181550010000001231000000016");
    ref.RefNF.nNF = 10;
    ref.RefNF.cUF = 35;
    // Month 13 does not exist, so this gives the alert of B16. The value is still written as it
    // was given.
    ref.RefNF.AAMM = QStringLiteral("1213");
    ref.RefNF.CNPJ = QStringLiteral("11222333000181");
    ref.RefNF.modelo = 1;
    r = escrever(*p);
    EXPECT_TRUE(r.xml.contains("<NFref><refNFe>35120311222333000181550010000001231000000016</refNFe></NFref><NFref><refNF><cUF>35</cUF>"
                               "<AAMM>1213</AAMM><CNPJ>11222333000181</CNPJ><mod>01</mod><serie>0</serie><nNF>10</nNF></refNF></NFref>"))
        << qPrintable(r.xml);
    EXPECT_FALSE(r.xml.contains("<retirada>"));
    EXPECT_TRUE(r.xml.contains("<IE>isento</IE>"));
    // The size is asserted before the list is indexed: ASSERT leaves the test, where EXPECT would
    // go on to read past the end.
    ASSERT_EQ(r.alertas.size(), 2) << qPrintable(r.alertas.join('\n'));
    EXPECT_TRUE(r.alertas[0].contains("ID:B16/AAMM") && r.alertas[0].contains("Periodo inválido"));
    EXPECT_TRUE(r.alertas[1].contains("ID:E02-E03/CNPJ-CPF(CNPJ/CPF) - Nenhum valor informado."));

    // Registration checks only on request.
    auto q = NotaVendaNormal();
    // This registration is not valid, but the first run must stay silent about it. When the check
    // is switched on it gives the single alert, and the carrier's ISENTO is accepted.
    q->Dest.IE = QStringLiteral("99999994");
    q->Transp.Transporta.IE = QStringLiteral("ISENTO");
    q->Transp.Transporta.UF = QStringLiteral("SP");
    EXPECT_TRUE(escrever(*q).alertas.isEmpty());
    r = escrever(*q, [](TNFeEscritor &w) { w.Opcoes.ValidarInscricoes = true; });
    ASSERT_EQ(r.alertas.size(), 1);
    EXPECT_TRUE(r.alertas[0].contains("ID:E17/IE"));
}

TEST(NFeEscritor, TransporteCobrancaEInformacoes)
{
    auto n = NotaVendaNormal();
    // Six trailers exceed the limit of five by one. The writer reports this once and still writes
    // all six, so no data is dropped silently.
    for (int i = 0; i < 6; ++i) {
        TreboqueCollectionItem &r = n->Transp.Reboque.Add();
        r.placa = QStringLiteral("ABC123%1").arg(i);
        r.UF = QStringLiteral("SP");
    }
    n->Cobr.Fat.nFat = QStringLiteral("77");
    TobsContCollectionItem &c = n->InfAdic.obsCont.Add();
    // The trailing space shows that the two kinds of note differ: obsCont keeps the field name as
    // given, obsFisco trims it.
    c.xCampo = QStringLiteral("Campo ");
    c.xTexto = QStringLiteral("texto");
    TobsFiscoCollectionItem &f = n->InfAdic.obsFisco.Add();
    f.xCampo = QStringLiteral("Campo ");
    f.xTexto = QStringLiteral("texto");
    // With no field name the attribute is written empty and the text is kept, with an alert naming
    // Z05.
    n->InfAdic.obsCont.Add().xTexto = QStringLiteral("sem nome");
    Resultado r = escrever(*n);
    EXPECT_EQ(r.xml.count("<reboque>"), 6);
    EXPECT_TRUE(r.xml.contains("<cobr><fat><nFat>77</nFat></fat></cobr>"));
    EXPECT_TRUE(r.xml.contains("<obsCont xCampo=\"Campo \"><xTexto>texto</xTexto></obsCont>"));
    EXPECT_TRUE(r.xml.contains("<obsFisco xCampo=\"Campo\"><xTexto>texto</xTexto></obsFisco>"));
    EXPECT_TRUE(r.xml.contains("<obsCont xCampo=\"\"><xTexto>sem nome</xTexto></obsCont>"));
    ASSERT_EQ(r.alertas.size(), 2) << qPrintable(r.alertas.join('\n'));
    EXPECT_TRUE(r.alertas[0].contains("ID:X22/reboque(Reboque) - Número de ocorrências maior que o máximo permitido - Máximo 5."));
    EXPECT_TRUE(r.alertas[1].contains("ID:Z05/xCampo(Identificação do Campo) - Nenhum valor informado."));

    auto d = NotaVendaNormal();
    d->Cobr.Dup.Add().vDup = Currency(10);
    // Day 32 goes one past the limit of 31 occurrences. Like the trailers, it is written anyway
    // and reported once.
    for (int i = 1; i <= 32; ++i)
        d->cana.fordia.Add().dia = i;
    d->cana.safra = QStringLiteral("2011/2012");
    d->cana.ref = QStringLiteral("03/2012");
    r = escrever(*d);
    EXPECT_TRUE(r.xml.contains("<cobr><dup><vDup>10.00</vDup></dup></cobr>"));
    EXPECT_TRUE(r.xml.contains("<forDia dia=\"32\"><qtde>0.0000000000</qtde></forDia>"));
    ASSERT_EQ(r.alertas.size(), 1);
    EXPECT_TRUE(r.alertas[0].endsWith("Máximo 31."));
}

TEST(NFeEscritor, TextoTXTQuandoPedido)
{
    auto n = NotaVendaNormal();
    TNFeEscritor w(*n);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXmlNFe();
    // Empty parts are dropped, so the positions below count real lines only.
    const QStringList linhas = w.Gerador.ArquivoFormatoTXT.split("\r\n", Qt::SkipEmptyParts);
    ASSERT_GT(linhas.size(), 5);
    EXPECT_EQ(linhas[0], "NOTA FISCAL|1");
    EXPECT_EQ(linhas[1], "A|2.00|" + n->infNFe.ID);
    EXPECT_TRUE(linhas[2].startsWith("B|35|12345678|VENDA DE MERCADORIA|0|55|1|1234|2012-03-05|"));
    EXPECT_TRUE(linhas.contains("C02|11222333000181"));
    // The issuer's document goes on one line. C02a must not remain beside C02, not even empty.
    EXPECT_FALSE(linhas.join('\n').contains("C02a"));
    // The ICMS line is checked with amounts that agree: 18.00% of 100.00 is 18.00.
    EXPECT_TRUE(linhas.contains("N02|0|00|3|100.00|18.00|18.00"));
    EXPECT_TRUE(linhas.contains("X|9"));
    EXPECT_FALSE(w.Gerador.ArquivoFormatoTXT.contains(QChar(0xA8)));
    // Asking for the TXT must not change the XML. The second writing finds the identifier already
    // stored in the note, so a generated key does not make the two texts differ.
    EXPECT_EQ(w.Gerador.ArquivoFormatoXML, escrever(*n).xml);
}

TEST(NFeEscritor, NomesDeMunicipioDosArquivosPorUF)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // The file name carries the state code, 35 for SP, and each line holds the municipality code,
    // a space and the name. The name here differs from the plain one, which proves it came from
    // the file.
    QFile f(pasta.path() + "/MunIBGE-UF35.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("3550100 SAO LUIS DO PARAITINGA\n3550308 SAO PAULO (CAPITAL)\n");
    // Closing flushes the text to disk before the writer opens the file.
    f.close();
    auto n = NotaVendaNormal();
    const Resultado r = escrever(*n, [&](TNFeEscritor &w) {
        w.Opcoes.NormatizarMunicipios = true;
        // The separator at the end belongs to the path, since the file name is joined straight
        // onto it.
        w.Opcoes.PathArquivoMunicipios = pasta.path() + "/";
    });
    EXPECT_TRUE(r.xml.contains("<enderEmit><xLgr>RUA DAS FLORES</xLgr><nro>012</nro><xBairro>CENTRO</xBairro>"
                               "<cMun>3550308</cMun><xMun>SAO PAULO (CAPITAL)</xMun>"));
    // No file for RJ: the model's name stays.
    EXPECT_TRUE(r.xml.contains("<xMun>RIO DE JANEIRO</xMun>"));
    // An unknown layout version gives an empty text and not the nearest one.
    EXPECT_TRUE(LayoutTXTdaVersao("3.00").isEmpty());
    EXPECT_TRUE(LayoutTXTdaVersao("1.10").startsWith("<B01>   NOTA FISCAL|1\n\r"));
}

TEST(NFeEscritor, LocaisEReferenciaDeProdutorComSeusIds)
{
    auto n = NotaVendaNormal();
    // Fills a pickup or delivery place from UTF-8 literals, so that two addresses differing in
    // nearly every field stay readable side by side.
    const auto local = [](TLocal &l, const char *doc, const char *lgr, const char *nro, const char *cpl, const char *bairro, int mun,
                          const char *xMun, const char *uf) {
        l.CNPJCPF = QString::fromUtf8(doc);
        l.xLgr = QString::fromUtf8(lgr);
        l.nro = QString::fromUtf8(nro);
        l.xCpl = QString::fromUtf8(cpl);
        l.xBairro = QString::fromUtf8(bairro);
        l.cMun = mun;
        l.xMun = QString::fromUtf8(xMun);
        l.UF = QString::fromUtf8(uf);
    };
    // A complete and consistent address that must give no alert. Its number "10" comes out as
    // "010", because short numbers are padded to three digits, while the "S/N" of the next address
    // is kept.
    local(n->Retirada, "11222333000181", "RUA DA COLETA", "10", "", "CENTRO", 3550308, "SAO PAULO", "SP");
    // Eleven digits make the document a CPF and not a CNPJ. Municipality 12 and state XX are both
    // invalid, and each brings an alert of its own.
    local(n->Entrega, "12345678909", "AVENIDA DA ENTREGA", "S/N", "GALPAO 2", "PORTO", 12, "LUGAR NENHUM", "XX");
    TNFrefCollectionItem &ref = n->Ide.NFref.Add();
    ref.RefNFP.nNF = 77;
    // 99 is no state code, and the 99 in the AAMM below is no month, so this reference gives two
    // alerts.
    ref.RefNFP.cUF = 99;
    ref.RefNFP.AAMM = QStringLiteral("1299");
    ref.RefNFP.CNPJCPF = QStringLiteral("12345678909");
    ref.RefNFP.IE = QStringLiteral("123456789");
    // Here the model is text and is written as it stands, while the model of RefNF is a number
    // that the writer pads to two digits.
    ref.RefNFP.modelo = QStringLiteral("04");
    ref.RefNFP.serie = 3;
    n->Transp.veicTransp.placa = QStringLiteral("ABC1234");
    n->Transp.veicTransp.UF = QStringLiteral("ZZ");
    TreboqueCollectionItem &reboque = n->Transp.Reboque.Add();
    reboque.placa = QStringLiteral("XYZ9876");
    reboque.UF = QStringLiteral("YY");
    reboque.RNTC = QStringLiteral("RNTC1");
    const Resultado r = escrever(*n);
    // The lambda returns the first group with that name, which is enough because each name used
    // here occurs once in the note.
    const auto grupo = [&](const char *g) { return entre(r.xml, QStringLiteral("<%1>").arg(g), QStringLiteral("</%1>").arg(g)); };
    // Each group under its own ids, the alerts naming them.
    EXPECT_EQ(grupo("NFref"), QStringLiteral("<NFref><refNFP><cUF>99</cUF><AAMM>1299</AAMM><CPF>12345678909</CPF><IE>123456789</IE><mod>04</mod><serie>3</serie><nNF>77</nNF></refNFP></NFref>"));
    EXPECT_EQ(grupo("retirada"), QStringLiteral("<retirada><CNPJ>11222333000181</CNPJ><xLgr>RUA DA COLETA</xLgr><nro>010</nro><xBairro>CENTRO</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF></retirada>"));
    EXPECT_EQ(grupo("entrega"), QStringLiteral("<entrega><CPF>12345678909</CPF><xLgr>AVENIDA DA ENTREGA</xLgr><nro>S/N</nro><xCpl>GALPAO 2</xCpl><xBairro>PORTO</xBairro><cMun>12</cMun><xMun>LUGAR NENHUM</xMun><UF>XX</UF></entrega>"));
    EXPECT_EQ(grupo("veicTransp"), QStringLiteral("<veicTransp><placa>ABC1234</placa><UF>ZZ</UF></veicTransp>"));
    EXPECT_EQ(grupo("reboque"), QStringLiteral("<reboque><placa>XYZ9876</placa><UF>YY</UF><RNTC>RNTC1</RNTC></reboque>"));
    // The list follows the order of writing: reference, delivery, vehicle, trailer. Comparing it
    // whole also proves that the valid pickup address gave none. The invalid values were written
    // all the same, as the groups above show.
    const QStringList alertas{
        QStringLiteral("TAG:<ide><NFref><refNFP> ID:B20b/cUF(Código da UF do emitente do Documento Fiscal) - Conteúdo inválido."),
        QStringLiteral("TAG:<ide><NFref><refNFP> ID:B20c/AAMM(Ano e Mês de emissão da NF-e) - Periodo inválido."),
        QStringLiteral("TAG:<entrega> ID:G07/cMun(Código do município) - Conteúdo inválido."),
        QStringLiteral("TAG:<entrega> ID:G09/UF(Sigla da UF) - Conteúdo inválido."),
        QStringLiteral("TAG:<transp><veicTransp> ID:X20/UF(Sigla da UF) - Conteúdo inválido."),
        QStringLiteral("TAG:<transp><reboque> ID:X24/UF(Sigla da UF) - Conteúdo inválido."),
    };
    EXPECT_EQ(r.alertas, alertas);
}

TEST(NFeEscritor, GruposRepetidosDeUmItemEDaNota)
{
    auto n = NotaVendaNormal();
    TProd &p = n->Det[0].Prod;
    // Every value depends on k, so a group that repeated the first item or mixed two items would
    // be noticed: 10 and 20 for the quantity, 12.50 and 25.00 for the price.
    for (int k = 1; k <= 2; ++k) {
        TmedCollectionItem &m = p.med.Add();
        m.nLote = QStringLiteral("L%1").arg(k);
        m.qLote = Currency(k * 10);
        m.dFab = QDateTime(QDate(2011, k, 1), QTime(0, 0));
        m.dVal = QDateTime(QDate(2013, k, 1), QTime(0, 0));
        m.vPMC = Currency(12.5 * k);
    }
    TarmaCollectionItem &a = p.arma.Add();
    a.tpArma = taUsoRestrito;
    a.nSerie = QStringLiteral("S1");
    a.nCano = QStringLiteral("C1");
    a.descr = QStringLiteral("ARMA DE TESTE");
    for (int k = 1; k <= 2; ++k) {
        TprocRefCollectionItem &pr = n->InfAdic.procRef.Add();
        pr.nProc = QStringLiteral("PROC%1").arg(k);
        pr.indProc = k == 1 ? ipJusticaFederal : ipOutros;
    }
    n->cana.safra = QStringLiteral("2011/2012");
    n->cana.ref = QStringLiteral("03/2012");
    TDeducCollectionItem &d = n->cana.deduc.Add();
    d.xDed = QStringLiteral("TAXA");
    d.vDed = Currency(3.21);
    const Resultado r = escrever(*n);
    const auto grupo = [&](const char *g) { return entre(r.xml, QStringLiteral("<%1>").arg(g), QStringLiteral("</%1>").arg(g)); };
    // One group per item, in order, each closed before the next.
    EXPECT_EQ(entre(r.xml, "<med>", "</arma>"), QStringLiteral("<med><nLote>L1</nLote><qLote>10.000</qLote><dFab>2011-01-01</dFab><dVal>2013-01-01</dVal><vPMC>12.50</vPMC></med><med><nLote>L2</nLote><qLote>20.000</qLote><dFab>2011-02-01</dFab><dVal>2013-02-01</dVal><vPMC>25.00</vPMC></med><arma><tpArma>1</tpArma><nSerie>S1</nSerie><nCano>C1</nCano><descr>ARMA DE TESTE</descr></arma>"));
    EXPECT_EQ(grupo("infAdic"), QStringLiteral("<infAdic><procRef><nProc>PROC1</nProc><indProc>1</indProc></procRef><procRef><nProc>PROC2</nProc><indProc>9</indProc></procRef></infAdic>"));
    // The deduction of 3.21 is not added into vTotDed, which stays 0.00: the writer copies the
    // totals of the note. They are written even at zero, while no forDia appears because no day
    // was added.
    EXPECT_EQ(grupo("cana"), QStringLiteral("<cana><safra>2011/2012</safra><ref>03/2012</ref><qTotMes>0.0000000000</qTotMes><qTotAnt>0.0000000000</qTotAnt><qTotGer>0.0000000000</qTotGer><deduc><xDed>TAXA</xDed><vDed>3.21</vDed></deduc><vFor>0.00</vFor><vTotDed>0.00</vTotDed><vLiqFor>0.00</vLiqFor></cana>"));
    EXPECT_TRUE(r.alertas.isEmpty()) << qPrintable(r.alertas.join('\n'));
}
