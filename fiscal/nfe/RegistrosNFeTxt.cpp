/*
 * Expands the compile-time table of records into lists of named fields and appends finished lines
 * to a byte buffer. A record is found by its position in that table, which the expanded list, the
 * tag index and tTagNFeTxt share, so all three must keep the table's order. The writer hands
 * AcrescentaLinhaNFeTxt a record and its values; the count is checked there, but the field formats
 * are not compared with the values. Numbers reach it already rounded and turned into characters,
 * while texts are converted as they are copied.
 */
#include "fiscal/nfe/RegistrosNFeTxt.h"

#include "bank_slips/BolTexto.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace {

// An unknown format throws while the table is being expanded, so a typing error in a definition
// shows at the first use of any record.
FormatoCampoNFe formato(const QString &f)
{
    static const QHash<QString, FormatoCampoNFe> m = {
        {QStringLiteral("T"), FormatoCampoNFe::Texto},        {QStringLiteral("N"), FormatoCampoNFe::Digitos},
        {QStringLiteral("N?"), FormatoCampoNFe::DigitosOuVazio}, {QStringLiteral("G"), FormatoCampoNFe::Gtin},
        {QStringLiteral("2"), FormatoCampoNFe::Dec2},         {QStringLiteral("3"), FormatoCampoNFe::Dec3},
        {QStringLiteral("4"), FormatoCampoNFe::Dec4},         {QStringLiteral("2?"), FormatoCampoNFe::Dec2OuVazio},
        {QStringLiteral("2|0"), FormatoCampoNFe::Dec2OuZero}, {QStringLiteral("S"), FormatoCampoNFe::Numero},
        {QStringLiteral("DH"), FormatoCampoNFe::DataHora},    {QStringLiteral("DH?"), FormatoCampoNFe::DataHoraOuVazio},
        {QStringLiteral("D"), FormatoCampoNFe::Data},         {QStringLiteral("E"), FormatoCampoNFe::Vazio},
    };
    const auto i = m.find(f);
    if (i == m.end()) throw std::logic_error("formato de campo desconhecido: " + f.toStdString());
    return *i;
}

QList<tRegistroNFeTxt> monta()
{
    QList<tRegistroNFeTxt> r;
    for (const tDefinicaoNFeTxt &d : kDefinicoesNFeTxt) {
        tRegistroNFeTxt reg;
        reg.tag = QString::fromLatin1(d.tag.data(), qsizetype(d.tag.size()));
        // Skipping empty parts gives a record defined as "" no fields at all, so its line is the
        // tag and one bar, as in "W|". Definitions split over several literals need the blank at
        // each join.
        for (const QString &c : QString::fromLatin1(d.campos).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // Cuts at the colon: "pFCP:2|0" gives the name "pFCP" and the format "2|0".
            const qsizetype p = c.indexOf(QLatin1Char(':'));
            reg.campos.append({c.left(p), formato(c.mid(p + 1))});
        }
        reg.inicio = QByteArray(d.tag.data(), qsizetype(d.tag.size())) + '|';
        r.append(reg);
    }
    return r;
}

} // namespace

const QList<tRegistroNFeTxt> &RegistrosNFeTxt()
{
    // Built once and never changed afterwards, so references to its records stay valid while the
    // program runs.
    static const QList<tRegistroNFeTxt> r = monta();
    return r;
}

namespace {

// The records by their tags (the table's literals).
const std::unordered_map<std::string_view, qsizetype> &indice()
{
    static const std::unordered_map<std::string_view, qsizetype> h = [] {
        std::unordered_map<std::string_view, qsizetype> m;
        qsizetype i = 0;
        // The keys are views of the table's literals, so no text is copied. emplace would keep the
        // first of two equal tags, the same one the compile-time search finds.
        for (const tDefinicaoNFeTxt &d : kDefinicoesNFeTxt) m.emplace(d.tag, i++);
        return m;
    }();
    return h;
}

void confereValores(const tRegistroNFeTxt &r, qsizetype valores)
{
    // A wrong count is an error in the calling code, so it throws with the tag and both counts
    // instead of writing a line.
    if (valores != r.campos.size())
        throw std::logic_error("registro NF-e " + r.tag.toStdString() + ": " + std::to_string(valores) + " valores para " +
                               std::to_string(r.campos.size()) + " campos");
}

} // namespace

