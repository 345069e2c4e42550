// The service monitoring per day with its month projection, and the analytic
// list of the service orders' items with their status.
#include "AnaliseTest.h"
#include "common/Povoado.h"

#include "sales/analises/UnitVndRelatAnaliticoServicos.h"
#include "sales/analises/UnitVndRelatMonitoramentoServicos.h"
#include "sales/documento/AnaliticoServicos.h"
#include "sales/documento/MonitoramentoServicos.h"

#include "frame/controls/Edits.h"
#include "frame/datareports/FormRelat.h"
#include "frame/forms/Dialogos.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Checks the per-day service monitoring with its month summary and projection, the analytic list
// of service items, and the two screens that print them. The fixture writes sales, orders, items
// and executions straight into the tables, runs the SQL that the report functions build, and
// copies the rows into plain structures to compare. A sale has to be created before its order,
// because the order row stores the sale's number. The analytic tests derive from the monitoring
// fixture, reuse its customers, services and serviced objects, and add their own orders in Povoa.
class MonitoramentoServicosTest : public AnaliseTest
{
protected:
    void SetUp() override
    {
        AnaliseTest::SetUp();
        // A fatal failure inside the base SetUp only returns from that function, so without this
        // check the inserts below would run on a half-prepared fixture.
        if (HasFatalFailure()) return;
        Cliente(3, QStringLiteral("CLIENTE 3"), QStringLiteral("11122233343"));
        Cliente(4, QStringLiteral("CLIENTE 4"), QStringLiteral("11122233344"));
        Servico(50, QStringLiteral("LAVAGEM"), QTime(1, 0), QTime(0, 30));
        Servico(51, QStringLiteral("POLIMENTO"), QTime(0, 45), QTime());
        // Created without the "09" type that Servico passes, so 52 is the ordinary product that
        // the service reports must leave out.
        Produto(52, QStringLiteral("CERA"));
        Funario(1, QStringLiteral("JOAO"));
        Funario(2, QStringLiteral("MARIA"));
        for (int c = 1; c <= 3; ++c) ItemSe(c, c == 1 ? QStringLiteral("GOL") : QStringLiteral("UNO"));
        // ItemSe stores the model as text, so a filter by type 7 can reach object 1 only through
        // the shared name GOL; objects 2 and 3 are UNO.
        Exec(QStringLiteral("INSERT INTO itemsetipo (codigo, nome, tamanho) VALUES (7, 'GOL', 'P')"));
    }

