// The finance reports' rules and statements over one fixture of
// receivables, payables, settlements, sales and cash movements: the open
// documents listing with its interest, the discounted slips, the cash-desk
// receipts, the cash forecast, the settled and cancelled documents, the
// overdue customers and the credit bureau.
#include "FinanceTest.h"
#include "common/Povoado.h"

#include "finance/rotinas/RelatoriosFinanc.h"
#include "frame/db/DataSet.h"

using namespace relatfinanc;

namespace {

// Povoa seeds the documents that the tests share, and the helpers below insert settlements,
// operations, cash movements and sales straight into their tables, so a test controls dates,
// branch and status to the minute. A test then fills a parameter struct, runs a report into a
// TDataSet and compares one column at a time through coluna or linhas. The expected interest
// figures rest on 10 March 2026 standing as today.
class RelatoriosFinancTest : public Povoado<FinanceTest>
{
protected:
    void Povoa() override
    {
        // ANA alone gets 1 as the last argument, her segment; the segment filter of the listing
        // test finds her document and nobody else's.
        cliente(10, QStringLiteral("ANA"), QString(), 1);
        cliente(11, QStringLiteral("BRUNO"));
        cliente(12, QStringLiteral("CARLA"));
        cliente(20, QStringLiteral("FORNECEDOR"));
        // The daily interest rate of a payable comes from its supplier: 0.5 % here, so 200.00 four
        // days late costs 4.00.
        exec(QStringLiteral("UPDATE cliente SET morad = 0.5 WHERE codigo = 20"));
        // bearer 1, CARTEIRA, is the new database's own
        exec(QStringLiteral("INSERT INTO portador (codigo, nome) VALUES (2, 'BANCO')"));
        // three instalments of one document (a fourth cancelled), a cheque, a partly settled slip
        receber(1, QStringLiteral("NT-000100"), 10, D(2026, 2, 8), R("100"), R("0"), QStringLiteral("PG"), QStringLiteral("1"));
        receber(2, QStringLiteral("NT-000100"), 10, D(2026, 3, 8), R("100"), R("100"), QStringLiteral("AB"), QStringLiteral("2"));
        receber(3, QStringLiteral("NT-000100"), 10, D(2026, 4, 8), R("100"), R("100"), QStringLiteral("AB"), QStringLiteral("3"));
        // The cancelled instalment stays out of the count, which is why the open ones list as 2/3
        // and 3/3 and not as parts of four.
        receber(4, QStringLiteral("NT-000100"), 10, D(2026, 5, 8), R("100"), R("100"), QStringLiteral("CA"), QStringLiteral("4"));
        receber(5, QStringLiteral("CH-000200"), 11, D(2026, 3, 9), R("50"));
        exec(QStringLiteral("UPDATE receber SET portador = 2 WHERE codigo = 5"));
        // Half of the slip is open, and the settlement below falls two days after the due date.
        // Its interest therefore runs on 40.00 and from 7 March, not from the 5th.
        receber(6, QStringLiteral("BO-000300"), 11, D(2026, 3, 5), R("80"), R("40"));
        quitacao(6, D(2026, 3, 7), "40", 0, 1);
        pagar(30, QStringLiteral("NT-000500"), 20, D(2026, 3, 6), R("200"));
        pagar(31, QStringLiteral("NT-000501"), 20, D(2026, 3, 20), R("10"));
        // Days from the due date to the protest: due on the 20th, this payable has its protest
        // date on 25 March.
        exec(QStringLiteral("UPDATE pagar SET protesto = 5 WHERE codigo = 31"));
    }
    // Writes the settlement line without touching the document's own open value or status, so the
    // caller must give receber or pagar figures that agree with it. An op of 0 ties the line to no
    // operation; any other number needs a matching operacao call if the report looks at the
    // operation's time or place.
    void quitacao(int doc, const QDate &dia, const char *valor, int op, int usuario, bool receber = true)
    {
        // The table name goes in through arg because a statement parameter cannot stand for a
        // table. The day is bound once and fills both the settlement date and the status date.
        exec(QStringLiteral("INSERT INTO %1 (codigo, dtquitado, valor, descacres, dtstatus, useratu, codfil, codop) "
                            "VALUES (:c, :d, :v, 0, :d, :u, 1, :op)")
                 .arg(receber ? QStringLiteral("recebido") : QStringLiteral("pago")),
             {{QStringLiteral("c"), doc}, {QStringLiteral("d"), QDateTime(dia, QTime(0, 0))}, {QStringLiteral("v"), QVariant::fromValue(R(valor))},
              {QStringLiteral("u"), usuario}, {QStringLiteral("op"), op}});
    }
    // The operation a settlement points to through codop. Its user is fixed at 1, so a report's
    // operator that differs from 1 can come only from the settlement line.
    void operacao(int codigo, const QDateTime &quando, const char *local, bool receber = true)
    {
        exec(QStringLiteral("INSERT INTO %1 (codigo, data, resp, coduser, dtstatus, codfil, localop, posicao) "
                            "VALUES (:c, :d, 0, 1, :d, 1, :l, 'F')")
                 .arg(receber ? QStringLiteral("recop") : QStringLiteral("pagop")),
             {{QStringLiteral("c"), codigo}, {QStringLiteral("d"), quando}, {QStringLiteral("l"), QString::fromLatin1(local)}});
    }
    // One cash-desk movement. The operation or sale number travels as text in processo, while the
    // settlement's codop is a number; the receipts report has to match the two to find the
    // customer.
    void movimento(int chave, const char *movto, const char *processo, const char *especie, int caixa, const QDateTime &quando,
                   const char *valor)
    {
        exec(QStringLiteral("INSERT INTO movpdv (chavepri, processo, movto, valor, data, ncaixa, coduser, especie, codfil) "
                            "VALUES (:k, :p, :m, :v, :d, :c, 1, :e, 1)"),
             {{QStringLiteral("k"), chave}, {QStringLiteral("p"), QString::fromLatin1(processo)}, {QStringLiteral("m"), QString::fromLatin1(movto)},
              {QStringLiteral("v"), QVariant::fromValue(R(valor))}, {QStringLiteral("d"), quando}, {QStringLiteral("c"), caixa},
              {QStringLiteral("e"), QString::fromLatin1(especie)}});
    }
    // The sale is stamped at 15:00, so a period that ends on its day must reach past midnight to
    // include it. A sale that stands has a null cancelado, not an empty text.
    void venda(int codigo, const QDate &dia, const char *valor, bool cancelada = false)
    {
        exec(QStringLiteral("INSERT INTO venda (codigo, data, resp, valor, cancelado, codfil) VALUES (:c, :d, 10, :v, :x, 1)"),
             {{QStringLiteral("c"), codigo}, {QStringLiteral("d"), QDateTime(dia, QTime(15, 0))},
              {QStringLiteral("v"), QVariant::fromValue(R(valor))},
              {QStringLiteral("x"), cancelada ? QVariant(QStringLiteral("S")) : QVariant()}});
    }
    // March as the period, 0.33 % a day of interest and a 2 % fine. Today is passed in, which
    // keeps the expected interest independent of the clock.
    ParametrosListagem listagem(bool rec = true)
    {
        ParametrosListagem p;
        p.receber = rec;
        p.inicio = D(2026, 3, 1);
        p.fim = D(2026, 3, 31);
        p.juros = R("0.33");
        p.multa = R("2");
        p.hoje = D(2026, 3, 10);
        return p;
    }
    // Reads one column from the first row to the last, rewinding first, so several columns can be
    // read from one result. Numeric fields come out with two decimals whatever they hold: a code
    // of 5 reads "5.00", and the expected lists are written that way.
    static QStringList coluna(TDataSet &ds, const char *campo)
    {
        QStringList s;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            const TField &f = ds.FieldByName(QString::fromLatin1(campo));
            s << (f.EhNumerico() ? f.AsCurrency().toDecimalText(2) : f.AsString().trimmed());
        }
        return s;
    }
    // Runs the report afresh into its own dataset on each call, for tests that change a parameter
    // between calls and look at a single column.
    template <typename F> QStringList linhas(F &&abre, const char *campo)
    {
        TDataSet ds;
        abre(ds);
        return coluna(ds, campo);
    }
};

