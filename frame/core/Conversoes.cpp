/*
 * Converts between the Brazilian text forms of amounts ("1.234,56") and Currency, and holds small
 * text helpers for padding, splitting and accents. Reading goes through StrToCurr2: the dots are
 * checked first, then leituraDireta tries the common forms, and what it declines goes to the
 * general path. Writing goes through formata, which CurrToStr2 calls with thousands grouping and
 * fCurrStr without. Functions with an `ok` pointer report a bad text there; StrToCurr2 without one
 * throws for misplaced dots and amounts beyond the limit, but returns 0 for other texts that are
 * no number.
 */
#include "frame/core/Conversoes.h"

#include <algorithm>
#include <optional>

namespace {

// "1234567" -> "1.234.567"
QString agrupaMilhar(const QString &inteiros)
{
    QString s;
    const qsizetype n = inteiros.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A dot goes in wherever a multiple of three digits remains: for "1234567", before index 1
        // (6 left) and index 4 (3 left).
        if (i > 0 && (n - i) % 3 == 0) s += u'.';
        s += inteiros[i];
    }
    return s;
}

QString formata(Currency valor, int decimais, bool agrupa)
{
    const QString plano = valor.toDecimalText(decimais); // "-1234.56"
    // The sign is taken off first so that grouping counts digits only: "-1234.56" becomes "1234"
    // and "56", then "-1.234,56".
    const bool negativo = plano.startsWith(u'-');
    QString corpo = negativo ? plano.mid(1) : plano;
    const qsizetype ponto = corpo.indexOf(u'.');
    QString inteiros = ponto < 0 ? corpo : corpo.left(ponto);
    const QString fracao = ponto < 0 ? QString() : corpo.mid(ponto + 1);
    if (agrupa) inteiros = agrupaMilhar(inteiros);
    QString s = fracao.isEmpty() ? inteiros : inteiros + u',' + fracao;
    // "-0,00" is shown as "0,00".
    if (negativo && !valor.rounded(decimais).isZero()) s.prepend(u'-');
    return s;
}

QString ajusta(const QString &texto, int largura, QChar preenche, bool aDireita)
{
    // A text that is too long loses its right end whichever side is padded: width 5 turns
    // "1234567" into "12345". With '0' as filler, "123" becomes "12300" when aDireita is true and
    // "00123" when it is false.
    if (largura <= 0) return QString();
    if (texto.size() >= largura) return texto.left(largura);
    const QString enchimento(largura - texto.size(), preenche);
    return aDireita ? texto + enchimento : enchimento + texto;
}

} // namespace

namespace {

// The money texts the screens themselves write ("1.234,56", "-18,00", "7"):
// an optional minus, ASCII digits, dots anywhere (dropped), at most one comma
// and four decimals; anything else is read by the general path.
std::optional<Currency> leituraDireta(QStringView t)
{
    const qsizetype n = t.size();
    // An empty result means "not read here", not "invalid"; the caller then tries the general
    // path.
    if (n == 0 || n > 32) return std::nullopt;
    qsizetype i = 0;
    const bool negativo = t[0] == u'-';
    if (negativo) i = 1;
    qint64 inteiro = 0, fracao = 0;
    int digitos = 0, casas = 0;
    bool virgula = false, algum = false;
    for (; i < n; ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9') {
            if (virgula) {
                if (++casas > 4) return std::nullopt;
                fracao = fracao * 10 + (c - u'0');
            } else {
                // With at most 14 whole digits and four decimals, the scaled value stays within a
                // qint64, so no overflow test is needed below.
                if (++digitos > 14) return std::nullopt;
                inteiro = inteiro * 10 + (c - u'0');
            }
            algum = true;
        } else if (c == u',') {
            if (virgula) return std::nullopt;
            virgula = true;
        } else if (c != u'.') {
            return std::nullopt;
        }
    }
    // A text without digits, such as "-" or ",", is left to the general path.
    if (!algum) return std::nullopt;
    // Brings the decimals to four places: in "1.234,5" fracao goes from 5 to 5000 while inteiro is
    // 1234.
    for (int k = casas; k < 4; ++k) fracao *= 10;
    const Currency c = Currency::fromRaw(inteiro * Currency::Scale + fracao);
    return negativo ? -c : c;
}

} // namespace

