/*
 * Formats Brazilian postal codes and CPF/CNPJ numbers, and computes and checks the check digits of
 * CPF, CNPJ and EAN codes. The CPF/CNPJ validators reduce the text to its digits, recompute the
 * last two from the rest and compare. The EAN functions take the code as given, so punctuation
 * makes it invalid. No state is kept between calls.
 */
#include "frame/core/Documentos.h"

#include "frame/core/Conversoes.h"

namespace {

// Only ASCII 0-9 pass, unlike QChar::isDigit, which takes digits of other scripts; an empty text
// fails.
bool soDigitos(QStringView t)
{
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// Modulo-11 check digit over `digitos` with the weights given from the left.
int digitoMod11(const QString &digitos, const int *pesos)
{
    int soma = 0;
    for (qsizetype i = 0; i < digitos.size(); ++i) soma += digitos[i].digitValue() * pesos[i];
    const int resto = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, so both become 0. For "111444777" with the first
    // CPF weights the sum is 162, the remainder 8 and the digit 3.
    return resto < 2 ? 0 : 11 - resto;
}

// `d` must not be empty, so callers test the length first. Needed because a CPF of one repeated
// digit, such as 11111111111, satisfies the check digits.
bool todosIguais(const QString &d)
{
    return d.count(d[0]) == d.size();
}

} // namespace

QString FormataCEP(const QString &texto)
{
    QString d = soNumero(texto);
    // The later position goes first, so that the dot does not shift it: "12345678", "12345-678",
    // "12.345-678".
    if (d.size() > 5) d.insert(5, u'-');
    if (d.size() > 2) d.insert(2, u'.');
    return d;
}

QString FormataCpfCnpj(const QString &texto)
{
    const QString d = soNumero(texto);
    if (d.size() == 11)
        return d.mid(0, 3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
    if (d.size() == 14)
        return d.mid(0, 2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
    return d;
}

QString DigitosCPF(const QString &base9)
{
    if (base9.size() != 9 || !soDigitos(base9)) return QString();
    static const int p1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    const int d1 = digitoMod11(base9, p1);
    // The first check digit is part of the second sum, hence the extra weight.
    const int d2 = digitoMod11(base9 + QString::number(d1), p2);
    return QString::number(d1) + QString::number(d2);
}

QString DigitosCNPJ(const QString &base12)
{
    if (base12.size() != 12 || !soDigitos(base12)) return QString();
    static const int p1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    const int d1 = digitoMod11(base12, p1);
    const int d2 = digitoMod11(base12 + QString::number(d1), p2);
    return QString::number(d1) + QString::number(d2);
}

bool ValidaCPF(const QString &texto)
{
    const QString d = soNumero(texto);
    if (d.size() != 11 || todosIguais(d)) return false;
    return DigitosCPF(d.left(9)) == d.right(2);
}

bool ValidaCNPJ(const QString &texto)
{
    const QString d = soNumero(texto);
    if (d.size() != 14 || todosIguais(d)) return false;
    return DigitosCNPJ(d.left(12)) == d.right(2);
}

bool ValidaCPFCNPJ(const QString &texto)
{
    const QString d = soNumero(texto);
    return d.size() == 11 ? ValidaCPF(d) : d.size() == 14 ? ValidaCNPJ(d) : false;
}

int DigitoEan(QStringView semDigito)
{
    if (!soDigitos(semDigito)) return -1;
    int soma = 0;
    const qsizetype n = semDigito.size();
    for (qsizetype i = 0; i < n; ++i) {
        const int peso = ((n - 1 - i) % 2 == 0) ? 3 : 1;   // the rightmost weighs 3
        soma += (semDigito[i].unicode() - u'0') * peso;
    }
    // The outer remainder turns 10 into 0 when the sum is a multiple of ten. "123" sums 9 + 2 + 3
    // = 14 and gives 6.
    return (10 - soma % 10) % 10;
}

QString CompletaDigitoEan13(const QString &codigo)
{
    const QString t = codigo.trimmed();
    const QString base = t.left(12);
    if (base.size() != 12 || !soDigitos(base)) return t;
    // A thirteenth digit already typed is replaced, not checked.
    return base + QString::number(DigitoEan(base));
}

bool EanValido(const QString &codigo)
{
    const qsizetype n = codigo.size();
    if (!soDigitos(codigo) || (n != 8 && n != 12 && n != 13 && n != 14)) return false;
    // The prefix is required of 13-digit codes alone.
    if (n == 13 && !codigo.startsWith(QLatin1String("789")) && !codigo.startsWith(QLatin1String("790")))
        return false;
    return DigitoEan(QStringView(codigo).left(n - 1)) == codigo[n - 1].unicode() - u'0';
}
