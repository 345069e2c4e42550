// The rejection rules over a written note: the sets and their order, which
// rules an exceptions text skips, the rule error, and one sound note broken
// in one place per case, each refused by the rule that checks that place.
#include "NotaTeste.h"

#include "nfce/component/gov/nfcGovXml.h"
#include "nfce/component/nfcNFCeException.h"
#include "nfce/component/nfcNFCeRules.h"

#include <gtest/gtest.h>

#include <set>

using namespace nfc;
using namespace nfcteste;

namespace {

// Item text that GI04_1 requires on the first item: the mutation table replaces it with CAMISETA
// and is refused with 373. The recipient name uses a different sentence, starting with NF-E, so
// the two are not interchangeable.
const QString kHomologacao = QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");

// The note's emission moment plus a few seconds.
QDateTime Emissao() { return QDateTime::fromString(QStringLiteral("2024-06-15T10:30:20-03:00"), Qt::ISODate); }

// A consumer note every rule of the set passes (homologation: the first item
// carries the homologation description).
OpcoesNota Base()
{
    // The callback receives the 1-based item number. Only item 1 gets the homologation text; later
    // items keep the description they already have.
    OpcoesNota o;
    o.tributos = [](TnfcNFCeDataSets &ds, int n) {
        TributosPadrao(ds, n, false);
        if (n == 1)
            Define(ds, "xProd_I04", kHomologacao);
    };
    return o;
}

// Changes one field of the written note: of the note's parts, or of item
// `item` (1-based) for the parts that follow the items.
void Muda(TnfcNFCeDataSets &ds, const char *campo, const QString &valor, int item = 1)
{
    // The field is looked up by its dictionary name, which also leads to the part that owns it, so
    // callers never name the part.
    TXmlFieldNFCe *f = ds.ObterCampo(QLatin1String(campo));
    // The item cursor is placed on every call, even for a field outside the items, so an earlier
    // call for item 2 cannot decide which item this one edits.
    TXmlDataSetNFCe *itens = ds.Escritor().Parte(QStringLiteral("H"));
    itens->First();
    // With item = 1 the loop does not run and the cursor stays on the first item; with item = 2 it
    // advances once.
    for (int i = 1; i < item; ++i)
        itens->Next();
    // Taken after the item cursor has moved, so that for a part below the items the edit falls on
    // the record of the chosen item.
    TXmlDataSetNFCe *parte = f->DataSet();
    parte->Edit();
    f->SetAsString(valor);
    // A value the record check refuses (a required field emptied, a value
    // outside the field's list) stays in the pending record, which is the
    // one the rules read.
    if (valor.isEmpty())
        return;
    // A refused Post is swallowed on purpose: the bad value has to remain in the record for the
    // rules to find it. Other exception types still reach the test.
    try {
        parte->Post();
    } catch (const EnfcException &) {
    }
}

// Shared setup for tests that run rules over a written note. It puts a settable clock in place of
// the real one, so time rules give the same result on each run, and counts how often that clock is
// read.
class RegrasNFCeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lambda captures the fixture and reads `agora` at call time, so a test can move the
        // clock by assigning the field, without installing it again.
        DefinirRelogioRegrasNFCe([this] {
            ++leiturasDoRelogio;
            return agora;
        });
        // Schema version and dictionary have to be in place before a test writes its note into
        // `ds`.
        ds.SetVersaoEsquema(pl_009);
        ds.SetXMLDicionario(Dicionario());
    }
    void TearDown() override
    {
        // The installed clock points into this fixture, which is destroyed after the test, so it
        // must be removed here. The validator hook is cleared too, so that an engine installed by
        // one test is not left for the next.
        DefinirRelogioRegrasNFCe({});
        InstalarValidadorRegrasNFCe({});
    }
    // The message of the first rule the note breaks; empty when it passes.
    QString Rejeicao(const QString &excecoes = {}, TVersaoEsquema versao = pl_009)
    {
        // A new controller per call, so exceptions text and version never carry over from one
        // check to another within a test.
        TnfcControllerRulesNFCe c;
        c.DataSet = &ds.Escritor();
        c.ExcecoesDeRegras = excecoes;
        c.VersaoEsquema = versao;
        try {
            c.Validar();
        } catch (const EnfcNFCeRuleException &e) {
            // The rule list must be empty after a rejection as well as after a pass: Validar may
            // not leave its rules behind when it throws.
            EXPECT_TRUE(c.Regras().empty());
            return e.Message();
        }
        EXPECT_TRUE(c.Regras().empty());
        return {};
    }
    // Extracts the rule name between the brackets: for "[GB11]: 706 - ..." the closing bracket is
    // at index 5, so four characters are taken from index 1, giving GB11.
    static QString Nome(const QString &mensagem) { return mensagem.mid(1, mensagem.indexOf(QLatin1Char(']')) - 1); }

    TnfcNFCeDataSets ds;
    // Starts at the emission moment, so the time rules pass unless a test moves it.
    QDateTime agora = Emissao();
    // Grows by one per clock reading. Tests use it as evidence of whether the rules ran and how
    // many times.
    int leiturasDoRelogio = 0;
};

