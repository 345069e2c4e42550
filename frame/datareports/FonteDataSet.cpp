/*
 * Turns an open dataset into report columns plus an in-memory copy of its cells. The constructor
 * works in three passes that depend on each other: it settles each field's format and whether it
 * prints as text, copies the rows accordingly, then sizes the columns from the copied values.
 * After that, cells are answered from the copy, without moving the dataset. Text is measured
 * against a 300 dpi image, so widths don't depend on a printer.
 */
#include "frame/datareports/FonteDataSet.h"

#include <QFontMetricsF>
#include <QImage>
#include <algorithm>

namespace {

constexpr int kLinhasAmostra = 500;    // rows measured when a field has no display width
// Caps the sampled widths and the caption's width; a display width set on the field is taken as it
// is.
constexpr int kCaracteresMaximo = 60;

// Decimals a display format asks for ("#,##0.000" → 3); -1 without a point.
int casasDoFormato(const QString &formato)
{
    const int ponto = int(formato.indexOf(QLatin1Char('.')));
    if (ponto < 0)
        return -1;
    // A format ending in its point, such as "0.", gives 0, while "#,##0" has returned -1 above;
    // callers fall back to the field's own decimals just for -1.
    int n = 0;
    for (int i = ponto + 1; i < formato.size(); ++i)
        if (formato[i] == QLatin1Char('0') || formato[i] == QLatin1Char('#'))
            ++n;
    return n;
}

} // namespace

double RelMmPorCaractere()
{
    // Measured once and kept for the life of the program; the first call needs a running GUI
    // application, since it loads font metrics.
    static const double mm = [] {
        QImage ref(1, 1, QImage::Format_RGB32);
        ref.setDotsPerMeterX(11811); // 300 dpi
        ref.setDotsPerMeterY(11811);
        const QFontMetricsF fm(RelFontePadrao(8), &ref);
        // Capitals: names and codes are mostly written in them, and a cut
        // text is worse than some blank space.
        const double px = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")) / 26.0 * 1.05;
        // 300 dots per 25.4 mm is about 11.81 pixels per mm, so 23.62 pixels come out as 2 mm.
        return px / (300.0 / 25.4);
    }();
    return mm;
}

double RelMmDoTitulo(const QString &titulo)
{
    QImage ref(1, 1, QImage::Format_RGB32);
    ref.setDotsPerMeterX(11811); // 300 dpi
    ref.setDotsPerMeterY(11811);
    return QFontMetricsF(RelFontePadrao(8, true), &ref).horizontalAdvance(titulo) / (300.0 / 25.4);
}

RelFonteDataSet::RelFonteDataSet(TDataSet &ds)
{
    const int n = ds.FieldCount();
    QList<bool> comoTexto;
    for (int i = 0; i < n; ++i) {
        const TField &f = ds.Fields(i);
        const PropriedadesCampo &p = f.Propriedades();
        RelColuna c;
        c.nome = f.FieldName();
        c.titulo = f.DisplayLabel();
        c.visivel = p.visible;
        switch (p.alignment) {
        case Alinhamento::Esquerda: c.alinhamento = Qt::AlignLeft; break;
        case Alinhamento::Direita: c.alinhamento = Qt::AlignRight; break;
        case Alinhamento::Centro: c.alinhamento = Qt::AlignHCenter; break;
        case Alinhamento::Padrao: break;
        }
        const int casasFormato = casasDoFormato(p.displayFormat);
        // Handlers and percentage formats print as the grid shows them.
        bool texto = bool(p.onGetText) || p.displayFormat.contains(QLatin1Char('%'));
        switch (f.Tipo()) {
        case TipoCampo::Moeda:
            c.formato = RelFormato::Moeda;
            c.casas = casasFormato >= 0 ? casasFormato : 2;
            break;
        case TipoCampo::Real:
            c.formato = RelFormato::Decimal;
            c.casas = casasFormato >= 0 ? casasFormato : (f.Escala() > 0 ? f.Escala() : 2);
            break;
        case TipoCampo::Inteiro: c.formato = RelFormato::Inteiro; break;
        case TipoCampo::Data: c.formato = RelFormato::Data; break;
        case TipoCampo::DataHora: c.formato = RelFormato::DataHora; break;
        default: texto = true; break;
        }
        if (texto) {
            // A number printed as text would lose its right alignment; it is put back unless the
            // field chose one itself.
            if (f.EhNumerico() && !c.alinhamento)
                c.alinhamento = Qt::AlignRight;
            c.formato = RelFormato::Texto;
        }
        comoTexto << texto;
        tipos_ << f.Tipo();
        colunas_ << c;
    }

    if (ds.Active() && !ds.IsEmpty()) {
        const int volta = ds.RecNo();
        // The record count just sizes the buffer; linhas_ counts the rows really walked.
        valores_.reserve(size_t(ds.RecordCount()) * size_t(n));
        for (ds.First(); !ds.Eof(); ds.Next()) {
            for (int i = 0; i < n; ++i) {
                const TField &f = ds.Fields(i);
                if (comoTexto[i]) {
                    valores_.emplace_back(f.DisplayText());
                } else if (f.IsNull()) {
                    // A null stays an invalid QVariant, so it remains distinct from zero.
                    valores_.emplace_back();
                } else {
                    switch (f.Tipo()) {
                    case TipoCampo::Moeda: valores_.emplace_back(f.AsCurrency().toDouble()); break;
                    case TipoCampo::Real: valores_.emplace_back(f.AsFloat()); break;
                    case TipoCampo::Inteiro: valores_.emplace_back(f.AsLargeInt()); break;
                    case TipoCampo::Data: valores_.emplace_back(f.AsDate()); break;
                    case TipoCampo::DataHora: valores_.emplace_back(f.AsDateTime()); break;
                    default: valores_.emplace_back(f.DisplayText()); break;
                    }
                }
            }
            ++linhas_;
        }
        ds.SetRecNo(volta);
    }

    // Widths: the display width in characters, else the longest of the
    // values shown; never narrower than the caption (printed in bold), which
    // would print cut.
    const double mm = RelMmPorCaractere();
    for (int i = 0; i < n; ++i) {
        RelColuna &c = colunas_[i];
        int caracteres = ds.Fields(i).Propriedades().displayWidth;
        if (caracteres <= 0) {
            caracteres = 0;
            const int amostra = std::min(linhas_, kLinhasAmostra);
            for (int l = 0; l < amostra; ++l)
                caracteres = std::max(caracteres, int(RelFormataValor(valores_[size_t(l) * size_t(n) + size_t(i)], c.formato, c.casas).size()));
            caracteres = std::min(caracteres, kCaracteresMaximo);
        }
        // A long caption can widen the column up to the room of 60 average characters.
        const double tituloMm = std::min(RelMmDoTitulo(c.titulo), kCaracteresMaximo * mm);
        // At least two characters plus 2 mm of margin: were a character 2 mm wide, a width of 10
        // would give 22 mm.
        c.larguraMm = std::max(std::max(caracteres, 2) * mm, tituloMm) + 2.0;
    }
}

QVariant RelFonteDataSet::valor(int linha, int coluna) const
{
    const int n = int(colunas_.size());
    if (linha < 0 || linha >= linhas_ || coluna < 0 || coluna >= n)
        return {};
    // Rows lie end to end: with 4 columns, row 2, column 1 is at 2 * 4 + 1 = 9.
    return valores_[size_t(linha) * size_t(n) + size_t(coluna)];
}
