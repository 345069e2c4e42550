// TFormRelat: stripes, opaque labels, AlinhaLeft, the preview's warnings.
#include "ReportsTeste.h"

#include "frame/datareports/Totaliza.h"
#include "frame/forms/Dialogos.h"
#include "frame/reportengine/RelVisualizador.h"

#include <QPrinterInfo>
#include <QPushButton>

namespace {

using FormRelat = RelatoriosTeste;

// Collects the fill colours of the rectangles whose top lies from y0 up to, but not including, y1.
// They come in drawing order, so a later colour lies over an earlier one. The small tolerance at
// y0 absorbs rounding in the layout.
QList<QColor> preenchimentosNaFaixa(const RelPagina &p, double y0, double y1)
{
    QList<QColor> r;
    for (const RelItem &i : p.itens)
        if (i.tipo == RelItem::Retangulo && i.preenchimento.isValid() && i.ret.top() >= y0 - 0.01 && i.ret.top() < y1)
            r << i.preenchimento;
    return r;
}

// Finds the first item whose text is exactly this one. It returns -1 when there is none, which is
// why the caller asserts a positive position before using it as a range.
double topoDoTexto(const RelPagina &p, const QString &texto)
{
    for (const RelItem &i : p.itens)
        if (i.tipo == RelItem::Texto && i.texto == texto)
            return i.ret.top();
    return -1;
}

TEST_F(FormRelat, DetailLinesAreStripedInTheSettingsColourAndLabelsWithTag99StayOpaque)
{
    Config(QStringLiteral("CORZEBRARELAT"), QStringLiteral("clSilver"));
    TQuery q;
    abre(q);
    auto rel = SQL_TotalizaRelatorio(QStringLiteral("Zebra"), q);
    // Adiciona() returns a reference to the control inside the report, so the tag set on it takes
    // effect when Gera() lays the report out.
    TControleRelat &opaco = rel->Adiciona(rel->bndDetalhe, QStringLiteral("lblMarca"), TipoControleRelat::Rotulo,
                                          QStringLiteral("*"), QRectF(150, 0, 5, 4));
    opaco.Tag = 99;
    const RelDocumento doc = rel->Gera();
    const RelPagina &p = doc.paginas[0];
    const double y1 = topoDoTexto(p, QStringLiteral("OBS-UM")), y2 = topoDoTexto(p, QStringLiteral("OBS-DOIS"));
    ASSERT_GT(y1, 0);
    ASSERT_GT(y2, y1);
    // First line white (nothing drawn but the opaque label), second silver.
    EXPECT_EQ(preenchimentosNaFaixa(p, y1, y2), QList<QColor>({QColor(Qt::white)}));
    // The order matters: the silver stripe must be drawn first and the label's white over it, or
    // the stripe would cover the label.
    EXPECT_EQ(preenchimentosNaFaixa(p, y2, y2 + 1), QList<QColor>({QColor(0xC0, 0xC0, 0xC0), QColor(Qt::white)}));

    // A report with Tag 99: every control keeps its background.
    auto todos = SQL_TotalizaRelatorio(QStringLiteral("Opacos"), q);
    todos->Tag = 99;
    const RelPagina p2 = todos->Gera().paginas[0];
    const double z1 = topoDoTexto(p2, QStringLiteral("OBS-UM"));
    EXPECT_EQ(preenchimentosNaFaixa(p2, z1, z1 + 1).size(), 6);   // one per column

    // No setting: no stripes at all.
    Config(QStringLiteral("CORZEBRARELAT"), QString());
    // Without a colour no filled rectangle may appear anywhere on the page, not even a white one.
    auto liso = SQL_TotalizaRelatorio(QStringLiteral("Liso"), q);
    const RelDocumento d2 = liso->Gera();
    for (const RelItem &i : d2.paginas[0].itens)
        EXPECT_FALSE(i.tipo == RelItem::Retangulo && i.preenchimento.isValid());
}

// A report form with columns named as the report forms name them.
struct Colunas {
    TFormRelat rel;
    QList<TControleRelat *> detalhe;
    // Gives each column four controls that share its name behind the prefixes dbt, lbl, exp and
    // expGeral: the detail field, its heading, the group total and the report total. Columns are
    // 20 wide and stand side by side from 0. The list detalhe points to controls held by rel, and
    // is what the tests hand to AlinhaLeft().
    explicit Colunas(const QStringList &nomes)
    {
        TGrupoRelat &g = rel.AdicionaGrupo(QStringLiteral("CLIENTE"));
        double x = 0;
        for (const QString &n : nomes) {
            detalhe << &rel.Adiciona(rel.bndDetalhe, QStringLiteral("dbt") + n, TipoControleRelat::Campo, n, QRectF(x, 0, 20, 4));
            rel.Adiciona(rel.bndCabecalho, QStringLiteral("lbl") + n, TipoControleRelat::Rotulo, n, QRectF(x, 0, 20, 4));
            rel.Adiciona(g.rodape, QStringLiteral("exp") + n, TipoControleRelat::Expressao, QStringLiteral("SUM(") + n + ')',
                         QRectF(x, 0, 20, 4));
            // The report total starts 1 further right than its column, so a test can tell a shift
            // of the control from a copy of the column's position.
            rel.Adiciona(rel.bndSumario, QStringLiteral("expGeral") + n, TipoControleRelat::Expressao,
                         QStringLiteral("SUM(") + n + ')', QRectF(x + 1, 0, 19, 4));
            x += 20;
        }
    }
};

TEST(AlinhaLeft, RemovesTheFirstInvisibleColumnAndMovesTheRestWithTheirCompanions)
{
    Colunas c({QStringLiteral("CODIGO"), QStringLiteral("CUSTO"), QStringLiteral("VENDA"), QStringLiteral("LUCRO")});
    c.detalhe[1]->Visible = false;
    // At 25 instead of 20 the width shows what the shift is based on: the columns to the right
    // move by the width of the removed one, so VENDA goes from 40 to 15 and LUCRO from 60 to 35.
    c.detalhe[1]->ret.setWidth(25);   // its own width, whatever its neighbours'
    c.detalhe[3]->Visible = false;    // only the first invisible one goes
    c.rel.AlinhaLeft(c.detalhe);

    // The list passed in is itself shortened. LUCRO is still in it although invisible, so a form
    // with several hidden columns needs one call for each.
    ASSERT_EQ(c.detalhe.size(), 3);
    EXPECT_EQ(c.detalhe[0]->Name, QStringLiteral("dbtCODIGO"));
    EXPECT_DOUBLE_EQ(c.detalhe[0]->Left(), 0);
    EXPECT_DOUBLE_EQ(c.detalhe[1]->Left(), 40 - 25);
    EXPECT_DOUBLE_EQ(c.detalhe[2]->Left(), 60 - 25);
    EXPECT_DOUBLE_EQ(c.rel.Controle(QStringLiteral("lblVENDA"))->Left(), 15);
    EXPECT_DOUBLE_EQ(c.rel.Controle(QStringLiteral("expVENDA"))->Left(), 15);
    // It stood at 41 and moved by the same 25, which keeps its offset of 1.
    EXPECT_DOUBLE_EQ(c.rel.Controle(QStringLiteral("expGeralVENDA"))->Left(), 16);
    EXPECT_DOUBLE_EQ(c.rel.Controle(QStringLiteral("lblLUCRO"))->Left(), 35);
    EXPECT_DOUBLE_EQ(c.rel.Controle(QStringLiteral("lblCODIGO"))->Left(), 0);
    // The companions of the removed column leave the report with it, so looking them up by name
    // finds nothing.
    for (const char *n : {"dbtCUSTO", "lblCUSTO", "expCUSTO", "expGeralCUSTO"})
        EXPECT_EQ(c.rel.Controle(QString::fromLatin1(n)), nullptr) << n;

    // Nothing invisible: nothing changes.
    Colunas d({QStringLiteral("A"), QStringLiteral("B")});
    d.rel.AlinhaLeft(d.detalhe);
    ASSERT_EQ(d.detalhe.size(), 2);
    EXPECT_DOUBLE_EQ(d.detalhe[1]->Left(), 20);
    EXPECT_NE(d.rel.Controle(QStringLiteral("expGeralB")), nullptr);
}

TEST(AlinhaLeft, TheLaidOutReportShowsTheMovedColumns)
{
    // CLIENTE has no control of its own, but the group in Colunas breaks on it. The report keeps a
    // pointer to this source, which is declared first and so outlives it.
    RelFonteMemoria f({RelColuna{QStringLiteral("CLIENTE")}, RelColuna{QStringLiteral("CUSTO")}, RelColuna{QStringLiteral("VENDA")}});
    f.adicionaLinha({QStringLiteral("ANA"), 1.0, 2.0});
    // With a single client the group total and the report total are both 2 + 4 = 6.
    f.adicionaLinha({QStringLiteral("ANA"), 3.0, 4.0});
    Colunas c({QStringLiteral("CUSTO"), QStringLiteral("VENDA")});
    c.rel.SetFonte(&f);
    c.rel.SetTitulo(QStringLiteral("Margens"));
    c.detalhe[0]->Visible = false;
    c.rel.AlinhaLeft(c.detalhe);
    const QStringList l = c.rel.Gera().textos(0);
    EXPECT_TRUE(l.contains(QStringLiteral("VENDA"))) << l.join('\n').toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("2,00")));
    EXPECT_TRUE(l.contains(QStringLiteral("6")));    // group and report totals
    // Looks for CUSTO inside every text, so neither its heading nor any longer text with that name
    // may remain.
    EXPECT_TRUE(l.filter(QStringLiteral("CUSTO")).isEmpty());
}

