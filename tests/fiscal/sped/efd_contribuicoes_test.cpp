// The EFD-Contribuições file with its blocks A, F, M and the prior credits
// of block 1: a fixture month parsed back against the layout of its version,
// block M built from the gathered documents, the F700 deductions of the
// cumulative regime, the F100 lines and the apuration file of a run in
// apuration mode.
#include "SpedTeste.h"

#include "fiscal/arquivos/AcoesExportacoesFiscais.h"
#include "fiscal/arquivos/UnitFisco_ApuracaoPisCofins.h"
#include "fiscal/arquivos/UnitFisco_SpedFisco.h"
#include "fiscal/sped/SpedContribuicoes.h"

#include "frame/controls/Edits.h"
#include "common/Povoado.h"
#include "common/RelatoriosCapturados.h"
#include "frame/datareports/FormRelat.h"

#include <QLineEdit>
#include <QPushButton>

#include <QRegularExpression>

namespace {

// Each test runs with the contributions hooks installed in GanchosSped(), which the generation and
// two of the tests call directly. The helpers write table rows or session data, so they have to
// run before gera() reads them.
class EfdContribuicoesTeste : public SpedTeste
{
protected:
    void SetUp() override
    {
        SpedTeste::SetUp();
        // A fatal assertion in the base SetUp ends that function but not this one; without this
        // check the hooks would go onto a half-prepared fixture.
        if (HasFatalFailure()) return;
        InstalaSpedContribuicoes();
    }
    void TearDown() override
    {
        // GanchosSped() outlives the test object, so the hooks are replaced by empty ones;
        // otherwise a later test in the same process would still run with them.
        GanchosSped() = tSpedGanchos();
        SpedTeste::TearDown();
    }
    // The cumulative regime: branch framing 2.
    void cumulativo()
    {
        // The whole record is copied, changed in one field and put back, so the rest of the
        // taxpayer's data stays as the fixture set it.
        tContribuinte::Dados d = SessaoAtual().contribuinte.dados();
        d.enquadFisco = 2;
        SessaoAtual().contribuinte.Preenche(d);
        // The update has no WHERE: every tax row gets the cumulative rates. They must change
        // together with the regime, since block M refuses a rate that is not a basic one of the
        // regime, such as 1,65 with COD_INC_TRIB 2.
        exec("UPDATE piscof SET aliqpis = 0.65, aliqcofins = 3");
    }
    // A sales return: an own entry note of one item, base 100,00.
    void devolucao(int codigo, qlonglong numero, int cliente, const char *situacao = "A")
    {
        // The note is created first and its customer set by the update that follows, which finds
        // it by codigo; the customer decides later whether the return gives a deduction.
        nota19(codigo, numero, "100", "55", situacao, "EN");
        exec("UPDATE fc_nf SET resp = :r WHERE codigo = :c", {{QStringLiteral("r"), cliente}, {QStringLiteral("c"), codigo}});
    }
    // Person 10, item 1 and nature 13 are fixed; tipoop picks the side: "C" is written with the
    // entry CST, "D" takes the exit CST. The description carries blanks on both ends so that the
    // written line shows them trimmed.
    void f100(int seq, const char *tipoop, const char *valor)
    {
        exec("INSERT INTO fc_f100 (seq, resp, item, dt_oper, vl_oper, tipoop, nat_bc_cred, ind_orig_cred, desc_doc_oper, posicao, codfil, "
             "coduser) VALUES (:s, 10, 1, '2019-03-07 00:00:00', :v, :t, 13, '0', ' ALUGUEL ', 'F', 1, 1)",
             {{QStringLiteral("s"), seq}, {QStringLiteral("v"), m(valor)}, {QStringLiteral("t"), QString::fromLatin1(tipoop)}});
    }
};

// A fixture month: a purchase at CST 50, an own exit note, an NFC-e, a
// freight document, an F100 credit and a prior credit declared for
// February.
class EfdMesTeste : public Povoado<EfdContribuicoesTeste>
{
protected:
    // The totals agree with their parts: the purchase of 150 has items of 100 and 50, and the
    // freight document of 180 has lines of 100, 50 and 30.
    void Povoa() override
    {
        compra19(100, 30, "150", "55-000123", 5, "35190311222333000181550010000001231000001234");
        itemCompra(100, 1, Currency(100), 6102, "000", Currency(12));
        itemCompra(100, 1, Currency(50), 6102, "000", Currency(18));
        entradaLivro(300, "57", 30, 777, "180", {{1353, "12", "100", "0"}, {1353, "12", "50", "0"}, {1353, "7", "30", "0"}});
        nota19(200, 55, "80");
        nfce19(70, 501);
        itemNfce(70, 1, 1, "T", Currency(2), Currency(20), Currency(20), Currency(18));
        // This sale of product 3 for 10,00 is the revenue that
        // ProdutoSemNaturezaDaReceitaRecusaAGeracao later turns into single-phase revenue.
        itemNfce(70, 2, 3, "F", Currency(1), Currency(10), Currency(10));
        f100(1, "C", "1000");
        // Branches 1 and 3 declare the same code 101, which must come out summed: PIS 10 + 7 =
        // 17,00 and COFINS 46 + 7 = 53,00.
        exec("INSERT INTO fc_credant_i (mes, ano, pis, cofins, cod, codfil) VALUES (2, 2019, 10, 46, '101', 1), (2, 2019, 7, 7, '101', 3)");
    }
};

TEST_F(EfdMesTeste, ArquivoConfereComLeiauteEContagens)
{
    bool ok = false;
    const QStringList l = gera(parametros(true), &ok);
    ASSERT_TRUE(ok) << mensagens.ultimo().toStdString();
    ASSERT_FALSE(l.isEmpty());
    EXPECT_TRUE(l.first().startsWith(QStringLiteral("|0000|005|")));
    const LeiauteSped leiaute(QStringLiteral("efd_pis_cofins_005.csv"));
    ASSERT_TRUE(leiaute.carregado());
    QStringList erros;
    // The errors of the whole file are gathered before the check, so one failure shows every line
    // that does not fit instead of stopping at the first.
    for (const QString &linha : l) erros << leiaute.confere(linha);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();

    QHash<QChar, int> porBloco;
    // confereContagens asserts inside a function of its own, where a fatal failure ends only that
    // function; the macro stops this test too. The count per block it leaves in porBloco is used
    // below.
    ASSERT_NO_FATAL_FAILURE(confereContagens(l, {"0", "A", "C", "D", "F", "I", "M", "P", "1", "9"}, &porBloco));
    EXPECT_FALSE(porBloco.contains(u'E'));
    EXPECT_EQ(registros(l, "A001"), QStringList{QStringLiteral("|A001|1|")});
    EXPECT_EQ(registros(l, "9990"), QStringList{QStringLiteral("|9990|%1|").arg(porBloco.value(u'9'))});

    // each contribution equals its lines
    for (const char *par : {"M200:M210", "M600:M610"}) {
        // "M200:M210" splits into the total record, its first four characters, and the detail
        // record, what follows the colon.
        const QString cab = QString::fromLatin1(par).left(4), det = QString::fromLatin1(par).mid(5);
        for (int i = 0; i < l.size(); ++i) {
            if (!l[i].startsWith(u'|' + cab + u'|')) continue;
            Currency soma;
            // The walk starts after the total record and ends where the group does: at a record
            // with another two-character prefix ("M2" for M200) or at the next total. Records
            // between, such as M205, are passed over; only the last field of the detail lines, the
            // contribution of the period, is summed.
            for (int j = i + 1; j < l.size() && l[j].mid(1, 2) == cab.left(2) && !l[j].startsWith(u'|' + cab + u'|'); ++j)
                if (l[j].startsWith(u'|' + det + u'|')) soma += valorCampo(campos(l[j]).last());
            // Field 0 is the record id, 1 the non-cumulative total and 8 the cumulative one;
            // adding both makes the check hold for either regime. The local c hides the function
            // c() within this loop.
            const QStringList c = campos(l[i]);
            EXPECT_EQ(valorCampo(c.at(1)) + valorCampo(c.at(8)), soma) << l[i].toStdString();
        }
    }
    // the F100 credit: its F010, its M100 of nature 13 and the prior credit
    // the firm's two branches declared under one code, one 1100/1500 line of
    // their sum
    EXPECT_EQ(registros(l, "F010"), QStringList{QStringLiteral("|F010|11222333000181|")});
    // From here on f100 names this list and hides the fixture's method.
    const QStringList f100 = registros(l, "F100");
    ASSERT_EQ(f100.size(), 1);
    // Entry CST 50 at 1,65 % of 1.000,00 gives 16,50. The line is checked at its start and its
    // end; the COFINS figures between the two are not compared here.
    EXPECT_TRUE(f100[0].startsWith(QStringLiteral("|F100|0|11222333000181|1|07032019|1000,00|50|1000,0000|1,6500|16,50|50|")));
    EXPECT_TRUE(f100[0].endsWith(QStringLiteral("|13|0|||ALUGUEL|")));
    EXPECT_FALSE(registros(l, "M105").filter(QStringLiteral("|M105|13|50|1000,00|")).isEmpty());
    const QStringList c1100 = registros(l, "1100");
    ASSERT_EQ(c1100.size(), 1);
    EXPECT_TRUE(c1100[0].startsWith(QStringLiteral("|1100|022019|01||101|17,00|")));
    const QStringList c1500 = registros(l, "1500");
    ASSERT_EQ(c1500.size(), 1);
    EXPECT_TRUE(c1500[0].startsWith(QStringLiteral("|1500|022019|01||101|53,00|")));
    EXPECT_EQ(registros(l, "1001"), QStringList{QStringLiteral("|1001|0|")});
}

// Revenue outside the contributions (here a single-phase product, CST 04)
// needs its nature in M410/M810: a product without one stops the run
// before anything is written, naming it; given its nature, the file has it
// there and fits the layout.
TEST_F(EfdMesTeste, ProdutoSemNaturezaDaReceitaRecusaAGeracao)
{
    // A second tax row with exit CST 04 and zero rates; the next update moves product 3 to it and
    // clears its nature, so the NFC-e item of 10,00 becomes revenue that needs one.
    exec("INSERT INTO piscof (codigo, descricao, entrada, saida, aliqpis, aliqcofins) VALUES (2, 'MONOFASICO', '70', '04', 0, 0)");
    exec("UPDATE estoque SET piscof = 2, natrecpiscof = NULL WHERE codigo = 3");
    const tSpedParametros p = parametros(true);
    // A file left by an earlier run would make the final check on its absence fail for the wrong
    // reason.
    QFile::remove(p.caminho);
    mensagens.limpa();
    // The refusal shows its message first and then aborts, so the text is read from mensagens and
    // not from the exception.
    EXPECT_THROW(gera(p), EAbort);
    EXPECT_TRUE(mensagens.ultimo().startsWith(QStringLiteral("Os seguintes produtos não têm natureza da receita de PIS/Cofins")))
        << mensagens.ultimo().toStdString();
    // The list gives code and name, one product per line; ending on this entry shows that nothing
    // follows it.
    EXPECT_TRUE(mensagens.ultimo().endsWith(QStringLiteral(" | 3.REFRIGERANTE\n"))) << mensagens.ultimo().toStdString();
    EXPECT_FALSE(QFile::exists(p.caminho));

    // The same parameters run again with only the nature added, which shows that the missing
    // nature alone had stopped the first run.
    exec("UPDATE estoque SET natrecpiscof = 201 WHERE codigo = 3");
    bool ok = false;
    const QStringList l = gera(p, &ok);
    ASSERT_TRUE(ok) << mensagens.ultimo().toStdString();
    const LeiauteSped leiaute(QStringLiteral("efd_pis_cofins_005.csv"));
    EXPECT_EQ(leiaute.confereArquivo(l, QStringLiteral("005")), QStringList());
    // The 10,00 of the NFC-e item appears once per contribution, under M410 for PIS and M810 for
    // COFINS.
    EXPECT_EQ(registros(l, "M410"), QStringList{QStringLiteral("|M410|201|10,00|||")});
    EXPECT_EQ(registros(l, "M810"), QStringList{QStringLiteral("|M810|201|10,00|||")});
}

TEST_F(EfdContribuicoesTeste, NadaAInformarNosBlocosFEM)
{
    const QStringList l = gera(parametros(true));
    EXPECT_EQ(registros(l, "F001"), QStringList{QStringLiteral("|F001|1|")});
    // An empty block still has its opening and closing lines, and the closing line counts itself:
    // F001 and F990 make 2.
    EXPECT_EQ(registros(l, "F990"), QStringList{QStringLiteral("|F990|2|")});
    EXPECT_TRUE(registros(l, "F010").isEmpty());
    EXPECT_EQ(registros(l, "M001"), QStringList{QStringLiteral("|M001|1|")});
    EXPECT_EQ(registros(l, "M990"), QStringList{QStringLiteral("|M990|2|")});
    EXPECT_EQ(registros(l, "1001"), QStringList{QStringLiteral("|1001|1|")});
}

TEST_F(EfdContribuicoesTeste, DevolucoesDeVendaNoRegimeCumulativo)
{
    // Regime and rates must be in place before gera(), which works out the deduction from them.
    cumulativo();
    devolucao(200, 55, 10);   // a CNPJ
    devolucao(201, 56, 10);   // the same CNPJ again
    devolucao(202, 57, 20);   // a CPF: no deduction
    devolucao(203, 58, 10, "C");   // cancelled, voided or denied: none either
    devolucao(204, 59, 10, "I");
    devolucao(205, 60, 10, "D");
    const QStringList l = gera(parametros(true));
    const QStringList f700 = registros(l, "F700");
    ASSERT_EQ(f700.size(), 1);
    // Only the two valid returns of customer 10 count: 100,00 + 100,00 = 200,00, PIS 0,65 % = 1,30
    // and COFINS 3 % = 6,00. Returns of one CNPJ join in one line.
    EXPECT_EQ(f700[0], QStringLiteral("|F700|99|1|1,30|6,00|200,00|11222333000181||"));
    EXPECT_EQ(registros(l, "F001"), QStringList{QStringLiteral("|F001|0|")});
    const LeiauteSped leiaute(QStringLiteral("efd_pis_cofins_005.csv"));
    EXPECT_EQ(leiaute.confere(f700[0]), QStringList());
}

TEST_F(EfdContribuicoesTeste, F100ComCstDeSaidaInvalidoParaARun)
{
    // Every tax row gets 70 as its exit CST, which is an entry code; an F100 of type "D" takes the
    // exit CST and so stops the run with the person, date and amount named.
    exec("UPDATE piscof SET saida = '70'");
    f100(1, "D", "100");
    EXPECT_EQ(Recusa([&] { gera(parametros(true)); }),
              QStringLiteral("CST inválido em registro F100.\n   Pessoa: CLIENTE SP\n   Data: 07/03/2019\n   Valor: 100,00"));
}

// Block M from lists as the gathering leaves them.
TEST_F(EfdContribuicoesTeste, BlocoMDosDocumentosColetados)
{
    // The generation is built but not run: the lists are filled by hand and the block M hook is
    // called on them, so no document comes from the database.
    tSpedGeracao g(parametros(true));
    t0140 e;
    e.COD_EST = 1;
    tC100 entrada;
    entrada.IND_OPER = QStringLiteral("0");
    entrada.COD_MOD = QStringLiteral("55");
    entrada.COD_SIT = QStringLiteral("00");
    // Base and CFOP are set both on the record and on its nested item, so the two agree whichever
    // of them a step reads.
    auto item = [](int cfop, const char *cst, Currency base, Currency aliqPis, Currency aliqCofins) {
        tC170 i;
        i.CFOP = cfop;
        i.item.cfop = cfop;
        i.CST_PIS = i.CST_COFINS = QString::fromLatin1(cst);
        i.VL_ITEM = i.VL_BC_PIS = i.VL_BC_COFINS = i.item.bcPis = i.item.bcCofins = i.item.vBruto = i.item.vTotal = base;
        i.ALIQ_PIS = aliqPis;
        i.ALIQ_COFINS = aliqCofins;
        i.VL_PIS = percentual(base, aliqPis);
        i.VL_COFINS = percentual(base, aliqCofins);
        return i;
    };
    entrada.c170 << item(1102, "50", Currency(1000), c("1.65"), c("7.6")) << item(1949, "50", Currency(300), c("1.65"), c("7.6"));
    // The copy keeps the model and the regular situation code; only the direction and the items
    // change.
    tC100 saida = entrada;
    saida.IND_OPER = QStringLiteral("1");
    saida.c170 = {item(5102, "01", Currency(200), c("1.65"), c("7.6")), item(5102, "06", Currency(40), Currency(), Currency()),
                  item(5102, "49", Currency(9), Currency(), Currency())};
    // The CST 06 item is excluded revenue and takes a nature; index 1 depends on the order of the
    // list just above.
    saida.c170[1].item.naturezaPis = QStringLiteral("401");
    // a cancelled NF-e is left out
    tC100 cancelada = saida;
    // If this note counted, the PIS contribution would be 6,60 instead of 3,30 (1,65 % of 200,00
    // twice).
    cancelada.COD_SIT = QStringLiteral("02");
    e.lC100 << entrada << saida << cancelada;
    // The list holds a copy of e, so e must be complete here, and the results are read back from
    // g.
    g.listaEstabelecimentos() << e;
    // The hook does two things: it rewrites the gathered items that give no credit, in place, and
    // builds the block that BlocoM(g) returns.
    GanchosSped().pM100(g);

    const t0140 &r = g.listaEstabelecimentos()[0];
    // the 1949 item gives no credit: written with CST 70 and no PIS
    EXPECT_EQ(r.lC100[0].c170[1].CST_PIS, QStringLiteral("70"));
    // One sum checks three fields at once; before the hook they held 300,00, 1,65 and 4,95.
    EXPECT_EQ(r.lC100[0].c170[1].VL_BC_PIS + r.lC100[0].c170[1].ALIQ_PIS + r.lC100[0].c170[1].VL_PIS, Currency());
    EXPECT_EQ(r.lC100[0].c170[1].CST_COFINS, QStringLiteral("70"));
    EXPECT_EQ(r.lC100[0].c170[0].CST_PIS, QStringLiteral("50"));

    const tBlocoM &m = BlocoM(g);
    ASSERT_EQ(m.listaM100.size(), 2);   // PIS and COFINS
    // The 1.000,00 of CFOP 1102 gives 16,50; had the 300,00 of CFOP 1949 counted, it would be
    // 21,45.
    EXPECT_EQ(m.listaM100[0].VL_CRED, c("16.5"));
    // credits 16,50 against contributions 3,30: only 3,30 taken
    EXPECT_EQ(m.listaM100[0].VL_CRED_DESC, c("3.3"));
    EXPECT_EQ(m.listaM100[0].IND_DESC_CRED, QStringLiteral("1"));
    ASSERT_EQ(m.listaM200.size(), 2);
    EXPECT_EQ(m.listaM200[0].m210[0].VL_CONT_APUR, c("3.3"));
    // The exit with CST 49 is neither a contribution nor excluded revenue, so CST 06 stands alone
    // here, while 49 still shows up in the apuration lines below.
    ASSERT_EQ(m.listaM400.size(), 1);
    EXPECT_EQ(m.listaM400[0].CST, QStringLiteral("06"));
    EXPECT_EQ(m.listaM400[0].m410[0].NAT_REC, QStringLiteral("401"));
    const QStringList linhas = LinhasBlocoM(m, QStringLiteral("005"));
    EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^M[48][01]0\\|"))).size(), 4);   // M400/M410 and M800/M810

    // the apuration lines: the entries as written (the 1949 one with CST 70), the exits
    QStringList ap;
    for (const tEscrit_ApuracaoPisCof &a : m.listaApuracao) ap << QStringLiteral("%1/%2").arg(a.CFOP).arg(a.CST);
    EXPECT_EQ(ap, (QStringList{QStringLiteral("1102/50"), QStringLiteral("1949/70"), QStringLiteral("5102/01"), QStringLiteral("5102/06"),
                               QStringLiteral("5102/49")}));
}

// Items alike one after another add up into their lines; any difference
// between neighbours (a CFOP without credit, another nature) keeps them apart.
TEST_F(EfdContribuicoesTeste, BlocoMDeItensSeguidos)
{
    tSpedGeracao g(parametros(true));
    t0140 e;
    e.COD_EST = 1;
    auto item = [](int cfop, const char *cst, Currency base, const char *natureza = "") {
        tC170 i;
        i.CFOP = i.item.cfop = cfop;
        i.CST_PIS = i.CST_COFINS = QString::fromLatin1(cst);
        i.VL_ITEM = i.VL_BC_PIS = i.VL_BC_COFINS = i.item.bcPis = i.item.bcCofins = i.item.vBruto = i.item.vTotal = base;
        // Two-digit codes compare as text in number order: 01 to 03 and 50 upwards get the basic
        // rates, 04 to 49 get none. VL_PIS and VL_COFINS stay unset, so the block's amounts have
        // to come from base and rate.
        const bool aliquota = QByteArray(cst) < "04" || QByteArray(cst) >= "50";
        i.ALIQ_PIS = aliquota ? c("1.65") : Currency();
        i.ALIQ_COFINS = aliquota ? c("7.6") : Currency();
        i.item.naturezaPis = QString::fromLatin1(natureza);
        return i;
    };
    tC100 entrada;
    entrada.IND_OPER = QStringLiteral("0");
    entrada.COD_MOD = QStringLiteral("55");
    entrada.COD_SIT = QStringLiteral("00");
    // The 1949 item breaks the run of 1102 items on purpose: the 50,00 after it must still reach
    // the line that 100,00 and 200,00 opened.
    entrada.c170 = {item(1102, "50", Currency(100)), item(1102, "50", Currency(200)), item(1949, "50", Currency(300)),
                    item(1102, "50", Currency(50)), item(1556, "50", Currency(10))};
    // A second note with the same CFOP and CST shows that the adding up goes on across documents.
    tC100 outra = entrada;
    outra.c170 = {item(1102, "50", Currency(40))};
    tC100 saida = entrada;
    saida.IND_OPER = QStringLiteral("1");
    // Nature 401 comes back after 402, so the 7,00 must find the earlier 401 line instead of
    // opening a third.
    saida.c170 = {item(5102, "01", Currency(100)), item(5102, "01", Currency(100)), item(5102, "06", Currency(40), "401"),
                  item(5102, "06", Currency(5), "402"), item(5102, "06", Currency(7), "401")};
    e.lC100 << entrada << outra << saida;
    g.listaEstabelecimentos() << e;
    GanchosSped().pM100(g);

    const t0140 &r = g.listaEstabelecimentos()[0];
    QStringList csts;
    for (const tC170 &i : r.lC100[0].c170) csts << i.CST_PIS + u'/' + i.CST_COFINS;
    EXPECT_EQ(csts, (QStringList{QStringLiteral("50/50"), QStringLiteral("50/50"), QStringLiteral("70/70"), QStringLiteral("50/50"),
                                 QStringLiteral("50/50")}));
    EXPECT_EQ(r.lC100[0].c170[2].VL_BC_COFINS + r.lC100[0].c170[2].ALIQ_COFINS, Currency());

    const tBlocoM &m = BlocoM(g);
    ASSERT_EQ(m.listaM100.size(), 2);
    // Both bases share one credit, being of one rate and type: 390,00 under nature 01 (100 + 200 +
    // 50 + 40) and 10,00 under 02. 1,65 % of 400,00 is 6,60.
    EXPECT_EQ(m.listaM100[0].VL_BC_PIS, Currency(400));
    EXPECT_EQ(m.listaM100[0].VL_CRED, c("6.6"));
    ASSERT_EQ(m.listaM100[0].m105.size(), 2);
    EXPECT_EQ(m.listaM100[0].m105[0].NAT_BC_CRED, QStringLiteral("01"));
    EXPECT_EQ(m.listaM100[0].m105[0].VL_BC_PIS_TOT, Currency(390));
    EXPECT_EQ(m.listaM100[0].m105[1].NAT_BC_CRED, QStringLiteral("02"));
    EXPECT_EQ(m.listaM100[1].VL_BC_PIS, Currency(400));   // COFINS
    ASSERT_EQ(m.listaM200.size(), 2);
    ASSERT_EQ(m.listaM200[0].m210.size(), 1);
    EXPECT_EQ(m.listaM200[0].m210[0].VL_BC_CONT, Currency(200));
    EXPECT_EQ(m.listaM200[0].m210[0].VL_CONT_APUR, c("3.3"));
    ASSERT_EQ(m.listaM400.size(), 1);
    // 40 + 5 + 7 = 52,00 for the CST, split below into 47,00 for nature 401 and 5,00 for 402.
    EXPECT_EQ(m.listaM400[0].VL_TOT_REC, Currency(52));
    ASSERT_EQ(m.listaM400[0].m410.size(), 2);
    EXPECT_EQ(m.listaM400[0].m410[0].NAT_REC, QStringLiteral("401"));
    EXPECT_EQ(m.listaM400[0].m410[0].VL_REC, Currency(47));
    EXPECT_EQ(m.listaM400[0].m410[1].VL_REC, Currency(5));

    QStringList ap;
    for (const tEscrit_ApuracaoPisCof &a : m.listaApuracao)
        ap << QStringLiteral("%1/%2/%3").arg(a.CFOP).arg(a.CST).arg(a.BASECALC.toDecimalText(2));
    // Lines stand in the order in which their CFOP and CST first appear, entries before exits. The
    // 1949 item keeps its line with a zero base, and CST 06 is one line of 52,00 because nature
    // does not divide the apuration.
    EXPECT_EQ(ap, (QStringList{QStringLiteral("1102/50/390.00"), QStringLiteral("1949/70/0.00"), QStringLiteral("1556/50/10.00"),
                               QStringLiteral("5102/01/200.00"), QStringLiteral("5102/06/52.00")}));
}

TEST_F(EfdContribuicoesTeste, ApuracaoGravaOArquivoDeTroca)
{
    nota19(200, 55, "80");
    compra19(100, 30, "150", "55-000123", 5, "35190311222333000181550010000001231000001234");
    itemCompra(100, 1, Currency(150), 6102, "000", Currency(12));
    ASSERT_TRUE(ExecutaApuracaoPisCofins(ini, fim));
    const tArquivoApuracaoPisCof a = LeArquivoApuracaoPisCof(ArquivoApuracaoPisCof());
    EXPECT_EQ(a.totais.contribPis, c("1.32"));   // 1,65 % of 80,00
    // The exact amount is 2,475, rounded to cents.
    EXPECT_EQ(a.totais.credPis, c("2.48"));      // 1,65 % of 150,00
    ASSERT_EQ(a.linhas.size(), 2);
    // the run's own text went to its work file, not to the user's
    EXPECT_TRUE(QFile::exists(ArquivoSpedApuracao()));
    // a run that stops leaves no exchange file
    exec("UPDATE piscof SET saida = '70'");
    // With exit CST 70 this F100 stops the gathering, as in F100ComCstDeSaidaInvalidoParaARun.
    f100(1, "D", "100");
    EXPECT_FALSE(Recusa([&] { ExecutaApuracaoPisCofins(ini, fim); }).isEmpty());
    // The first run had left this file, so its absence shows that the stopped run removed it and
    // no old figures can be read as new ones.
    EXPECT_FALSE(QFile::exists(ArquivoApuracaoPisCof()));
}

} // namespace