// Lists the rule names of one set in running order. No note is needed, since the rules are created
// but not run.
std::vector<QString> Nomes(TVersaoManual v)
{
    // One controller per call and one creation method per controller, so the names of two sets
    // never mix.
    TnfcControllerRulesNFCe c;
    switch (v) {
    case vm50: c.CriarRegrasVM50(); break;
    case vm50a: c.CriarRegrasVM50a(); break;
    case vm50b: c.CriarRegrasVM50b(); break;
    case vm60: c.CriarRegrasVM60(); break;
    }
    std::vector<QString> n;
    for (const auto &r : c.Regras())
        n.push_back(r->Name);
    return n;
}

} // namespace

TEST(RegrasConjuntos, TamanhosOrdemENomesUnicos)
{
    // Exact sizes: adding or removing a rule in a set means changing its number here.
    const std::pair<TVersaoManual, std::size_t> tamanhos[] = {{vm50, 113}, {vm50a, 139}, {vm50b, 158}, {vm60, 161}};
    for (const auto &[v, tamanho] : tamanhos) {
        const auto nomes = Nomes(v);
        EXPECT_EQ(nomes.size(), tamanho) << int(v);
        // The set collapses repeated names, so equal sizes prove that each name occurs once.
        // Exceptions texts select rules by name, and a repeated name would switch two rules
        // together.
        EXPECT_EQ(std::set<QString>(nomes.begin(), nomes.end()).size(), nomes.size()) << int(v);
        EXPECT_EQ(nomes.front(), QStringLiteral("GA03"));
    }
    EXPECT_EQ(Nomes(vm50)[1], QStringLiteral("GB07"));
    EXPECT_EQ(Nomes(vm60)[1], QStringLiteral("GB26_1"));
    // vm60 ends with its own payment and total rules.
    const auto v60 = Nomes(vm60);
    // The last seven of the 161 names, indexes 154 to 160. Order matters because the first broken
    // rule is the one reported.
    const std::vector<QString> fim(v60.end() - 7, v60.end());
    EXPECT_EQ(fim, (std::vector<QString>{"YA02-10", "GW04a_10", "YA03_10", "YA03_20", "YA09_10", "W04b_10", "GW16"}));
    const auto v50b = Nomes(vm50b);
    EXPECT_EQ(v50b.back(), QStringLiteral("GN23.10"));
    EXPECT_NE(std::find(v50b.begin(), v50b.end(), QStringLiteral("GYA04a_10")), v50b.end());

    // Messages per set.
    TnfcControllerRulesNFCe a, b;
    // Two controllers hold different sets side by side, to show that a rule of the same name may
    // carry a different message in each.
    a.CriarRegrasVM50a();
    b.CriarRegrasVM60();
    // Returns the message of the first rule with that name, or an empty string when the set has
    // none, which then fails the comparison.
    auto mensagem = [](const TnfcControllerRulesNFCe &c, const char *nome) {
        for (const auto &r : c.Regras())
            if (r->Name == QLatin1String(nome))
                return r->MensagemRejeicao;
        return QString();
    };
    EXPECT_EQ(mensagem(a, "GB12"), QStringLiteral("Rejeição: Código Município do fato gerador: dígito inválido"));
    EXPECT_EQ(mensagem(b, "GB12"), QStringLiteral("Rejeição: Código Município do fato gerador de ICMS inexistente"));
    EXPECT_EQ(mensagem(a, "GB22_34"), QStringLiteral("Rejeição: NFC-e com contingência DPEC inexistente"));
}

