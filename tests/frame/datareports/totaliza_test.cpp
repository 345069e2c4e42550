// SQL_Totaliza and SQL_TotalizaGrade over real queries.
#include "ReportsTeste.h"

#include "frame/config/Impressoras.h"
#include "frame/controls/Grade.h"
#include "frame/datareports/FonteDataSet.h"
#include "frame/datareports/Totaliza.h"

namespace {

using Totaliza = RelatoriosTeste;

// Two lines, one right under the other.
bool seguidas(const QStringList &l, const char *a, const char *b)
{
    // Only the first line equal to a is looked at, so a needs to be unique in the list. When that
    // line is the last one, value(i + 1) gives an empty string instead of reading past the end.
    const qsizetype i = l.indexOf(QString::fromUtf8(a));
    return i >= 0 && l.value(i + 1) == QString::fromUtf8(b);
}

// The cursor starts on row 3 because the report has to walk the whole result to sum it, and the
// RecNo check then shows that it puts the caller's row back.
TEST_F(Totaliza, PagesShowSumsGroupFootersCountWithoutHiddenFieldsAndTheRowIsKept)
{
    TQuery q;
    abre(q, 3);
    // Only this column gets a label. The heading row therefore mixes plain field names with "Valor
    // Total".
    q.FieldByName(QStringLiteral("valor")).SetDisplayLabel(QStringLiteral("Valor Total"));
    // Lists are separated by ';'. A group is a field, then '|' and the expression that makes its
    // heading. OBS is asked for as a total and also listed as hidden, and hiding wins. NAOEXISTE
    // names no column and is passed over without an error.
    SQL_Totaliza(QStringLiteral("Vendas do Mês\nPeríodo: 01/01/2026 a 31/01/2026"), q, QStringLiteral("QTD;VALOR;NAOEXISTE;OBS"),
                 QStringLiteral("CLIENTE|'Cliente: ' + CLIENTE + '   '"), QStringLiteral("OBS;EMISSAO"));
    ASSERT_EQ(saidas.size(), 1u);
    EXPECT_FALSE(saidas[0].imprimir);
    EXPECT_EQ(q.RecNo(), 3);
    const QStringList l = linhas(saidas[0].doc);
    EXPECT_TRUE(l.contains(QStringLiteral("Vendas do Mês")));
    EXPECT_TRUE(l.contains(QStringLiteral("Período: 01/01/2026 a 31/01/2026")));
    EXPECT_TRUE(l.filter(QStringLiteral("LOJA MODELO")).size() == 1);
    // The whole tab-joined heading row is compared, so a hidden column coming back or a change of
    // column order breaks the match.
    EXPECT_TRUE(l.contains(QStringLiteral("codigo\tcliente\tqtd\tValor Total")));
    // The heading keeps the three trailing spaces of the expression, while the group footers
    // checked below use the trimmed text.
    EXPECT_TRUE(l.contains(QStringLiteral("Cliente: ANA   ")));
    EXPECT_TRUE(l.contains(QStringLiteral("1\tANA\t1\t1.000,50")));
    // Group footers: count, header trimmed, integer sums plain, money masked
    // (the sums on the line under the count: the first column is narrow).
    EXPECT_TRUE(seguidas(l, "2 Registro(s) em Cliente: ANA", "3\t1.234,56"));
    EXPECT_TRUE(seguidas(l, "3 Registro(s) em Cliente: BRUNO", "12\t15,44"));
    // The grand total agrees with the two groups: 2 + 3 records, 3 + 12 in quantity, and 1.234,56
    // + 15,44 = 1.250,00.
    EXPECT_TRUE(seguidas(l, "5 Registro(s).", "15\t1.250,00"));
    EXPECT_TRUE(l.contains(QStringLiteral("7 - MARIA\tPág. 1 de 1")));
    // Hidden and unknown names: no column, no value, no total.
    EXPECT_TRUE(l.filter(QStringLiteral("OBS")).isEmpty());
    EXPECT_TRUE(l.filter(QStringLiteral("emissao")).isEmpty());
    EXPECT_FALSE(saidas[0].doc.papel.paisagem);
}


TEST_F(Totaliza, ExpressionTotalsBareGroupExpressionsAndLabelsBesideTheSums)
{
    TQuery q;
    abre(q, 1, QStringLiteral("SELECT cliente, qtd, valor FROM vendas ORDER BY cliente, codigo"));
    // A first column this wide has room for the footer text, so the sums stay on the same line as
    // the count instead of dropping to the next one.
    q.FieldByName(QStringLiteral("cliente")).SetDisplayWidth(30);
    // A total written as field|expression prints the expression's result under that field, worked
    // out again for each group. ANA gives 1234.56 / 3 = 411,520, BRUNO 15.44 / 12 = 1,287, and the
    // whole report 1250 / 15 = 83,333, which is not a sum of the group figures.
    SQL_Totaliza(QStringLiteral("Resumo"), q, QStringLiteral("QTD|FORMATNUMERIC('0.000', SUM(VALOR) / SUM(QTD));VALOR"),
                 QStringLiteral("CLIENTE"));
    ASSERT_EQ(saidas.size(), 1u);
    const QStringList l = linhas(saidas[0].doc);
    EXPECT_TRUE(l.contains(QStringLiteral("2 Registro(s) em ANA\t411,520\t1.234,56"))) << l.join('\n');
    EXPECT_TRUE(l.contains(QStringLiteral("3 Registro(s) em BRUNO\t1,287\t15,44")));
    EXPECT_TRUE(l.contains(QStringLiteral("5 Registro(s).\t83,333\t1.250,00")));
}

TEST_F(Totaliza, TurnsToLandscapeOnlyWhenTheColumnsDoNotFit)
{
    // The same three columns are widened together: at 10 the sheet stays upright, at 45 it has to
    // turn.
    for (int largura : {10, 45}) {
        // saidas gathers every report issued, so it is emptied on each pass to keep the size check
        // and index 0 about this report.
        saidas.clear();
        TQuery q;
        abre(q);
        for (const char *c : {"cliente", "obs", "valor"})
            q.FieldByName(QString::fromLatin1(c)).SetDisplayWidth(largura);
        SQL_Totaliza(QStringLiteral("Largura"), q, QStringLiteral("VALOR"));
        ASSERT_EQ(saidas.size(), 1u);
        EXPECT_EQ(saidas[0].doc.papel.paisagem, largura == 45) << largura;
        // Every column still on the sheet.
        for (const RelItem &i : saidas[0].doc.paginas[0].itens)
            EXPECT_LE(i.ret.right(), saidas[0].doc.papel.folhaMm().width() - 9.9) << i.texto;
    }
}

TEST_F(Totaliza, ABoldTitleFitsItsColumnEvenOverShortValues)
{
    // also when the screen gave the column a display width narrower than it
    for (int largura : {0, 2}) {
        saidas.clear();
        TQuery q;
        abre(q);
        q.FieldByName(QStringLiteral("qtd")).SetDisplayLabel(QStringLiteral("QUANTIDADE"));
        // Zero means that no display width is set at all, so the first pass covers the default
        // width and the second an explicit one of 2.
        if (largura) q.FieldByName(QStringLiteral("qtd")).SetDisplayWidth(largura);
        SQL_Totaliza(QStringLiteral("Títulos"), q, QString());
        ASSERT_EQ(saidas.size(), 1u);
        // Without this flag the test would pass with nothing checked if the title were missing or
        // printed with another text.
        bool achou = false;
        for (const RelItem &i : saidas[0].doc.paginas[0].itens) {
            if (i.texto != QStringLiteral("QUANTIDADE"))
                continue;
            achou = true;
            EXPECT_GE(i.ret.width(), RelMmDoTitulo(i.texto)) << largura;
        }
        EXPECT_TRUE(achou);
    }
}

TEST_F(Totaliza, ManyPagesRepeatTheHeadsAndAnEmptyResultStillPrintsItsCount)
{
    // Codes 6 to 150 add 145 rows to the five already there, enough to run over one page.
    for (int i = 6; i <= 150; ++i)
        SQL_Executa(QStringLiteral("INSERT INTO vendas (codigo, cliente, qtd, valor) VALUES (%1, 'CARLA', 1, 1)").arg(i));
    TQuery q;
    abre(q, 150);
    SQL_Totaliza(QStringLiteral("Longo"), q, QStringLiteral("QTD"));
    ASSERT_EQ(saidas.size(), 1u);
    const RelDocumento &doc = saidas[0].doc;
    ASSERT_GT(doc.quantidadePaginas(), 1);
    // arg() replaces both %1 marks with the same number, giving the text of the last page, such as
    // "Pág. 3 de 3" for three pages.
    const QString ultima = QStringLiteral("Pág. %1 de %1").arg(doc.quantidadePaginas());
    for (int p = 0; p < doc.quantidadePaginas(); ++p) {
        EXPECT_TRUE(doc.textos(p).contains(QStringLiteral("Longo"))) << p;
        // Nothing is hidden in this call, so all six columns appear in the heading of each page.
        EXPECT_TRUE(doc.textos(p).contains(QStringLiteral("codigo\tcliente\tqtd\tvalor\tobs\temissao"))) << p;
    }
    EXPECT_TRUE(doc.textos(doc.quantidadePaginas() - 1).contains(QStringLiteral("7 - MARIA\t") + ultima));
    EXPECT_TRUE(linhas(doc).contains(QStringLiteral("150 Registro(s).")));
    EXPECT_EQ(q.RecNo(), 150);

    saidas.clear();
    TQuery vazio;
    abre(vazio, 1, QStringLiteral("SELECT codigo, valor FROM vendas WHERE codigo < 0"));
    SQL_Totaliza(QStringLiteral("Nada"), vazio, QStringLiteral("VALOR"), QStringLiteral("CODIGO"));
    ASSERT_EQ(saidas.size(), 1u);
    // With no rows the group prints no footer, and the final sum is a masked zero, not a blank.
    EXPECT_TRUE(seguidas(linhas(saidas[0].doc), "0 Registro(s).", "0,00"));
}

TEST_F(Totaliza, PrintsDirectlyOnceWhenAskedOnTheReportsSavedPrinter)
{
    ASSERT_TRUE(GravaImpressoraRelat(QStringLiteral("VENDAS"), QStringLiteral("Laser Financeiro")));
    TQuery q;
    abre(q);
    // The request is kept outside any report and used up by the next one issued, so "Direto"
    // prints and "Depois" goes back to a preview.
    SQL_TotalizaImprimirDireto();
    SQL_Totaliza(QStringLiteral("Direto"), q);
    SQL_Totaliza(QStringLiteral("Depois"), q);
    ASSERT_EQ(saidas.size(), 2u);
    EXPECT_TRUE(saidas[0].imprimir);
    EXPECT_FALSE(saidas[1].imprimir);   // the request was for one print only

    auto rel = SQL_TotalizaRelatorio(QStringLiteral("Com chave"), q);
    // The key selects the printer saved above. It is set before either output call, and both the
    // print and the preview then carry that printer's name.
    rel->ChaveImpressora = QStringLiteral("VENDAS");
    EXPECT_TRUE(rel->Imprimir());
    rel->Visualizar();
    ASSERT_EQ(saidas.size(), 4u);
    EXPECT_EQ(saidas[2].impressora, QStringLiteral("Laser Financeiro"));
    EXPECT_TRUE(saidas[2].imprimir);
    EXPECT_EQ(saidas[3].impressora, QStringLiteral("Laser Financeiro"));
    EXPECT_FALSE(saidas[3].imprimir);

    // With the session's preview off, a preview request prints.
    SessaoAtual().previewImpressao = false;
    // This is the same call on the same object that gave a preview as output 3. Only the session
    // setting has changed.
    rel->Visualizar();
    ASSERT_EQ(saidas.size(), 5u);
    EXPECT_TRUE(saidas[4].imprimir);
}

TEST_F(Totaliza, GridCopyKeepsVisibleColumnsAndSkipsBlankRows)
{
    tGrade grade;
    grade.SetColunas({QStringLiteral("Código"), QStringLiteral("Interno"), QStringLiteral("Descrição")});
    grade.Adicionar({QStringLiteral("10"), QStringLiteral("X1"), QStringLiteral("PARAFUSO")});
    grade.Adicionar({QStringLiteral("11"), QStringLiteral("X2"), QStringLiteral("PORCA")});
    grade.Adicionar({QString(), QString(), QString()});
    // A width of -1 hides the "Interno" column. Its values X1 and X2 must then be absent from the
    // copy.
    grade.SetLarguras({40, -1, 120});
    SQL_TotalizaGrade(QStringLiteral("Listagem de Verificação de Pedido"), grade);
    ASSERT_EQ(saidas.size(), 1u);
    const QStringList l = linhas(saidas[0].doc);
    EXPECT_TRUE(l.contains(QStringLiteral("Código\tDescrição")));
    EXPECT_TRUE(l.contains(QStringLiteral("10\tPARAFUSO")));
    EXPECT_TRUE(l.contains(QStringLiteral("11\tPORCA")));
    // Three rows were added but the blank one is neither printed nor counted.
    EXPECT_TRUE(l.contains(QStringLiteral("2 Registro(s).")));
    EXPECT_TRUE(l.filter(QStringLiteral("X1")).isEmpty());
}

} // namespace
