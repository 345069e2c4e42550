// Items, paper, text geometry and the text lines of a page.
#include "frame/reportengine/RelInterno.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <deque>

namespace {

// Metrics are taken on a fixed high-resolution image, never on the screen,
// so line breaks do not change between the preview, the PDF and the tests.
constexpr double kDpiReferencia = 1200.0;

const QImage &dispositivoReferencia()
{
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        const int dpm = int(std::lround(kDpiReferencia / 0.0254));
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return img;
}

// The drawing font and its metrics on the reference device for the last few
// fonts asked for: building them resolves the font again each time, and a
// page asks for the same two or three fonts over and over.
struct FonteMedida {
    QFont fonte;       // as the item holds it
    QFont desenho;     // RelFonteDesenho(fonte)
    QFontMetricsF metricas;
};

const FonteMedida &medida(const QFont &fonte)
{
    constexpr size_t kGuardadas = 8;
    // never freed: fonts must not be released after the application that
    // loaded them is gone
    thread_local std::deque<FonteMedida> *const guardadas = new std::deque<FonteMedida>;
    for (const FonteMedida &m : *guardadas)
        if (m.fonte == fonte)
            return m;
    if (guardadas->size() >= kGuardadas)
        guardadas->pop_back();
    QFont desenho = fonte;
    desenho.setStyleStrategy(QFont::StyleStrategy(desenho.styleStrategy() | QFont::PreferNoShaping));
    guardadas->push_front(FonteMedida{fonte, desenho, QFontMetricsF(desenho, &dispositivoReferencia())});
    return guardadas->front();
}

QStringList quebraParagrafo(const QFont &fonte, const QString &texto, double larguraMm)
{
    if (texto.isEmpty())
        return {QString()};
    QTextLayout layout(texto, RelFonteDesenho(fonte), &dispositivoReferencia());
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opcao);
    const double largura = larguraMm * RelPxPorMmReferencia();
    QStringList linhas;
    layout.beginLayout();
    for (QTextLine linha = layout.createLine(); linha.isValid(); linha = layout.createLine()) {
        linha.setLineWidth(largura);
        linhas << texto.mid(linha.textStart(), linha.textLength()).trimmed();
    }
    layout.endLayout();
    return linhas;
}

} // namespace

QFont RelFonteDesenho(const QFont &fonte) { return medida(fonte).desenho; }

double RelPxPorMmReferencia() { return kDpiReferencia / 25.4; }

double RelLarguraTextoMm(const QFont &fonte, const QString &texto)
{
    return medida(fonte).metricas.horizontalAdvance(texto) / RelPxPorMmReferencia();
}

double RelAlturaLinhaMm(const QFont &fonte)
{
    return medida(fonte).metricas.height() / RelPxPorMmReferencia();
}

QSizeF RelPapel::folhaMm() const
{
    return paisagem ? tamanhoMm.transposed() : tamanhoMm;
}

QRectF RelPapel::areaUtilMm() const
{
    return QRectF(QPointF(0, 0), folhaMm()).marginsRemoved(margensMm);
}

QFont RelFontePadrao(double pontos, bool negrito)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

RelItem RelTexto(const QRectF &retMm, const QString &texto, const QFont &fonte, Qt::Alignment alinhamento, bool quebra)
{
    // the font given from the start: a default one first would ask the
    // application for its font (under a lock) for every text of a report
    return RelItem{.tipo = RelItem::Texto, .ret = retMm, .texto = texto, .fonte = fonte, .alinhamento = alinhamento, .quebra = quebra};
}

RelItem RelLinha(double x1, double y1, double x2, double y2, double espessuraMm, Qt::PenStyle estilo)
{
    RelItem i;
    i.tipo = RelItem::Linha;
    i.ret = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    i.espessuraMm = espessuraMm;
    i.estilo = estilo;
    return i;
}

RelItem RelRetangulo(const QRectF &retMm, double espessuraMm, const QColor &preenchimento)
{
    RelItem i;
    i.tipo = RelItem::Retangulo;
    i.ret = retMm;
    i.espessuraMm = espessuraMm;
    i.preenchimento = preenchimento;
    return i;
}

RelItem RelImagem(const QRectF &retMm, const QImage &imagem, RelAjusteImagem ajuste)
{
    RelItem i;
    i.tipo = RelItem::Imagem;
    i.ret = retMm;
    i.imagem = imagem;
    i.ajuste = ajuste;
    return i;
}