namespace {

// A dot separates thousands only where it groups them: one to three digits
// before the first (not a lone zero), exactly three after each, none after
// the decimal comma. "12.34", "1.2.3", "0.500" and "1,5.0" are no amounts
// (a pasted "12.34" would otherwise be 1.234,00).
bool pontosAgrupamMilhares(QStringView t)
{
    t = t.trimmed();
    if (!t.isEmpty() && (t[0] == u'-' || t[0] == u'+')) t = t.mid(1);
    const qsizetype virgula = t.indexOf(u',');
    if (virgula >= 0) {
        if (t.mid(virgula + 1).contains(u'.')) return false;
        t = t.left(virgula);
    }
    qsizetype ponto = t.indexOf(u'.');
    if (ponto < 0) return true;
    // the first group, the "%" of a rate aside
    qsizetype digitos = 0;
    // Anything but "%" is counted here, letters too; whether the text is a number is decided
    // later, by the readers.
    for (qsizetype i = 0; i < ponto; ++i)
        if (t[i] != u'%') ++digitos;
    if (digitos < 1 || digitos > 3 || t[0] == u'0') return false;
    // Each turn measures one group after a dot: "12.345.678" passes with 3 and 3, "12.34" fails
    // with 2.
    while (ponto >= 0) {
        const qsizetype proximo = t.indexOf(u'.', ponto + 1);
        const qsizetype fim = proximo < 0 ? t.size() : proximo;
        qsizetype n = 0;
        for (qsizetype i = ponto + 1; i < fim; ++i)
            if (t[i] != u'%') ++n;
        if (n != 3) return false;
        ponto = proximo;
    }
    return true;
}

} // namespace

Currency StrToCurr2(const QString &texto, bool *ok)
{
    // This must come before both readers, since each of them drops dots wherever they stand.
    if (texto.contains(u'.') && !pontosAgrupamMilhares(texto)) {
        // never an amount a hundred times larger: without `ok` to report it,
        // the action stops
        if (!ok) throw EConversao(MensagemPontoSemMilhar(texto).toStdString());
        *ok = false;
        return Currency();
    }
    if (const auto v = leituraDireta(texto)) {
        if (ok) *ok = true;
        return *v;
    }
    // Reached by texts with "%", a plus sign, spaces or too many digits, among others: "12%" is
    // read as 12.
    QString t = texto.trimmed();
    t.remove(u'.');
    t.remove(u'%');
    t = t.trimmed();
    // A blank text, or one of only "%" and dots that passed the check above, counts as a valid 0.
    if (t.isEmpty()) {
        if (ok) *ok = true;
        return Currency();
    }
    t.replace(u',', u'.');
    Currency v;
    // The dots now left were commas, so more than one means two decimal commas, as in "1,2,3",
    // which is no number.
    const Currency::Leitura l = t.count(u'.') <= 1 ? Currency::readDecimalText(t, v) : Currency::Leitura::NaoNumero;
    if (ok) *ok = l == Currency::Leitura::Ok;
    // never a wrapped amount: without `ok` to report it, the action stops
    if (l == Currency::Leitura::ForaDoLimite && !ok) throw EConversao(MensagemForaDoLimite(texto).toStdString());
    return l == Currency::Leitura::Ok ? v : Currency();
}

QString MensagemPontoSemMilhar(const QString &texto)
{
    return QStringLiteral("O valor \"%1\" não é válido: o ponto separa os milhares, em grupos de três dígitos, e os "
                          "centavos vêm depois da vírgula (por exemplo 1.234,56).")
        .arg(texto.trimmed().left(40));
}

QString MensagemLidoForaDoLimite(const QVariant &valor, const QString &coluna)
{
    const QString v = valor.toString().trimmed().left(40);
    if (coluna.isEmpty())
        return QStringLiteral("O valor %1 lido da base de dados está fora do limite dos valores (até %2) e não foi lido.")
            .arg(v, Currency::maiorLidoTexto());
    // The arguments go in with one arg call, which replaces all markers in a single pass, so a
    // "%2" inside the value or column name stays as text.
    return QStringLiteral("O valor %1 da coluna \"%2\" está fora do limite dos valores (até %3) e não foi lido.")
        .arg(v, coluna, Currency::maiorLidoTexto());
}

QString MensagemForaDoLimite(const QString &texto)
{
    return QStringLiteral("O valor \"%1\" está fora do limite aceito (até %2).")
        .arg(texto.trimmed().left(40), Currency::maximoTexto());
}

// True only for a number beyond the limit; a text that is no number gives false. The grouping of
// the dots is not looked at.
bool ForaDoLimite(const QString &texto)
{
    QString t = texto.trimmed();
    t.remove(u'.');
    t.remove(u'%');
    t.replace(u',', u'.');
    Currency v;
    return Currency::readDecimalText(t.trimmed(), v) == Currency::Leitura::ForaDoLimite;
}

// Zero or negative decimais means 2, and more than 4 is cut to 4. With exato the extra decimals
// are dropped before formatting, so 1,239 at two places gives "1,23".
QString CurrToStr2(int decimais, bool exato, Currency valor)
{
    if (decimais <= 0) decimais = 2;
    decimais = std::min(decimais, 4);
    if (exato) valor = valor.truncated(decimais);
    return formata(valor, decimais, true);
}

QString CurrToStr2(int decimais, Currency valor) { return CurrToStr2(decimais, false, valor); }
QString CurrToStr2(Currency valor, int decimais) { return CurrToStr2(decimais, false, valor); }