namespace {

class TelasApuracaoTeste : public Povoado<EfdContribuicoesTeste>
{
protected:
    void Povoa() override
    {
        RegistraAcoesExportacoesFiscais();
    }
    void TearDown() override
    {
        // The callback belongs to the form class and not to one form, so it would otherwise stay
        // set for the tests that follow.
        TFormFisco_SpedFisco::AbreQuebraSequencia() = nullptr;
        EfdContribuicoesTeste::TearDown();
    }
    RelatoriosCapturados relatorios;
    // A reference into relatorios, which must be declared before it because members are
    // initialised in order of declaration.
    QList<RelDocumento> &docs = relatorios.documentos;
};

TEST_F(TelasApuracaoTeste, ApuracaoPeloMenuImprimeORelatorio)
{
    nota19(200, 55, "80");
    TFormFisco_ApuracaoPisCofins f;
    f.show();
    // The dates are swapped on purpose; the refusal must come before anything prints, and the same
    // form then runs with them in the right order.
    f.edtDt1->SetData(fim);
    f.edtDt2->SetData(ini);
    mensagens.limpa();
    EXPECT_THROW(f.btnOkClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Data inicial não pode ser maior que final."));
    EXPECT_TRUE(docs.isEmpty());
    f.edtDt1->SetData(ini);
    f.edtDt2->SetData(fim);
    mensagens.limpa();
    f.btnOkClick();
    ASSERT_EQ(docs.size(), 1);
    const QString t = docs[0].textos(0).join(u'\n');
    EXPECT_TRUE(t.contains(QStringLiteral("Relação da Apuração do PIS/Cofins entre 01/03/2019 e 31/03/2019"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Fornecimento no Estado")));
    EXPECT_TRUE(t.contains(QStringLiteral("1,32")));   // 1,65 % of 80,00
}

TEST_F(TelasApuracaoTeste, QuebraDeSequenciaPeloFormularioDoSped)
{
    // Numbers 1, 2 and 4 leave 3 out, which is the break in the sequence. The one parameter :c
    // fills both codigo and numero.
    for (int n : {1, 2, 4}) {
        exec("INSERT INTO fc_regs (codigo, especie, serie, numero, dtemissao, codfil, posicao) VALUES (:c, '55', '1', :c, "
             "'2019-03-05 10:00:00', 1, 'F')",
             {{QStringLiteral("c"), n}});
    }
    TFormFisco_SpedFisco f;
    f.show();
    f.edtDt1->SetData(ini);
    f.edtDt2->SetData(fim);
    f.btnRelatQuebraSequencia->click();
    ASSERT_EQ(docs.size(), 1);
    const QString t = docs[0].textos(0).join(u'\n');
    EXPECT_TRUE(t.contains(QStringLiteral("Relatório de Análise de Sequência de Notas")));
    EXPECT_TRUE(t.contains(QStringLiteral("Filial")));
    // the path is required as on the form's own run
    f.edtCaminho->clear();
    mensagens.limpa();
    f.btnRelatQuebraSequencia->click();
    // Still the one report of the first click: without a path the second click shows a message and
    // prints nothing.
    EXPECT_EQ(docs.size(), 1);
    EXPECT_FALSE(mensagens.ultimo().isEmpty());
}

} // namespace

namespace {

// Every line of blocks F, M and the prior credits against the layout of each
// version: the field counts of M210/M610 differ between 003 and 005.
TEST_F(EfdContribuicoesTeste, LinhasNosLeiautesDeCadaVersao)
{
    tBlocoM m;
    m.IncCreditoM100(u'P', QStringLiteral("1102"), QStringLiteral("50"), QString(), Currency(1000), c("1.65"));
    // CFOP 1922 belongs to no credit group by itself; the nature "13" passed in is what makes it a
    // credit and gives its base line a description.
    m.IncCreditoM100(u'C', QStringLiteral("1922"), QStringLiteral("50"), QStringLiteral("13"), Currency(1000), c("7.6"));
    m.pM200(QStringLiteral("01"), u'P', Currency(2000), Currency(2100), c("1.65"));
    m.pM200(QStringLiteral("01"), u'C', Currency(2000), Currency(2100), c("7.6"));
    m.pM400(QStringLiteral("06"), QStringLiteral("401"), 12, Currency(50));
    t1100 ant;
    ant.tipo = u'P';
    ant.PER_APU_CRED = QStringLiteral("022019");
    ant.ORIG_CRED = QStringLiteral("01");
    ant.COD_CRED = QStringLiteral("101");
    ant.SD_CRED_DISP_EFD = Currency(5);
    m.lista1100 << ant;
    // Fecha() offsets credits before the deductions are applied: PIS of 33,00 less 16,50 of credit
    // and 5,00 of prior credit leaves 11,50.
    m.Fecha();
    m.AplicaDeducoes(Currency(), Currency());
    tF100 f;
    f.IND_OPER = QStringLiteral("0");
    f.COD_PART = QStringLiteral("11222333000181");
    f.COD_ITEM = 1;
    f.DT_OPER = QDate(2019, 3, 7);
    f.CST_PIS = f.CST_COFINS = QStringLiteral("50");
    f.VL_OPER = f.VL_BC_PIS = f.VL_BC_COFINS = Currency(1000);
    f.ALIQ_PIS = c("1.65");
    f.ALIQ_COFINS = c("7.6");
    f.NAT_BC_CRED = QStringLiteral("13");
    f.IND_ORIG_CRED = QStringLiteral("0");
    tF700 d;
    d.IND_NAT_DED = 1;
    d.CNPJ = QStringLiteral("11222333000181");
    d.VL_DED_PIS = c("0.65");
    for (const char *versao : {"003", "005"}) {
        const LeiauteSped leiaute(QStringLiteral("efd_pis_cofins_%1.csv").arg(QLatin1String(versao)));
        ASSERT_TRUE(leiaute.carregado()) << versao;
        QStringList l = LinhasBlocoM(m, QLatin1String(versao)) << Linhas1100(m.lista1100) << LinhaF100(f) << LinhaF700(d);
        QStringList erros;
        // The builders return lines without the leading bar of the file, so each goes through
        // Normaliza before the layout check.
        for (const QString &s : l) erros << leiaute.confere(tSpedArquivo::Normaliza(s));
        EXPECT_TRUE(erros.isEmpty()) << versao << "\n" << erros.join(u'\n').toStdString();
        const QString m210 = l.filter(QRegularExpression(QStringLiteral("^M210\\|"))).value(0);
        // The count is compared on its own because M210 has 13 fields in 003 and 16 in 005. If no
        // M210 were written, value(0) would give an empty text and the check would fail without an
        // index out of range.
        EXPECT_EQ(campos(tSpedArquivo::Normaliza(m210)).size(), leiaute.campos(QStringLiteral("M210"))) << versao;
    }
}

} // namespace
