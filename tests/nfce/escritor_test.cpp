// The note writer over the project's own dictionary: the groups it writes,
// the container's layouts, and whole notes against the 4.00 schema.
#include "NotaTeste.h"

#include "nfce/component/gov/nfcGovXml.h"
#include "nfce/component/nfcNFCeException.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace nfc;
using namespace nfcteste;

namespace {

// Each test gets a fresh fixture object from GoogleTest, so the lot of `ds` starts empty and no
// note of one test can reach another. Within one test the container is reused, and several tests
// rely on that.
class EscritorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The version comes before the dictionary. Changing the version installs a new writer that
        // has no dictionary, so with the two lines swapped GravarNota would throw
        // EnfcNFCeDataSetConfigException.
        ds.SetVersaoEsquema(pl_009);
        ds.SetXMLDicionario(Dicionario());
    }
    // Gives the schema messages joined by line breaks, so an empty string means the note is valid.
    // The writer's output ends at the closing infNFe tag, unsigned, which is why it goes through
    // ComAssinaturaFicticia before validation.
    static QString Erros(const QString &nota)
    {
        return gov::ValidarEsquema(ComAssinaturaFicticia(nota), EsquemaNFe()).join(QLatin1Char('\n'));
    }
    TnfcNFCeDataSets ds;
};

// The text of the first element `tag` (with its tags), empty when absent.
QString Grupo(const QString &xml, const QString &tag)
{
    // The closing bracket is part of the search, so "ICMS" does not stop at ICMSTot. For the same
    // reason an element with attributes, such as det with its nItem, is not found.
    const int i = int(xml.indexOf(QLatin1Char('<') + tag + QLatin1Char('>')));
    if (i < 0)
        return {};
    const QString fim = QStringLiteral("</") + tag + QLatin1Char('>');
    // The length runs from the opening bracket to the end of the first closing tag: with the start
    // at 10, the closing tag at 30 and 7 characters long, 30 + 7 - 10 = 27 are taken. It relies on
    // a closing tag being there and on no element of the same name nested inside.
    return xml.mid(i, xml.indexOf(fim, i) + fim.size() - i);
}

} // namespace

// Writes the default note of EscreverNota and compares it piece by piece: key, items, tax group,
// payment, schema, and the state the container is left in.
TEST_F(EscritorTest, NotaCompletaComChaveEGrupos)
{
    const QString nota = EscreverNota(ds);
    // An empty string is how a failed conversion shows itself, so the test stops here instead of
    // reporting a failure for each later check.
    ASSERT_FALSE(nota.isEmpty());
    // Key of 352406 12345678000195 65 001 000000123 1 00004567 + check digit.
    const QRegularExpression inicio(QStringLiteral(R"re(^<infNFe Id="NFe(3524061234567800019565001000000123100004567(\d))" versao="4.00"><ide>)re"));
    // Group 1 is the whole key of 43 fixed digits plus one, and group 2 is that last digit. The
    // digit is not written into the pattern; it is compared below with the cDV field, so the key
    // and the field must agree.
    const auto m = inicio.match(nota);
    ASSERT_TRUE(m.hasMatch()) << nota.left(120).toStdString();
    // The same eight digits stand in the key just before the check digit, with their leading zeros
    // kept.
    EXPECT_TRUE(nota.contains(QStringLiteral("<cNF>00004567</cNF>")));
    EXPECT_TRUE(nota.contains(QStringLiteral("<cDV>%1</cDV>").arg(m.captured(2))));
    EXPECT_TRUE(nota.endsWith(QStringLiteral("</infNFe>"))); // no supplement before signing
    // Searched without a bracket, so an opening or a closing tag of the group would both be
    // caught.
    EXPECT_FALSE(nota.contains(QStringLiteral("NFref")));
    EXPECT_FALSE(nota.contains(QStringLiteral("<dest>")));
    EXPECT_TRUE(nota.contains(QStringLiteral("<det nItem=\"1\"><prod><cProd>1001</cProd>")));
    // The whole group of the first item is compared, so a wrong order or an extra empty field
    // fails too. The amounts follow from the base: 18% of 20.00 is 3.60 and 2% of 20.00 is 0.40.
    EXPECT_EQ(Grupo(nota, QStringLiteral("ICMS")),
              QStringLiteral("<ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>20.00</vBC><pICMS>18.00</pICMS>"
                             "<vICMS>3.60</vICMS><pFCP>2.00</pFCP><vFCP>0.40</vFCP></ICMS00></ICMS>"));
    EXPECT_EQ(Grupo(nota, QStringLiteral("pag")),
              QStringLiteral("<pag><detPag><tPag>01</tPag><vPag>40.00</vPag></detPag></pag>"));
    EXPECT_EQ(Erros(nota), QString());
    // The validator does see a fault: a note without its nature of operation.
    EXPECT_NE(Erros(QString(nota).remove(QStringLiteral("<natOp>VENDA MERC.ADQ.REC.TERC</natOp>"))), QString());
    // A written note leaves the container out of insert mode and adds one entry to the lot. A
    // failed conversion leaves dsInsert and an unchanged lot, as DicionarioSemCampoDosTotais
    // shows.
    EXPECT_EQ(ds.State(), dsBrowse);
    EXPECT_EQ(ds.LoteNFCe().size(), 1);
}