RelItem RelDesenho(const QRectF &retMm, RelFuncaoDesenho desenho)
{
    RelItem i;
    i.tipo = RelItem::Desenho;
    i.ret = retMm;
    i.desenho = std::move(desenho);
    return i;
}

QStringList RelItem::linhasTexto() const
{
    if (tipo != Texto)
        return {};
    if (!quebra && !texto.contains(QLatin1Char('\n')))
        return {texto};   // a cell: one line as it stands
    QString t = texto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList paragrafos = t.split(QLatin1Char('\n'));
    if (!quebra)
        return paragrafos;
    QStringList linhas;
    for (const QString &p : paragrafos)
        linhas << quebraParagrafo(fonte, p, ret.width());
    return linhas;
}

QList<RelFragmento> RelFragmentosTexto(const RelItem &item)
{
    const QStringList linhas = item.linhasTexto();
    if (linhas.isEmpty())
        return {};
    const double alturaLinha = RelAlturaLinhaMm(item.fonte);
    const double total = alturaLinha * linhas.size();
    double topo = item.ret.top();
    if (item.alinhamento & Qt::AlignBottom)
        topo = item.ret.bottom() - total;
    else if (item.alinhamento & Qt::AlignVCenter)
        topo = item.ret.center().y() - total / 2;
    QList<RelFragmento> fragmentos;
    for (int n = 0; n < linhas.size(); ++n) {
        const double largura = RelLarguraTextoMm(item.fonte, linhas[n]);
        double x = item.ret.left();
        if (item.alinhamento & Qt::AlignRight)
            x = item.ret.right() - largura;
        else if (item.alinhamento & Qt::AlignHCenter)
            x = item.ret.center().x() - largura / 2;
        fragmentos << RelFragmento{linhas[n], QRectF(x, topo + n * alturaLinha, largura, alturaLinha)};
    }
    return fragmentos;
}

QRectF RelAreaTextoMm(const RelItem &item)
{
    QRectF area;
    for (const RelFragmento &f : RelFragmentosTexto(item))
        if (!f.texto.trimmed().isEmpty())
            area = area.isNull() ? f.retMm : area.united(f.retMm);
    return area;
}

QStringList RelPagina::textos() const
{
    QList<RelFragmento> todos;
    for (const RelItem &item : itens)
        if (item.tipo == RelItem::Texto)
            for (const RelFragmento &f : RelFragmentosTexto(item))
                if (!f.texto.trimmed().isEmpty())
                    todos << f;
    std::stable_sort(todos.begin(), todos.end(), [](const RelFragmento &a, const RelFragmento &b) {
        return a.retMm.center().y() < b.retMm.center().y();
    });
    // Pieces whose middles lie within half a line of the first piece of a
    // line read as one line, left to right.
    QStringList saida;
    for (qsizetype i = 0; i < todos.size();) {
        const double centro = todos[i].retMm.center().y();
        qsizetype j = i + 1;
        while (j < todos.size()
               && todos[j].retMm.center().y() - centro < std::min(todos[i].retMm.height(), todos[j].retMm.height()) / 2)
            ++j;
        QList<RelFragmento> linha = todos.mid(i, j - i);
        std::stable_sort(linha.begin(), linha.end(),
                         [](const RelFragmento &a, const RelFragmento &b) { return a.retMm.left() < b.retMm.left(); });
        QStringList partes;
        for (const RelFragmento &f : linha)
            partes << f.texto;
        saida << partes.join(QLatin1Char('\t'));
        i = j;
    }
    return saida;
}

QVariant RelContexto::valor(int coluna) const
{
    return fonte ? fonte->valor(linha, coluna) : QVariant();
}

QVariant RelContexto::valor(const QString &coluna) const
{
    return fonte ? fonte->valor(linha, fonte->indiceColuna(coluna)) : QVariant();
}

double RelContexto::soma(int coluna) const
{
    if (!fonte || coluna < 0)
        return 0;
    // Summed in ten-thousandths: sixty rows of 0.1 must give exactly 6,00.
    qint64 total = 0;
    for (int l = inicio; l <= fim; ++l) {
        bool ok = false;
        const double v = fonte->valor(l, coluna).toDouble(&ok);
        if (ok && std::isfinite(v))
            total += std::llround(v * 10000.0);
    }
    return double(total) / 10000.0;
}
