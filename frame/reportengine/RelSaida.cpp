// Drawing of laid-out pages on any paint device: preview images, PDF, printer.
#include "frame/reportengine/RelInterno.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

namespace {

// Here and below, px is the number of device pixels per millimetre, not a pixel count. At 96 dpi
// it is 96 / 25.4, about 3.78, so an edge at 10 mm lands at 37.8; the result stays fractional.
QRectF emPixels(const QRectF &mm, double px)
{
    return QRectF(mm.left() * px, mm.top() * px, mm.width() * px, mm.height() * px);
}

// The width never drops below one device pixel, so thin rules survive at low resolution: 0.2 mm at
// 96 dpi would be 0.76 pixel and becomes 1, while at 300 dpi it is about 2.4. The flat cap ends a
// line exactly at its end points.
QPen caneta(const RelItem &item, double px)
{
    QPen pen(item.cor, std::max(item.espessuraMm * px, 1.0), item.estilo, Qt::FlatCap, Qt::MiterJoin);
    return pen;
}

// The text arrives already broken into lines by RelFragmentosTexto. Each fragment supplies the
// vertical position and height of its line, while the item's own box supplies the left edge and
// width, so horizontal alignment is applied against the box.
void desenhaTexto(QPainter &p, const RelItem &item, double px)
{
    const QList<RelFragmento> fragmentos = RelFragmentosTexto(item);
    if (fragmentos.isEmpty())
        return;
    p.save();
    p.setFont(RelFonteDesenho(item.fonte));
    p.setPen(item.cor);
    // The clip is decided once for the item: a single line more than 0.2 mm wider than the box
    // clips all of them. If every line fits in width, no clip is set and lines may extend above or
    // below the box.
    bool corta = false;
    for (const RelFragmento &f : fragmentos)
        corta = corta || f.retMm.width() > item.ret.width() + 0.2;
    if (corta) // a cell must not spill over its neighbour
        p.setClipRect(emPixels(item.ret, px), Qt::IntersectClip);
    const Qt::Alignment horizontal = item.alinhamento & Qt::AlignHorizontal_Mask;
    for (const RelFragmento &f : fragmentos) {
        const QRectF linha(item.ret.left() * px, f.retMm.top() * px, item.ret.width() * px, f.retMm.height() * px);
        // The item's vertical alignment is masked out, since the fragment's top already places the
        // line; it is only centred in its own height. TextDontClip leaves any cutting to the clip
        // rectangle above.
        p.drawText(linha, int(horizontal | Qt::AlignVCenter | Qt::TextDontClip), f.texto);
    }
    p.restore();
}

void desenhaImagem(QPainter &p, const RelItem &item, double px)
{
    if (item.imagem.isNull())
        return;
    const QRectF alvo = emPixels(item.ret, px);
    p.save();
    // This matters for TamanhoNatural, where the picture's size ignores the box and may exceed it.
    p.setClipRect(alvo, Qt::IntersectClip);
    switch (item.ajuste) {
    case RelAjusteImagem::Esticar:
        p.drawImage(alvo, item.imagem);
        break;
    case RelAjusteImagem::Proporcional: {
        // The whole picture is kept visible and centred: a 200 x 100 picture in a 100 x 100 box is
        // drawn 100 x 50, with 25 free above and below.
        QSizeF tam = QSizeF(item.imagem.size()).scaled(alvo.size(), Qt::KeepAspectRatio);
        QRectF r(QPointF(0, 0), tam);
        r.moveCenter(alvo.center());
        p.drawImage(r, item.imagem);
        break;
    }
    case RelAjusteImagem::TamanhoNatural: {
        // A picture without its own resolution counts as 96 dpi, the
        // resolution layouts are drawn for.
        const double dpmX = item.imagem.dotsPerMeterX() > 0 ? item.imagem.dotsPerMeterX() : 96 / 0.0254;
        const double dpmY = item.imagem.dotsPerMeterY() > 0 ? item.imagem.dotsPerMeterY() : 96 / 0.0254;
        // Pixels divided by dots per metre give metres, and times 1000 millimetres: 96 pixels at
        // 96 dpi come out as 25.4 mm.
        const QSizeF mm(item.imagem.width() / dpmX * 1000.0, item.imagem.height() / dpmY * 1000.0);
        p.drawImage(QRectF(alvo.topLeft(), mm * px), item.imagem);
        break;
    }
    }
    p.restore();
}

// Zero margins in full page mode put the painter's origin at the corner of the sheet, which is
// where item coordinates are measured from; the report's own margins are already part of them.
// Call it before the painter begins, so that the first page gets this layout.
void preparaLayout(QPagedPaintDevice &dispositivo, const RelPapel &papel)
{
    QPageLayout layout(QPageSize(papel.tamanhoMm, QPageSize::Millimeter),
                       papel.paisagem ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    dispositivo.setPageLayout(layout);
}

// Page after page; a document laid out on demand is built as it is drawn,
// so only the page being drawn is held.
bool desenhaDocumento(QPainter &p, QPagedPaintDevice &dispositivo, const RelDocumento &doc, double px)
{
    // The painter's begin already opened the first page, so newPage is called only from the second
    // on; otherwise the output would start with a blank sheet. Returning false stops the walk and
    // becomes this function's result.
    return doc.paraCadaPagina([&](int i, const RelPagina &pagina) {
        if (i > 0 && !dispositivo.newPage())
            return false;
        RelDesenhaPagina(p, pagina, px);
        return true;
    });
}

void defineErro(QString *erro, const QString &texto)
{
    if (erro)
        *erro = texto;
}

} // namespace

void RelDesenhaPagina(QPainter &p, const RelPagina &pagina, double px)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // Items are painted in list order, so a later one covers an earlier one where they overlap.
    for (const RelItem &item : pagina.itens) {
        switch (item.tipo) {
        case RelItem::Texto:
            desenhaTexto(p, item, px);
            break;
        case RelItem::Linha:
            p.setPen(caneta(item, px));
            p.drawLine(QPointF(item.ret.left() * px, item.ret.top() * px),
                       QPointF(item.ret.right() * px, item.ret.bottom() * px));
            break;
        case RelItem::Retangulo:
            // A rectangle of zero thickness has no outline. The test is needed because caneta
            // would widen it to one pixel.
            p.setPen(item.espessuraMm > 0 ? caneta(item, px) : QPen(Qt::NoPen));
            p.setBrush(item.preenchimento.isValid() ? QBrush(item.preenchimento) : QBrush(Qt::NoBrush));
            p.drawRect(emPixels(item.ret, px));
            p.setBrush(Qt::NoBrush);
            break;
        case RelItem::Imagem:
            desenhaImagem(p, item, px);
            break;
        case RelItem::Desenho:
            if (item.desenho) {
                p.save();
                // The clip is set before scaling because emPixels already yields pixels; after the
                // scale it would be multiplied twice. The callback then works in millimetres and
                // receives the unconverted rectangle.
                p.setClipRect(emPixels(item.ret, px), Qt::IntersectClip);
                p.scale(px, px);
                p.setPen(Qt::NoPen);
                p.setBrush(Qt::black);
                item.desenho(p, item.ret);
                p.restore();
            }
            break;
        }
    }
    p.restore();
}

