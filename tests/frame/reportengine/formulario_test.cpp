#include <gtest/gtest.h>
#include "RelTesteUtil.h"
#include <QPainter>
#include "frame/reportengine/Relatorio.h"

namespace {

bool escuro(const QImage &img, QPointF mm, double dpi)
{
    const QPoint px((mm * dpi / 25.4).toPoint());
    return qGray(img.pixel(px)) < 128;
}

} // namespace

TEST(RelFormulario, TextLineRectangleAndCustomPaintInMillimetres)
{
    QRectF recebido;
    RelBloco slip;
    slip.alturaMm = 100;
    slip << RelTexto(QRectF(0, 0, 60, 6), QStringLiteral("Recibo do Pagador"), RelFontePadrao(10, true))
         << RelTexto(QRectF(120, 0, 70, 6), QStringLiteral("R$ 1.234,56"), RelFontePadrao(), Qt::AlignRight | Qt::AlignVCenter)
         << RelLinha(0, 10, 190, 10, 0.5)
         << RelRetangulo(QRectF(0, 20, 50, 20), 1.0)
         << RelDesenho(QRectF(10, 60, 100, 15), [&](QPainter &p, const QRectF &r) {
                recebido = r;
                p.fillRect(QRectF(r.left(), r.top(), 2, r.height()), Qt::black); // one bar 2 mm wide
                p.fillRect(QRectF(r.right() - 5, r.top(), 400, 400), Qt::black); // cut at the rectangle
            });
    RelPapel papel = RelPapel::A4();
    papel.margensMm = QMarginsF(5, 5, 5, 5);
    const RelDocumento doc = RelDistribui(papel, {slip}, {1, 1});
    ASSERT_EQ(doc.quantidadePaginas(), 1);
    EXPECT_EQ(doc.textos(0), QStringList({"Recibo do Pagador\tR$ 1.234,56"}));

    const QImage img = RelRenderizaPagina(doc, 0, 150);
    EXPECT_EQ(recebido, QRectF(15, 65, 100, 15)); // the block's place on the sheet, in mm
    EXPECT_TRUE(escuro(img, {16, 70}, 150));       // inside the bar
    EXPECT_FALSE(escuro(img, {20, 70}, 150));      // beside it
    EXPECT_TRUE(escuro(img, {112, 70}, 150));      // the second fill, inside
    EXPECT_FALSE(escuro(img, {120, 70}, 150));     // and cut at the item's rectangle
    EXPECT_FALSE(escuro(img, {112, 85}, 150));
    EXPECT_TRUE(escuro(img, {100, 15}, 150));      // the line at 10 mm in the block
    EXPECT_TRUE(escuro(img, {5, 35}, 150));        // the rectangle's left side
    EXPECT_FALSE(escuro(img, {30, 35}, 150));      // not filled
}

TEST(RelFormulario, WrappedTextKeepsItsLinesAndPlainTextSplitsOnBreaks)
{
    RelItem curto = RelTexto(QRectF(0, 0, 30, 20), QStringLiteral("uma instrução bem longa para caber em trinta milímetros"),
                             RelFontePadrao(8), Qt::AlignLeft | Qt::AlignTop, true);
    const QStringList linhas = curto.linhasTexto();
    EXPECT_GE(linhas.size(), 3);
    EXPECT_EQ(linhas.join(' '), curto.texto);
    RelItem plano = RelTexto(QRectF(0, 0, 10, 5), QStringLiteral("linha 1\nlinha 2"));
    EXPECT_EQ(plano.linhasTexto(), QStringList({"linha 1", "linha 2"}));

    RelBloco b;
    b.alturaMm = 30;
    b << curto;
    const RelDocumento doc = RelDistribui(RelPapel::A5(), {b});
    EXPECT_EQ(doc.textos(0), linhas);
}

TEST(RelFormulario, FormsPerPageAndLabelGrid)
{
    auto form = [](int n, double altura, double largura = 0) {
        RelBloco b;
        b.alturaMm = altura;
        b.larguraMm = largura;
        b << RelTexto(QRectF(0, 0, 40, 5), QStringLiteral("F%1").arg(n));
        return b;
    };
    // One slip per page.
    QList<RelBloco> slips = {form(1, 260), form(2, 260), form(3, 260)};
    const RelDocumento padrao = RelDistribui(RelPapel::A4(), slips, {1, 1});
    ASSERT_EQ(padrao.quantidadePaginas(), 3);
    EXPECT_EQ(padrao.textos(2), QStringList({"F3"}));

    // Booklet strips of 95 mm: as many as fit in 277 mm, that is 2 per page.
    QList<RelBloco> carne;
    for (int i = 1; i <= 5; ++i)
        carne << form(i, 95);
    const RelDocumento c = RelDistribui(RelPapel::A4(), carne);
    ASSERT_EQ(c.quantidadePaginas(), 3);
    EXPECT_EQ(c.textos(0), QStringList({"F1", "F2"}));
    EXPECT_EQ(c.textos(2), QStringList({"F5"}));

    // Labels 3 across, 63.5 x 25.4 mm, starting at the fifth position of a used sheet.
    RelPapel carta = RelPapel::Carta();
    carta.margensMm = QMarginsF(5, 12.7, 5, 12.7);
    QList<RelBloco> etiquetas;
    for (int i = 1; i <= 30; ++i)
        etiquetas << form(i, 25.4, 63.5);
    RelDisposicao d;
    d.colunas = 3;
    d.espacoHMm = 3.2;
    d.inicio = 4;
    const RelDocumento e = RelDistribui(carta, etiquetas, d);
    ASSERT_EQ(e.quantidadePaginas(), 2); // 10 rows of 3 = 30 per sheet, 26 left for the first
    EXPECT_EQ(e.textos(0).value(0), QStringLiteral("F1\tF2"));   // second row, columns 2 and 3
    EXPECT_EQ(e.textos(0).value(1), QStringLiteral("F3\tF4\tF5"));
    EXPECT_EQ(e.textos(1), QStringList({"F27\tF28\tF29", "F30"}));
    const RelItem &f2 = e.paginas[0].itens[1];
    EXPECT_NEAR(f2.ret.left(), 5 + 2 * (63.5 + 3.2), 1e-9);
    EXPECT_NEAR(f2.ret.top(), 12.7 + 25.4, 1e-9);

    EXPECT_EQ(RelDistribui(RelPapel::A4(), {}).quantidadePaginas(), 0);
}

