// The pages of the species classification print (with and without the
// general totals), the daily summary and the analytic listing of the sales
// consult, as printed.
#include "ConsultaVendasTest.h"
#include "common/Povoado.h"

#include "sales/consultas/UnitRelatVndResumoDiario.h"
#include "sales/consultas/UnitRelatVndVenda.h"
#include "sales/documento/Compartilhadas.h"
#include "sales/especies/UnitVndEspeciesClassific.h"

#include "frame/datareports/FormRelat.h"
#include "frame/forms/Dialogos.h"

#include <QRegularExpression>

namespace {

// Fixture that catches printed reports as text: each print appends one list to paginas, and
// Pagina() turns the newest into a string that can be compared.
class ImpressoesVendasTest : public Povoado<ConsultaVendasTest>
{
protected:
    // Only textos(0) of each document is kept. The callback holds this fixture's address, so
    // TearDown has to remove it before the fixture dies.
    void Povoa() override
    {
        TFormRelat::DefineSaida([this](const RelDocumento &d, bool, const QString &) { paginas << d.textos(0); });
    }
    void TearDown() override
    {
        TFormRelat::DefineSaida({});
        Dialogos::SetRoteiro({});
        ConsultaVendasTest::TearDown();
    }
    // The last page printed, without its date-time and page lines.
    QString Pagina() const
    {
        // With nothing printed the result is an empty string, so a failed print shows up as a
        // failed comparison instead of an access to an empty list.
        QStringList l = paginas.isEmpty() ? QStringList() : paginas.last();
        // Anchored at both ends: "05/03/2026 14:30" is dropped because it changes with each run,
        // while a bare "05/03/2026" is report data and stays.
        const QRegularExpression agora(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"));
        l.removeIf([&](const QString &t) { return agora.match(t).hasMatch() || t.contains(QStringLiteral("Pág.")); });
        return l.join(QLatin1Char('\n'));
    }
    QList<QStringList> paginas;
};

TEST_F(ImpressoesVendasTest, ClassificacaoDeEspecies)
{
    // The totals are filled by hand, with ve as the sum of dn and ct (150 + 80 = 230).
    tTotaisEspeciesCaixa t;
    t.dn = Currency(150);
    t.ct = Currency(80);
    t.ve = Currency(230);
    t.sa = Currency(20);
    t.cupons = 12;
    t.quantItens = Currency(31);
    t.totaisGerais = true;
    {
        // The inner scope destroys the first form, so the second print comes from a new one and
        // differs only in the totaisGerais flag.
        TFormVndEspeciesClassific f;
        f.Preenche(2, QStringLiteral("05/03/2026"), t);
        f.btnPrintClick();
    }
    const QString com = Pagina();
    EXPECT_TRUE(com.contains(QStringLiteral("Relatório de Fechamento em Caixa - Classificação de Espécie"))) << qPrintable(com);
    EXPECT_TRUE(com.contains(QStringLiteral("Totalizadores Gerais")));
    EXPECT_TRUE(com.contains(QStringLiteral("Total de Cupons Emitidos:")));
    EXPECT_TRUE(com.contains(QStringLiteral("150,00")));

    t.totaisGerais = false;
    TFormVndEspeciesClassific f;
    f.Preenche(2, QStringLiteral("05/03/2026"), t);
    f.btnPrintClick();
    const QString sem = Pagina();
    EXPECT_FALSE(sem.contains(QStringLiteral("Totalizadores Gerais")));
    EXPECT_FALSE(sem.contains(QStringLiteral("Total de Cupons Emitidos:")));
    EXPECT_FALSE(sem.contains(QStringLiteral("Qtde. Itens Vendidos:")));
    // the same page otherwise
    QStringList linhasCom = com.split(QLatin1Char('\n')), linhasSem = sem.split(QLatin1Char('\n'));
    // Lines are removed only from the print with totals. Equality then shows that the flag adds
    // these lines and changes nothing else, and a leftover one in the other print would fail.
    linhasCom.removeIf([](const QString &l) { return l.contains(QLatin1String("Totalizadores")) || l.contains(QLatin1String("Cupons")) ||
                                                     l.contains(QLatin1String("Itens Vendidos")); });
    EXPECT_EQ(linhasCom, linhasSem);
}

TEST_F(ImpressoesVendasTest, ResumoDiario)
{
    TQuery q;
    // Literal rows make the figures independent of the stored sales. The second SELECT takes its
    // column names from the first, so its values must keep the same order.
    SQL_Consulta(QStringLiteral("SELECT '2026-03-01' AS DATA, 100 AS VVISTA, 50 AS VPRAZO, 150 AS TOTAL, 20 AS CVISTA, "
                                "0 AS CPRAZO, 20 AS CTOTAL, 30 AS RECEBTO, 10 AS PAGTO, 45.5 AS LUCRO, 0 AS GRCRED, 5 AS GRDEB "
                                "UNION ALL SELECT '2026-03-02', 200, 0, 200, 0, 40, 40, 0, 0, 60, 7, 0"),
                 {}, &q);
    TFormRelatVndResumoDiario r(q);
    r.Visualizar();
    // Acomp. has no column in the query: it is the running sum of LUCRO, 45,50 and then 45,50 +
    // 60,00 = 105,50. The closing line leaves it out along with the date, so it has eleven values
    // against thirteen headings.
    EXPECT_EQ(Pagina().toStdString(), QStringLiteral("Resumo Diário\n"
                                       "VENDAS\tCOMPRAS\tFINANCEIRO\tTOTALIZADORES\tGERENCIAL\n"
                                       "Data\tVista\tPrazo\tTotal\tVista\tPrazo\tTotal \tRecebto.\tPagto.\tReceita \tAcomp.\tCrédito\tDébito\n"
                                       "01/03/2026\t100,00\t50,00\t150,00\t20,00\t0,00\t20,00\t30,00\t10,00\t45,50\t45,50\t0,00\t5,00\n"
                                       "02/03/2026\t200,00\t0,00\t200,00\t0,00\t40,00\t40,00\t0,00\t0,00\t60,00\t105,50\t7,00\t0,00\n"
                                       "300,00\t50,00\t350,00\t20,00\t40,00\t60,00\t30,00\t10,00\t105,50\t7,00\t5,00").toStdString());
}

TEST_F(ImpressoesVendasTest, ListagemAnaliticaContaCadaVendaUmaVez)
{
    ParametrosConsultaVendas p = Marco();
    p.filtro = FiltroConsultaVendas::Cliente;
    p.codigo = 3;
    TQuery q;
    // The true argument asks for the analytic form, which returns a row per product, so the data
    // of a sale repeats on its rows.
    const SqlConsulta s = SqlConsultaVendas(p, true);
    SQL_Consulta(s.sql, s.params, &q);
    // 101 has two products, 103 one
    ASSERT_EQ(q.RecordCount(), 3);
    TFormRelatVndVenda r(q, QStringLiteral("Listagem"));
    // The sums are read before Visualizar, so they must not depend on the printing.
    EXPECT_EQ(r.Vendas(), 2);
    EXPECT_EQ(r.SomaTotal(), Currency(38));
    // Sale 101 carries −2 and 103 carries −1. Adding row by row would count 101 twice and give −5.
    EXPECT_EQ(r.SomaDescAcres(), Currency(-3));
    r.Visualizar();
    const QString t = Pagina();
    // The printed count is of sales, 2, and not of the 3 rows in the query.
    EXPECT_TRUE(t.contains(QStringLiteral("2 Registro(s)"))) << qPrintable(t);
    EXPECT_TRUE(t.contains(QStringLiteral("Total: 38,00")));
}

} // namespace
