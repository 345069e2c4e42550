/*
 * Feeds small in-memory tables to RelMontaGrade and checks the laid-out report through its texts
 * and its paper. The texts of a page come in reading order, with the cells of one line joined by
 * tabs, so a position in that list stands for heading, captions, body or footer. The tests depend
 * on that order: with a company name the name comes first, without one the title does. Lists of
 * columns to sum, group or hide are names parted by semicolons.
 */
#include <gtest/gtest.h>
#include "RelTesteUtil.h"
#include "frame/reportengine/Relatorio.h"

namespace {

// 60 sales of three branches (20 each, in branch order), value 10.25 + row.
RelFonteMemoria vendas()
{
    RelFonteMemoria f({
        {QStringLiteral("FILIAL"), QStringLiteral("Filial")},
        {QStringLiteral("CODIGO"), QStringLiteral("Código")},
        {QStringLiteral("NOME"), QStringLiteral("Cliente")},
        {QStringLiteral("DATA"), QStringLiteral("Data")},
        {QStringLiteral("VALOR"), QStringLiteral("Valor")},
        {QStringLiteral("CUSTO"), QStringLiteral("Custo Interno")},
    });
    // Integer division gives the branch: rows 0 to 19 fall in branch 1, 20 to 39 in 2, 40 to 59 in
    // 3. The rows must arrive already in group order, since a group opens when the key changes
    // from one row to the next.
    for (int i = 0; i < 60; ++i)
        f.adicionaLinha({i / 20 + 1, 1000 + i, QStringLiteral("Cliente %1").arg(i), QDate(2026, 1, 1).addDays(i),
                         10.25 + i, 5.0});
    return f;
}

// Joins the texts of the pages into one list, so that an order check such as "total 1 before group
// 2" works across page breaks.
QStringList todas(const RelDocumento &doc)
{
    QStringList l;
    for (int p = 0; p < doc.quantidadePaginas(); ++p)
        l << doc.textos(p);
    return l;
}

} // namespace

TEST(RelGrade, GroupsSumsPagesAndHiddenColumns)
{
    const RelFonteMemoria f = vendas();
    RelOpcoesGrade op;
    op.empresa = QStringLiteral("LOJA MODELO LTDA");
    op.rodape = QStringLiteral("1 - ADMIN");
    // The hidden column is written "custo" while the source calls it CUSTO, so this also checks
    // that case is ignored. The line break in the title makes two heading lines.
    const RelDocumento doc = RelMontaGrade(QStringLiteral("Vendas por filial\nJaneiro de 2026"), f,
                                           QStringLiteral("VALOR"), QStringLiteral("FILIAL"), QStringLiteral("custo"), op);
    ASSERT_GE(doc.quantidadePaginas(), 2);
    EXPECT_FALSE(doc.papel.paisagem);
    const int n = doc.quantidadePaginas();
    int detalhes = 0;
    for (int p = 0; p < n; ++p) {
        const QStringList t = doc.textos(p);
        // Four opening lines and the footer are the least a page can hold; stopping here keeps
        // t[3] and the others within the list.
        ASSERT_GE(t.size(), 5) << p;
        // The heading and the captions open every page; the footer closes it.
        EXPECT_EQ(t[0], QStringLiteral("LOJA MODELO LTDA"));
        EXPECT_EQ(t[1], QStringLiteral("Vendas por filial"));
        EXPECT_EQ(t[2], QStringLiteral("Janeiro de 2026"));
        EXPECT_EQ(t[3], QStringLiteral("Filial\tCódigo\tCliente\tData\tValor"));
        EXPECT_EQ(t.last(), QStringLiteral("1 - ADMIN\tPág. %1 de %2").arg(p + 1).arg(n));
        for (const QString &l : t) {
            EXPECT_FALSE(l.contains(QStringLiteral("Custo"))) << l;
            // A detail line starts with the branch, a tab and a code from 1000 to 1059, so "1\t10"
            // picks it out while "Filial: 1" and "Total 1" do not match. The count of 60 shows
            // that no row is lost or repeated at a page break.
            if (l.startsWith(QStringLiteral("1\t10")) || l.startsWith(QStringLiteral("2\t10"))
                || l.startsWith(QStringLiteral("3\t10")))
                ++detalhes;
        }
    }
    EXPECT_EQ(detalhes, 60);

    const QStringList l = todas(doc);
    EXPECT_TRUE(l.contains(QStringLiteral("1\t1000\tCliente 0\t01/01/2026\t10,25")));
    // Row 59 is 59 days after 1 January 2026, past the 31 days of January and the 28 of February,
    // hence 1 March; its value is 10.25 + 59 = 69.25.
    EXPECT_TRUE(l.contains(QStringLiteral("3\t1059\tCliente 59\t01/03/2026\t69,25")));
    // Branch sums: 20 * 10.25 + (0..19), (20..39), (40..59).
    const int g1 = int(l.indexOf(QStringLiteral("Filial: 1")));
    const int t1 = int(l.indexOf(QStringLiteral("Total 1\t395,00")));
    const int g2 = int(l.indexOf(QStringLiteral("Filial: 2")));
    const int t2 = int(l.indexOf(QStringLiteral("Total 2\t795,00")));
    const int t3 = int(l.indexOf(QStringLiteral("Total 3\t1.195,00")));
    const int geral = int(l.indexOf(QStringLiteral("Total geral\t2.385,00")));
    ASSERT_TRUE(g1 >= 0 && t1 >= 0 && g2 >= 0 && t2 >= 0 && t3 >= 0 && geral >= 0) << l.join('\n').toStdString();
    EXPECT_LT(g1, t1);
    EXPECT_LT(t1, g2);
    EXPECT_LT(g2, t2);
    EXPECT_LT(t3, geral);
    EXPECT_EQ(l.value(geral + 1), QStringLiteral("60 Registro(s)."));
}