TEST(RegrasConjuntos, RegraIgnoradaPorNomeInteiroOuOnly)
{
    // No set is created: whether a rule is skipped depends only on the exceptions text and the
    // rule name.
    TnfcControllerRulesNFCe c;
    struct Caso
    {
        const char *excecoes;
        const char *regra;
        bool ignorada;
    };
    // A plain list skips the names in it; the marker `only:` inverts this and skips the names not
    // in it. Semicolon, comma and space all separate names, and the marker is found in either
    // case.
    const Caso casos[] = {
        {"", "GB11", false},
        {"GB11a", "GB11a", true},
        {"GB11a", "GB11", false}, // whole names: GB11a does not skip GB11
        {"GB12.1;GE18-a, GW16", "GB12", false},
        {"GB12.1;GE18-a, GW16", "GB12.1", true},
        {"GB12.1;GE18-a, GW16", "GE18-a", true},
        {"GB12.1;GE18-a, GW16", "GW16", true},
        {"only:GB11", "GB11", false},
        {"only:GB11", "GB11a", true},
        {"ONLY:GB11", "GA03", true},
        {"xx only:GB11", "GB11", false}, // the marker anywhere
        {"xx only:GB11", "GA03", true},
        {"only:", "GB11", false}, // nothing after it: the list test, no name
    };
    for (const Caso &k : casos) {
        c.ExcecoesDeRegras = QString::fromLatin1(k.excecoes);
        EXPECT_EQ(c.RegraIgnorada(QString::fromLatin1(k.regra)), k.ignorada) << k.excecoes << " / " << k.regra;
    }
}

TEST_F(RegrasNFCeTest, NotaBoaPassaEmTodosOsConjuntosDeUmaVersaoComRegras)
{
    // ASSERT rather than EXPECT, because without a written note the empty rejection checked next
    // would prove nothing.
    ASSERT_FALSE(EscreverNota(ds, Base()).isEmpty());
    EXPECT_EQ(Rejeicao(), QString());
    // The schema still takes the note.
    EXPECT_TRUE(gov::ValidarEsquema(ComAssinaturaFicticia(ds.LoteNFCe().last()), EsquemaNFe()).isEmpty());
}

TEST_F(RegrasNFCeTest, MensagemDaRejeicaoEPrimeiraRegraDoConjunto)
{
    // Broken twice: GB11 (tpNF 0) comes before GI08.1 (exit CFOP in an entry).
    OpcoesNota o = Base();
    // Turns the note into an entry while the items keep their exit CFOP, so a single change breaks
    // two rules.
    o.nota = [](TnfcNFCeDataSets &d) { Define(d, "tpNF_B11", QStringLiteral("0")); };
    EscreverNota(ds, o);
    // The full text is fixed here: name in brackets, code, message, then a CRLF and the field to
    // check.
    EXPECT_EQ(Rejeicao(), QStringLiteral("[GB11]: 706 - Rejeição: NFC-e para operação de entrada.\r\n"
                                         "Verifique o Campo: tpNF_B11"));
    // Skipping GB11 brings up the next broken rule, so the run goes on past a skipped rule and
    // stops at the first one that refuses.
    EXPECT_EQ(Nome(Rejeicao(QStringLiteral("GB11"))), QStringLiteral("GI08.1"));
    EXPECT_EQ(Nome(Rejeicao(QStringLiteral("only:GB11"))), QStringLiteral("GB11"));
    // The note is still broken elsewhere, but GA03 alone finds nothing wrong and the result is
    // empty.
    EXPECT_EQ(Rejeicao(QStringLiteral("only:GA03")), QString());
}

