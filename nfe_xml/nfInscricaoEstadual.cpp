// State registration (inscrição estadual) check: one generic engine driven
// by a table of the states' published check-digit rules.
#include "nfe_xml/nfAuxiliar.h"

namespace nfe {

namespace {

struct RegraDigito {
    const char *pesos;  // 14 letters, A = weight 0 ... S = 18; "!" = no check digit
    char metodo;        // see calcularDigito()
    int modulo;         // modulus minus 2
    char restricao;     // leading-digit class, strict mode only
};

struct RegraIE {
    const char *uf;     // "A1"/"A2": low and high ranges of AP; "T0" is the old TO form, never matched
    const char *mascara; // 14 columns: blank, N digit, X first and Y second check digit
    // Used twice by calcularDigito: it replaces a result of 11 and, times four, enters the sum of
    // methods C and 1. The AP row with 1 therefore adds 9 to the sum and turns 11 into 1.
    int extra;
    // The first rule is compared with the digit in column X, the second with the one in column Y;
    // a "!" entry is skipped.
    RegraDigito dv[2];
    bool produtorRural = false; // SP rural producers: "P" + 12 digits, first check digit only
};

// A state may have several rows, and one accepting row is enough. In BA the Y column stands before
// X, and Y's weights include X. Traced for 12345663, padded to 012345663: X is 10 - 77 % 10 = 3,
// the last digit, and Y is 10 - 104 % 10 = 6, the digit before it.
const RegraIE kRegras[] = {
    {"AC", " NNNNNNNNNNNXY", 0, {{"AEDCJIHGFEDCAA", 'E', 9, 'X'}, {"AFEDCJIHGFEDCA", 'E', 9, 'X'}}},
    {"AC", "     NNNNNNNNX", 0, {{"AAAAAJIHGFEDCA", 'E', 9, 'X'}, {"!", ' ', 0, 'X'}}},
    {"AL", "     NNNNNNNNX", 0, {{"AAAAAJIHGFEDCA", '0', 9, 'X'}, {"!", ' ', 0, 'X'}}},
    {"A1", "     NNNNNNNNX", 0, {{"AAAAAJIHGFEDCA", '1', 9, 'X'}, {"!", ' ', 0, 'X'}}},
    {"AP", "     NNNNNNNNX", 1, {{"AAAAAJIHGFEDCA", '1', 9, 'X'}, {"!", ' ', 0, 'X'}}},
    {"A2", "     NNNNNNNNX", 0, {{"AAAAAJIHGFEDCA", 'E', 9, 'X'}, {"!", ' ', 0, 'X'}}},
    {"AM", "     NNNNNNNNX", 0, {{"AAAAAJIHGFEDCA", 'E', 9, 'X'}, {"!", ' ', 0, 'X'}}},
    {"BA", "     NNNNNNNYX", 0, {{"AAAAAIHGFEDCAA", 'E', 8, 'X'}, {"AAAAAJIHGFEDAC", 'E', 8, 'A'}}},
    {"BA", "     NNNNNNNYX", 0, {{"AAAAAIHGFEDCAA", 'E', 9, 'X'}, {"AAAAAJIHGFEDAC", 'E', 9, 'B'}}},
    {"CE", "     NNNNNNNNX", 0, {{"AAAAAJIHGFEDCA", 'E', 9, 'X'}, {"!", ' ', 0, 'X'}}},
    {"DF", " NNNNNNNNNNNXY", 0, {{"AEDCJIHGFEDCAA", 'E', 9, 'X'}, {"AFEDCJIHGFEDCA", 'E', 9, 'X'}}},
    {"ES", "     NNNNNNNNX", 0, {{"AAAAAJIHGFEDCA", 'E', 9, 'X'}, {"!", ' ', 0, 'X'}}},
    {"GO", "     NNNNNNNNX", 0, {{"AAAAAJIHGFEDCA", 'E', 9, '1'}, {"!", ' ', 0, 'X'}}},
    {"GO", "     NNNNNNNNX", 0, {{"AAAAAJIHGFEDCA", 'E', 9, '1'}, {"!", ' ', 0, 'X'}}},
    {"MA", "     NNNNNNNNX", 0, {{"AAAAAJIHGFEDCA", 'E', 9, '1'}, {"!", ' ', 0, 'X'}}},
    {"MT", "   NNNNNNNNNNX", 0, {{"AAADCJIHGFEDCA", 'E', 9, 'X'}, {"!", ' ', 0, 'X'}}},
    {"MS", "     NNNNNNNNX", 0, {{"AAAAAJIHGFEDCA", 'E', 9, '2'}, {"!", ' ', 0, 'X'}}},
    {"MG", " NNNNNNNNNNNXY", 0, {{"ABCBBCBCBCBCAA", '2', 8, 'X'}, {"ADCLKJIHGFEDCA", 'E', 9, 'X'}}},
    {"PA", "     NNNNNNNNX", 0, {{"AAAAAJIHGFEDCA", 'E', 9, '1'}, {"!", ' ', 0, 'X'}}},
    {"PB", "     NNNNNNNNX", 0, {{"AAAAAJIHGFEDCA", 'E', 9, 'X'}, {"!", ' ', 0, 'X'}}},
    {"PR", "    NNNNNNNNXY", 0, {{"AAAADCHGFEDCAA", 'E', 9, 'X'}, {"AAAAEDCHGFEDCA", 'E', 9, 'X'}}},
    {"PE", "     NNNNNNNXY", 0, {{"AAAAAIHGFEDCAA", 'E', 9, 'X'}, {"AAAAAJIHGFEDCA", 'E', 9, 'X'}}},
    {"PI", "     NNNNNNNNX", 0, {{"AAAAAJIHGFEDCA", 'E', 9, 'X'}, {"!", ' ', 0, 'X'}}},
    {"RJ", "      NNNNNNNX", 0, {{"AAAAAACHGFEDCA", 'E', 9, 'X'}, {"!", ' ', 0, 'X'}}},
    {"RN", "     NNNNNNNNX", 0, {{"AAAAAJIHGFEDCA", '0', 9, '2'}, {"!", ' ', 0, 'X'}}},
    {"RS", "    NNNNNNNNNX", 0, {{"AAAACJIHGFEDCA", 'E', 9, 'X'}, {"!", ' ', 0, 'X'}}},
    {"RO", "     NNNNNNNNX", 1, {{"AAAAAAAAGFEDCA", 'E', 9, 'X'}, {"!", ' ', 0, 'X'}}},
    {"RO", "NNNNNNNNNNNNNX", 1, {{"GFEDCJIHGFEDCA", 'E', 9, 'X'}, {"!", ' ', 0, 'X'}}},
    {"RR", "     NNNNNNNNX", 0, {{"AAAAABCDEFGHIA", 'D', 7, '2'}, {"!", ' ', 0, 'X'}}},
    {"SC", "     NNNNNNNNX", 0, {{"AAAAAJIHGFEDCA", 'E', 9, 'X'}, {"!", ' ', 0, 'X'}}},
    {"SP", "  NNNNNNNNXNNY", 0, {{"AABDEFGHIKAAAA", 'D', 9, 'X'}, {"AADCKJIHGFEDCA", 'D', 9, 'X'}}},
    {"SP", "  NNNNNNNNXNNN", 0, {{"AABDEFGHIKAAAA", 'D', 9, '0'}, {"!", ' ', 0, 'X'}}, true},
    {"SE", "     NNNNNNNNX", 0, {{"AAAAAJIHGFEDCA", 'E', 9, 'X'}, {"!", ' ', 0, 'X'}}},
    {"T0", "   NNNNNNNNNNX", 0, {{"AAAJIAAHGFEDCA", 'E', 9, '2'}, {"!", ' ', 0, 'X'}}},
    {"TO", "     NNNNNNNNX", 0, {{"AAAAAJIHGFEDCA", 'E', 9, '2'}, {"!", ' ', 0, 'X'}}},
    {"PE", "NNNNNNNNNNNNNX", 1, {{"FEDCBJIHGFEDCA", 'E', 9, '1'}, {"!", ' ', 0, 'X'}}},
    {"RN", "    NNNNNNNNNX", 0, {{"AAAAKJIHGFEDCA", '0', 9, '2'}, {"!", ' ', 0, 'X'}}},
};

// Classes A and B split the ten digits between the two BA rows: 0 to 5 and 8 for modulus 10; 6, 7
// and 9 for modulus 11. The repeated characters only fill the strings. A class that is itself a
// digit demands exactly that digit.
bool restricaoAceita(char classe, QChar digito)
{
    switch (classe) {
    case 'A': return QStringLiteral("0123458888").contains(digito);
    case 'B': return QStringLiteral("6799999999").contains(digito);
    case 'C': return QStringLiteral("0155555555").contains(digito);
    case 'X': return true;
    default: return digito == QLatin1Char(classe);
    }
}

// Method codes: A/2 sum the products with those of 10 or more reduced by 9;
// B/0 multiply the sum by 10; C/1 add 4*extra + 5; D/0 take the remainder,
// E/1/2 take the modulus minus the remainder.
int calcularDigito(const RegraDigito &r, const QString &colunas, int extra)
{
    int s = 0, t = 0;
    for (int i = 0; i < 14; ++i) {
        const int p = colunas.at(i).digitValue() * (r.pesos[i] - 'A');
        s += p;
        // Taking 9 from a two-digit product up to 18 adds its digits: 7 * 2 = 14 counts as 5, that
        // is 1 + 4.
        t += p >= 10 ? p - 9 : p;
    }
    const int m = r.modulo + 2;
    const char c = r.metodo;
    if (c == 'A' || c == '2')
        s = t;
    if (c == 'B' || c == '0')
        s *= 10;
    if (c == 'C' || c == '1')
        s += 4 * extra + 5;
    int resultado = -1;
    if (c == 'D' || c == '0')
        resultado = s % m;
    // For 123456789 in SC, weights 9 down to 2 over the first eight digits sum to 156; 156 % 11 is
    // 2, and 11 - 2 gives the final 9.
    if (c == 'E' || c == '1' || c == '2')
        resultado = m - s % m;
    // Neither 10 nor 11 fits in one digit. With modulus 11, method E gives 10 on remainder 1 and
    // 11 on remainder 0. With modulus 10 the result never reaches 11, so `extra` is not used here.
    if (resultado == 10)
        resultado = 0;
    else if (resultado == 11)
        resultado = extra;
    return resultado;
}

bool regraAceita(const RegraIE &regra, const QString &ie, bool relaxado)
{
    // Row and number must agree on the leading P: a rural producer's number is tried only against
    // the flagged row, and that row refuses a number without it.
    if (regra.produtorRural != ie.startsWith(QLatin1Char('P')))
        return false;
    const QString mascara = QString::fromLatin1(regra.mascara);
    const int tamanho = mascara.trimmed().size();
    const QString digitos = ApenasDigitos(ie.left(30));
    // Too many digits fail, while missing ones are filled with zeros on the left, so leading zeros
    // may be left out.
    if (digitos.size() > tamanho)
        return false;
    // Two widths for two uses: `numero` is as wide as the mask's filled part, so index 0 is the
    // registration's first digit; `colunas` has all 14 columns, so one index serves the mask, the
    // weights and the digits.
    const QString numero = digitos.rightJustified(tamanho, QLatin1Char('0'));
    const QString colunas = numero.rightJustified(14, QLatin1Char('0'));
    for (int k = 0; k < 2; ++k) {
        const RegraDigito &r = regra.dv[k];
        if (r.pesos[0] == '!')
            continue;
        // k selects the digit as well as the rule: the second rule's class looks at the second
        // digit. `relaxado` waives only this test; the check digits must still match.
        if (!relaxado && !restricaoAceita(r.restricao, numero.at(k)))
            return false;
        const int col = mascara.indexOf(QLatin1Char(k == 0 ? 'X' : 'Y'));
        if (col < 0 || colunas.at(col).digitValue() != calcularDigito(r, colunas, regra.extra))
            return false;
    }
    return true;
}

} // namespace

// Case and outer spaces in `ie` do not matter, but `uf` is compared as given, so "sc" finds no row
// and fails. The two exempt wordings are tested first and pass whatever the state.
bool IEValida(const QString &ie, const QString &uf, bool relaxado)
{
    const QString valor = ie.trimmed().toUpper();
    if (valor == QLatin1String("ISENTO") || valor == QLatin1String("EM ANDAMENTO"))
        return true;
    if (uf == QLatin1String("EX"))
        return valor.isEmpty() || valor == QLatin1String("00000000000000");
    if (valor.isEmpty())
        return false;
    QString estado = uf;
    if (estado == QLatin1String("AP")) {
        // Read from the digits, so that a punctuated registration does not
        // end the check with a conversion error.
        const qlonglong n = ApenasDigitos(valor).left(18).toLongLong();
        // n includes the check digit. Values from 30170010 to 30190229 keep "AP" and meet the row
        // with extra 1.
        if (n <= 30170009)
            estado = QStringLiteral("A1");
        else if (n >= 30190230)
            estado = QStringLiteral("A2");
    }
    for (const RegraIE &regra : kRegras)
        if (estado == QLatin1String(regra.uf) && regraAceita(regra, valor, relaxado))
            return true;
    return false;
}

} // namespace nfe
