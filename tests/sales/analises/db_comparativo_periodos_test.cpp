// Items sold compared between listed periods.
#include "AnaliseTest.h"
#include "common/Povoado.h"
#include "common/RelatoriosCapturados.h"

#include "sales/documento/ComparativoPeriodos.h"

#include "frame/db/Transacao.h"

#include <gtest/gtest.h>

namespace {

// Fixed at 10:00, so a seeded sale falls inside its day and away from the midnight edges of a
// period.
QDateTime Dia(int mes, int dia) { return QDateTime(QDate(2024, mes, dia), QTime(10, 0)); }
// The last day is found by going one month past the first and one day back, so month lengths need
// no table: Mes(4) runs from 2024-04-01 to 2024-04-30.
PeriodoComparativo Mes(int mes) { return {QDate(2024, mes, 1), QDate(2024, mes, 1).addMonths(1).addDays(-1)}; }
double N(const QVariant &v) { return Currency::fromVariant(v).toDouble(); }

// Povoa seeds five sales and two returns over March to May. Roda builds the comparison for a list
// of periods and reads its two queries into maps, which the tests check against figures worked out
// by hand from that seed. A row added or changed in Povoa therefore shifts the expected sums, and
// the five sales counted at the end of the screen test.
class ComparativoPeriodosTest : public Povoado<AnaliseTest>
{
protected:
    void Povoa() override
    {
        Cliente(3, QStringLiteral("CLIENTE"));
        Cliente(4, QStringLiteral("OUTRO"), QStringLiteral("22233344455"));
        Subgrupo(1, QStringLiteral("GRAOS"), 1, QStringLiteral("ALIMENTOS"));
        ProdutoDe(10, QStringLiteral("ARROZ"), 1);
        ProdutoDe(11, QStringLiteral("FEIJAO"), 1);
        // The stock comes back as ESTOQUE and is a figure of its own: the ledger rows below do not
        // lower the 7.
        Saldo(10, Currency(7));
        // March: 2 ARROZ; a cancelled sale and a reversed row never count; FEIJAO sold and returned
        Razao(QStringLiteral("VE"), Venda(Dia(3, 5), 20, 0, {}, 3), 10, -2, 10, 4);
        // The cancellation mark sits on the sale itself, while the next row carries its "RET" on
        // the ledger entry. Counting this one would turn March's 2 into 7, counting the other into
        // 5.
        Razao(QStringLiteral("VE"), Venda(Dia(3, 6), 50, 0, QStringLiteral("S"), 3), 10, -5, 10, 4);
        Razao(QStringLiteral("VE"), Venda(Dia(3, 7), 30, 0, {}, 4), 10, -3, 10, 4, QStringLiteral("RET"));
        // The sale number is kept because the return below names the sale it undoes.
        const int f = Venda(Dia(3, 8), 8, 0, {}, 4);
        // Ledger quantities are signed: -1 leaves with the sale and +1 comes back with the return,
        // so FEIJAO nets to zero in March.
        Razao(QStringLiteral("VE"), f, 11, -1, 8, 3);
        Devolucao(1, QStringLiteral("F"), 8, Dia(3, 20), 4, {}, f);
        Razao(QStringLiteral("DV"), 1, 11, 1, 8, 3, {}, Dia(3, 20));
        // April: 1 ARROZ; May: only a return
        Razao(QStringLiteral("VE"), Venda(Dia(4, 5), 10, 0, {}, 3), 10, -1, 10, 4);
        // No sale is named here, so May holds a return with nothing sold against it.
        Devolucao(2, QStringLiteral("F"), 10, Dia(5, 5), 3);
        Razao(QStringLiteral("DV"), 2, 10, 1, 10, 4, {}, Dia(5, 5));
    }

    // Rows are copied out as field-to-value maps, so they can be examined after the transaction is
    // gone.
    struct Resultado
    {
        QList<QVariantMap> produtos, periodos;
    };

    static QList<QVariantMap> Le(const QString &sql) { return LinhasDaConsulta(sql); }

