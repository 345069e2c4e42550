/*
 * Builds the printed load summary wholly in the constructor: the layout options choose the
 * columns, the product name takes the width left over, and headings, detail cells, group bands and
 * totals are placed at millimetre positions. One column list drives titles, detail line and
 * totals, which keeps them aligned. Cell texts are not computed here; the calculated controls
 * carry functions that receive the report's context and return the text. The paper orientation
 * must be settled before anything is measured, because the widths derive from it.
 */
#include "logistics/romaneio/UnitAt_RomaneioCon_RelatResumoCarga.h"

#include "frame/core/Conversoes.h"
#include "frame/db/DataSet.h"

#include <cmath>

namespace {

constexpr double kLinha = 4.5;
constexpr double kVao = 1.5;   // between columns

const QString kQuant = QStringLiteral("###,###,##0.000");
const QString kValor = QStringLiteral("###,###,##0.00");

// Whole quantities without decimals, others with three.
QString quantidade(double v)
{
    // The tolerance is half of the third decimal, so rounding noise does not bring out decimals:
    // 12.0004 prints as 12, while 12.25 gets three decimals.
    return std::fabs(v - std::round(v)) < 0.0005 ? FormataNumeroMascara(QStringLiteral("###,###,##0"), v) : FormataNumeroMascara(kQuant, v);
}

struct Coluna
{
    const char *campo, *titulo;
    double largura;        // 0: takes what the others leave
    bool numero;
    bool total = false;    // summed in the group footer and the summary
    bool valor = false;    // money mask instead of the quantity's
};

} // namespace

