/*
 * Turns table rows into scrambled text lines and back, and signs the package that carries them. On
 * the way out TextoDoValor forms each value, EscritorTabela packs rows into a line, and escreve
 * scrambles and encodes it. On the way in LinhasDoArquivo unscrambles, LeColunas gives names and
 * letters, LeLinhas cuts the rows by column count, and each value goes through LimpaValor and then
 * InterpretaValor. Both directions share the separators, the markers and the start value, so a
 * change to one needs the same change in the other. AssinaturaPacote reads the files from disk, so
 * it must run once they are completely written.
 */
#include "maintenance/replication/FormatoReplicacao.h"

#include "bank_slips/BolTexto.h"
#include "frame/config/Embaralha.h"
#include "frame/core/Currency.h"
#include "frame/db/Sql.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QMessageAuthenticationCode>

#include <algorithm>

namespace replicacao {

namespace {

constexpr char16_t kQuebra = 0x00EC;   // "ì": a line break inside a memo
constexpr char16_t kBarra = 0x00A6;    // "¦": a "|" inside a value

// LeLinhas cuts at each "|" and knows no escape, so a bar left inside a value would shift the
// columns after it.
QString semBarras(QString s)
{
    s.replace(u'|', QChar(kBarra));
    return s;
}

QString comBarras(QString s)
{
    s.replace(QChar(kBarra), u'|');
    return s;
}

// "a", CR LF, "b" becomes "aì b", while two equal characters are two breaks: "a", LF LF, "b"
// becomes "aììb". No line break may survive, since CR LF ends a line of the file.
QString codificaMemo(const QString &texto)
{
    const QString t = texto.trimmed();
    QString r;
    r.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c != u'\r' && c != u'\n') {
            r += c;
            continue;
        }
        r += QChar(kQuebra);
        // a CR LF (or LF CR) pair: the marker and a blank
        if (i + 1 < t.size() && (t[i + 1] == u'\r' || t[i + 1] == u'\n') && t[i + 1] != c) {
            r += u' ';
            ++i;
        }
    }
    return r.trimmed();
}

// Fifteen significant digits drop the binary noise of a double: 0.1 + 0.2 is written "0,3".
QString numeroComVirgula(const QVariant &v)
{
    QString s;
    if (v.metaType().id() == qMetaTypeId<Currency>())
        s = SQL_Valor(v.value<Currency>());
    else if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float)
        s = QString::number(v.toDouble(), 'g', 15);
    else
        s = v.toString().trimmed();
    s.replace(u'.', u',');
    return s;
}

// The whole text must match a format, so the order only decides which is tried first: "05/03/2024"
// fails the two forms with a time and is read by the third, at midnight.
QDateTime leDataHora(const QString &s, bool *ok)
{
    static const char *formatos[] = {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "d/M/yyyy H:mm:ss",
                                     "d/M/yyyy H:mm", "d/M/yyyy"};
    for (const char *f : formatos) {
        const QDateTime d = QDateTime::fromString(s, QLatin1String(f));
        if (d.isValid()) {
            *ok = true;
            return d;
        }
    }
    *ok = false;
    return {};
}

} // namespace

QString MarcaOmitida() { return QStringLiteral("\u00F2\u00F9"); }

QChar LetraDoTipo(int dataType)
{
    switch (dataType) {
    case 1:
    case 12: return u'C';
    case 2:
    case 3: return u'N';
    case 4:
    case 5:
    case -5: return u'I';
    case 9:
    case 11: return u'D';
    case -1: return u'T';
    default: return QChar();
    }
}

