// The generic grid report built at run time from any row source.
#include "frame/reportengine/RelInterno.h"

#include <QSet>
#include <algorithm>
#include <memory>

namespace {

constexpr double kFolgaCelula = 1.0;   // mm each side of a cell's text
// Bounds for measured widths only: a column with its own larguraMm skips them, and the later
// shrinking to the sheet may go below the minimum.
constexpr double kLarguraMaxima = 80.0;
constexpr double kLarguraMinima = 8.0;
constexpr int kLinhasAmostra = 2000;   // rows measured for automatic widths

// One printed column. x and the final largura are known only after all columns have been measured
// and the paper chosen.
struct ColunaGrade {
    int indice = -1;       // in the source
    RelColuna def;
    double x = 0, largura = 0;
    Qt::Alignment alinhamento;
    bool soma = false;
};

// Everything the band functions need after RelBandasGrade has returned; they share one instance.
// The source is held by pointer and must outlive them.
struct Grade {
    const RelFonte *fonte = nullptr;
    QList<ColunaGrade> colunas;
    QList<int> grupos;     // source indices, outermost first
    QStringList titulo;
    RelOpcoesGrade opcoes;
    double larguraUtil = 0;
    QFont corpo = RelFontePadrao(8), negrito = RelFontePadrao(8, true);
    double linha = 0;

    QRectF celula(const ColunaGrade &c, double y, double altura) const
    {
        // A column shrunk below twice the padding would give a negative width, hence the floor at
        // 0.
        return QRectF(c.x + kFolgaCelula, y, std::max(0.0, c.largura - 2 * kFolgaCelula), altura);
    }
    // Looks the title up in the source and not in colunas, because a group column may be hidden
    // from the grid.
    QString titulos(int indiceFonte) const
    {
        const RelColuna c = fonte->colunas().value(indiceFonte);
        return c.titulo.isEmpty() ? c.nome : c.titulo;
    }
    bool temSomas() const
    {
        return std::any_of(colunas.begin(), colunas.end(), [](const ColunaGrade &c) { return c.soma; });
    }

    // A totals line: the label left of the first summed column, or on a line
    // of its own when the first column is summed.
    RelBloco linhaTotais(const RelContexto &ctx, const QString &rotulo, double recuo) const
    {
        RelBloco b;
        double primeira = larguraUtil;
        for (const ColunaGrade &c : colunas)
            if (c.soma)
                primeira = std::min(primeira, c.x);
        double y = 0.5;
        const double espacoRotulo = primeira - recuo - kFolgaCelula;
        // Less than 15 mm is taken as too narrow for the label. With the first column summed at x
        // 0 and recuo 1 the room is 0 - 1 - 1 = -2, so the label takes a line and the amounts move
        // down by linha.
        if (espacoRotulo < 15 && temSomas()) {
            b << RelTexto(QRectF(recuo, y, larguraUtil - recuo - kFolgaCelula, linha), rotulo, negrito);
            y += linha;
        } else {
            b << RelTexto(QRectF(recuo, y, std::max(espacoRotulo, 0.0), linha), rotulo, negrito);
        }
        for (const ColunaGrade &c : colunas) {
            if (!c.soma)
                continue;
            b << RelLinha(c.x + kFolgaCelula, y, c.x + c.largura - kFolgaCelula, y, 0.15);
            // indice is the column's place in the source, and ctx.soma adds the rows from
            // ctx.inicio to ctx.fim, so the same code serves a group and the whole report.
            b << RelTexto(celula(c, y, linha), RelFormataMoeda(ctx.soma(c.indice), 2), negrito,
                          Qt::AlignRight | Qt::AlignVCenter);
        }
        b.alturaMm = y + linha + 0.5;
        return b;
    }
};

// A set format decides alone. Under Automatico the first non-null value within the sample decides
// for the column; with none found it does not count as numeric and goes left.
bool ehNumerico(const RelColuna &c, const RelFonte &fonte, int indice)
{
    switch (c.formato) {
    case RelFormato::Moeda:
    case RelFormato::Decimal:
    case RelFormato::Inteiro: return true;
    case RelFormato::Automatico: break;
    default: return false;
    }
    const int n = std::min(fonte.linhas(), kLinhasAmostra);
    for (int l = 0; l < n; ++l) {
        const QVariant v = fonte.valor(l, indice);
        if (v.isNull() || !v.isValid())
            continue;
        return RelEhNumero(v);
    }
    return false;
}

// Trims and upper-cases the names so that lookups ignore case: "Valor; qtd;;" gives VALOR and QTD.
// Callers must look names up in the same form.
QSet<QString> listaNomes(const QString &lista)
{
    QSet<QString> nomes;
    for (const QString &n : lista.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!n.trimmed().isEmpty())
            nomes << n.trimmed().toUpper();
    return nomes;
}

} // namespace