TEST_F(RelatoriosFinancTest, JurosDeReceberEDePagar)
{
    // An empty quitado means no settlement so far; carencia is the number of grace days.
    struct Caso { const char *aberto; QDate vencto, quitado; int carencia; const char *juros; };
    const QDate hoje = D(2026, 3, 10);
    const Caso casos[] = {
        {"100", D(2026, 3, 8), {}, 0, "2.66"},                  // interest of two days and the fine
        {"100", D(2026, 3, 8), {}, 3, "0.00"},                  // within the grace days
        {"100", D(2026, 3, 8), D(2026, 3, 1), 0, "0.66"},       // settled before the due date: no fine
        {"40", D(2026, 3, 5), D(2026, 3, 7), 0, "0.40"},        // settled after it: from the settlement, no fine
        {"100", D(2026, 3, 12), {}, 0, "0.00"},                 // not due yet
    };
    // The first case is 100.00 x 0.33 % x 2 days = 0.66 plus the 2.00 fine. The fourth counts
    // three days from the settlement: 40.00 x 0.33 % x 3 = 0.396, rounded to 0.40.
    for (const Caso &c : casos)
        EXPECT_EQ(JurosReceber(R(c.aberto), c.vencto, c.quitado, R("0.33"), R("2"), c.carencia, hoje), R(c.juros))
            << c.aberto << " " << c.vencto.toString().toStdString();
    // Payables take no fine: 200.00 x 0.5 % x 4 days is the whole 4.00.
    EXPECT_EQ(JurosPagar(R("200"), D(2026, 3, 6), R("0.5"), hoje), R("4"));
    // A document due today is zero days late and owes nothing.
    EXPECT_EQ(JurosPagar(R("200"), D(2026, 3, 10), R("0.5"), hoje), R("0"));
}

