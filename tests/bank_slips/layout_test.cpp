/*
 * Lays prepared slips out as pages and reads back what those pages show. Titles are filled and
 * prepared one after another into the batch their TBolTitulo holds, and TFrmBolLayout::Montar
 * turns that batch into a document whose texts and images are inspected in memory. The PDF goes
 * through GerarPDF instead, which empties the batch, so the digitable lines to compare with are
 * collected while preparing. Poppler's tools check the PDF's pages when they are installed.
 */
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "bank_slips/BolImpressao.h"
#include "bank_slips/BolLayout.h"

namespace {

// Three prepared slips of bank 001; their digitable lines in order.
QStringList PrepararTres(TBolTitulo &t)
{
    // One title object serves all three slips: PrepararImpressao adds a row to the batch, and row
    // n - 1 keeps the data of slip n after the title is filled again.
    QStringList linhas;
    t.LiberarImpressao();
    for (int n = 1; n <= 3; ++n) {
        PreencherTitulo001(t, n);
        t.PrepararImpressao();
        linhas << t.DadosImpressao()->Texto(n - 1, QStringLiteral("LinhaDigitavel"));
    }
    return linhas;
}

bool PaginaMostra(const RelDocumento &doc, int pagina, const QString &texto)
{
    for (const QString &l : doc.textos(pagina))
        if (l.contains(texto))
            return true;
    return false;
}

QString Executar(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    // No time limit. A program that cannot start leaves the output empty, so the caller's search
    // for a text in it fails.
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(BolLayout, BoletoPadraoUmaPaginaPorBoleto)
{
    TBolTitulo t;
    const QStringList linhas = PrepararTres(t);
    const RelDocumento doc = TFrmBolLayout::Montar(*t.DadosImpressao(), blPadrao);
    ASSERT_EQ(doc.quantidadePaginas(), 3);
    for (int p = 0; p < 3; ++p) {
        EXPECT_TRUE(PaginaMostra(doc, p, linhas[p])) << p;
        // The next slip's line must be absent, or a page holding all three slips would pass; the
        // remainder makes the last page look for the first slip's line.
        EXPECT_FALSE(PaginaMostra(doc, p, linhas[(p + 1) % 3])) << p;
        for (const char *rotulo : {"Comprovante de Entrega", "Recibo do Pagador", "Autenticação Mecânica - Ficha de Compensação",
                                   "(   ) Não procurado", "JOSÉ DA CONCEIÇÃO"})
            EXPECT_TRUE(PaginaMostra(doc, p, QString::fromUtf8(rotulo))) << rotulo;
    }
    // Pages count from 0, so page 1 is the slip filled with n = 2.
    EXPECT_TRUE(PaginaMostra(doc, 1, QStringLiteral("200,00")));
}

TEST(BolLayout, CarneNumeraAsParcelas)
{
    TBolTitulo t;
    const QStringList linhas = PrepararTres(t);
    const RelDocumento doc = TFrmBolLayout::Montar(*t.DadosImpressao(), blCarne);
    // How many slips share a page is left open here: the texts of all pages are joined and
    // searched as one.
    ASSERT_GE(doc.quantidadePaginas(), 1);
    QStringList todas;
    for (int p = 0; p < doc.quantidadePaginas(); ++p)
        todas << doc.textos(p);
    const QString texto = todas.join(u'\n');
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(texto.contains(QStringLiteral("%1/ 3").arg(n))) << n;
        EXPECT_TRUE(texto.contains(linhas[n - 1])) << n;
    }
    EXPECT_TRUE(texto.contains(QStringLiteral("Ficha de Compensação")));
}

TEST(BolLayout, PdfDeTresBoletosEEsvaziaOLote)
{
    TBolTitulo t;
    const QStringList linhas = PrepararTres(t);
    QTemporaryDir dir;
    // The folder is deleted with dir; f is declared after it and so is closed before that happens.
    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("boletos.pdf"));
    t.GerarPDF(pdf);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");
    // The batch is emptied like after a print: a second run has no slip.
    EXPECT_EQ(t.DadosImpressao()->Quantidade(), 0);
    EXPECT_EQ(TFrmBolLayout::Montar(*t.DadosImpressao(), blPadrao).quantidadePaginas(), 0);

    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdfinfo.isEmpty() || pdftotext.isEmpty())
        GTEST_SKIP() << "poppler-utils não está instalado: páginas do PDF não verificadas";
    // The \b keeps a count such as 30 from passing as 3.
    EXPECT_TRUE(Executar(pdfinfo, {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\b"))));
    for (int p = 1; p <= 3; ++p) {
        // Equal -f and -l extract a single page, counted from 1, and the final "-" sends the text
        // to standard output.
        const QString texto = Executar(pdftotext, {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(p),
                                                   QStringLiteral("-l"), QString::number(p), pdf, QStringLiteral("-")});
        EXPECT_TRUE(texto.contains(linhas[p - 1])) << p;
    }
}

TEST(BolLayout, LogoDaListaPeloIndice)
{
    TBolTitulo t;
    PrepararTres(t);
    // The document is built anew on each call, so a change to ImageList made between two calls is
    // seen. value(0) gives an empty page when there is none, which counts as 0 images.
    const auto imagens = [&] {
        int n = 0;
        for (const RelItem &i : TFrmBolLayout::Montar(*t.DadosImpressao(), blPadrao).paginas.value(0).itens)
            n += i.tipo == RelItem::Imagem;
        return n;
    };
    EXPECT_EQ(imagens(), 0);   // an empty slot prints no logo
    QImage logo(155, 38, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    TFrmBolLayout::ImageList()[0] = logo;
    EXPECT_EQ(imagens(), 3);
    // ImageList is shared by the whole process: a logo left in slot 0 would appear in slips that
    // other tests build. The checks above are EXPECT, not ASSERT, so this line runs even when they
    // fail.
    TFrmBolLayout::ImageList()[0] = QImage();
}

TEST(BolLayout, NomeLongoCortadoNaCaixa)
{
    TBolTitulo t;
    t.LiberarImpressao();
    PreencherTitulo001(t);
    // The names are replaced after the title is filled and before it is prepared, since the row is
    // taken from the title at that moment.
    t.Cedente.Nome = QStringLiteral("Comércio Atacadista de Ferragens e Materiais de Construção Orvan Irmãos Limitada");
    t.Sacado.Nome = QStringLiteral("Maria Aparecida da Conceição dos Santos Oliveira Albuquerque de Souza e Silva Pereira");
    t.PrepararImpressao();
    for (TBoletoLayout layout : {blPadrao, blCarne}) {
        const RelDocumento doc = TFrmBolLayout::Montar(*t.DadosImpressao(), layout);
        int cortados = 0;
        for (const RelItem &item : doc.paginas.value(0).itens) {
            for (const QString &nome : {MaiusculasLatin1(t.Cedente.Nome), MaiusculasLatin1(t.Sacado.Nome)}) {
                // Names are printed in capitals, so the search uses the converted form. Twelve
                // characters are enough to find the item even though its end has been cut.
                if (item.tipo != RelItem::Texto || !item.texto.startsWith(nome.left(12)))
                    continue;
                // Never the whole name over the next label: a prefix ending in "…".
                const QString linha = item.texto.section(u'\n', 0, 0);
                EXPECT_TRUE(linha.endsWith(QStringLiteral("…"))) << S(linha);
                EXPECT_TRUE(nome.startsWith(linha.chopped(1))) << S(linha);
                ++cortados;
            }
        }
        // Both names must have been found cut at least once in each layout; with no match, the
        // checks inside the loop would never run.
        EXPECT_GE(cortados, 2) << layout;
    }
}
