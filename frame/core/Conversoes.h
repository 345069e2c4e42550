// Text and money conversions shared by every screen and routine. Money texts
// are Brazilian ("1.234,56") whatever the machine's locale.
#pragma once

#include "frame/core/Currency.h"

#include <QString>
#include <QStringList>
#include <stdexcept>

// A text that should have been a number; what() is a Portuguese message.
class EConversao : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Money text to Currency: blanks around, "." thousand separators and "%"
// ignored, "," as the decimal comma; 0 for an empty text. A text that is not a
// number also gives 0 (`ok`, when given, tells the two apart). A number beyond
// Currency::MaximoRaw is never taken: `ok` false and 0, or, without `ok`,
// EConversao with MensagemForaDoLimite. Nor is a text whose dots do not group
// thousands ("12.34", "1.2.3", "0.500"): `ok` false and 0, or, without `ok`,
// EConversao with MensagemPontoSemMilhar.
Currency StrToCurr2(const QString &texto, bool *ok = nullptr);
// "O valor "12.34" não é válido: o ponto separa os milhares, …"
QString MensagemPontoSemMilhar(const QString &texto);
// "O valor "…" está fora do limite aceito (até 99.999.999.999.999,9999)."
QString MensagemForaDoLimite(const QString &texto);
// "O valor 9223372036854775807 da coluna "valor" está fora do limite dos
// valores (até 922.337.203.685.477,5807) e não foi lido." (without a column:
// "… lido da base de dados …").
QString MensagemLidoForaDoLimite(const QVariant &valor, const QString &coluna);
// True when the money text is a number beyond the limit (StrToCurr2's `ok`
// false for that reason and not for a text that is no number).
bool ForaDoLimite(const QString &texto);

// Money text with thousand separators: "1.234,56". `decimais` 0 means the
// default of two; with `exato` the value is cut to the decimals instead of
// rounded. The value-first form serves the callers that write it that way.
QString CurrToStr2(int decimais, bool exato, Currency valor);
QString CurrToStr2(int decimais, Currency valor);
QString CurrToStr2(Currency valor, int decimais = 2);

// Whole values without decimals ("5"), others with `decimais` ("5,25"); no
// thousand separators.
QString fCurrStr(int decimais, Currency valor);

// Rounded to `decimais` (0..4) places, halves away from zero. ArredondaValor
// is the same rounding; both argument orders are in use.
Currency RoundTo(int decimais, Currency valor);
Currency ArredondaValor(int decimais, Currency valor);
Currency ArredondaValor(Currency valor, int decimais);

// Trimmed text to integer; 0 for an empty text and for a text that is not a
// whole number (`ok` tells them apart).
int StrToInt2(const QString &texto, bool *ok = nullptr);

// The digits 0-9 of the text, in order.
QString soNumero(const QString &texto);

inline QString iif(bool condicao, const QString &seVerdade, const QString &seFalso)
{
    return condicao ? seVerdade : seFalso;
}
inline int iifn(bool condicao, int seVerdade, int seFalso) { return condicao ? seVerdade : seFalso; }
inline Currency iifCurr(bool condicao, Currency seVerdade, Currency seFalso)
{
    return condicao ? seVerdade : seFalso;
}

// Padded on the right (rStr) or on the left (lStr) with `preenche` to
// `largura`, a longer text cut to its first `largura` characters. Both
// argument orders are in use.
QString rStr(int largura, const QString &texto, QChar preenche = u' ');
QString rStr(const QString &texto, int largura, QChar preenche = u' ');
QString lStr(int largura, const QString &texto, QChar preenche = u' ');
QString lStr(const QString &texto, int largura, QChar preenche = u' ');

// Clears `lista` and fills it with the pieces of `texto` between separators;
// empty pieces are kept and the last piece counts ("a;;b" gives "a", "", "b";
// "" gives one empty piece).
void SeparaTexto(QStringList &lista, const QString &texto, const QString &separador);
QStringList SeparaTexto(const QString &texto, const QString &separador);

// Accented letters to plain ones ("º" "o", "ª" "a", "&" "e"), then every
// character other than blank, % ( ) * , - . / 0-9 : A-Z a-z | removed.
QString RemoveAcentos(const QString &texto);

// "Janeiro" .. "Dezembro" for 1..12, "Domingo" .. "Sábado" for 1..7.
QString RetornarMes(int mes);
QString RetornarSemana(int dia);   // "Semana inválida." outside 1..7

// The margin of `venda` over `custo` in percent, rounded to four decimals;
// 0 when either is 0.
Currency PercLucroSobreCusto(Currency custo, Currency venda);