TEST(RelBandas, OversizedBlockDoesNotLoopAndPageNumbersAreKnownInFooter)
{
    RelFonteMemoria f({{QStringLiteral("N")}});
    for (int i = 0; i < 3; ++i)
        f.adicionaLinha({i});
    RelBandas b;
    b.papel = RelPapel::A5();
    b.fonte = &f;
    b.detalhe = [](const RelContexto &ctx) {
        RelBloco bl;
        bl.alturaMm = 500; // taller than the sheet
        bl << RelTexto(QRectF(0, 0, 50, 5), QStringLiteral("linha %1").arg(ctx.linha));
        return bl;
    };
    b.rodapePagina = [](const RelContexto &ctx) {
        RelBloco bl;
        bl.alturaMm = 5;
        bl << RelTexto(QRectF(0, 0, 50, 5), QStringLiteral("%1/%2").arg(ctx.pagina).arg(ctx.paginas));
        return bl;
    };
    const RelDocumento doc = b.gera();
    ASSERT_EQ(doc.quantidadePaginas(), 3);
    EXPECT_EQ(doc.textos(1), QStringList({"linha 1", "2/3"}));
}

TEST(RelFormulario, PicturesNaturalSizeProportionalAndStretched)
{
    QImage img(96, 48, QImage::Format_RGB32); // 96 dpi: 25.4 x 12.7 mm
    img.fill(Qt::black);
    img.setDotsPerMeterX(int(96 / 0.0254));
    img.setDotsPerMeterY(int(96 / 0.0254));
    RelBloco b;
    b.alturaMm = 200;
    b << RelImagem(QRectF(0, 0, 100, 50), img, RelAjusteImagem::TamanhoNatural)
      << RelImagem(QRectF(0, 60, 50, 50), img, RelAjusteImagem::Proporcional)
      << RelImagem(QRectF(0, 120, 50, 50), img, RelAjusteImagem::Esticar)
      << RelImagem(QRectF(60, 0, 10, 10), QImage(), RelAjusteImagem::Esticar); // no picture: nothing drawn
    RelPapel papel = RelPapel::A4();
    papel.margensMm = QMarginsF(0, 0, 0, 0);
    const QImage p = RelRenderizaPagina(RelDistribui(papel, {b}), 0, 100);
    const struct { double x, y; bool preto; } pontos[] = {
        {20, 10, true}, {30, 10, false}, {20, 15, false},  // own size from the top left corner
        {25, 62, false}, {25, 85, true}, {25, 108, false}, // 50 x 25 mm centred in 50 x 50
        {45, 165, true},                                   // stretched over the whole rectangle
        {65, 5, false},
    };
    for (const auto &pt : pontos) {
        const QPoint px((QPointF(pt.x, pt.y) * 100 / 25.4).toPoint());
        EXPECT_EQ(qGray(p.pixel(px)) < 128, pt.preto) << pt.x << "," << pt.y;
    }
}

TEST(RelBandas, GroupHeaderIsNotLeftAloneAtThePageFoot)
{
    RelFonteMemoria f({{QStringLiteral("G")}});
    for (int i = 0; i < 20; ++i)
        f.adicionaLinha({i < 17 ? 1 : 2});
    auto banda = [](const QString &texto) {
        return [texto](const RelContexto &ctx) {
            RelBloco b;
            b.alturaMm = 10;
            b << RelTexto(QRectF(0, 0, 50, 5), texto.arg(ctx.linha));
            return b;
        };
    };
    RelBandas b;
    b.papel = RelPapel::A5(); // 190 mm usable: header and 17 lines, then room for one band only
    b.fonte = &f;
    b.detalhe = banda(QStringLiteral("linha %1"));
    RelGrupo g;
    g.chave = [](const RelContexto &ctx) { return ctx.valor(0); };
    b.grupos << g;
    b.grupos[0].cabecalho = banda(QStringLiteral("grupo %1"));
    const RelDocumento doc = b.gera();
    ASSERT_EQ(doc.quantidadePaginas(), 2);
    EXPECT_EQ(doc.textos(0).size(), 18);
    EXPECT_EQ(doc.textos(0).last(), QStringLiteral("linha 16"));
    EXPECT_EQ(doc.textos(1).mid(0, 2), QStringList({"grupo 17", "linha 17"}));
}
