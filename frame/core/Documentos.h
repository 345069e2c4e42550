// Brazilian document numbers and barcodes: CEP, CPF and CNPJ masks and check
// digits, EAN check digits.
#pragma once

#include <QString>

// "12.345-678" from the digits of the text; empty for a text without digits.
QString FormataCEP(const QString &texto);
// 11 digits as "999.999.999-99", 14 as "99.999.999/9999-99", any other count
// as the bare digits; empty for an empty text.
QString FormataCpfCnpj(const QString &texto);

// The two check digits of the first 9 (CPF) or 12 (CNPJ) digits; empty when
// the text has not exactly that many digits.
QString DigitosCPF(const QString &base9);
QString DigitosCNPJ(const QString &base12);
// True when the digits of the text form a valid CPF (11) or CNPJ (14); false
// for any other count and for all digits equal.
bool ValidaCPF(const QString &texto);
bool ValidaCNPJ(const QString &texto);
bool ValidaCPFCNPJ(const QString &texto);

// The EAN/GTIN check digit (weights 3 and 1 from the right, modulo 10) of a
// text of digits; -1 when it holds anything else or is empty.
int DigitoEan(QStringView semDigito);
// The first 12 characters of the trimmed code followed by their EAN-13 check
// digit; the trimmed code unchanged when those are not 12 digits.
QString CompletaDigitoEan13(const QString &codigo);
// All digits, 8, 12, 13 or 14 long, with a right check digit; a 13-digit code
// must also begin with 789 or 790.
bool EanValido(const QString &codigo);
