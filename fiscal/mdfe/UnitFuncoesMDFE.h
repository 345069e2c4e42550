// The MDF-e (road cargo manifest, model 58): the XML document of one
// `fc_mdfe` row, the UniNFe folders of its branch and the access key
// request. One manifest is handled at a time; the unit keeps the current
// key between the key request and the document (and the exchange after it).
#pragma once

#include <QString>

// Loads the UniNFe folders of the manifest's branch (0: the current branch)
// into the NF-e environment (AmbienteNFe). Aborts, after saying why, when a
// folder is missing.
void CarregaAmbienteMDFe(int codigo);


// Asks UniNFe for the manifest's access key through the exchange folders
// and stores it (usp_AtuMDFe_Chave). Empty when the exchange failed (its
// message already shown) or the manifest does not exist.
void ObterChaveMDFe(int codigo, QString &chave);
// Waits for the key answer (stem + "txt" / stem + "err" in the return folder).
void AguardaChaveMDFe(const QString &stem, QString &chave);
void AtuMDFeChave(int codigo, const QString &chave);

// The key of the last exchange or build.
QString ChaveMDFeAtual();
void SetChaveMDFeAtual(const QString &chave);

// True for 44 digits whose last one is the modulo-11 check digit of the others.
bool ChaveMDFeValida(const QString &chave);

// Builds the MDF-e XML (layout 3.00) of the manifest and saves it to
// `arquivo`, overwriting it. A manifest already authorised, cancelled or
// closed keeps its stored key; any other asks UniNFe for a new one.
void GerarMDFeXml(int codigo, const QString &arquivo);

// The groups under infMDFe, written in this order by GerarMDFeXml on the
// document under construction.
void MDFeXml_Ide(int codigo);
void MDFeXml_Emit(int codigo);
void MDFeXml_InfModal(int codigo);
void MDFeXml_InfDoc(int codigo);
void MDFeXml_Tot(int codigo);
void MDFeXml_InfAdic(int codigo);

// The layout's body-type code ("00" to "05") of the register's ("01" to
// "06"); any other value unchanged.
QString TipoCarroceriaMDFe(const QString &armazenado);

// The routines usp_AtuMDFe_Chave, usp_AtuMDFe_Lote and usp_AtuMDFe_Recibo.
void RegistraRotinasMDFe();

// Event documents (cancellation 110111, closure 110112) of an authorised
// manifest, saved to `arquivo`.
bool GerarEventoCancelamentoMDFe(int codigo, const QString &arquivo);
bool GerarEventoEncerramentoMDFe(int codigo, const QString &arquivo);
// Hands the event to UniNFe and books its answer: accepted (135), the
// cancellation marks the manifest cancelled ("C" in posicao and status),
// the closure marks it closed ("E") and keeps the closure protocol; a
// closure already registered (631) marks it closed too.
bool CancelarMDFe(int codigo, const QString &arquivoTrabalho);
bool EncerrarMDFe(int codigo, const QString &arquivoTrabalho);

// The batch and receipt of the last sending (usp_AtuMDFe_Lote / _Recibo).
void AtuMDFeLote(int codigo, int lote);
void AtuMDFeRecibo(int codigo, const QString &recibo);

// Hands the manifest's XML (moved out of `arquivo`) to UniNFe and follows it
// through batch, receipt and protocol: an authorisation (100) marks it
// authorised and closed for editing with its protocol; any other answer is
// shown when `mostraFalha` and the situation query brings the manifest in
// line with the portal. False when no batch or no receipt came.
bool EnviarMDFe(int codigo, const QString &arquivo, bool mostraFalha);
// The answers of a sending, each waited for (bounded) in the return folder:
// the batch (0 when none), the receipt and the protocol (empty when none).
int AguardaLoteMDFe();
QString AguardaReciboMDFe();
QString AguardaProtocoloMDFe();
// The batch, receipt and protocol of the last sending.
int LoteMDFeAtual();
QString ReciboMDFeAtual();
QString ProtocoloMDFeAtual();

// Queries the situation of the key (asked when empty) and books it: 100
// authorised (with the protocol), any other code its letter in nfe_sit
// ("C" 101, "I" 102, "D" 110 / 301, "R" otherwise). The cStat read; 0 when
// no answer came (the request withdrawn), -1 on an error answer.
int ConsultarSituacaoMDFe(const QString &chave, bool mostra);

// Starts UniDANFE on the authorised manifest of the key (the DAMDFE) or on
// its cancellation event, without waiting. With `somenteAviso` a missing
// XML or utility only warns and the utility is still started.
void ImprimirDamdfe(const QString &chave, bool visualizar, bool imprimir, bool somenteAviso);
void ImprimirCancelamentoMDFe(const QString &chave, bool visualizar, bool imprimir, bool somenteAviso);
