// The NF-e services besides sending, each one request file for UniNFe and
// the reading of its answer: service status of a state, voiding of a note's
// number, correction letter (CC-e) with its printed letter, cancel event,
// situation query of a key, the DANFE through UniDANFE; and the small note
// routines other subsystems call (note and exit-ledger cancellation, the
// modulo-11 digit, the digits-in-list test).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Asks the service whether the state's NF-e web service answers; with
// `mostra` shows the reason and version read. False on an error answer,
// no answer or any failure.
bool StatusServicoNFe(const QString &uf, bool mostra);

// Voids the note's own number (from it to itself). `lote`: the fixed
// reason "Inutilização em lote" and no message per note; otherwise the
// reason is asked. True when the service answered with a result file.
bool InutilizaNFe(int codigoNota, bool lote);

// Registers a correction letter (event 110110): its sequence is the
// note's letters + 1; an accepted letter (135, 136) becomes a fc_cce row
// and is printed. False when refused or not answered.
bool EnviarCCe(int codigoNota, const QString &correcao);

// The cancel event (110111) of an authorised NF-e; the reason is asked.
// The situation query then decides the note's situation.
bool CancelarNFe(const QString &chave, const QString &protocolo);

// Queries the situation of the key (asked when empty) and books it on the
// note: 100 authorised, 101 (or a cancellation event) cancelled with its
// exit-ledger rows, 102 voided, 110/301 denied, anything else rejected
// (the note stays as it is). Returns the cStat read, -1 for an error
// answer, 0 when the service did not answer.
int ConsultaSituacaoNFe(const QString &chave, bool mostra);
// An authorised note enters the exit book (the note register left it out
// while it waited for the authority). Runs inside the caller's transaction,
// in a savepoint of its own: a note whose record cannot be written keeps its
// authorisation, and the person is told to write its books again from the
// notes consult: the text to show once the transaction is over comes back
// (empty when the record was written).
QString EscrituraNFeAutorizada(int nota);
// The access key of a situation query: `informada` trimmed, or when empty
// the key the person types; none aborts with "Chave não informada ou
// inválida.".
QString ChaveDaConsultaSituacao(const QString &informada);
// The exchange of a situation query with UniNFe, alike for NF-e and MDF-e:
// drops the earlier answers of `chave`, writes the request `pedido` with
// `linhas`, waits for the answer ("<chave>-sit.xml") or the error
// ("<chave>-ped-sit.err"). No answer in time: the request is withdrawn, the
// message shown when `mostra`, 0. An error file: its text shown when
// `mostra`, -1. An answer: its text (lines joined, the file deleted) in
// `resposta`, 1. `documento` ("NF-e", "MDF-e") names it in the messages.
int TrocaSituacaoNFe(const QString &chave, const QString &pedido, const QStringList &linhas, const QString &documento,
                     bool mostra, QString &resposta);

// Starts UniDANFE (setting NfeUnidanfe) on the authorised XML of the key,
// without waiting. `continuar`: a missing XML or utility only warns and
// the utility is still started; otherwise it aborts. The printer
// (ImpressoraDanfe of the environment) is cleared afterwards.
void ImprimirDanfeNFe(const QString &chave, bool visualizar, bool imprimir, bool continuar);
// The start of UniDANFE behind it, for any authorised XML: `faltaXml` is
// said when the file is missing; an e-mail, when valid, goes along.
void IniciaUniDanfe(const QString &xml, const QString &faltaXml, bool visualizar, bool imprimir, bool continuar,
                    const QString &email = QString());

// Prints the correction letter of the highest batch of the note, through the
// print the fiscal screens install (without it "Função indisponível neste
// momento.").
void ImprimirCCe(int codigoNota);
void SetImpressaoCCe(std::function<void(int codigoNota)> imprime);

// The note and its exit-ledger rows cancelled (posicao and nfe_sit "C"),
// in its own transaction unless one is open.
void CancelaNotaFiscal(int codigoNota);
// The NFC-e exit-ledger row (species 65) of number, series and branch cancelled.
void CancelaRegistroSaida(int numero, const QString &serie, int codfil);

// The modulo-11 digit (weights 2 to 9 from the right; 10 and 11 give 0) of
// a text of digits; "X" when it holds any other character.
QString DigitoModulo11(const QString &digitos);
// True when the digits of `texto` do not occur in `lista` (no digits: true).
bool NumerosForaDaLista(const QString &texto, const QString &lista);

// How outside programs are started: program and argument list, never a
// shell. Tests record the call instead; nullptr restores the real start.
using IniciadorPrograma = std::function<bool(const QString &programa, const QStringList &argumentos)>;
void SetIniciadorProgramaNFe(IniciadorPrograma f);
