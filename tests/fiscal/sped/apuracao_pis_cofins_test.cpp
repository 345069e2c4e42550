// The PIS/COFINS apuration: its lines per CFOP, CST and rates, the exchange
// file written and read back, the report's figures and the printed report.
#include "fiscal/FiscalTeste.h"

#include "fiscal/arquivos/UnitFisco_ApuracaoPisCofins.h"
#include "fiscal/sped/ApuracaoPisCofins.h"
#include "fiscal/sped/SpedContribuicoes.h"
#include "fiscal/sped/SpedGeracao.h"

#include "frame/controls/Edits.h"
#include "frame/datareports/FormRelat.h"

#include <QFile>

namespace {

Currency c(const char *t) { return Currency::fromDecimalText(QString::fromLatin1(t)).value(); }

class ApuracaoPisCofinsTeste : public FiscalTeste
{
protected:
    QVector<tEscrit_ApuracaoPisCof> lista;
    QString arquivo() const { return pasta() + QStringLiteral("/AP_PISCOF.TXT"); }
};

TEST_F(ApuracaoPisCofinsTeste, LinhasPorCfopCstEAliquotas)
{
    // two rates of one CFOP and CST: two lines
    pRelPisCof(lista, 5102, QStringLiteral("01"), c("7.6"), c("1.65"), Currency(100), Currency(100), Currency(100));
    pRelPisCof(lista, 5102, QStringLiteral("01"), Currency(3), c("0.65"), Currency(100), Currency(100), Currency(100));
    ASSERT_EQ(lista.size(), 2);
    // three items of 10,10 at 1,65 %: the PIS of the summed base (0,50), not the sum of three rounded 0,17
    lista.clear();
    for (int i = 0; i < 3; ++i) pRelPisCof(lista, 1102, QStringLiteral("50"), c("7.6"), c("1.65"), c("10.1"), c("10.1"), c("10.1"));
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].BASECALC, c("30.3"));
    EXPECT_EQ(lista[0].VPIS, c("0.5"));
    EXPECT_EQ(lista[0].VCOF, c("2.3"));
}

TEST_F(ApuracaoPisCofinsTeste, ArquivoDeTrocaLidoDeVolta)
{
    pRelPisCof(lista, 5102, QStringLiteral("01"), c("7.6"), c("1.65"), c("10.5"), c("10.5"), c("12.25"));
    tTotaisApuracaoPisCof t;
    t.contribPis = c("10.5");
    t.credPis = Currency(3);
    sRelPisCof(arquivo(), lista, t);
    QFile f(arquivo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // a comma whatever the locale; no prior credit used and no deduction: no such lines
    EXPECT_EQ(f.readAll(), QByteArray("5102|01|12,25|10,5|10,5|0,17|0,8|\r\nBLOCOM_TOT|10,5|0|3|0|\r\n"));
    f.close();
    const tArquivoApuracaoPisCof a = LeArquivoApuracaoPisCof(arquivo());
    ASSERT_EQ(a.linhas.size(), 1);
    EXPECT_EQ(a.linhas[0].VL_CONTABIL, c("12.25"));
    EXPECT_EQ(a.linhas[0].VPIS, c("0.17"));
    EXPECT_EQ(a.totais.contribPis, c("10.5"));
    EXPECT_EQ(a.totais.credPis, Currency(3));
    // a file written with a decimal point reads the same
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("BLOCOM_TOT|10.5|1.25|0|0|\r\nCREDITO_ANT|2.5|0|9|0|\r\nOUTRAS_DEDUC|0,65|3|\r\n");
    f.close();
    const tArquivoApuracaoPisCof b = LeArquivoApuracaoPisCof(arquivo());
    EXPECT_EQ(b.totais.contribPis, c("10.5"));
    EXPECT_EQ(b.totais.contribCofins, c("1.25"));
    EXPECT_EQ(b.totais.credAntUsadoPis, c("2.5"));
    EXPECT_EQ(b.totais.deducPis, c("0.65"));
    EXPECT_EQ(b.totais.deducCofins, Currency(3));
    EXPECT_EQ(fValorApuracao(c("1234.5")), QStringLiteral("1234,5"));
    EXPECT_EQ(fValorApuracao(Currency()), QStringLiteral("0"));
}

TEST_F(ApuracaoPisCofinsTeste, FigurasDoRelatorio)
{
    tArquivoApuracaoPisCof a;
    auto linha = [&](int cfop, const char *cst, const char *valor) {
        tEscrit_ApuracaoPisCof e;
        e.CFOP = cfop;
        e.CST = QString::fromLatin1(cst);
        e.VL_CONTABIL = e.VL_OPR = e.BASECALC = c(valor);
        e.VPIS = (c(valor) * c("1.65") / Currency(100)).rounded(2);
        a.linhas << e;
    };
    linha(5102, "01", "100");
    linha(5102, "49", "10");
    linha(1102, "50", "300");
    linha(2102, "50", "50");
    a.totais.contribPis = c("1.65");
    a.totais.credPis = c("5.78");
    // declared prior credits of the month before, of every branch; other months do not count
    exec("INSERT INTO fc_credant_i (mes, ano, pis, cofins, cod, codfil) VALUES (2, 2024, 10, 46, '101', 1), (2, 2024, 500, 500, '101', 3), "
         "(1, 2024, 7000, 7000, '101', 1)");
    const tRelApuracaoPisCof r = MontaRelApuracaoPisCof(a, QDate(2024, 3, 1));
    // CST 49 is an exit, 50 an entry
    EXPECT_EQ(r.saidaContabil, c("110"));
    EXPECT_EQ(r.entradaContabil, c("350"));
    EXPECT_EQ(r.credAntDeclPis, Currency(510));
    EXPECT_EQ(r.credAntDeclCofins, Currency(546));
    EXPECT_EQ(r.resultadoPis, c("-4.13"));
    EXPECT_EQ(r.saldoPis, c("514.13"));
    EXPECT_TRUE(r.MostraSaldo());

    TQuery q;
    ASSERT_EQ(SQL_Consulta(SqlRelApuracaoPisCof(r.tabela), &q), 7);   // four lines, three CST totals
    QStringList linhas;
    for (; !q.Eof(); q.Next())
        linhas << q.FieldByName(QStringLiteral("ordem")).AsString() + u'/' + q.FieldByName(QStringLiteral("cfop1")).AsString() + u'/' +
                      q.FieldByName(QStringLiteral("cst")).AsString() + u'/' + q.FieldByName(QStringLiteral("vl_contabil")).AsCurrency().toDecimalText(2);
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("A/1/50/300.00"), QStringLiteral("A/2/50/50.00"), QStringLiteral("A/5/01/100.00"),
                                   QStringLiteral("A/5/49/10.00"), QStringLiteral("Z/0/01/100.00"), QStringLiteral("Z/0/49/10.00"),
                                   QStringLiteral("Z/1/50/350.00")}));

    // the other branch's prior credits keep a balance that this branch's alone would not
    a.totais.contribPis = Currency(100);
    EXPECT_TRUE(MontaRelApuracaoPisCof(a, QDate(2024, 3, 1)).MostraSaldo());
    // contributions at least as large as credits, prior credits and deductions: no balance
    a.totais.contribPis = Currency(1000);
    EXPECT_FALSE(MontaRelApuracaoPisCof(a, QDate(2024, 3, 1)).MostraSaldo());
}

