// The number, date and state-code formats of the NF-e text layout, and the
// one output text file the NF-e text and the UniNFe requests are written to.
#pragma once

#include "fiscal/nfe/RegistrosNFeTxt.h"
#include "frame/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// ---- output text file ---------------------------------------------------------
// One file at a time, in Windows-1252 with CR LF line ends. The lines go to a
// temporary file beside the final one; FechaArquivoNFe moves it to the final
// name only when every line was written, so UniNFe never picks up a
// truncated file.

// Creates the temporary file for `arquivo` (an earlier open one is dropped).
// False when it cannot be created. A `rascunho` is a scratch file that
// nothing reads afterwards: written and renamed the same way, but not
// forced to the disk before the rename.
bool AbreArquivoNFe(const QString &arquivo, bool rascunho = false);
// Appends one line (the lines reach the file a block at a time); false when
// a write to the file failed or no file is open (the file is then marked
// failed and FechaArquivoNFe will not hand it over).
bool EscreveLinhaNFe(const QString &linha);
// The same for the line of record `registro` with these values (see
// LinhaNFeTxt; throws std::logic_error on a wrong number of values).
bool EscreveLinhaNFe(const tRegistroNFeTxt &registro, std::span<const tValorNFeTxt> valores);
// Flushes and renames the temporary file to the final name (replacing an
// older file of that name). False, with nothing left at the final name,
// when a line or the rename failed.
bool FechaArquivoNFe();
// Drops the temporary file of a generation that did not complete.
void DescartaArquivoNFe();
// The final name of the open file, empty when none is open.
QString ArquivoNFeAberto();

// ---- formats --------------------------------------------------------------------

// The value with exactly `decimais` decimals, "." as separator, no grouping
// and no sign: -12.5 with 2 decimals gives "12.50".
QString ValorNFe(int decimais, Currency valor);
// The offset from UTC, "-03:00" or "+00:00", that this machine's local time
// has at `momento` (the zone's own rules, summer time included).
QString FusoHorarioDe(const QDateTime &momento);
// `momento` in local time as "YYYY-MM-DDThh:mm:ss" followed by its offset:
// the same instant reads the same whatever zone the machine is in.
QString DataHoraComFuso(const QDateTime &momento);
// DataHoraComFuso, but empty for 1900-01-01 00:00:00 and for a null value.
QString DataHoraNFe(const QDateTime &dataHora);
// "yyyy-mm-dd"; empty for a null date.
QString DataNFe(const QDate &data);
// Today as "yyyy-mm-dd".
QString DataAtualNFe();
// "hh:mm:ss".
QString HoraNFe(const QTime &hora);

// The two-digit IBGE code of a state abbreviation ("SP" 35). An unknown one
// warns "Estado desconhecido na tabela interna do IBGE: 'XX'." and gives 0.
int CodigoIBGEdaUF(const QString &uf);
// The abbreviation of an IBGE state code (43 "RS"). An unknown one warns
// "Estado desconhecido na tabela interna do IBGE com código N." and gives
// the empty text.
QString UFdoCodigoIBGE(int codigo);
