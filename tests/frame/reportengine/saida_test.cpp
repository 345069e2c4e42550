/*
 * Sends laid-out reports to their outputs (PDF file, printer, page image and preview window) and
 * checks what arrives there. The helper tresPaginas supplies a fixed three-page document, and
 * textoPdf reads a written PDF back as text through the external pdftotext. Where that tool is
 * absent, the tests that need it run their other checks first and then skip. Failures are expected
 * as a false result plus a message, not as an exception.
 */
#include <gtest/gtest.h>
#include "RelTesteUtil.h"
#include <QComboBox>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include "frame/reportengine/RelVisualizador.h"

namespace {

// Each block is 200 mm high and an A4 sheet 297 mm, so two blocks cannot share a page and three
// blocks give three pages. The accents in the text check that such letters survive the way to the
// PDF, and the black box adds a free drawing beside the text.
RelDocumento tresPaginas()
{
    QList<RelBloco> forms;
    for (int i = 1; i <= 3; ++i) {
        RelBloco b;
        b.alturaMm = 200;
        b << RelTexto(QRectF(0, 0, 120, 8), QStringLiteral("Página de teste %1 - Beneficiário José").arg(i), RelFontePadrao(12))
          << RelDesenho(QRectF(0, 20, 80, 15), [](QPainter &p, const QRectF &r) { p.fillRect(r, Qt::black); });
        forms << b;
    }
    return RelDistribui(RelPapel::A4(), forms, {1, 1}, QStringLiteral("Teste"));
}

// pdftotext's text of a file, or a null string when the tool is absent.
QString textoPdf(const QString &arquivo)
{
    // Three outcomes must stay apart: a missing tool gives a null string, which callers take as a
    // reason to skip; a failed run gives a visible marker, so the comparison fails instead of
    // being skipped; otherwise the text itself comes back.
    const QString prog = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (prog.isEmpty())
        return {};
    QProcess p;
    // The last argument "-" makes pdftotext write to standard output, which is read below once the
    // process has ended. The wait has no time limit; it also returns false if the program could
    // not be started.
    p.start(prog, {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext falhou>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(RelSaida, PdfHasEveryPageAndItsText)
{
    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("teste.pdf"));
    QString erro;
    ASSERT_TRUE(RelSalvaPdf(tresPaginas(), arq, &erro)) << erro.toStdString();
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A PDF file begins with these five bytes, so this check works even where pdftotext is not
    // installed.
    EXPECT_TRUE(f.read(5) == "%PDF-");
    EXPECT_GT(f.size(), 1000);

    const QString texto = textoPdf(arq);
    if (texto.isNull())
        GTEST_SKIP() << "pdftotext (poppler-utils) não instalado";
    // pdftotext ends a page with a form feed, so the split leaves an empty piece after the last
    // one; skipping empty parts makes the count equal the pages that have text.
    const QStringList paginas = texto.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(paginas.size(), 3) << texto.toStdString();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(paginas[i].contains(QStringLiteral("Página de teste %1 - Beneficiário José").arg(i + 1))) << i;
}

TEST(RelSaida, GridReportPdfAndPrinterOutput)
{
    RelFonteMemoria f({{QStringLiteral("NOME"), QStringLiteral("Nome")}, {QStringLiteral("VALOR"), QStringLiteral("Valor")}});
    for (int i = 0; i < 70; ++i)
        f.adicionaLinha({QStringLiteral("Item %1").arg(i), 1000.5 + i});
    const RelDocumento doc = RelMontaGrade(QStringLiteral("Listagem"), f, QStringLiteral("VALOR"));
    ASSERT_EQ(doc.quantidadePaginas(), 2);

    // The printer path (a named printer is the caller's choice): a PDF printer here.
    QTemporaryDir dir;
    // A QPrinter set to PDF output needs no installed printer, so the printing path runs on a bare
    // machine and its result can be read back like any other PDF.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("impresso.pdf")));
    QString erro;
    ASSERT_TRUE(RelImprime(doc, printer, &erro)) << erro.toStdString();
    const QString texto = textoPdf(printer.outputFileName());
    if (texto.isNull())
        GTEST_SKIP() << "pdftotext (poppler-utils) não instalado";
    EXPECT_TRUE(texto.contains(QStringLiteral("Pág. 2 de 2")));
    EXPECT_TRUE(texto.contains(QStringLiteral("72.450,00"))); // 70 * 1000.5 + (0 + ... + 69)
    EXPECT_TRUE(texto.contains(QStringLiteral("70 Registro(s).")));
}

// A report laid out on demand holds no page, yet gives the same pages, the
// same PDF text and the same printed pages as the one laid out whole.
TEST(RelSaida, OnDemandReportDrawsTheSamePagesAsTheWholeOne)
{
    RelFonteMemoria f({{QStringLiteral("FILIAL"), QStringLiteral("Filial")},
                       {QStringLiteral("NOME"), QStringLiteral("Nome")},
                       {QStringLiteral("VALOR"), QStringLiteral("Valor")}});
    // Branches change at rows 90, 180, 270 and 360, which gives five groups, the last with 40
    // rows. Groups thus run over page breaks, and later pages depend on totals gathered on earlier
    // ones.
    for (int i = 0; i < 400; ++i)
        f.adicionaLinha({i / 90 + 1, QStringLiteral("Cliente %1").arg(i), 10.25 + i});
    const RelDocumento inteiro = RelMontaGrade(QStringLiteral("Clientes\npor filial"), f, QStringLiteral("VALOR"), QStringLiteral("FILIAL"));
    const RelDocumento sob = RelBandasGrade(QStringLiteral("Clientes\npor filial"), f, QStringLiteral("VALOR"), QStringLiteral("FILIAL"))
                                 .geraSobDemanda();
    ASSERT_GT(inteiro.quantidadePaginas(), 5);
    EXPECT_TRUE(sob.sobDemanda());
    // The document keeps no laid-out page, so pages must be reached through pagina, textos or
    // paraCadaPagina; paginas cannot be indexed here as it can in the whole document.
    EXPECT_TRUE(sob.paginas.isEmpty());
    ASSERT_EQ(sob.quantidadePaginas(), inteiro.quantidadePaginas());
    EXPECT_EQ(sob.titulo, inteiro.titulo);
    EXPECT_EQ(sob.papel.paisagem, inteiro.papel.paisagem);
    int vistas = 0;
    EXPECT_TRUE(sob.paraCadaPagina([&](int i, const RelPagina &p) {
        // EXPECT is used because ASSERT returns without a value, which does not compile in a
        // lambda that returns bool. The true returned at the end asks for the next page.
        EXPECT_EQ(p.textos(), inteiro.textos(i)) << i;
        EXPECT_EQ(p.itens.size(), inteiro.paginas[i].itens.size()) << i;
        ++vistas;
        return true;
    }));
    EXPECT_EQ(vistas, inteiro.quantidadePaginas());
    const int ultima = inteiro.quantidadePaginas() - 1;
    EXPECT_EQ(sob.textos(ultima), inteiro.textos(ultima));
    EXPECT_TRUE(sob.textos(ultima).contains(QStringLiteral("400 Registro(s).")));
    // An index past the last page gives an empty page.
    EXPECT_TRUE(sob.pagina(ultima + 1).itens.isEmpty());
    EXPECT_EQ(sob.comPaginas().quantidadePaginas(), inteiro.quantidadePaginas());
    // stopped by its caller, the pass says so and builds no further page
    vistas = 0;
    // The comma expression counts the visit first and then decides: page 0 answers true, page 1
    // answers false and ends the pass, so two pages were seen.
    EXPECT_FALSE(sob.paraCadaPagina([&](int i, const RelPagina &) { return ++vistas, i < 1; }));
    EXPECT_EQ(vistas, 2);

    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("inteiro.pdf")), b = dir.filePath(QStringLiteral("sob.pdf"));
    QString erro;
    ASSERT_TRUE(RelSalvaPdf(inteiro, a, &erro)) << erro.toStdString();
    ASSERT_TRUE(RelSalvaPdf(sob, b, &erro)) << erro.toStdString();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("impresso.pdf")));
    ASSERT_TRUE(RelImprime(sob, printer, &erro)) << erro.toStdString();
    // The last page is rendered on its own, without a pass over the earlier pages by this test,
    // and still has to match the whole document.
    EXPECT_EQ(RelRenderizaPagina(sob, ultima), RelRenderizaPagina(inteiro, ultima));

