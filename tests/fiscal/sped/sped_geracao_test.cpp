// The SPED run over a fixture month: the whole SPED Fiscal file parsed back
// against its layout table and its own counts, block 0's participants,
// items and establishments, block C's documents and block E's apuration.
#include "SpedTeste.h"
#include "common/Povoado.h"

#include "fiscal/arquivos/UnitFisco_SpedFisco.h"
#include "stock/posting/Coletor.h"

#include "frame/controls/Edits.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using SpedGeracaoTeste = SpedTeste;

namespace {

// Runs the SPED generation on fixture rows, mostly of March 2019, and checks the lines it writes.
// Rows go into the database first; gera() then runs with a set of parameters and returns the
// file's lines, which registros() narrows to one record and campos() splits into fields. Some
// tests drive single steps of a tSpedGeracao instead, one checks the ICMS arithmetic alone and one
// works through the form. Settings and the session are shared state that tests change before a
// run, so their order against gera() matters.
const char *const ChaveCompra = "35190311222333000181550010000001231000001234";
const char *const ChaveCancelada = "35190311222333000181550010000001241000001241";

} // namespace

// The month shared by the tests that need many kinds of document. They rely on exact counts and
// positions, such as two 1600 lines or the purchase being the first C100, so a row added in Povoa
// can change their expected values.
class SpedMesTeste : public Povoado<SpedTeste>
{
protected:
    void Povoa() override
    {
        // a purchase of two items at 12 and 18 %, and a CT-e of the same supplier
        compra19(100, 30, "150", "55-000123", 5, ChaveCompra);
        // The two items add up to the 150 of the purchase. They use one product at two rates,
        // which must give two C190 lines, and carry the supplier's CFOP 6102, which the file shows
        // as the entry code 2102.
        itemCompra(100, 1, Currency(100), 6102, "000", Currency(12));
        itemCompra(100, 1, Currency(50), 6102, "000", Currency(18));
        // Same supplier, 30, as the purchase, so that block 0 has a duplicate participant to
        // merge. The bases 100 + 50 + 30 make the 180 of the document.
        entradaLivro(300, "57", 30, 777, "180", {{1353, "12", "100", "0"}, {1353, "12", "50", "0"}, {1353, "7", "30", "0"}});
        // own notes: an authorised exit, a voided and a cancelled number
        nota19(200, 55, "80");
        // Both numbers have no value but must still appear in C100. Only the cancelled one has a
        // key, so its line differs from the voided one's.
        nota19(201, 123, "0", "55", "I");
        nota19(202, 124, "0", "55", "C", "SA", 5, ChaveCancelada);
        // an NFC-e
        nfce19(70, 501);
        // Items of 20 and 10 make the coupon's 30, the base of the PIS check further down.
        itemNfce(70, 1, 1, "T", Currency(2), Currency(20), Currency(20), Currency(18));
        itemNfce(70, 2, 3, "F", Currency(1), Currency(10), Currency(10));
        // an electricity bill
        compra19(110, 10, "90", "06-000900", 8);
        itemCompra(110, 1, Currency(60), 5102, "000", Currency(18));
        itemCompra(110, 2, Currency(30), 5102, "000", Currency(18));
        // card sales of two administrators
        exec("INSERT INTO cliente (codigo, nome, cpfcgc, municipio, tpcad) VALUES (40, 'REDE', '01.425.787/0001-04', 1, 'F')");
        exec("INSERT INTO cliente (codigo, nome, cpfcgc, municipio, tpcad) VALUES (41, 'CIELO', '01.027.058/0001-91', 1, 'F')");
        // Administrators 1 and 2 belong to the same client 40, one for credit and one for debit,
        // so the two have to be merged into a single 1600 line.
        exec("INSERT INTO admc (codigo, nome, resp, op) VALUES (1, 'REDE CREDITO', 40, 'C')");
        exec("INSERT INTO admc (codigo, nome, resp, op) VALUES (2, 'REDE DEBITO', 40, 'D')");
        exec("INSERT INTO admc (codigo, nome, resp, op) VALUES (3, 'CIELO CREDITO', 41, 'C')");
        exec("INSERT INTO venda (codigo, data, resp, codfil, valor) VALUES (80, '2019-03-10 10:00:00', 10, 1, 100)");
        // The card amounts 60 + 25 + 15 cover the whole sale of 100.
        exec("INSERT INTO icartao (nvenda, admc, valor, seq) VALUES (80, 1, 60, 1)");
        exec("INSERT INTO icartao (nvenda, admc, valor, seq) VALUES (80, 2, 25, 2)");
        exec("INSERT INTO icartao (nvenda, admc, valor, seq) VALUES (80, 3, 15, 3)");
    }
};

