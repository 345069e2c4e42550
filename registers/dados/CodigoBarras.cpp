/*
 * Checks product barcodes by length, by digits and, for a GTIN, by check digit.
 */
#include "registers/dados/CodigoBarras.h"

#include "frame/core/Documentos.h"

bool EhGtin(const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (c.size() != 8 && c.size() != 12 && c.size() != 13 && c.size() != 14)
        return false;
    for (QChar ch : c)
        if (!ch.isDigit())
            return false;
    return true;
}

bool CodigoBarrasValido(const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (c.isEmpty() || c.size() > 14)
        return false;
    if (!EhGtin(c))
        return true;
    // 12345670 passes, since 1234567 gives the check digit 0; 12345678 is refused.
    return DigitoEan(c.left(c.size() - 1)) == c.right(1).toInt();
}