TEST_F(RegrasNFCeTest, VersaoSemManualRecusadaAntesDeQualquerRegra)
{
    EscreverNota(ds, Base());
    TnfcControllerRulesNFCe c;
    c.DataSet = &ds.Escritor();
    // A schema version with no matching rules manual: Validar has to throw before any rule is
    // created.
    c.VersaoEsquema = pl_008c;
    EXPECT_THROW(c.Validar(), EnfcNFCeVersaoManualException);
    EXPECT_TRUE(c.Regras().empty());
    // The counter has run since the fixture was built, so zero also shows that writing the note
    // with the rule switches off does not read the clock.
    EXPECT_EQ(leiturasDoRelogio, 0);
}

TEST_F(RegrasNFCeTest, SemDataSetAPrimeiraRegraNaoIgnoradaRecusa)
{
    TnfcControllerRulesNFCe c;
    c.VersaoEsquema = pl_009;
    // GA03 and the other rules ahead of GB11 are skipped, so the missing data set is reported by
    // the first rule that really runs, not by a check at the start.
    c.ExcecoesDeRegras = QStringLiteral("only:GB11");
    try {
        c.Validar();
        FAIL();
    } catch (const EnfcNFCeRuleException &e) {
        // The whole message is compared: unlike a rejection, it has no rule name in brackets and
        // no code.
        EXPECT_EQ(e.Message(), QStringLiteral("DataSet não configurado para validação da NFCe."));
    }
}

TEST_F(RegrasNFCeTest, ContainerRodaUmaVezPorChaveEPassaARejeicao)
{
    // With the switch on but no engine installed, writing must fail rather than pass the note
    // unchecked.
    ds.ValidaRegrasNegocio = true;
    EXPECT_THROW(EscreverNota(ds, Base()), EnfcNFCeRuleException); // no engine installed
    InstalarRegrasNFCe();
    // The first switch is still on, so the next write runs the rules twice.
    ds.ValidaRegrasNegocioInterno = true;
    leiturasDoRelogio = 0;
    EscreverNota(ds, Base());
    // Integer division: an odd count such as 7 gives 3, and 2 * 3 is not 7, so the check below
    // fails. The check for more than zero is needed because 0 would satisfy the equality.
    const int porExecucao = leiturasDoRelogio / 2;
    EXPECT_GT(porExecucao, 0);
    EXPECT_EQ(leiturasDoRelogio, 2 * porExecucao); // both switches: twice

    OpcoesNota o = Base();
    o.nota = [](TnfcNFCeDataSets &d) { Define(d, "tpNF_B11", QStringLiteral("0")); };
    leiturasDoRelogio = 0;
    // Earlier writes have already added to the lot, so growth is measured from here and not from
    // zero.
    const auto lote = ds.LoteNFCe().size();
    EXPECT_THROW(EscreverNota(ds, o), EnfcNFCeRuleException);
    // The rejected run stops at GB11 yet must count as many readings as a full run, so this holds
    // only while no clock reading comes after GB11.
    EXPECT_EQ(leiturasDoRelogio, porExecucao); // the second run never starts
    EXPECT_EQ(ds.LoteNFCe().size(), lote + 1); // the XML stays in the lot
}

TEST_F(RegrasNFCeTest, NotaSemItensPassaAsRegrasDeItem)
{
    OpcoesNota o = Base();
    // With no items, rules that walk the items have nothing to visit and must pass instead of
    // reading a missing record.
    o.itens = 0;
    EscreverNota(ds, o);
    // Each rule runs alone, so a rejection from another rule cannot hide or replace its result.
    for (const char *regra : {"GI03", "GI08.9", "GI10.a", "GN12_40", "GN17", "GO09_10", "GU05", "NA01_10", "GI05_4"})
        EXPECT_EQ(Rejeicao(QStringLiteral("only:") + QLatin1String(regra)), QString()) << regra;
}

// One field changed in the sound note, and the rule (first in the whole
// vm60 set) that must refuse it.
struct Mutacao
{
    // Name and code together form the start of the expected message, as in "[GW16]: 610 -
    // Rejeição".
    const char *regra;
    const char *codigo;
    // Field and value pairs, applied in order. Some cases need more than one, to satisfy rules
    // that would otherwise answer first.
    std::vector<std::pair<const char *, const char *>> campos;
    // Matters for fields below the items: the NA01_10 case changes item 2, the last one, because
    // whole-note rules see only the item where the cursor was left.
    int item = 1;
};

