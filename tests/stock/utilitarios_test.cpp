// Small stock routines: request sheet, extra fields, default rate, the
// per-user restriction of movement types and the fashion groupings.
#include "EstoqueTest.h"
#include "common/Povoado.h"

#include "stock/posting/AtuEstoque.h"
#include "stock/posting/Utilitarios.h"
#include "stock/dialogos/TelasEstoque.h"

#include "frame/session/Sessao.h"

#include <QComboBox>

// Calls the small est_ stock routines directly, without a form, and checks the rows they write,
// the values they return and the EAbort refusals with their messages. Povoa() supplies product 1,
// which the writing tests use as their target. The default rate is kept in a cache between calls,
// so it is cleared before each test and again wherever a newly inserted rate has to be seen. The
// grouping indexes are likewise kept by the library and read back after the combo has been filled.
class UtilitariosTest : public Povoado<EstoqueTest>
{
protected:
    void Povoa() override
    {
        Produto(1);
        est_LimpaAliquotaPadrao();
    }
};

TEST_F(UtilitariosTest, SolicitacoesGuardamSoAUltima)
{
    // The 30 seconds are there on purpose: the stored dt1 is expected as 8:00 sharp.
    const QDateTime d1(QDate(2026, 4, 1), QTime(8, 0, 30)), d2(QDate(2026, 4, 30), QTime(18, 0));
    est_ArquivaSolicitacao(1, QStringLiteral("P"), Currency(9), d1, d2);
    est_ArquivaSolicitacao(1, QStringLiteral("P"), Currency(8), d1, d2);
    est_ArquivaSolicitacao(1, QStringLiteral("V"), Currency(12), d1, d2);
    // The second P request replaced the first and V has a row of its own, so three calls leave two
    // rows and P holds 8, not 9.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM estarq")), 2);
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valor FROM estarq WHERE flagop = 'P'")), Currency(8));
    EXPECT_EQ(Valor(QStringLiteral("SELECT dt1 FROM estarq WHERE flagop = 'P'")).toDateTime(), QDateTime(d1.date(), QTime(8, 0)));
    // The same dates were passed for V, but that kind of request does not store them.
    EXPECT_TRUE(Valor(QStringLiteral("SELECT dt1 FROM estarq WHERE flagop = 'V'")).isNull());
    EXPECT_THROW(est_ArquivaSolicitacao(1, QStringLiteral("C"), Currency(0), d1, d2), EAbort);
    EXPECT_EQ(mensagens.ultimo(),
              QStringLiteral("Valor não informado na solicitação para arquivamento do processo.\nNão é possível continuar."));

    // a field change by two users keeps the last user's row
    est_ArquivaCampo(1, QStringLiteral("lucro"), QStringLiteral("30"));
    // Changes the session user between two writes to the same field, which shows that the user is
    // not part of what identifies the row.
    SessaoAtual().codUsuario = 2;
    est_ArquivaCampo(1, QStringLiteral("lucro"), QStringLiteral("35.5"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM estarq WHERE campo = 'lucro'")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT coduser FROM estarq WHERE campo = 'lucro'")), 2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT valorcampo FROM estarq WHERE campo = 'lucro'")).toString().trimmed(), QStringLiteral("35.5"));
    // a value that is no SQL literal never reaches the statement
    EXPECT_THROW(est_ArquivaCampo(1, QStringLiteral("lucro"), QStringLiteral("1); DELETE FROM estoque; --")), EAbort);
    // The product from Povoa() is still there, so the text was refused before any SQL ran.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM estoque")), 1);
}

