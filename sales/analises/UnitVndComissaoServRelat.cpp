/*
 * Builds the print of the commission on services entirely in the constructor, from a dataset the
 * caller has already opened. Bands receive text controls whose lambdas read the current row or the
 * sums from the context when the report is printed, so nothing is calculated while the layout is
 * assembled. The analytic layout nests executor, kind and sale above the item lines; the synthetic
 * one keeps only the executor group and the grand total.
 */
#include "sales/analises/UnitVndComissaoServRelat.h"
#include "sales/analises/ControlesRelatVendas.h"

#include "frame/datareports/ExpressaoRelat.h"
#include "frame/db/DataSet.h"

namespace {

constexpr double kLinha = 4.5;
const QString kMascara = QStringLiteral("###,###,##0.00");

QString Numero(double v) { return FormataNumeroMascara(kMascara, v); }

QString Executor(const RelContexto &ctx) { return CampoRelatVendas(ctx, "executor") + u'.' + CampoRelatVendas(ctx, "executorNome"); }

// A short-lived helper that holds the report by reference. It may vanish at the end of the
// constructor because the lambdas passed through it capture nothing and work only on the context
// they are given.
struct Colunas
{
    TFormRelat &r;

    TControleRelat &texto(TBandaRelat &b, const QString &nome, double x, double w, std::function<QString(const RelContexto &)> f,
                          bool negrito = false, Qt::Alignment a = Qt::AlignLeft)
    {
        return TextoRelatVendas(r, b, nome, x, w, std::move(f), negrito, a);
    }
    // The sums of value and commission under their columns.
    void somas(TBandaRelat &b, const QString &prefixo)
    {
        // The positions 116 and 167 and their widths repeat those of the headings and of the
        // detail line, so a column has to be moved in all three places. The prefix keeps the names
        // distinct, as in "qrSubTotalValor" and "qrGeralValor".
        texto(b, prefixo + QStringLiteral("Valor"), 116, 25, [](const RelContexto &x) { return Numero(SomaRelatVendas(x, "valor")); },
              true, Qt::AlignRight);
        texto(b, prefixo + QStringLiteral("Comissao"), 167, 23,
              [](const RelContexto &x) { return Numero(SomaRelatVendas(x, "comissao")); }, true, Qt::AlignRight);
    }
};

} // namespace

TFormVndComissaoServRelat::TFormVndComissaoServRelat(TDataSet &dados, const QString &titulo, bool sintetico)
{
    ChaveImpressora = QStringLiteral("VndComissaoServRelat");
    SetDataSet(dados);
    SetTitulo(titulo);
    Colunas c{*this};
    // Columns leave a gap of 2 between the amounts: value ends at 116 + 25 = 141 and the rate
    // starts at 143, up to the right edge at 167 + 23 = 190.
    const struct { const char *n, *t; double x, w; Qt::Alignment a; } cabecalhos[] = {
        {"lblItem", "Item", 0, 88, Qt::AlignLeft},          {"lblDescAcres", "DescAcres.", 92, 22, Qt::AlignRight},
        {"lblValor", "Valor", 116, 25, Qt::AlignRight},     {"lblTaxa", "% Comissão", 143, 22, Qt::AlignRight},
        {"lblComissao", "R$ Comissão", 167, 23, Qt::AlignRight}};
    for (const auto &h : cabecalhos) {
        // The synthetic layout prints no item lines, so the heading over them is left out.
        if (sintetico && QByteArray(h.n) == "lblItem") continue;
        TControleRelat &l = Adiciona(bndCabecalho, QString::fromLatin1(h.n), TipoControleRelat::Rotulo, QString::fromUtf8(h.t),
                                     QRectF(h.x, 0.5, h.w, kLinha));
        l.fonte = RelFontePadrao(8, true);
        l.alinhamento = h.a | Qt::AlignVCenter;
    }
    bndCabecalho.Height = kLinha + 1;

    TGrupoRelat &executor = AdicionaGrupo(QStringLiteral("executor"));
    executor.cabecalho.Color = QColor(0xD6, 0xD6, 0xD6);
    c.texto(executor.cabecalho, QStringLiteral("qrExecutor"), 0, 190, Executor, true);
    // The label ends at 110, clear of the value total that starts at 116 on the same band.
    c.texto(
        executor.rodape, QStringLiteral("qrRodapeExecutor"), 0, 110,
        [](const RelContexto &x) { return QStringLiteral("SubTotal de: ") + Executor(x); }, true);
    c.somas(executor.rodape, QStringLiteral("qrSubTotal"));
    if (!sintetico) {
        // Groups are added from the outside in, and each level starts 2 further right: executor at
        // 0, kind at 2, sale at 4, item at 6. The kind has a header but no totals of its own.
        TGrupoRelat &tipo = AdicionaGrupo(QStringLiteral("op"));
        c.texto(
            tipo.cabecalho, QStringLiteral("qrTipo"), 2, 100,
            [](const RelContexto &x) { return CampoRelatVendas(x, "op") == u"D" ? QStringLiteral("Devolução") : QStringLiteral("Venda"); },
            true);
        TGrupoRelat &venda = AdicionaGrupo(QStringLiteral("numero"));
        c.texto(venda.cabecalho, QStringLiteral("qrVenda"), 4, 186, [](const RelContexto &x) {
            return QStringLiteral("Nº: ") + CampoRelatVendas(x, "numero") + QStringLiteral(" em: ") +
                   RelFormataData(x.valor(QStringLiteral("data")).toDateTime().date()) + QStringLiteral("  Cliente: ") +
                   CampoRelatVendas(x, "cliente");
        });
        c.somas(venda.rodape, QStringLiteral("qrTotalVenda"));
    }
    c.texto(bndDetalhe, QStringLiteral("qrItem"), 6, 84,
            [](const RelContexto &x) { return CampoRelatVendas(x, "item") + QStringLiteral(" - ") + CampoRelatVendas(x, "itemNome"); });
    c.texto(
        bndDetalhe, QStringLiteral("qrDescAcres"), 92, 22,
        [](const RelContexto &x) { return Numero(x.valor(QStringLiteral("DescAcres")).toDouble()); }, false, Qt::AlignRight);
    c.texto(
        bndDetalhe, QStringLiteral("qrValor"), 116, 25,
        [](const RelContexto &x) { return Numero(x.valor(QStringLiteral("valor")).toDouble()); }, false, Qt::AlignRight);
    c.texto(
        bndDetalhe, QStringLiteral("qrTaxa"), 143, 22,
        [](const RelContexto &x) { return Numero(x.valor(QStringLiteral("taxa")).toDouble()); }, false, Qt::AlignRight);
    c.texto(
        bndDetalhe, QStringLiteral("qrComissao"), 167, 23,
        [](const RelContexto &x) { return Numero(x.valor(QStringLiteral("comissao")).toDouble()); }, false, Qt::AlignRight);
    // The detail controls are created in both layouts, and disabling the band is what suppresses
    // the item lines in the synthetic one.
    bndDetalhe.Enabled = !sintetico;
    c.texto(bndSumario, QStringLiteral("qrTotalGeral"), 0, 110, [](const RelContexto &) { return QStringLiteral("Total Geral:"); }, true);
    // The same sums as in the group footers, here on the summary band, where they cover the whole
    // report.
    c.somas(bndSumario, QStringLiteral("qrGeral"));
}