// All cases are written by the same container, one after the other, so a field or part left over
// from one note would show up as a schema error in a later one.
TEST_F(EscritorTest, NotasValidasPeloEsquema)
{
    for (const CasoNota &c : CasosDeNota()) {
        const QString nota = EscreverNota(ds, c.opcoes);
        // A failed write ends the whole loop, while the schema and text checks below let the
        // remaining cases run.
        ASSERT_FALSE(nota.isEmpty()) << c.nome;
        EXPECT_EQ(Erros(nota), QString()) << c.nome << "\n" << nota.toStdString();
        for (const QString &trecho : c.contem)
            EXPECT_TRUE(nota.contains(trecho)) << c.nome << ": " << trecho.toStdString() << "\n" << nota.toStdString();
    }
}

// Covers the groups that depend on which records a note has, then the rules for opening items, all
// on one container.
TEST_F(EscritorTest, GruposDaNota)
{
    OpcoesNota o;
    o.itens = 1;
    // The parameter hides the fixture member of the same name, so the lambda works on the
    // container it is handed and needs no capture.
    o.nota = [](TnfcNFCeDataSets &ds) {
        // A name and an address without CNPJ, CPF or foreign id: no dest.
        DefineVarios(ds, {{"xNome_E04", "SEM DOCUMENTO"}, {"xLgr_E06", "RUA C"}});
        // One IniciarParte and GravarParte pair stores one record of the named part. The two pairs
        // here become two NFref groups, in the order they were saved.
        ds.IniciarParte(QStringLiteral("NREF"));
        Define(ds, "refNFe_BA02", QStringLiteral("35240612345678000195550010000000011000000019"));
        ds.GravarParte(QStringLiteral("NREF"));
        ds.IniciarParte(QStringLiteral("NREF"));
        // This record fills the fields of refNF and leaves refNFe_BA02 empty, and the group
        // written inside NFref follows from that.
        DefineVarios(ds, {{"cUF_BA04", "35"}, {"AAMM_BA05", "2405"}, {"CNPJ_BA06", "12345678000195"}, {"mod_BA07", "01"},
                          {"serie_BA08", "1"}, {"nNF_BA09", "77"}});
        ds.GravarParte(QStringLiteral("NREF"));
    };
    // No payment record: pag still written, with no detPag.
    o.pagamentos = [](TnfcNFCeDataSets &) {};
    const QString nota = EscreverNota(ds, o);
    EXPECT_FALSE(nota.contains(QStringLiteral("<dest>")));
    // The 4.00 schema keeps the referenced documents at the end of ide.
    EXPECT_TRUE(nota.contains(QStringLiteral("<verProc>9.5.2</verProc><NFref><refNFe>35240612345678000195550010000000011000000019</refNFe>"
                                             "</NFref><NFref><refNF><cUF>35</cUF><AAMM>2405</AAMM><CNPJ>12345678000195</CNPJ>"
                                             "<mod>01</mod><serie>1</serie><nNF>77</nNF></refNF></NFref></ide>")));
    EXPECT_TRUE(nota.contains(QStringLiteral("<pag></pag>")));

    // A second note by the same container: its own parts, the lot grows.
    const QString segunda = EscreverNota(ds, {});
    // The references belonged to the first note. Starting another drops them, while the lot keeps
    // both notes.
    EXPECT_FALSE(segunda.contains(QStringLiteral("NFref")));
    EXPECT_EQ(ds.LoteNFCe().size(), 2);

    // An item that was started must be saved before the next one starts. The second IniciarItem
    // therefore throws, and FAIL ends the test if it does not.
    ds.IniciarNota();
    ds.IniciarItem();
    try {
        ds.IniciarItem();
        FAIL();
    } catch (const EnfcNFCeDataSetsException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Item não salvo"));
    }
    // A new note starts with no item open.
    ds.IniciarNota();
    EXPECT_NO_THROW(ds.IniciarItem());
}

