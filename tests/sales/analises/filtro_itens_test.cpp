// The filter list of the items sold analysis and the day count of a period.
#include "FiltroItensTeste.h"
#include "sales/documento/VendasAnalise.h"

#include <gtest/gtest.h>

namespace {

// The amounts matter to range options alone, so they default to zero and text filters can leave
// them out.
LinhaFiltroItens L(int pos, const QString &descricao, Currency v1 = Currency(0), Currency v2 = Currency(0))
{
    return LinhaFiltro(pos, descricao, v1, v2);
}

} // namespace

TEST(FiltroItensVendidos, InListsOrWithinAnOptionAndEachClauseWrapped)
{
    FiltroItensVendidos f;
    ASSERT_EQ(f.inclui(L(FiltroSubgrupo, QStringLiteral("5.BEBIDAS"))), QString());
    ASSERT_EQ(f.inclui(L(FiltroSubgrupo, QStringLiteral("7.DOCES"))), QString());
    ASSERT_EQ(f.inclui(L(FiltroDescricao, QStringLiteral("ARROZ"))), QString());
    ASSERT_EQ(f.inclui(L(FiltroDescricao, QStringLiteral("FEIJAO"))), QString());

    const ClausulaSql sub = f.clausula(FiltroSubgrupo);
    // Filters chosen by code share one IN list, and the number before the dot is what gets bound:
    // "5.BEBIDAS" gives 5. Parameter names join the option's position and the line's index, so
    // clauses of several options can meet in one statement without clashing.
    EXPECT_EQ(sub.texto, QStringLiteral(" ( e.subgrupo IN ( :f2_0 , :f2_1 ) ) "));
    ASSERT_EQ(sub.params.size(), 2);
    EXPECT_EQ(sub.params[0].second.toInt(), 5);
    EXPECT_EQ(sub.params[1].second.toInt(), 7);

    const ClausulaSql desc = f.clausula(FiltroDescricao);
    // Text filters cannot share a list, so each line becomes its own LIKE joined by OR. The outer
    // parentheses keep that OR from absorbing conditions added around the clause.
    EXPECT_EQ(desc.texto, QStringLiteral(" (  ( e.nome LIKE( :f4_0 ) )  OR  ( e.nome LIKE( :f4_1 ) )  ) "));
    EXPECT_EQ(desc.params[1].second.toString(), QStringLiteral("%FEIJAO%"));
    EXPECT_TRUE(f.clausula(FiltroCliente).vazia());
}

TEST(FiltroItensVendidos, RefusalsLeaveTheListAsItWas)
{
    FiltroItensVendidos f;
    // An added option gets its position at run time, and its lines must use the returned number.
    // This one takes a range, and its line's text is built from the two amounts.
    const int lucro = f.adicionaOpcao(QStringLiteral("Mrg.Lucro"));
    ASSERT_EQ(f.inclui(L(FiltroCotacao, QStringLiteral("12.COTACAO"))), QString());
    ASSERT_EQ(f.inclui(L(FiltroSubgrupo, QStringLiteral("5.BEBIDAS"))), QString());
    ASSERT_EQ(f.inclui(L(lucro, {}, Currency(10), Currency(20))), QString());
    EXPECT_EQ(f.linhas().last().descricao, QStringLiteral("10,000 a 20,000%"));

    struct Caso { LinhaFiltroItens linha; QString msg; };
    // None of these may change the list. A duplicate is found after trimming and ignoring case, so
    // " 5.bebidas " equals "5.BEBIDAS". The range 0 to 20 reports the missing field although the
    // option is already in use, so amounts are checked before the one-occurrence rule.
    const Caso casos[] = {
        {L(FiltroCotacao, QStringLiteral("13.OUTRA")), QStringLiteral("Não é possível mais de 1 ocorrência para esta opção de filtro.")},
        {L(lucro, {}, Currency(30), Currency(40)), QStringLiteral("Não é possível mais de 1 ocorrência para esta opção de filtro.")},
        {L(FiltroSubgrupo, QStringLiteral(" 5.bebidas ")), QStringLiteral("Registro de filtro já declarado.")},
        {L(lucro, {}, Currency(0), Currency(20)), QStringLiteral("Favor informar o campo \"Mrg.Lucro\".")},
        {L(lucro, {}, Currency(20), Currency(10)), QStringLiteral("Faixa de valor inicial não pode ser maior que final.")},
        {L(FiltroCliente, QString()), QStringLiteral("Favor informar o campo \"Cliente\".")},
        {L(FiltroNumCaixa, QStringLiteral("1a")), QStringLiteral("Número de caixa inválido: informe apenas dígitos.")},
    };
    for (const auto &c : casos) EXPECT_EQ(f.inclui(c.linha), c.msg) << c.linha.descricao.toStdString();
    // Still the quotation, the subgroup and the margin range accepted at the start.
    EXPECT_EQ(f.linhas().size(), 3);
    // another subgroup is accepted
    EXPECT_EQ(f.inclui(L(FiltroSubgrupo, QStringLiteral("7.DOCES"))), QString());
}

TEST(FiltroItensVendidos, TypedTextIsBoundNeverWrittenIntoTheStatement)
{
    FiltroItensVendidos f;
    ASSERT_EQ(f.inclui(L(FiltroDescricao, QStringLiteral("D'AGUA') OR 1=1 --"))), QString());
    ASSERT_EQ(f.inclui(L(FiltroNumCaixa, QStringLiteral("3"))), QString());
    const ClausulaSql c = f.clausula(FiltroDescricao);
    // The quote and the comment marks may appear in the bound value only. In the statement they
    // would end the string and change the condition.
    EXPECT_FALSE(c.texto.contains(QStringLiteral("AGUA")));
    EXPECT_EQ(c.params[0].second.toString(), QStringLiteral("%D'AGUA') OR 1=1 --%"));
    // A till number is compared for equality, without the % signs that a description gets.
    EXPECT_EQ(f.clausula(FiltroNumCaixa).texto, QStringLiteral(" (  ( m.ncaixa = :f11_0  )  ) "));
}

TEST(DiasAnalise, WholeDaysOfThePeriod)
{
    const QDate d(2024, 3, 10);
    EXPECT_EQ(DiasAnalise(QDateTime(d, QTime(0, 0)), QDateTime(d, QTime(23, 59, 59))), 1);
    // From 08:00 on the 10th to 07:59:59 on the 12th is one second short of 48 hours and counts as
    // 2 days, though it touches three dates. A period of 59 seconds still counts as 1, so the
    // result can serve as a divisor there.
    EXPECT_EQ(DiasAnalise(QDateTime(d, QTime(8, 0)), QDateTime(d.addDays(2), QTime(7, 59, 59))), 2);
    EXPECT_EQ(DiasAnalise(QDateTime(d, QTime(8, 0)), QDateTime(d, QTime(8, 0, 59))), 1);
}
