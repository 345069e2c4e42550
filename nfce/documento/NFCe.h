// The NFC-e issuing controller: the NFC-e folder tree, the environment of
// nfce.ini, off-line contingency, the preparation and signing of a sale's
// note, the send with one retry, the evaluation of the reply and its record
// as an event of the sale; cancellation and voiding; the DANFCE and the
// transfer of the XML files to the backup folder. Loading a sale and storing
// an event need the database: tNFCeDao (NFCeDao.h) does both, and callers
// always create one.
#pragma once

#include "frame/core/Currency.h"
#include "nfce/component/nfcNFCe.h"
#include "nfce/component/nfcNFCeDataSets.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

// A failure of the controller; its text is shown as it stands.
class ENFCe : public std::runtime_error
{
public:
    explicit ENFCe(const QString &texto) : std::runtime_error(texto.toStdString()), texto_(texto) {}
    const QString &texto() const { return texto_; }

private:
    QString texto_;
};

// The text of any failure (ours, the component's, the SQL layer's).
QString TextoDaFalha(const std::exception &e);

struct tDadosCertificado
{
    QString Filial;
    QString TipoCertificado;   // "A3" a smart card
    QString NomeCertificado;
    QDateTime Vencimento;
};

// The nine parts of a 44-digit access key.
struct tDadosChaveNFe
{
    QString cUF, AAMM, CNPJ, mod, serie, nNF, tpEmis, cNF, cDV;
};

class tNFCe
{
public:
    // Folders, environment, data sets and component. No environment in
    // nfce.ini (or one that names neither production nor homologation):
    // "Ambiente de NFC-e não configurado." and the action aborts.
    tNFCe();
    virtual ~tNFCe();
    tNFCe(const tNFCe &) = delete;
    tNFCe &operator=(const tNFCe &) = delete;

    // ---- replaceable services ----
    // The Internet check (tUtil::VerificaConexaoInternet unless replaced).
    static std::function<bool()> &VerificadorInternet();
    static bool InternetDisponivel();
    // Told when the controller enters or leaves contingency (the main
    // window's status bar shows it).
    static std::function<void(bool)> &AvisoContingencia();
    // The installed printers' names (the report engine's, unless replaced).
    static std::function<QStringList()> &ListaImpressoras();

    // ---- module values ----
    // Change and amount received of the last send (the DANFCE reads them).
    static Currency ValorTroco, ValorRecebido;
    // Written into infCpl of every note built from a sale.
    static QString InformacoesAdicionais;

    // ---- environment and certificate ----
    QString VersaoComponente() const;
    void ListarCertificados(QStringList &lista);
    bool CertificadoExiste(const QString &nome);
    QString NomeCompletoCertificado(const QString &nome);
    void GetDadosCertificado(tDadosCertificado &dados) const { dados = dadosCertificado_; }
    bool EmHomologacao() const { return ambiente_.trimmed() == QLatin1String("2"); }
    bool EmProducao() const { return ambiente_.trimmed() == QLatin1String("1"); }
    QString LerNfceIni(const QString &chave) const;
    QString AcessarNfceIni(const QString &chave, const QString &valor);

    // ---- issuing ----
    void PrepararNFCe(int venda, bool forcaContingencia);
    bool EnviarNFCe(int venda, Currency troco, Currency recebido);
    bool VerificarServico();
    bool ConsultarNota(const QString &chave);
    void ConsultarCStat(const QString &chave, QString &cStat);
    void SalvarEvento(const QString &resposta, int venda);
    bool ExisteXmlContingencia(const QString &chave) const;

    // ---- cancellation and voiding ----
    bool CancelarOuInutilizar(int venda, const QString &chave, int serie, int numeroInicial, int numeroFinal,
                              const QString &justificativa);
    bool CancelarPorChave(int venda, const QString &chave, const QString &protocolo, const QString &justificativa);
    bool CancelarInutilizarNota(int venda, const QString &chave, int serie, int numeroInicial, int numeroFinal,
                                const QString &protocolo, const QString &justificativa);
    bool InutilizarFaixa(const QString &ano, int serie, int numeroInicial, int numeroFinal,
                         const QString &justificativa);
    void ConsultarGravandoResposta(const QString &chave);
    static void DecomporChave(const QString &chave, tDadosChaveNFe &dados);
    // True when `serie` is in the list of series kept apart from NFC-e
    // (cancelling and voiding leave those alone).
    static bool SerieForaNFCe(int serie);