    // Creates a product of type "09" priced at 10, then sets the planned duration of each
    // fraction. An invalid second time makes it a one-fraction service, as with 51.
    void Servico(int codigo, const QString &nome, const QTime &d1, const QTime &d2)
    {
        Produto(codigo, nome, Currency(10), QStringLiteral("09"));
        // Durations are stored as a time of day on a fixed date, so 0:45 becomes 2000-01-01 00:45.
        // An invalid time becomes a typed null; QTime(0, 0) is valid and would be stored as
        // midnight instead.
        const auto tempo = [](const QTime &t) { return t.isValid() ? QVariant(QDateTime(QDate(2000, 1, 1), t)) : QVariant(QMetaType(QMetaType::QDateTime)); };
        SQL_Executa(QStringLiteral("UPDATE estoque SET temposerv = :a, temposerv2 = :b WHERE codigo = :c"),
                    {{QStringLiteral("a"), tempo(d1)}, {QStringLiteral("b"), tempo(d2)}, {QStringLiteral("c"), codigo}});
    }
    // The plate is built from the code: object 2 gets ABC2, which the analytic list expects for
    // order 11.
    void ItemSe(int codigo, const QString &modelo)
    {
        SQL_Executa(QStringLiteral("INSERT INTO itemse (codigo, modelo, placa) VALUES (:c, :m, :p)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("m"), modelo}, {QStringLiteral("p"), QStringLiteral("ABC%1").arg(codigo)}});
    }
    // One code fills codigo, codoff and comanda, and the issue date also becomes the status date.
    // `resp` holds the customer. The total stays 0, so the revenue the tests expect has to come
    // from the linked sale. A missing forecast is written as 1900-01-01 00:01, not as null.
    void Dav(int codigo, const QString &posicao, const QDateTime &emissao, const QVariant &nvenda, const QVariant &itemse,
             const QDateTime &previsto = {}, int codfil = 1, int resp = 3, const QVariant &ecfcoo = {})
    {
        SQL_Executa(QStringLiteral("INSERT INTO davpre (codigo, codoff, comanda, emissao, dtstatus, resp, posicao, operacao, condicao, "
                                   "descacres, total, coduser, codfil, nvenda, itemse, previsto, ecfcoo) VALUES (:c, :c, :c, :e, :e, "
                                   ":r, :p, 'DAV', 'V', 0, 0, 1, :f, :n, :s, :prev, :coo)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("e"), emissao}, {QStringLiteral("r"), resp},
                     {QStringLiteral("p"), posicao}, {QStringLiteral("f"), codfil}, {QStringLiteral("n"), OuNulo(nvenda)},
                     {QStringLiteral("s"), OuNulo(itemse)},
                     {QStringLiteral("prev"), previsto.isValid() ? QVariant(previsto) : QVariant(QDateTime(QDate(1900, 1, 1), QTime(0, 1)))},
                     {QStringLiteral("coo"), OuNulo(ecfcoo)}});
    }
    // The item has its own position, separate from the order's: "C" cancels a single line while
    // the order stays open.
    void Item(int dav, int seq, int produto, const QString &posicao = QStringLiteral("F"))
    {
        SQL_Executa(QStringLiteral("INSERT INTO davpre_i (codigo, seq, codprod, posicao, quant, unitario, descacres) "
                                   "VALUES (:c, :s, :p, :pos, 1, 10, 0)"),
                    {{QStringLiteral("c"), dav}, {QStringLiteral("s"), seq}, {QStringLiteral("p"), produto}, {QStringLiteral("pos"), posicao}});
    }
    // The execution of an item: fraction 1 by `f1`, fraction 2 by `f2` (0: none).
    void Execucao(int dav, int seq, int f1, const QDateTime &i1, const QDateTime &e1, int f2 = 0, const QDateTime &i2 = {},
                  const QDateTime &e2 = {})
    {
        // An invalid date becomes a typed null. A start with a null end is how the tests describe
        // a fraction still under way.
        const auto dt = [](const QDateTime &d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDateTime)); };
        SQL_Executa(QStringLiteral("INSERT INTO davpre_if (codigo, seq, funario, dtinifracao, dtfimfracao, funario2, dtinifracao2, "
                                   "dtfimfracao2) VALUES (:c, :s, :f1, :i1, :e1, :f2, :i2, :e2)"),
                    {{QStringLiteral("c"), dav}, {QStringLiteral("s"), seq}, {QStringLiteral("f1"), f1}, {QStringLiteral("i1"), dt(i1)},
                     {QStringLiteral("e1"), dt(e1)}, {QStringLiteral("f2"), f2 > 0 ? QVariant(f2) : Nulo()},
                     {QStringLiteral("i2"), dt(i2)}, {QStringLiteral("e2"), dt(e2)}});
    }
    // A sale of service rows (quantity, unit price) on `quando`.
    int VendaServicos(const QDateTime &quando, double valor, double descAcres, const QList<QPair<double, double>> &linhas,
                      const QString &cancelado = {}, int produto = 50)
    {
        // `valor` is the net total and is not checked against the rows, so the caller must keep
        // them in step: two at 25 with -5 need 45.
        const int v = Venda(quando, valor, descAcres, cancelado);
        // Quantities are passed as positive numbers and negated here, because a sale takes goods
        // out in the ledger.
        for (const auto &[q, u] : linhas) Razao(QStringLiteral("VE"), v, produto, -q, u, 1);
        return v;
    }

