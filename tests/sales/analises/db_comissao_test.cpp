// The commission on the period's sales or on what was received for them.
#include "AnaliseTest.h"
#include "common/Povoado.h"
#include "common/RelatoriosCapturados.h"

#include "sales/documento/Comissao.h"
#include "sales/documento/RotinasVendas.h"

#include <gtest/gtest.h>

namespace {

// Builds an exact decimal amount from text such as "3.8", which avoids passing through a double.
// The result is dereferenced unchecked, so the text must be a valid decimal.
Currency C(const char *t) { return *Currency::fromDecimalText(QString::fromLatin1(t)); }

class ComissaoTest : public AnaliseTest
{
protected:
    void SetUp() override
    {
        AnaliseTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this test the
        // inserts below would run on a database that was never prepared.
        if (HasFatalFailure()) return;
        RegistraRotinasVendas();
        Cliente(3, QStringLiteral("CLIENTE"));
        // The first rate is the salesperson's cash rate and the second the term rate. All four
        // differ, so the percentage in a result tells both the person and the condition that were
        // used.
        Exec(QStringLiteral("INSERT INTO at_funario (codigo, nome, fator1, fator2) VALUES (5, 'ANA', 2, 3), (6, 'BIA', 1, 4)"));
        Produto(1, QStringLiteral("COM TAXA"));
        Produto(2, QStringLiteral("SEM TAXA"));
        Produto(3, QStringLiteral("NAO COMISSIONADO"));
        // Three cases: product 1 has its own rate of 5, product 2 is commissioned without a rate
        // and falls back to the salesperson's, and product 3 is not commissioned, so its 9 must
        // not reach any result.
        Exec(QStringLiteral("UPDATE estoque SET comissionado = '1', comissao = 5 WHERE codigo = 1"));
        Exec(QStringLiteral("UPDATE estoque SET comissionado = '1', comissao = 0 WHERE codigo = 2"));
        Exec(QStringLiteral("UPDATE estoque SET comissionado = '0', comissao = 9 WHERE codigo = 3"));
        // ANA's cash sale, BIA's term sale, a sale of nothing commissioned, one of commissioned goods at 0
        venda(101, 5, '1', 100, {{1, 60}, {2, 40}});
        venda(102, 6, '2', 50, {{2, 50}});
        venda(103, 5, '1', 30, {{3, 30}});
        // Commissioned goods worth nothing give a zero base, which must print no row, just like
        // sale 103 with its uncommissioned product.
        venda(104, 5, '1', 0, {{1, 0}});
        // BIA's sale comes back
        Devolucao(1, QStringLiteral("F"), 50, QDateTime(QDate(2024, 3, 20), QTime(0, 0)), 3, 6, 102);
        // The return's ledger entry has a positive quantity, against the -1 of the sale. It gives
        // back the whole 50 of sale 102, so BIA's commission for the month nets to zero.
        Razao(QStringLiteral("DV"), 1, 2, 1, 50, 1, {}, QDateTime(QDate(2024, 3, 20), QTime(9, 0)));
    }