    // ---- DANFCE and backup ----
    void EmitirDanfce(const QString &nome);
    void ProduzirDanfce(const QString &nome, bool imprimir, int copias);
    QDate DataAutorizacao(const QString &chave);
    void TransferirXmls();

    // ---- status lists and helpers ----
    static QString CStatsNaoProcessados() { return QStringLiteral("000"); }
    static QString CStatsAutorizados() { return QStringLiteral("100,150"); }
    static bool CStatNaoProcessado(const QString &cStat);
    static bool CStatAutorizado(const QString &cStat);
    // True when `codigo` is one of the codes of `lista` (separated by ";" or
    // ","), compared whole.
    static bool CodigoNaLista(const QString &codigo, const QString &lista);
    static QString TextoEntreTags(const QString &texto, const QString &abre, const QString &fecha);
    static QString FormataValor(int decimais, Currency valor);
    static QString GerarCodigoNumerico(const QTime &agora = QTime::currentTime());
    static QString FiltrarCaracteres(const QString &texto);
    static void GravarArquivoTexto(const QString &arquivo, const QString &texto);

    // ---- state ----
    const QString &PastaNFCe() const { return pastaNFCe_; }
    const QString &PastaContingencia() const { return pastaContingencia_; }
    const QString &PastaBackup() const { return pastaBackup_; }
    const QString &PastaDestinatario() const { return pastaDestinatario_; }
    const QString &ArquivoEnvio() const { return arquivoEnvio_; }
    const QString &ArquivoResposta() const { return arquivoResposta_; }
    const QString &ImpressoraDanfce() const { return impressoraDanfce_; }
    const QString &DocumentoAtual() const { return documento_; }
    const QString &ChaveAcesso() const { return chave_; }
    bool EmContingencia() const { return contingencia_; }
    nfc::TnfcNFCe &Componente() { return *componente_; }
    nfc::TnfcNFCeDataSets &DataSets() { return *dataSets_; }

protected:
    virtual void CarregaDataSet(int venda) = 0;
    virtual void GravarDadosEvento(int venda, const QString &registro, bool homologacao, const QString &chave,
                                   const QString &protocolo, const QString &cStat, const QString &motivo,
                                   const QString &numero, const QString &serie, const QDateTime &dataHora) = 0;

    void SetContingencia(bool ligada);
    // A moment as the note writes it: local time with the offset this
    // machine's zone has at that moment.
    static QString DataHoraNFCe(const QDateTime &momento);
    QString ArquivoNaPasta(const QString &pasta, const QString &nome) const;

    QString pastaNFCe_;
    QString ambiente_;
    QString impressoraDanfce_;
    QString arquivoEnvio_;
    QString arquivoResposta_;
    tDadosCertificado dadosCertificado_;
    QString pastaContingencia_;
    QString pastaBackup_;
    QString documento_;
    std::unique_ptr<nfc::TnfcNFCeDataSets> dataSets_;
    std::unique_ptr<nfc::TnfcNFCe> componente_;
    bool contingencia_ = false;
    QString chave_;
    QString pastaDestinatario_;

private:
    void CarregarAmbiente();
    // Copies `origem` into `pasta` unless a file of that name is there;
    // true when the copy exists afterwards.
    static bool CopiaSemSobrescrever(const QString &origem, const QString &pasta, const QString &nome);
    // A month folder name taken from a date text: "yyyy-mm" digits only.
    static QString MesDaData(const QString &data);
    // The emission month ("yyyy-mm") an access key carries; empty for any
    // text that is no 44-digit key. The backup keeps a note under it.
    static QString MesDaChave(const QString &chave);
    void MoverArquivoDestinatario(const QString &arquivo);
};