// A whole value is written without decimals whatever decimais says: 5 gives "5", while 1234,5 at
// two places gives "1234,50". Unlike in CurrToStr2, 0 decimals is honoured.
QString fCurrStr(int decimais, Currency valor)
{
    if (valor.raw() % Currency::Scale == 0) return QString::number(valor.toInt());
    return formata(valor, std::clamp(decimais, 0, 4), false);
}

Currency RoundTo(int decimais, Currency valor) { return valor.rounded(std::clamp(decimais, 0, 4)); }
Currency ArredondaValor(int decimais, Currency valor) { return RoundTo(decimais, valor); }
Currency ArredondaValor(Currency valor, int decimais) { return RoundTo(decimais, valor); }

// Blank is a valid 0. A text such as "1.234" or "12a", or a number too big for an int, gives 0
// with ok false, so a caller without ok cannot tell it from a real zero.
int StrToInt2(const QString &texto, bool *ok)
{
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        if (ok) *ok = true;
        return 0;
    }
    bool valido = false;
    const int v = t.toInt(&valido);
    if (ok) *ok = valido;
    return valido ? v : 0;
}

// Signs and separators go too, so "-1,50" becomes "150"; this suits codes and document numbers,
// not amounts.
QString soNumero(const QString &texto)
{
    QString s;
    s.reserve(texto.size());
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9') s += c;
    return s;
}

QString rStr(int largura, const QString &texto, QChar preenche) { return ajusta(texto, largura, preenche, true); }
QString rStr(const QString &texto, int largura, QChar preenche) { return ajusta(texto, largura, preenche, true); }
QString lStr(int largura, const QString &texto, QChar preenche) { return ajusta(texto, largura, preenche, false); }
QString lStr(const QString &texto, int largura, QChar preenche) { return ajusta(texto, largura, preenche, false); }

void SeparaTexto(QStringList &lista, const QString &texto, const QString &separador)
{
    lista.clear();
    // QString::split would cut between all characters on an empty separator, so the text is kept
    // whole instead.
    if (separador.isEmpty()) {
        lista.append(texto);
        return;
    }
    // Empty parts keep their place, so fields can be read by position: "a;;b" split at ";" gives
    // three items.
    lista = texto.split(separador, Qt::KeepEmptyParts);
}

QStringList SeparaTexto(const QString &texto, const QString &separador)
{
    QStringList l;
    SeparaTexto(l, texto, separador);
    return l;
}

QString RemoveAcentos(const QString &texto)
{
    // An empty text or one of only white space comes back empty, its blanks not kept.
    if (std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isSpace(); })) return QString();
    // The two strings are read in parallel, character i of the first becoming character i of the
    // second, so they must stay the same length and order. "&" turns into "e".
    static const QString de = QStringLiteral("çÇàÀãÃáÁéÉíÍóÓõÕôÔüÜúÚÊêºª&");
    static const QString para = QStringLiteral("cCaAaAaAeEiIoOoOoOuUuUEeoae");
    static const QString permitidos = QStringLiteral(" %()*,-./:|");
    // a text of only what stays as it is (the common case) is itself
    const auto fica = [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
               (c.unicode() < 0x80 && permitidos.contains(c));
    };
    if (std::all_of(texto.cbegin(), texto.cend(), fica)) return texto;
    QString s;
    s.reserve(texto.size());
    for (QChar c : texto) {
        if (fica(c)) {
            s += c;
            continue;
        }
        // A character that is neither allowed nor in the table is dropped, so the result can be
        // shorter than the text: "Pão; 1" becomes "Pao 1".
        const qsizetype i = de.indexOf(c);
        if (i >= 0 && fica(para[i])) s += para[i];
    }
    return s;
}

QString RetornarMes(int mes)
{
    static const char *const nomes[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho",
                                        "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
    return mes >= 1 && mes <= 12 ? QString::fromUtf8(nomes[mes - 1]) : QString();
}

// Days run from 1 for Sunday to 7 for Saturday, unlike QDate::dayOfWeek(), where 1 is Monday.
// Outside that range the result is a message, not an empty text.
QString RetornarSemana(int dia)
{
    static const char *const nomes[] = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};
    return dia >= 1 && dia <= 7 ? QString::fromUtf8(nomes[dia - 1]) : QStringLiteral("Semana inválida.");
}

// Profit as a percentage of cost: cost 80 and sale 100 give 20 * 100 / 80 = 25, and a sale below
// cost gives a negative rate. A zero cost would divide by zero, and a zero sale is answered with 0
// rather than -100.
Currency PercLucroSobreCusto(Currency custo, Currency venda)
{
    if (custo.isZero() || venda.isZero()) return Currency();
    // Multiplying before dividing keeps more of the four decimals: a profit of 1 on a cost of 3 is
    // worked out as 100 / 3, not as 0,3333 times 100.
    return (venda - custo) * Currency(100) / custo;
}
