// The NFC-e component: its configuration (state, environment, certificate,
// folders, templates and server lists), the settings check that opens every
// web-service operation, schema validation by Mapping.txt, and the
// operations that talk to the state authority (send, consult, status,
// cancellation event, number voiding), over SOAP 1.2 with the client
// certificate or through the Integrador's folders. After an authorisation,
// a denial or a cancellation it keeps the recipient XML of the note.
//
// Every public operation runs in one frame: a start line, the work, and on
// failure an error line before the exception goes on unchanged. These
// diagnostic lines go to the program's local log only (never to an outside
// server), and no password, PIN or certificate secret ever appears in them.
#pragma once

#include "nfce/component/nfcNFCeAssinatura.h"
#include "nfce/component/nfcNFCeDanfce.h"
#include "nfce/component/nfcNFCeType.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace nfc {

namespace gov {
struct ConfiguracaoHttp;
}

class TnfcNFCe
{
public:
    TnfcNFCe();
    virtual ~TnfcNFCe() = default;
    TnfcNFCe(const TnfcNFCe &) = delete;
    TnfcNFCe &operator=(const TnfcNFCe &) = delete;

    static QString NamespaceNFe() { return QStringLiteral("http://www.portalfiscal.inf.br/nfe"); }
    static QString Versao() { return QStringLiteral("1.0.0.0"); }

    // ---- properties ----
    TVersaoManual VersaoManual() const { return FVersaoManual; }
    // Above vm60: EnfcNFCeVersaoManualException.
    virtual void SetVersaoManual(int v);
    const QString &UF() const { return FUF; }
    // Kept in upper case; a state the code list lacks is refused.
    virtual void SetUF(const QString &uf);
    QString CodigoUF() const;

    QString CNPJ;
    TAmbienteKind Ambiente = akHomologacao;
    TCertificadoKind TipoCertificado = ckFile;
    QString CaracteresRemoverAcentos =
        QStringLiteral("áéíóúàèìòùâêîôûäëïöüãõñçÁÉÍÓÚÀÈÌÒÙÂÊÎÔÛÄËÏÖÜÃÕÑÇºª");
    QString DiretorioTemplates;
    QString DiretorioEsquemas;
    QString ArquivoServidoresHom;
    QString ArquivoServidoresProd;
    QString DiretorioLog;
    QString DiretorioXmlDestinatario;
    QString DiretorioTemporario;
    bool ValidarEsquemaAntesEnvio = false;
    // Kept for the host; the server's certificate is checked whatever it says.
    bool IgnoreInvalidCertificates = false;
    bool ConexaoSegura = false;
    int TimeOut = 0;
    int MaxSizeLoteEnvio = 500; // kilobytes
    QStringList ErrosValidador;
    QString SectionINI = QStringLiteral("NFCE");
    TnfcCertStringNFCe NomeCertificado;
    QString CaminhoCertificado;
    // A folder of PKCS#12 files searched by the certificate's holder when
    // CaminhoCertificado is empty.
    QString PastaCertificados;
    QString ModuloPKCS11;
    QString Proxy, Usuario;
    QString IdCSRT, CSRT;
    bool DiagnosticMode = true;
    bool AtualizarArquivoServidores = true;
    // Where the server lists are fetched from (https only); empty: never
    // fetched, the installed files are used as they are.
    QString EnderecoServidoresProd;
    QString EnderecoServidoresHom;
    // Certificates that may sign the authority's and the download server's
    // (PEM); empty: the system's store.
    QString ArquivoAutoridades;
    QString SufixoCSCHomologacao;
    QString ArquivoQrCodeIni;
    TnfcIntegrador Integrador;
    TnfcEmailSettings EmailSettings;
    TDanfceSettings DanfceSettings;
    TOnLogEventNFCe OnLog;
    TOnCheckCertificateEventNFCe OnCheckCertificate;
    TOnXmlDestinatarioEvent OnXmlDestinatario;
    TOnXmlCanDestinatarioEvent OnXmlCanDestinatario;

    // Secrets: held in memory only, never logged or reported. The
    // installation keeps them in the frame's secrets store; CarregarSegredos
    // reads the ones it holds, GravarSegredos writes them back.
    QString Senha;            // proxy password
    QString SenhaCertificado; // PKCS#12 password
    QString PinCode;          // smart-card PIN
    void CarregarSegredos();
    bool GravarSegredos() const;

    const QString &DiretorioLogErro() const { return FDiretorioLogErro; }
    // An empty text means "LogErro"; the folder is created.
    void SetDiretorioLogErro(const QString &pasta);

    // ---- folders as used (absolute, "/"-separated, ending in "/") ----
    QString PastaLog() const;
    QString PastaXmlDestinatario() const;
    QString PastaTemplates() const;
    QString PastaEsquemas() const;
    virtual QString PastaTemplatesUF() const;

    // ---- shared operations ----
    // The template's text: the name as given when it is a file, else in the
    // per-UF folder, else in the manual-version folder.
    QString LoadTemplate(const QString &nome) const;
    // The server-list file of the environment (must exist).
    QString ArquivoServidores() const;
    QString ValorServidor(const QString &chave, const QString &padrao = {}) const;
    // The service address of `chave`; empty: EnfcNFCeAddressException.
    QString ServicoServidor(const QString &chave) const;
    // Refreshes the server lists from the configured addresses when they are
    // 4 hours old or more; a failure is logged and the files kept.
    void UpdateIniServidores();
    void ChecarParametros();
    // Validates against the schema Mapping.txt names for `comando`.
    void Validar(const QString &xml, const QString &comando);

