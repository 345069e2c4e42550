// The contribution percentage of products, subgroups and groups to a
// period's net sales, and its two prints.
#include "AnaliseTest.h"
#include "common/Povoado.h"

#include "sales/analises/UnitVndRelatPercentualContribuicao.h"
#include "sales/documento/PercentualContribuicao.h"

#include "frame/controls/Edits.h"
#include "frame/datareports/FormRelat.h"
#include "frame/db/Sql.h"

#include <QCheckBox>
#include <gtest/gtest.h>

namespace {

// Each test starts from one day of sales and one return written by Povoa, lets
// MontaPercentualContribuicao turn the period into a total, and hands that result to the analytic
// or synthetic statement builder. The rows are read back through TQuery and compared as text or as
// summed shares. The last test drives the screen instead and catches the printed document through
// the output hook of TFormRelat. The total travels inside the PercentualContribuicao value, so it
// has to be built again after the ledger changes.
const QDate Dia(2024, 5, 10);

class ContribuicaoTest : public Povoado<AnaliseTest>
{
protected:
    void Povoa() override
    {
        Cliente(3);
        Subgrupo(1, QStringLiteral("ARROZES"), 1, QStringLiteral("ALIMENTOS"));
        Subgrupo(2, QStringLiteral("FEIJOES"), 1);
        Subgrupo(3, QStringLiteral("SABOES"), 2, QStringLiteral("LIMPEZA"));
        ProdutoDe(10, QStringLiteral("ARROZ"), 1);
        ProdutoDe(11, QStringLiteral("FEIJAO"), 2);
        ProdutoDe(12, QStringLiteral("SABAO"), 3);
        Produto(13, QStringLiteral("AVULSO"));   // no subgroup
        // ARROZ sold for 100 and 30 of it returned; FEIJAO 50; SABAO for nothing
        const int a = Venda(QDateTime(Dia, QTime(9, 0)), 180, 0);
        // The ledger holds sales as negative quantities and returns as positive ones, so net sales
        // are the negated sum of quantity times price: 100 + 50 + 0 + 30 - 30 = 150.
        Razao(QStringLiteral("VE"), a, 10, -10, 10, 6);
        Razao(QStringLiteral("VE"), a, 11, -5, 10, 6);
        Razao(QStringLiteral("VE"), a, 12, -1, 0, 0);
        Razao(QStringLiteral("VE"), a, 13, -3, 10, 0);
        Devolucao(1, QStringLiteral("F"), 30, QDateTime(Dia, QTime(16, 0)));
        Razao(QStringLiteral("DV"), 1, 10, 3, 10, 6, {}, QDateTime(Dia, QTime(16, 0)));
    }
};

} // namespace

TEST_F(ContribuicaoTest, SalesAndReturnsAsRowsWithTheirShares)
{
    // Shares are taken over 150, not over the 120 that have a subgroup: the first group gets 120 /
    // 150 = 80 %, the ARROZ sale 66.67 %, its return -20 % and FEIJAO 33.33 %.
    const PercentualContribuicao pc = MontaPercentualContribuicao(Dia, Dia);
    // the period's total counts the product without a subgroup
    EXPECT_EQ(pc.total, Currency(150));
    const ClausulaSql c = SqlContribuicaoAnalitica(pc);
    TQuery q;
    SQL_Consulta(c.texto, c.params, &q);
    QStringList linhas;
    for (; !q.Eof(); q.Next())
        linhas << QStringLiteral("%1 %2 %3 %4")
                      .arg(q.FieldByName(QStringLiteral("codprod")).AsInteger())
                      .arg(Currency::fromVariant(q.FieldByName(QStringLiteral("total")).Value()).toDecimalText(2))
                      .arg(Currency::fromVariant(q.FieldByName(QStringLiteral("pgrupo")).Value()).rounded(2).toDecimalText(2))
                      .arg(Currency::fromVariant(q.FieldByName(QStringLiteral("pItem")).Value()).rounded(2).toDecimalText(2));
    // ARROZ twice (100 and -30), its group's share from 70 + 50; SABAO of value 0 and AVULSO not listed
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("10 100.00 80.00 66.67"), QStringLiteral("10 -30.00 80.00 -20.00"),
                                   QStringLiteral("11 50.00 80.00 33.33")}));
    // The query object is reused, so it is closed before the synthetic statement is loaded.
    q.Close();
    SQL_Consulta(SqlContribuicaoSintetica(pc), &q);
    Currency soma;
    QStringList subgrupos;
    for (; !q.Eof(); q.Next()) {
        subgrupos << q.FieldByName(QStringLiteral("SubgrupoNome")).AsString().trimmed();
        soma += Currency::fromVariant(q.FieldByName(QStringLiteral("pSubgrupo")).Value());
    }
    EXPECT_EQ(subgrupos, (QStringList{QStringLiteral("ARROZES"), QStringLiteral("FEIJOES")}));
    // ARROZES has 70 / 150 and FEIJOES 50 / 150. The missing 20 % belongs to AVULSO, which counts
    // in the total but has no subgroup row.
    EXPECT_EQ(soma.rounded(2), Currency(80));
}