TEST_F(RegrasNFCeTest, CadaMutacaoRecusadaPelaSuaRegra)
{
    // The whole set runs for each case, so the broken rule must also be the first one broken.
    // GW16_30 shows the cost: a total of 200000.01 also needs a valid CPF, or GW16b would refuse
    // anything above 10000.00, and the CPF in turn needs the homologation name that GE04 checks.
    const std::vector<Mutacao> casos = {
        {"GA03", "502", {{"cDV_B23", "X"}}},
        {"GB26_1", "266", {{"serie_B07", "890"}}},
        {"GB11a", "707", {{"idDest_B11a", "2"}}},
        {"GB12", "270", {{"cMunFG_B12", "3550309"}}},
        {"GB12.1", "271", {{"cMunFG_B12", "3304557"}}},
        {"GB12a", "708", {{"refNFe_BA02", "35240612345678000195650010000001231000045670"}}},
        {"GB21", "709", {{"tpImp_B21", "1"}}},
        {"GB22_3", "570", {{"tpEmis_B22", "6"}}},
        {"GB25_NFCe", "715", {{"finNFe_B25", "2"}}},
        {"GB25a", "716", {{"indFinal_B25a", "0"}}},
        {"GB25b", "717", {{"indPres_B25b", "2"}}},
        {"GB26", "451", {{"procEmi_B26", "1"}}},
        {"GB22.1", "557", {{"tpEmis_B22", "9"}}},
        {"GC02", "207", {{"CNPJ_C02", "12345678000190"}}},
        {"GC17", "229", {{"IE_C17", ""}}},
        {"GC18", "718", {{"IEST_C18", "123456"}}},
        {"GE02.2", "208", {{"CNPJ_E02", "11111111111111"}}},
        {"GE03", "237", {{"CPF_E03", "12345678900"}}},
        {"GE03a_60", "372", {{"idEstrangeiro_E03a", "AB#12"}}},
        {"GE04", "598", {{"CPF_E03", "12345678909"}, {"xNome_E04", "JOSE"}}},
        {"GE18-a", "730", {{"ISUF_E18", "123456789"}}},
        {"GF07", "513", {{"UF_F09", "EX"}, {"cMun_F07", "3550308"}}},
        {"GG07.2", "279", {{"UF_G09", "RJ"}, {"cMun_G07", "3550308"}}},
        {"GI03", "611", {{"cEAN_I03", "1234"}}},
        {"GI04_1", "373", {{"xProd_I04", "CAMISETA"}}},
        {"GI08.9", "725", {{"CFOP_I08", "5949"}}},
        {"GI10.a", "629", {{"vProd_I11", "20.02"}}},
        {"GI17b", "774", {{"indTot_I17b", "0"}}},
        {"GL01", "738", {{"tpArma_L02", "0"}}},
        {"GN12_1a", "766", {{"CST_N12", "50"}}},
        {"GN17", "528", {{"vICMS_N17", "5.00"}}},
        {"GN12_40", "382", {{"CFOP_I08", "5405"}}},
        {"GO01", "742", {{"cEnq_O06", "999"}, {"CST_O09", "99"}}},
        {"GW03", "531", {{"vBC_W03", "41.00"}}},
        {"GW07", "564", {{"vProd_W07", "39.00"}}},
        {"GW16_30", "780", {{"vNF_W16", "200000.01"}, {"CPF_E03", "12345678909"}, {"xNome_E04", "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"}}},
        {"GX02", "753", {{"modFrete_X02", "0"}}},
        {"GX18", "756", {{"placa_X19", "ABC1234"}}},
        {"GZB01", "762", {{"xPed_ZB03", "P-1"}}},
        {"GE01_2", "787", {{"indPres_B25b", "4"}}},
        {"GE16a_1", "789", {{"CPF_E03", "12345678909"}, {"xNome_E04", "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"}, {"indIEDest_E16a", "1"}}},
        {"GZA01_41", "814", {{"xLocDespacho_ZA04", "PORTO"}}},
        {"NA01_10", "807", {{"vBCUFDest_NA03", "40.00"}}, 2},
        {"YA02-10", "857", {{"tPag_YA02", "14"}}},
        {"YA03_10", "865", {{"vPag_YA03", "39.00"}}},
        {"YA03_20", "866", {{"vPag_YA03", "50.00"}}},
        {"YA09_10", "869", {{"vTroco_YA09", "1.00"}}},
        {"W04b_10", "861", {{"vFCP_W04h", "0.81"}}},
        {"GW16", "610", {{"vNF_W16", "40.01"}, {"vPag_YA03", "40.01"}}},
    };
    // Each case writes its own note instead of using the fixture's, so changes do not pile up. The
    // fixture still supplies the fixed clock.
    for (const Mutacao &m : casos) {
        TnfcNFCeDataSets nota;
        nota.SetVersaoEsquema(pl_009);
        nota.SetXMLDicionario(Dicionario());
        ASSERT_FALSE(EscreverNota(nota, Base()).isEmpty());
        for (const auto &[campo, valor] : m.campos)
            Muda(nota, campo, QString::fromUtf8(valor), m.item);
        TnfcControllerRulesNFCe c;
        c.DataSet = &nota.Escritor();
        c.VersaoEsquema = pl_009;
        // Stays empty when no rule refuses the note, which fails the prefix check below and prints
        // nothing after the arrow.
        QString msg;
        try {
            c.Validar();
        } catch (const EnfcNFCeRuleException &e) {
            msg = e.Message();
        }
        EXPECT_TRUE(msg.startsWith(QStringLiteral("[%1]: %2 - Rejeição").arg(QLatin1String(m.regra), QLatin1String(m.codigo))))
            << m.regra << " -> " << msg.toStdString();
    }
}