QString TextoDoValor(QChar letra, const QVariant &v)
{
    if (!v.isValid() || v.isNull()) return QStringLiteral("null");
    switch (letra.unicode()) {
    case u'T': return semBarras(codificaMemo(v.toString()));
    case u'C': {
        QString s = v.toString();
        // The pair is replaced first, so that CR LF gives one blank and not two.
        s.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
        return semBarras(s);
    }
    case u'N': return numeroComVirgula(v);
    case u'I': return QString::number(v.toLongLong());
    case u'D': {
        // A pure date goes without a time; anything else that converts gets one, and text that is
        // no date travels as it stands.
        if (v.metaType().id() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        const QDateTime d = v.toDateTime();
        if (!d.isValid()) return semBarras(v.toString());
        return d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    default: return semBarras(v.toString());
    }
}

QString LimpaValor(const QString &texto)
{
    // Must run before InterpretaValor, which compares the marker and "null" with the whole text: a
    // blank left at either end would hide them.
    QString s = texto;
    s.replace(u'"', u' ').replace(u'`', u' ');
    return s.trimmed();
}

ValorLido InterpretaValor(QChar letra, const QString &s)
{
    ValorLido r;
    // The marker and "null" are tested before the letter because they may stand in a column of any
    // type. "null" returns with ok still true and an invalid QVariant as the value.
    if (s == MarcaOmitida()) {
        r.omitido = true;
        return r;
    }
    if (s == QLatin1String("null")) return r;
    switch (letra.unicode()) {
    case u'C': r.valor = comBarras(s); break;
    case u'T': r.valor = comBarras(QString(s).replace(QChar(kQuebra), u'\r')); break;
    case u'I':
        // An empty integer is 0, as an empty "N" is a zero Currency; only "null" gives NULL there.
        // Text such as "12a", or a number beyond 64 bits, sets ok to false.
        if (s.isEmpty())
            r.valor = qlonglong(0);
        else
            r.valor = s.toLongLong(&r.ok);
        break;
    case u'N': {
        if (s.isEmpty()) {
            r.valor = QVariant::fromValue(Currency());
            break;
        }
        const auto c = Currency::fromDecimalText(QString(s).replace(u',', u'.'));
        r.ok = c.has_value();
        if (c) r.valor = QVariant::fromValue(*c);
        break;
    }
    case u'D':
        // An empty date, unlike an empty number, is NULL and not an error.
        if (s.isEmpty()) break;
        r.valor = leDataHora(s, &r.ok);
        break;
    default: r.ok = false; break;
    }
    return r;
}

QString LinhaColunas(const QList<ColunaArquivo> &colunas)
{
    QString l = QStringLiteral("F|");
    for (const ColunaArquivo &c : colunas) l += c.nome + u'|' + c.letra + u'|';
    return l;
}

// CR LF is added after the scrambling, so the reader can split the lines before unscrambling them.
// A failed write lowers ok_ for good; ask ok() after the last line.
void EscritorTabela::escreve(const QString &linha)
{
    QByteArray b = ParaWindows1252(Embaralha(linha, true, kInicioEmbaralha));
    b += "\r\n";
    if (saida_.write(b) != b.size()) ok_ = false;
}

void EscritorTabela::colunas(const QList<ColunaArquivo> &colunas) { escreve(LinhaColunas(colunas)); }

// The size is tested after a whole row is added, so a row is never split between lines: with rows
// of 300 characters the first waits, the second makes 600 and both are written together.
void EscritorTabela::linha(const QStringList &valores)
{
    atual_ += QStringLiteral("R|");
    for (const QString &v : valores) {
        atual_ += v;
        atual_ += u'|';
    }
    if (atual_.size() > kLimiteLinha) termina();
}

// Must be called after the last row: up to 500 characters may still wait in atual_, and nothing
// writes them on destruction.
void EscritorTabela::termina()
{
    if (atual_.isEmpty()) return;
    escreve(atual_);
    atual_.clear();
}

QStringList LinhasDoArquivo(const QByteArray &conteudo)
{
    QStringList r;
    for (const QString &l : LinhasDeArquivo(conteudo)) {
        const QString t = l.trimmed();
        if (t.isEmpty()) continue;
        r << Embaralha(t, false, kInicioEmbaralha);
    }
    return r;
}

// "F|CODIGO|N|NOME|C|" splits, after "F|", into five parts with the last one empty; without the
// final bar there are four and the line is refused. On false, colunas may hold the pairs read so
// far.
bool LeColunas(const QString &linha, QList<ColunaArquivo> &colunas)
{
    colunas.clear();
    if (!linha.startsWith(QLatin1String("F|"))) return false;
    const QStringList partes = linha.mid(2).trimmed().split(u'|');
    // "NOME|L|" pairs and the empty text after the last "|"
    if (partes.size() % 2 != 1 || !partes.last().isEmpty()) return false;
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
        const QString nome = partes[i].trimmed().toUpper();
        if (nome.isEmpty() || partes[i + 1].size() != 1) return false;
        colunas << ColunaArquivo{nome, partes[i + 1][0]};
    }
    return !colunas.isEmpty();
}

// The column count, not the next "R", ends a row, so a value may itself be "R": with two columns
// "R|7|R|R|8|X|" gives (7, R) and (8, X). On false, linhas may hold the rows before the bad one.
bool LeLinhas(const QString &linha, int nColunas, QList<QStringList> &linhas)
{
    linhas.clear();
    QString resto = linha.trimmed();
    if (!resto.startsWith(QLatin1String("R|")) || nColunas <= 0) return false;
    qsizetype p = 0;
    while (p < resto.size()) {
        while (p < resto.size() && resto[p].isSpace()) ++p;
        if (p >= resto.size()) break;
        if (resto.mid(p, 2) != QLatin1String("R|")) return false;
        p += 2;
        QStringList valores;
        for (int i = 0; i < nColunas; ++i) {
            const qsizetype fim = resto.indexOf(u'|', p);
            if (fim < 0) return false;
            valores << resto.mid(p, fim - p);
            p = fim + 1;
        }
        linhas << valores;
    }
    return true;
}

QString IndicadorLocal() { return QStringLiteral("9.5/") + SQL_FlagDB(QStringLiteral("MD5_Orvan")).trimmed(); }

QString AssinaturaPacote(const QString &chave, const CabecalhoPacote &c, const QStringList &arquivos)
{
    // Sorted on a copy, so that both sides reach the same signature whatever order their folder
    // listing gives.
    QStringList ordem = arquivos;
    std::sort(ordem.begin(), ordem.end(), [](const QString &a, const QString &b) {
        return QFileInfo(a).fileName().compare(QFileInfo(b).fileName(), Qt::CaseInsensitive) < 0;
    });
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, chave.toUtf8());
    mac.addData(QByteArrayLiteral("orvan-pacote-cadastros/2\n"));
    // Each item ends with a line feed, so that the end of one field cannot be taken for the start
    // of the next. Changing a label, the order or a line end makes packages signed before the
    // change fail.
    mac.addData("MD5=" + c.indicador.toUtf8() + '\n');
    mac.addData("ORIGEM=" + c.origem.toUtf8() + '\n');
    mac.addData("SEQUENCIA=" + QByteArray::number(c.sequencia) + '\n');
    mac.addData("DATA=" + c.data.toUtf8() + '\n');
    mac.addData("ARQUIVOS=" + QByteArray::number(ordem.size()) + '\n');
    for (const QString &a : ordem) {
        QFile f(a);
        QCryptographicHash h(QCryptographicHash::Sha256);
        if (f.open(QIODevice::ReadOnly)) h.addData(&f);
        mac.addData(QFileInfo(a).fileName().toUpper().toUtf8() + '\n');
        mac.addData(h.result().toHex() + '\n');
    }
    return QString::fromLatin1(mac.result().toHex());
}

bool AssinaturasIguais(const QString &a, const QString &b)
{
    const QByteArray x = a.trimmed().toLower().toLatin1(), y = b.trimmed().toLower().toLatin1();
    // Two empty texts do not match, so a missing signature is never accepted.
    if (x.size() != y.size() || x.isEmpty()) return false;
    unsigned char d = 0;
    for (qsizetype i = 0; i < x.size(); ++i) d |= uchar(x[i] ^ y[i]);
    return d == 0;
}

} // namespace replicacao