TEST_F(UtilitariosTest, EstoutInsereOuAtualiza)
{
    // Values are passed as SQL literals, so a text brings its own quotes, as in '060', while a
    // number goes bare.
    est_GravaEstout(1, {QStringLiteral("rendprod"), QStringLiteral("cst")}, {QStringLiteral("2.5"), QStringLiteral("'060'")});
    // The raw value counts ten-thousandths: 25000 is 2.5.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT rendprod FROM estout WHERE codigo = 1")), Currency::fromRaw(25000));
    // A second call for the same product updates its row and touches just the fields named, so cst
    // keeps 060.
    est_GravaEstout(1, {QStringLiteral("rendprod")}, {QStringLiteral("3")});
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM estout")), 1);
    EXPECT_EQ(Moeda(QStringLiteral("SELECT rendprod FROM estout WHERE codigo = 1")), Currency(3));
    EXPECT_EQ(Valor(QStringLiteral("SELECT cst FROM estout WHERE codigo = 1")).toString().trimmed(), QStringLiteral("060"));
    // Field names become part of the statement as well, so a name carrying more than an identifier
    // is refused.
    EXPECT_THROW(est_GravaEstout(1, {QStringLiteral("rendprod = 0 WHERE 1 = 1 --")}, {QStringLiteral("1")}), EAbort);

    est_AtuDataBalanco(1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT dtultbalanco FROM estoque WHERE codigo = 1")).toDate(), QDate::currentDate());
    EXPECT_FALSE(est_EmbalagemMovimentada(QStringLiteral("789")));
    // The returned key identifies the new posting, and razaloja_emb uses it to tie the package
    // code to that movement. With this link in place the package counts as moved.
    const qint64 k = est_AtuEstoque(1, QStringLiteral("MI"), QStringLiteral("1"), QDateTime::currentDateTime(), Currency(1), 0,
                                    0, 0, Currency(0), Currency(0), QStringLiteral("L"), 1, QString());
    Exec(QStringLiteral("INSERT INTO estcod (codigo, ean) VALUES (1, '789')"));
    Exec(QStringLiteral("INSERT INTO razaloja_emb (razaloja, eanemb) VALUES (%1, '789')").arg(k));
    EXPECT_TRUE(est_EmbalagemMovimentada(QStringLiteral("789")));
}

TEST_F(UtilitariosTest, AliquotaPadrao)
{
    // No rate exists yet and the cache is empty, so there is nothing to return and the call
    // aborts.
    EXPECT_THROW(est_AliquotaPadrao(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Tabela de alíquotas de ICMS não configurada, ou inválida."));
    SessaoAtual().inicio.estado = QStringLiteral("SP");
    Exec(QStringLiteral("INSERT INTO aliquota (codigo, nome, valor, estado) VALUES (3, 'T12', 12, 'MG')"));
    // The session's state is SP and the single rate belongs to MG; it is still used when there is
    // nothing else.
    EXPECT_EQ(est_AliquotaPadrao(), 3);
    // cached: a better rate added later is not seen until the cache is reset
    Exec(QStringLiteral("INSERT INTO aliquota (codigo, nome, valor, estado) VALUES (2, 'T18', 18, 'SP')"));
    EXPECT_EQ(est_AliquotaPadrao(), 3);
    est_LimpaAliquotaPadrao();
    // With the cache cleared the choice is made again and falls on rate 2, which is both of the
    // session's state and higher.
    EXPECT_EQ(est_AliquotaPadrao(), 2);
}

TEST_F(UtilitariosTest, RestricaoDeTipoDeMovimentoEAgrupamentos)
{
    Exec(QStringLiteral("INSERT INTO movint (codigo, nome, userchk) VALUES (1, 'RESTRITO', '1')"));
    Exec(QStringLiteral("INSERT INTO movint (codigo, nome, userchk) VALUES (2, 'LIVRE', '0')"));
    Exec(QStringLiteral("INSERT INTO movintu (codigo, coduser, inserir, cancelar) VALUES (1, 5, '0', '1')"));
    // Type 2 has userchk '0', so this row's refusals are ignored and user 5 may still insert.
    Exec(QStringLiteral("INSERT INTO movintu (codigo, coduser, inserir, cancelar) VALUES (2, 5, '0', '0')"));
    // The flag is accepted in lower case too. Here the user's row says inserir '0', while cancelar
    // '1' allows the next check.
    EXPECT_FALSE(est_MovintCheckUserRestrict(1, 5, QStringLiteral("ins")));
    EXPECT_TRUE(est_MovintCheckUserRestrict(1, 5, QStringLiteral("CAN")));
    // User 6 has no row for the restricted type and is allowed: a refusal needs an explicit '0'.
    EXPECT_TRUE(est_MovintCheckUserRestrict(1, 6, QStringLiteral("INS")));
    EXPECT_TRUE(est_MovintCheckUserRestrict(2, 5, QStringLiteral("INS")));
    EXPECT_THROW(est_MovintCheckUserRestrict(1, 5, QStringLiteral("DEL")), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Flag inválida em \"est_MovintCheckUserRestrict\""));

    QComboBox box;
    box.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    est_AdicionaAgrupamentosCombo(&box);
    // Without Est_Artigo nothing is added, and the indexes stay at -1.
    EXPECT_EQ(box.count(), 4);
    EXPECT_EQ(est_IndicesAgrupamento().linha, -1);
    Config(QStringLiteral("Est_Artigo"), QStringLiteral("TRUE"));
    est_AdicionaAgrupamentosCombo(&box);
    // The groupings are appended after the four existing items, so they take positions 4, 5 and 6.
    EXPECT_EQ(est_IndicesAgrupamento().linha, 4);
    EXPECT_EQ(est_IndicesAgrupamento().artigo, 5);
    EXPECT_EQ(est_IndicesAgrupamento().colecao, 6);
    EXPECT_EQ(box.itemText(6), QStringLiteral("Coleção"));

    const QString selo = est_AssinaturaItem(1, QStringLiteral(" CANETA "), QStringLiteral("T"), Currency(5), Currency(18));
    EXPECT_FALSE(selo.isEmpty());
    EXPECT_FALSE(selo.contains(QLatin1Char('|')));
    // This call differs from the first in the spaces around the name and in the first amount, 6
    // against 5, and must give another signature.
    EXPECT_NE(selo, est_AssinaturaItem(1, QStringLiteral("CANETA"), QStringLiteral("T"), Currency(6), Currency(18)));
}