// Tolerances at their edges, each rule run alone.
TEST_F(RegrasNFCeTest, TolerancesNasBordas)
{
    // The defaults cover the common case. Initialisation is by position, so a case that sets
    // `sozinha` must also spell out version and item.
    struct Caso
    {
        const char *regra;
        std::vector<std::pair<const char *, const char *>> campos;
        bool recusa;
        // Used both to write the note and to choose the rules: a total of 40.01 is refused by GW16
        // under pl_009 and accepted under pl_008h.
        TVersaoEsquema versao = pl_009;
        int item = 1;
        bool sozinha = true;
    };
    // Pairs of values on either side of a limit. For GN17, 100.00 at 18% gives 18.00: 18.90 passes
    // and 19.10 is refused. For YA03_20, paying 60.00 on a 40.00 note is refused until the change
    // of 20.00 is declared.
    const std::vector<Caso> casos = {
        {"GW03", {{"vBC_W03", "40.40"}}, false},
        {"GW03", {{"vBC_W03", "40.60"}}, true},
        {"GW16", {{"vNF_W16", "40.01"}}, true},
        {"GW16", {{"vNF_W16", "40.01"}}, false, pl_008h},
        {"GW16", {{"vNF_W16", "41.00"}, {"tpNF_B11", "0"}}, false},
        {"GW16b", {{"vNF_W16", "10000.00"}}, false},
        {"GW16b", {{"vNF_W16", "10000.01"}}, true},
        {"GW16b", {{"vNF_W16", "10000.01"}, {"CPF_E03", "12345678909"}}, false},
        {"GW16_30", {{"vNF_W16", "200000.00"}}, false},
        {"YA03_10", {{"vPag_YA03", "39.99"}}, false},
        {"YA03_10", {{"vPag_YA03", "39.97"}}, true},
        {"YA03_20", {{"vPag_YA03", "60.00"}}, true},
        {"YA03_20", {{"vPag_YA03", "60.00"}, {"vTroco_YA09", "0.00"}}, true},
        {"YA03_20", {{"vPag_YA03", "60.00"}, {"vTroco_YA09", "20.00"}}, false},
        {"YA09_10", {{"vPag_YA03", "60.00"}, {"vTroco_YA09", "20.00"}}, false},
        {"YA09_10", {{"vPag_YA03", "60.00"}, {"vTroco_YA09", "19.90"}}, true},
        {"GI10.a", {{"qCom_I10", "2"}, {"vUnCom_I10a", "1.25"}, {"vProd_I11", "2.50"}}, false},
        {"GI10.a", {{"qCom_I10", "2"}, {"vUnCom_I10a", "1.25"}, {"vProd_I11", "2.52"}}, true},
        // the taxable quantity and unit value at the layout's 4 and 10 decimals
        {"GI14.a", {{"qTrib_I14", "1.234"}, {"vUnTrib_I14a", "10.00"}, {"vProd_I11", "12.34"}}, false},
        {"GI14.a", {{"qTrib_I14", "1.234"}, {"vUnTrib_I14a", "10.00"}, {"vProd_I11", "12.30"}}, true},
        {"GI10.a1", {{"qTrib_I14", "1.234"}, {"vUnTrib_I14a", "10.00"}, {"vProd_I11", "12.30"}}, true},
        // a sale weighed in kg: 0.755 x 39.90 = 30.12
        {"GI10.a1", {{"qTrib_I14", "0.7550"}, {"vUnTrib_I14a", "39.90"}, {"vProd_I11", "30.12"}}, false},
        {"GI10.a1", {{"qTrib_I14", "0.7550"}, {"vUnTrib_I14a", "39.90"}, {"vProd_I11", "30.32"}}, true},
        {"GI14.a", {{"qTrib_I14", "0.7550"}, {"vUnTrib_I14a", "39.90"}, {"vProd_I11", "30.12"}}, false},
        {"GN17", {{"vBC_N15", "100.00"}, {"pICMS_N16", "18.00"}, {"vICMS_N17", "18.90"}}, false},
        {"GN17", {{"vBC_N15", "100.00"}, {"pICMS_N16", "18.00"}, {"vICMS_N17", "19.10"}}, true},
        {"GO09_10", {{"CST_O09", "02"}, {"cEnq_O06", "350"}}, true},
        {"GO09_10", {{"CST_O09", "02"}, {"cEnq_O06", "301"}}, false},
        {"GB26_1", {{"serie_B07", "889"}}, false},
        {"GB26_1", {{"serie_B07", "890"}}, true},
        {"GB26_1", {{"serie_B07", "890"}, {"procEmi_B26", "1"}}, false},
        {"GB26", {{"serie_B07", "890"}, {"procEmi_B26", "1"}}, false},
        {"GB26", {{"serie_B07", "889"}, {"procEmi_B26", "1"}}, true},
        {"GE03a_60", {{"idEstrangeiro_E03a", "Ab9:.+-/()"}}, false},
        {"GE03a_60", {{"idEstrangeiro_E03a", "AB 12"}}, true},
        {"GE03a_60", {{"idEstrangeiro_E03a", "AB_12"}}, true}, // between Z and a
        {"GE03a_60", {{"idEstrangeiro_E03a", "AB[12]"}}, true},
        {"GE02.2", {{"CNPJ_E02", "null"}}, false},
        {"GC02", {{"CNPJ_C02", "NULL"}}, true},
        {"GE02_20", {{"CNPJ_C02", ""}}, true},
        {"GE10", {{"xLgr_E06", "RUA"}, {"UF_E12", "ex"}, {"cMun_E10", "1"}}, false},
        {"GE10.1", {{"xLgr_E06", "RUA"}, {"UF_E12", "ex"}, {"cMun_E10", "9999999"}}, true},
        {"GI03", {{"cEAN_I03", " SEM GTIN "}}, false},
        {"GI03", {{"cEAN_I03", ""}}, false},
        {"GN12_40", {{"CFOP_I08", "5405"}}, true},
        {"GZA01_41", {{"mod_B06", "55"}, {"xLocDespacho_ZA04", "PORTO"}}, true},
        {"GW22b_1", {{"vDeducao_W22b", "5.00"}}, false}, // no item has it
        // Only the last item is seen by the whole-note rules: the whole set
        // runs, its item rules leaving the cursor there.
        {"GI05_4", {{"NCM_I05", "99"}}, false, pl_009, 1, false},
        {"GI05_4", {{"NCM_I05", "99"}}, true, pl_009, 2, false},
        {"NA01_10", {{"vBCUFDest_NA03", "1.00"}}, false, pl_009, 1, false},
    };
    for (const Caso &k : casos) {
        TnfcNFCeDataSets nota;
        nota.SetVersaoEsquema(k.versao);
        nota.SetXMLDicionario(Dicionario());
        EscreverNota(nota, Base());
        for (const auto &[campo, valor] : k.campos)
            Muda(nota, campo, QString::fromUtf8(valor), k.item);
        TnfcControllerRulesNFCe c;
        c.DataSet = &nota.Escritor();
        c.VersaoEsquema = k.versao;
        // Left unset, the exceptions text is empty and the whole set runs, which the last-item
        // cases need.
        if (k.sozinha)
            c.ExcecoesDeRegras = QStringLiteral("only:") + QLatin1String(k.regra);
        bool recusou = false;
        try {
            c.Validar();
        } catch (const EnfcNFCeRuleException &e) {
            recusou = true;
            // When the whole set runs, another rule could refuse the note; without this check that
            // would pass for the expected refusal.
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("[%1]").arg(QLatin1String(k.regra)))) << e.Message().toStdString();
        }
        EXPECT_EQ(recusou, k.recusa) << k.regra << " " << k.campos.front().first << "=" << k.campos.front().second;
    }
}

