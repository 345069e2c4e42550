// The NFC-e side of the counter sales as the sales consult repairs it:
// the service that talks to the tax authority (declared here, installed by
// the NFC-e library above this one), and what the consult asks of it —
// bringing a sale's NFC-e up to date, voiding or cancelling it, rebuilding
// the exit ledger of listed sales and listing the authorised notes whose
// XML file is missing.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class TQuery;

// The sending, consulting, cancelling and voiding of the NFC-e of sales,
// for the current branch and its certificate. Every failure raises, except
// a sent note the authority did not accept: that is shown and recorded.
class ServicoNFCeVendas
{
public:
    virtual ~ServicoNFCeVendas() = default;
    // Builds and sends the sale's NFC-e (a contingency file for a series
    // kept apart from NFC-e).
    virtual void ProcessarNFCe(int venda) = 0;
    // Queries the key and records the answer as the sale's event.
    virtual void ConsultarESalvar(const QString &chave, int venda) = 0;
    // The authority's status code for the key (empty when none came).
    virtual QString ConsultarCStat(const QString &chave) = 0;
    virtual bool ExisteXmlContingencia(const QString &chave) = 0;
    // Nothing for a series kept apart; otherwise cancels an authorised note
    // or voids the number range, recording the event.
    virtual void CancelarOuInutilizar(int venda, const QString &chave, const QString &motivo, int numeroInicial,
                                      int numeroFinal, int serie) = 0;
    virtual void CancelarPorChave(int venda, const QString &chave, const QString &protocolo, const QString &motivo) = 0;
    virtual void EmitirDanfce(const QString &chave) = 0;
    // Moves the exchanged XML files to the backup folders.
    virtual void TransferirXmls() = 0;
};

using FabricaServicoNFCe = std::function<std::unique_ptr<ServicoNFCeVendas>()>;
// Installed by the NFC-e library at start-up; without it every action that
// needs the authority shows "Função indisponível neste momento.".
void SetFabricaServicoNFCe(FabricaServicoNFCe fabrica);
bool ServicoNFCeInstalado();

// The Internet check before any request (default: the network layer's)
// and the exit-ledger writer of an NFC-e sale (default: the fiscal books').
void SetVerificacaoInternetNFCe(std::function<bool()> verifica);
void SetEscrituracaoNFCeVendas(std::function<void(int venda)> escritura);

// Status lists, compared by whole codes; an empty status is in none.
extern const char *const kCStatsAutorizados;      // "100,150"
extern const char *const kCStatsFinaisAtualizacao;
extern const char *const kCStatsFinaisInutilizacao;
extern const char *const kCStatsLivroSaida;
bool CStatNaLista(const QString &cstat, const char *lista);
bool CStatNaoProcessado(const QString &cstat);
bool SerieForaNFCe(int serie);

// The consult row an NFC-e action works on.
struct VendaNFCe
{
    int venda = 0;
    int numero = 0;       // the row's visible number (the NFC-e number for model 65)
    int serie = 0;
    QString modelo;       // "65", "2D" or empty
    QString chave, protocolo, cstat;
    bool cancelada = false;
};

// Reason texts of this user.
QString MotivoInutilizacaoStatus();   // "0001 NAME - Atualizacao Status Orvan."
QString MotivoCancelamentoRetaguarda();
QString MotivoInutilizacaoRetaguarda();

// One per consult form: the service is created on first use and freed
// with it.
class NFCeConsultaVendas
{
public:
    NFCeConsultaVendas();
    ~NFCeConsultaVendas();
    ServicoNFCeVendas &Servico();
    // "Sem conexão com Internet." (and abort) without a connection.
    static void ExigeInternet();

    // The sale's NFC-e brought up to date: sent when it never reached the
    // authority, voided when it cannot be sent, left alone when final or a
    // contingency file still waits; an NFC-e that became authorised gets
    // its exit ledger.
    void AtuStatusNFCe(int venda);
    // The listed rows not yet authorised, one by one; the XML files moved
    // at the end.
    void AtualizaStatus(const QList<VendaNFCe> &linhas, const std::function<void(int n, int total)> &progresso = {});
    // Voids the sale's number unless the authority (or its last stored
    // event) already holds it final.
    void InutilizarNFCe(int venda);
    // Cancels the row's NFC-e (the sale itself stays): asks the supervisor
    // unless `liberado`, which it then sets. No key, or unknown to the
    // authority (217): only informs. Either way the exit ledger is marked
    // cancelled, unless a cancellation or voiding was already recorded.
    void CancelarNFCe(const VendaNFCe &linha, bool &liberado);
    // The NFC-e step of the sale cancellation: cancelled by key, or voided
    // without a key or when unknown (217), then the exit ledger marked
    // cancelled; nothing when already cancelled or voided.
    void CancelaNFCeDaVenda(const VendaNFCe &linha);
    // The exit ledger of the listed NFC-e sales whose latest event is in
    // the ledger list (no status asked).
    void RefazLivroSaida(const QList<VendaNFCe> &linhas, const std::function<void(int n, int total)> &progresso = {});

private:
    bool eventoFinalRegistrado(const VendaNFCe &linha) const;
    // A note of model 65 not yet closed by a final event: cancelled at the
    // tax authority by its key when it holds one there, else `semNota`;
    // then its exit register cancelled.
    void cancelaNaSefaz(const VendaNFCe &linha, const QString &status,
                        const std::function<void(ServicoNFCeVendas &)> &semNota);
    std::unique_ptr<ServicoNFCeVendas> servico_;
};

// The authorised NFC-e of the branch in the period whose XML is not among
// the "*.xml" files of `pastaXmls` (key from the file name's digits), into
// `q`; the files found are written as key;series;number lines to
// `arquivoCsv`. The row count.
int XmlsFaltantesNFCe(const QString &pastaXmls, const QString &arquivoCsv, const QDate &inicio, const QDate &fim, TQuery &q);