// Gives a null image when the page does not exist or the dpi is not positive.
QImage RelRenderizaPagina(const RelDocumento &doc, int pagina, double dpi)
{
    if (pagina < 0 || pagina >= doc.quantidadePaginas() || dpi <= 0)
        return {};
    const double px = dpi / 25.4;
    const QSizeF folha = doc.papel.folhaMm();
    // Rounding up keeps the last partial pixel of the sheet: A4 at 96 dpi is 793.7 x 1122.5 and
    // becomes 794 x 1123.
    QImage img(int(std::ceil(folha.width() * px)), int(std::ceil(folha.height() * px)), QImage::Format_RGB32);
    // The resolution is stored before the painter opens, because Qt sizes fonts given in points by
    // the resolution of the device.
    const int dpm = int(std::lround(dpi / 0.0254));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    // A new QImage holds uninitialised pixels, so the paper must be filled before drawing.
    img.fill(Qt::white);
    QPainter p(&img);
    RelDesenhaPagina(p, doc.pagina(pagina), px);
    return img;
}

bool RelSalvaPdf(const RelDocumento &doc, const QString &caminho, QString *erro)
{
    if (doc.quantidadePaginas() == 0) {
        defineErro(erro, QStringLiteral("Não há páginas para gravar."));
        return false;
    }
    const QFileInfo info(caminho);
    // Checked before the writer is created, so a missing folder gets its own message. A relative
    // path is resolved against the current directory.
    if (caminho.trimmed().isEmpty() || !info.absoluteDir().exists()) {
        defineErro(erro, QStringLiteral("Pasta inexistente para o arquivo \"%1\".").arg(caminho));
        return false;
    }
    QPdfWriter pdf(caminho);
    pdf.setResolution(300);
    pdf.setTitle(doc.titulo);
    pdf.setCreator(QStringLiteral("Orvan"));
    preparaLayout(pdf, doc.papel);
    QPainter p;
    if (!p.begin(&pdf)) {
        defineErro(erro, QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(caminho));
        return false;
    }
    const bool ok = desenhaDocumento(p, pdf, doc, pdf.resolution() / 25.4);
    p.end();
    // The size is read only after end(), which finishes the file. QFileInfo also reports 0 for a
    // file that does not exist, so both cases fail here.
    if (!ok || QFileInfo(caminho).size() == 0) {
        defineErro(erro, QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(caminho));
        return false;
    }
    return true;
}