    const QString texto = textoPdf(a);
    if (texto.isNull())
        GTEST_SKIP() << "pdftotext (poppler-utils) não instalado";
    EXPECT_EQ(texto.split(QLatin1Char('\f'), Qt::SkipEmptyParts).size(), inteiro.quantidadePaginas());
    // arg replaces both "%1" marks with the same number, so this looks for the footer of the last
    // page.
    EXPECT_TRUE(texto.contains(QStringLiteral("Pág. %1 de %1").arg(inteiro.quantidadePaginas())));
    // The complete texts are compared, form feeds included, so a page break in another place would
    // show up as a difference.
    EXPECT_EQ(textoPdf(b), texto);
    EXPECT_EQ(textoPdf(printer.outputFileName()), texto);
}

TEST(RelSaida, FailuresAreReportedNotHidden)
{
    QString erro;
    EXPECT_FALSE(RelSalvaPdf(tresPaginas(), QStringLiteral("/pasta/que/nao/existe/x.pdf"), &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(RelSalvaPdf(RelDocumento(), QStringLiteral("/tmp/vazio.pdf"), &erro));
    EXPECT_EQ(erro, QStringLiteral("Não há páginas para gravar."));
    // The message of the previous failure is still in erro; without clearing it the check after
    // the print attempt would pass even if RelImprime set nothing.
    erro.clear();
    EXPECT_FALSE(RelImprime(tresPaginas(), QStringLiteral("IMPRESSORA_INEXISTENTE_XYZ"), false, 1, &erro));
    EXPECT_FALSE(erro.isEmpty()); // no such printer, or none installed at all
}

// Drives the preview through its methods without showing the window. pagina counts from 0 while
// textoPosicao counts from 1, and the moves stop at both ends of the document.
TEST(RelVisualizador, NavigatesZoomsAndSavesWithoutBeingShown)
{
    RelVisualizador v(tresPaginas(), QStringLiteral("HP_FINANCEIRO"));
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.textoPosicao(), QStringLiteral("Página 1 de 3"));
    const QSize normal = v.imagemAtual().size();
    // At normal zoom the image has 96 dots per inch: 210 mm / 25.4 * 96 is about 794 pixels. The
    // tolerance of 2 allows for rounding to whole pixels.
    EXPECT_NEAR(normal.width(), 210 / 25.4 * 96, 2);
    v.proxima();
    v.proxima();
    v.proxima(); // past the end stays on the last page
    EXPECT_EQ(v.pagina(), 2);
    EXPECT_EQ(v.textoPosicao(), QStringLiteral("Página 3 de 3"));
    v.primeira();
    EXPECT_EQ(v.pagina(), 0);
    v.ultima();
    v.anterior();
    EXPECT_EQ(v.pagina(), 1);
    v.setZoom(2.0);
    EXPECT_NEAR(v.imagemAtual().width(), normal.width() * 2, 2);
    // The combo box is found by its object name, so "cbZoom" has to remain the same in the window
    // and here.
    EXPECT_EQ(v.findChild<QComboBox *>(QStringLiteral("cbZoom"))->currentText(), QStringLiteral("200%"));
    // A factor beyond the range is brought down to the upper limit of 4.0 rather than refused.
    v.setZoom(100);
    EXPECT_EQ(v.zoom(), 4.0);

    QTemporaryDir dir;
    EXPECT_TRUE(v.salvarPdf(dir.filePath(QStringLiteral("v.pdf"))));
    EXPECT_FALSE(v.salvarPdf(QStringLiteral("/pasta/que/nao/existe/v.pdf")));
    EXPECT_FALSE(v.ultimoErro().isEmpty());

    // The braces matter: with round ones this line would declare a function, not a window.
    RelVisualizador vazio{RelDocumento()};
    EXPECT_EQ(vazio.textoPosicao(), QStringLiteral("Página 0 de 0"));
    vazio.proxima();
    EXPECT_EQ(vazio.pagina(), 0);
}

TEST(RelVisualizador, PrintFailureGoesToTheWarningHook)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "há impressoras instaladas: o diálogo de impressão abriria";
    QStringList avisos;
    // The hook is shared by the class and this lambda refers to the local list, so it has to be
    // removed before the test ends; a later warning would otherwise write to a list that is gone.
    RelVisualizador::defineAviso([&](QWidget *, const QString &t) { avisos << t; });
    RelVisualizador v(tresPaginas());
    v.imprimir();
    RelVisualizador::defineAviso({});
    EXPECT_EQ(avisos, QStringList({"Nenhuma impressora instalada."}));
    EXPECT_EQ(v.ultimoErro(), QStringLiteral("Nenhuma impressora instalada."));
}
