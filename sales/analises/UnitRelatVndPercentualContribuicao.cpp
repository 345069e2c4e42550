/*
 * Lays out two printed reports of each product group's share in sales, one with a row per product
 * and one with a row per subgroup. Each constructor binds the data set, sets the title, builds the
 * shared four-column header through Colunas and then adds the groups and fills their bands. The
 * shares on the rows arrive ready in the fields, while amounts are totalled in the footers by
 * SomaRelatVendas. The texts come from lambdas that take a row context and capture nothing, so the
 * Colunas helper can end with the constructor.
 */
#include "sales/analises/UnitRelatVndPercentualContribuicao.h"
#include "sales/analises/ControlesRelatVendas.h"

#include "frame/core/Conversoes.h"
#include "frame/db/DataSet.h"

namespace {

// Height of the heading labels. cabecalhos places them 0.5 from the top and makes the band kLinha
// + 1 = 5.5 high, which leaves 0.5 below the text as well.
constexpr double kLinha = 4.5;
const QString kValor = QStringLiteral("#,###,###,##0.00");
const QString kPercentual = QStringLiteral("#,###,###,##0.0000");


// Does not multiply by 100: the field must already hold 12.5 for 12.5 percent, which prints with
// four decimals and the sign appended.
QString Percentual(double v) { return FormataNumeroMascara(kPercentual, v) + u'%'; }

// The four columns: code, description, value, percentage.
struct Colunas
{
    TFormRelat &r;
    // Wraps TextoRelatVendas to add the italic style, which is set on the returned control once it
    // is built.
    TControleRelat &texto(TBandaRelat &b, const QString &nome, double x, double w, std::function<QString(const RelContexto &)> f,
                          bool negrito = false, bool italico = false, Qt::Alignment a = Qt::AlignLeft)
    {
        TControleRelat &c = TextoRelatVendas(r, b, nome, x, w, std::move(f), negrito, a);
        c.fonte.setItalic(italico);
        return c;
    }
    void cabecalhos()
    {
        // These positions are repeated as plain numbers in the constructors' texto calls (134 and
        // 28 for the value, 164 and 26 for the percentage), so moving a column means changing both
        // places.
        const struct { const char *n, *t; double x, w; Qt::Alignment a; } cs[] = {
            {"lblCodigo", "Código", 0, 20, Qt::AlignLeft}, {"lblDescricao", "Descrição", 22, 110, Qt::AlignLeft},
            {"lblValor", "Valor", 134, 28, Qt::AlignRight}, {"lblPercentual", "Percentual", 164, 26, Qt::AlignRight}};
        for (const auto &c : cs) {
            TControleRelat &l = r.Adiciona(r.bndCabecalho, QString::fromLatin1(c.n), TipoControleRelat::Rotulo, QString::fromUtf8(c.t),
                                           QRectF(c.x, 0.5, c.w, kLinha));
            l.fonte = RelFontePadrao(8, true);
            l.alinhamento = c.a | Qt::AlignVCenter;
        }
        r.bndCabecalho.Height = kLinha + 1;
    }
};

} // namespace