bool RelImprime(const RelDocumento &doc, QPrinter &printer, QString *erro)
{
    if (doc.quantidadePaginas() == 0) {
        defineErro(erro, QStringLiteral("Não há páginas para imprimir."));
        return false;
    }
    printer.setDocName(doc.titulo.isEmpty() ? QStringLiteral("Orvan") : doc.titulo);
    printer.setFullPage(true);
    // Runs after any printer dialog, so the document's paper size and orientation replace those
    // chosen there.
    preparaLayout(printer, doc.papel);
    QPainter p;
    if (!p.begin(&printer)) {
        defineErro(erro, QStringLiteral("Falha ao iniciar a impressão."));
        return false;
    }
    const bool ok = desenhaDocumento(p, printer, doc, printer.resolution() / 25.4);
    p.end();
    if (!ok) {
        defineErro(erro, QStringLiteral("Falha na impressão."));
        return false;
    }
    return true;
}

QStringList RelImpressorasInstaladas() { return QPrinterInfo::availablePrinterNames(); }

// Prepares a printer, optionally lets the user adjust it, and hands it to the overload above,
// which does the drawing.
bool RelImprime(const RelDocumento &doc, const QString &impressora, bool dialogo, int copias, QString *erro)
{
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        defineErro(erro, QStringLiteral("Nenhuma impressora instalada."));
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    // A blank name skips this block and leaves QPrinter on the system default.
    if (!impressora.trimmed().isEmpty()) {
        if (QPrinterInfo::printerInfo(impressora).isNull()) {
            defineErro(erro, QStringLiteral("Impressora \"%1\" não encontrada.").arg(impressora));
            return false;
        }
        printer.setPrinterName(impressora);
    }
    // Set before the dialog, which thus opens with this count. Zero or negative counts become 1.
    printer.setCopyCount(std::max(1, copias));
    if (dialogo) {
        QPrintDialog dlg(&printer);
        if (dlg.exec() != QDialog::Accepted) {
            // Cancelling returns false with an empty error text; callers tell it from a real
            // failure by that.
            defineErro(erro, QString());
            return false;
        }
    }
    return RelImprime(doc, printer, erro);
}