// The base's title lines span the sheet; one too long for it is set smaller
// instead of being cut, and a base line the form placed itself stays put.
TEST(TFormRelatTitulo, LongTitleShrinksToTheSheetAndAPlacedBaseLineStays)
{
    TFormRelat rel;
    const QString longo = QStringLiteral("Mapa de Entrega - Romaneio nº 000009 | Rota:  2.NORTE | Transportadora: "
                                         "TRANSPORTES RAPIDOS LTDA");
    // The line break makes two title lines, which are sized separately.
    rel.SetTitulo(QStringLiteral("Curto\n") + longo);
    TControleRelat *empresa = rel.Controle(QStringLiteral("lblEmpresa"));
    // Switched off so that the line keeps the rectangle given below instead of spanning the sheet.
    empresa->acompanhaFolha = false;
    empresa->ret = QRectF(32, 4, 90, 5);
    rel.empresa = QStringLiteral("FIRMA LTDA");
    const RelDocumento doc = rel.Gera();
    const double largura = rel.papel.areaUtilMm().width();
    // Counts the two title lines and the firm's line. Without it a line that was never drawn would
    // skip its checks and the test would still pass.
    int vistos = 0;
    for (const RelItem &i : doc.paginas.value(0).itens) {
        if (i.tipo != RelItem::Texto) continue;
        if (i.texto == longo || i.texto == QStringLiteral("Curto")) {
            ++vistos;
            // Measures the area the text itself takes up, as the width of its box would not show
            // whether the text fits.
            EXPECT_LE(RelAreaTextoMm(i).width(), largura + 0.01) << i.texto.toStdString();
        }
        if (i.texto == QStringLiteral("Curto")) {
            // The short line keeps 12 points: only the line that is too long shrinks.
            EXPECT_DOUBLE_EQ(i.fonte.pointSizeF(), 12);
        }
        if (i.texto == rel.empresa) {
            ++vistos;
            // Positions in the laid out page count from the edge of the sheet, so the left margin
            // is added to the 32 set on the control.
            EXPECT_DOUBLE_EQ(i.ret.left(), doc.papel.margensMm.left() + 32);
            EXPECT_DOUBLE_EQ(i.ret.width(), 90);
        }
    }
    EXPECT_EQ(vistos, 3);
    // Laying out must not change the control, or a second Gera() would start from different
    // values.
    EXPECT_EQ(empresa->ret, QRectF(32, 4, 90, 5));
}