    // One row of the monitoring result. The object count and the ticket stay variants so that a
    // test can tell null from zero.
    struct Dia
    {
        QString dia;
        int ordem = 0;
        QVariant objetos, ticket;
        int servicos = 0;
        double faturamento = 0, preco = 0;
    };
    // Runs the monitoring query and returns its rows in the order the query gives them. Passing
    // `resumo` also computes the totals; the projection needs the working days and the planned
    // value, whose defaults are zero.
    QList<Dia> Monitoramento(const QDate &inicio, const QDate &fim, bool todas = false, ResumoMonitoramento *resumo = nullptr,
                             int diasUteis = 0, Currency planejado = {})
    {
        ParametrosMonitoramentoServicos p;
        p.inicio = inicio;
        p.fim = fim;
        p.todasFiliais = todas;
        TQuery q;
        SQL_Consulta(MontaMonitoramentoServicos(p), &q);
        QList<Dia> r;
        for (q.First(); !q.Eof(); q.Next()) {
            Dia d;
            d.dia = DiaMonitoramento(q.FieldByName(QStringLiteral("dia")).Value().toDate());
            d.ordem = q.FieldByName(QStringLiteral("diascorridos")).AsInteger();
            d.objetos = q.FieldByName(QStringLiteral("objetos")).Value();
            d.ticket = q.FieldByName(QStringLiteral("ticketmedio")).Value();
            d.servicos = q.FieldByName(QStringLiteral("servicos")).AsInteger();
            d.faturamento = Currency::fromVariant(q.FieldByName(QStringLiteral("faturamento")).Value()).toDouble();
            d.preco = Currency::fromVariant(q.FieldByName(QStringLiteral("precomedio")).Value()).toDouble();
            r << d;
        }
        // The summary works on the same open query that the loop has just walked to its end, so it
        // has to be made before q goes out of scope.
        if (resumo) *resumo = ResumeMonitoramento(q, diasUteis, planejado);
        return r;
    }
    // Ten days of April 2024, each one serviced object and one service of 100.
    void DezDias(int ano = 2024, int mes = 4)
    {
        // Orders 201 to 210 all use object 1. It counts once on each day, so the ten days add up
        // to ten objects, not one.
        for (int d = 1; d <= 10; ++d) {
            const QDateTime quando(QDate(ano, mes, d), QTime(10, 0));
            Dav(200 + d, QStringLiteral("F"), quando, VendaServicos(quando, 100, 0, {{1, 100}}), 1);
        }
    }
};