TFormAt_RomaneioCon_RelatResumoCarga::TFormAt_RomaneioCon_RelatResumoCarga(TDataSet &linhas, const LayoutResumoCarga &l)
{
    ChaveImpressora = QStringLiteral("RelatAtResumoCarga");
    // The simplified layout wins over the per-source option: with both set the page stays in
    // portrait and the source columns are left out, since the test further down reads this same
    // flag.
    papel.paisagem = l.porOrigem && !l.simplificado;
    SetTitulo(l.titulo);
    SetDataSet(linhas);

    QList<Coluna> cols{{"CODIGO", "Código", 12, false}};
    // The title stays blank here because the heading loop puts rotuloCodAux in its place.
    if (l.codAux && !l.simplificado) cols << Coluna{"CODAUX", "", 18, false};
    cols << Coluna{"NOME", "Descrição", 0, false};
    if (!l.simplificado) cols << Coluna{"UN", "Un.", 8, false};
    if (papel.paisagem)
        for (const auto &[campo, titulo] : {std::pair{"MANIFEST", "Manifesto"}, std::pair{"PEDIDO", "Pedido"}, std::pair{"CONSIG", "Consignação"},
                                            std::pair{"MOVINT", "Mov.Interna"}})
            cols << Coluna{campo, titulo, 18, true};
    cols << Coluna{"QUANT", "Quantidade", 18, true, true};
    if (!l.simplificado) {
        cols << Coluna{"PESOB", "Peso Bruto", 17, true, true} << Coluna{"PESOL", "Peso Líq.", 17, true, true};
        // Unit prices carry the money mask but not the total flag, as a sum of prices per product
        // would mean nothing.
        if (l.ultimaCompra) cols << Coluna{"UNITARIO", "Últ. Compra", 17, true, false, true};
        if (l.precoMedio) cols << Coluna{"VALORMEDIO", "Preço Médio", 17, true, false, true};
        if (l.volume) cols << Coluna{"VOLUME", "Volume", 15, true, true};
    }
    // A gap is counted for each column, the last and the name included. Simplified on 190 mm: 12 +
    // 0 + 18 plus three gaps of 1.5 gives 34.5, leaving 155.5 for the name. The name never gets
    // less than 30 mm, even if the row then grows wider than the printable area.
    const double largura = papel.areaUtilMm().width();
    double fixas = 0;
    for (const Coluna &c : cols) fixas += c.largura + kVao;
    const double nome = std::max(30.0, largura - fixas);

    // heading: carrier, route, note, then the column titles
    TBandaRelat &cab = bndCabecalho;
    const auto rotulo = [&](TBandaRelat &b, const QString &n, const QString &t, double x, double y, double w, bool negrito = false,
                            Qt::Alignment a = Qt::AlignLeft) -> TControleRelat & {
        TControleRelat &c = Adiciona(b, n, TipoControleRelat::Rotulo, t, QRectF(x, y, w, kLinha));
        c.fonte = RelFontePadrao(8, negrito);
        c.alinhamento = a | Qt::AlignVCenter;
        return c;
    };
    double y = 0.5;
    if (l.rota.isEmpty()) {
        // every listed load list: the search's description, over the whole width
        TControleRelat &filtro = rotulo(cab, QStringLiteral("lblTransportadora"), l.transportadora, 0, y, largura);
        // Wrapping and the double height belong together with the 2 * kLinha added to y below;
        // changing one alone would make the text run into the next line.
        filtro.quebra = true;
        filtro.ret.setHeight(2 * kLinha);
        y += 2 * kLinha;
    } else {
        rotulo(cab, QStringLiteral("lblTransportadora"), l.transportadora, 0, y, largura / 2);
        rotulo(cab, QStringLiteral("lblRota"), QStringLiteral(" | ") + l.rota, largura / 2, y, largura / 2);
        y += kLinha;
    }
    if (!l.obs.isEmpty()) {
        rotulo(cab, QStringLiteral("lblObs"), l.obs, 0, y, largura);
        y += kLinha;
    }
    y += 1;
    double x = 0;
    for (const Coluna &c : cols) {
        const double w = c.largura > 0 ? c.largura : nome;
        const QString nomeCampo = QString::fromLatin1(c.campo);
        const QString titulo = nomeCampo == QLatin1String("CODAUX") ? l.rotuloCodAux : QString::fromUtf8(c.titulo);
        // The label helper sets an 8-point font; the reference it returns lets the column titles
        // replace it with 7-point bold.
        rotulo(cab, QStringLiteral("lbl") + nomeCampo, titulo, x, y, w, true, c.numero ? Qt::AlignRight : Qt::AlignLeft).fonte =
            RelFontePadrao(7, true);
        TControleRelat &d = Adiciona(bndDetalhe, QStringLiteral("get") + nomeCampo, TipoControleRelat::Calculado, QString(), QRectF(x, 0.3, w, kLinha));
        d.alinhamento = (c.numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        const bool valor = c.valor;
        const bool numero = c.numero;
        // Captures copies, not the column itself: the function outlives the constructor, whose
        // column list is gone by the time the report calls it.
        d.calculo = [nomeCampo, valor, numero](const RelContexto &ctx) {
            const QVariant v = ctx.valor(nomeCampo);
            if (!numero) return v.toString().trimmed();
            return valor ? FormataNumeroMascara(kValor, v.toDouble()) : quantidade(v.toDouble());
        };
        colunas_ << nomeCampo;
        x += w + kVao;
    }
    // y still stands at the top of the title line, so its height and 1 mm of air are added. With a
    // route and no note: 0.5 + 4.5 + 1 = 6, and the band is 11.5 mm high.
    cab.Height = y + kLinha + 1;

    // totals: the group footer and the summary show the same
    const auto totais = [&](TBandaRelat &b, const QString &prefixo) {
        TControleRelat &n = Adiciona(b, prefixo + QStringLiteral("Registros"), TipoControleRelat::Calculado, QString(), QRectF(0, 1, 60, kLinha));
        n.fonte = RelFontePadrao(8, true);
        n.calculo = [](const RelContexto &ctx) { return QString::number(ctx.quantidade()) + QStringLiteral(" Registro(s)."); };
        // Walks every column, also those without a total, so that xt advances exactly as x did
        // above and each sum stands under its own column.
        double xt = 0;
        for (const Coluna &c : cols) {
            const double w = c.largura > 0 ? c.largura : nome;
            if (c.total) {
                const QString campo = QString::fromLatin1(c.campo);
                TControleRelat &t = Adiciona(b, prefixo + campo, TipoControleRelat::Calculado, QString(), QRectF(xt, 1, w, kLinha));
                t.fonte = RelFontePadrao(8, true);
                t.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
                t.calculo = [campo](const RelContexto &ctx) {
                    // The field is looked up by name when the total is calculated; without a
                    // source or without that column the total stays blank instead of showing zero.
                    const int i = ctx.fonte ? ctx.fonte->indiceColuna(campo) : -1;
                    return i < 0 ? QString() : quantidade(ctx.soma(i));
                };
            }
            xt += w + kVao;
        }
        b.Height = kLinha + 2;
    };
    if (l.agrupamento != LayoutResumoCarga::Nenhum) {
        // Agrupamento has two values besides Nenhum, so whatever is not Subgrupo groups by branch.
        // The group key and the code shown in the header must be the same field.
        const bool sub = l.agrupamento == LayoutResumoCarga::Subgrupo;
        TGrupoRelat &g = AdicionaGrupo(sub ? QStringLiteral("CODSUB") : QStringLiteral("CODFIL"));
        TControleRelat &h = Adiciona(g.cabecalho, QStringLiteral("getGrupo"), TipoControleRelat::Calculado, QString(), QRectF(0, 0.5, largura, kLinha));
        h.fonte = RelFontePadrao(9, true);
        h.calculo = [sub](const RelContexto &ctx) {
            const QString cod = ctx.valor(sub ? QStringLiteral("CODSUB") : QStringLiteral("CODFIL")).toString().trimmed();
            const QString nomeGrupo = ctx.valor(sub ? QStringLiteral("NOMESUB") : QStringLiteral("NOMEFIL")).toString().trimmed();
            return cod + u'.' + nomeGrupo;
        };
        g.cabecalho.Height = kLinha + 1;
        totais(g.rodape, QStringLiteral("expGrupo"));
    }
    totais(bndSumario, QStringLiteral("expGeral"));
    if (!l.pedidos.isEmpty()) {
        // Needs the height set by the totals call just above. That is 6.5, so the caption starts
        // at 8.5 and the first order at 13; with two orders the band ends up 23 mm high.
        double ys = bndSumario.Height + 2;
        rotulo(bndSumario, QStringLiteral("lblPedidos"), QStringLiteral("Carga referente aos pedidos: "), 0, ys, largura, true);
        for (int i = 0; i < l.pedidos.size(); ++i) {
            ys += kLinha;
            rotulo(bndSumario, QStringLiteral("lblPedido%1").arg(i), l.pedidos[i], 0, ys, largura);
        }
        bndSumario.Height = ys + kLinha + 1;
    }
}