TEST_F(RelatoriosFinancTest, ListagemDocumentoJurosEspeciesEPortador)
{
    TDataSet ds;
    ListagemFinanc(listagem(), ds);
    // Rows come by due date, the 5th, the 8th and the 9th, and not by code. Instalments 1 and 3
    // fall outside March, yet they still count in the "/3".
    EXPECT_EQ(coluna(ds, "Documento"), QStringList({"BO-000300-1/1", "NT-000100-2/3", "CH-000200-1/1"}));
    // The cheque is one day late: 50.00 x 0.33 % = 0.165 plus the 1.00 fine gives 1.165, which
    // rounds up to 1.17.
    EXPECT_EQ(coluna(ds, "JUROS"), QStringList({"0.40", "2.66", "1.17"}));
    // The open value plus the interest, so the slip shows 40.40 on its remaining 40.00 and not on
    // the original 80.00.
    EXPECT_EQ(coluna(ds, "SUBTOTAL"), QStringList({"40.40", "102.66", "51.17"}));
    EXPECT_EQ(coluna(ds, "vendNome"), QStringList({"", "", ""}));
    EXPECT_EQ(coluna(ds, "CNOME"), QStringList({"11.BRUNO", "10.ANA", "11.BRUNO"}));
    EXPECT_EQ(coluna(ds, "Portador"), QStringList({"CARTEIRA", "CARTEIRA", "BANCO"}));

    ParametrosListagem p = listagem();
    // Three grace days clear even the slip due on the 5th: its delay counts from the settlement on
    // the 7th, exactly three days, and the limit itself is still within the grace.
    p.carencia = 3;
    ListagemFinanc(p, ds);
    EXPECT_EQ(coluna(ds, "JUROS"), QStringList({"0.00", "0.00", "0.00"}));

    p = listagem();
    // The same list of kinds works both ways: with excluiEspecies it names what to leave out,
    // without it what to keep. The kind is the prefix of the document number.
    p.especies = {QStringLiteral("CH")};
    p.excluiEspecies = true;
    ListagemFinanc(p, ds);
    EXPECT_EQ(coluna(ds, "ESPECIE"), QStringList({"BO", "NT"}));
    p.excluiEspecies = false;
    ListagemFinanc(p, ds);
    EXPECT_EQ(coluna(ds, "ESPECIE"), QStringList({"CH"}));

    p = listagem();
    p.portador = 2;
    ListagemFinanc(p, ds);
    EXPECT_EQ(coluna(ds, "codigo"), QStringList({"5.00"}));
    p = listagem();
    p.filtro = FiltroListagem::Segmento;
    p.codigo = 1;
    // Ordering by name goes together with the segment filter here, so both are run in one
    // statement; with one row left, the order itself is not compared.
    p.ordem = OrdemListagem::Nome;
    ListagemFinanc(p, ds);
    EXPECT_EQ(coluna(ds, "codigo"), QStringList({"2.00"}));
}