// Each day isolates one rule, and the excluded rows carry amounts that would visibly change the
// expected figures if they were counted.
TEST_F(MonitoramentoServicosTest, MonitoringCountsServicesRevenueAndObjectsPerDay)
{
    const QDateTime d4(QDate(2024, 3, 4), QTime(10, 0)), d5(QDate(2024, 3, 5), QTime(9, 0)), d6(QDate(2024, 3, 6), QTime(9, 0));
    // day 4: two services and a product of one sale, two of another with its discount spread (45 of 50)
    const int a = VendaServicos(d4, 115, 0, {{1, 60}, {1, 40}});
    // The product's 15 is part of the sale's 115 but must not reach the service revenue.
    Razao(QStringLiteral("VE"), a, 52, -1, 15, 1);
    Dav(1, QStringLiteral("F"), d4, a, 1);
    Dav(2, QStringLiteral("F"), d4, VendaServicos(d4.addSecs(3600), 45, -5, {{2, 25}}), 2);
    // day 5: the order lost its sale link (found again by its coupon); a cancelled sale and a reversed row never count
    const int c = VendaServicos(d5, 80, 0, {{1, 80}});
    // Counting this reversed row would raise day 5 from 80 to 179.
    Razao(QStringLiteral("VE"), c, 50, -1, 99, 1, QStringLiteral("RET"));
    // The sale link is left empty and the coupon column gets the sale's number, which is the only
    // thing tying this order to its sale.
    Dav(3, QStringLiteral("F"), d5.addSecs(-3600), {}, 3, {}, 1, 3, c);
    // If the cancelled sale counted, day 5 would show 110 of revenue and two objects.
    Dav(4, QStringLiteral("F"), d5, VendaServicos(d5, 30, 0, {{1, 30}}, QStringLiteral("S")), 1);
    // day 6: no serviced object; day 7: another branch's order
    Dav(5, QStringLiteral("F"), d6, VendaServicos(d6, 20, 0, {{1, 20}}), {});
    // VendaServicos takes no branch, so only the order's branch 2 keeps this day out of the
    // single-branch result.
    Dav(6, QStringLiteral("F"), d6.addDays(1), VendaServicos(d6.addDays(1), 45, 0, {{1, 45}}), 2, {}, 2);

    ResumoMonitoramento r;
    const QList<Dia> dias = Monitoramento(QDate(2024, 3, 1), QDate(2024, 3, 31), false, &r);
    ASSERT_EQ(dias.size(), 3);
    EXPECT_EQ(dias[0].dia, QStringLiteral("04/Mar"));
    EXPECT_EQ(dias[0].ordem, 1);
    // Services count sale rows, not quantities: two rows in the first sale and one in the second,
    // though the second sold two units.
    EXPECT_EQ(dias[0].servicos, 3);
    // The first sale brings 60 + 40 and the second 50 - 5, together 145.
    EXPECT_DOUBLE_EQ(dias[0].faturamento, 145);
    // The average price divides by the quantity sold, not by the row count: 145 / (1 + 1 + 2) =
    // 36.25.
    EXPECT_DOUBLE_EQ(dias[0].preco, 36.25);
    EXPECT_EQ(dias[0].objetos.toInt(), 2);
    // The ticket divides the revenue by the serviced objects: 145 / 2 = 72.5.
    EXPECT_DOUBLE_EQ(Currency::fromVariant(dias[0].ticket).toDouble(), 72.5);
    // The recovered link is written back to the order, so running the monitoring changes data as
    // well as reading it.
    EXPECT_EQ(Int(QStringLiteral("SELECT nvenda FROM davpre WHERE codigo = 3")), c);
    EXPECT_EQ(dias[1].dia, QStringLiteral("05/Mar"));
    EXPECT_EQ(dias[1].servicos, 1);
    EXPECT_DOUBLE_EQ(dias[1].faturamento, 80);
    EXPECT_EQ(dias[1].objetos.toInt(), 1);
    // a day without a serviced object: no count, no ticket
    EXPECT_EQ(dias[2].ordem, 3);
    // Null rather than zero: with no object there is nothing to divide the 20 by, yet the day and
    // its revenue stay in the list.
    EXPECT_TRUE(dias[2].objetos.isNull());
    EXPECT_TRUE(dias[2].ticket.isNull());
    EXPECT_EQ(r.dias, 3);
    EXPECT_EQ(r.objetos, Currency(3));
    // Totals over the three days: 3 + 1 + 1 services and 145 + 80 + 20 = 245 of revenue, hence 245
    // / 5 = 49 per service.
    EXPECT_EQ(r.servicos, Currency(5));
    EXPECT_EQ(r.faturamento, Currency(245));
    EXPECT_EQ(r.faturamentoPorServico, Currency(49));
    EXPECT_FALSE(r.projecao);

    // with multi-analysis the other branch's day is there
    EXPECT_EQ(Monitoramento(QDate(2024, 3, 1), QDate(2024, 3, 31), true).size(), 4);
}

// Ten days of 100 give a daily average of 100, which is spread over the working days passed in.
TEST_F(MonitoramentoServicosTest, ProjectionOverTheMonthsWorkingDays)
{
    DezDias();
    ResumoMonitoramento r;
    Monitoramento(QDate(2024, 4, 1), QDate(2024, 4, 30), false, &r, 22, Currency(2000));
    ASSERT_TRUE(r.projecao);
    EXPECT_EQ(r.dias, 10);
    // Working days minus the days that have rows: 22 - 10 = 12.
    EXPECT_EQ(r.diasRestantes, 12);
    // 1000 / 10 days x 22 working days = 2200; objects and services go from 10 to 22 in the same
    // way.
    EXPECT_EQ(r.faturamentoProjetado, Currency(2200));
    EXPECT_EQ(r.objetosProjetados, Currency(22));
    EXPECT_EQ(r.servicosProjetados, Currency(22));
    EXPECT_EQ(r.ticketProjetado, Currency(100));
    // The comparison with the plan uses the actual revenue, not the projected one: 1000 - 2000 =
    // -1000, and 1000 is 50% of 2000.
    EXPECT_EQ(r.diferenca, Currency(-1000));
    EXPECT_EQ(r.percentualMeta, Currency(50));
    // fewer working days than days listed: a negative remainder, a projection below the actual values
    Monitoramento(QDate(2024, 4, 1), QDate(2024, 4, 30), false, &r, 8, Currency(2000));
    // 8 - 10 = -2; the remainder is not clamped at zero, and the projection becomes 100 x 8 = 800.
    EXPECT_EQ(r.diasRestantes, -2);
    EXPECT_EQ(r.faturamentoProjetado, Currency(800));
    EXPECT_EQ(r.objetosProjetados, Currency(8));
}