TEST_F(ContribuicaoTest, SharesAddUpAndAZeroTotalGivesZeroShares)
{
    // Without the product that has no subgroup the total drops to 120, and 70 / 120 plus 50 / 120
    // makes the full 100 %.
    SQL_Executa(QStringLiteral("DELETE FROM razaloja WHERE codigo = 13"));
    PercentualContribuicao pc = MontaPercentualContribuicao(Dia, Dia);
    TQuery q;
    SQL_Consulta(SqlContribuicaoSintetica(pc), &q);
    Currency soma;
    for (; !q.Eof(); q.Next()) soma += Currency::fromVariant(q.FieldByName(QStringLiteral("pSubgrupo")).Value());
    EXPECT_EQ(soma.rounded(2), Currency(100));

    // sales and returns that cancel out across products: rows remain, shares 0
    SQL_Executa(QStringLiteral("DELETE FROM razaloja WHERE codigo = 11"));
    // Three sold at 10 now meet three returned at 10, and SABAO is worth nothing, so the divisor
    // of the shares becomes 0.
    SQL_Executa(QStringLiteral("UPDATE razaloja SET quant = -3 WHERE codigo = 10 AND movto = 'VE'"));
    pc = MontaPercentualContribuicao(Dia, Dia);
    EXPECT_TRUE(pc.total.isZero());
    const ClausulaSql c = SqlContribuicaoAnalitica(pc);
    q.Close();
    SQL_Consulta(c.texto, c.params, &q);
    // The sale and the return of ARROZ stay as two rows. The count is asserted first because the
    // loop below would pass without checking anything on an empty result.
    ASSERT_EQ(q.RecordCount(), 2);
    for (; !q.Eof(); q.Next()) {
        EXPECT_TRUE(Currency::fromVariant(q.FieldByName(QStringLiteral("pItem")).Value()).isZero());
        EXPECT_TRUE(Currency::fromVariant(q.FieldByName(QStringLiteral("pgrupo")).Value()).isZero());
    }
}

TEST_F(ContribuicaoTest, ScreenPrintsAnalyticOrSynthetic)
{
    TFormVndRelatPercentualContribuicao f;
    f.show();
    f.edtD1->SetData(Dia);
    f.edtD2->SetData(Dia);
    QString texto;
    // The hook keeps a lambda that writes to the local texto. Each print overwrites it with the
    // texts of the first page, so the checks after a click see the latest print.
    TFormRelat::DefineSaida([&](const RelDocumento &doc, bool, const QString &) { texto = doc.textos(0).join(u'\n'); });
    f.btnOkClick();
    for (const char *t : {"Percentual de Contribuição em Vendas entre 10/05/2024 a 10/05/2024", "1.ALIMENTOS", "80,0000%",
                          "1.ARROZES de 1.ALIMENTOS", "Total do Grupo 1.ALIMENTOS", "Total Geral:", "120,00", "-30,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_FALSE(f.boxAgrupaSintetico->isEnabled());
    f.boxSintetico->setChecked(true);
    // Grouping of the synthetic print can be chosen only once the synthetic option is ticked.
    EXPECT_TRUE(f.boxAgrupaSintetico->isEnabled());
    f.btnOkClick();
    // The synthetic print shows shares with four decimals: 70 / 150 gives 46,6667%.
    for (const char *t : {"Percentual de Contribuição (Sintético) em Vendas entre", "Total de Vendas: R$ 150,00", "ARROZES", "46,6667%"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    f.edtD1->SetData(Dia.addDays(1));
    EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("Data inicial não pode ser maior que final."));
    // The hook is static and would outlive texto, so it is cleared before the test returns.
    TFormRelat::DefineSaida({});
}