// A document's instalments are one document whatever the letter case its
// number was written in on each (the text columns compare without it): each
// open one lists the whole count.
TEST_F(RelatoriosFinancTest, ListagemContaAsParcelasSemDistinguirCaixa)
{
    struct Caso { QStringList doctos; QStringList esperados; };
    const Caso casos[] = {
        {{"DP-000900", "DP-000900", "DP-000900"}, {"DP-000900-1/3", "DP-000900-2/3"}},
        {{"dp-000900", "DP-000900", "Dp-000900"}, {"dp-000900-1/3", "DP-000900-2/3"}},
        {{"DP-000900", "dp-000900", "dp-000900"}, {"DP-000900-1/3", "dp-000900-2/3"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.doctos.join(u' ').toStdString());
        // Clears the previous case's rows, since every case inserts the same codes 8 to 10 again.
        exec(QStringLiteral("DELETE FROM receber WHERE resp = 12"));
        // two open, the third settled
        receber(8, c.doctos[0], 12, D(2026, 3, 12), R("10"), R("10"), QStringLiteral("AB"), QStringLiteral("1"));
        receber(9, c.doctos[1], 12, D(2026, 3, 15), R("10"), R("10"), QStringLiteral("AB"), QStringLiteral("2"));
        // Settled and due in February, this instalment cannot be listed, but it must still be
        // counted: without it the open ones would read "1/2" and "2/2".
        receber(10, c.doctos[2], 12, D(2026, 2, 15), R("10"), R("0"), QStringLiteral("PG"), QStringLiteral("3"));
        ParametrosListagem p = listagem();
        // Leaves out ANA's and BRUNO's March documents from Povoa, so the expected list holds this
        // case's two rows alone.
        p.filtro = FiltroListagem::Pessoa;
        p.codigo = 12;
        TDataSet ds;
        ListagemFinanc(p, ds);
        EXPECT_EQ(coluna(ds, "Documento"), c.esperados);
    }
}

TEST_F(RelatoriosFinancTest, ListagemDePagarProtestoEDescontados)
{
    TDataSet ds;
    ParametrosListagem p = listagem(false);
    ListagemFinanc(p, ds);
    EXPECT_EQ(coluna(ds, "Documento"), QStringList({"NT-000500-1/1 REF", "NT-000501-1/1 REF"}));
    EXPECT_EQ(coluna(ds, "JUROS"), QStringList({"4.00", "0.00"}));   // 0.5 % a day for four days, no fine
    // The period now applies to the protest date, not the due date. A one-day range on the 25th
    // finds the document due on the 20th with five days to protest.
    p.periodo = PeriodoListagem::Protesto;
    p.inicio = D(2026, 3, 25);
    p.fim = D(2026, 3, 25);
    ListagemFinanc(p, ds);
    EXPECT_EQ(coluna(ds, "codigo"), QStringList({"31.00"}));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("dtProtesto")).AsDate(), D(2026, 3, 25));

    // a slip the bank discounted
    receber(7, QStringLiteral("BO-000400"), 10, D(2026, 3, 20), R("90"));
    // Discounted at 14:00, so that the report below must take the whole of its end day to find the
    // slip.
    exec(QStringLiteral("UPDATE receber SET valordesc = 90, dtdesconto = :d WHERE codigo = 7"),
         {{QStringLiteral("d"), QDateTime(D(2026, 3, 4), QTime(14, 0))}});
    // The slip's own row in recbo, tied to receivable 7 by codrec.
    exec(QStringLiteral("INSERT INTO recbo (codrec, banco, nossonum, digitavel, barras, coduser, posicao, dtstatus) "
                        "VALUES (7, 1, 123, '', '', 1, 'A', :d)"),
         {{QStringLiteral("d"), QDateTime(D(2026, 3, 1), QTime(0, 0))}});
    p = listagem();
    // Restricts the listing to discounted documents: the three open March ones that the plain
    // listing shows drop out.
    p.descontados = true;
    ListagemFinanc(p, ds);
    EXPECT_EQ(coluna(ds, "codigo"), QStringList({"7.00"}));
    // A cliente of 0 means every customer. The remaining arguments stay fixed, so the calls below
    // differ in period and customer alone.
    const auto descontados = [&](const QDate &a, const QDate &b, int cliente) {
        return linhas([&](TDataSet &d) { BoletosDescontados(a, b, cliente, false, true, 1, d); }, "Documento");
    };
    // The period is that of the discount, 4 March; the slip's due date, the 20th, lies outside all
    // the ranges tried here. The number comes without the instalment count, "/1" and not "-1/1".
    EXPECT_EQ(descontados(D(2026, 3, 1), D(2026, 3, 4), 0), QStringList({"BO-000400/1"}));
    EXPECT_TRUE(descontados(D(2026, 3, 5), D(2026, 3, 9), 0).isEmpty());
    EXPECT_TRUE(descontados(D(2026, 3, 1), D(2026, 3, 4), 11).isEmpty());
}