TEST_F(SpedMesTeste, ArquivoSpedFiscalConfereComLeiauteEContagens)
{
    bool ok = false;
    const QStringList l = gera(parametros(), &ok);
    // On a failed run the program's last message is printed with the failure, which gives the
    // cause.
    ASSERT_TRUE(ok) << mensagens.ultimo().toStdString();
    ASSERT_FALSE(l.isEmpty());
    const LeiauteSped leiaute(QStringLiteral("efd_icms_ipi_013.csv"));
    // The layout answers mean something only once the table has been read, so this stops the test
    // before them.
    ASSERT_TRUE(leiaute.carregado());
    EXPECT_TRUE(l.first().startsWith(QStringLiteral("|0000|013|0|01032019|31032019|EMPRESA DE TESTE LTDA|11222333000181||SP|")));

    // every line fits its record's layout
    QStringList erros;
    // Errors are gathered over the whole file, so that one failure lists every line out of layout.
    for (const QString &linha : l) erros << leiaute.confere(linha);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();

    // each block opened by its x001 and closed by its x990 with its own
    // count, 9900 per record equal to its lines, 9999 the file's
    ASSERT_NO_FATAL_FAILURE(confereContagens(l, {"0", "B", "C", "D", "E", "G", "H", "K", "1", "9"}));
    // without the block K box the block has nothing to inform
    EXPECT_EQ(registros(l, "K001"), QStringList{QStringLiteral("|K001|1|")});
    // An empty block still has its opening and closing lines, and K990 counts both.
    EXPECT_EQ(registros(l, "K990"), QStringList{QStringLiteral("|K990|2|")});
    EXPECT_EQ(registros(l, "C001").first(), QStringLiteral("|C001|0|"));
    EXPECT_EQ(registros(l, "D001").first(), QStringLiteral("|D001|0|"));

    // the file's own totals: each C100's C190 operations add up to its value
    for (int i = 0; i < l.size(); ++i) {
        // Each C100 is followed by its own detail lines, so position in the file is what ties a
        // C190 to its document.
        if (!l[i].startsWith(QStringLiteral("|C100|"))) continue;
        const QStringList c = campos(l[i]);
        // Field 0 is the record id, which puts the document's situation at 5. Voided and cancelled
        // numbers carry no amounts and are passed over.
        if (c.at(5) != QLatin1String("00")) continue;
        Currency soma;
        // The scan ends at the next C100 or at the first line outside the C1 records; going on
        // would add another document's operations.
        for (int j = i + 1; j < l.size() && !l[j].startsWith(QStringLiteral("|C100|")) && l[j].startsWith(QStringLiteral("|C1")); ++j)
            if (l[j].startsWith(QStringLiteral("|C190|")))
                soma += valorCampo(campos(l[j]).at(4));
        // For the purchase this is 100,00 + 50,00 against 150,00.
        EXPECT_EQ(soma, valorCampo(c.at(11))) << l[i].toStdString();
    }
    // dates ddmmyyyy, amounts with a comma
    const QStringList compra = campos(registros(l, "C100").first());
    EXPECT_EQ(compra.at(9), QStringLiteral("05032019"));
    EXPECT_EQ(compra.at(11), QStringLiteral("150,00"));
    // A digit, a point and a digit would be an amount with a decimal point, or a CNPJ written with
    // its punctuation. Joining the lines creates no false match, since bars stand at both ends of
    // each.
    EXPECT_FALSE(l.join(QString()).contains(QRegularExpression(QStringLiteral("\\d\\.\\d"))));

    // the card administrators: one 1600 each, 1010 with IND_CART "S"
    EXPECT_EQ(registros(l, "1010"), QStringList{QStringLiteral("|1010|N|N|N|N|N|N|S|N|N|N|N|N|")});
    // Credit comes before debit: client 40 has 60,00 from administrator 1 and 25,00 from
    // administrator 2 on one line.
    EXPECT_EQ(registros(l, "1600"),
              (QStringList{QStringLiteral("|1600|01027058000191|15,00|0,00|"), QStringLiteral("|1600|01425787000104|60,00|25,00|")}));
    // their COD_PART is a participant of block 0, as every record's is
    QStringList participantes;
    for (const QString &p : registros(l, "0150")) participantes << campos(p).at(1);
    for (const QString &c : registros(l, "1600")) EXPECT_TRUE(participantes.contains(campos(c).at(1))) << c.toStdString();
    // Two administrators refer to this client, yet it is registered once.
    EXPECT_EQ(registros(l, "0150").filter(QStringLiteral("|REDE|")).size(), 1);
}