const tRegistroNFeTxt &RegistroNFeTxt(std::string_view tag)
{
    const auto i = indice().find(tag);
    if (i == indice().end()) throw std::logic_error("registro NF-e desconhecido: " + std::string(tag));
    return RegistrosNFeTxt()[i->second];
}

// The converted tag lives until the inner call returns, which is enough: the result refers to the
// static list, not to the tag.
const tRegistroNFeTxt &RegistroNFeTxt(const QString &tag) { return RegistroNFeTxt(std::string_view(tag.toLatin1())); }

const tRegistroNFeTxt &tTagNFeTxt::Registro() const { return RegistrosNFeTxt()[lugar_]; }

// The sign is dropped: -7.5 with two decimals becomes "7.50", filling the last 4 of the 24
// characters, so inicio_ is 20.
tValorNFeTxt tValorNFeTxt::Numero(Currency valor, int decimais, bool vazioSeZero)
{
    tValorNFeTxt v;
    v.numero_ = true;
    // Leaves inicio_ at the end of the buffer, so the number has no characters. The test sees the
    // value before rounding: 0.004 with two decimals is not zero and gives "0.00".
    if (vazioSeZero && valor.isZero()) return v;
    v.valor_ = valor.abs().rounded(decimais);
    // rounded once: its text is the rounded value's places
    v.inicio_ = static_cast<unsigned char>(v.valor_.truncatedDecimalChars(decimais, v.digitos_) - v.digitos_);
    return v;
}

Currency tValorNFeTxt::ComoNumero() const
{
    // A number gives its rounded value, so sums made from it agree with the text of the line.
    return numero_ ? valor_ : Currency::fromDecimalText(texto_).value_or(Currency());
}

tValorNFeTxt::operator QString() const
{
    if (!numero_) return texto_.toString();
    const std::string_view d = Digitos();
    return QString::fromLatin1(d.data(), qsizetype(d.size()));
}

namespace {

// A text value in Windows-1252 at `b`; a "|" inside it would shift every
// later field of the line, so it goes as a blank (no other character
// becomes one). Returns where the value ends.
char *acrescentaTexto(char *b, QStringView texto)
{
    const char16_t *c = texto.utf16();
    // One UTF-16 unit must fill exactly one byte, because Tamanho() counted units when the buffer
    // was sized: "A|B" becomes the three bytes "A B".
    for (const char16_t *const fim = c + texto.size(); c != fim; ++c, ++b) {
        if (*c < 0x80)
            *b = *c == u'|' ? ' ' : char(*c);
        else
            AcrescentaWindows1252(b, QStringView(c, 1));
    }
    return b;
}

} // namespace

void AcrescentaLinhaNFeTxt(QByteArray &destino, const tRegistroNFeTxt &r, std::span<const tValorNFeTxt> valores,
                           std::string_view fim)
{
    // Comes before the buffer grows, so a throw leaves destino as it was.
    confereValores(r, qsizetype(valores.size()));
    // The prefix, the line end, one bar per value and the values themselves: N10d with "0" and
    // "102" takes 5 + 0 + 2 + 4 = 11 bytes, "N10d|0|102|".
    qsizetype tamanho = r.inicio.size() + qsizetype(fim.size()) + qsizetype(valores.size());
    for (const tValorNFeTxt &v : valores) tamanho += v.Tamanho();
    const qsizetype inicio = destino.size();
    destino.resize(inicio + tamanho);
    // The address is taken after the resize, which may move the buffer. Lines already in destino
    // stay in front.
    char *b = std::copy(r.inicio.cbegin(), r.inicio.cend(), destino.data() + inicio);
    for (const tValorNFeTxt &v : valores) {
        // An empty value of either kind adds just its bar, so the later fields keep their places.
        if (v.EhNumero())
            b = std::copy(v.Digitos().begin(), v.Digitos().end(), b);
        else if (!v.Texto().isEmpty())
            b = acrescentaTexto(b, v.Texto());
        *b++ = '|';
    }
    std::copy(fim.begin(), fim.end(), b);
}