TEST_F(MonitoramentoServicosTest, MonitoringScreenProjectsTheChosenMonthAndKeepsItsInputs)
{
    // The screen offers only a month and applies it to the current year, so the data must be
    // created in that year too.
    const int ano = QDate::currentDate().year();
    DezDias(ano, 1);
    QStringList texto;
    // The hook receives the report instead of a printer and overwrites `texto` on every print. It
    // holds a reference to a local, so it must be removed before the test ends.
    TFormRelat::DefineSaida([&](const RelDocumento &d, bool, const QString &) { texto = d.textos(0); });
    {
        TFormVndRelatMonitoramentoServicos f;
        f.show();
        EXPECT_FALSE(f.boxMes->isVisible());
        f.boxProjecao->setChecked(true);
        // Ticking the projection swaps the date fields for the month panel.
        EXPECT_TRUE(f.pnlProjecao->isVisible());
        EXPECT_FALSE(f.edtD1->isVisible());
        // No month is selected at first, so confirming must be refused before any report is made.
        EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("Favor informar o campo \"Mês de análise\"."));
        f.boxMes->setCurrentIndex(0);
        f.edtDiasUteis->setText(QStringLiteral("22"));
        f.edtValorPlanejado->SetValor(Currency(2000));
        f.btnOkClick();
        // Confirming turns the chosen month into its first and last day and puts them in the
        // hidden date fields.
        EXPECT_EQ(f.edtD1->Data(), QDate(ano, 1, 1));
        EXPECT_EQ(f.edtD2->Data(), QDate(ano, 1, 31));
    }
    EXPECT_TRUE(texto.join(u'\n').contains(QStringLiteral("Relatório de Monitoramento de Serviços no mês de Janeiro")));
    EXPECT_TRUE(texto.join(u'\n').contains(QStringLiteral("Diferença:")));
    EXPECT_TRUE(texto.join(u'\n').contains(QStringLiteral("01/Jan")));
    {
        // the next opening restores the projection
        TFormVndRelatMonitoramentoServicos f;
        f.show();
        // This is a new form object, so the values can only come from what the first one stored
        // outside itself.
        EXPECT_TRUE(f.boxProjecao->isChecked());
        EXPECT_EQ(f.edtDiasUteis->text(), QStringLiteral("22"));
        EXPECT_EQ(f.boxMes->currentIndex(), 0);
        f.boxProjecao->setChecked(false);
        // Turning the projection off also clears its inputs, so an old plan cannot slip into a
        // plain period report.
        EXPECT_TRUE(f.edtDiasUteis->text().isEmpty());
        EXPECT_TRUE(f.edtValorPlanejado->Valor().isZero());
        f.edtD1->SetData(QDate(ano, 1, 5));
        f.edtD2->SetData(QDate(ano, 1, 2));
        EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("Data inicial não pode ser maior que final."));
        f.edtD2->SetData(QDate(ano, 1, 6));
        f.btnOkClick();
    }
    // These dates appear only in the second print, which proves that `texto` no longer holds the
    // January projection.
    EXPECT_TRUE(texto.join(u'\n').contains(QStringLiteral("entre 05/01/%1 a 06/01/%1").arg(ano)));
    EXPECT_FALSE(texto.join(u'\n').contains(QStringLiteral("Diferença:")));
    TFormRelat::DefineSaida({});
}