// When the outer key changes, the inner group has to close too, even if its own key stays the
// same. From the second row to the third B remains "q" but A goes from X to Y, so "Total q" (2)
// and "Total X" (1 + 2 = 3) are written before "A: Y" and a new "B: q" open.
TEST(RelGrade, NestedGroupsCloseInnerFirst)
{
    RelFonteMemoria f({{QStringLiteral("A")}, {QStringLiteral("B")}, {QStringLiteral("NOME")}, {QStringLiteral("V")}});
    f.adicionaLinha({QStringLiteral("X"), QStringLiteral("p"), QStringLiteral("um"), 1.0});
    f.adicionaLinha({QStringLiteral("X"), QStringLiteral("q"), QStringLiteral("dois"), 2.0});
    f.adicionaLinha({QStringLiteral("Y"), QStringLiteral("q"), QStringLiteral("tres"), 4.0}); // same inner key, new outer
    const RelDocumento doc = RelMontaGrade(QStringLiteral("T"), f, QStringLiteral("V"), QStringLiteral("A;B"));
    ASSERT_EQ(doc.quantidadePaginas(), 1);
    QStringList l = doc.textos(0);
    l = l.mid(2, l.size() - 3); // without the heading, the captions and the footer
    const QStringList esperado = {
        "A: X", "B: p", "X\tp\tum\t1,00", "Total p\t1,00", "B: q", "X\tq\tdois\t2,00", "Total q\t2,00", "Total X\t3,00",
        "A: Y", "B: q", "Y\tq\ttres\t4,00", "Total q\t4,00", "Total Y\t4,00", "Total geral\t7,00", "3 Registro(s).",
    };
    EXPECT_EQ(l, esperado);
}

TEST(RelGrade, LandscapeWhenColumnsDoNotFitPortrait)
{
    // Makes a source with the given number of columns, 20 mm wide each, and one row. Portrait
    // leaves 210 - 20 = 190 mm between the margins and landscape 297 - 20 = 277 mm, so 12 columns
    // (240 mm) need landscape and 30 (600 mm) exceed both.
    auto largas = [](int colunas) {
        RelFonteMemoria f;
        for (int c = 0; c < colunas; ++c)
            f.adicionaColuna({QStringLiteral("C%1").arg(c), QStringLiteral("Coluna %1").arg(c), 20});
        f.adicionaLinha(QVariantList(colunas, QStringLiteral("x")));
        return f;
    };
    const RelFonteMemoria poucas = largas(9), muitas = largas(12), demais = largas(30);
    EXPECT_FALSE(RelMontaGrade(QStringLiteral("T"), poucas, {}).papel.paisagem); // 180 mm fit in 190
    const RelDocumento d = RelMontaGrade(QStringLiteral("T"), muitas, {});
    EXPECT_TRUE(d.papel.paisagem);
    EXPECT_EQ(d.papel.folhaMm(), QSizeF(297, 210));
    // Thirty columns do not fit even in landscape: they shrink, all still shown,
    // none past the right margin.
    const RelDocumento e = RelMontaGrade(QStringLiteral("T"), demais, {});
    EXPECT_TRUE(e.papel.paisagem);
    EXPECT_EQ(e.textos(0).value(1).split('\t').size(), 30);
    // The small allowance absorbs floating-point rounding from scaling the widths.
    for (const RelItem &i : e.paginas[0].itens)
        EXPECT_LE(i.ret.right(), 297 - 10 + 1e-6);
}

TEST(RelGrade, EmptySourceAndHiddenOrInvisibleColumns)
{
    RelFonteMemoria f({{QStringLiteral("A"), QStringLiteral("Alfa")}, {QStringLiteral("B"), QStringLiteral("Beta")}});
    RelColuna invisivel{QStringLiteral("C"), QStringLiteral("Gama")};
    invisivel.visivel = false;
    f.adicionaColuna(invisivel);
    // NAOEXISTE is not a column and is passed over in the sum list. A is hidden by the argument
    // and C by its own visivel flag, which leaves Beta alone.
    const RelDocumento doc = RelMontaGrade(QStringLiteral("Vazio"), f, QStringLiteral("B;NAOEXISTE"), {}, QStringLiteral("A"));
    ASSERT_EQ(doc.quantidadePaginas(), 1);
    // With no rows there is still one page, with a zero total. As a single column remains, the
    // label and the amount come as two texts instead of one tab-joined line.
    EXPECT_EQ(doc.textos(0), QStringList({"Vazio", "Beta", "Total geral", "0,00", "0 Registro(s).", "Pág. 1 de 1"}));
}
