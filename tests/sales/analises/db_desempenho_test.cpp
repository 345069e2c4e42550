// The sales performance analysis and the yearly follow-up over one small year.
#include "AnaliseTest.h"

#include "sales/AcoesVendas.h"
#include "sales/documento/DesempenhoVendas.h"
#include "sales/analises/UnitVndAcompanhamentoAnual.h"
#include "sales/analises/UnitVndDesempenho1.h"

#include "common/AcoesMenuTest.h"
#include "common/ParteDoZip.h"
#include "common/Povoado.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/Dialogos.h"
#include "frame/lookup/ModelosFrame.h"

#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDialog>
#include <QDomDocument>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QMouseEvent>
#include <gtest/gtest.h>


namespace {

// last year, so that the follow-up's year box offers it
const int Ano = QDate::currentDate().year() - 1;

// Spread discounts and percentages carry more decimals than the tests state, so values are rounded
// to two places before they are compared.
Currency R2(const QVariant &v) { return RoundTo(2, Currency::fromVariant(v)); }
// Expected values computed as double take the same rounding, which keeps both sides of a
// comparison alike.
Currency R2(double v) { return RoundTo(2, Currency::fromDouble(v)); }

// Povoa seeds four sales that count, worth 90, 200, 100 and 40, and two returns that count, worth
// 25 and 100, which leaves 305 for the year: 65 in group 1 and 240 in group 2. Beside them lie
// rows that must stay out. Resultado runs the period analysis over this seed, and the yearly and
// screen tests reuse it, so one changed amount moves expectations in many tests.
class DesempenhoTest : public Povoado<AnaliseTest>
{
protected:
    void Povoa() override
    {
        Cliente(3, QStringLiteral("CLIENTE"));
        Cliente(4, QStringLiteral("DEVOLVE"), QStringLiteral("22233344455"));
        Cliente(5, QStringLiteral("REPRESENTANTE"), QStringLiteral("33344455566"));
        Cliente(999999, QStringLiteral("A VISTA"), QStringLiteral("44455566677"));
        Funario(7, QStringLiteral("ANA"));
        Funario(8, QStringLiteral("BETO"));
        Subgrupo(1, QStringLiteral("GRAOS"), 1, QStringLiteral("ALIMENTOS"));
        // Belongs to group 1 like the subgroup above, which gives the drill-down of ALIMENTOS two
        // lines to add up.
        Subgrupo(2, QStringLiteral("MASSAS"), 1);
        Subgrupo(3, QStringLiteral("SABOES"), 2, QStringLiteral("LIMPEZA"));
        ProdutoDe(10, QStringLiteral("ARROZ"), 1);
        ProdutoDe(11, QStringLiteral("MACARRAO"), 2);
        ProdutoDe(12, QStringLiteral("SABAO"), 3);
        // The "09" makes this item a service. It shares subgroup 3 with SABAO, so group 2 mixes
        // goods and services and the item type option has something to separate.
        ProdutoDe(13, QStringLiteral("INSTALACAO"), 3, QStringLiteral("09"));

        // March: 100,00 of goods with 10 % off, ANA's, through the representative; 30,00 paid with credit
        s1_ = Venda(QDateTime(QDate(Ano, 3, 10), QTime(10, 0)), 90, -10);
        // Salesperson 7 and representative 5. No other order names a representative, so grouping
        // by representative must find this sale alone.
        Pedido(s1_, 7, 5);
        // The ledger holds prices before the discount: 2 * 25 + 5 * 10 = 100 against a sale of 90.
        // Each of the two items is therefore worth 45 in the analysis.
        Razao(QStringLiteral("VE"), s1_, 10, -2, 25, 10);
        Razao(QStringLiteral("VE"), s1_, 11, -5, 10, 4);
        Credito(s1_, 30);
        // the year's first minute, to the walk-in customer
        const int s2 = Venda(QDateTime(QDate(Ano, 1, 1), QTime(0, 0)), 200, 0, {}, 999999);
        // The order names no representative, so this sale is absent from that grouping.
        Pedido(s2, 7);
        Razao(QStringLiteral("VE"), s2, 12, -1, 200, 50);
        const int s3 = Venda(QDateTime(QDate(Ano, 2, 3), QTime(9, 0)), 100, 0);
        Pedido(s3, 8);
        Razao(QStringLiteral("VE"), s3, 12, -1, 100, 50);
        // a service without an order: no salesperson
        const int s4 = Venda(QDateTime(QDate(Ano, 4, 8), QTime(9, 0)), 40, 0);
        Razao(QStringLiteral("VE"), s4, 13, -1, 40, 0);
        // not counted: cancelled, marked "RET", of the next year
        const int x = Venda(QDateTime(QDate(Ano, 5, 1), QTime(9, 0)), 10, 0, QStringLiteral("S"));
        Razao(QStringLiteral("VE"), x, 12, -1, 10, 1);
        const int y = Venda(QDateTime(QDate(Ano, 5, 1), QTime(9, 0)), 10, 0);
        Razao(QStringLiteral("VE"), y, 12, -1, 10, 1, QStringLiteral("RET"));
        // Midnight of 1 January is the first moment outside the period, the counterpart of the
        // sale at the first minute of the year.
        const int z = Venda(QDateTime(QDate(Ano + 1, 1, 1), QTime(0, 0)), 10, 0);
        Razao(QStringLiteral("VE"), z, 12, -1, 10, 1);
        // returns: one ARROZ of the March sale, issued in April; a customer who only returned, in June
        Devolucao(1, QStringLiteral("F"), 25, QDateTime(QDate(Ano, 4, 2), QTime(0, 0)), 3, 7, s1_);
        // The ledger row is timed 11:00 while its return is dated midnight of the same day.
        Razao(QStringLiteral("DV"), 1, 10, 1, 25, 10, {}, QDateTime(QDate(Ano, 4, 2), QTime(11, 0)));
        // No sale is named, and customer 4 has bought nothing, so this customer appears with a
        // return alone.
        Devolucao(2, QStringLiteral("F"), 100, QDateTime(QDate(Ano, 6, 5), QTime(0, 0)), 4, 8);
        Razao(QStringLiteral("DV"), 2, 12, 1, 100, 50, {}, QDateTime(QDate(Ano, 6, 5), QTime(11, 0)));
        // The same return with "A" in place of "F" is still open and must not count; if it did,
        // the year would come to 205 instead of 305.
        Devolucao(3, QStringLiteral("A"), 100, QDateTime(QDate(Ano, 6, 5), QTime(0, 0)), 4, 8);
        Razao(QStringLiteral("DV"), 3, 12, 1, 100, 50, {}, QDateTime(QDate(Ano, 6, 5), QTime(11, 0)));
    }