TEST_F(RelatoriosFinancTest, RecebimentosDoCaixaPorEspecie)
{
    const QDate dia = D(2026, 3, 5);
    // Links BRUNO's settlement to operation 900, which is how the movements of process "900" get
    // his name. Process "902" has no settlement, so its name comes out as a bare ".".
    exec(QStringLiteral("UPDATE recebido SET codop = 900 WHERE codigo = 6"));
    movimento(1, "RE", "900", "DN", 1, QDateTime(dia, QTime(10, 0)), "30");
    movimento(2, "RE", "900", "DN", 1, QDateTime(dia, QTime(10, 5)), "50");
    // This receipt lies inside the window and is still missing from the expected list: the report
    // leaves the kind FE out.
    movimento(3, "RE", "901", "FE", 1, QDateTime(dia, QTime(11, 0)), "70");
    movimento(4, "RE", "902", "CH", 2, QDateTime(dia, QTime(23, 59)), "20");
    movimento(5, "VE", "950", "DN", 1, QDateTime(dia, QTime(11, 0)), "99");
    ParametrosCaixa p;
    // With no starting hour the final "12:00" has no effect and the window covers the full day;
    // the cheque of 23:59 is listed.
    const auto janela = JanelaCaixa(dia, QString(), dia, QStringLiteral("12:00"));
    p.inicio = janela.first;
    p.fim = janela.second;
    // Captures p by reference, so each call sees the window, kind and movement set just before it.
    const auto caixa = [&](const char *campo) { return linhas([&](TDataSet &d) { RecebimentoCaixa(p, d); }, campo); };
    // Process 900 has two cash movements, 30.00 and 50.00, and gives one row with 50.00, not their
    // sum of 80.00. The sale of 99.00 stays out until movto asks for "VE".
    EXPECT_EQ(caixa("ValorRecebido"), QStringList({"20.00", "50.00"}));   // CH first, then the larger DN once
    EXPECT_EQ(caixa("Nome"), QStringList({".", "11.BRUNO"}));
    EXPECT_EQ(caixa("EspecieG"), QStringList({"Cheque", "Dinheiro"}));
    // a window of hours
    const auto manha = JanelaCaixa(dia, QStringLiteral("08:00"), dia, QStringLiteral("12:00"));
    // The closing minute belongs to the window up to its last second, so a movement at 12:00:30
    // would still count.
    EXPECT_EQ(manha.second, QDateTime(dia, QTime(12, 0, 59)));
    p.inicio = manha.first;
    p.fim = manha.second;
    p.especie = QStringLiteral("DN");
    EXPECT_EQ(caixa("processo"), QStringList({"900"}));
    p.movto = QStringLiteral("VE");
    p.especie.clear();
    EXPECT_EQ(caixa("ValorRecebido"), QStringList({"99.00"}));

    // The kinds offered depend on the movement type, two for "DV" and six for "VE". A code without
    // a name is returned as it stands.
    EXPECT_EQ(EspeciesMovimento(QStringLiteral("DV")), QStringList({"DN - Dinheiro", "CR - Crédito"}));
    EXPECT_EQ(EspeciesMovimento(QStringLiteral("VE")).size(), 6);
    EXPECT_EQ(NomeEspecie(QStringLiteral("XX")), QStringLiteral("XX"));
}

TEST_F(RelatoriosFinancTest, PrevisaoDeVendasSomaPorVenda)
{
    // a sale of 100,00 in three receivables brings in no cash; one of 60,00 with 20,00 by card brings 40,00
    venda(950, D(2026, 2, 1), "100");
    // The last argument ties the receivable to its sale. Receivable 951 belongs to sale 950 and
    // not to sale 951, so matching on the receivable's own code would give a wrong total.
    receber(950, QStringLiteral("NT-000950"), 10, D(2026, 3, 1), R("33.33"), R("33.33"), QStringLiteral("AB"), QStringLiteral("1"), 950);
    receber(951, QStringLiteral("NT-000950"), 10, D(2026, 4, 1), R("33.33"), R("33.33"), QStringLiteral("AB"), QStringLiteral("2"), 950);
    // The extra cent closes the sum: 33.33 + 33.33 + 33.34 = 100.00, leaving sale 950 with exactly
    // zero in cash.
    receber(952, QStringLiteral("NT-000950"), 10, D(2026, 5, 1), R("33.34"), R("33.34"), QStringLiteral("AB"), QStringLiteral("3"), 950);
    venda(951, D(2026, 2, 2), "60");
    exec(QStringLiteral("INSERT INTO icartao (nvenda, valor, posicao) VALUES (951, 20, 'F')"));
    // A cancelled sale must not enter: its 500.00 would raise the average from 20.00 to 270.00.
    venda(952, D(2026, 2, 2), "500", true);
    EXPECT_EQ(PrevisaoVendas(D(2026, 2, 1), D(2026, 2, 2), true, 1), R("20"));   // 40,00 over two days of sales
    // a negative total stays undivided
    venda(953, D(2026, 2, 3), "10");
    exec(QStringLiteral("INSERT INTO icartao (nvenda, valor, posicao) VALUES (953, 30, 'F')"));
    // The card took 30.00 of a 10.00 sale, and the result keeps its sign instead of stopping at
    // zero.
    EXPECT_EQ(PrevisaoVendas(D(2026, 2, 3), D(2026, 2, 3), true, 1), R("-20"));
    // A period without sales gives zero, with no division by zero days.
    EXPECT_EQ(PrevisaoVendas(D(2026, 1, 1), D(2026, 1, 31), true, 1), R("0"));
}

