/*
 * Builds a banded report from an open dataset, with a heading and a detail field per printed
 * column plus group and grand totals, then previews or prints it. A grid takes the same path: its
 * visible cells are copied into a temporary table, which goes through SQL_Totaliza like any other
 * dataset. The builder settles the column widths and positions first, because headings, detail
 * cells and sums are all placed from them. The wish to print directly waits in a variable shared
 * by the whole program until the next SQL_Totaliza takes it.
 */
#include "frame/datareports/Totaliza.h"

#include "frame/controls/Grade.h"
#include "frame/datareports/FonteDataSet.h"
#include "frame/db/DataSet.h"

#include <QSet>
#include <algorithm>

namespace {

constexpr double kLinha = 4.2;       // mm of a detail line
constexpr double kFolga = 1.0;       // mm each side of a cell's text
const QString kMascaraSoma = QStringLiteral("###,###,##0.00");

bool imprimirDireto = false;

// Positions are mm from the left edge of the band. `largura` starts as the field's own width and
// may be shrunk before `x` is set.
struct Coluna {
    QString nome;
    double x = 0, largura = 0;
    Qt::Alignment alinhamento;
};

// `mascara` stays empty for integer sums and for entries that bring their own expression.
struct Total {
    QString campo;
    QString expressao;
    QString mascara;
};

// The width is clamped at 0, so a column narrower than both margins does not give a negative
// rectangle. A column at x 20, 30 mm wide, gets a cell from 21 that is 28 wide.
QRectF celula(const Coluna &c, double y)
{
    return QRectF(c.x + kFolga, y, std::max(0.0, c.largura - 2 * kFolga), kLinha);
}

// A footer line: the label on the left of the first summed column, or on a
// line of its own above the sums when there is no room for it.
void linhaTotais(TFormRelat &rel, TBandaRelat &banda, const QString &prefixo, const QList<Coluna> &colunas,
                 const QList<Total> &totais, double largura, double recuo,
                 std::function<QString(const RelContexto &)> rotulo)
{
    // Starting from the full width leaves the whole line to the label when there are no totals.
    double primeira = largura;
    for (const Total &t : totais)
        for (const Coluna &c : colunas)
            if (c.nome.compare(t.campo, Qt::CaseInsensitive) == 0)
                primeira = std::min(primeira, c.x);
    double y = 0.8;
    const double espaco = primeira - recuo - kFolga;
    TControleRelat &r = rel.Adiciona(banda, prefixo == QLatin1String("expGeral") ? QStringLiteral("lblRegistros")
                                                                                 : QStringLiteral("lblGrupoRegistros"),
                                     TipoControleRelat::Calculado, QString(), QRectF(recuo, y, espaco, kLinha));
    r.fonte = RelFontePadrao(8, true);
    r.calculo = std::move(rotulo);
    // Under 30 mm the label takes the full line and the sums drop one line. With the first sum at
    // x 25 and an indent of 1, `espaco` is 23, so the sums move from y 0.8 to 5.0 and the band
    // becomes 10.0 mm high instead of 5.8.
    if (espaco < 30 && !totais.isEmpty()) {
        r.ret.setWidth(largura - recuo - kFolga);
        y += kLinha;
    }
    for (const Total &t : totais) {
        for (const Coluna &c : colunas) {
            if (c.nome.compare(t.campo, Qt::CaseInsensitive) != 0)
                continue;
            // Prefix plus column name gives the companion names TFormRelat::AlinhaLeft looks for
            // when it removes a column.
            TControleRelat &e = rel.Adiciona(banda, prefixo + c.nome, TipoControleRelat::Expressao, t.expressao,
                                             celula(c, y));
            e.mascara = t.mascara;
            e.fonte = RelFontePadrao(8, true);
            e.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        }
    }
    banda.Height = y + kLinha + 0.8;
}

} // namespace

// One pass that tracks the open quote and the parenthesis depth. "A; F(B;C) ;;'x;y'" gives three
// entries: A, F(B;C) and 'x;y'. Quotes stay in the text, blank entries are dropped, and an
// unclosed quote or parenthesis keeps the rest of the list in one entry.
QStringList SeparaEntradasRelat(const QString &lista)
{
    QStringList r;
    QString atual;
    QChar aspa;
    int nivel = 0;
    for (const QChar ch : lista) {
        // Inside quotes only the same quote character ends the text; parentheses and the other
        // quote count as plain characters.
        if (!aspa.isNull()) {
            if (ch == aspa)
                aspa = QChar();
        } else if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            aspa = ch;
        } else if (ch == QLatin1Char('(')) {
            ++nivel;
        } else if (ch == QLatin1Char(')')) {
            // A stray ")" must not take the depth below zero, or the following ";" would no longer
            // split.
            nivel = std::max(0, nivel - 1);
        } else if (ch == QLatin1Char(';') && nivel == 0) {
            if (!atual.trimmed().isEmpty())
                r << atual.trimmed();
            atual.clear();
            continue;
        }
        atual += ch;
    }
    if (!atual.trimmed().isEmpty())
        r << atual.trimmed();
    return r;
}