    // The result of a search, one map of field -> value per group code.
    QMap<qint64, QVariantMap> Resultado(const ParametrosDesempenho &par, TotaisDesempenho *totais = nullptr,
                                        QStringList *campos = nullptr)
    {
        // This step comes first: it fills a work table and returns its name, from which both the
        // totals and the grouped result are then read.
        const QString t = MontaAnDesemp(par);
        if (totais) *totais = TotaisPeriodoDesempenho(t);
        const ClausulaSql c = ResultadoDesempenho(par, t, false, true);
        TQuery q;
        SQL_Consulta(c.texto, c.params, &q);
        QMap<qint64, QVariantMap> res;
        for (; !q.Eof(); q.Next()) {
            const QVariantMap linha = LinhaAtual(q);
            res[q.FieldByName(QStringLiteral("CODIGO")).AsLargeInt()] = linha;
            // The list is written from inside the loop, so an empty result leaves the caller's
            // list as it was. The names come from map keys and are in alphabetical order, not in
            // column order.
            if (campos) *campos = linha.keys();
        }
        return res;
    }

    // Number of the March sale, set in Povoa; the April return and the credit test refer to it.
    int s1_ = 0;
};

ParametrosDesempenho Ano2024(AgrupamentoDesempenho ag = AgrupamentoDesempenho::Grupo)
{
    // Runs from 00:00 on 1 January to 23:59 on 31 December of Ano, so the sale in the first minute
    // is in and the one at the next midnight is out.
    ParametrosDesempenho p;
    p.inicio = QDateTime(QDate(Ano, 1, 1), QTime(0, 0));
    p.fim = QDateTime(QDate(Ano, 12, 31), QTime(23, 59));
    p.agrupamento = ag;
    return p;
}

} // namespace

TEST_F(DesempenhoTest, GroupsSalesAndReturnsOfThePeriod)
{
    TotaisDesempenho t;
    const auto r = Resultado(Ano2024(), &t);
    // the midnight sale counted; the cancelled, "RET", next-year and open-return rows not
    EXPECT_EQ(t.vendas, Currency(4));
    EXPECT_EQ(t.devolucoes, Currency(2));
    // The four sales less the two closed returns: 430 - 125 = 305. The March sale enters with its
    // discounted 90, not with the 100 of its ledger rows.
    EXPECT_EQ(R2(t.valor.toDouble()), Currency(90 + 200 + 100 + 40 - 25 - 100));
    ASSERT_EQ(r.keys(), (QList<qint64>{1, 2}));
    const auto &alim = r[1];
    EXPECT_EQ(alim[QStringLiteral("NOME")].toString(), QStringLiteral("ALIMENTOS"));
    // The March sale has two ledger rows in this group but counts as one sale.
    EXPECT_EQ(alim[QStringLiteral("VENDAS")].toInt(), 1);
    EXPECT_EQ(alim[QStringLiteral("DEVOLUCOES")].toInt(), 1);
    // 2 ARROZ and 5 MACARRAO sold, 1 ARROZ returned.
    EXPECT_EQ(R2(alim[QStringLiteral("QUANT")]), Currency(6));
    // the 10 % spread over both items, the return valued with its own header
    EXPECT_EQ(R2(alim[QStringLiteral("VALOR")]), Currency(65));
    // 2 * 10 + 5 * 4 = 40, less the 10 of the returned unit. The discount does not touch the cost.
    EXPECT_EQ(R2(alim[QStringLiteral("CUSTO")]), Currency(30));
    EXPECT_EQ(R2(alim[QStringLiteral("LUCRO")]), Currency(35));
    // N = 1 sale - 1 return = 0: no average
    EXPECT_EQ(R2(alim[QStringLiteral("MITENS")]), Currency(0));
    EXPECT_EQ(R2(alim[QStringLiteral("VLMEDIO")]), Currency(0));
    // FATOR is the group's share of the net value of the whole period, about 21.31 %.
    EXPECT_EQ(R2(alim[QStringLiteral("FATOR")]), R2(65.0 * 100 / 305));
}