    // Condition '1' is a cash sale and '2' a term sale, which picks between the salesperson's two
    // rates. The salesperson comes from the order added by Pedido, as the sale's own row does not
    // name one.
    void venda(int codigo, int funario, char condicao, double valor, const QList<QPair<int, double>> &itens)
    {
        Exec(QStringLiteral("INSERT INTO venda (codigo, codoff, data, resp, valor, descacres, flagvnd, condicao, codfil) VALUES "
                            "(%1, %1, '2024-03-05 10:00:00', 3, %2, 0, 'PE', '%3', 1)")
                 .arg(codigo)
                 .arg(valor)
                 .arg(QChar::fromLatin1(condicao)));
        Pedido(codigo, funario);
        for (const auto &[p, v] : itens) Razao(QStringLiteral("VE"), codigo, p, -1, v, 1, {}, QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    }

    ParametrosComissao Par(ModeloComissao m = ModeloComissao::Faturamento, qint64 vendedor = 0)
    {
        ParametrosComissao p;
        p.inicio = QDate(2024, 3, 1);
        p.fim = QDate(2024, 3, 31);
        p.modelo = m;
        p.vendedor = vendedor;
        return p;
    }

    // op + pk -> (base, commission) of the printed rows
    QMap<QString, QPair<Currency, Currency>> Linhas(const ParametrosComissao &p)
    {
        // Goes the whole way from calculation to work table to report query, so rounding or signs
        // lost on storing would show here. Keys join kind and number: "V101" for a sale, "D1" for
        // a return, "R201" for a receipt.
        const QString t = GravaComissao(CalculaComissao(p), p.vendedor);
        TQuery q;
        SQL_Consulta(ConsultaComissao(t), &q);
        QMap<QString, QPair<Currency, Currency>> r;
        for (q.First(); !q.Eof(); q.Next())
            r.insert(q.FieldByName(QStringLiteral("op")).AsString().trimmed() + q.FieldByName(QStringLiteral("pk")).AsString(),
                     {Currency::fromVariant(q.FieldByName(QStringLiteral("Base")).Value()),
                      Currency::fromVariant(q.FieldByName(QStringLiteral("Comissao")).Value())});
        return r;
    }

    // Inserts the operation that groups settlements. Its code is what recebido names as the
    // operation that paid a receivable, and what a renegotiated receivable names as its origin.
    void recop(int codigo, const QDate &data)
    {
        Exec(QStringLiteral(
                 "INSERT INTO recop (codigo, data, codfil, resp, coduser, dtstatus) VALUES (%1, '%2 10:00:00', 1, 3, 1, '%2 10:00:00')")
                 .arg(codigo)
                 .arg(data.toString(Qt::ISODate)));
    }
    // The origin has two forms: with "F" in fprocesso, processo is the operation that created the
    // receivable in a renegotiation. With an empty text, stored as NULL, it is the sale, or 0 for
    // none.
    void receber(int codigo, int vendor, double valor, const QString &fprocesso, int processo)
    {
        Exec(QStringLiteral("INSERT INTO receber (codigo, docto, parcela, resp, posicao, emissao, valor, processo, fprocesso, vendor) "
                            "VALUES (%1, '%1', '1', 3, 'PG', '2024-01-05 00:00:00', %2, %3, %4, %5)")
                 .arg(codigo)
                 .arg(valor)
                 .arg(processo)
                 .arg(fprocesso.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'") + fprocesso + QStringLiteral("'"))
                 .arg(vendor));
    }
    // Records one receivable settled by one operation. A positive descAcres is a surcharge and a
    // negative one a discount, so the amount paid is the sum of both values: 100 and 2 mean 102.
    void recebido(int receber, int op, const QDate &data, double valor, double descAcres)
    {
        Exec(QStringLiteral("INSERT INTO recebido (codigo, codop, dtquitado, valor, descacres, codfil) VALUES (%1, %2, '%3 10:00:00', "
                            "%4, %5, 1)")
                 .arg(receber)
                 .arg(op)
                 .arg(data.toString(Qt::ISODate))
                 .arg(valor)
                 .arg(descAcres));
    }
};

TEST_F(ComissaoTest, SalesFallBackFromTheItemRateToTheSalespersonsForTheCondition)
{
    // The same sales are calculated with and without item rates. For sale 101 that gives 60 x 5 %
    // + 40 x 2 % = 3,80 against 100 x 2 % = 2,00, while the base stays at 100.
    struct Caso
    {
        bool comissaoItem;
        const char *venda101, *venda102, *devolucao;
    };
    // ANA's cash sale: 60 at 5 % and 40 at her 2 % "Com.Vista" (all at 2 % without item rates);
    // BIA's term sale and its return at her 4 % "Com.Prazo"
    for (const Caso &c : {Caso{true, "3.8", "2", "-2"}, Caso{false, "2", "2", "-2"}}) {
        auto p = Par();
        p.comissaoItem = c.comissaoItem;
        const auto r = Linhas(p);
        SCOPED_TRACE(c.comissaoItem);
        // a sale of nothing commissioned, or of commissioned goods worth 0, prints no row
        EXPECT_EQ(r.keys(), (QStringList{QStringLiteral("D1"), QStringLiteral("V101"), QStringLiteral("V102")}));
        EXPECT_EQ(r[QStringLiteral("V101")], qMakePair(Currency(100), C(c.venda101)));
        // Product 2 has no rate of its own, so both cases give 50 x 4 % = 2, and the return takes
        // back exactly that amount.
        EXPECT_EQ(r[QStringLiteral("V102")].second, C(c.venda102));
        EXPECT_EQ(r[QStringLiteral("D1")], qMakePair(Currency(-50), C(c.devolucao)));
    }
    // Only sale 101 is left: BIA's sale and return go with the filter, and ANA's sales 103 and 104
    // print nothing with or without it.
    EXPECT_EQ(Linhas(Par(ModeloComissao::Faturamento, 5)).keys(), (QStringList{QStringLiteral("V101")}));
    EXPECT_EQ(ValidaPeriodoComissao(QDate(2024, 3, 2), QDate(2024, 3, 1)), QStringLiteral("Data inicial não pode ser maior que final."));
}

TEST_F(ComissaoTest, ReceiptsTakeTheSurchargeOutAndShareRenegotiations)
{
    // ANA's sale fully received with a 2,00 surcharge: its up-front share is 0
    receber(201, 5, 100, {}, 101);
    recop(301, QDate(2024, 3, 10));
    recebido(201, 301, QDate(2024, 3, 10), 100, 2);
    // BIA's 30 and 90 renegotiated in February into 120, received in March
    receber(211, 6, 30, {}, 0);
    receber(212, 6, 90, {}, 0);
    recop(310, QDate(2024, 2, 10));
    recebido(211, 310, QDate(2024, 2, 10), 30, 0);
    recebido(212, 310, QDate(2024, 2, 10), 90, 0);
    // The new receivable of 120 names operation 310, which settled 211 and 212. That link leads
    // the March receipt back to the two receivables it replaced.
    receber(213, 6, 120, QStringLiteral("F"), 310);
    recop(311, QDate(2024, 3, 12));
    recebido(213, 311, QDate(2024, 3, 12), 120, 0);
    // two operations that replaced each other's receivables: the chain ends
    receber(221, 6, 10, QStringLiteral("F"), 321);
    // 221 was created by operation 321, which settled 222, and 222 was created by 320, which
    // settled 221. Following origins from the March receipt of 221 therefore leads back to it, and
    // the search has to stop by itself.
    receber(222, 6, 10, QStringLiteral("F"), 320);
    recop(320, QDate(2024, 3, 15));
    recop(321, QDate(2024, 2, 11));
    recebido(221, 320, QDate(2024, 3, 15), 10, 0);
    recebido(222, 321, QDate(2024, 2, 11), 10, 0);

    const auto r = Linhas(Par(ModeloComissao::Recebimento));
    // Receivable 201 covers the whole 100 of the sale, so nothing was paid up front and the sale
    // has no row of its own in this model.
    EXPECT_FALSE(r.contains(QStringLiteral("V101")));
    // the amount 102 less the surcharge, at ANA's "Com.Prazo"
    EXPECT_EQ(r[QStringLiteral("R201")], qMakePair(Currency(100), Currency(3)));
    // The 120 received is shared by the original amounts, 30 and 90, and printed under the
    // original receivables, not under 213. At BIA's term rate of 4 % that makes 1,20 and 3,60.
    EXPECT_EQ(r[QStringLiteral("R211")], qMakePair(Currency(30), C("1.2")));
    EXPECT_EQ(r[QStringLiteral("R212")], qMakePair(Currency(90), C("3.6")));
    // A chain that closes on itself has no original receivable to pay commission on, so neither
    // side prints a row.
    EXPECT_FALSE(r.contains(QStringLiteral("R221")));
    EXPECT_FALSE(r.contains(QStringLiteral("R222")));
    // BIA's receivables stay out of ANA's report although their operations are read
    EXPECT_FALSE(Linhas(Par(ModeloComissao::Recebimento, 5)).contains(QStringLiteral("R211")));

    // a discount of the settlement stays in the base
    Exec(QStringLiteral("UPDATE recebido SET descacres = -3 WHERE codigo = 201"));
    // 100 less the discount of 3. A surcharge leaves the base at 100 but a discount lowers it, so
    // the base is never more than the receivable's amount in these cases.
    EXPECT_EQ(Linhas(Par(ModeloComissao::Recebimento))[QStringLiteral("R201")].first, Currency(97));
}

// Service items executed by 5 (ANA, "Com.Vista" 2) and 6 (BIA, rate 10 of the
// product): sale 201 with 10% off, sale 202 whose item is cancelled once.
class ComissaoServicosTest : public Povoado<ComissaoTest>
{
protected:
    // Adds to the rows that ComissaoTest::SetUp has already created: sale 101 is moved to April
    // further down, so it must exist by then.
    void Povoa() override
    {
        Produto(10, QStringLiteral("LAVAGEM"));
        Produto(11, QStringLiteral("POLIMENTO"));
        Produto(12, QStringLiteral("CERA"));
        Produto(13, QStringLiteral("PECA"));
        // The unit 'SE' marks a service. LAVAGEM has no rate and falls back to its executor's,
        // while POLIMENTO has its own rate of 10.
        Exec(QStringLiteral("UPDATE estoque SET un = 'SE', comissao = 0 WHERE codigo = 10"));
        Exec(QStringLiteral("UPDATE estoque SET un = 'SE', comissao = 10 WHERE codigo = 11"));
        // selink ties CERA to LAVAGEM. It is sold by 'UN', so it counts only in the mode that
        // takes products linked to a service. PECA has no link and counts in neither mode.
        Exec(QStringLiteral("UPDATE estoque SET un = 'UN', selink = 10 WHERE codigo = 12"));
        Exec(QStringLiteral("UPDATE estoque SET un = 'UN' WHERE codigo = 13"));
        // The items add up to 200 and the discount is 20, so each one loses 10 %: LAVAGEM is worth
        // 90 and CERA 45. PECA earns nothing but still carries its share of the discount.
        servico(201, 180, -20, {{10, 1, 100, 5}, {12, 1, 50, 5}, {13, 1, 50, 5}});
        servico(202, 60, 0, {{11, 2, 30, 6}});
        // one POLIMENTO cancelled, not linked yet
        Razao(QStringLiteral("VE-"), 202, 11, 1, 30, 1, {}, QDateTime(QDate(2024, 3, 6), QTime(9, 0)));
        // April: out of the period
        Exec(QStringLiteral("UPDATE venda SET data = '2024-04-02 10:00:00' WHERE codigo = 101"));
        Razao(QStringLiteral("VE"), 101, 10, -1, 70, 1, {}, QDateTime(QDate(2024, 4, 2), QTime(10, 0)));
        // Sale 101 gets a service and an executor like the others, so its date in April is the
        // only thing that keeps it out.
        liga(101, 10, 5);
    }

    struct Item { int produto; double quant, unitario; int executor; };
    void servico(int codigo, double valor, double descAcres, const QList<Item> &itens)
    {
        Exec(QStringLiteral("INSERT INTO venda (codigo, codoff, data, resp, valor, descacres, flagvnd, condicao, codfil) VALUES "
                            "(%1, %1, '2024-03-05 10:00:00', 3, %2, %3, 'CF', '1', 1)")
                 .arg(codigo)
                 .arg(valor)
                 .arg(descAcres));
        for (const Item &i : itens) {
            Razao(QStringLiteral("VE"), codigo, i.produto, -i.quant, i.unitario, 1, {}, QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
            // Must come after Razao, since it links the ledger entry that was just written.
            liga(codigo, i.produto, i.executor);
        }
    }
    // Links the executor to the newest 'VE' entry of that product in that sale, found by the
    // highest key. The entry has to exist already: MAX over no rows still returns one row, with
    // NULL as the key.
    void liga(int venda, int produto, int executor)
    {
        Exec(QStringLiteral("INSERT INTO razaloja_fu (razaloja, funario) SELECT MAX(chavepri), %3 FROM razaloja WHERE processo = '%1' "
                            "AND codigo = %2 AND movto = 'VE'")
                 .arg(venda)
                 .arg(produto)
                 .arg(executor));
    }

    // "executor op item" -> (value, rate, commission)
    QMap<QString, QList<double>> Servicos(int tipo, qint64 executor = 0)
    {
        auto p = Par(ModeloComissao::Servicos, executor);
        // Type 1 takes only items whose unit is 'SE', and type 2 adds the products linked to a
        // service. The salesperson parameter is used as the executor here.
        const ClausulaSql c = ConsultaComissaoServicos(p, tipo);
        TQuery q;
        SQL_Consulta(c.texto, c.params, &q);
        QMap<QString, QList<double>> r;
        for (q.First(); !q.Eof(); q.Next())
            r.insert(QStringLiteral("%1 %2 %3")
                         .arg(q.FieldByName(QStringLiteral("executor")).AsInteger())
                         .arg(q.FieldByName(QStringLiteral("op")).AsString().trimmed())
                         .arg(q.FieldByName(QStringLiteral("item")).AsInteger()),
                     {q.FieldByName(QStringLiteral("valor")).AsFloat(), q.FieldByName(QStringLiteral("taxa")).AsFloat(),
                      q.FieldByName(QStringLiteral("comissao")).AsFloat()});
        return r;
    }
};

TEST_F(ComissaoServicosTest, SettingMustNameAWayOfCommissioning)
{
    // Empty text, zero, a negative number and a non-number are all refused with the same message,
    // so only a positive number counts as a way of commissioning.
    for (const char *t : {"", "0", "-1", "X"})
        EXPECT_EQ(ValidaServicosComissao(QString::fromLatin1(t)),
                  QStringLiteral("Não foi definido a forma de comissionar serviços na configuração do sistema."))
            << t;
    EXPECT_TRUE(ValidaServicosComissao(QStringLiteral("1")).isEmpty());
    // Blanks around the number are ignored, so a value stored with padding is still accepted.
    EXPECT_TRUE(ValidaServicosComissao(QStringLiteral(" 2 ")).isEmpty());
}

TEST_F(ComissaoServicosTest, CancelledItemTakesTheExecutorOfItsSaleOnce)
{
    const auto p = Par(ModeloComissao::Servicos);
    // The first run links the one cancelled entry and the second finds nothing left, so it can be
    // repeated before each report without adding a second executor.
    EXPECT_EQ(CompletaExecutoresCancelados(p), 1);
    EXPECT_EQ(CompletaExecutoresCancelados(p), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT fu.funario FROM razaloja_fu fu JOIN razaloja r ON r.chavepri = fu.razaloja "
                                   "WHERE r.movto = 'VE-'")).toInt(),
              6);
}

TEST_F(ComissaoServicosTest, UnitSEAloneOrWithTheLinkedProducts)
{
    // Needed before the query: the cancelled POLIMENTO has no executor of its own until this
    // copies BIA from the sale, and the expected line "6 D 11" is grouped under her.
    CompletaExecutoresCancelados(Par(ModeloComissao::Servicos));
    // LAVAGEM 100 with 10% off at ANA's 2%; POLIMENTO 2 x 30 at its own 10%, one of them cancelled
    const QMap<QString, QList<double>> so = {
        {QStringLiteral("5 V 10"), {90, 2, 1.8}}, {QStringLiteral("6 V 11"), {60, 10, 6}}, {QStringLiteral("6 D 11"), {-30, 10, -3}}};
    // The lists are compared exactly, with no tolerance for doubles. LAVAGEM gives 90 x 2 % =
    // 1,80, and POLIMENTO 60 x 10 % = 6 with 30 x 10 % = 3 taken back.
    EXPECT_EQ(Servicos(1), so);
    // CERA is linked to a service; PECA never counts
    auto todos = so;
    // CERA takes its share of the discount, 50 - 5 = 45, and ANA's 2 % makes 0,90.
    todos.insert(QStringLiteral("5 V 12"), {45, 2, 0.9});
    EXPECT_EQ(Servicos(2), todos);
    EXPECT_EQ(Servicos(2, 6).keys(), (QStringList{QStringLiteral("6 D 11"), QStringLiteral("6 V 11")}));
}

} // namespace

#include "sales/analises/UnitVndComissao.h"

#include "frame/controls/Edits.h"
#include "frame/datareports/FormRelat.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

TEST_F(ComissaoTest, ScreenPrintsBySalespersonAndKind)
{
    RelatoriosCapturados saida;
    QList<RelDocumento> &impressos = saida.documentos;
    {
        TFormVndComissao f;
        f.show();
        // Only the invoicing and the receipt models are offered, as this test does not set a way
        // of commissioning services.
        EXPECT_EQ(f.boxModelo->count(), 2);
        f.edtDt1->SetData(QDate(2024, 3, 1));
        f.edtDt2->SetData(QDate(2024, 3, 31));
        f.btnOkClick();
        ASSERT_EQ(impressos.size(), 1);
        // signed in the work table, absolute on paper, with the rate earned
        ASSERT_EQ(f.tQry.RecordCount(), 3);
        f.tQry.First();
        EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("funarioNome")).AsString().trimmed(), QStringLiteral("ANA"));
        // 2,00 on a base of 100, so the screen starts with item rates off: with them the same sale
        // would earn 3,80, a rate of 3.8.
        EXPECT_DOUBLE_EQ(f.tQry.FieldByName(QStringLiteral("Pct")).AsFloat(), 2.0);
        f.tQry.Next();
        EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("op")).AsString().trimmed(), QStringLiteral("D"));
        // Linhas reads -50 and -2 for this same return, while the screen's query shows both as
        // positive, as they are printed.
        EXPECT_DOUBLE_EQ(f.tQry.FieldByName(QStringLiteral("Base")).AsFloat(), 50.0);
        EXPECT_DOUBLE_EQ(f.tQry.FieldByName(QStringLiteral("Comissao")).AsFloat(), 2.0);
        // a return takes its commission back in the salesperson's total and
        // the summary; each kind's footer sums what its lines show
        const QString texto = impressos[0].textos(0).join(u'|');
        // BIA's lines show positive figures, yet her total is 0,00 because the return is
        // subtracted from the sale. The grand total is therefore ANA's alone: 100,00 and 2,00.
        for (const char *t : {"\tCLIENTE\t0,00\t50,00\t50,00\t2,00\t4,00|", "|1 Registros de Devoluções\t50,00\t50,00\t2,00|", "|Total de 6.BIA\t0,00\t0,00|",
                              "|Total de 5.ANA\t100,00\t2,00|", "|Totalizadores\t100,00\t2,00\t2,00|"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();

        f.boxLayout->setCurrentIndex(1);
        f.btnOkClick();
        EXPECT_EQ(f.tQry.RecordCount(), 3);  // ANA's sales, BIA's sales and her returns
        // one line per kind, its footer counting the records it stands for
        ASSERT_EQ(impressos.size(), 2);
        EXPECT_TRUE(impressos[1].textos(0).join(u'|').contains(QStringLiteral("|1 Registros de Vendas|100,00\t100,00\t2,00|")))
            << impressos[1].textos(0).join(u'|').toStdString() << impressos[0].textos(0).join(u'|').toStdString();
        // Moves the start to 1 April while the end stays at 31 March. The refusal comes before any
        // calculation is needed.
        f.edtDt1->SetData(QDate(2024, 4, 1));
        EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("Data inicial não pode ser maior que final."));
    }
}