TEST_F(SpedMesTeste, ParticipanteUmaVezEEstabelecimentosDaRaiz)
{
    // Belonging to the firm depends on the first eight digits of the CNPJ, 11222333 here; the next
    // four are the branch's order number.
    exec("INSERT INTO filiais (codigo, nome, estado, cidade, enquadfisco, cnpj) VALUES (4, 'LOJA 4', 'SP', 1, '3', '11222333000343')");
    // a branch of order 0010 belongs to the firm too; another firm's does not
    exec("INSERT INTO filiais (codigo, nome, estado, cidade, enquadfisco, cnpj) VALUES (5, 'LOJA 10', 'SP', 1, '3', '11222333001072')");
    exec("INSERT INTO filiais (codigo, nome, estado, cidade, enquadfisco, cnpj) VALUES (6, 'OUTRA', 'SP', 1, '3', '99888777000100')");
    const QStringList fiscal = gera(parametros());
    // one 0150 for the supplier of the purchase and of the CT-e
    EXPECT_EQ(registros(fiscal, "0150").filter(QStringLiteral("|11444777000161|")).size(), 1);
    // A SPED Fiscal file is made for one establishment, so the list of establishments belongs to
    // the contributions file only.
    EXPECT_TRUE(registros(fiscal, "0140").isEmpty());
    const QStringList efd = gera(parametros(true));
    const QStringList e = registros(efd, "0140");
    // The two branches added with the firm's root join the two already registered; branch 6 has
    // another root and is left out.
    ASSERT_EQ(e.size(), 4);
    EXPECT_TRUE(e[0].contains(QStringLiteral("|11222333000181|")));
    EXPECT_TRUE(e[1].contains(QStringLiteral("|11222333000262|")));
    EXPECT_TRUE(e[2].contains(QStringLiteral("|11222333000343|")));
    EXPECT_TRUE(e[3].contains(QStringLiteral("|11222333001072|")));
    EXPECT_TRUE(registros(efd, "E001").isEmpty());
    EXPECT_TRUE(registros(efd, "E990").isEmpty());
    // Four establishments are listed in 0140, but being listed is not enough to open one in block
    // C.
    EXPECT_EQ(registros(efd, "C010").size(), 1);
}

TEST_F(SpedMesTeste, DocumentosDoBlocoC)
{
    const QStringList fiscal = gera(parametros());
    const QStringList c100 = registros(fiscal, "C100");
    // After the number come 22 bars: 21 empty fields and the closing bar, which keeps the record
    // at 29 fields. The cancelled note below has its key in the ninth field, so one bar fewer
    // follows.
    EXPECT_TRUE(c100.contains(QStringLiteral("|C100|1|0||55|05|1|123") + QString(22, u'|')));
    EXPECT_TRUE(c100.contains(QStringLiteral("|C100|1|0||55|02|1|124|") + QLatin1String(ChaveCancelada) + QString(21, u'|')));
    // the purchase at 12 and 18 %: two C190 and its C170 lines
    const int compra = int(fiscal.indexOf(QRegularExpression(QStringLiteral("^\\|C100\\|0\\|1\\|11444777000161\\|55\\|00\\|.*"))));
    ASSERT_GE(compra, 0);
    EXPECT_TRUE(fiscal[compra + 1].startsWith(QStringLiteral("|C170|1|1||1,00000|UN|100,00|")));
    EXPECT_TRUE(fiscal[compra + 2].startsWith(QStringLiteral("|C170|2|1||1,00000|UN|50,00|")));
    // One C190 per rate: 100,00 at 12 % gives 12,00 and 50,00 at 18 % gives 9,00.
    EXPECT_TRUE(fiscal[compra + 3].startsWith(QStringLiteral("|C190|000|2102|12,00|100,00|100,00|12,00|")));
    EXPECT_TRUE(fiscal[compra + 4].startsWith(QStringLiteral("|C190|000|2102|18,00|50,00|50,00|9,00|")));
    // the own NF-e exit: C190 without C170
    const int propria = int(fiscal.indexOf(QRegularExpression(QStringLiteral("^\\|C100\\|1\\|0\\|11222333000181\\|55\\|00\\|1\\|55\\|.*"))));
    ASSERT_GE(propria, 0);
    // The C190 stands directly after the C100, which proves that no item line was written between
    // them.
    EXPECT_TRUE(fiscal[propria + 1].startsWith(QStringLiteral("|C190|000|5102|18,00|80,00|")));
    // the NFC-e: C190 lines and empty PIS/COFINS
    const QStringList nfce = campos(c100.filter(QStringLiteral("|65|")).value(0));
    // If no NFC-e were found, value(0) would give an empty text and this size check would stop the
    // test before the fields are read.
    ASSERT_EQ(nfce.size(), 29);
    EXPECT_EQ(nfce.at(25), QString());
    EXPECT_EQ(nfce.at(26), QString());

    const QStringList efd = gera(parametros(true));
    const int propriaEfd = int(efd.indexOf(QRegularExpression(QStringLiteral("^\\|C100\\|1\\|0\\|11222333000181\\|55\\|00\\|1\\|55\\|.*"))));
    ASSERT_GE(propriaEfd, 0);
    // In the contributions file the same note does list its items, as PIS and COFINS are stated
    // there.
    EXPECT_TRUE(efd[propriaEfd + 1].startsWith(QStringLiteral("|C170|1|1|")));
    // the NFC-e's PIS and COFINS are the sums of its C175 lines
    const int cupom = int(efd.indexOf(QRegularExpression(QStringLiteral("^\\|C100\\|1\\|0\\|\\|65\\|.*"))));
    ASSERT_GE(cupom, 0);
    Currency pis, cofins;
    // The C175 lines follow their C100 without a break, so the first other record ends the coupon.
    // Fields 9 and 15 hold the PIS and COFINS amounts.
    for (int j = cupom + 1; j < efd.size() && efd[j].startsWith(QStringLiteral("|C175|")); ++j) {
        pis += valorCampo(campos(efd[j]).at(9));
        cofins += valorCampo(campos(efd[j]).at(15));
    }
    // The whole 30,00 gives 0,495 and the items give 0,33 + 0,17, so both ways of rounding end at
    // 0,50.
    EXPECT_EQ(pis, c("0.50"));   // 1,65 % of 30,00
    EXPECT_EQ(campos(efd[cupom]).at(25), QStringLiteral("0,50"));
    EXPECT_EQ(campos(efd[cupom]).at(26), tSpedArquivo::fValor(cofins));
    EXPECT_EQ(registros(efd, "C170").filter(QRegularExpression(QStringLiteral("^\\|C170\\|\\d+\\|2\\|"))).size(), 0);
    const LeiauteSped leiaute(QStringLiteral("efd_pis_cofins_005.csv"));
    for (const char *r : {"C100", "C170", "C175", "C010", "0140", "D100", "D101", "D105", "C500", "C501", "C505"})
        for (const QString &linha : registros(efd, r)) EXPECT_EQ(leiaute.confere(linha), QStringList()) << r;
}