TEST_F(DesempenhoTest, GroupingsAndOptions)
{
    {
        // a customer who only returned: N = -1 divides the averages
        const auto r = Resultado(Ano2024(AgrupamentoDesempenho::Clientes));
        ASSERT_TRUE(r.contains(4));
        // One unit back over N = -1 gives +1, and the value -100 / -1 gives +100, so the averages
        // are positive while VALOR below stays negative.
        EXPECT_EQ(R2(r[4][QStringLiteral("MITENS")]), Currency(1));
        EXPECT_EQ(R2(r[4][QStringLiteral("VLMEDIO")]), Currency(100));
        EXPECT_EQ(R2(r[4][QStringLiteral("VALOR")]), Currency(-100));
    }
    {
        // salespeople: the sale without an order has none; the walk-in share of 999999
        ASSERT_TRUE(LeConfig(QStringLiteral("RespAvista")).isEmpty());
        const auto r = Resultado(Ano2024(AgrupamentoDesempenho::Vendedores));
        EXPECT_TRUE(r.contains(7) && r.contains(8));
        // The share goes by number of sales: one of ANA's two went to customer 999999. By value it
        // would be 200 of 290, about 69 %.
        EXPECT_EQ(R2(r[7][QStringLiteral("VENDA_VISTA")]), Currency(50));
        // With no such sale the share is null rather than 0, so a reader has to allow for a
        // missing value.
        EXPECT_TRUE(r[8][QStringLiteral("VENDA_VISTA")].isNull());
    }
    {
        // the representative's rows only, no returns; the totals come from the listed rows
        const auto r = Resultado(Ano2024(AgrupamentoDesempenho::Representante));
        ASSERT_EQ(r.keys(), QList<qint64>{5});
        EXPECT_EQ(r[5][QStringLiteral("DEVOLUCOES")].toInt(), 0);
        // 90 and not 65: the ARROZ returned from this very sale is not deducted under this
        // grouping.
        EXPECT_EQ(R2(r[5][QStringLiteral("VALOR")]), Currency(90));
    }
    {
        // no returns: no column
        ParametrosDesempenho p = Ano2024();
        p.ignorarDevolucoes = true;
        QStringList campos;
        const auto r = Resultado(p, nullptr, &campos);
        // The column is missing from the result rather than filled with zeros, so code that reads
        // it must first know that returns were asked for.
        EXPECT_FALSE(campos.contains(QStringLiteral("DEVOLUCOES")));
        EXPECT_EQ(R2(r[1][QStringLiteral("VALOR")]), Currency(90));
    }
    {
        // services only; the customer filter on sales and returns
        ParametrosDesempenho p = Ano2024();
        p.registroItens = QStringLiteral("Serviços");
        EXPECT_EQ(R2(Resultado(p)[2][QStringLiteral("VALOR")]), Currency(40));
        // Starts again from fresh parameters, so the restriction to services does not carry over
        // to the customer filter.
        p = Ano2024();
        p.filtro = QStringLiteral("Cliente");
        p.codigoFiltro = 4;
        // Customer 4 has two returns of 100, and the one marked "A" stays out here as well.
        EXPECT_EQ(R2(Resultado(p)[2][QStringLiteral("VALOR")]), Currency(-100));
    }
}

TEST_F(DesempenhoTest, CreditComesOffTheSalesHighestLedgerRow)
{
    ParametrosDesempenho p = Ano2024();
    p.ignorarVndCredito = true;
    const QString t = MontaAnDesemp(p);
    TQuery q;
    // Reads the work table itself, since the grouped result would hide which row took the credit.
    // The table name goes into the text and the sale number is bound as a parameter.
    SQL_Consulta(QStringLiteral("SELECT CODPROD, TOTAL FROM %1 WHERE PROCESSO_VE = :p ORDER BY COD").arg(t),
                 {{QStringLiteral("p"), QString::number(s1_)}}, &q);
    // The two items sold. The April return names the same sale but does not show up under this
    // PROCESSO_VE.
    ASSERT_EQ(q.RecordCount(), 2);
    // ARROZ keeps its full share, 50 less 10 %.
    EXPECT_EQ(R2(q.Fields(1).Value()), Currency(45));
    q.Next();
    EXPECT_EQ(q.Fields(0).AsInteger(), 11);
    // The whole credit of 30 comes off this row, 45 - 30 = 15; it is not spread over the items as
    // the discount is.
    EXPECT_EQ(R2(q.Fields(1).Value()), Currency(15));
}

