/*
 * Writes a money amount in Portuguese words. ValorPorExtenso sets the sign aside, rounds to cents
 * and splits the amount into reais and cents; inteiroPorExtenso cuts each part into groups of
 * three digits, and ate999 words one group from the tables. Zero gives an empty text at the inner
 * levels, so ValorPorExtenso alone decides when "zero reais" is written.
 */
#include "frame/core/Extenso.h"

#include <QStringList>

namespace {

const char *const kUnidades[] = {"", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove",
                                 "dez", "onze", "doze", "treze", "quatorze", "quinze", "dezesseis",
                                 "dezessete", "dezoito", "dezenove"};
const char *const kDezenas[] = {"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta",
                                "oitenta", "noventa"};
const char *const kCentenas[] = {"", "cento", "duzentos", "trezentos", "quatrocentos", "quinhentos",
                                 "seiscentos", "setecentos", "oitocentos", "novecentos"};

// 1..999 in words.
QString ate999(int n)
{
    // Only the exact hundred is "cem"; 101 takes "cento" from the table and gives "cento e um".
    if (n == 100) return QStringLiteral("cem");
    QStringList partes;
    if (n >= 100) partes << QString::fromUtf8(kCentenas[n / 100]);
    const int resto = n % 100;
    if (resto >= 20) {
        partes << QString::fromUtf8(kDezenas[resto / 10]);
        if (resto % 10) partes << QString::fromUtf8(kUnidades[resto % 10]);
    } else if (resto > 0) {
        // 1 to 19 have one word each; a remainder of 0 adds nothing, so 200 is just "duzentos".
        partes << QString::fromUtf8(kUnidades[resto]);
    }
    return partes.join(QStringLiteral(" e "));
}

// Six rows are enough: an int64_t count of cents divided by 100 has at most 17 digits, hence six
// groups.
struct Escala { const char *singular; const char *plural; };
// Index 0 is the units group, 1 thousands, 2 millions...
const Escala kEscalas[] = {{"", ""}, {"mil", "mil"}, {"milhão", "milhões"}, {"bilhão", "bilhões"},
                           {"trilhão", "trilhões"}, {"quatrilhão", "quatrilhões"}};

// A whole number of reais (or cents) in words; empty for 0.
QString inteiroPorExtenso(int64_t n)
{
    QList<int> grupos;   // from the lowest
    while (n > 0) { grupos.append(int(n % 1000)); n /= 1000; }
    QString texto;
    // The lowest group that is spoken, which need not be the units: 1200000 has the groups 0, 200,
    // 1 and gives "um milhão e duzentos mil".
    int ultimoNaoZero = -1;
    for (int i = 0; i < grupos.size(); ++i)
        if (grupos[i]) { ultimoNaoZero = i; break; }
    for (int i = int(grupos.size()) - 1; i >= 0; --i) {
        const int g = grupos[i];
        if (!g) continue;
        QString parte;
        if (i == 1 && g == 1)
            parte = QStringLiteral("mil");   // "mil", never "um mil"
        else {
            parte = ate999(g);
            if (i > 0) parte += u' ' + QString::fromUtf8(g == 1 ? kEscalas[i].singular : kEscalas[i].plural);
        }
        if (!texto.isEmpty()) {
            // The last group joins with "e" when it is below one hundred or a
            // round hundred ("mil e cem", "mil e vinte"), with a comma otherwise.
            const bool comE = i == ultimoNaoZero && (g < 100 || g % 100 == 0);
            texto += comE ? QStringLiteral(" e ") : QStringLiteral(", ");
        }
        texto += parte;
    }
    return texto;
}

} // namespace

QString ValorPorExtenso(Currency valor)
{
    // Read before abs() drops the sign. An amount such as -0.001 still gives "zero reais", since
    // that return comes before "menos " is added.
    const bool negativo = valor < Currency();
    // raw() counts ten-thousandths: 12.3456 is rounded to 12.35, raw 123500, which makes 1235
    // cents.
    const int64_t centavosTotal = valor.abs().rounded(2).raw() / 100;
    const int64_t reais = centavosTotal / 100;
    const int centavos = int(centavosTotal % 100);

    QString texto;
    if (reais > 0) {
        texto = inteiroPorExtenso(reais);
        if (reais == 1)
            texto += QStringLiteral(" real");
        else if (reais % 1000000 == 0)
            texto += QStringLiteral(" de reais");   // "um milhão de reais"
        else
            texto += QStringLiteral(" reais");
    }
    if (centavos > 0) {
        if (!texto.isEmpty()) texto += QStringLiteral(" e ");
        texto += inteiroPorExtenso(centavos) + (centavos == 1 ? QStringLiteral(" centavo") : QStringLiteral(" centavos"));
    }
    if (texto.isEmpty()) return QStringLiteral("zero reais");
    return negativo ? QStringLiteral("menos ") + texto : texto;
}
