/*
 * Converts text between Qt strings and Windows-1252 files and shapes it into fixed-width fields,
 * masks and Brazilian money and date texts. One table serves both directions of the conversion,
 * and one UTF-16 unit always matches one byte, so field widths counted in characters hold in the
 * file. The field formatter builds on the capital and accent helpers, which must run in that
 * order, and the uncut number field builds on the formatter.
 */
#include "bank_slips/BolTexto.h"

#include "bank_slips/BolErro.h"

#include <algorithm>

namespace {

// Windows-1252 0x80-0x9F; 0 marks the five unassigned bytes.
constexpr char16_t kCp1252Alto[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

// Above ASCII, 0xA0 to 0xFF keep their value and the rest is searched in the table: 0x20AC at
// index 0 gives byte 0x80, 0x0178 at index 31 gives 0x9F.
char paraByte(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    for (int i = 0; i < 32; ++i)
        if (kCp1252Alto[i] == u && u != 0)
            return char(0x80 + i);
    return '?';
}

QChar maiuscula(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 'a' && u <= 'z')
        return QChar(char16_t(u - 0x20));
    // 0xF7 is the division sign; taking 0x20 away would turn it into the multiplication sign.
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7)
        return QChar(char16_t(u - 0x20));
    switch (u) {
    case 0xFF: return QChar(char16_t(0x178));
    case 0x161: return QChar(char16_t(0x160));
    case 0x153: return QChar(char16_t(0x152));
    case 0x17E: return QChar(char16_t(0x17D));
    default: return c;
    }
}

bool letraOuDigitoAscii(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

// Blank, digits, ASCII letters and 32 signs; not the question mark.
bool permitido(QChar c)
{
    static const QString sinais = QStringLiteral("`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>");
    return c == u' ' || letraOuDigitoAscii(c) || sinais.contains(c);
}

// Lists capitals only, so the text must already be in upper case. Whatever is not listed becomes a
// blank, which keeps the length unchanged.
QChar semAcento(QChar c)
{
    switch (c.unicode()) {
    case 0xC0: case 0xC1: case 0xC2: case 0xC3: case 0xC4: return u'A';
    case 0xC7: return u'C';
    case 0xC8: case 0xC9: case 0xCA: case 0xCB: return u'E';
    case 0xCC: case 0xCD: case 0xCE: case 0xCF: return u'I';
    case 0xD1: return u'N';
    case 0xD2: case 0xD3: case 0xD4: case 0xD5: case 0xD6: return u'O';
    case 0xD9: case 0xDA: case 0xDB: case 0xDC: return u'U';
    default: return u' ';
    }
}

} // namespace

QByteArray ParaWindows1252(const QString &texto)
{
    QByteArray r;
    AcrescentaWindows1252(r, texto);
    return r;
}

void AcrescentaWindows1252(QByteArray &destino, QStringView texto)
{
    const qsizetype inicio = destino.size();
    // Grown first, because the pointer version writes straight into the buffer and does not extend
    // it.
    destino.resize(inicio + texto.size());
    AcrescentaWindows1252(destino.data() + inicio, texto);
}

// The caller must provide texto.size() bytes; no closing zero is written.
void AcrescentaWindows1252(char *destino, QStringView texto)
{
    for (const QChar c : texto) *destino++ = c.unicode() < 0x80 ? char(c.unicode()) : paraByte(c);
}

QString DeWindows1252(const QByteArray &bytes)
{
    QString r;
    r.resize(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and
        // miss the table range.
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        char16_t u = b;
        // Byte 0x93 reads index 19 and gives 0x201C; an unassigned byte keeps its own value as the
        // character.
        if (b >= 0x80 && b < 0xA0 && kCp1252Alto[b - 0x80] != 0)
            u = kCp1252Alto[b - 0x80];
        r[i] = QChar(u);
    }
    return r;
}

QByteArray LinhasParaArquivo(const QStringList &linhas)
{
    QByteArray r;
    qsizetype total = 0;
    for (const QString &l : linhas)
        total += l.size() + 2;
    r.reserve(total);
    for (const QString &l : linhas) {
        r += ParaWindows1252(l);
        r += "\r\n";
    }
    return r;
}

