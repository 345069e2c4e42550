/*
 * Checks names and paths purely as text, without touching the disk or resolving links.
 */
#include "frame/net/CaminhosSeguros.h"

#include <QDir>

namespace {

bool temControle(const QString &s)
{
    for (const QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return true;
    return false;
}

} // namespace

bool SegmentosRelativos(const QString &caminho, QStringList &segmentos)
{
    segmentos.clear();
    QString p = caminho;
    p.replace(u'\\', u'/');
    for (const QString &s : p.split(u'/', Qt::SkipEmptyParts)) {
        if (s == u'.') continue;
        // Only the first kept segment can be a drive: "C:/x" and "./C:/x" are refused, "a/C:"
        // passes.
        const bool drive = segmentos.isEmpty() && s.size() >= 2 && s[0].isLetter() && s[1] == u':';
        if (s == QLatin1String("..") || temControle(s) || drive) {
            segmentos.clear();
            return false;
        }
        segmentos << s;
    }
    return true;
}

bool NomeSimples(const QString &nome)
{
    return !nome.isEmpty() && nome != u'.' && nome != QLatin1String("..") && !nome.contains(u'/')
        && !nome.contains(u'\\') && !temControle(nome);
}

bool DentroDe(const QString &base, const QString &caminho)
{
    const QString b = QDir::cleanPath(base);
    const QString c = QDir::cleanPath(caminho);
    // The added slash stops "/tmp/ab" from counting as below "/tmp/a"; a root base already ends in
    // one.
    return c == b || c.startsWith(b.endsWith(u'/') ? b : b + u'/');
}
