// Block M of the EFD-Contribuições file from its items: credits and their
// bases, contributions and their codes, excluded revenue, the excess of
// credits, the prior credits used and the cumulative deductions; and the
// lines written for each layout version.

#include "fiscal/FiscalTeste.h"

#include "fiscal/sped/SpedContribuicoes.h"

namespace {

Currency c(const char *t) { return Currency::fromDecimalText(QString::fromLatin1(t)).value(); }

// The lines of one record id.
QStringList Registros(const QStringList &linhas, const char *id)
{
    QStringList r;
    for (const QString &l : linhas)
        if (l.startsWith(QLatin1String(id) + u'|')) r << l;
    return r;
}

QString Campo(const QString &linha, int n) { return linha.split(u'|').value(n); }

class BlocoMTeste : public FiscalTeste
{
protected:
    tBlocoM m;
};

TEST_F(BlocoMTeste, CreditosPorCfopECst)
{
    // CST 50, CFOP 1102, 1,65 % on 1.000,00: credit "101" of 16,50, base of nature "01"
    EXPECT_TRUE(m.IncCreditoM100(u'P', QStringLiteral("1102"), QStringLiteral("50"), QString(), Currency(1000), c("1.65")));
    ASSERT_EQ(m.listaM100.size(), 1);
    EXPECT_EQ(m.listaM100[0].COD_CRED, QStringLiteral("101"));
    EXPECT_EQ(m.listaM100[0].VL_CRED, c("16.5"));
    EXPECT_EQ(m.listaM100[0].VL_CRED_DESC, c("16.5"));
    ASSERT_EQ(m.listaM100[0].m105.size(), 1);
    EXPECT_EQ(m.listaM100[0].m105[0].NAT_BC_CRED, QStringLiteral("01"));
    // the same item under 1556 adds a base of nature "02" to the same credit
    EXPECT_TRUE(m.IncCreditoM100(u'P', QStringLiteral("1556"), QStringLiteral("50"), QString(), Currency(1000), c("1.65")));
    ASSERT_EQ(m.listaM100.size(), 1);
    EXPECT_EQ(m.listaM100[0].m105.size(), 2);
    EXPECT_EQ(m.listaM100[0].m105[1].NAT_BC_CRED, QStringLiteral("02"));
    EXPECT_EQ(m.listaM100[0].VL_CRED, c("33"));
    // no credit: a CFOP outside the groups, a CST outside 50..66
    EXPECT_FALSE(m.IncCreditoM100(u'P', QStringLiteral("1949"), QStringLiteral("50"), QString(), Currency(1000), c("1.65")));
    EXPECT_FALSE(m.IncCreditoM100(u'P', QStringLiteral("1102"), QStringLiteral("70"), QString(), Currency(1000), c("1.65")));
    // the override of the nature, "13" with its description; another rate another credit
    EXPECT_TRUE(m.IncCreditoM100(u'C', QStringLiteral("1922"), QStringLiteral("60"), QStringLiteral("13"), Currency(100), c("7.6")));
    EXPECT_EQ(m.listaM100.size(), 2);
    EXPECT_EQ(m.listaM100[1].COD_CRED, QStringLiteral("107"));
    EXPECT_EQ(m.listaM100[1].m105[0].DESC_CRED, QStringLiteral("CREDITO"));

    EXPECT_EQ(Recusa([&] { m.IncCreditoM100(u'X', QStringLiteral("1102"), QStringLiteral("50"), QString(), Currency(1), Currency(1)); }),
              QStringLiteral("Tipo de Registro inválido no Bloco M100: 'X'."));
    EXPECT_EQ(Recusa([&] { m.IncCreditoM100(u'P', QStringLiteral("1102"), QStringLiteral("53"), QString(), Currency(1), Currency(1)); }),
              QStringLiteral("Parâmetro(s) desconhecido(s) para a composição do Bloco M100.\nCST: '53'"));
}

TEST_F(BlocoMTeste, CodigosDaContribuicao)
{
    // non-cumulative: CST 01 at 1,65 % on 200,00 is "01" with 3,30
    m.pM200(QStringLiteral("01"), u'P', Currency(200), Currency(200), c("1.65"));
    ASSERT_EQ(m.listaM200.size(), 1);
    EXPECT_EQ(m.listaM200[0].m210[0].COD_CONT, QStringLiteral("01"));
    EXPECT_EQ(m.listaM200[0].m210[0].VL_CONT_APUR, c("3.3"));
    EXPECT_EQ(m.listaM200[0].VL_TOT_CONT_NC_PER, c("3.3"));
    // cumulative: 0,65 % is "51"
    tBlocoM cum;
    cum.codIncTrib = 2;
    cum.pM200(QStringLiteral("01"), u'P', Currency(200), Currency(200), c("0.65"));
    EXPECT_EQ(cum.listaM200[0].m210[0].COD_CONT, QStringLiteral("51"));
    EXPECT_EQ(cum.listaM200[0].VL_TOT_CONT_CUM_PER, c("1.3"));
    EXPECT_EQ(cum.listaM200[0].VL_TOT_CONT_NC_PER, Currency());
    // a rate that is no basic one of the regime has no code
    EXPECT_EQ(Recusa([&] { cum.pM200(QStringLiteral("01"), u'P', Currency(200), Currency(200), c("1.65")); }),
              QStringLiteral("Não foi possível identificar COD_CONT do Bloco M200.\n   CST: '01'\n   Alíquota: 1,65\n   COD_INC_TRIB: 2"));
    // excluded revenue, one M400 per CST with one M410 per nature
    m.pM400(QStringLiteral("06"), QStringLiteral("401"), 0, Currency(50));
    m.pM400(QStringLiteral("06"), QStringLiteral(" 401 "), 0, Currency(25));
    ASSERT_EQ(m.listaM400.size(), 1);
    EXPECT_EQ(m.listaM400[0].VL_TOT_REC, Currency(75));
    ASSERT_EQ(m.listaM400[0].m410.size(), 1);
    EXPECT_EQ(m.listaM400[0].m410[0].VL_REC, Currency(75));
}

TEST_F(BlocoMTeste, CreditosAlemDasContribuicoesECreditosAnteriores)
{
    // credits 500,00 (two lines) against contributions 300,00
    tM100 a, b;
    a.tipo = b.tipo = u'P';
    a.COD_CRED = QStringLiteral("101");
    b.COD_CRED = QStringLiteral("201");
    a.VL_CRED = a.VL_CRED_DISP = a.VL_CRED_DESC = Currency(200);
    b.VL_CRED = b.VL_CRED_DISP = b.VL_CRED_DESC = Currency(300);
    m.listaM100 << a << b;
    tM200 p;
    p.tipo = u'P';
    p.VL_TOT_CONT_NC_PER = Currency(300);
    m.listaM200 << p;
    m.Fecha();
    EXPECT_EQ(m.listaM100[0].VL_CRED_DESC + m.listaM100[1].VL_CRED_DESC, Currency(300));
    EXPECT_EQ(m.listaM100[0].SLD_CRED + m.listaM100[1].SLD_CRED, Currency(200));
    // the first line took the whole excess; the second was not touched
    EXPECT_EQ(m.listaM100[0].IND_DESC_CRED, QStringLiteral("1"));
    EXPECT_EQ(m.listaM100[0].VL_CRED_DESC, Currency());
    EXPECT_EQ(m.listaM100[1].IND_DESC_CRED, QStringLiteral("0"));
    EXPECT_EQ(m.listaM200[0].VL_TOT_CRED_DESC, Currency(300));
    EXPECT_EQ(m.listaM200[0].VL_TOT_CONT_NC_DEV, Currency());

    // a prior credit of 1.000,00 with 250,00 still due: 250,00 used, 750,00 left
    tBlocoM d;
    tM200 q;
    q.tipo = u'P';
    q.VL_TOT_CONT_NC_PER = Currency(250);
    d.listaM200 << q;
    t1100 ant;
    ant.tipo = u'P';
    ant.SD_CRED_DISP_EFD = Currency(1000);
    d.lista1100 << ant;
    d.Fecha();
    EXPECT_EQ(d.lista1100[0].VL_CRED_DESC_EFD, Currency(250));
    EXPECT_EQ(d.lista1100[0].SLD_CRED_FIM, Currency(750));
    EXPECT_EQ(d.listaM200[0].VL_TOT_CRED_DESC_ANT, Currency(250));
    EXPECT_EQ(d.listaM200[0].VL_TOT_CONT_REC, Currency());
}

TEST_F(BlocoMTeste, LinhasDoBloco)
{
    // only excluded revenue: a zero M200 before the M400 lines, a zero M600 before the M800 lines
    m.pM400(QStringLiteral("06"), QStringLiteral("401"), 0, Currency(80));
    QStringList l = LinhasBlocoM(m, QStringLiteral("005"));
    EXPECT_EQ(l.first(), QStringLiteral("M001|0|"));
    EXPECT_EQ(Registros(l, "M200"), QStringList{QStringLiteral("M200|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|")});
    EXPECT_EQ(Registros(l, "M600").size(), 1);
    EXPECT_EQ(Registros(l, "M400"), QStringList{QStringLiteral("M400|06|80,00|||")});
    EXPECT_EQ(Registros(l, "M410"), QStringList{QStringLiteral("M410|401|80,00|||")});
    EXPECT_EQ(Registros(l, "M800").size(), 1);
    EXPECT_EQ(Registros(l, "M810").size(), 1);
    EXPECT_EQ(l.last(), QStringLiteral("M990|%1|").arg(l.size()));

    // an empty block
    EXPECT_EQ(LinhasBlocoM(tBlocoM(), QStringLiteral("005")), (QStringList{QStringLiteral("M001|1|"), QStringLiteral("M990|2|")}));

    // contributions with their payment code and the M210 of each layout
    tBlocoM n;
    n.pM200(QStringLiteral("01"), u'P', Currency(200), Currency(220), c("1.65"));
    n.pM200(QStringLiteral("01"), u'C', Currency(200), Currency(220), c("7.6"));
    n.Fecha();
    n.AplicaDeducoes(Currency(), Currency());
    l = LinhasBlocoM(n, QStringLiteral("005"));
    EXPECT_EQ(Registros(l, "M205"), QStringList{QStringLiteral("M205|08|691201|3,30|")});
    EXPECT_EQ(Registros(l, "M605"), QStringList{QStringLiteral("M605|08|585601|15,20|")});
    EXPECT_EQ(Registros(l, "M210"),
              QStringList{QStringLiteral("M210|01|220,00|200,00|0,00|0,00|200,00|1,6500|||3,30|0,00|0,00|0,00|0,00|3,30|")});
    l = LinhasBlocoM(n, QStringLiteral("003"));
    EXPECT_EQ(Registros(l, "M210"), QStringList{QStringLiteral("M210|01|220,00|200,00|1,6500|||3,30|0,00|0,00|0,00|0,00|3,30|")});

    // a cumulative firm's deductions: VL_OUT_DED_CUM, the amount due and its code
    tBlocoM k;
    k.codIncTrib = 2;
    k.pM200(QStringLiteral("01"), u'P', Currency(1000), Currency(1000), c("0.65"));
    k.pM200(QStringLiteral("01"), u'C', Currency(1000), Currency(1000), Currency(3));
    k.Fecha();
    k.AplicaDeducoes(c("0.65"), Currency(3));
    l = LinhasBlocoM(k, QStringLiteral("005"));
    const QString m200 = Registros(l, "M200").value(0);
    EXPECT_EQ(Campo(m200, 10), QStringLiteral("0,65"));   // VL_OUT_DED_CUM
    EXPECT_EQ(Campo(m200, 11), QStringLiteral("5,85"));   // VL_CONT_CUM_REC
    EXPECT_EQ(Registros(l, "M205"), QStringList{QStringLiteral("M205|12|810902|5,85|")});
    EXPECT_EQ(Campo(Registros(l, "M600").value(0), 10), QStringLiteral("3,00"));
}

TEST_F(BlocoMTeste, CreditosAnterioresDoMesAnteriorDasFiliais)
{
    exec("INSERT INTO fc_credant_i (mes, ano, pis, cofins, cod, codfil) VALUES (2, 2024, 100, 460, '101', 1), (2, 2024, 10, 46, '201', 1), "
         "(2, 2024, 999, 999, '101', 3), (1, 2024, 5, 5, '101', 1)");
    const QVector<t1100> l = CarregaCreditosAnteriores(QDate(2024, 3, 1), {1});
    ASSERT_EQ(l.size(), 4);
    const QStringList linhas = Linhas1100(l);
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("1100|022024|01||101|100,00|0,00|100,00|")));
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("1100|022024|01||201|10,00|")));
    EXPECT_TRUE(linhas[2].startsWith(QStringLiteral("1500|022024|01||101|460,00|")));
    for (const QString &s : linhas) EXPECT_EQ(s.count(u'|'), 18) << qPrintable(s);

    // the file's branches together: a code two of them declared is one line of their sum
    const QStringList firma = Linhas1100(CarregaCreditosAnteriores(QDate(2024, 3, 1), {1, 3}));
    ASSERT_EQ(firma.size(), 4);
    EXPECT_TRUE(firma[0].startsWith(QStringLiteral("1100|022024|01||101|1099,00|0,00|1099,00|")));
    EXPECT_TRUE(firma[1].startsWith(QStringLiteral("1100|022024|01||201|10,00|")));
    EXPECT_TRUE(firma[2].startsWith(QStringLiteral("1500|022024|01||101|1459,00|")));
    EXPECT_TRUE(CarregaCreditosAnteriores(QDate(2024, 3, 1), {}).isEmpty());
}

} // namespace
