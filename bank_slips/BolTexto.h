// Text rules of slips and bank files: Windows-1252 with CR LF, Latin-1 capitals,
// the fixed-width field formatter and the Brazilian money and date texts.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include "bank_slips/BolMoeda.h"

// Characters outside Windows-1252 become "?".
QByteArray ParaWindows1252(const QString &texto);
// The same, appended to `destino`, or written at `destino` (one byte per
// character of `texto`).
void AcrescentaWindows1252(QByteArray &destino, QStringView texto);
void AcrescentaWindows1252(char *destino, QStringView texto);
QString DeWindows1252(const QByteArray &bytes);

// Lines joined with CR LF after each one, in Windows-1252.
QByteArray LinhasParaArquivo(const QStringList &linhas);
// Lines of a file in Windows-1252, split on CR LF, LF or CR; a final line
// break does not make an empty last line.
QStringList LinhasDeArquivo(const QByteArray &bytes);

// Upper case as Windows does it for Latin-1 text: accented letters keep their
// accents, and letters without a one-character capital (ß, µ) stay.
QString MaiusculasLatin1(const QString &texto);

// The field formatter of every bank file and free field: capitals, trimmed,
// accents folded, other signs blanked, then cut or padded to `tamanho`.
// With `aDireita` the text is left-aligned (padded on the right, first
// characters kept); without it right-aligned (padded on the left, last
// characters kept).
QString FormatarTamanhoFixo(const QString &texto, int tamanho, bool aDireita, QChar preenchimento);
// The two forms of it that bank files use most: a number field (zeros on
// the left) and a text field (blanks on the right).
inline QString NumeroFixo(const QString &texto, int tamanho) { return FormatarTamanhoFixo(texto, tamanho, false, u'0'); }
inline QString TextoFixo(const QString &texto, int tamanho) { return FormatarTamanhoFixo(texto, tamanho, true, u' '); }

// A number field that is never cut: a value whose digits do not fit
// (beyond leading zeros) fails with EBolNumeroLongo, since its last digits
// alone are another number (another title, another date at the bank).
QString NumeroSemCorte(const QString &texto, int tamanho);

// Lays `valor` into the digit places ("0") of `mascara`, from the left;
// places the value does not reach stay blank.
QString FormatarMascara(const QString &mascara, const QString &valor);

// "1.234,56" whatever the machine's locale.
QString FormatarValorBR(TBolMoeda valor);
// "dd/mm/yyyy"; an empty date gives an empty text.
QString FormatarDataBR(const QDate &data);