RelDocumento RelMontaGrade(const QString &titulo, const RelFonte &fonte, const QString &totais, const QString &grupos,
                           const QString &ocultos, const RelOpcoesGrade &opcoes)
{
    return RelBandasGrade(titulo, fonte, totais, grupos, ocultos, opcoes).gera();
}

// Measures the columns, picks the orientation, fixes each x, then hands out bands that draw from
// those numbers. The bands point to fonte and read it when run, so the caller must keep it alive
// until then.
RelBandas RelBandasGrade(const QString &titulo, const RelFonte &fonte, const QString &totais, const QString &grupos,
                         const QString &ocultos, const RelOpcoesGrade &opcoes)
{
    auto g = std::make_shared<Grade>();
    g->fonte = &fonte;
    g->opcoes = opcoes;
    g->titulo = titulo.split(QLatin1Char('\n'));
    g->linha = RelAlturaLinhaMm(g->corpo) + 1.0;

    const QSet<QString> somas = listaNomes(totais), escondidas = listaNomes(ocultos);
    const QList<RelColuna> defs = fonte.colunas();
    const int amostra = std::min(fonte.linhas(), kLinhasAmostra);
    double total = 0;
    for (int i = 0; i < defs.size(); ++i) {
        const RelColuna &d = defs[i];
        if (!d.visivel || escondidas.contains(d.nome.trimmed().toUpper()))
            continue;
        ColunaGrade c;
        c.indice = i;
        c.def = d;
        if (c.def.titulo.isEmpty())
            c.def.titulo = d.nome;
        c.soma = somas.contains(d.nome.trimmed().toUpper());
        // Only the horizontal part of the column's alignment is used; when it names none, numbers
        // go right and the rest left.
        c.alinhamento = d.alinhamento & Qt::AlignHorizontal_Mask;
        if (!c.alinhamento)
            c.alinhamento = ehNumerico(d, fonte, i) ? Qt::AlignRight : Qt::AlignLeft;
        c.alinhamento |= Qt::AlignVCenter; // cells of a line share one middle
        if (d.larguraMm > 0) {
            c.largura = d.larguraMm;
        } else {
            double w = RelLarguraTextoMm(g->negrito, c.def.titulo);
            for (int l = 0; l < amostra; ++l)
                w = std::max(w, RelLarguraTextoMm(g->corpo, RelFormataValor(fonte.valor(l, i), d.formato, d.casas)));
            // A total can be wider than each row it adds: ten rows of 900,00 make 9.000,00. It
            // reads all rows, not just the sample; fim is inclusive, so an empty source gives -1
            // and a sum of 0.
            if (c.soma) {
                RelContexto todos;
                todos.fonte = &fonte;
                todos.inicio = 0;
                todos.fim = fonte.linhas() - 1;
                w = std::max(w, RelLarguraTextoMm(g->negrito, RelFormataMoeda(todos.soma(i), 2)));
            }
            // 20 mm of text gives 22.5 mm, and 3 mm of text is raised to 8.
            c.largura = std::clamp(w + 2 * kFolgaCelula + 0.5, kLarguraMinima, kLarguraMaxima);
        }
        total += c.largura;
        g->colunas << c;
    }

    RelPapel papel = opcoes.papel;
    // Orientation follows the column widths alone, whatever opcoes.papel says; the tiny tolerance
    // keeps a rounding error in total from turning the sheet.
    papel.paisagem = false;
    if (total > papel.areaUtilMm().width() + 1e-6)
        papel.paisagem = true;
    g->larguraUtil = papel.areaUtilMm().width();
    // Even landscape too narrow: the columns shrink together (their texts are
    // cut at the cell) instead of running off the sheet.
    const double fator = total > g->larguraUtil ? g->larguraUtil / total : 1.0;
    double x = 0;
    for (ColunaGrade &c : g->colunas) {
        // 400 mm of columns on 200 mm of sheet gives a fator of 0.5; narrower grids keep their
        // widths and are not stretched.
        c.largura *= fator;
        c.x = x;
        x += c.largura;
    }
    for (const QString &n : grupos.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // The order of the names is the nesting order. Names not found give -1 and are left out.
        const int i = fonte.indiceColuna(n);
        if (i >= 0)
            g->grupos << i;
    }

    RelBandas b;
    b.titulo = g->titulo.value(0).trimmed();
    b.papel = papel;
    b.fonte = &fonte;

    b.cabecalhoPagina = [g](const RelContexto &) {
        RelBloco bl;
        double y = 0;
        const double w = g->larguraUtil;
        if (!g->opcoes.empresa.isEmpty()) {
            const QFont f = RelFontePadrao(10, true);
            bl << RelTexto(QRectF(0, y, w, RelAlturaLinhaMm(f)), g->opcoes.empresa, f, Qt::AlignHCenter | Qt::AlignVCenter);
            y += RelAlturaLinhaMm(f) + 0.5;
        }
        for (int i = 0; i < g->titulo.size(); ++i) {
            const QFont f = RelFontePadrao(i == 0 ? 12 : 9, true);
            const double h = RelAlturaLinhaMm(f);
            bl << RelTexto(QRectF(0, y, w, h), g->titulo[i].trimmed(), f, Qt::AlignHCenter | Qt::AlignVCenter);
            y += h + 0.5;
        }
        y += 1.5;
        // Same celula and alignment as in detalhe, so each title stands over its values.
        for (const ColunaGrade &c : g->colunas)
            bl << RelTexto(g->celula(c, y, g->linha), c.def.titulo, g->negrito, c.alinhamento);
        y += g->linha;
        bl << RelLinha(0, y, w, y, 0.3);
        bl.alturaMm = y + 1.0;
        return bl;
    };

    b.detalhe = [g](const RelContexto &ctx) {
        RelBloco bl;
        for (const ColunaGrade &c : g->colunas)
            bl << RelTexto(g->celula(c, 0, g->linha), RelFormataValor(ctx.valor(c.indice), c.def.formato, c.def.casas),
                           g->corpo, c.alinhamento);
        bl.alturaMm = g->linha;
        return bl;
    };

    // n sets the depth: each level indents by 3 mm, so the third one starts its text at 7 mm,
    // padding included.
    for (int n = 0; n < g->grupos.size(); ++n) {
        RelGrupo grupo;
        const int indice = g->grupos[n];
        grupo.chave = [indice](const RelContexto &ctx) { return ctx.valor(indice); };
        grupo.cabecalho = [g, indice, n](const RelContexto &ctx) {
            const RelColuna d = g->fonte->colunas().value(indice);
            RelBloco bl;
            const double recuo = n * 3.0;
            bl << RelTexto(QRectF(recuo + kFolgaCelula, 0.5, g->larguraUtil - recuo - 2 * kFolgaCelula, g->linha),
                           g->titulos(indice) + QStringLiteral(": ") + RelFormataValor(ctx.valor(indice), d.formato, d.casas),
                           g->negrito);
            bl.alturaMm = g->linha + 0.5;
            return bl;
        };
        grupo.rodape = [g, indice, n](const RelContexto &ctx) {
            const RelColuna d = g->fonte->colunas().value(indice);
            // Printed even when no column is summed; then it holds just the label.
            return g->linhaTotais(ctx, QStringLiteral("Total ") + RelFormataValor(ctx.valor(indice), d.formato, d.casas),
                                  n * 3.0 + kFolgaCelula);
        };
        b.grupos << grupo;
    }

    b.resumo = [g](const RelContexto &ctx) {
        RelBloco bl;
        double y = 0.5;
        bl << RelLinha(0, y, g->larguraUtil, y, 0.3);
        y += 0.5;
        if (g->temSomas()) {
            RelBloco totais = g->linhaTotais(ctx, QStringLiteral("Total geral"), kFolgaCelula);
            // linhaTotais lays its items out from its own top at 0; they are moved below the rule
            // here, and its height is added to y.
            for (RelItem i : totais.itens) {
                i.ret.translate(0, y);
                bl << i;
            }
            y += totais.alturaMm;
        }
        // A negative count would print as 0.
        bl << RelTexto(QRectF(kFolgaCelula, y, g->larguraUtil - 2 * kFolgaCelula, g->linha),
                       QString::number(std::max(0, ctx.quantidade())) + QStringLiteral(" Registro(s)."), g->negrito);
        bl.alturaMm = y + g->linha;
        return bl;
    };

    b.rodapePagina = [g](const RelContexto &ctx) {
        RelBloco bl;
        bl << RelLinha(0, 0.5, g->larguraUtil, 0.5, 0.2);
        bl << RelTexto(QRectF(0, 1, g->larguraUtil / 2, g->linha), g->opcoes.rodape, g->corpo);
        bl << RelTexto(QRectF(g->larguraUtil / 2, 1, g->larguraUtil / 2, g->linha),
                       QStringLiteral("Pág. %1 de %2").arg(ctx.pagina).arg(ctx.paginas), g->corpo,
                       Qt::AlignRight | Qt::AlignVCenter);
        bl.alturaMm = g->linha + 1;
        return bl;
    };

    return b;
}
