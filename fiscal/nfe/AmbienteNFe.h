// The common ground of every exchange with the sending service (UniNFe):
// the folders of the branch an operation is for, the run's NF-e environment
// with the answers of the last sending, the names of the request and answer
// files, the readers of answer files and the bounded wait for an answer.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

// The run's NF-e environment (one instance, AmbienteNFe()).
struct tNFeAmbiente
{
    // Folders of the branch loaded last, each ending in "/".
    QString PastaInstalacao, PastaEnvio, PastaRetorno, PastaBackup;
    int Ambiente = 2;       // tpAmb: 1 production, 2 homologation
    int TipoEmissao = 1;    // tpEmis
    bool AmbienteAvisado = false;
    // The branch the folders were loaded for.
    int CodFilial = 0;
    QString CnpjFilial;     // digits
    QString UFFilial;

    // Answers of the last sending; empty / 0 when not obtained.
    QString Chave;
    int Lote = 0;
    QString Recibo, Protocolo;

    QString ImpressoraDanfe;            // printer of the next DANFE (empty: the utility's default)
    bool ExibirDanfeAposEnvio = false;  // preview the DANFE after an authorisation
};
tNFeAmbiente &AmbienteNFe();

// Clears the DANFE printer of the environment when it goes out of scope:
// a printer chosen for one print is not used again by the next.
struct tLimpaImpressoraDanfe
{
    tNFeAmbiente &a;
    ~tLimpaImpressoraDanfe() { a.ImpressoraDanfe.clear(); }
};

// Loads the folders of the note's branch (0: the current branch) into the
// environment, warns once per run which environment is configured, and
// aborts after saying which folder is missing.
void CarregaAmbienteNFe(int codigoNota);
// The same for a branch given by its code (0: the current branch).
void CarregaAmbienteNFeFilial(int codfil);

// The longest wait for an answer of the service, in milliseconds: the
// setting NfeTempoEspera (seconds), 120 s when not set. A value given here
// (tests, above 0) takes its place; 0 goes back to the setting.
int EsperaMaximaNFe();
void SetEsperaMaximaNFe(int ms);

// Waits, keeping the screens alive, until one of the files exists; the
// first that exists, or empty when the longest wait ran out. `aCada`, when
// given, runs on each pass with the seconds left.
QString AguardaArquivosNFe(const QStringList &arquivos, const std::function<void(int segundosRestantes)> &aCada = {});
// "O UniNFe não respondeu em N segundos.": the tail of the messages of a
// wait that ran out.
QString SemRespostaNFe();

// Writes a request for the service: first under the name with ".tmp" in
// place of its extension, then renamed to `arquivo`, so the service never
// reads half a request. Lines end in CR LF. Aborts with a message when the
// file cannot be written.
void GravaPedidoNFe(const QString &arquivo, const QStringList &linhas);

// The text between the `ocorrencia`-th (from 1) opening tag and its closing
// tag, tag names without regard to case; empty when there is no such
// occurrence. The tag may be given with or without "<" ">".
QString LeTagTexto(const QString &texto, const QString &tag, int ocorrencia = 1);
// The same over a file read whole (lines joined without separators), with
// up to 60 attempts 500 ms apart; a file still unreadable then raises
// std::runtime_error. `apagar` deletes the file afterwards.
QString LeTagArquivo(const QString &arquivo, const QString &tag, bool apagar = false, int ocorrencia = 1);
// The whole text, each line followed by a line feed; empty when the file
// does not exist. Up to 51 attempts 500 ms apart while it cannot be read.
QString LeArquivoTexto(const QString &arquivo, bool apagar = false);

// The access key of a key answer ("cStat=01" ... "ChaveNFe=NFe3526..."):
// the digits on the line after the first "CHAVENFE".
QString ChaveDaRespostaNFe(const QString &resposta);

// File names of the NF-e exchange.
// base: code as six digits + "_" + CNPJ digits + "_001_" + dd_MM_yyyy + "-nfe."
QString BaseArquivoNFe(int codigoNota, const QString &cnpj, const QDateTime &emissao);
// batch and receipt as fifteen digits.
QString NumeroArquivoNFe(const QString &numero);
// yyyyMMddThhmmss of the moment.
QString CarimboNFe(const QDateTime &momento);
// B + "Autorizados/" + yyyymm + "/" + KEY + "-procNFe.xml".
QString ArquivoAutorizadoNFe(const QString &chave, const QDate &mes);