TEST_F(RelatoriosFinancTest, PrevisaoDeCaixaPorDia)
{
    receber(60, QStringLiteral("NT-000600"), 10, D(2026, 6, 1), R("100"));
    // The part already discounted is money received, so the forecast counts 100.00 - 30.00 = 70.00
    // for this document.
    exec(QStringLiteral("UPDATE receber SET valordesc = 30 WHERE codigo = 60"));
    // The prefix chooses the column: CH goes to cheque, CT to cartao and NT to carteira.
    receber(61, QStringLiteral("CH-000601"), 10, D(2026, 6, 1), R("50"));
    receber(62, QStringLiteral("CT-000602"), 10, D(2026, 6, 1), R("25"));
    pagar(63, QStringLiteral("NT-000603"), 20, D(2026, 6, 1), R("40"));
    pagar(64, QStringLiteral("NT-000604"), 20, D(2026, 6, 3), R("60"));
    // A settled document brings in nothing, and as the only one on 2 June it must not create a
    // line for that day.
    receber(65, QStringLiteral("NT-000605"), 10, D(2026, 6, 2), R("70"), R("0"), QStringLiteral("PG"));
    // Puts a line into one text: day, carteira, cheque, cartao, previsao, pagar and the
    // difference, in that order.
    const auto figuras = [](const QList<LinhaPrevisao> &ls) {
        QStringList s;
        for (const LinhaPrevisao &l : ls)
            s << l.data.toString(QStringLiteral("dd")) + u' ' + l.carteira.toDecimalText(2) + u' ' + l.cheque.toDecimalText(2) + u' ' +
                     l.cartao.toDecimalText(2) + u' ' + l.previsao.toDecimalText(2) + u' ' + l.pagar.toDecimalText(2) + u' ' +
                     l.diferenca().toDecimalText(2);
        return s;
    };
    // On the 1st, 70 + 50 + 25 + 20 of forecast sales - 40 payable = 125. On the 3rd there is just
    // the forecast against 60, hence -40.00.
    EXPECT_EQ(figuras(PrevisaoCaixa(D(2026, 6, 1), D(2026, 6, 5), true, R("20"), true, 1)),
              QStringList({"01 70.00 50.00 25.00 20.00 40.00 125.00", "03 0.00 0.00 0.00 20.00 60.00 -40.00"}));
    // With the forecast switched off the 20.00 passed in is ignored: the column shows 0.00 and the
    // difference falls to 105.00.
    EXPECT_EQ(figuras(PrevisaoCaixa(D(2026, 6, 1), D(2026, 6, 1), false, R("20"), true, 1)),
              QStringList({"01 70.00 50.00 25.00 0.00 40.00 105.00"}));
    // Forecast sales alone make no line: a day appears when it has an open document.
    EXPECT_TRUE(PrevisaoCaixa(D(2026, 6, 4), D(2026, 6, 5), true, R("20"), true, 1).isEmpty());
}

TEST_F(RelatoriosFinancTest, QuitadosEmDuasPartesDiasEOperacional)
{
    receber(8, QStringLiteral("NT-000800"), 12, D(2026, 3, 5), R("50"), R("0"), QStringLiteral("PG"));
    quitacao(8, D(2026, 3, 8), "30", 800, 1);
    quitacao(8, D(2026, 3, 9), "20", 801, 2);
    operacao(800, QDateTime(D(2026, 3, 8), QTime(10, 0)), "M");
    // Half an hour before midnight, to show that a period by processing time includes its last day
    // to the end.
    operacao(801, QDateTime(D(2026, 3, 9), QTime(23, 30)), "P");
    ParametrosQuitados p;
    p.inicio = D(2026, 3, 8);
    p.fim = D(2026, 3, 9);
    p.ordem = OrdemQuitados::Quitacao;
    TDataSet ds;
    DocumentosQuitados(p, ds);
    // One row for each settlement, not for each document, so the two parts of document 8 stay
    // apart.
    EXPECT_EQ(coluna(ds, "Total"), QStringList({"30.00", "20.00"}));
    // Due date minus settlement date: due on the 5th and paid on the 8th gives -3, so late
    // payments are negative.
    EXPECT_EQ(coluna(ds, "NDIAS"), QStringList({"-3.00", "-4.00"}));
    // User 2 has no name on record, and the number with its dot is kept rather than the row being
    // lost.
    EXPECT_EQ(coluna(ds, "Operador"), QStringList({"1.ADMIN", "2."}));
    p.operador = 2;
    DocumentosQuitados(p, ds);
    EXPECT_EQ(coluna(ds, "Total"), QStringList({"20.00"}));
    // "Processamento" takes the whole end day
    p = {};
    p.periodo = PeriodoQuitados::Processamento;
    p.inicio = D(2026, 3, 1);
    p.fim = D(2026, 3, 9);
    DocumentosQuitados(p, ds);
    // BRUNO's settlement of 7 March is in the range by date, but it has no operation and so no
    // processing time; just the two parts of document 8 count.
    EXPECT_EQ(ds.RecordCount(), 2);
    p.localOp = QStringLiteral("M");
    DocumentosQuitados(p, ds);
    EXPECT_EQ(coluna(ds, "Processo"), QStringList({"800.00"}));

    // payables settled by person only
    quitacao(30, D(2026, 3, 8), "100", 700, 1, false);
    quitacao(30, D(2026, 3, 9), "100", 701, 1, false);
    // The last argument sends the operation to pagop, matching the settlement lines written to
    // pago above; the place "P" is what separates 700 from 701 in the filter below.
    operacao(700, QDateTime(D(2026, 3, 8), QTime(9, 0)), "P", false);
    operacao(701, QDateTime(D(2026, 3, 9), QTime(9, 0)), "C", false);
    p = {};
    p.receber = false;
    p.inicio = D(2026, 3, 1);
    p.fim = D(2026, 3, 31);
    p.localOp = QStringLiteral("P");
    DocumentosQuitados(p, ds);
    EXPECT_EQ(coluna(ds, "Processo"), QStringList({"700.00"}));
}