TEST_F(SpedGeracaoTeste, EstabelecimentoSoComNotasModelo02AbreBlocoC)
{
    // The numbers run against the dates: 15 on day 3, 9 on day 10 and 30 on day 28. The first
    // number in C380 must therefore be the lowest one, not that of the earliest note.
    nota19(210, 15, "10", "02", "A", "SA", 3);
    nota19(211, 9, "20", "02", "A", "SA", 10);
    nota19(212, 30, "30", "02", "A", "SA", 28);
    // A second item of 5 with another product on the third note; its total is raised from 30 to 35
    // below so that note and items agree.
    exec("INSERT INTO fc_nfi (codigo, seq, codprod, quant, unitario, descto, seguro, frete, outros, cfop, cst, bicms, aicms, mvast, bst, "
         "vst, vipi, codpiscof, vl_fcp, vl_fcpst, aliq_fcp) VALUES (212, 2, 3, 1, 5, 0, 0, 0, 0, 5405, '060', 0, 0, 0, 0, 0, 0, 1, 0, 0, 0)");
    exec("UPDATE fc_nf SET totnf = 35 WHERE codigo = 212");
    const QStringList fiscal = gera(parametros());
    EXPECT_EQ(registros(fiscal, "C001").value(0), QStringLiteral("|C001|0|"));
    // Three notes give three C350, and their items, one of them doubled, give four C370.
    EXPECT_EQ(registros(fiscal, "C350").size(), 3);
    EXPECT_EQ(registros(fiscal, "C370").size(), 4);

    const QStringList efd = gera(parametros(true));
    EXPECT_EQ(registros(efd, "C001").value(0), QStringLiteral("|C001|0|"));
    // One line sums up the period: first and last date, lowest and highest number, and 10 + 20 +
    // 35 = 65,00.
    EXPECT_EQ(registros(efd, "C380"), QStringList{QStringLiteral("|C380|02|03032019|28032019|9|30|65,00|0,00|")});
    // one C381 per product and rate: product 1 of three notes, product 3
    const QStringList c381 = registros(efd, "C381");
    ASSERT_EQ(c381.size(), 2);
    // Product 1 is added up over the three notes: 10 + 20 + 30 = 60,00, and 1,65 % of it is 0,99.
    EXPECT_EQ(c381[0], QStringLiteral("|C381|01|1|60,00|60,00|1,6500|||0,99||"));
    EXPECT_TRUE(c381[1].startsWith(QStringLiteral("|C381|01|3|5,00|")));
    EXPECT_EQ(registros(efd, "C385").size(), 2);
    EXPECT_TRUE(registros(efd, "C350").isEmpty());
}