// Checks which tax group is chosen from the fields that are filled. CST 41 gives ICMS40, but with
// vBCSTRet filled it gives ICMSST; CST 10 gives ICMSPart once UFST is filled; CSOSN wins over CST
// when both are present. A CST outside the lists writes no group at all and raises no error.
TEST_F(EscritorTest, GruposDoItem)
{
    struct Caso
    {
        const char *nome;
        // Field names with their values, set in this order on top of the two fields common to all
        // the cases.
        std::vector<std::pair<const char *, const char *>> campos;
        QString esperado;   // expected within the item
        QString ausente;    // must not appear
    } casos[] = {
        {"CST 41 sem retenção", {{"CST_N12", "41"}}, "<ICMS><ICMS40><orig>0</orig><CST>41</CST></ICMS40></ICMS>", "ICMSST"},
        {"CST 41 com retenção", {{"CST_N12", "41"}, {"vBCSTRet_N26", "1.00"}},
         "<ICMSST><orig>0</orig><CST>41</CST><vBCSTRet>1.00</vBCSTRet></ICMSST>", "ICMS40"},
        {"CST 10 com UFST", {{"CST_N12", "10"}, {"UFST_N24", "RJ"}, {"vBC_N15", "1.00"}},
         "<ICMS><ICMSPart><orig>0</orig><CST>10</CST><vBC>1.00</vBC><UFST>RJ</UFST></ICMSPart></ICMS>", "ICMS10"},
        {"CST e CSOSN", {{"CST_N12", "00"}, {"CSOSN_N12a", "101"}, {"pCredSN_N29", "1.25"}},
         "<ICMS><ICMSSN101><orig>0</orig><CSOSN>101</CSOSN><pCredSN>1.25</pCredSN></ICMSSN101></ICMS>", "ICMS00"},
        {"CST 00 vazio", {{"CST_N12", "00"}}, "<ICMS><ICMS00><orig>0</orig><CST>00</CST></ICMS00></ICMS>", ""},
        {"CST desconhecido", {{"CST_N12", "77"}}, "<imposto><vTotTrib>1.00</vTotTrib></imposto>", "<ICMS>"},
        {"PIS 05", {{"CST_Q06", "05"}, {"CST_S06", "05"}},
         "<PIS><PISNT><CST>05</CST></PISNT></PIS><COFINS><COFINSNT><CST>05</CST></COFINSNT></COFINS>", ""},
        {"PIS fora das listas", {{"CST_Q06", "33"}}, "", "<PIS>"},
        {"PIS por quantidade", {{"CST_Q06", "03"}, {"qBCProd_Q10", "2.0000"}, {"vAliqProd_Q11", "0.5000"}, {"vPIS_Q09", "1.00"}},
         "<PIS><PISQtde><CST>03</CST><qBCProd>2.0000</qBCProd><vAliqProd>0.5000</vAliqProd><vPIS>1.00</vPIS></PISQtde></PIS>", ""},
        {"IPI 50", {{"cEnq_O06", "999"}, {"CST_O09", "50"}, {"vBC_O10", "1.00"}, {"pIPI_O13", "5.00"}, {"vIPI_O14", "0.05"}},
         "<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>1.00</vBC><pIPI>5.00</pIPI><vIPI>0.05</vIPI></IPITrib></IPI>", ""},
        {"IPI 53", {{"cEnq_O06", "999"}, {"CST_O09", "53"}}, "<IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI>", ""},
        {"sem IPI", {{"cEnq_O06", "999"}}, "", "<IPI>"},
        {"PISST e ISSQN", {{"vBC_R02", "1.00"}, {"vISSQN_U04", "2.00"}}, "<ISSQN><vISSQN>2.00</vISSQN></ISSQN>", ""},
        {"informação do item", {{"infAdProd_V01", "LOTE <A>"}}, "</imposto><infAdProd>LOTE &lt;A&gt;</infAdProd></det>", ""},
    };
    for (const Caso &c : casos) {
        OpcoesNota o;
        o.itens = 1;
        // Takes the place of the default taxes, so the item has just these two fields and those of
        // the case. The vTotTrib value keeps imposto filled even when no tax group is chosen,
        // which is the text expected for CST 77.
        o.tributos = [&c](TnfcNFCeDataSets &ds, int) {
            Define(ds, "orig_N11", QStringLiteral("0"));
            Define(ds, "vTotTrib_M02", QStringLiteral("1.00"));
            for (const auto &[campo, valor] : c.campos)
                Define(ds, campo, QString::fromUtf8(valor));
        };
        const QString nota = EscreverNota(ds, o);
        // Grupo ends at the closing imposto tag, but infAdProd comes after it. The 80 characters
        // taken from that tag onwards bring the end of the item into the text searched and
        // printed.
        const QString item = Grupo(nota, QStringLiteral("imposto")) + nota.mid(nota.indexOf(QStringLiteral("</imposto>")), 80);
        if (!c.esperado.isEmpty()) {
            EXPECT_TRUE(nota.contains(c.esperado)) << c.nome << "\n" << item.toStdString();
        }
        // The guard is needed: a string always contains the empty string, so a case with nothing
        // to exclude would fail without it. The expected text is sought in the whole note, the
        // excluded one just in the slice around the item.
        if (!c.ausente.isEmpty()) {
            EXPECT_FALSE(item.contains(c.ausente)) << c.nome << "\n" << item.toStdString();
        }
    }
}