TEST_F(DesempenhoTest, SubgroupsSumToTheirGroup)
{
    const auto r = Resultado(Ano2024());
    // The same period and options as the group result above; with different ones the two sums
    // could not be compared.
    const ClausulaSql c = SubgruposDesempenho(Ano2024(), 1, false);
    TQuery q;
    SQL_Consulta(c.texto, c.params, &q);
    ASSERT_EQ(q.RecordCount(), 2);
    Currency soma;
    // MASSAS 45 first; GRAOS's sale and return in one line
    EXPECT_EQ(q.FieldByName(QStringLiteral("Nome")).AsString(), QStringLiteral("MASSAS"));
    // Lines are rounded before they are added, 45 + 20 = 65, just as a reader would add up the
    // printed figures.
    for (; !q.Eof(); q.Next()) soma += R2(q.FieldByName(QStringLiteral("VALOR")).Value());
    // The loop has left the cursor past the last row, so it goes back to the start and one step
    // on, to GRAOS.
    q.First();
    q.Next();
    // 2 sold less 1 returned.
    EXPECT_EQ(R2(q.FieldByName(QStringLiteral("QUANT")).Value()), Currency(1));
    EXPECT_EQ(soma, R2(r[1][QStringLiteral("VALOR")]));
}

// These functions work on values and text alone, so the test needs neither the fixture nor its
// seed.
TEST(DesempenhoTextos, TotalsBarAndOrdering)
{
    TotaisDesempenho t;
    t.vendas = Currency(2);
    // 2 sales less 2 returns gives a divisor of 0, the case that has to avoid a division.
    t.devolucoes = Currency(2);
    t.quant = Currency(5);
    t.valor = Currency(80);
    t.custo = Currency(0);
    // as many returns as sales: the quantity and the value themselves; no cost: no markup
    auto x = TextosTotais(t);
    EXPECT_EQ(x.mItens, QStringLiteral("5"));
    EXPECT_EQ(x.vlMedio, QStringLiteral("80,00"));
    EXPECT_EQ(x.mkpVenda, QStringLiteral("--"));
    // Now the divisor is 2, so the averages are 5 / 2 = 2,50 and 80 / 2 = 40,00.
    t.devolucoes = Currency(0);
    t.custo = Currency(60);
    x = TextosTotais(t);
    EXPECT_EQ(x.mItens, QStringLiteral("2,50"));
    EXPECT_EQ(x.vlMedio, QStringLiteral("40,00"));
    // The markup is measured on the sale value: (80 - 60) / 80 = 25 %. On the cost it would be
    // 33,33 %.
    EXPECT_EQ(x.mkpVenda, QStringLiteral("25,00%"));

    // The clause of the last click is the state: asking for the same column again flips its
    // direction, and an empty clause starts ascending. The column name comes out in capitals.
    QString o = OrdemPorColuna({}, QStringLiteral("tot3"));
    EXPECT_EQ(o, QStringLiteral(" ORDER BY TOT3"));
    EXPECT_FALSE(OrdemDescendente(o));
    o = OrdemPorColuna(o, QStringLiteral("tot3"));
    EXPECT_TRUE(OrdemDescendente(o));
    EXPECT_EQ(OrdemPorColuna(o, QStringLiteral("tot3")), QStringLiteral(" ORDER BY TOT3"));

    // The extension is added when the file name lacks it. In the third case the dot belongs to a
    // folder and must not pass for an extension.
    for (const auto &[dado, esperado] : QList<QPair<QString, QString>>{{QStringLiteral("/tmp/resultado.xls"), QStringLiteral("/tmp/resultado.xls")},
                                                                        {QStringLiteral("/tmp/resultado"), QStringLiteral("/tmp/resultado.xls")},
                                                                        {QStringLiteral("/tmp/a.b/resultado"), QStringLiteral("/tmp/a.b/resultado.xls")}})
        EXPECT_EQ(NomeExportacaoAnalise(dado), esperado) << dado.toStdString();

    // the optional filters shift the later ones
    EXPECT_EQ(OpcoesFiltroDesempenho(false, true, false, false),
              (QStringList{QStringLiteral("Nenhum"), QStringLiteral("Cliente"), QStringLiteral("Grupo"), QStringLiteral("Subgrupo"),
                           QStringLiteral("Vendedor"), QStringLiteral("Cidade"), QStringLiteral("Fabricante")}));
    // A percentage title names the two months it compares, the earlier one first.
    EXPECT_EQ(TituloPercentualAnual(3), QStringLiteral("(%)Fev -> Mar"));
    EXPECT_EQ(TituloMesAnual(3, 2024), QStringLiteral("Mar/2024"));
}