TEST_F(RelatoriosFinancTest, QuitacaoEstornadaNaoEntraEmNenhumPeriodo)
{
    // settled in two operations; the second one reversed on the 10th: its
    // line emptied into "transferido", without date, operation in "C"
    receber(8, QStringLiteral("NT-000800"), 12, D(2026, 3, 5), R("50"), R("20"), QStringLiteral("AB"));
    quitacao(8, D(2026, 3, 8), "30", 800, 1);
    operacao(800, QDateTime(D(2026, 3, 8), QTime(10, 0)), "M");
    // The state a reversal leaves: value zero, settlement date null, branch 0, and the 20.00 moved
    // to transferido.
    exec(QStringLiteral("INSERT INTO recebido (codigo, dtquitado, valor, descacres, transferido, dtstatus, useratu, codfil, codop) "
                        "VALUES (8, NULL, 0, 0, 20, :d, 1, 0, 801)"),
         {{QStringLiteral("d"), QDateTime(D(2026, 3, 9), QTime(9, 0))}});
    operacao(801, QDateTime(D(2026, 3, 10), QTime(8, 0)), "M");
    exec(QStringLiteral("UPDATE recop SET posicao = 'C' WHERE codigo = 801"));
    // The null settlement date keeps the line out of one kind of period at most. By issue, due or
    // processing date the document or operation still has a date in range, so the reversal has to
    // be recognised by itself.
    for (PeriodoQuitados periodo : {PeriodoQuitados::Quitacao, PeriodoQuitados::Processamento, PeriodoQuitados::Emissao,
                                    PeriodoQuitados::Vencimento}) {
        ParametrosQuitados p;
        p.periodo = periodo;
        p.inicio = D(2026, 2, 1);
        p.fim = D(2026, 3, 31);
        // Keeps out BRUNO's settlement from Povoa, which the wide range would otherwise bring in.
        p.pessoa = 12;
        TDataSet ds;
        DocumentosQuitados(p, ds);
        EXPECT_EQ(coluna(ds, "Processo"), QStringList({"800.00"})) << int(periodo);
    }
}

TEST_F(RelatoriosFinancTest, CanceladosSoDaFilialAtual)
{
    receber(9, QStringLiteral("NT-000900"), 10, D(2026, 3, 5), R("15"), R("15"), QStringLiteral("CA"));
    receber(19, QStringLiteral("NT-000901"), 10, D(2026, 3, 5), R("25"), R("25"), QStringLiteral("CA"));
    exec(QStringLiteral("UPDATE receber SET codfil = 2 WHERE codigo = 19"));
    // The status date says when a document was cancelled, and it is what the period is compared
    // with. At 23:00, both rows need the whole of the end day.
    exec(QStringLiteral("UPDATE receber SET dtstatus = :d WHERE codigo IN (9, 19)"), {{QStringLiteral("d"), QDateTime(D(2026, 3, 6), QTime(23, 0))}});
    ParametrosCancelados p;
    p.inicio = D(2026, 3, 6);
    p.fim = D(2026, 3, 6);
    p.codfil = 1;
    const auto cancelados = [&] { return linhas([&](TDataSet &d) { Cancelados(p, d); }, "Documento"); };
    // Both documents were cancelled at the same moment; document 19 is missing because of its
    // branch alone.
    EXPECT_EQ(cancelados(), QStringList({"NT-000900/1"}));
    // No cancellation here was made under supervisor 5, so the filter must empty the list.
    p.supervisor = 5;
    EXPECT_TRUE(cancelados().isEmpty());
}