QStringList LinhasDeArquivo(const QByteArray &bytes)
{
    const QString texto = DeWindows1252(bytes);
    QStringList r;
    qsizetype inicio = 0;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto[i];
        if (c == u'\r' || c == u'\n') {
            r << texto.mid(inicio, i - inicio);
            // Steps over the LF of a CR LF pair, which would otherwise add an empty line after
            // each record.
            if (c == u'\r' && i + 1 < n && texto[i + 1] == u'\n')
                ++i;
            inicio = i + 1;
        }
    }
    if (inicio < n)
        r << texto.mid(inicio);
    return r;
}

QString MaiusculasLatin1(const QString &texto)
{
    QString r = texto;
    for (QChar &c : r)
        c = maiuscula(c);
    return r;
}

QString FormatarTamanhoFixo(const QString &texto, int tamanho, bool aDireita, QChar preenchimento)
{
    // A sign cannot be used as padding; it is replaced by a blank.
    if (!letraOuDigitoAscii(preenchimento))
        preenchimento = u' ';
    QString t = MaiusculasLatin1(texto);
    qsizetype a = 0, b = t.size();
    while (a < b && t[a].unicode() <= 0x20)
        ++a;
    while (b > a && t[b - 1].unicode() <= 0x20)
        --b;
    t = t.mid(a, b - a);
    // Runs after the trim, so a sign blanked at either end still takes up its place in the field.
    for (QChar &c : t)
        if (!permitido(c))
            c = semAcento(c);
    // A negative value means cut. With width 3, "12345" gives "123" when left-aligned and "345"
    // when right-aligned.
    const qsizetype falta = tamanho - t.size();
    if (aDireita)
        t = falta >= 0 ? t + QString(falta, preenchimento) : t.left(tamanho);
    else
        t = falta >= 0 ? QString(falta, preenchimento) + t : t.right(tamanho);
    // The text is in capitals by now; this pass is for padding given as a small letter.
    return MaiusculasLatin1(t);
}

QString NumeroSemCorte(const QString &texto, int tamanho)
{
    // Formatted at the larger of the two widths, so nothing is lost before the check. For width 3,
    // "00123" has two surplus zeros and gives "123", while "1234" has a surplus "1" and fails.
    const QString inteiro = FormatarTamanhoFixo(texto, int(std::max<qsizetype>(texto.size(), tamanho)), false, u'0');
    const qsizetype sobra = inteiro.size() - tamanho;
    for (qsizetype i = 0; i < sobra; ++i)
        if (inteiro[i] != u'0')
            throw EBolNumeroLongo(QStringLiteral("O número %1 não cabe nas %2 posições do campo e não pode ser cortado")
                                      .arg(texto.trimmed())
                                      .arg(tamanho),
                                  texto);
    return inteiro.right(tamanho);
}

QString FormatarMascara(const QString &mascara, const QString &valor)
{
    QString r;
    r.reserve(mascara.size());
    qsizetype j = 0;
    // Mask "00.000" with "123" gives "12.3" and two blanks; digits beyond the mask's places are
    // left out.
    for (QChar m : mascara) {
        if (m == u'0')
            r += j < valor.size() ? valor[j++] : QChar(u' ');
        else
            r += m;
    }
    return r;
}

QString FormatarValorBR(TBolMoeda valor)
{
    // Rounded to cents before the split: 12345678 ten-thousandths are 123457 cents, "1.234,57".
    // The sign is taken from the rounded figure, so a tiny negative amount shows "0,00" without a
    // minus.
    const qint64 c = valor.Centavos();
    const bool negativo = c < 0;
    const qint64 a = negativo ? -c : c;
    QString inteiro = QString::number(a / 100);
    // Stopping above 0 keeps a dot from landing in front of "123".
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, u'.');
    return (negativo ? QStringLiteral("-") : QString()) + inteiro + u',' + QStringLiteral("%1").arg(a % 100, 2, 10, QChar(u'0'));
}

QString FormatarDataBR(const QDate &data)
{
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}
