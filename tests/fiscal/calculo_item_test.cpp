// The tax arithmetic of a note item, called without the item screen.
#include "FiscalTeste.h"

#include "fiscal/nfe/CalculoItemNf.h"

namespace {
Currency C(double v) { return Currency::fromDouble(v); }
} // namespace

using CalculoItemNf = FiscalTeste;

TEST_F(CalculoItemNf, ValorDaLinhaBaseEIcms)
{
    // 3 x 33.33 = 99.99; 10 % off rounds the discount to cents; a discount beyond the value gives 0
    EXPECT_EQ(fisco_SubtotalItemNf(Currency(3), C(33.33), Currency(10), true), C(89.99));
    EXPECT_EQ(fisco_SubtotalItemNf(Currency(3), C(33.33), Currency(5), false), C(94.99));
    EXPECT_EQ(fisco_SubtotalItemNf(Currency(1), Currency(10), Currency(12), false), Currency(0));
    EXPECT_EQ(fisco_BaseIcmsItemNf(Currency(200), C(33.33)), C(133.34));
    EXPECT_EQ(fisco_BaseIcmsItemNf(Currency(200), Currency(0)), Currency(200));

    const struct
    {
        const char *cst;
        double base, aliquota, diferimento, valor, diferido;
    } casos[] = {
        {"000", 100, 18, 0, 18, 0},
        {"020", 133.34, 18, 0, 24, 0},        // 24.0012 to cents
        {"051", 100, 18, 33.33, 12, 6},       // 18 less 33.33 % of it (6.00) deferred
        {"151", 100, 12, 100, 0, 12},         // wholly deferred
        {"010", 100, 18, 50, 18, 0},          // no deferral outside x51
    };
    for (const auto &c : casos) {
        const tIcmsItemNf r = fisco_IcmsItemNf(C(c.base), C(c.aliquota), QString::fromLatin1(c.cst), C(c.diferimento));
        EXPECT_EQ(r.valor, C(c.valor)) << c.cst;
        EXPECT_EQ(r.diferido, C(c.diferido)) << c.cst;
    }
}

TEST_F(CalculoItemNf, IpiSubstituicaoEFcp)
{
    EXPECT_EQ(fisco_IpiItemNf(Currency(200), Currency(5), true), Currency(10));
    EXPECT_EQ(fisco_IpiItemNf(Currency(3), C(1.25), false), C(3.75));   // per unit: 3 x 1.25

    tStItemNf st;
    EXPECT_FALSE(fisco_StItemNf(Currency(100), Currency(0), Currency(0), Currency(0), Currency(18), Currency(18), false, st));
    // (100 + 10 freight + 5 IPI) raised 40 % = 161; 18 % of it = 28.98 less the own 18
    ASSERT_TRUE(fisco_StItemNf(Currency(100), Currency(10), Currency(5), Currency(40), Currency(18), Currency(18), true, st));
    EXPECT_EQ(st.base, Currency(161));
    EXPECT_EQ(st.valor, C(10.98));
    EXPECT_EQ(st.aliquota, Currency(18));
    // that firm's interstate rule: 17 % of the base whatever the rate, and 17 the rate written
    Config(QStringLiteral("NFBelcor"), QStringLiteral("TRUE"));
    fisco_StItemNf(Currency(100), Currency(10), Currency(5), Currency(40), Currency(18), Currency(18), true, st);
    EXPECT_EQ(st.valor, C(9.37));
    EXPECT_EQ(st.aliquota, Currency(17));
    fisco_StItemNf(Currency(100), Currency(10), Currency(5), Currency(40), Currency(18), Currency(18), false, st);
    EXPECT_EQ(st.valor, C(10.98));
    Config(QStringLiteral("NFBelcor"), QString());

    EXPECT_EQ(fisco_FcpItemNf(Currency(161), Currency(2)), C(3.22));
    EXPECT_EQ(fisco_FcpItemNf(Currency(0), Currency(2)), Currency(0));
}

// The rate of the ST and the own ICMS it is lowered by, by regime and by
// where the goods go: always the destination's internal rate, and a Simples
// seller's own ICMS as a seller outside the Simples would charge it.
TEST_F(CalculoItemNf, AliquotaEIcmsProprioDaSubstituicao)
{
    exec("INSERT INTO sys_icmsinteruf (uforigem, ufdestino, aliquota) VALUES ('SP', 'SP', 18), ('RJ', 'RJ', 20)");
    const struct
    {
        bool simples;
        const char *uf, *cst;
        double aliqItem, icmsDaLinha, aliqSt, proprio;
    } casos[] = {
        {false, "SP", "010", 12, 12, 12, 12},   // within the state: the product's own internal rate
        {false, "RJ", "010", 12, 12, 20, 12},   // to another state: RJ's internal rate, less the interstate ICMS
        {false, "SP", "030", 18, 18, 18, 0},    // exempt itself: nothing of its own to take off
        {true, "SP", "201", 3, 3, 18, 18},      // the credit rate is no ST rate; own ICMS at SP's 18 %
        {true, "RJ", "202", 0, 0, 20, 12},      // to RJ: RJ's 20 %, own ICMS at the interstate 12 %
        {false, "MG", "010", 12, 12, 12, 12},   // no internal rate in the table: the item's
    };
    for (const auto &k : casos) {
        const QString uf = QString::fromLatin1(k.uf), cst = QString::fromLatin1(k.cst);
        EXPECT_EQ(fisco_AliquotaStItemNf(k.simples, QStringLiteral("SP"), uf, C(k.aliqItem)), C(k.aliqSt)) << k.cst << k.uf;
        EXPECT_EQ(fisco_IcmsProprioStItemNf(k.simples, cst, QStringLiteral("SP"), uf, Currency(100), C(k.icmsDaLinha)), C(k.proprio))
            << k.cst << k.uf;
    }
}