TEST_F(FormRelat, ThePreviewOfADatasetOffersTheSpreadsheetExport)
{
    TQuery q;
    abre(q);
    auto rel = SQL_TotalizaRelatorio(QStringLiteral("Com planilha"), q);
    auto v = rel->MontaVisualizador(rel->Gera());
    auto *excel = v->findChild<QPushButton *>(QStringLiteral("btnExcel"));
    ASSERT_NE(excel, nullptr);
    EXPECT_EQ(excel->text(), QStringLiteral("Salvar XLS"));
    EXPECT_EQ(v->documento().textos(0).value(1), QStringLiteral("Com planilha"));

    // A report that was never given a dataset has nothing to export, so its preview lacks the
    // button.
    TFormRelat semDados;
    EXPECT_EQ(semDados.MontaVisualizador(semDados.Gera())->findChild<QPushButton *>(QStringLiteral("btnExcel")), nullptr);
}

TEST_F(FormRelat, WithoutAnOutputThePreviewIsADialogTheScriptPlays)
{
    // an unattended run that scripts its dialogs is never held by a preview
    TFormRelat::DefineSaida({});
    QStringList vistos;
    // The script sees each dialog that opens and notes the title if it is a preview. It refers to
    // the local list, so it is cleared before the test ends.
    Dialogos::SetRoteiro([&](QDialog &d) {
        if (auto *v = qobject_cast<RelVisualizador *>(&d)) vistos << v->windowTitle();
    });
    TQuery q;
    abre(q);
    // One report has a dataset and the other none, since both kinds must go through the script.
    auto comDados = SQL_TotalizaRelatorio(QStringLiteral("Com dados"), q);
    comDados->Visualizar();
    TFormRelat semDados;
    semDados.SetTitulo(QStringLiteral("Sem dados"));
    semDados.Visualizar();
    Dialogos::SetRoteiro({});
    EXPECT_EQ(vistos, QStringList({QStringLiteral("Com dados"), QStringLiteral("Sem dados")}));
}

