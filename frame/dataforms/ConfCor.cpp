/*
 * Colours grid cells by conditions read from the table confcor. SQL_CarregaConfCor reads a table's
 * rows once into a cache shared by the whole program and hands out the position there as an index.
 * SQL_CorCondicional puts a hook holding that index on a grid, and the hook asks SQL_CorDaCelula
 * for each cell, which tests the conditions against the dataset's current row. An index must
 * therefore come from a load made after the last SQL_LimpaCacheConfCor.
 */
#include "frame/dataforms/ConfCor.h"

#include "frame/controls/DbGrid.h"
#include "frame/db/Sql.h"

#include <cmath>
#include <vector>

namespace {

enum class Operador { Igual, Menor, Maior, MenorIgual, MaiorIgual, Diferente };

struct Condicao
{
    QString campo;          // upper case
    Operador operador = Operador::Igual;
    bool constante = false; // a quoted value, else another field's name
    QString valor;          // the constant without its quotes, or the field name
    QColor cor;
};

struct TabelaCores
{
    QString tabela;
    std::vector<Condicao> condicoes;
};

// Entries are appended or refilled in place, so an index keeps pointing to its table until the
// cache is cleared.
std::vector<TabelaCores> cache;

// False leaves `op` as it was; the loader then skips the row.
bool leOperador(const QString &texto, Operador &op)
{
    const QString t = texto.trimmed();
    if (t == u"=") op = Operador::Igual;
    else if (t == u"<") op = Operador::Menor;
    else if (t == u">") op = Operador::Maior;
    else if (t == u"<=") op = Operador::MenorIgual;
    else if (t == u">=") op = Operador::MaiorIgual;
    else if (t == u"!=" || t == u"<>") op = Operador::Diferente;
    else return false;
    return true;
}

bool satisfaz(int comparacao, Operador op)
{
    switch (op) {
    case Operador::Igual: return comparacao == 0;
    case Operador::Menor: return comparacao < 0;
    case Operador::Maior: return comparacao > 0;
    case Operador::MenorIgual: return comparacao <= 0;
    case Operador::MaiorIgual: return comparacao >= 0;
    case Operador::Diferente: return comparacao != 0;
    }
    return false;
}

// "1.234,56", "1234.56", "-3" → ten-thousandths; false when not a number.
bool leNumero(const QString &texto, qint64 &saida)
{
    QString t = texto.trimmed();
    // A comma marks the Brazilian form, where dots only group thousands: "1.234,56" becomes
    // "1234.56" and then 12345600. Without a comma the dot is the decimal point, so "1.234" gives
    // 12340.
    if (t.contains(u',')) {
        t.remove(u'.');
        t.replace(u',', u'.');
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    // Whole ten-thousandths let "=" and "!=" compare exactly, free of the binary fractions of a
    // double.
    if (ok) saida = std::llround(v * 10000.0);
    return ok;
}

QDateTime leData(const QString &texto)
{
    const QString t = texto.trimmed();
    // fromString must match the whole text, so a format does not accept a longer text by its
    // beginning. A date without a time means midnight.
    for (const char *f : {"dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy hh:mm", "dd/MM/yyyy", "yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) return d;
    }
    return {};
}

template <class T> int compara(const T &a, const T &b) { return a < b ? -1 : (b < a ? 1 : 0); }

// The type of the coloured field picks the kind of comparison, whatever the other side is.
bool vale(const Condicao &c, const TDataSet &ds, const TField &campo)
{
    const TField *outro = nullptr;
    if (!c.constante) {
        // A condition that names a field the query does not bring simply does not hold.
        outro = ds.FindField(c.valor);
        if (!outro) return false;
    }
    const bool data = campo.Tipo() == TipoCampo::Data || campo.Tipo() == TipoCampo::DataHora;
    if (campo.EhNumerico() || data) {
        // A null number or date satisfies no operator, not even "!=". In the text comparison
        // below, null counts as an empty text instead.
        if (campo.IsNull() || (outro && outro->IsNull())) return false;
        if (data) {
            const QDateTime b = outro ? outro->AsDateTime() : leData(c.valor);
            if (b.isValid()) return satisfaz(compara(campo.AsDateTime(), b), c.operador);
        } else {
            qint64 b = 0;
            if (outro ? leNumero(outro->AsString(), b) : leNumero(c.valor, b))
                return satisfaz(compara(std::llround(campo.AsFloat() * 10000.0), b), c.operador);
        }
        // a constant that is no number or date: compared as text below
    }
    const QString a = campo.IsNull() ? QString() : campo.AsString().trimmed();
    const QString b = outro ? (outro->IsNull() ? QString() : outro->AsString().trimmed()) : c.valor.trimmed();
    // This comparison minds case and goes character by character, so here "10" comes before "9".
    return satisfaz(QString::compare(a, b), c.operador);
}

// The grid's hook: the conditions of one index, then what the grid
// coloured before them.
struct GanchoConfCor
{
    int indice = -1;
    // The hook found on the grid when ours was first set; SQL_CorCondicional hands it on when it
    // sets another.
    TDbGrid::CorCelula anterior;
    QColor operator()(const TDataSet &ds, int linha, const TField &campo) const
    {
        QColor c = indice >= 0 ? SQL_CorDaCelula(indice, ds, campo) : QColor();
        if (!c.isValid() && anterior) c = anterior(ds, linha, campo);
        return c;
    }
};

struct CorVcl { const char *nome; QRgb rgb; };
// The standard colour names of the original screens (VCL), in their order.
const CorVcl coresVcl[] = {
    {"clBlack", 0x000000},  {"clMaroon", 0x800000}, {"clGreen", 0x008000},  {"clOlive", 0x808000},
    {"clNavy", 0x000080},   {"clPurple", 0x800080}, {"clTeal", 0x008080},   {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0xFF0000},    {"clLime", 0x00FF00},   {"clYellow", 0xFFFF00},
    {"clBlue", 0x0000FF},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0x00FFFF},  {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xA6CAF0}, {"clCream", 0xFFFBF0}, {"clMedGray", 0xA4A0A0},
};

} // namespace

QStringList CoresConfCor()
{
    QStringList l;
    for (const CorVcl &c : coresVcl) l << QString::fromLatin1(c.nome);
    return l;
}

QColor CorPorNome(const QString &nome)
{
    const QString n = nome.trimmed();
    if (n.isEmpty()) return {};
    // The table is searched before Qt's names because the two can differ: "skyblue" gives A6CAF0
    // here, while Qt's own colour of that name is 87CEEB. Qt then sees the whole text first and
    // the text without "cl" last, which is how "clOrange" is found.
    QString semPrefixo = n;
    if (semPrefixo.startsWith(QLatin1String("cl"), Qt::CaseInsensitive)) semPrefixo = semPrefixo.mid(2);
    for (const CorVcl &c : coresVcl)
        if (QString::fromLatin1(c.nome + 2).compare(semPrefixo, Qt::CaseInsensitive) == 0) return QColor(c.rgb);
    if (QColor::isValidColorName(n)) return QColor::fromString(n);
    if (QColor::isValidColorName(semPrefixo)) return QColor::fromString(semPrefixo);
    return {};
}

int SQL_CarregaConfCor(const QString &tabela, bool recarrega)
{
    const QString nome = tabela.trimmed().toUpper();
    int indice = -1;
    for (size_t i = 0; i < cache.size(); ++i)
        if (cache[i].tabela == nome) indice = int(i);
    // A table without conditions keeps its entry too, so asking again answers -1 without another
    // query.
    if (indice >= 0 && !recarrega) return cache[size_t(indice)].condicoes.empty() ? -1 : indice;

    std::vector<Condicao> condicoes;
    TDados &d = Dados();
    if (!nome.isEmpty() && d.ExisteTabela(QStringLiteral("confcor"))) {
        TQuery q(&d);
        q.SetSQL(QStringLiteral("SELECT campo, operador, condicao, cor FROM confcor WHERE UPPER(tabela) = :tabela"));
        q.Param(QStringLiteral("tabela"), nome);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            Condicao c;
            c.campo = q.Fields(0).AsString().trimmed().toUpper();
            const QString cond = q.Fields(2).AsString().trimmed();
            c.cor = CorPorNome(q.Fields(3).AsString());
            // rows the screen would not have saved are skipped, not guessed at
            if (c.campo.isEmpty() || !c.cor.isValid() || !leOperador(q.Fields(1).AsString(), c.operador)) continue;
            // The opening quote alone decides: "100" in quotes is the constant 100, while VALOR
            // without quotes names a field. A missing closing quote is accepted.
            c.constante = cond.startsWith(u'"');
            c.valor = cond;
            if (c.constante) {
                c.valor.remove(0, 1);
                if (c.valor.endsWith(u'"')) c.valor.chop(1);
            }
            condicoes.push_back(std::move(c));
        }
    }
    // A reload refills the existing entry, so grids already holding the index take the new
    // conditions at their next painting.
    if (indice < 0) {
        cache.push_back({nome, {}});
        indice = int(cache.size() - 1);
    }
    cache[size_t(indice)].condicoes = std::move(condicoes);
    return cache[size_t(indice)].condicoes.empty() ? -1 : indice;
}

QColor SQL_CorDaCelula(int indice, const TDataSet &ds, const TField &campo)
{
    if (indice < 0 || size_t(indice) >= cache.size()) return {};
    QColor cor;
    const QString nome = campo.FieldName().toUpper();
    // The loop goes on after a match, so that a later condition replaces the colour of an earlier
    // one.
    for (const Condicao &c : cache[size_t(indice)].condicoes)
        if (c.campo == nome && vale(c, ds, campo)) cor = c.cor;
    return cor;
}

void SQL_CorCondicional(TDbGrid &grid, int indice)
{
    GanchoConfCor gancho;
    gancho.indice = indice;
    // When the grid already has a hook of this kind, only the one beneath it is kept. Wrapping it
    // again would add a layer at each call, and the consult form calls this after every opening of
    // its query; the old index would also go on colouring.
    if (const auto *atual = grid.corCelula().target<GanchoConfCor>())
        gancho.anterior = atual->anterior;
    else
        gancho.anterior = grid.corCelula();
    grid.SetCorCelula(gancho);
    grid.viewport()->update();
}

void SQL_LimpaCacheConfCor() { cache.clear(); }