TEST_F(SpedGeracaoTeste, ItensDoBloco0)
{
    exec("UPDATE estoque SET codncm = '84713012' WHERE codigo = 1");
    // Seven digits do not make a valid NCM, so this product has to take its genus from estgen
    // instead.
    exec("UPDATE estoque SET codncm = '8471301', estgen = 7, un = '' WHERE codigo = 2");
    // Products 1 and 3 get the same CEST, so a difference in the output comes from their taxation
    // alone.
    exec("UPDATE estoque SET codcest = '0100100' WHERE codigo IN (1, 3)");
    tSpedGeracao run(parametros());
    // IncItem adds to the current establishment, so one must be in the list before the first call.
    run.listaEstabelecimentos().append(t0140{});
    run.IncItem(1);
    run.IncItem(2);
    run.IncItem(3);
    // Asking for a product again must not add it again: the list stays at three entries.
    run.IncItem(1);
    const t0140 &e = run.estabAtual();
    ASSERT_EQ(e.l0200.size(), 3);
    EXPECT_EQ(e.l0200[0].COD_NCM, QStringLiteral("84713012"));
    // With a full NCM, the genus is its first two digits.
    EXPECT_EQ(e.l0200[0].COD_GEN, QStringLiteral("84"));
    EXPECT_EQ(e.l0200[0].CEST, QString());               // taxed: no CEST
    EXPECT_EQ(e.l0200[0].ALIQ_ICMS, Currency(18));
    EXPECT_EQ(e.l0200[1].COD_NCM, QString());
    // The value is kept as stored; the leading zero is added on writing, so the 0200 line below
    // shows "07".
    EXPECT_EQ(e.l0200[1].COD_GEN, QStringLiteral("7"));
    EXPECT_EQ(e.l0200[1].UNID_INV, QStringLiteral("UN"));
    EXPECT_EQ(e.l0200[2].CEST, QStringLiteral("0100100"));  // tax substitution
    EXPECT_EQ(e.l0200[2].ALIQ_ICMS, Currency());
    // The three products share one unit, which is registered once.
    EXPECT_EQ(e.l0190, QStringList{QStringLiteral("UN")});

    // The steps write through the run's file, so it must be open before s0140. The few lines stay
    // in the buffer, where they can be read without concluding the file.
    run.arquivo().Abre(run.parametros().caminho);
    run.s0140();
    const QStringList &l = run.arquivo().listaLinhas();
    EXPECT_EQ(l.filter(QStringLiteral("|0190|")), QStringList{QStringLiteral("|0190|UN|UNIDADE|")});
    EXPECT_EQ(l.filter(QStringLiteral("|0200|2|")), QStringList{QStringLiteral("|0200|2|SERVICO|||UN|00|||07||18,00||")});
    EXPECT_TRUE(l.contains(QStringLiteral("|0200|3|REFRIGERANTE|||UN|00|21069090||21||0,00|0100100|")));

    // A product code absent from the register stops the step with the code in the message, and
    // IncPessoa does the same for a person.
    EXPECT_EQ(Recusa([&] { run.IncItem(99); }),
              QStringLiteral("Não foi possível efetuar a inclusão do item de Código 99 no Bloco 0200."));
    EXPECT_EQ(Recusa([&] { run.IncPessoa(99); }), QStringLiteral("Pessoa de código 99 não encontrado!"));
}