void SQL_TotalizaImprimirDireto(bool direto) { imprimirDireto = direto; }

std::unique_ptr<TFormRelat> SQL_TotalizaRelatorio(const QString &titulo, TDataSet &ds, const QString &totaisTexto,
                                                  const QString &gruposTexto, const QString &ocultosTexto)
{
    auto rel = std::make_unique<TFormRelat>();
    rel->SetDataSet(ds);
    rel->SetTitulo(titulo);
    const RelFonte &f = *rel->Fonte();
    // The cast relies on SetDataSet, called above, having installed a RelFonteDataSet; the field
    // types it gives choose the mask of the sums.
    const RelFonteDataSet &fd = static_cast<const RelFonteDataSet &>(f);

    QSet<QString> ocultos;
    for (const QString &n : ocultosTexto.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        ocultos << n.trimmed().toUpper();

    // Columns and the sheet: portrait unless they do not fit; even landscape
    // too narrow, they shrink together rather than run off the sheet.
    QList<Coluna> colunas;
    const QList<RelColuna> defs = f.colunas();
    double total = 0;
    for (const RelColuna &d : defs) {
        if (!d.visivel || ocultos.contains(d.nome.trimmed().toUpper()))
            continue;
        Coluna c;
        c.nome = d.nome;
        c.largura = d.larguraMm;
        // Only the horizontal part of the field's alignment is kept. Without one, numeric formats
        // go to the right and the others to the left.
        c.alinhamento = d.alinhamento & Qt::AlignHorizontal_Mask;
        if (!c.alinhamento) {
            const bool numero = d.formato == RelFormato::Moeda || d.formato == RelFormato::Decimal ||
                                d.formato == RelFormato::Inteiro;
            c.alinhamento = numero ? Qt::AlignRight : Qt::AlignLeft;
        }
        c.alinhamento |= Qt::AlignVCenter;
        total += c.largura;
        colunas << c;
    }
    // The small tolerance keeps rounding from turning a page whose columns fit exactly.
    rel->papel.paisagem = total > rel->papel.areaUtilMm().width() + 1e-6;
    // Read again after the orientation is set, since the usable width depends on it. With 280 mm
    // usable and columns adding up to 350, the factor is 0.8 and a 50 mm column becomes 40.
    const double largura = rel->papel.areaUtilMm().width();
    const double fator = total > largura ? largura / total : 1.0;
    double x = 0;
    for (Coluna &c : colunas) {
        c.largura *= fator;
        c.x = x;
        x += c.largura;
    }

    for (const Coluna &c : colunas) {
        const int i = f.indiceColuna(c.nome);
        const RelColuna d = defs.value(i);
        TControleRelat &lbl = rel->Adiciona(rel->bndCabecalho, QStringLiteral("lbl") + c.nome, TipoControleRelat::Rotulo,
                                            d.titulo.isEmpty() ? d.nome : d.titulo, celula(c, 0));
        lbl.fonte = RelFontePadrao(8, true);
        lbl.alinhamento = c.alinhamento;
        TControleRelat &dbt = rel->Adiciona(rel->bndDetalhe, QStringLiteral("dbt") + c.nome, TipoControleRelat::Campo,
                                            c.nome, celula(c, 0));
        dbt.alinhamento = c.alinhamento;
    }
    rel->bndDetalhe.Height = kLinha;

    // Totals of printed columns only.
    QList<Total> totais;
    for (const QString &entrada : SeparaEntradasRelat(totaisTexto)) {
        const int barra = int(entrada.indexOf(QLatin1Char('|')));
        Total t;
        t.campo = (barra < 0 ? entrada : entrada.left(barra)).trimmed();
        // A field without a printed column has no position for its sum, so its entry is dropped
        // before the footers are built.
        const bool impresso = std::any_of(colunas.begin(), colunas.end(), [&](const Coluna &c) {
            return c.nome.compare(t.campo, Qt::CaseInsensitive) == 0;
        });
        if (!impresso)
            continue;
        if (barra >= 0) {
            t.expressao = entrada.mid(barra + 1).trimmed();
        } else {
            t.expressao = QStringLiteral("SUM(") + t.campo + QLatin1Char(')');
            if (fd.tipo(f.indiceColuna(t.campo)) != TipoCampo::Inteiro)
                t.mascara = kMascaraSoma;
        }
        totais << t;
    }

    int nivel = 0;
    // Without a "|" the same expression serves as both break key and header. Each level is
    // indented 3 mm more than the one before: 1, 4, 7.
    for (const QString &entrada : SeparaEntradasRelat(gruposTexto)) {
        const int barra = int(entrada.indexOf(QLatin1Char('|')));
        const QString chave = (barra < 0 ? entrada : entrada.left(barra)).trimmed();
        const QString cabecalho = (barra < 0 ? entrada : entrada.mid(barra + 1)).trimmed();
        TGrupoRelat &g = rel->AdicionaGrupo(chave);
        const double recuo = kFolga + nivel * 3.0;
        TControleRelat &cab = rel->Adiciona(g.cabecalho, QStringLiteral("lblGrupo") + QString::number(nivel + 1),
                                            TipoControleRelat::Expressao, cabecalho,
                                            QRectF(recuo, 0.8, largura - recuo - kFolga, kLinha));
        cab.fonte = RelFontePadrao(8, true);
        g.cabecalho.Height = kLinha + 1.0;
        // Parsed once and shared with the footer's function, which evaluates it at `ctx.inicio`
        // rather than at the current row.
        auto expr = std::make_shared<ExpressaoRelat>(cabecalho);
        linhaTotais(*rel, g.rodape, QStringLiteral("exp"), colunas, totais, largura, recuo,
                    [expr](const RelContexto &ctx) {
                        return QString::number(std::max(0, ctx.quantidade())) + QStringLiteral(" Registro(s) em ") +
                               expr->avaliaTexto(ctx, ctx.inicio).trimmed();
                    });
        ++nivel;
    }

    linhaTotais(*rel, rel->bndSumario, QStringLiteral("expGeral"), colunas, totais, largura, kFolga,
                [](const RelContexto &ctx) {
                    return QString::number(std::max(0, ctx.quantidade())) + QStringLiteral(" Registro(s).");
                });
    return rel;
}

void SQL_Totaliza(const QString &titulo, TDataSet &ds, const QString &totais, const QString &grupos,
                  const QString &ocultos)
{
    // Taken and cleared before the report is built, so a failure on the way cannot leave the
    // request to a later report.
    const bool direto = imprimirDireto;
    imprimirDireto = false;
    const int volta = ds.RecNo();
    std::unique_ptr<TFormRelat> rel = SQL_TotalizaRelatorio(titulo, ds, totais, grupos, ocultos);
    if (direto)
        rel->Imprimir();
    else
        rel->Visualizar();
    // A dataset that is closed or empty by now has no row to return to.
    if (ds.Active() && !ds.IsEmpty() && ds.RecNo() != volta)
        ds.SetRecNo(volta);
}

void SQL_TotalizaGrade(const QString &titulo, tGrade &grade)
{
    QStringList nomes;
    QList<int> colunas;
    const QList<int> larguras = grade.LarguraColunas();
    for (int c = 0; c < grade.ColCount(); ++c) {
        // `value` gives 0 for a column beyond the width list, so such a column counts as visible
        // unless the grid hides it.
        if (larguras.value(c) == -1 || grade.isColumnHidden(c))
            continue;
        colunas << c;
        // Names are numbered over the kept columns, so they stay unique whatever the titles say.
        // With grid columns 0 and 2 kept, column 2 becomes COLUNA2 and `colunas` leads back to its
        // grid index.
        nomes << QStringLiteral("COLUNA%1").arg(colunas.size());
    }
    QList<QVector<QVariant>> linhas;
    for (int l = 1; l < grade.RowCount(); ++l) {
        QVector<QVariant> linha;
        bool vazia = true;
        for (int c : colunas) {
            const QString t = grade.Cells(c, l);
            // Only kept columns count: a row with text just in a hidden column is left out.
            vazia = vazia && t.trimmed().isEmpty();
            linha << t;
        }
        if (!vazia)
            linhas << linha;
    }
    TDataSet tabela;
    tabela.Name = QStringLiteral("tGradeRelat");
    tabela.CarregaLinhas(nomes, QList<TipoCampo>(nomes.size(), TipoCampo::Texto), linhas);
    for (int i = 0; i < colunas.size(); ++i)
        tabela.Fields(i).SetDisplayLabel(grade.Cells(colunas[i], 0).trimmed());
    // `tabela` lives only for this call; the report built on it is destroyed inside SQL_Totaliza,
    // before the table.
    SQL_Totaliza(titulo, tabela);
}
