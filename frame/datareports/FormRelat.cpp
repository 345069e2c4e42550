/*
 * Assembles a report from bands of named controls and sends it to the preview, the printer or a
 * substitute output. Bandas() runs the preparation once, fits the heading lines to the sheet and
 * hands the layout engine a set of callbacks; each of them calls monta(), which turns one band and
 * one row into drawable items. The callbacks keep pointers to the form, its groups and its data
 * source, so these must outlive any layout still running. The substitute output is shared by the
 * whole program and, when set, receives the pages in place of a window or a printer.
 */
#include "frame/datareports/FormRelat.h"

#include "frame/config/Config.h"
#include "frame/config/Impressoras.h"
#include "frame/datareports/ExportaExcel.h"
#include "frame/datareports/FonteDataSet.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/FormPadrao.h"
#include "frame/messages/Mensagens.h"
#include "frame/reportengine/RelVisualizador.h"
#include "frame/session/Sessao.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QFileDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QHash>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <map>

namespace {

// Built on first use, so setting it doesn't depend on the order in which static objects start up.
// An empty function means no substitute.
TFormRelat::Saida &saidaAtual()
{
    static TFormRelat::Saida s;
    return s;
}

const QString kSubTitulo = QStringLiteral("lblSubTitulo");

} // namespace

// ---- bands -----------------------------------------------------------------