TEST_F(RegrasNFCeTest, HorasDeEmissaoComparadasComDataEFuso)
{
    // Written once: the emission moment stays fixed and only the clock moves between cases.
    EscreverNota(ds, Base());
    struct Caso
    {
        const char *agora;
        const char *regra;
        bool recusa;
    };
    // The limit is five-minute scale: about four minutes of difference passes and six is refused,
    // in both directions. 13:31 UTC is 10:31 at -03:00, so offsets must be converted, and the
    // whole-day cases fail if only the time of day is compared.
    const Caso casos[] = {
        {"2024-06-15T10:24:00-03:00", "GB09.1", true},  // emission 6 minutes ahead
        {"2024-06-15T10:26:00-03:00", "GB09.1", false},
        {"2024-06-15T10:36:00-03:00", "GB09_4", true},  // 6 minutes late
        {"2024-06-15T13:31:00+00:00", "GB09_4", false}, // the same moment in UTC
        {"2024-06-16T10:30:00-03:00", "GB09_4", true},  // a day later at the same hour
        {"2024-06-14T10:30:00-03:00", "GB09.1", true},  // a day earlier at the same hour
    };
    for (const Caso &k : casos) {
        agora = QDateTime::fromString(QLatin1String(k.agora), Qt::ISODate);
        EXPECT_EQ(!Rejeicao(QStringLiteral("only:") + QLatin1String(k.regra)).isEmpty(), k.recusa) << k.agora << " " << k.regra;
    }
    // The vm50 set has no GB09_4.
    agora = QDateTime::fromString(QStringLiteral("2024-06-15T10:36:00-03:00"), Qt::ISODate);
    // Six minutes late is refused under pl_009, but here the selected rule is not in the set, so
    // `only:` skips everything and the note passes.
    EXPECT_EQ(Rejeicao(QStringLiteral("only:GB09_4"), pl_006n), QString());
}

TEST_F(RegrasNFCeTest, ContingenciaOfflineAtrasada)
{
    OpcoesNota o = Base();
    o.tpEmis = QStringLiteral("9");
    EscreverNota(ds, o);
    // Eight days after the emission on the 15th, late enough for GB09_5 to refuse an offline note.
    agora = QDateTime::fromString(QStringLiteral("2024-06-23T10:30:00-03:00"), Qt::ISODate);
    EXPECT_EQ(Nome(Rejeicao(QStringLiteral("only:GB09_5"))), QStringLiteral("GB09_5"));
    // Same clock, but normal emission: the rule must pass, so lateness alone is not enough to
    // trigger it.
    Muda(ds, "tpEmis_B22", QStringLiteral("1"));
    EXPECT_EQ(Rejeicao(QStringLiteral("only:GB09_5")), QString());
}