TEST_F(ComissaoServicosTest, ScreenOffersServicesAndPrintsByExecutorAndSale)
{
    RelatoriosCapturados saida;
    QList<RelDocumento> &impressos = saida.documentos;
    // Has to be set before the form is created, because the third model is offered only when a way
    // of commissioning services is configured.
    Config(QStringLiteral("SERVTIPOCOMISSAO"), QStringLiteral("1"));
    {
        TFormVndComissao f;
        f.show();
        ASSERT_EQ(f.boxModelo->count(), 3);
        f.boxModelo->setCurrentIndex(2);
        f.edtDt1->SetData(QDate(2024, 3, 1));
        f.edtDt2->SetData(QDate(2024, 3, 31));
        f.btnOkClick();
        ASSERT_EQ(impressos.size(), 1);
        // LAVAGEM, POLIMENTO and the cancelled POLIMENTO. The test does not link the cancelled
        // item's executor itself, so the screen has to do that before it prints. CERA is missing
        // because the setting is 1.
        EXPECT_EQ(f.tQry.RecordCount(), 3);
        const QString texto = impressos[0].textos(0).join(u'\n');
        for (const char *t : {"Relação da Comissão Serviços entre 01/03/2024 a 31/03/2024", "Nº: 202 em: 05/03/2024  Cliente: CLIENTE",
                              "SubTotal de: 6.BIA", "Devolução", "11 - POLIMENTO"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
        // the synthetic layout keeps the executors' sub-totals only
        f.boxLayout->setCurrentIndex(1);
        f.btnOkClick();
        ASSERT_EQ(impressos.size(), 2);
        const QString sintetico = impressos[1].textos(0).join(u'\n');
        // The absent texts matter as much as this one: the item and the sale heading were both in
        // the first print, so their absence shows that the layout was really switched.
        EXPECT_TRUE(sintetico.contains(QStringLiteral("SubTotal de: 6.BIA")));
        EXPECT_FALSE(sintetico.contains(QStringLiteral("POLIMENTO")));
        EXPECT_FALSE(sintetico.contains(QStringLiteral("Nº: 202")));
    }
    // The first form is already gone here. A new one is built to show that the setting is read
    // again, and with 0 the services model is no longer offered.
    Config(QStringLiteral("SERVTIPOCOMISSAO"), QStringLiteral("0"));
    TFormVndComissao f;
    f.show();
    EXPECT_EQ(f.boxModelo->count(), 2);
}

} // namespace