TControleRelat *TBandaRelat::Controle(const QString &nome) const
{
    for (const auto &c : controles)
        if (c->Name.compare(nome, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

double TBandaRelat::altura() const
{
    // A height set on the band wins. Otherwise it follows the lowest visible control: bottoms at
    // 4.5 and 11 give 11.5 mm, and a band with nothing visible takes no room.
    if (Height > 0)
        return Height;
    double h = 0;
    for (const auto &c : controles)
        if (c->Visible)
            h = std::max(h, c->ret.bottom());
    return h > 0 ? h + 0.5 : 0;
}

// ---- colours ---------------------------------------------------------------

QColor CorDaConfiguracao(const QString &valorBruto)
{
    // Accepts "$" plus hex, a plain decimal, a "cl" name, or whatever QColor can read, tried in
    // that order. An invalid QColor means "no colour", which callers test with isValid().
    const QString valor = valorBruto.trimmed();
    if (valor.isEmpty())
        return {};
    // The old settings kept colours as BGR numbers: red in the low byte.
    const auto bgr = [](qulonglong n) { return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF)); };
    bool ok = false;
    if (valor.startsWith(QLatin1Char('$'))) {
        // Bits above the lowest 24 are dropped: "$000000FF" is 255, which gives red 255, green 0,
        // blue 0.
        const qulonglong n = valor.mid(1).toULongLong(&ok, 16);
        return ok ? bgr(n) : QColor();
    }
    const qulonglong n = valor.toULongLong(&ok);
    // Decimal goes through the same byte order: 65535 is 0x00FFFF, so red and green are full and
    // the result is yellow.
    if (ok)
        return bgr(n);
    if (valor.startsWith(QLatin1String("cl"), Qt::CaseInsensitive)) {
        static const QHash<QString, QColor> nomes = {
            {QStringLiteral("CLSILVER"), QColor(0xC0, 0xC0, 0xC0)},  {QStringLiteral("CLLTGRAY"), QColor(0xC0, 0xC0, 0xC0)},
            {QStringLiteral("CLMONEYGREEN"), QColor(0xC0, 0xDC, 0xC0)}, {QStringLiteral("CLSKYBLUE"), QColor(0xA6, 0xCA, 0xF0)},
            {QStringLiteral("CLCREAM"), QColor(0xFF, 0xFB, 0xF0)},   {QStringLiteral("CLINFOBK"), QColor(0xFF, 0xFF, 0xE1)},
            {QStringLiteral("CLMEDGRAY"), QColor(0xA0, 0xA0, 0xA4)}, {QStringLiteral("CLGRAY"), QColor(0x80, 0x80, 0x80)},
            {QStringLiteral("CLDKGRAY"), QColor(0x80, 0x80, 0x80)},  {QStringLiteral("CLWHITE"), QColor(Qt::white)},
            {QStringLiteral("CLBLACK"), QColor(Qt::black)},          {QStringLiteral("CLYELLOW"), QColor(0xFF, 0xFF, 0x00)},
            {QStringLiteral("CLAQUA"), QColor(0x00, 0xFF, 0xFF)},    {QStringLiteral("CLLIME"), QColor(0x00, 0xFF, 0x00)},
            {QStringLiteral("CLRED"), QColor(0xFF, 0x00, 0x00)},     {QStringLiteral("CLGREEN"), QColor(0x00, 0x80, 0x00)},
            {QStringLiteral("CLBLUE"), QColor(0x00, 0x00, 0xFF)},    {QStringLiteral("CLNAVY"), QColor(0x00, 0x00, 0x80)},
            {QStringLiteral("CLMAROON"), QColor(0x80, 0x00, 0x00)},  {QStringLiteral("CLOLIVE"), QColor(0x80, 0x80, 0x00)},
            {QStringLiteral("CLPURPLE"), QColor(0x80, 0x00, 0x80)},  {QStringLiteral("CLTEAL"), QColor(0x00, 0x80, 0x80)},
            {QStringLiteral("CLFUCHSIA"), QColor(0xFF, 0x00, 0xFF)},
        };
        // An unknown "cl" name ends here with an invalid colour; it isn't tried as a Qt colour
        // name.
        return nomes.value(valor.toUpper());
    }
    const QColor c = QColor::fromString(valor);
    return c.isValid() ? c : QColor();
}

void InstalaAvisoVisualizador()
{
    RelVisualizador::defineAviso([](QWidget *, const QString &texto) { MsgAlerta(texto); });
}

// ---- TFormRelat --------------------------------------------------------------

TFormRelat::TFormRelat()
{
    bndTitulo.Name = QStringLiteral("bndTitulo");
    bndCabecalho.Name = QStringLiteral("bndCabecalho");
    bndDetalhe.Name = QStringLiteral("bndDetalhe");
    bndSumario.Name = QStringLiteral("bndSumario");
    bndRodape.Name = QStringLiteral("bndRodape");

    const Sessao &s = SessaoAtual();
    empresa = s.nomeEmpresa.trimmed();
    if (empresa.isEmpty())
        empresa = s.contribuinte.dados().fantasia;
    usuario = QString::number(s.codUsuario) + QStringLiteral(" - ") + s.nomeUsuario.trimmed();
    // A blank or unreadable setting leaves this invalid, which turns the stripes off.
    zebra_ = CorDaConfiguracao(tConfig::CORZEBRARELAT());

    // Widths follow the sheet at layout time (landscape is decided late).
    TControleRelat &emp = Adiciona(bndTitulo, QStringLiteral("lblEmpresa"), TipoControleRelat::Calculado, QString(),
                                   QRectF(0, 0, 0, 4.5));
    emp.fonte = RelFontePadrao(9, true);
    emp.acompanhaFolha = true;
    // Read when the band is built, so a change to the member after construction still prints. The
    // date beside it is fixed text taken at construction.
    emp.calculo = [this](const RelContexto &) { return empresa; };
    TControleRelat &data = Adiciona(bndTitulo, QStringLiteral("lblDataHora"), TipoControleRelat::Rotulo,
                                    QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")),
                                    QRectF(0, 0, 0, 4.5));
    data.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    data.acompanhaFolha = true;
    TControleRelat &titulo = Adiciona(bndTitulo, QStringLiteral("lblTitleRelat"), TipoControleRelat::Rotulo, QString(),
                                      QRectF(0, 5, 0, 6));
    titulo.fonte = RelFontePadrao(12, true);
    titulo.alinhamento = Qt::AlignHCenter | Qt::AlignVCenter;
    titulo.acompanhaFolha = true;

    TControleRelat &usu = Adiciona(bndRodape, QStringLiteral("lblUsuario"), TipoControleRelat::Calculado, QString(),
                                   QRectF(0, 1, 0, 4));
    usu.calculo = [this](const RelContexto &) { return usuario; };
    usu.acompanhaFolha = true;
    TControleRelat &pag = Adiciona(bndRodape, QStringLiteral("lblPagina"), TipoControleRelat::Calculado, QString(),
                                   QRectF(0, 1, 0, 4));
    pag.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    pag.acompanhaFolha = true;
    // The page number and total are known only to the layout, hence a calculation and not a fixed
    // label.
    pag.calculo = [](const RelContexto &ctx) {
        return QStringLiteral("Pág. %1 de %2").arg(ctx.pagina).arg(ctx.paginas);
    };
}

TFormRelat::~TFormRelat() = default;

void TFormRelat::SetDataSet(TDataSet &ds)
{
    // Takes a snapshot: later changes to the rows need another call. The call also frees the
    // previous copy, so a layout still reading that one must be finished. The dataset itself is
    // kept by pointer for the Excel export and must stay alive as long as that can be used.
    fonteDataSet_ = std::make_unique<RelFonteDataSet>(ds);
    dataSet_ = &ds;
    fonte_ = fonteDataSet_.get();
}

void TFormRelat::SetTitulo(const QString &tituloCompleto)
{
    QString t = tituloCompleto;
    // The pair goes first; replacing a lone "\r" before it would turn each Windows line end into
    // two breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList linhas = t.split(QLatin1Char('\n'));
    // The first line goes into the existing title label, which must not have been removed from the
    // form.
    Controle(QStringLiteral("lblTitleRelat"))->texto = linhas.value(0).trimmed();
    auto &cs = bndTitulo.controles;
    // Sub-titles of an earlier call go first, so calling twice replaces them instead of stacking
    // them. Any title-band control whose name starts with this prefix goes with them.
    cs.erase(std::remove_if(cs.begin(), cs.end(),
                            [](const auto &c) { return c->Name.startsWith(kSubTitulo, Qt::CaseInsensitive); }),
             cs.end());
    // The title ends at 5 + 6 = 11 mm; sub-titles follow at 11.5, 16, 20.5 and so on. A blank line
    // in between keeps its place.
    double y = 11.5;
    for (int i = 1; i < linhas.size(); ++i) {
        TControleRelat &sub = Adiciona(bndTitulo, kSubTitulo + QString::number(i), TipoControleRelat::Rotulo,
                                       linhas[i].trimmed(), QRectF(0, y, 0, 4.5));
        sub.fonte = RelFontePadrao(9, true);
        sub.alinhamento = Qt::AlignHCenter | Qt::AlignVCenter;
        y += 4.5;
    }
}

QString TFormRelat::Titulo() const
{
    QStringList linhas{Controle(QStringLiteral("lblTitleRelat"))->texto};
    for (const auto &c : bndTitulo.controles)
        if (c->Name.startsWith(kSubTitulo, Qt::CaseInsensitive))
            linhas << c->texto;
    return linhas.join(QLatin1Char('\n'));
}

TGrupoRelat &TFormRelat::AdicionaGrupo(const QString &expressao)
{
    // Each group lives in its own allocation, so the returned reference and the pointers taken in
    // Bandas() stay valid when more groups are added.
    auto g = std::make_unique<TGrupoRelat>();
    g->expressao = expressao;
    const QString n = QString::number(grupos.size() + 1);
    g->cabecalho.Name = QStringLiteral("bndGrupoCab") + n;
    g->rodape.Name = QStringLiteral("bndGrupoRod") + n;
    grupos.push_back(std::move(g));
    return *grupos.back();
}

TControleRelat &TFormRelat::Adiciona(TBandaRelat &banda, const QString &nome, TipoControleRelat tipo,
                                     const QString &texto, const QRectF &ret)
{
    // The control is allocated separately, so the reference survives later additions to the band;
    // it ends when the control is erased. Names aren't checked for duplicates, and lookups return
    // the first match.
    auto c = std::make_unique<TControleRelat>();
    c->Name = nome;
    c->tipo = tipo;
    c->texto = texto;
    c->ret = ret;
    banda.controles.push_back(std::move(c));
    return *banda.controles.back();
}

std::vector<TBandaRelat *> TFormRelat::bandas()
{
    // This order decides which control wins a lookup when a name occurs in several bands: title,
    // heads, detail, each group's header and footer, summary, page footer.
    std::vector<TBandaRelat *> v{&bndTitulo, &bndCabecalho, &bndDetalhe};
    for (auto &g : grupos) {
        v.push_back(&g->cabecalho);
        v.push_back(&g->rodape);
    }
    v.push_back(&bndSumario);
    v.push_back(&bndRodape);
    return v;
}

std::vector<const TBandaRelat *> TFormRelat::bandas() const
{
    // The cast lets both versions share one list; the non-const version just collects addresses
    // and changes nothing.
    auto v = const_cast<TFormRelat *>(this)->bandas();
    return {v.begin(), v.end()};
}

TControleRelat *TFormRelat::Controle(const QString &nome) const
{
    for (const TBandaRelat *b : bandas())
        if (TControleRelat *c = b->Controle(nome))
            return c;
    return nullptr;
}

bool TFormRelat::Remove(const QString &nome)
{
    for (TBandaRelat *b : bandas()) {
        auto &cs = b->controles;
        const auto it = std::find_if(cs.begin(), cs.end(),
                                     [&](const auto &c) { return c->Name.compare(nome, Qt::CaseInsensitive) == 0; });
        if (it != cs.end()) {
            // Destroys the control, so pointers to it held elsewhere become invalid. Just the
            // first match goes; call again for further controls of the same name.
            cs.erase(it);
            return true;
        }
    }
    return false;
}

void TFormRelat::AlinhaLeft(QList<TControleRelat *> &colunas)
{
    // Closes the gap of the first hidden column in the list and deletes it. One call handles one
    // column, so several hidden ones need several calls.
    const auto oculta = std::find_if(colunas.begin(), colunas.end(), [](const TControleRelat *c) { return c && !c->Visible; });
    if (oculta == colunas.end())
        return;
    const int pos = int(oculta - colunas.begin());
    TControleRelat *removida = *oculta;
    const double largura = removida->Width();
    // Every control of that name in any band: a group total repeats in each
    // group footer.
    const auto companheiros = [this](const QString &base) {
        std::vector<TControleRelat *> v;
        // The argument is a column name without its first three letters: "Valor" finds "lblValor",
        // "expValor" and "expGeralValor", whatever the case.
        for (const QString &n : {QStringLiteral("lbl") + base, QStringLiteral("exp") + base, QStringLiteral("expGeral") + base})
            for (TBandaRelat *b : bandas())
                for (auto &c : b->controles)
                    if (c->Name.compare(n, Qt::CaseInsensitive) == 0)
                        v.push_back(c.get());
        return v;
    };
    for (int i = pos + 1; i < colunas.size(); ++i) {
        TControleRelat *c = colunas[i];
        // A null entry marks a place without a control; it is skipped but stays in the list.
        if (!c)
            continue;
        // With a hidden column 20 mm wide, a column at 70 moves to 50, and its heading and totals
        // move by the same amount.
        c->SetLeft(c->Left() - largura);
        for (TControleRelat *comp : companheiros(c->Name.mid(3)))
            comp->SetLeft(comp->Left() - largura);
    }
    // Gathered while the hidden control still exists, because its name is needed to find its
    // heading and totals.
    std::vector<TControleRelat *> livres = companheiros(removida->Name.mid(3));
    livres.push_back(removida);
    // Leaves the caller's list before the control is destroyed below, so the list keeps no
    // dangling pointer.
    colunas.removeAt(pos);
    for (TBandaRelat *b : bandas()) {
        auto &cs = b->controles;
        cs.erase(std::remove_if(cs.begin(), cs.end(),
                                [&](const auto &c) { return std::find(livres.begin(), livres.end(), c.get()) != livres.end(); }),
                 cs.end());
    }
}

RelBloco TFormRelat::monta(const TBandaRelat &banda, const RelContexto &ctx, int linha, double largura) const
{
    RelBloco bl;
    // A disabled band yields an empty block of zero height.
    if (!banda.Enabled)
        return bl;
    bl.alturaMm = banda.altura();
    bl.itens.reserve(qsizetype(banda.controles.size()) + 1);
    // Added first so that it lies beneath the controls. White counts as paper and isn't drawn.
    if (banda.Color.isValid() && banda.Color != QColor(Qt::white) && bl.alturaMm > 0)
        bl << RelRetangulo(QRectF(0, 0, largura, bl.alturaMm), 0, banda.Color);
    for (const auto &c : banda.controles) {
        if (!c->Visible)
            continue;
        QString texto;
        switch (c->tipo) {
        case TipoControleRelat::Rotulo: texto = c->texto; break;
        case TipoControleRelat::Calculado: texto = c->calculo ? c->calculo(ctx) : QString(); break;
        case TipoControleRelat::Campo: {
            const int col = fonte_ ? fonte_->indiceColuna(c->texto) : -1;
            // Page headers and footers pass row -1, so a field control there prints no text, and
            // neither does one naming an unknown column.
            if (col < 0 || linha < 0)
                break;
            const QVariant v = fonte_->valor(linha, col);
            // The mask applies to numbers; any other value, and a number without a mask, goes by
            // the column's own format and decimals.
            if (!c->mascara.isEmpty() && RelEhNumero(v)) {
                texto = FormataNumeroMascara(c->mascara, v.toDouble());
            } else {
                const QList<RelColuna> colunas = fonte_->colunas();
                texto = RelFormataValor(v, colunas[col].formato, colunas[col].casas);
            }
            break;
        }
        case TipoControleRelat::Expressao: {
            // Parsed expressions are cached by their text, so a control repeated on thousands of
            // rows is parsed once, and controls with the same text share the result.
            auto it = expressoes_.find(c->texto);
            if (it == expressoes_.end())
                it = expressoes_.insert(c->texto, ExpressaoRelat(c->texto));
            const ExpressaoRelat &e = *it;
            const QVariant v = e.avalia(ctx, linha);
            texto = !c->mascara.isEmpty() && RelEhNumero(v) ? FormataNumeroMascara(c->mascara, v.toDouble())
                                                         : e.avaliaTexto(ctx, linha);
            break;
        }
        }
        // A control's background is drawn when tag 99 is set on it or on the whole form.
        // Background, frame and text are added in this order so that each lies over the one
        // before.
        if ((c->Tag == 99 || Tag == 99) && c->fundo.isValid())
            bl << RelRetangulo(c->ret, 0, c->fundo);
        if (c->moldura)
            bl << RelRetangulo(c->ret);
        // An empty text adds no item, though the background and frame above still print.
        if (!texto.isEmpty()) {
            RelItem t = RelTexto(c->ret, texto, c->fonte, c->alinhamento, c->quebra);
            if (c->corTexto)
                t.cor = c->corTexto(ctx);
            bl.itens << std::move(t);
        }
    }
    return bl;
}

RelDocumento TFormRelat::Gera() { return Bandas().gera(); }

// The band callbacks can run while the pages are being consumed, so the form and its data must
// live until printing is done.
RelDocumento TFormRelat::GeraSobDemanda() { return Bandas().geraSobDemanda(); }

RelBandas TFormRelat::Bandas()
{
    if (!preparado_) {
        // Set before the call, so a Prepara() that itself asks for the bands doesn't recurse.
        // Previewing and then printing the same form prepares it once.
        preparado_ = true;
        Prepara();
    }
    // Read after Prepara(), which may still turn the sheet. The callbacks below copy this width,
    // so a later paper change needs new bands.
    const double largura = papel.areaUtilMm().width();
    // The base's own lines span the sheet as finally turned.
    for (const char *n : {"lblEmpresa", "lblDataHora", "lblTitleRelat", "lblUsuario", "lblPagina"}) {
        TControleRelat *c = Controle(QString::fromLatin1(n));
        if (!c || !c->acompanhaFolha)
            continue;
        // Left and right texts share a line at 70 and 30 percent: on 190 mm they get 133 and 57
        // mm.
        if (c->Name == QLatin1String("lblEmpresa") || c->Name == QLatin1String("lblUsuario"))
            c->ret.setRect(0, c->ret.top(), largura * 0.7, c->ret.height());
        else if (c->Name == QLatin1String("lblDataHora") || c->Name == QLatin1String("lblPagina"))
            c->ret.setRect(largura * 0.7, c->ret.top(), largura * 0.3, c->ret.height());
        else
            c->ret.setRect(0, c->ret.top(), largura, c->ret.height());
    }
    // A title or sub-title longer than the sheet is set smaller (down to 7
    // points) rather than cut at both ends.
    const auto cabeNaFolha = [largura](TControleRelat &c) {
        // Steps of half a point, so a 12-point title shrinks at most ten times. The smaller font
        // stays on the control and isn't enlarged again for a wider sheet.
        while (c.fonte.pointSizeF() > 7 && RelLarguraTextoMm(c.fonte, c.texto) > largura)
            c.fonte.setPointSizeF(c.fonte.pointSizeF() - 0.5);
    };
    if (TControleRelat *c = Controle(QStringLiteral("lblTitleRelat")); c && c->acompanhaFolha)
        cabeNaFolha(*c);
    for (auto &c : bndTitulo.controles)
        if (c->Name.startsWith(kSubTitulo, Qt::CaseInsensitive)) {
            // Sub-titles are stretched by their name prefix, whether or not they are flagged to
            // follow the sheet.
            c->ret.setRect(0, c->ret.top(), largura, c->ret.height());
            cabeNaFolha(*c);
        }

    RelBandas b;
    b.titulo = Controle(QStringLiteral("lblTitleRelat"))->texto;
    b.papel = papel;
    b.fonte = fonte_;

    // Title and column heads head every page, with a rule under each.
    b.cabecalhoPagina = [this, largura](const RelContexto &ctx) {
        RelBloco bl = monta(bndTitulo, ctx, -1, largura);
        // A title band 11.5 mm high puts the rule at 12 and the column heads at 12.8; heads of 5
        // mm bring the second rule to 17.8 and the block to 18.8.
        double y = bl.alturaMm + 0.5;
        bl << RelLinha(0, y, largura, y, 0.3);
        y += 0.8;
        const RelBloco cab = monta(bndCabecalho, ctx, -1, largura);
        for (RelItem i : cab.itens) {
            // monta() places items from the top of their own band, so the heads are moved below
            // the title here.
            i.ret.translate(0, y);
            bl << i;
        }
        if (cab.alturaMm > 0) {
            y += cab.alturaMm;
            bl << RelLinha(0, y, largura, y, 0.2);
        }
        bl.alturaMm = y + 1.0;
        return bl;
    };
    b.detalhe = [this, largura](const RelContexto &ctx) {
        TBandaRelat &d = bndDetalhe;
        // A handler that returns false leaves the row out. It runs before the band is laid out, so
        // changes it makes to controls show on this very row.
        if (d.BeforePrint && !d.BeforePrint(d, ctx))
            return RelBloco();
        // Stripes: every second line in the setting's colour.
        const QColor cor = d.Color;
        // Row numbers start at 0, so the first row is white and the second striped. While stripes
        // are on, they replace the band's own colour for the row.
        if (zebra_.isValid())
            d.Color = ctx.linha % 2 == 1 ? zebra_ : QColor(Qt::white);
        RelBloco bl = monta(d, ctx, ctx.linha, largura);
        // Puts the band's colour back, so that the stripe doesn't become its permanent colour.
        d.Color = cor;
        return bl;
    };
    for (auto &g : grupos) {
        TGrupoRelat *gp = g.get();
        // Shared, so copies of the key callback use one parsed expression.
        auto chave = std::make_shared<ExpressaoRelat>(gp->expressao);
        RelGrupo rg;
        rg.chave = [chave](const RelContexto &ctx) { return chave->avalia(ctx, ctx.linha); };
        rg.cabecalho = [this, gp, largura](const RelContexto &ctx) {
            if (gp->cabecalho.BeforePrint && !gp->cabecalho.BeforePrint(gp->cabecalho, ctx))
                return RelBloco();
            // The header is laid out with the context's current row and the footer with its last,
            // so a plain field in the footer shows the group's final row.
            return monta(gp->cabecalho, ctx, ctx.linha, largura);
        };
        rg.rodape = [this, gp, largura](const RelContexto &ctx) {
            if (gp->rodape.BeforePrint && !gp->rodape.BeforePrint(gp->rodape, ctx))
                return RelBloco();
            return monta(gp->rodape, ctx, ctx.fim, largura);
        };
        b.grupos << rg;
    }
    b.resumo = [this, largura](const RelContexto &ctx) {
        if (bndSumario.BeforePrint && !bndSumario.BeforePrint(bndSumario, ctx))
            return RelBloco();
        // Fields outside SUM and COUNT read the last row here too, while the sums cover the rows
        // from inicio to fim.
        return monta(bndSumario, ctx, ctx.fim, largura);
    };
    b.rodapePagina = [this, largura](const RelContexto &ctx) {
        RelBloco bl = monta(bndRodape, ctx, -1, largura);
        bl << RelLinha(0, 0.5, largura, 0.5, 0.2);
        // The rule sits above the controls, which start at 1 mm. Even an emptied or disabled
        // footer band keeps 5.5 mm, so the rule has its room.
        bl.alturaMm = std::max(bl.alturaMm, 5.5);
        return bl;
    };
    return b;
}

// Passing an empty function brings back the normal window and printer.
void TFormRelat::DefineSaida(Saida saida) { saidaAtual() = std::move(saida); }
const TFormRelat::Saida &TFormRelat::SaidaDefinida() { return saidaAtual(); }

void TFormRelat::Visualizar()
{
    // straight to the printer: laid out page by page as it prints
    if (!SessaoAtual().previewImpressao) {
        ImprimeRelatorio(GeraSobDemanda(), ChaveImpressora);
        return;
    }
    // Without a dataset there is nothing for the Excel button to export, and a substitute output
    // needs no window; both cases take the general route.
    if (!dataSet_ || saidaAtual()) {
        VisualizaRelatorio(Gera(), ChaveImpressora);
        return;
    }
    InstalaAvisoVisualizador();
    std::unique_ptr<RelVisualizador> v = MontaVisualizador(Gera(), TFormPadrao::JanelaPrincipal());
    // through the dialog runner, so a scripted run is never held by the preview
    Dialogos::Executa(*v);
}

std::unique_ptr<RelVisualizador> TFormRelat::MontaVisualizador(const RelDocumento &doc, QWidget *parent)
{
    auto v = std::make_unique<RelVisualizador>(doc, SelecionaImpressoraRelat(ChaveImpressora), parent);
    if (!dataSet_)
        return v;
    // The button bar is expected as the first item of the window's layout. If it isn't a box
    // layout, the preview opens without the Excel button.
    auto *barra = v->layout() && v->layout()->count() > 0 ? qobject_cast<QBoxLayout *>(v->layout()->itemAt(0)->layout())
                                                          : nullptr;
    if (!barra)
        return v;
    auto *excel = new QPushButton(QStringLiteral("Salvar XLS"), v.get());
    excel->setObjectName(QStringLiteral("btnExcel"));
    int pos = barra->count();
    // Places the button just before the close button. Should that one not be in this bar, indexOf
    // gives -1, which insertWidget treats as "append".
    if (QWidget *fechar = v->findChild<QWidget *>(QStringLiteral("btnFechar")))
        pos = barra->indexOf(fechar);
    barra->insertWidget(pos, excel);
    TDataSet *ds = dataSet_;
    const QString titulo = Titulo();
    RelVisualizador *janela = v.get();
    // Captures the dataset and title instead of the form. Naming the window as context drops the
    // connection when it closes, but the dataset must still exist at the click.
    QObject::connect(excel, &QPushButton::clicked, janela, [ds, titulo, janela] {
        QString nome = titulo.section(QLatin1Char('\n'), 0, 0).trimmed();
        // Characters that file names can't hold on Windows become underscores: "Vendas 01/02" is
        // offered as "Vendas 01_02.xlsx".
        nome.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
        const QString arquivo = QFileDialog::getSaveFileName(janela, QStringLiteral("Exportação para MS-Excel"),
                                                             nome + QStringLiteral(".xlsx"),
                                                             QStringLiteral("Excel (*.xlsx *.xls)"));
        // Exports from the dataset itself, not from the copy the report was laid out with.
        if (!arquivo.isEmpty())
            SQL_ExportaExcel(*ds, titulo, arquivo);
    });
    return v;
}

bool TFormRelat::Imprimir(bool dialogo, int copias) { return ImprimeRelatorio(GeraSobDemanda(), ChaveImpressora, dialogo, copias); }

void VisualizaRelatorio(const RelDocumento &doc, const QString &chaveImpressora)
{
    if (!SessaoAtual().previewImpressao) {
        ImprimeRelatorio(doc, chaveImpressora);
        return;
    }
    const QString impressora = SelecionaImpressoraRelat(chaveImpressora);
    if (saidaAtual()) {
        // The flag tells the output what was asked for: false for a preview, true for printing.
        saidaAtual()(doc.comPaginas(), false, impressora);
        return;
    }
    InstalaAvisoVisualizador();
    RelVisualizador v(doc, impressora, TFormPadrao::JanelaPrincipal());
    Dialogos::Executa(v);
}

bool ImprimeRelatorio(const RelDocumento &doc, const QString &chaveImpressora, bool dialogo, int copias)
{
    const QString impressora = SelecionaImpressoraRelat(chaveImpressora);
    // Comes before any printer is touched; the dialog and the number of copies play no part, and
    // the result is success.
    if (saidaAtual()) {
        // the output set keeps what it is given: every page held
        saidaAtual()(doc.comPaginas(), true, impressora);
        return true;
    }
    QString erro;
    bool ok;
    if (dialogo) {
        QPrinter printer(QPrinter::HighResolution);
        if (!impressora.isEmpty())
            printer.setPrinterName(impressora);
        printer.setCopyCount(std::max(1, copias));
        QPrintDialog dlg(&printer, TFormPadrao::JanelaPrincipal());
        // Cancelling returns false without a message, unlike a failed print below.
        if (dlg.exec() != QDialog::Accepted)
            return false;
        ok = RelImprime(doc, printer, &erro);
        // The printer chosen becomes this report's printer.
        if (ok && !chaveImpressora.trimmed().isEmpty())
            GravaImpressoraRelat(chaveImpressora, printer.printerName());
    } else {
        ok = RelImprime(doc, impressora, false, std::max(1, copias), &erro);
    }
    if (!ok)
        MsgAlerta(QStringLiteral("Não foi possível imprimir o relatório.") +
                  (erro.isEmpty() ? QString() : QStringLiteral("\n") + erro));
    return ok;
}
