// Items whose consumption period ran out on a reference date.
#include "AnaliseTest.h"
#include "common/Povoado.h"
#include "common/RelatoriosCapturados.h"

#include "sales/documento/ConsumoVencido.h"

#include <gtest/gtest.h>

namespace {

// Povoa seeds customers 3 to 6 with sales of one product that lasts 30 days and one with period 0.
// Linhas runs the query for a reference date and an optional filter, and the tests compare which
// customer and product pairs come back. The screen test goes through the form over the same seed.
class ConsumoVencidoTest : public Povoado<AnaliseTest>
{
protected:
    void Povoa() override
    {
        for (int c = 3; c <= 6; ++c) Cliente(c, QStringLiteral("CLIENTE %1").arg(c), QStringLiteral("1112223334%1").arg(c));
        Produto(30, QStringLiteral("CAFE"));
        Produto(31, QStringLiteral("SAL"));
        // With 30 days, a sale on 1 March runs out on 31 March, the reference date used in most of
        // the checks.
        Exec(QStringLiteral("UPDATE estoque SET tpconsumo = 30 WHERE codigo = 30"));
        Exec(QStringLiteral("UPDATE estoque SET tpconsumo = 0 WHERE codigo = 31"));
        // A time in mid-afternoon shows that the period is counted in whole days: the reference
        // dates carry no time at all.
        const QDateTime marco(QDate(2024, 3, 1), QTime(15, 0));
        Razao(QStringLiteral("VE"), Venda(marco, 20, 0, {}, 3), 30, -2, 10, 4);
        Razao(QStringLiteral("VE"), Venda(QDateTime(QDate(2024, 3, 10), QTime(9, 0)), 3, 0, {}, 3), 31, -1, 3, 1);
        // never: cancelled, reversed
        Razao(QStringLiteral("VE"), Venda(marco, 20, 0, QStringLiteral("S"), 4), 30, -2, 10, 4);
        Razao(QStringLiteral("VE"), Venda(marco, 20, 0, {}, 5), 30, -2, 10, 4, QStringLiteral("RET"));
        // two sales of one day: one line
        Razao(QStringLiteral("VE"), Venda(marco, 20, 0, {}, 6), 30, -2, 10, 4);
        // One hour later is still 1 March. The quantities differ, 2 and 5, so the test can tell
        // which one the merged line shows.
        segunda_ = Venda(marco.addSecs(3600), 50, 0, {}, 6);
        Razao(QStringLiteral("VE"), segunda_, 30, -5, 10, 4);
    }

    // customer -> {field -> value} of product `produto`
    QMap<int, QVariantMap> Linhas(const QDate &d, const QString &filtro = QStringLiteral("Nenhum"), qint64 codigo = 0)
    {
        ParametrosConsumoVencido p;
        p.referencia = d;
        p.filtro = filtro;
        p.codigo = codigo;
        const ClausulaSql c = ConsultaConsumoVencido(p);
        TQuery q;
        SQL_Consulta(c.texto, c.params, &q);
        // The key packs customer and product as customer * 100 + product, so customer 3 with
        // product 30 becomes 330. This works while product codes stay below 100.
        QMap<int, QVariantMap> r;
        for (q.First(); !q.Eof(); q.Next())
            r.insert(q.FieldByName(QStringLiteral("CodCli")).AsInteger() * 100 + q.FieldByName(QStringLiteral("codigo")).AsInteger(), LinhaAtual(q));
        return r;
    }

