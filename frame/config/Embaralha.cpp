#include "frame/config/Embaralha.h"

#include <array>

namespace {

// Printable ASCII without the characters that mean something in ini files or
// SQL literals (blank, quotes, "\\", "=", ";", "[", "]", "#", "`").
constexpr char kAlfabeto[] =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
    "!$%&()*+,-./:<>?@^_{|}~";
constexpr int N = sizeof(kAlfabeto) - 1; // 85

// The substitution: position j of the alphabet maps to (j * 38 + 11) mod 85
// (38 is prime to 85, so it is a permutation), then shifts by a table value
// that depends on the character's position in the text.
constexpr std::array<int, 16> kDeslocamentos = {7, 41, 3, 29, 64, 12, 55, 18, 76, 33, 5, 47, 22, 69, 14, 58};

struct Tabelas
{
    std::array<int, 128> indice{};   // char -> alphabet position, -1 outside
    std::array<int, N> direta{};
    std::array<int, N> inversa{};

    Tabelas()
    {
        indice.fill(-1);
        for (int j = 0; j < N; ++j) indice[uchar(kAlfabeto[j])] = j;
        for (int j = 0; j < N; ++j) {
            direta[j] = (j * 38 + 11) % N;
            inversa[direta[j]] = j;
        }
    }
};

const Tabelas &tabelas()
{
    static const Tabelas t;
    return t;
}

} // namespace

QString Embaralha(const QString &texto, bool guardar, int inicio)
{
    const Tabelas &t = tabelas();
    QString saida = texto;
    const int base = ((inicio % int(kDeslocamentos.size())) + int(kDeslocamentos.size())) % int(kDeslocamentos.size());
    for (qsizetype i = 0; i < saida.size(); ++i) {
        const char16_t c = saida[i].unicode();
        if (c >= 128 || t.indice[c] < 0) continue;
        const int k = kDeslocamentos[(base + i) % kDeslocamentos.size()];
        const int j = t.indice[c];
        const int r = guardar ? (t.direta[j] + k) % N : t.inversa[((j - k) % N + N) % N];
        saida[i] = QChar(kAlfabeto[r]);
    }
    return saida;
}