    // ---- signing ----
    QString AssinarNota(const QString &lote);
    QString GetLinkQRCode(const QString &nota);

    // ---- DANFCE and certificate ----
    // `xml`: an authorised note's XML, a file holding it, or two file names
    // joined by "," (the note and its cancellation, printed as cancelled).
    // `modelo` empty: the DANFCE settings' layout of their format.
    void ImprimirDanfce(const QString &xml, const QString &impressora, const QString &modelo = {});
    void VisualizarDanfce(const QString &xml, const QString &modelo = {});
    // The configured certificate's end of validity.
    QDateTime GetVencimentoCertificado();
    // The holders of the certificates at hand (the folder's, else the
    // configured one).
    void ListarCertificados(QStringList *lista);
    // The SHA-1 hash of the certificate in use. Setting a hash chooses, among
    // the certificates of PastaCertificados, the one that has it (for signing
    // and for the web services), unless CaminhoCertificado names a file.
    QString HashCertificado();
    void SetHashCertificado(const QString &hash) { FHashCertificado = hash; }
    TnfcNFCeDanfce &Danfce();

    // ---- sending and consults ----
    QString EnviarNFSincrono(const QString &lote, const QString &nota, bool compactar = false);
    QString ValidarLoteParaEnvio(const QString &lote, const QString &nota);
    void ValidarTamanhoArquivoEnvio(const QString &lote);
    QString ConsultarNF(const QString &chave);
    QString StatusDoServico();
    bool ValidarArquivoXmlDestinatario(const QString &xml, QStringList *erros = nullptr);

    // ---- cancellation and voiding ----
    QString CancelarNF(const QString &chave, const QString &protocolo, const QString &justificativa,
                       const QString &dataHora, int sequencia, QString fuso = {}, QString idLote = {});
    QString InutilizarNF(const QString &id, const QString &ano, const QString &cnpj, const QString &modelo,
                         const QString &serie, const QString &numeroInicial, const QString &numeroFinal,
                         const QString &justificativa);
    QString GerarxmlDestinatarioInutilizacao(const QString &retorno, const QString &pedido);

    // ---- replies ----
    // retInutNFe when present, else the SOAP body's first child, else the
    // reply as it came.
    static QString DesembrulharResposta(const QString &resposta);
    // The Integrador's field 7, Base64-decoded; six fields or fewer: as it came.
    QString DecodificarRespostaIntegrador(const QString &resposta) const;
    // Drops `documento` into the input folder and waits for the answer of
    // the session in the output folder.
    QString TrocarComIntegrador(const QString &documento);
    // Pause between two readings of the Integrador's output folder (ms).
    int PausaIntegradorMs = 250;
    // Readings of the output folder the last exchange made.
    int UltimasPassagensIntegrador = 0;

    // The log file name of an exchange: time, session, kind.
    QString NomeArquivoLog(const QString &tipo) const;

private:
    struct Servico
    {
        QString endereco, acao, tagResultado, namespaceAlvo;
    };
    enum class Operacao { Envio, EnvioZip, Consulta, Status, Evento, Inutilizacao };
    Servico ServicoDe(Operacao op) const;
    int VersaoServico() const { return FVersaoManual == vm60 ? 4 : 3; }
    QString LayoutVersao() const;
    QString TpAmb() const { return Ambiente == akProducao ? QStringLiteral("1") : QStringLiteral("2"); }
    TnfcAssinaturaNFCe &Assinatura();
    gov::ConfiguracaoHttp ConfiguracaoHttp(bool comCertificado) const;
    void CarregarCertificado();
    void ValidarLote(const QString &lote, const QString &nota, QString &pedido);
    QString ChamarServico(Operacao op, const QString &envelope);
    QString PreencherEnvelope(const QString &modelo, const QString &pedido, const Servico &s) const;
    QString GravarLog(const QString &conteudo, const QString &tipo, const QString &chave) const;
    void GravarMarcadores(const QString &arquivoLog);
    void GerarXmlDestinatario(const QString &chave, const QString &arquivoLogRetorno);
    QString MetodoIntegrador(const QString &metodo) const;
    QString LerSaidaIntegrador(const QString &arquivo) const;

    // The operation frame and its reports (local log only).
    template <class F> auto Executar(const char *operacao, F &&trabalho) -> decltype(trabalho());
    void Relatar(const QString &texto) const;
    void RelatarResultado(const char *operacao, const QString &resposta, const QString &pai = {}) const;
    void RelatarTempo(const char *operacao, const QElapsedTimer &t, const char *alvo) const;

    TVersaoManual FVersaoManual = vm50;
    QString FUF;
    QString FDiretorioLogErro;
    TnfcAssinaturaNFCe FAssinatura;
    std::unique_ptr<TnfcNFCeDanfce> FDanfce;
    QString FHashCertificado;
    // The DANFCE component loaded with the parameter rows and the text to
    // print (the note, or the note with its cancellation).
    void PrepararDanfce(const QString &entrada, const QString &modelo, const QString &impressora, bool imprimir);
};

} // namespace nfc
