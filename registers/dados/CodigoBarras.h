// Barcode checks of the product register.
#pragma once

#include <QString>

// True when the code may be stored as a product barcode: a GTIN (8, 12, 13
// or 14 digits) must carry its right check digit; any other code up to 14
// characters is an internal code of the firm and is taken as it is.
bool CodigoBarrasValido(const QString &codigo);
// True for a code of 8, 12, 13 or 14 digits.
bool EhGtin(const QString &codigo);