TEST_F(SpedGeracaoTeste, TotalizacaoDeNfceFalhaRemoveOArquivo)
{
    // an NFC-e without base: its totals do not add up; the run goes on
    nfce19(70, 501, "V");
    // The value is 10 at 18 %, but the base is left at zero, and that is what makes the totals
    // disagree.
    itemNfce(70, 1, 1, "T", Currency(1), Currency(10), Currency(), Currency(18));
    SessaoAtual().codFilial = 3;   // the session works in another branch
    tSpedParametros p = parametros();
    // A file of an earlier run waits at the same path. A run whose totals fail must leave no file
    // there, or the old one could be taken for its result.
    QFile antigo(p.caminho);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo\r\n");
    antigo.close();
    // Starts as true, so the check below passes only if gera() really reports the failure.
    bool ok = true;
    gera(p, &ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(QFile::exists(p.caminho));
    // The run's findings stay in a separate errors file, which outlives the removed one.
    EXPECT_TRUE(QFile::exists(tSpedGeracao::ArquivoErros()));
    // the session's branch is not moved to the establishment's
    EXPECT_EQ(SessaoAtual().codFilial, 3);
}

TEST_F(SpedGeracaoTeste, PeriodosEVersoes)
{
    tSpedParametros p = parametros();
    p.inicio = QDate::currentDate().addDays(1);
    p.fim = p.inicio;
    EXPECT_EQ(Recusa([&] { gera(p); }), QStringLiteral("Data inicial não pode ser maior que data atual."));
    p.inicio = QDate(2024, 1, 1);
    // The dates themselves are in order and past; the refusal comes from the missing layout alone.
    p.fim = QDate(2024, 1, 31);
    EXPECT_TRUE(Recusa([&] { gera(p); }).startsWith(QStringLiteral("Leiaute do arquivo não disponível para o período informado.\nO leiaute 018 ")));
    EXPECT_FALSE(QFile::exists(p.caminho));
    // a firm without CNPJ gets no file that would name it blank
    SessaoAtual().contribuinte.Limpa();
    // The taxpayer's data and the session's own CNPJ are both emptied, so neither can supply one.
    SessaoAtual().cnpjEmpresa.clear();
    EXPECT_EQ(Recusa([&] { gera(parametros()); }), QStringLiteral("CNPJ da empresa não configurado."));
}

TEST_F(SpedGeracaoTeste, ApuracaoDoIcms)
{
    struct Caso
    {
        const char *debitos, *creditos, *anterior, *fecp, *saldo, *deducoes, *recolher, *credor;
    };
    // First row: 1000 - 300 - 100 = 600, less 50 leaves 550 to pay. Second: credits exceed debits
    // by 300, so the deduction is not used and 300 is carried. Third: a balance of 20 against 50
    // leaves nothing to pay and 30 to carry. Last: a negative deduction counts as zero, or it
    // would raise the tax.
    const Caso casos[] = {
        {"1000", "300", "100", "50", "600", "50", "550", "0"},
        {"100", "400", "0", "50", "0", "0", "0", "300"},
        {"100", "80", "0", "50", "20", "50", "0", "30"},    // the deduction beyond the balance is carried
        {"100", "0", "0", "-5", "100", "0", "100", "0"},
    };
    for (const Caso &k : casos) {
        const tApuracaoIcms a = ApuraIcms(c(k.debitos), c(k.creditos), c(k.anterior), c(k.fecp));
        EXPECT_EQ(a.saldo, c(k.saldo)) << k.debitos;
        EXPECT_EQ(a.deducoes, c(k.deducoes)) << k.debitos;
        EXPECT_EQ(a.aRecolher, c(k.recolher)) << k.debitos;
        EXPECT_EQ(a.credorTransportar, c(k.credor)) << k.debitos;
    }
}

class SpedBlocoETeste : public SpedTeste
{
protected:
    // an NFC-e record of debits and an entry record of credits (CFOP 2102: no FECP deduction)
    void livros(const char *debitos, const char *creditos)
    {
        exec("INSERT INTO fc_regs (codigo, numero, serie, dtemissao, especie, resp, vcontabil, posicao, codvinculado, codfil, veratu) "
             "VALUES (900, 1, '1', '2019-03-10 00:00:00', '65', 0, :v, 'F', 0, 1, '01')",
             {{QStringLiteral("v"), m(debitos)}});
        // The same amount serves as base and as tax, so the debit equals the argument: 1000 counts
        // as 1000, not as 18 % of it.
        exec("INSERT INTO fc_regsi (codigo, codprod, codfisco, tipoaliq, basecalc, aliq, tributado, isento, outros, tipoop, indicealiq, ipi) "
             "VALUES (900, 0, 5102, 'I', :v, 18, :v, 0, 0, '1', 1, 0)",
             {{QStringLiteral("v"), m(debitos)}});
        // A rate of 100 makes the credit equal to its base, so the argument is again the tax
        // itself.
        entradaLivro(901, "55", 10, 5, creditos, {{2102, "100", creditos, "0"}});
    }
    // Writes only block E. The file must be open first, s0000 comes before the block, and pE990
    // goes last because it counts the lines above it. The file is not concluded: the lines are
    // taken from the buffer, without the 0000 line at its head.
    QStringList blocoE(int filial = 1)
    {
        tSpedParametros p = parametros();
        p.filial = filial;
        tSpedGeracao run(p);
        run.arquivo().Abre(p.caminho);
        run.s0000();
        run.pE001();
        run.pE110();
        run.pE990();
        return run.arquivo().listaLinhas().mid(1);
    }
};

TEST_F(SpedBlocoETeste, SaldoDevedorComFecpEVencimento)
{
    livros("1000", "300");
    // The credit is recorded for February and used in March, the month after it.
    exec("INSERT INTO fc_credant (mes, ano, tributo, credito, codfil, coduser) VALUES (2, 2019, 'I', 100, 1, 1)");
    // 5 % of the base of 1000 is the deduction of 50,00 expected in E110 and E111.
    GravaConfig(QStringLiteral("fiscoFecp"), QStringLiteral("5"));
    GravaConfig(QStringLiteral("ESTADO"), QStringLiteral("MG"));
    // COD_REC is required: outside ES and RJ it comes from the setting
    GravaConfig(QStringLiteral("SpedCodReceitaIcms"), QString());
    EXPECT_EQ(Recusa([&] { blocoE(); }), QStringLiteral("Código de receita do ICMS a recolher (registro E116) não configurado para a UF MG.\n"
                                                        "Informe-o nas configurações do SPED e gere o arquivo novamente."));
    // The blanks around the code must not reach the file; E116 shows it trimmed.
    GravaConfig(QStringLiteral("SpedCodReceitaIcms"), QStringLiteral(" 0121-4 "));
    const QStringList e = blocoE();
    EXPECT_EQ(e.value(0), QStringLiteral("|E001|0|"));
    EXPECT_EQ(e.value(1), QStringLiteral("|E100|01032019|31032019|"));
    // 1000,00 less 300,00 of credits and 100,00 from the month before is 600,00; less the 50,00 it
    // is 550,00.
    EXPECT_EQ(e.value(2), QStringLiteral("|E110|1000,00|0,00|0,00|0,00|300,00|0,00|0,00|0,00|100,00|600,00|50,00|550,00|0,00|0,00|"));
    EXPECT_EQ(e.value(3), QStringLiteral("|E111|MG040010|Adicional relativo ao FECP|50,00|"));
    // The tax falls due on the 10th of the next month, while the last filled field keeps the month
    // of the period.
    EXPECT_EQ(e.value(4), QStringLiteral("|E116|000|550,00|10042019|0121-4|||||032019|"));
    EXPECT_EQ(LeiauteSped(QStringLiteral("efd_icms_ipi_013.csv")).confere(e.value(4)), QStringList());
    // The six lines are E001, E100, E110, E111, E116 and E990 itself.
    EXPECT_EQ(e.value(5), QStringLiteral("|E990|6|"));
    // the model file reads no branch's totals
    const QStringList modelo = blocoE(-1);
    EXPECT_TRUE(modelo.value(2).startsWith(QStringLiteral("|E110|0,00|")));
}

TEST_F(SpedBlocoETeste, SaldoCredorEEstorno)
{
    livros("100", "400");
    GravaConfig(QStringLiteral("ESTADO"), QStringLiteral("RJ"));
    QStringList e = blocoE();
    // 100,00 against 400,00 leaves 300,00 to carry, and with nothing to pay there is no E116.
    EXPECT_EQ(e.value(2), QStringLiteral("|E110|100,00|0,00|0,00|0,00|400,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|300,00|0,00|"));
    EXPECT_TRUE(e.filter(QStringLiteral("|E116|")).isEmpty());
    // Reversing a credit works on the debit side: 100 + 20 - 400 leaves 280,00 to carry. The
    // second run reads the tables again and so sees this row.
    exec("INSERT INTO fc_estornocreditodebito (mes, ano, valor, tipo, codfil, coduser) VALUES (3, 2019, 20, 'C', 1, 1)");
    e = blocoE();
    EXPECT_EQ(e.value(2), QStringLiteral("|E110|100,00|0,00|0,00|20,00|400,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|280,00|0,00|"));
    EXPECT_EQ(e.value(3), QStringLiteral("|E111|RJ019999|OUTROS|20,00|"));
}

TEST_F(SpedBlocoETeste, EstornosNoSaldoDevedor)
{
    // debits 1.000,00 + credit reversal 20,00 − credits 300,00 − debit
    // reversal 5,00: 715,00 to pay and no credit carried
    livros("1000", "300");
    GravaConfig(QStringLiteral("ESTADO"), QStringLiteral("RJ"));
    // With the setting cleared, the revenue code in E116 can come only from the state.
    GravaConfig(QStringLiteral("SpedCodReceitaIcms"), QString());
    exec("INSERT INTO fc_estornocreditodebito (mes, ano, valor, tipo, codfil, coduser) VALUES (3, 2019, 20, 'C', 1, 1), "
         "(3, 2019, 5, 'D', 1, 1)");
    const QStringList e = blocoE();
    EXPECT_EQ(e.value(2), QStringLiteral("|E110|1000,00|0,00|0,00|20,00|300,00|0,00|0,00|5,00|0,00|715,00|0,00|715,00|0,00|0,00|"));
    EXPECT_EQ(e.value(3), QStringLiteral("|E111|RJ019999|OUTROS|20,00|"));
    // The two reversals get separate E111 lines with different adjustment codes: type C goes with
    // the debits, type D with the credits.
    EXPECT_EQ(e.value(4), QStringLiteral("|E111|RJ039999|OUTROS|5,00|"));
    EXPECT_EQ(e.value(5), QStringLiteral("|E116|000|715,00|10042019|0213|||||032019|"));
}

TEST_F(SpedMesTeste, TelaGeraOArquivoEOModelo)
{
    TFormFisco_SpedFisco f;
    f.show();
    EXPECT_TRUE(f.boxICMS->isChecked());
    EXPECT_TRUE(f.edtCaminho->text().endsWith(QStringLiteral("/SPED Fiscal.TXT")));
    EXPECT_TRUE(f.boxInventario->isVisible());
    // Choosing the contributions file hides the inventory option and renames the output; the click
    // on boxICMS below returns to SPED Fiscal before generating.
    f.boxPis->click();
    EXPECT_FALSE(f.boxInventario->isVisible());
    EXPECT_TRUE(f.edtCaminho->text().endsWith(QStringLiteral("/EFD Contribuições.TXT")));
    f.boxICMS->click();
    f.edtDt1->SetData(ini);
    f.edtDt2->SetData(fim);
    // Index 1 is profile B, which is read back from the end of the 0000 line.
    f.boxPerfil->setCurrentIndex(1);
    // The execution mode belongs to the shared session, so it is set back at the end of the test.
    SessaoAtual().modoExecucao = 1;
    mensagens.limpa();
    // The answer must be queued before the click, since the handler asks its question while it
    // runs.
    mensagens.respostas = {true};
    f.btnOkClick();
    const QString caminho = QDir::toNativeSeparators(f.edtCaminho->text());
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Processo concluído com êxito.\nO arquivo está localizado em \"") + caminho + QStringLiteral("\"."));
    EXPECT_TRUE(f.edtStatus->isVisible());
    QStringList l = le(f.edtCaminho->text());
    EXPECT_TRUE(l.value(0).endsWith(QStringLiteral("|B|1|")));
    EXPECT_EQ(registros(l, "1600").size(), 2);

    // the model file: no branch totals, the session's branch kept
    mensagens.limpa();
    mensagens.respostas = {true};
    // The model file goes to the same path as the real one, so the lines are read again after the
    // click. The card sales are still in the database, yet no 1600 may appear and 1010 must hold N
    // throughout.
    f.btnArqModeloClick();
    l = le(f.edtCaminho->text());
    EXPECT_TRUE(registros(l, "1600").isEmpty());
    EXPECT_EQ(registros(l, "1010").value(0), QStringLiteral("|1010|N|N|N|N|N|N|N|N|N|N|N|N|"));
    EXPECT_EQ(SessaoAtual().codFilial, 1);

    // totals that do not add up: the file goes and the errors are shown
    nfce19(71, 502);
    // A zero base with a value of 10 makes this coupon's totals disagree, in a month that
    // generated without errors a moment before.
    itemNfce(71, 1, 1, "T", Currency(1), Currency(10), Currency(), Currency(18));
    QString aberto;
    // Replaces the opening of the errors file with a function that only notes its path. It holds a
    // reference to a local variable, so it must be withdrawn before the test ends.
    SetAbreArquivoTexto([&](const QString &a) { aberto = a; });
    mensagens.limpa();
    mensagens.respostas = {true};
    f.btnOkClick();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Ocorreram erros no processamento do arquivo ") + caminho);
    EXPECT_FALSE(QFile::exists(f.edtCaminho->text()));
    EXPECT_EQ(aberto, tSpedGeracao::ArquivoErros());
    SetAbreArquivoTexto({});

    // the sequence-break report is not built here
    mensagens.limpa();
    f.btnRelatQuebraSequencia->click();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Função indisponível neste momento."));
    SessaoAtual().modoExecucao = 0;
}