TEST_F(RelatoriosFinancTest, ClientesEmAtrasoESpc)
{
    cliente(40, QStringLiteral("DEVEDOR"), QString(), 0, 500);
    cliente(41, QStringLiteral("FUTURO"));
    // Customer 40 owes in each of the three spans that the report separates: before the period
    // (25.00), inside it (60.00 + 40.00) and after it (10.00).
    receber(400, QStringLiteral("NT-004000"), 40, D(2025, 5, 20), R("25"));
    receber(401, QStringLiteral("NT-004001"), 40, D(2025, 6, 12), R("60"));
    receber(402, QStringLiteral("NT-004002"), 40, D(2025, 6, 5), R("40"));
    receber(403, QStringLiteral("NT-004003"), 40, D(2025, 7, 5), R("10"));
    receber(404, QStringLiteral("NT-004004"), 41, D(2025, 7, 10), R("99"));
    ParametrosAtraso p;
    p.inicio = D(2025, 6, 1);
    p.fim = D(2025, 6, 30);
    p.ignoraAVencer = false;
    TDataSet ds;
    ClientesEmAtraso(p, ds);
    ASSERT_EQ(ds.RecordCount(), 1);   // owing only after the period: not listed
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ABERTO")).AsCurrency(), R("100"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("VENCIDO")).AsCurrency(), R("25"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("VENCER")).AsCurrency(), R("10"));
    // The earliest due date inside the period. The older debt of 20 May does not count for it, and
    // the document of the 5th is inserted after that of the 12th, so insertion order cannot give
    // the answer.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("dtvencido")).AsDate(), D(2025, 6, 5));
    p.ignoraAVencer = true;
    ClientesEmAtraso(p, ds);   // a second run: the temporary table is gone
    // Skipping what falls due after the period zeroes the column; the customer stays listed for
    // the June debt.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("VENCER")).AsCurrency(), R("0"));

    // a run that fails on its last statement leaves no transaction open behind it
    exec(QStringLiteral("ALTER TABLE cliente RENAME COLUMN limite TO limite_antigo"));
    // The missing column makes the report throw after its temporary table has been made, so the
    // rollback has something to undo.
    EXPECT_ANY_THROW(ClientesEmAtraso(p, ds));
    EXPECT_FALSE(dados().EmTransacao());
    // rolled back: not even its temporary table is left
    EXPECT_EQ(inteiro(postgres() ? QStringLiteral("SELECT COUNT(*) FROM pg_class WHERE relpersistence = 't' "
                                                  "AND relname LIKE '%relcliatrasosimples'")
                                 : QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master WHERE name LIKE '%RelCliAtrasoSimples'")),
              0);
    // The column must be back before the next run, which shows that the same connection still
    // works after the failure.
    exec(QStringLiteral("ALTER TABLE cliente RENAME COLUMN limite_antigo TO limite"));
    ClientesEmAtraso(p, ds);
    EXPECT_EQ(ds.RecordCount(), 1);

    // registered with the bureau: one still owing what was due before, one paid off
    cliente(50, QStringLiteral("REGISTRADO DEVENDO"));
    cliente(51, QStringLiteral("REGISTRADO QUITE"));
    // The date of registration, 10 January, divides the debts: what was due before it decides
    // whether a customer is still a debtor for the bureau.
    exec(QStringLiteral("UPDATE cliente SET spc = :d WHERE codigo IN (50, 51)"), {{QStringLiteral("d"), QDateTime(D(2026, 1, 10), QTime(0, 0))}});
    receber(500, QStringLiteral("NT-005000"), 50, D(2026, 1, 5), R("80"));
    receber(510, QStringLiteral("NT-005100"), 51, D(2026, 1, 5), R("30"), R("0"), QStringLiteral("PG"));
    exec(QStringLiteral("UPDATE receber SET dtstatus = :d WHERE codigo = 510"), {{QStringLiteral("d"), QDateTime(D(2026, 1, 20), QTime(9, 0))}});
    // An open debt, but due after the registration; customer 51 must still come out as having paid
    // off.
    receber(511, QStringLiteral("NT-005101"), 51, D(2026, 2, 1), R("45"));
    EXPECT_EQ(linhas([](TDataSet &d) { ClientesSpc(OpcaoSpc::ComDebito, d); }, "Resp"), QStringList({"50.00"}));
    TDataSet q;
    ClientesSpc(OpcaoSpc::SemDebito, q);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Resp")).AsInteger(), 51);
    // No settlement line exists for document 510, so the date of the last payment comes from its
    // status date.
    EXPECT_EQ(q.FieldByName(QStringLiteral("ULTPAGTO")).AsDate(), D(2026, 1, 20));
    EXPECT_EQ(linhas([](TDataSet &d) { ClientesSpc(OpcaoSpc::Geral, d); }, "Resp").size(), 2);
}

}  // namespace