class AnaliticoServicosTest : public Povoado<MonitoramentoServicosTest>
{
protected:
    void Povoa() override
    {
        // a finished order, both fractions done
        Dav(10, QStringLiteral("F"), As(8, 0), {}, 1, As(10, 0));
        Item(10, 1, 50);
        // Both fractions have an end time, which makes the item concluded. MARIA does only the
        // second, so a filter by her must look at both executors.
        Execucao(10, 1, 1, As(9, 0), As(9, 50), 2, As(9, 50), As(10, 10));
        // an open order: a one-fraction service under way, a cancelled item, a product, a service nobody took
        Dav(11, QStringLiteral("A"), As(8, 30), {}, 2, As(10, 0), 1, 4);
        Item(11, 1, 51);
        // Started at 9:20 with 45 minutes planned, the item is forecast for 10:05, five minutes
        // after the order's promised 10:00.
        Execucao(11, 1, 2, As(9, 20), {});
        Item(11, 2, 50, QStringLiteral("C"));
        Item(11, 3, 52);
        // Gets no execution row at all, unlike 11.1, whose second fraction does not exist for its
        // service.
        Item(11, 4, 50);
        // never: a cancelled order, another branch's, one outside the period
        Dav(12, QStringLiteral("C"), As(8, 0), {}, 1, As(10, 0));
        Item(12, 1, 50);
        Dav(13, QStringLiteral("A"), As(8, 0), {}, 1, As(10, 0), 2);
        Item(13, 1, 50);
        // Issued on 6 March while its promised time stays on 4 March, so the promised time alone
        // does not bring an order into the period.
        Dav(14, QStringLiteral("A"), As(8, 0).addDays(2), {}, 1, As(10, 0));
        Item(14, 1, 50);
    }
    static QDateTime As(int h, int m) { return QDateTime(QDate(2024, 3, 4), QTime(h, m)); }

    // "order.seq" of the lines kept
    QStringList Linhas(const QString &status = QStringLiteral("Todos"), qint64 funario = 0, qint64 modelo = 0, qint64 cliente = 0,
                       qint64 servico = 0, QList<QVariantMap> *campos = nullptr)
    {
        // A zero in a code filter means no restriction. `campos`, when given, also receives every
        // column of each line.
        ParametrosAnaliticoServicos p;
        p.inicio = QDate(2024, 3, 4);
        p.fim = QDate(2024, 3, 5);
        p.status = status;
        p.funario = funario;
        p.modelo = modelo;
        p.cliente = cliente;
        p.servico = servico;
        // Fixing the current time keeps the status independent of the clock of the machine running
        // the tests.
        p.agora = As(9, 50);
        TQuery q;
        SQL_Consulta(MontaAnaliticoServicos(p), &q);
        QStringList r;
        for (q.First(); !q.Eof(); q.Next()) {
            r << QStringLiteral("%1.%2").arg(q.FieldByName(QStringLiteral("codigo")).AsInteger()).arg(q.FieldByName(QStringLiteral("seq")).AsInteger());
            if (campos) {
                QVariantMap m;
                // Names are lowered because the case of column names can differ between engines;
                // look-ups in the map must use lower case.
                for (int i = 0; i < q.FieldCount(); ++i) m.insert(q.Fields(i).FieldName().toLower(), q.Fields(i).Value());
                *campos << m;
            }
        }
        return r;
    }
};

TEST_F(AnaliticoServicosTest, ListsTheServiceItemsWithTheirTeamsForecastAndStatus)
{
    QList<QVariantMap> c;
    // "Todos" leaves out the concluded items of finished orders
    EXPECT_EQ(Linhas(QStringLiteral("Todos"), 0, 0, 0, 0, &c), (QStringList{"11.1", "11.4"}));
    // Must be fatal, since the checks below index both lines.
    ASSERT_EQ(c.size(), 2);
    EXPECT_EQ(c[0].value(QStringLiteral("equipe1")).toString(), QStringLiteral("MARIA"));
    EXPECT_EQ(c[0].value(QStringLiteral("previsto1")).toDateTime(), As(10, 5));
    // "<< N/D >>" marks a fraction the service does not have, while "Nao Informado" marks one that
    // nobody has taken yet.
    EXPECT_EQ(c[0].value(QStringLiteral("equipe2")).toString(), QStringLiteral("<< N/D >>"));
    EXPECT_TRUE(c[0].value(QStringLiteral("previsto2")).isNull());
    EXPECT_EQ(c[0].value(QStringLiteral("status")).toString(), QStringLiteral("A"));
    EXPECT_EQ(c[0].value(QStringLiteral("placa")).toString(), QStringLiteral("ABC2"));
    EXPECT_EQ(c[1].value(QStringLiteral("equipe1")).toString(), QStringLiteral("Nao Informado"));
    EXPECT_EQ(c[1].value(QStringLiteral("equipe2")).toString(), QStringLiteral("Nao Informado"));

    EXPECT_EQ(Linhas(QStringLiteral("Concluído")), (QStringList{"10.1"}));
    // At 9:50 the promised 10:00 has not passed, so both open items are in alert and none is late.
    EXPECT_EQ(Linhas(QStringLiteral("Alerta")), (QStringList{"11.1", "11.4"}));
    EXPECT_TRUE(Linhas(QStringLiteral("Atrasado")).isEmpty());
    // the executor of either fraction, the model's name, the customer, the service
    EXPECT_EQ(Linhas(QStringLiteral("Todos"), 2), (QStringList{"11.1"}));
    EXPECT_EQ(Linhas(QStringLiteral("Concluído"), 2), (QStringList{"10.1"}));
    EXPECT_EQ(Linhas(QStringLiteral("Concluído"), 0, 7), (QStringList{"10.1"}));
    // Order 11 is for object 2, a UNO, and the only GOL line is concluded, so nothing is left.
    EXPECT_TRUE(Linhas(QStringLiteral("Todos"), 0, 7).isEmpty());
    EXPECT_EQ(Linhas(QStringLiteral("Todos"), 0, 0, 4), (QStringList{"11.1", "11.4"}));
    EXPECT_EQ(Linhas(QStringLiteral("Todos"), 0, 0, 0, 51), (QStringList{"11.1"}));
    ParametrosAnaliticoServicos p;
    p.inicio = p.fim = QDate(2024, 3, 4);
    p.todasFiliais = true;
    TQuery q;
    EXPECT_EQ(SQL_Consulta(MontaAnaliticoServicos(p), &q), 3);
}