    // Number of customer 6's second sale, known once Venda has returned it in Povoa.
    int segunda_ = 0;
};

TEST_F(ConsumoVencidoTest, ThePeriodRunsOutOnTheReferenceDateOnly)
{
    const auto r = Linhas(QDate(2024, 3, 31));
    // Customers 4 and 5 bought the same item on the same day, but the cancelled sale and the "RET"
    // row keep them out.
    EXPECT_EQ(r.keys(), (QList<int>{330, 630}));
    // The day before and the day after are both empty, so the match is on the exact date: an item
    // that ran out earlier is not listed again.
    EXPECT_TRUE(Linhas(QDate(2024, 3, 30)).isEmpty());
    EXPECT_TRUE(Linhas(QDate(2024, 4, 1)).isEmpty());
    // period 0: the day of the sale itself
    EXPECT_EQ(Linhas(QDate(2024, 3, 10)).keys(), (QList<int>{331}));
    // one line for two sales: the higher number, the smaller quantity
    EXPECT_EQ(r[630].value(QStringLiteral("CODOFF")).toInt(), segunda_);
    // Neither the sum of 7 nor the 5 of the sale whose number is shown.
    EXPECT_DOUBLE_EQ(Currency::fromVariant(r[630].value(QStringLiteral("QUANT"))).toDouble(), 2.0);
    EXPECT_EQ(Linhas(QDate(2024, 3, 31), QStringLiteral("Cliente"), 6).keys(), (QList<int>{630}));
    // SAL was sold on 10 March with period 0, so the item filter finds nothing on 31 March.
    EXPECT_TRUE(Linhas(QDate(2024, 3, 31), QStringLiteral("Item"), 31).isEmpty());
}

TEST_F(ConsumoVencidoTest, TitleAndGroups)
{
    ParametrosConsumoVencido p;
    p.referencia = QDate(2024, 3, 31);
    p.filtro = QStringLiteral("Cliente");
    p.codigo = 6;
    // The trailing space is deliberate input: the title must come out without it.
    p.nomeFiltro = QStringLiteral("CLIENTE 6 ");
    EXPECT_EQ(TituloConsumoVencido(p),
              QStringLiteral("Relação de Itens com Consumo Vencido - Data Referência: 31/03/2024\nFiltro Cliente:  6 - CLIENTE 6"));
    EXPECT_TRUE(GruposConsumoVencido(true, false).startsWith(QStringLiteral("CODFIL|")));
    EXPECT_TRUE(GruposConsumoVencido(false, true).endsWith(QStringLiteral("'  Vendedor: ' + CODVENDEDOR + '.' + VENDEDOR")));
    // The customer filter still applies, so opening the query to all branches gives one row, and
    // that row has to carry its branch code.
    p.todasFiliais = true;
    const ClausulaSql c = ConsultaConsumoVencido(p);
    TQuery q;
    // SQL_Consulta returns the number of rows, which is checked before a field is read.
    ASSERT_EQ(SQL_Consulta(c.texto, c.params, &q), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("codfil")).AsInteger(), 1);
}

} // namespace

#include "sales/analises/UnitVndItensConsumoVencido.h"

#include "frame/controls/Edits.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/datareports/FormRelat.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

TEST_F(ConsumoVencidoTest, ScreenPrintsGroupedByCustomer)
{
    RelatoriosCapturados saida;
    QList<RelDocumento> &impressos = saida.documentos;
    {
        TFormVndItensConsumoVencido f;
        f.show();
        f.edtData->SetData(QDate(2024, 3, 31));
        // Position 6 is the customer filter, as the message two lines down confirms; choosing it
        // brings up the field for the code.
        f.BoxFiltro->setCurrentIndex(6);
        EXPECT_TRUE(f.GetFiltro->isVisible());
        EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("Favor informar o campo \"Cliente\"."));
        // Customer 4 exists, but its one sale is cancelled. The refusal comes from the empty
        // result, not from an unknown code.
        f.GetFiltro->setText(QStringLiteral("4"));
        EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("Registro não encontrado."));
        // The 4 stays typed in the field, yet the report prints: without a filter chosen, the code
        // is ignored.
        f.BoxFiltro->setCurrentIndex(0);
        f.btnOkClick();
        ASSERT_EQ(impressos.size(), 1);
    }
}

} // namespace
