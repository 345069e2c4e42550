/*
 * Sends HTTPS requests through libcurl's easy interface. Each public function builds a Requisicao
 * on its stack, lets Preparar check the address and set the common options, adds its own
 * certificate, headers or body, and hands the request to Executar. Executar performs the transfer,
 * during which Receber appends the reply to the same Requisicao, and turns a transport error or a
 * status outside 200 to 299 into an exception. Calls share no state except the one-time libcurl
 * setup.
 */
#include "nfce/component/gov/nfcGovSoap.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <stdexcept>

namespace nfc::gov {

namespace {

void IniciarCurl()
{
    static std::once_flag uma;
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl calls this once per received block, so a reply may arrive in several appends. The block
// is not null-terminated, hence the explicit length, and returning a count other than the one
// received makes libcurl abort the transfer.
size_t Receber(char *dados, size_t tamanho, size_t n, void *destino)
{
    static_cast<QByteArray *>(destino)->append(dados, qsizetype(tamanho * n));
    return tamanho * n;
}

[[noreturn]] void Falha(const QString &texto)
{
    throw std::runtime_error(texto.toStdString());
}

// Owns the handle and the buffers of one request. The handle keeps raw pointers to erro, resposta,
// cabecalhos and corpo, so an instance must stay where it is from Preparar until Executar returns.
struct Requisicao
{
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl{curl_easy_init(), &curl_easy_cleanup};
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> cabecalhos{nullptr, &curl_slist_free_all};
    QByteArray url, corpo, resposta, pfx, senha, autoridades, proxy, usuario, senhaProxy;
    char erro[CURL_ERROR_SIZE] = {};
};

void Preparar(Requisicao &r, const ConfiguracaoHttp &cfg, const QString &endereco)
{
    IniciarCurl();
    if (!endereco.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        Falha(QStringLiteral("Endereço recusado, somente https é aceito: %1").arg(endereco));
    if (!r.curl)
        Falha(QStringLiteral("Não foi possível iniciar a conexão com %1").arg(endereco));
    CURL *c = r.curl.get();
    r.url = endereco.toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, r.url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    // Redirects have their own protocol list: without this line BaixarHttps, which follows them,
    // could be led to an address that is not https.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, r.erro);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Receber);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.resposta);
    // Zero or a negative value falls back to 60, while 15 stays 15. This limits the whole
    // transfer; the connection phase has its own 30 seconds within it.
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(cfg.timeoutSegundos > 0 ? cfg.timeoutSegundos : 60));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    if (!cfg.arquivoAutoridades.isEmpty()) {
        r.autoridades = cfg.arquivoAutoridades.toLocal8Bit();
        curl_easy_setopt(c, CURLOPT_CAINFO, r.autoridades.constData());
    }
    if (!cfg.proxy.isEmpty()) {
        r.proxy = cfg.proxy.toUtf8();
        curl_easy_setopt(c, CURLOPT_PROXY, r.proxy.constData());
        if (!cfg.usuarioProxy.isEmpty()) {
            r.usuario = cfg.usuarioProxy.toUtf8();
            r.senhaProxy = cfg.senhaProxy.toUtf8();
            curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, r.usuario.constData());
            curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, r.senhaProxy.constData());
        }
    }
}

QByteArray Executar(Requisicao &r, const QString &endereco)
{
    const CURLcode rc = curl_easy_perform(r.curl.get());
    if (rc != CURLE_OK) {
        const QString motivo = r.erro[0] ? QString::fromUtf8(r.erro) : QString::fromUtf8(curl_easy_strerror(rc));
        Falha(QStringLiteral("Falha na comunicação com %1: %2").arg(endereco, motivo));
    }
    long status = 0;
    curl_easy_getinfo(r.curl.get(), CURLINFO_RESPONSE_CODE, &status);
    // libcurl reports success for an HTTP error status because CURLOPT_FAILONERROR is not set, so
    // the status is tested here, with the body still available for the message. An unfollowed
    // redirect such as 302 fails here too.
    if (status < 200 || status > 299)
        Falha(QStringLiteral("O servidor %1 respondeu com o código HTTP %2: %3")
                  .arg(endereco)
                  .arg(status)
                  .arg(QString::fromUtf8(r.resposta.left(200))));
    return r.resposta;
}

} // namespace

QString ChamarSoap12(const ConfiguracaoHttp &cfg, const QString &endereco, const QString &envelope,
                     const QString &acao)
{
    Requisicao r;
    Preparar(r, cfg, endereco);
    CURL *c = r.curl.get();
    if (!cfg.certificadoPfx.isEmpty()) {
        r.pfx = cfg.certificadoPfx.toLocal8Bit();
        r.senha = cfg.senhaCertificado.toUtf8();
        curl_easy_setopt(c, CURLOPT_SSLCERTTYPE, "P12");
        curl_easy_setopt(c, CURLOPT_SSLCERT, r.pfx.constData());
        curl_easy_setopt(c, CURLOPT_KEYPASSWD, r.senha.constData());
    }
    QString tipo = QStringLiteral("Content-Type: application/soap+xml;charset=UTF-8");
    if (!acao.isEmpty())
        tipo += QStringLiteral(";action=\"%1\"").arg(acao);
    r.cabecalhos.reset(curl_slist_append(nullptr, tipo.toUtf8().constData()));
    // The whole body at once: no "Expect: 100-continue" round trip.
    r.cabecalhos.reset(curl_slist_append(r.cabecalhos.release(), "Expect:"));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, r.cabecalhos.get());
    // CURLOPT_POSTFIELDS does not copy the body, so it is held in r.corpo rather than in a
    // temporary until the transfer ends.
    r.corpo = envelope.toUtf8();
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, r.corpo.constData());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, long(r.corpo.size()));
    return QString::fromUtf8(Executar(r, endereco));
}

QByteArray EnviarHttps(const ConfiguracaoHttp &cfg, const QString &endereco, const QByteArray &corpo,
                       const QStringList &cabecalhos)
{
    Requisicao r;
    Preparar(r, cfg, endereco);
    CURL *c = r.curl.get();
    for (const QString &h : cabecalhos)
        r.cabecalhos.reset(curl_slist_append(r.cabecalhos.release(), h.toUtf8().constData()));
    // The list is released before appending because curl_slist_append normally returns the head it
    // was given; a reset with a pointer still owned would free the list in use.
    r.cabecalhos.reset(curl_slist_append(r.cabecalhos.release(), "Expect:"));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, r.cabecalhos.get());
    r.corpo = corpo;
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, r.corpo.constData());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, long(r.corpo.size()));
    return Executar(r, endereco);
}

QByteArray BaixarHttps(const ConfiguracaoHttp &cfg, const QString &endereco)
{
    Requisicao r;
    Preparar(r, cfg, endereco);
    curl_easy_setopt(r.curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    return Executar(r, endereco);
}

} // namespace nfc::gov