// --- the yearly follow-up -------------------------------------------------------

namespace {

// Rows are keyed by their code when the query has a cod field, otherwise by a running number from
// 0. The main query has one; the total's single row is reached through first().
QMap<qint64, QVariantMap> Linhas(const QString &sql)
{
    TQuery q;
    SQL_Consulta(sql, &q);
    QMap<qint64, QVariantMap> res;
    for (qint64 n = 0; !q.Eof(); q.Next(), ++n)
        res[q.FindField(QStringLiteral("cod")) ? q.FieldByName(QStringLiteral("cod")).AsLargeInt() : n] = LinhaAtual(q);
    return res;
}

} // namespace

TEST_F(DesempenhoTest, YearlyFollowUpByMonth)
{
    // One parameter object serves the blocks below, which change single options on it; an option
    // left changed carries over into the next block.
    ParametrosDesempenho p = ParametrosAnoDesempenho(Ano);
    {
        const AcompanhamentoAnual a = MontaAcompanhamentoAnual(p);
        // The flag is checked first, because the queries are meant to be read only when the year
        // has data.
        ASSERT_FALSE(a.vazio);
        const auto r = Linhas(a.principal);
        // Groups 1 and 2 both have rows; the references below rely on both keys being there.
        ASSERT_EQ(r.keys(), (QList<qint64>{1, 2}));
        const auto &alim = r[1], &limp = r[2];
        // the net March value; the return lowers its own month
        EXPECT_EQ(R2(alim[QStringLiteral("TOT3")]), Currency(90));
        EXPECT_EQ(R2(alim[QStringLiteral("TOT4")]), Currency(-25));
        // February is empty for this group, so the rise from nothing to 90 shows as 100.
        EXPECT_EQ(R2(alim[QStringLiteral("PER3")]), Currency(100));
        // April holds a return alone. Its negative value gets no percentage, although March before
        // it has a value.
        EXPECT_TRUE(alim[QStringLiteral("PER4")].isNull());
        // A month without any movement is null in the group rows, not 0.
        EXPECT_TRUE(alim[QStringLiteral("TOT1")].isNull());
        EXPECT_TRUE(alim[QStringLiteral("PER1")].isNull());
        // 90 from March less the 25 returned in April.
        EXPECT_EQ(R2(alim[QStringLiteral("SUBTOTAL")]), Currency(65));
        // 200 in January, 100 in February
        EXPECT_EQ(R2(limp[QStringLiteral("PER2")]), Currency(-100));
        const auto tot = Linhas(a.total);
        ASSERT_EQ(tot.size(), 1);
        // In the total row NOME holds the number of groups listed instead of a name.
        EXPECT_EQ(tot.first()[QStringLiteral("NOME")].toInt(), 2);
        // Only LIMPEZA sold in January and February, so the total repeats its figure. The fall of
        // 100 is measured against February's 100; with January's 200 as the base it would be -50.
        EXPECT_EQ(R2(tot.first()[QStringLiteral("PER2")]), Currency(-100));
        // a month whose column sums to 0 shows 0
        EXPECT_EQ(R2(tot.first()[QStringLiteral("PER5")]), Currency(0));
        // 65 from ALIMENTOS and 240 from LIMPEZA, the same 305 the period analysis gives.
        EXPECT_EQ(R2(tot.first()[QStringLiteral("SUBTOTAL")]), Currency(305));
        // ordered by subtotal, largest first
        EXPECT_EQ(Linhas(a.principal).first()[QStringLiteral("COD")].toInt(), 1);
    }
    {
        // without returns March stands alone; services only
        p.ignorarDevolucoes = true;
        const auto r = Linhas(MontaAcompanhamentoAnual(p).principal);
        // The return was the one April row of group 1, so without returns the month goes back to
        // null.
        EXPECT_TRUE(r[1][QStringLiteral("TOT4")].isNull());
        // Returns are switched on again, so the next run differs from the first in the item type
        // alone.
        p.ignorarDevolucoes = false;
        p.registroItens = QStringLiteral("Serviços");
        const auto s = Linhas(MontaAcompanhamentoAnual(p).principal);
        ASSERT_EQ(s.keys(), QList<qint64>{2});
        EXPECT_EQ(R2(s[2][QStringLiteral("SUBTOTAL")]), Currency(40));
        // Back to all item types before the groupings are tried; otherwise the single service,
        // which has no salesperson, would be all that is left.
        p.registroItens = QStringLiteral("Geral");
    }
    {
        // salespeople: the sale without one drops out; representative: no returns
        p.agrupamento = AgrupamentoDesempenho::Vendedores;
        const auto v = Linhas(MontaAcompanhamentoAnual(p).principal);
        EXPECT_EQ(v.keys(), (QList<qint64>{7, 8}));
        // The return carries salesperson 7, so it lowers ANA's April.
        EXPECT_EQ(R2(v[7][QStringLiteral("TOT4")]), Currency(-25));
        p.agrupamento = AgrupamentoDesempenho::Representante;
        const auto rep = Linhas(MontaAcompanhamentoAnual(p).principal);
        ASSERT_EQ(rep.keys(), QList<qint64>{5});
        EXPECT_TRUE(rep[5][QStringLiteral("TOT4")].isNull());
    }
    {
        // nothing in the year
        const AcompanhamentoAnual vazio = MontaAcompanhamentoAnual(ParametrosAnoDesempenho(Ano - 3));
        // The seed reaches no further back than Ano. An empty year is reported through the flag,
        // not as an error.
        EXPECT_TRUE(vazio.vazio);
    }
}