TEST_F(FormRelat, PreviewAndPrintFailuresGoToTheMessageSink)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "há impressoras instaladas: o diálogo de impressão abriria";
    // The fixture's capture must go first here too, so that Imprimir() reaches the search for a
    // printer.
    TFormRelat::DefineSaida({});
    TFormRelat rel;
    rel.SetTitulo(QStringLiteral("Sem impressora"));
    EXPECT_FALSE(rel.Imprimir());
    EXPECT_EQ(mensagens.textos(), QStringList({"Não foi possível imprimir o relatório.\nNenhuma impressora instalada."}));

    mensagens.limpa();
    // The viewer sends its warnings to a handler of its own, and this call connects that to the
    // messages the test reads. The handler is shared by all viewers, so it is removed right after
    // use.
    InstalaAvisoVisualizador();
    RelVisualizador v(rel.Gera());
    v.imprimir();
    RelVisualizador::defineAviso({});
    // Printing from the viewer gives only the reason, while Imprimir() on the report puts a line
    // of its own before it.
    EXPECT_EQ(mensagens.textos(), QStringList({"Nenhuma impressora instalada."}));
    ASSERT_FALSE(mensagens.registros_.isEmpty());
    EXPECT_EQ(mensagens.registros_.last().titulo, QStringLiteral("Atenção"));
}

} // namespace
