/*
 * Turns the daily dataset into a landscape report, all of it inside the constructor. One pass over
 * the rows formats each day into the in-memory source, accumulates the income and sums the
 * columns. The controls are then placed from the same column table, so headings, details and sums
 * line up. The source holds finished text, so the detail band merely looks values up by column
 * name.
 */
#include "sales/consultas/UnitRelatVndResumoDiario.h"

#include "frame/core/Conversoes.h"
#include "frame/db/DataSet.h"

#include <QMap>

namespace {

// One entry drives the dataset field read, the source column, the heading and the horizontal
// position. The table's order is also the order of the values in each source row.
struct Coluna
{
    const char *campo, *titulo;
    double x;
};

// The day's columns left to right under their group titles.
const Coluna kColunas[] = {{"DATA", "Data", 0},         {"VVISTA", "Vista", 18},     {"VPRAZO", "Prazo", 33},   {"TOTAL", "Total", 48},
                           {"CVISTA", "Vista", 63},      {"CPRAZO", "Prazo", 78},     {"CTOTAL", "Total ", 93},  {"RECEBTO", "Recebto.", 108},
                           {"PAGTO", "Pagto.", 123},     {"LUCRO", "Receita ", 138},  {"ACOMP", "Acomp.", 153}, {"GRCRED", "Crédito", 168},
                           {"GRDEB", "Débito", 183}};
// Money columns start 15 apart, which leaves a gap of 1: \"Prazo\" runs from 33 to 47 and
// \"Total\" starts at 48. The date is wider, 17, and the next column starts at 18.
constexpr double kLargura = 14;

QString moeda(Currency v) { return RelFormataMoeda(v.toDouble(), 2); }

} // namespace

TFormRelatVndResumoDiario::TFormRelatVndResumoDiario(TDataSet &dados)
{
    ChaveImpressora = QStringLiteral("RelatVndResumoDiario");
    papel.paisagem = true;
    SetTitulo(QStringLiteral("Resumo Diário"));
    for (const Coluna &c : kColunas)
        fonte_.adicionaColuna(RelColuna{QString::fromLatin1(c.campo)});
    const char *somados[] = {"VVISTA", "VPRAZO", "TOTAL", "CVISTA", "CPRAZO", "CTOTAL", "RECEBTO", "PAGTO", "LUCRO", "GRCRED", "GRDEB"};
    QMap<QString, Currency> somas;
    Currency acompanha;
    for (dados.First(); !dados.Eof(); dados.Next()) {
        QVariantList linha;
        const TField &data = dados.FieldByName(QStringLiteral("DATA"));
        QDate dia = data.AsDateTime().date();
        // Tries the field as a date and time, then as a plain date; if neither is valid, its text
        // is shown as it came.
        if (!dia.isValid()) dia = data.AsDate();
        linha << (dia.isValid() ? dia.toString(QStringLiteral("dd/MM/yyyy")) : data.AsString());
        for (const Coluna &c : kColunas) {
            const QString campo = QString::fromLatin1(c.campo);
            if (campo == QLatin1String("DATA")) continue;
            // The running income is computed here and not read from the dataset. LUCRO must come
            // before ACOMP in kColunas for the day's own income to be included: incomes of 100 and
            // -30 show 100 and then 70.
            if (campo == QLatin1String("ACOMP")) {
                linha << moeda(acompanha);
                continue;
            }
            const Currency v = dados.FieldByName(campo).AsCurrency();
            if (campo == QLatin1String("LUCRO")) acompanha += v;
            somas[campo] += v;
            linha << moeda(v);
        }
        fonte_.adicionaLinha(linha);
    }
    dados.First();
    // The report keeps a pointer to the member, which lives as long as the form.
    SetFonte(&fonte_);

    const auto rotulo = [this](TBandaRelat &b, const QString &nome, const QString &texto, double x, double y, double w, bool direita) {
        TControleRelat &c = Adiciona(b, nome, TipoControleRelat::Rotulo, texto, QRectF(x, y, w, 4));
        c.fonte = RelFontePadrao(7, true);
        if (direita) c.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        return &c;
    };
    const struct { const char *nome, *titulo; double x, w; } grupos[] = {
        {"lblVendas", "VENDAS", 0, 62}, {"lblCompras", "COMPRAS", 63, 44}, {"lblFinanceiro", "FINANCEIRO", 108, 29},
        {"lblTotalizadores", "TOTALIZADORES", 138, 29}, {"lblGerencial", "GERENCIAL", 168, 29}};
    // The group titles span several columns, so the alignment set by the helper is replaced with
    // centring.
    for (const auto &g : grupos) {
        TControleRelat *c = rotulo(bndCabecalho, QString::fromLatin1(g.nome), QString::fromLatin1(g.titulo), g.x, 0.5, g.w, false);
        c->alinhamento = Qt::AlignHCenter | Qt::AlignVCenter;
    }
    for (const Coluna &c : kColunas) {
        const QString campo = QString::fromLatin1(c.campo);
        const bool direita = campo != QLatin1String("DATA");
        rotulo(bndCabecalho, QStringLiteral("lbl") + campo, QString::fromUtf8(c.titulo), c.x, 5, campo == QLatin1String("DATA") ? 17 : kLargura,
               direita);
        TControleRelat &d = Adiciona(bndDetalhe, QStringLiteral("dbt") + campo, TipoControleRelat::Calculado, QString(),
                                     QRectF(c.x, 0, campo == QLatin1String("DATA") ? 17 : kLargura, 4));
        // Runs when the band is produced, after the constructor has returned, so the name is
        // captured by value.
        d.calculo = [campo](const RelContexto &ctx) { return ctx.valor(campo).toString(); };
        d.fonte = RelFontePadrao(7);
        if (direita) d.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    }
    bndCabecalho.Height = 10;
    bndDetalhe.Height = 4;
    // Looks up each summed column's position, so the sum stays under it if the table changes.
    // ACOMP is absent because it is already a running sum, whose last row equals the sum of LUCRO.
    for (const char *s : somados) {
        const QString campo = QString::fromLatin1(s);
        double x = 0;
        for (const Coluna &c : kColunas)
            if (campo == QLatin1String(c.campo)) x = c.x;
        rotulo(bndSumario, QStringLiteral("exp") + campo, moeda(somas.value(campo)), x, 1, kLargura, true);
    }
    bndSumario.Height = 6;
}