// --- the screens ------------------------------------------------------------------

namespace {

// The text of the first sheet's cells by reference ("A1").
QMap<QString, QString> Celulas(const QString &arquivo)
{
    // A worksheet keeps most of its text in a separate shared table, so both parts of the workbook
    // are needed to read one cell.
    QDomDocument ss, sh;
    ss.setContent(parteDoZip(arquivo, "xl/sharedStrings.xml"));
    sh.setContent(parteDoZip(arquivo, "xl/worksheets/sheet1.xml"));
    QStringList textos;
    const QDomNodeList sis = ss.elementsByTagName(QStringLiteral("si"));
    // The position in this list is the index the cells use, so entries are kept in file order,
    // empty ones included.
    for (int i = 0; i < sis.size(); ++i) textos << sis.at(i).toElement().text();
    QMap<QString, QString> res;
    const QDomNodeList cs = sh.elementsByTagName(QStringLiteral("c"));
    for (int i = 0; i < cs.size(); ++i) {
        const QDomElement e = cs.at(i).toElement();
        const QString v = e.firstChildElement(QStringLiteral("v")).text();
        // A cell of type "s" holds an index into the shared texts; any other cell holds its value
        // directly. An index outside the table gives an empty string.
        res[e.attribute(QStringLiteral("r"))] = e.attribute(QStringLiteral("t")) == u"s" ? textos.value(v.toInt()) : v;
    }
    return res;
}

// The sort mark » or « is part of the column's label, so reading the label also shows the current
// order.
QString Titulo(TDataSet &ds, const QString &campo) { return ds.FieldByName(campo).DisplayLabel(); }

} // namespace

TEST_F(DesempenhoTest, MenuOpensTheAnalyses)
{
    // The models and the actions are registered before the menu entries are tried; each entry is
    // then checked by action, parent menu and the screen it opens.
    RegistraModelosDoFrame(dados());
    RegistraAcoesVendas();
    TelasAbertas telas;
    ConfereAcoesAbremTelas(telas, {{"nVndItensVnd", "nVnd", "FormVndItensVendidos"},
                                   {"nVndAnDes", "nVnd", "FormVndDesempenho1"},
                                   {"nVndAcompAnual", "nVnd", "FormVndAcompanhamentoAnual"}});
}

TEST_F(DesempenhoTest, PerformanceScreenSearchesOrdersDrillsDownAndExports)
{
    RegistraModelosDoFrame(dados());
    TFormVndDesempenho1 f;
    f.show();
    f.edtDt1->SetData(QDate(Ano, 1, 1));
    f.edtDt2->SetData(QDate(Ano, 12, 31));
    f.btnPesquisarClick();
    ASSERT_TRUE(f.EmResultado());
    ASSERT_EQ(f.tQry1.RecordCount(), 2);
    EXPECT_EQ(f.TextoTotal(QStringLiteral("Vendas")), QStringLiteral("4"));
    EXPECT_EQ(f.TextoTotal(QStringLiteral("Devolucoes")), QStringLiteral("2"));
    // The bar shows the same net figure as the totals of the analysis, formatted as text.
    EXPECT_EQ(f.TextoTotal(QStringLiteral("Valor")), QStringLiteral("305,00"));
    // The query returns this field, but the grid starts without it.
    EXPECT_FALSE(f.tQry1.FieldByName(QStringLiteral("pesob")).Visible());

    // Ctrl+click: ascending, then descending
    const int valor = f.tQry1.FieldByName(QStringLiteral("Valor")).Index();
    f.gridGrupoTitleClick(valor);
    // Ascending puts ALIMENTOS with 65 ahead of LIMPEZA with 240; the second click turns them
    // round.
    EXPECT_EQ(Titulo(f.tQry1, QStringLiteral("Valor")), QStringLiteral("Valor »"));
    EXPECT_EQ(f.tQry1.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("ALIMENTOS"));
    f.gridGrupoTitleClick(valor);
    EXPECT_EQ(Titulo(f.tQry1, QStringLiteral("Valor")), QStringLiteral("Valor «"));
    EXPECT_EQ(f.tQry1.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("LIMPEZA"));

    // the subgroups of the current group
    f.tQry1.Last();
    // The drill-down follows the current record. In descending order ALIMENTOS is the last one,
    // which is why the cursor was moved there.
    f.gridGrupoDblClick();
    EXPECT_TRUE(f.gridSub->isVisible());
    EXPECT_EQ(f.lblTitleSubgrupo->text(), QStringLiteral("Subgrupos de ALIMENTOS"));
    EXPECT_EQ(f.tQry2.RecordCount(), 2);
    EXPECT_TRUE(f.TituloListagem(true).startsWith(QStringLiteral("Análise de Vendas do Grupo ALIMENTOS entre ")));
    EXPECT_TRUE(f.TotaisListagem(true).endsWith(QStringLiteral("MIXITENS;VALOR;")));

    // the export: the title in A1, the titles in row 3, the rows from row 4
    QTemporaryDir dir;
    // The export returns the path it wrote, and the checks read that file rather than assume the
    // requested name was kept.
    const QString gravado = f.btnExportarClick(dir.filePath(QStringLiteral("resultado.xls")));
    EXPECT_FALSE(gravado.endsWith(QStringLiteral(".xls.xls")));
    const auto c = Celulas(gravado);
    EXPECT_TRUE(c.value(QStringLiteral("A1")).startsWith(QStringLiteral("Análise do Desempenho de Vendas")))
        << c.value(QStringLiteral("A1")).toStdString();
    EXPECT_TRUE(c.value(QStringLiteral("A1")).contains(QStringLiteral(":: Fator Valor/Grupo/Subgrupo")));
    EXPECT_EQ(c.value(QStringLiteral("B3")), QStringLiteral("Descrição"));
    // The rows keep the descending order chosen on the grid, so LIMPEZA comes first.
    EXPECT_EQ(c.value(QStringLiteral("B4")), QStringLiteral("LIMPEZA"));

    // closing a result goes back to the filters
    EXPECT_FALSE(f.close());
    EXPECT_FALSE(f.EmResultado());
    EXPECT_FALSE(f.gridSub->isVisible());
    // The end date is still 31 December of Ano, so moving the start alone is enough to reverse the
    // range.
    f.edtDt1->SetData(QDate(Ano + 1, 1, 1));
    EXPECT_EQ(Recusa([&] { f.btnPesquisarClick(); }), QStringLiteral("Data inicial não pode ser maior que final."));
}