TFormRelatVndPercentualContribuicao::TFormRelatVndPercentualContribuicao(TDataSet &dados, const QString &titulo)
{
    ChaveImpressora = QStringLiteral("RelatVndPercentualContribuicao");
    SetDataSet(dados);
    SetTitulo(titulo);
    Colunas c{*this};
    c.cabecalhos();
    TGrupoRelat &g = AdicionaGrupo(QStringLiteral("grupo"));
    g.cabecalho.Color = QColor(0xD6, 0xD6, 0xD6);
    c.texto(g.cabecalho, QStringLiteral("qrGrupo"), 0, 130, [](const RelContexto &x) { return CampoRelatVendas(x, "grupo") + u'.' + CampoRelatVendas(x, "gruponome"); }, true);
    // pgrupo is read from the current row and not summed, so each product row must carry its whole
    // group's share; adding it up would count the share once per product. psubgrupo below works
    // the same way.
    c.texto(g.cabecalho, QStringLiteral("qrPGrupo"), 164, 26, [](const RelContexto &x) { return Percentual(x.valor(QStringLiteral("pgrupo")).toDouble()); },
            true, false, Qt::AlignRight);
    TGrupoRelat &s = AdicionaGrupo(QStringLiteral("subgrupo"));
    s.cabecalho.Color = QColor(0xF3, 0xF3, 0xF3);
    c.texto(s.cabecalho, QStringLiteral("qrSubgrupo"), 0, 130, [](const RelContexto &x) { return CampoRelatVendas(x, "subgrupo") + u'.' + CampoRelatVendas(x, "subgruponome"); });
    c.texto(s.cabecalho, QStringLiteral("qrPSubgrupo"), 164, 26,
            [](const RelContexto &x) { return Percentual(x.valor(QStringLiteral("psubgrupo")).toDouble()); }, false, false, Qt::AlignRight);
    c.texto(bndDetalhe, QStringLiteral("qrCodprod"), 0, 20, [](const RelContexto &x) { return CampoRelatVendas(x, "codprod"); });
    c.texto(bndDetalhe, QStringLiteral("qrNome"), 22, 110, [](const RelContexto &x) { return CampoRelatVendas(x, "nome"); });
    c.texto(bndDetalhe, QStringLiteral("qrTotal"), 134, 28, [](const RelContexto &x) { return FormataNumeroMascara(kValor, x.valor(QStringLiteral("total")).toDouble()); },
            false, false, Qt::AlignRight);
    c.texto(bndDetalhe, QStringLiteral("qrPItem"), 164, 26, [](const RelContexto &x) { return Percentual(x.valor(QStringLiteral("pItem")).toDouble()); },
            false, false, Qt::AlignRight);
    c.texto(s.rodape, QStringLiteral("qrRodapeSubgrupo"), 0, 130, [](const RelContexto &x) {
        return CampoRelatVendas(x, "subgrupo") + u'.' + CampoRelatVendas(x, "subgruponome") + QStringLiteral(" de ") + CampoRelatVendas(x, "grupo") + u'.' + CampoRelatVendas(x, "gruponome");
    }, false, true);
    // The subgroup footer, the group footer and the summary all make this same call; which rows
    // enter the sum is decided by the context passed in, not by the lambda.
    c.texto(s.rodape, QStringLiteral("qrSomaSubgrupo"), 134, 28, [](const RelContexto &x) { return FormataNumeroMascara(kValor, SomaRelatVendas(x, "total")); },
            true, false, Qt::AlignRight);
    c.texto(g.rodape, QStringLiteral("qrRodapeGrupo"), 0, 130, [](const RelContexto &x) {
        return QStringLiteral("Total do Grupo ") + CampoRelatVendas(x, "grupo") + u'.' + CampoRelatVendas(x, "gruponome");
    }, false, true);
    c.texto(g.rodape, QStringLiteral("qrSomaGrupo"), 134, 28, [](const RelContexto &x) { return FormataNumeroMascara(kValor, SomaRelatVendas(x, "total")); },
            true, false, Qt::AlignRight);
    c.texto(bndSumario, QStringLiteral("qrTotalGeral"), 0, 130, [](const RelContexto &) { return QStringLiteral("Total Geral: "); }, true);
    c.texto(bndSumario, QStringLiteral("qrSomaGeral"), 134, 28,
            [](const RelContexto &x) { return FormataNumeroMascara(QStringLiteral("###,###,##0.00"), SomaRelatVendas(x, "total")); }, true, false, Qt::AlignRight);
}

// The subgroup is the detail row here, so a single group is enough and the subgroup's amount comes
// ready in vSubgrupo.
TFormRelatVndPercentualContribuicaoSintetico::TFormRelatVndPercentualContribuicaoSintetico(TDataSet &dados, const QString &titulo,
                                                                                           Currency total)
{
    ChaveImpressora = QStringLiteral("RelatVndPercentualContribuicaoSintetico");
    SetDataSet(dados);
    // The title gets a second line with the caller's total. That figure is not derived from the
    // rows, while the summary below adds vSubgrupo, so the two agree only if the caller passes
    // matching data.
    SetTitulo(titulo + QStringLiteral("\nTotal de Vendas: R$ ") + CurrToStr2(total));
    Colunas c{*this};
    c.cabecalhos();
    TGrupoRelat &g = AdicionaGrupo(QStringLiteral("grupo"));
    c.texto(g.cabecalho, QStringLiteral("qrGrupo"), 0, 130, [](const RelContexto &x) { return CampoRelatVendas(x, "grupo") + u'.' + CampoRelatVendas(x, "GrupoNome"); }, true);
    c.texto(bndDetalhe, QStringLiteral("qrSubgrupo"), 0, 20, [](const RelContexto &x) { return CampoRelatVendas(x, "subgrupo"); });
    c.texto(bndDetalhe, QStringLiteral("qrSubgrupoNome"), 22, 110, [](const RelContexto &x) { return CampoRelatVendas(x, "SubgrupoNome"); });
    c.texto(bndDetalhe, QStringLiteral("qrVSubgrupo"), 134, 28,
            [](const RelContexto &x) { return FormataNumeroMascara(kValor, x.valor(QStringLiteral("vSubgrupo")).toDouble()); }, false, false,
            Qt::AlignRight);
    c.texto(bndDetalhe, QStringLiteral("qrPSubgrupo"), 164, 26,
            [](const RelContexto &x) { return Percentual(x.valor(QStringLiteral("pSubgrupo")).toDouble()); }, false, false, Qt::AlignRight);
    c.texto(g.rodape, QStringLiteral("qrSomaGrupo"), 134, 28, [](const RelContexto &x) { return FormataNumeroMascara(kValor, SomaRelatVendas(x, "vSubgrupo")); },
            true, false, Qt::AlignRight);
    // Here the group's share is the sum of its subgroup rows, unlike the analytic print, which
    // reads it ready: rows of 10.5 and 4.25 give 14.75.
    c.texto(g.rodape, QStringLiteral("qrSomaPGrupo"), 164, 26, [](const RelContexto &x) { return Percentual(SomaRelatVendas(x, "pSubgrupo")); }, true, false,
            Qt::AlignRight);
    c.texto(bndSumario, QStringLiteral("qrSomaGeral"), 134, 28, [](const RelContexto &x) { return FormataNumeroMascara(kValor, SomaRelatVendas(x, "vSubgrupo")); },
            true, false, Qt::AlignRight);
}
