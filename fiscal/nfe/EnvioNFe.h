// Sending one NF-e through UniNFe's folders: the text file is handed over,
// then key, batch, receipt and protocol are read from the answer files and
// stored on the note as they come.
#pragma once

#include <QString>
#include <functional>

// Hands the generated text file to UniNFe and follows it to the protocol.
// True when the protocol stage was reached (the note's situation is then
// booked, by the answer or by the situation query); false when no key, no
// batch or no receipt was obtained (what came before stays stored). With
// `mostraErros` a rejection at the protocol stage is shown.
bool EnviarNFe(int codigoNota, const QString &arquivo, bool mostraErros);

// The stored routines usp_AtuNf_Chave, usp_AtuNf_Lote and usp_AtuNf_Recibo.
void AtuNfChave(int codigoNota, const QString &chave);
void AtuNfLote(int codigoNota, int lote);
void AtuNfRecibo(int codigoNota, const QString &recibo);

// Sends an authorised XML for custody and gives back the service's answer
// text (the NFC-e library installs it; the NF-e sending and the finished
// goods receipt call it).
std::function<QString(const QString &arquivo)> &EnviaXmlNotaSeguraNFe();

// The NF-e exchange's start-up: installs the note register's sending hook.
void RegistraEnvioNFe();