// The result grid's layout is the user's: a moved column and the fields
// chosen by a plain title click come back on the next search.
TEST_F(DesempenhoTest, PerformanceGridLayoutFollowsTheUser)
{
    RegistraModelosDoFrame(dados());
    // The lambda returns nothing because ASSERT_TRUE, on failure, leaves the function it stands in
    // with a plain return.
    const auto pesquisa = [](TFormVndDesempenho1 &f) {
        f.show();
        f.edtDt1->SetData(QDate(Ano, 1, 1));
        f.edtDt2->SetData(QDate(Ano, 12, 31));
        f.btnPesquisarClick();
        ASSERT_TRUE(f.EmResultado());
    };
    // Lives outside the blocks: each form is destroyed before the next one opens, so a matching
    // layout can only have come from what was stored.
    QStringList movida;
    {
        TFormVndDesempenho1 f;
        pesquisa(f);
        movida = f.gridGrupo->CamposVisiveis();
        // Guards the fixed positions used below, where the third column is moved and the second
        // one removed.
        ASSERT_GE(movida.size(), 4);
        f.gridGrupo->horizontalHeader()->moveSection(2, 0);   // the user drags the third column to the front
        // moveSection counts in visible positions, so the same move on the list gives the expected
        // order.
        movida.move(2, 0);
        ASSERT_EQ(f.gridGrupo->CamposVisiveis(), movida);
        // a width dragged on the titles is kept when the mouse is released there
        QHeaderView *h = f.gridGrupo->horizontalHeader();
        // After the move, the position on screen and the section number differ. Resizing works by
        // section number, so position 1 is translated first, and again when the width is read
        // back.
        h->resizeSection(h->logicalIndex(1), 217);
        // resizeSection alone is no mouse action, so the release that ends a drag is sent by hand.
        // sendEvent delivers it before returning, while the form is still alive.
        QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(h->viewport(), &solta);
    }
    QStringList menos = movida;
    {
        TFormVndDesempenho1 f;
        pesquisa(f);
        EXPECT_EQ(f.gridGrupo->CamposVisiveis(), movida);
        EXPECT_EQ(f.gridGrupo->horizontalHeader()->sectionSize(f.gridGrupo->horizontalHeader()->logicalIndex(1)), 217);
        bool perguntou = false;
        // The script answers the field chooser when it opens, so it has to be set before the title
        // click. The cast to a reference throws if some other dialog appears.
        Dialogos::SetRoteiro([&](QDialog &d) {
            auto &escolha = dynamic_cast<TFormConsultaDispFields &>(d);
            escolha.Marca(movida.at(1), false);
            escolha.btnOkClick();
            perguntou = true;
        });
        emit f.gridGrupo->tituloClicado(0);
        // Removed at once, because the script holds references to local variables of this block.
        Dialogos::SetRoteiro(nullptr);
        EXPECT_TRUE(perguntou);
        menos.removeAt(1);
        EXPECT_EQ(f.gridGrupo->CamposVisiveis(), menos);
    }
    TFormVndDesempenho1 f;
    pesquisa(f);
    // The third form has to bring back both changes together, the moved column and the hidden one.
    EXPECT_EQ(f.gridGrupo->CamposVisiveis(), menos);
}

