/*
 * Two ways to turn trimmed text into an int: empty, non-numeric or overflowing text throws
 * ENFeErro in one and gives the fallback in the other.
 */
#include "nfe_xml/nfTipos.h"

namespace nfe {

int StrToIntEstrito(const QString &s)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    if (!ok || s.trimmed() != s.trimmed().simplified())
        throw ENFeErro(QStringLiteral("'%1' não é um valor inteiro válido").arg(s));
    return v;
}

int StrToIntDef(const QString &s, int padrao)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : padrao;
}

} // namespace nfe