TEST_F(ApuracaoPisCofinsTeste, RelatorioImpresso)
{
    tArquivoApuracaoPisCof a;
    tEscrit_ApuracaoPisCof e;
    e.CFOP = 5102;
    e.CST = QStringLiteral("01");
    e.VL_CONTABIL = e.VL_OPR = e.BASECALC = Currency(100);
    e.VPIS = c("1.65");
    a.linhas << e;
    e.CFOP = 1102;
    e.CST = QStringLiteral("50");
    a.linhas << e;
    a.totais.contribPis = c("1.65");
    a.totais.credPis = c("1.65");
    a.totais.deducPis = Currency(1);
    const tRelApuracaoPisCof r = MontaRelApuracaoPisCof(a, QDate(2024, 3, 1));
    TQuery q;
    SQL_Consulta(SqlRelApuracaoPisCof(r.tabela), &q);
    TFormRelatFiscoRegistroApuracaoPisCofins rel(r, QStringLiteral("Relação da Apuração do PIS/Cofins entre 01/03/2024 e 31/03/2024"));
    rel.SetDataSet(q);
    const QStringList t = rel.Gera().textos(0);
    const QString tudo = t.join(u'\n');
    for (const char *s : {"Relação da Apuração do PIS/Cofins entre 01/03/2024 e 31/03/2024", "Totalizadores por CFOP/CST",
                          "Totalizadores por CST", "Aquisição no Estado", "Fornecimento no Estado", "Operação de Saída", "Operação de Entrada",
                          "Resultado da Apuração", "Saídas:", "Entradas:", "Créd. Ant.:", "Deduções:", "Resultado:",
                          "Devoluções de Venda e Outros", "Totalizador CFOP 1102:  100,00"})
        EXPECT_TRUE(tudo.contains(QString::fromUtf8(s))) << s;
    // the CST totals print without CFOP footers: two, for the two CFOPs
    EXPECT_EQ(tudo.count(QStringLiteral("Totalizador CFOP")), 2);
    EXPECT_TRUE(tudo.contains(QStringLiteral("Saldo de Crédito a utilizar em Período Futuro:  1,00")));
    EXPECT_TRUE(tudo.contains(fisco_DescCstPisCofins(50)));
}

} // namespace