TEST_F(DesempenhoTest, YearlyScreenShowsOrdersAndBreaksDown)
{
    RegistraModelosDoFrame(dados());
    // with makers on, the optional filters shift: the stored index decides
    GravaConfig(QStringLiteral("Est_InfoFabricItem"), QStringLiteral("TRUE"));
    // Gives SABAO alone the maker 5, so the maker filter at the end has one group to find.
    Exec(QStringLiteral("UPDATE estoque SET fabric = 5 WHERE codigo = 12"));
    // Created after the setting is stored, so that its filter list already includes the makers.
    TFormVndAcompanhamentoAnual f;
    f.show();
    EXPECT_EQ(f.Filtros(), OpcoesFiltroDesempenho(false, true, false, false));
    // The year is looked up by its text, since its position in the box depends on the current
    // date.
    f.boxAno->setCurrentIndex(f.boxAno->findText(QString::number(Ano)));
    f.btnPesquisarClick();
    ASSERT_EQ(f.tQry1.RecordCount(), 2);
    ASSERT_EQ(f.tQry2.RecordCount(), 1);
    EXPECT_EQ(Titulo(f.tQry1, QStringLiteral("tot3")), TituloMesAnual(3, Ano));
    EXPECT_EQ(Titulo(f.tQry1, QStringLiteral("per3")), QStringLiteral("(%)Fev -> Mar"));
    EXPECT_EQ(Titulo(f.tQry2, QStringLiteral("nome")), QStringLiteral(" TOTAL DE REGISTROS "));

    // Ctrl+click twice on a month: » then «; a plain click does nothing
    const int tot1 = f.tQry1.FieldByName(QStringLiteral("tot1")).Index();
    f.gridGrupoTitleClick(tot1, false);
    EXPECT_EQ(Titulo(f.tQry1, QStringLiteral("tot1")), TituloMesAnual(1, Ano));
    f.gridGrupoTitleClick(tot1, true);
    EXPECT_EQ(Titulo(f.tQry1, QStringLiteral("tot1")), TituloMesAnual(1, Ano) + QStringLiteral(" »"));
    f.gridGrupoTitleClick(tot1, true);
    EXPECT_EQ(Titulo(f.tQry1, QStringLiteral("tot1")), TituloMesAnual(1, Ano) + QStringLiteral(" «"));
    // January has 200 for LIMPEZA and nothing for ALIMENTOS, so descending order puts group 2 on
    // top. The double click that follows therefore opens LIMPEZA.
    EXPECT_EQ(f.tQry1.FieldByName(QStringLiteral("cod")).AsInteger(), 2);

    // the subgroups of the group in the total grid
    f.gridGrupoDblClick();
    EXPECT_EQ(f.tQry2.FieldByName(QStringLiteral("Nome")).AsString(), QStringLiteral("SABOES"));

    QTemporaryDir dir;
    // The name is given without an extension, so the path the export returns is the one to open.
    const auto c = Celulas(f.btnExportarClick(dir.filePath(QStringLiteral("anual"))));
    EXPECT_TRUE(c.value(QStringLiteral("A1")).startsWith(QStringLiteral("Acompanhamento Anual de Vendas\nAno ") + QString::number(Ano)));

    // the maker filter through its shifted index
    f.close();
    // The position is taken from the list the screen offers, because a fixed number would point to
    // another filter once the optional ones change.
    f.BoxFiltro->setCurrentIndex(int(f.Filtros().indexOf(QStringLiteral("Fabricante"))));
    f.boxAno->setCurrentIndex(f.boxAno->findText(QString::number(Ano)));
    // Choosing the filter without a code is refused before any search runs.
    EXPECT_EQ(Recusa([&] { f.btnPesquisarClick(); }), QStringLiteral("Favor informar o campo \"Fabricante\"."));
    f.edtFiltro->setText(QStringLiteral("5"));
    f.btnPesquisarClick();
    // SABAO is the one product of maker 5, so ALIMENTOS drops out of the list.
    ASSERT_EQ(f.tQry1.RecordCount(), 1);
    EXPECT_EQ(f.tQry1.FieldByName(QStringLiteral("cod")).AsInteger(), 2);

    // a year without sales
    f.close();
    f.boxAno->setCurrentIndex(4);
    // The maker filter is taken off, so the refusal below can come from the empty year alone.
    f.BoxFiltro->setCurrentIndex(0);
    EXPECT_EQ(Recusa([&] { f.btnPesquisarClick(); }), QStringLiteral("Registro não encontrado!"));
    // A search that finds nothing leaves the screen at its filters, ready for another try.
    EXPECT_FALSE(f.EmResultado());
}