TEST_F(AnaliticoServicosTest, ScreenPrintsWithTheFractionAndTicketCaptions)
{
    // Only the first fraction gets a name, so the report must show "Equipe Lavagem" beside the
    // fallback "Equipe 2".
    Config(QStringLiteral("SeFracao1"), QStringLiteral("Lavagem"));
    Config(QStringLiteral("NomeComanda"), QStringLiteral("Prisma"));
    Config(QStringLiteral("ServCtrl"), QStringLiteral("1"));
    QString texto;
    TFormRelat::DefineSaida([&](const RelDocumento &d, bool, const QString &) { texto = d.textos(0).join(u'\n'); });
    {
        TFormVndRelatAnaliticoServicos f;
        f.show();
        EXPECT_EQ(f.lblModelo->text(), QStringLiteral("Automóveis: ( 0 - Todos )"));
        EXPECT_EQ(f.lblNomeFunario->text(), QStringLiteral(" Geral"));
        // A period without orders must be refused with a message, leaving the form open for the
        // next attempt.
        f.edtDataIni->SetData(QDate(2030, 1, 1));
        f.edtDataFim->SetData(QDate(2030, 1, 2));
        EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("Não foram encontrados dados."));
        f.edtDataIni->SetData(QDate(2024, 3, 4));
        f.edtDataFim->SetData(QDate(2024, 3, 4));
        f.btnOkClick();
    }
    // Removes the hook while `texto` still exists.
    TFormRelat::DefineSaida({});
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório Analítico de Servicos")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Equipe Lavagem")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Equipe 2")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Prisma")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<< N/D >>")));
    EXPECT_FALSE(texto.contains(QStringLiteral("JOAO")));  // the finished order's concluded item
}

} // namespace

// Both codes exist as products, so the outcome depends only on the type that Servico sets.
TEST_F(AnaliticoServicosTest, TheServiceCodeIsLookedUpAmongTheServicesOnly)
{
    TFormVndRelatAnaliticoServicos f;
    f.show();
    f.edtCodServico->setText(QStringLiteral("50"));
    // Setting the text does not move the focus, so the exit handler is called directly.
    f.edtCodServicoExit();
    EXPECT_EQ(f.lblNomeServico->text().trimmed(), QStringLiteral("LAVAGEM"));
    // a product that is no service is not found: the look-up window opens
    int janelas = 0;
    // The script stands in for the user: it counts each dialog that opens. It captures a local by
    // reference and is therefore cleared right after the call.
    Dialogos::SetRoteiro([&](QDialog &) { ++janelas; });
    f.edtCodServico->setText(QStringLiteral("52"));
    f.edtCodServicoExit();
    Dialogos::SetRoteiro({});
    EXPECT_EQ(janelas, 1);
    // The name found for 50 must be cleared, otherwise LAVAGEM would stay beside code 52.
    EXPECT_TRUE(f.lblNomeServico->text().trimmed().isEmpty());
}