// Parts saved while an item is open must come out in that item's det, in the order saved, and must
// not carry over to the next item.
TEST_F(EscritorTest, SubgruposDoProdutoPorItem)
{
    OpcoesNota o;
    // The hook receives the item number, counted from 1 like nItem.
    o.tributos = [](TnfcNFCeDataSets &ds, int n) {
        TributosPadrao(ds, n, false);
        // Item 1 gets two lots and item 2 gets one, named L1-1, L1-2 and L2-1, so the name alone
        // tells which item a lot came from.
        for (int lote = 1; lote <= (n == 1 ? 2 : 1); ++lote) {
            ds.IniciarParte(QStringLiteral("I80"));
            Define(ds, "nLote_I81", QStringLiteral("L%1-%2").arg(n).arg(lote));
            DefineVarios(ds, {{"qLote_I82", "1.000"}, {"dFab_I83", "2024-01-01"}, {"dVal_I84", "2025-01-01"}});
            ds.GravarParte(QStringLiteral("I80"));
        }
    };
    const QString nota = EscreverNota(ds, o);
    // Cuts the note at the second det. The first half also holds everything before the items and
    // the second half everything after them, which does no harm because rastro appears inside det.
    const int segundo = int(nota.indexOf(QStringLiteral("<det nItem=\"2\">")));
    const QString item1 = nota.left(segundo), item2 = nota.mid(segundo);
    EXPECT_EQ(item1.count(QStringLiteral("<rastro>")), 2);
    EXPECT_LT(item1.indexOf(QStringLiteral("L1-1")), item1.indexOf(QStringLiteral("L1-2")));
    EXPECT_EQ(item2.count(QStringLiteral("<rastro>")), 1);
    EXPECT_TRUE(item2.contains(QStringLiteral("<rastro><nLote>L2-1</nLote>")));
    EXPECT_EQ(Erros(nota), QString());
}