TEST_F(SpedGeracaoTeste, ItensDeAntesDe2012SemPisECofins)
{
    // The purchase is inserted directly because its dates must fall in March 2011.
    exec("INSERT INTO compra (codigo, fornec, refcia, serie, posicao, valortot, crt, codfil, emissao, dtentrada) VALUES (120, 30, "
         "'55-000321', '1', 'F', 40, '3', 1, '2011-03-05 00:00:00', '2011-03-05 00:00:00')");
    itemCompra(120, 1, Currency(40), 1102, "000", Currency(18));
    tSpedParametros p = parametros();
    p.inicio = QDate(2011, 3, 1);
    p.fim = QDate(2011, 3, 31);
    const QStringList c170 = registros(gera(p), "C170");
    ASSERT_EQ(c170.size(), 1);
    // CST_PIS to VL_COFINS left empty, VL_IPI and COD_CTA in their places
    const QStringList f = campos(c170[0]);
    // The empty fields are still written: without their places, the account code would move out of
    // the 37th.
    ASSERT_EQ(f.size(), 37);
    EXPECT_EQ(f.at(23), QStringLiteral("0,00"));
    // Positions 24 to 35 are the twelve fields from CST_PIS to VL_COFINS.
    for (int i = 24; i <= 35; ++i) EXPECT_EQ(f.at(i), QString()) << i;
}