    // The run inside a transaction rolled back, as the screen runs it.
    Resultado Roda(const QList<PeriodoComparativo> &periodos, bool sintetico)
    {
        ParametrosComparativo p;
        p.periodos = periodos;
        p.sintetico = sintetico;
        Resultado r;
        // Opened before the comparison is built, so that the work tables filled on the way fall
        // under the rollback.
        TransacaoSql t;
        const ComparativoPeriodos c = MontaComparativoPeriodos(p);
        // Both queries have to be read before Cancela, because the work tables they draw on
        // disappear with it.
        r.produtos = Le(c.produtos);
        r.periodos = Le(c.periodos);
        t.Cancela();
        return r;
    }
};

TEST_F(ComparativoPeriodosTest, CountsWhatEveryAnalysisCountsInBothLayouts)
{
    // Both layouts run over the same seed and must give the same first product row and period
    // sums; the trace tells which of them failed.
    for (bool sintetico : {false, true}) {
        SCOPED_TRACE(sintetico);
        const Resultado r = Roda({Mes(3), Mes(4)}, sintetico);
        // FEIJAO sold and returned in March is left out; cancelled and reversed ARROZ never count
        ASSERT_EQ(r.produtos.size(), 2);
        EXPECT_EQ(r.produtos[0].value(QStringLiteral("CODIGO")).toInt(), 10);
        // ARROZ has one row per period, so this is March's 2 and not the 3 of both months
        // together.
        EXPECT_DOUBLE_EQ(N(r.produtos[0].value(QStringLiteral("QUANT"))), 2.0);
        EXPECT_DOUBLE_EQ(N(r.produtos[0].value(QStringLiteral("ESTOQUE"))), 7.0);
        ASSERT_EQ(r.periodos.size(), 2);
        EXPECT_DOUBLE_EQ(N(r.periodos[0].value(QStringLiteral("VENDA"))), 20.0);
        EXPECT_DOUBLE_EQ(N(r.periodos[0].value(QStringLiteral("CUSTO"))), 8.0);
        // LP is profit over cost: (20 - 8) / 8 = 150 %.
        EXPECT_DOUBLE_EQ(N(r.periodos[0].value(QStringLiteral("LP"))), 150.0);
    }
    const Resultado s = Roda({Mes(3)}, true);
    // Customer 4 counts although its March rows leave no product line: the ARROZ was reversed and
    // the FEIJAO came back. The customer count is thus wider than the buyers behind the listed
    // products.
    EXPECT_EQ(s.periodos[0].value(QStringLiteral("CLIENTES")).toInt(), 2);
}

TEST_F(ComparativoPeriodosTest, ARepeatedPeriodDoublesAndAReturnsOnlyPeriodIsLeftOut)
{
    // March listed twice adds up in one line instead of giving two: 2 + 2 = 4 units and 20 + 20 =
    // 40 in value. May adds no line to either query.
    const Resultado r = Roda({Mes(3), Mes(3), Mes(5)}, false);
    ASSERT_EQ(r.produtos.size(), 1);
    EXPECT_DOUBLE_EQ(N(r.produtos[0].value(QStringLiteral("QUANT"))), 4.0);
    ASSERT_EQ(r.periodos.size(), 1);
    EXPECT_DOUBLE_EQ(N(r.periodos[0].value(QStringLiteral("VENDA"))), 40.0);
    // nothing stays behind the rolled-back run
    EXPECT_EQ(Recusa([&] { Roda({}, false); }), QStringLiteral("Período não informado."));
    // This check hands its message back as text, so it is compared directly, without Recusa.
    EXPECT_EQ(ValidaPeriodoComparativo(QDate(2024, 3, 2), QDate(2024, 3, 1)),
              QStringLiteral("Data Inicial não pode ser maior que final."));
}

} // namespace

#include "sales/analises/UnitVndComparativoItensEntrePeriodo.h"

#include "frame/controls/Edits.h"

#include <QComboBox>
#include <QTableWidget>

namespace {

TEST_F(ComparativoPeriodosTest, ScreenListsPeriodsAndPrintsEitherLayout)
{
    // Declared outside the block of the form, so the captured reports outlive the screen that
    // prints them.
    RelatoriosCapturados saida;
    QList<RelDocumento> &impressos = saida.documentos;
    {
        TFormVndComparativoItensEntrePeriodo f;
        f.show();
        EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("Período não informado."));
        // The end lies before the start here. The refusal must leave the grid untouched, which the
        // row count of 1 after the valid period confirms.
        f.edtDt1->SetData(QDate(2024, 3, 31));
        f.edtDt2->SetData(QDate(2024, 3, 1));
        EXPECT_EQ(Recusa([&] { f.btnIncluirDataClick(); }), QStringLiteral("Data Inicial não pode ser maior que final."));
        f.edtDt1->SetData(QDate(2024, 3, 1));
        f.edtDt2->SetData(QDate(2024, 3, 31));
        f.btnIncluirDataClick();
        ASSERT_EQ(f.gPeriodos->rowCount(), 1);
        EXPECT_EQ(f.Periodos().first().fim, QDate(2024, 3, 31));
        f.edtDt1->SetData(QDate(2024, 4, 1));
        f.edtDt2->SetData(QDate(2024, 4, 30));
        f.btnIncluirDataClick();
        f.btnOkClick();
        // One document after two presses of OK: the refused press printed nothing.
        ASSERT_EQ(impressos.size(), 1);
        // ARROZ period by period with its sums and current stock; each period's line and the grand sums under the columns
        const QStringList linhas = impressos[0].textos(0);
        // The columns are cost, sale, quantity, profit and margin. The sums add both months, 8 + 4
        // = 12 and 20 + 10 = 30, while the margin is worked out again from them: 18 / 12 = 150 %.
        // The period lines under Totalizadores carry no quantity.
        for (const char *l : {"10.ARROZ", "01/03/2024 a 31/03/2024\t8,00\t20,00\t2,000\t12,00\t150,000",
                              "12,00\t30,00\t3,000\t18,00\t150,000", "Totalizadores:",
                              "01/04/2024 a 30/04/2024\t4,00\t10,00\t6,00\t150,000"})
            EXPECT_TRUE(linhas.contains(QString::fromUtf8(l))) << l << "\n" << linhas.join(u'\n').toStdString();
        // ARROZ is listed for two periods, yet its stock is printed once.
        EXPECT_TRUE(linhas.filter(QStringLiteral("Estoque: 7,000")).size() == 1) << linhas.join(u'\n').toStdString();
        // The periods stay in the grid, so the second layout prints without entering them again.
        f.boxModelo->setCurrentIndex(1);
        f.btnOkClick();
        EXPECT_EQ(impressos.size(), 2);
        // the work tables went with the transaction
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM venda")), 5);
    }
}

} // namespace