// An item's import declaration with its addition and its export detail with
// its indicated export: each group holds its fields, then its child groups.
TEST_F(EscritorTest, GruposDeImportacaoEExportacaoDoItem)
{
    OpcoesNota o;
    o.tributos = [](TnfcNFCeDataSets &ds, int n) {
        TributosPadrao(ds, n, false);
        // The second item gets no parts, so it can show that those of the first stay where they
        // were saved.
        if (n != 1)
            return;
        ds.IniciarParte(QStringLiteral("DI"));
        DefineVarios(ds, {{"nDI_I19", "123"}, {"dDI_I20", "2024-01-02"}, {"xLocDesemb_I21", "SANTOS"}});
        ds.GravarParte(QStringLiteral("DI"));
        // The addition is a part of its own and none of its fields names the declaration. It is
        // saved right after the DI record and is expected inside that DI; EXPORTIND follows
        // DETEXPORT in the same way.
        ds.IniciarParte(QStringLiteral("ADI"));
        DefineVarios(ds, {{"nAdicao_I26", "1"}, {"nSeqAdic_I27", "2"}});
        ds.GravarParte(QStringLiteral("ADI"));
        ds.IniciarParte(QStringLiteral("DETEXPORT"));
        Define(ds, "nDraw_I51", QStringLiteral("12345678901"));
        ds.GravarParte(QStringLiteral("DETEXPORT"));
        ds.IniciarParte(QStringLiteral("EXPORTIND"));
        DefineVarios(ds, {{"nRE_I53", "555"}, {"qExport_I55", "1.0000"}});
        ds.GravarParte(QStringLiteral("EXPORTIND"));
    };
    const QString nota = EscreverNota(ds, o);
    const int segundo = int(nota.indexOf(QStringLiteral("<det nItem=\"2\">")));
    const QString item1 = nota.left(segundo), item2 = nota.mid(segundo);
    // No closing tag is expected here because more follows within DI. The next check pins the
    // addition as the last thing before DI closes.
    EXPECT_TRUE(item1.contains(QStringLiteral("<DI><nDI>123</nDI><dDI>2024-01-02</dDI><xLocDesemb>SANTOS</xLocDesemb>")))
        << item1.toStdString();
    EXPECT_TRUE(item1.contains(QStringLiteral("<adi><nAdicao>1</nAdicao><nSeqAdic>2</nSeqAdic></adi></DI>")));
    EXPECT_TRUE(item1.contains(
        QStringLiteral("<detExport><nDraw>12345678901</nDraw><exportInd><nRE>555</nRE><qExport>1.0000</qExport></exportInd></detExport>")));
    EXPECT_FALSE(item2.contains(QStringLiteral("<DI>")));
    EXPECT_FALSE(item2.contains(QStringLiteral("<detExport>")));
}

// Uses a copy of the dictionary with one field taken out, to see how the writer ends when a field
// it needs does not exist.
TEST_F(EscritorTest, DicionarioSemCampoDosTotais)
{
    QTemporaryDir pasta;
    QFile origem(Dicionario());
    ASSERT_TRUE(origem.open(QIODevice::ReadOnly));
    QString texto = QString::fromUtf8(origem.readAll());
    // The part up to the closing bracket cannot run past the element itself, so the neighbouring
    // fields stay in the dictionary.
    texto.remove(QRegularExpression(QStringLiteral("<campo nome=\"vFCPSTRet_W06b\"[^>]*/>")));
    const QString caminho = pasta.filePath(QStringLiteral("NFCeDataSets.xml"));
    QFile destino(caminho);
    ASSERT_TRUE(destino.open(QIODevice::WriteOnly));
    destino.write(texto.toUtf8());
    // QFile buffers what it writes. Closing it here puts the whole text on disk before the
    // container reads the same path.
    destino.close();
    ds.SetXMLDicionario(caminho);
    OpcoesNota o;
    o.itens = 1;
    // Keeps the note helper from filling the field that was removed, so the failure comes from the
    // totals and not from the filling.
    o.omitir = {QStringLiteral("vFCPSTRet_W06b")};
    // The totals ask for the field: the conversion ends quietly (logged),
    // nothing is added to the lot and the note stays open.
    EXPECT_EQ(EscreverNota(ds, o), QString());
    EXPECT_EQ(ds.LoteNFCe().size(), 0);
    EXPECT_EQ(ds.State(), dsInsert);
}

// Ties each schema version to the class that writes it. Versions may share a writer: pl_008i and
// pl_008i1 both use Tnfc_pl008h_NFCe, and pl_006q uses the writer of the starting version.
TEST(ContainerNFCe, LeiautesPorVersao)
{
    struct Caso
    {
        TVersaoEsquema versao;
        const char *classe;
    } casos[] = {{pl_006q, "TnfcDS_pl006n_NFCe"}, {pl_007a, "TnfcDS_pl007a_NFCe"}, {pl_008c, "Tnfc_pl008c_NFCe"},
                 {pl_008g, "Tnfc_pl008g_NFCe"},   {pl_008i, "Tnfc_pl008h_NFCe"},   {pl_008i1, "Tnfc_pl008h_NFCe"},
                 {pl_009, "Tnfc_pl009_NFCe"}};
    TnfcNFCeDataSets ds;
    EXPECT_EQ(ds.VersaoEsquema(), pl_006n);
    EXPECT_EQ(ds.Escritor().ClassName(), QStringLiteral("TnfcDS_pl006n_NFCe"));
    for (const Caso &c : casos) {
        ds.SetVersaoEsquema(c.versao);
        EXPECT_EQ(ds.Escritor().ClassName(), QLatin1String(c.classe)) << c.classe;
    }
    // A new writer has no dictionary.
    EXPECT_THROW(ds.GravarNota(), EnfcNFCeDataSetConfigException);
    // Without a dictionary no field exists, so asking for one fails with the field exception, not
    // the configuration exception of GravarNota.
    EXPECT_THROW(ds.ObterCampo(QStringLiteral("cUF_B02")), EnfcDataSetFieldNotFoundException);

    QTemporaryDir pasta;
    // Set before the failing call, because the exception writes its log line when it is built. The
    // line then lands in the temporary folder, where it is looked for below.
    ds.DiretorioLogErro = pasta.path();
    try {
        // One past pl_009, the highest version used here. The 16 in the message is this value, so
        // pl_009 itself counts as 15.
        ds.SetVersaoEsquema(TVersaoEsquema(int(pl_009) + 1));
        FAIL();
    } catch (const EnfcNFCeVersaoEsquemaInvalidaException &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Versão de esquema não suportada 16, o NFCeDataSets")));
    }
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("nfceDataSets_exception.log"))));
    // The refused version is not ignored in favour of the previous one: the container starts no
    // note after it.
    EXPECT_THROW(ds.IniciarNota(), EnfcNFCeVersaoEsquemaInvalidaException);
}

// Loading a dictionary empties the lot and restarts the numbering. The second half follows when
// the business rules are called and what their failure leaves behind.
TEST_F(EscritorTest, NovoDicionarioRecomecaERegras)
{
    EscreverNota(ds, {});
    ds.SetXMLDicionario(Dicionario());
    EXPECT_EQ(ds.LoteNFCe().size(), 0);
    ds.IniciarNota();
    // One note was written before the reload, so a handle of 1 shows that the count began again.
    EXPECT_EQ(ds.ObterCampo(QStringLiteral("handle"))->AsString(), QStringLiteral("1"));

    // Both switches off: the rules are never asked for.
    int chamadas = 0;
    // The validator is installed through a free function, not on `ds`, and its lambda refers to a
    // local counter. It has to be removed before this test ends, or a later call would use a
    // variable that is gone.
    InstalarValidadorRegrasNFCe([&](TnfcNFCeCustomDataSet &nota, const QString &, TVersaoEsquema) {
        ++chamadas;
        // The note begun above was never saved, so the lot holds one note after the first write
        // and two at this call. The note therefore joins the lot before its rules are checked, and
        // stays there when they throw.
        EXPECT_EQ(nota.LoteNFCe().size(), 2);
        throw EnfcNFCeRuleException(QStringLiteral("Rejeição de teste"));
    });
    EscreverNota(ds, {});
    EXPECT_EQ(chamadas, 0);
    ds.ValidaRegrasNegocioInterno = true;
    EXPECT_THROW(EscreverNota(ds, {}), EnfcNFCeRuleException);
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(ds.LoteNFCe().size(), 2);
    // Installing an empty function removes the validator. Asking for the rules directly then
    // throws a message of its own instead of passing silently.
    InstalarValidadorRegrasNFCe({});
    try {
        ds.ValidarRegras();
        FAIL();
    } catch (const EnfcNFCeRuleException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Função indisponível neste momento."));
    }
}

// Uses its own container because the fixture is fixed at pl_009. The same dictionary serves both
// layouts, and the writer decides which of its fields appear.
TEST(ContainerNFCe, LeiauteAntigoEscreveSuasDiferencas)
{
    TnfcNFCeDataSets ds;
    ds.SetVersaoEsquema(pl_008g);
    ds.SetXMLDicionario(Dicionario());
    OpcoesNota o;
    o.itens = 1;
    // The card field belongs to the payment record and is set before GravarParte. The QR code
    // belongs to the note and is set after the part is closed.
    o.pagamentos = [](TnfcNFCeDataSets &ds) {
        ds.IniciarParte(QStringLiteral("YA"));
        DefineVarios(ds, {{"tPag_YA02", "03"}, {"vPag_YA03", "20.00"}, {"tpIntegra_YA04a", "1"}});
        ds.GravarParte(QStringLiteral("YA"));
        Define(ds, "qrCode_ZX02", QStringLiteral("http://qr"));
    };
    const QString nota = EscreverNota(ds, o);
    // pl_008g: pag per payment with its card, no detPag nor change, the
    // supplement after the closing tag, no CEST or FCP fields in its lists.
    EXPECT_TRUE(nota.contains(QStringLiteral("<pag><tPag>03</tPag><vPag>20.00</vPag><card><tpIntegra>1</tpIntegra></card></pag>")));
    EXPECT_FALSE(nota.contains(QStringLiteral("detPag")));
    EXPECT_FALSE(nota.contains(QStringLiteral("<dhSaiEnt>")));
    // The supplement follows the closed infNFe instead of standing inside it. The note of the
    // first test, with no QR code set, ends at infNFe.
    EXPECT_TRUE(nota.endsWith(QStringLiteral("</infNFe><infNFeSupl><qrCode>http://qr</qrCode></infNFeSupl>")));
    EXPECT_FALSE(nota.contains(QStringLiteral("<pFCP>")));
    EXPECT_TRUE(nota.contains(QStringLiteral("<vTotTrib>12.60</vTotTrib></ICMSTot>")));
}
