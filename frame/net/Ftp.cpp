#include "frame/net/Ftp.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/config/Segredos.h"
#include "frame/core/Conversoes.h"
#include "frame/net/CaminhosSeguros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <curl/curl.h>

#include <mutex>

namespace {

const QString kSemConexao = QStringLiteral("Sem conexão com FTP.");
const QString kFalhaRecebe = QStringLiteral("Falha no recebimento dos arquivos do FTP.");
const QString kFalhaEnvia = QStringLiteral("Falha no envio de dados para o FTP.");
const QString kFalhaApaga = QStringLiteral("Falha ao remover dados no FTP.");
const QString kFalhaRenomeia = QStringLiteral("Falha ao renomear dados no FTP.");

void iniciaCurl()
{
    static std::once_flag uma;
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The one FTP client of the run. libcurl keeps the control connection alive
// inside the easy handle between requests, so "connected" means: logged in
// once, handle kept.
struct ClienteFtp
{
    CURL *curl = nullptr;
    ParametrosFtp parametros;
    bool conectado = false;
};

ClienteFtp &cliente()
{
    static ClienteFtp c;
    return c;
}

// Errors after which the control connection cannot be trusted any more.
bool perdeuConexao(CURLcode rc)
{
    switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_LOGIN_DENIED:
    case CURLE_WEIRD_SERVER_REPLY:
        return true;
    default:
        return false;
    }
}

// The server's name as the URL holds it: never a user or a password in it
// (they are set apart on the handle), so no URL the client builds or
// reports carries them.
QString hostDaUrl(QString host)
{
    host = host.mid(host.lastIndexOf(u'@') + 1);
    return host.contains(u':') && !host.startsWith(u'[') ? u'[' + host + u']' : host;
}

// What the client shows or logs, without any secret it knows (the FTP
// password, the replication password some file names carry, …).
QString semSegredos(const QString &texto)
{
    return OcultaSegredos(texto, {cliente().parametros.senha});
}

// The root folder's segments. The root is always taken from the top of the
// server: commands sent on a reused connection do not depend on where an
// earlier request left it.
QStringList segmentosRaiz(const ParametrosFtp &p)
{
    QStringList segs;
    for (const QString &s : QString(p.pasta).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts))
        if (s != u'.' && s != QLatin1String("..")) segs << s;
    return segs;
}

size_t descarta(char *, size_t tam, size_t n, void *)
{
    return tam * n;
}

// One request on the client's handle: the handle is reset (live connection
// kept) and given the common options.
class Requisicao
{
public:
    explicit Requisicao(const QByteArray &url)
    {
        ClienteFtp &k = cliente();
        curl = k.curl;
        curl_easy_reset(curl);
        const QByteArray usuario = k.parametros.usuario.toUtf8();
        const QByteArray senha = k.parametros.senha.toUtf8();
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
        // TLS ("AUTH TLS", then protected data connections) whenever the
        // server offers it, so that the password never travels in clear to a
        // server that can protect it; with FTPTLS a server without it is
        // refused before the login. The certificate is checked as always.
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(k.parametros.exigeTls ? CURLUSESSL_ALL : CURLUSESSL_TRY));
        curl_easy_setopt(curl, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
        if (!usuario.isEmpty()) {
            curl_easy_setopt(curl, CURLOPT_USERNAME, usuario.constData());
            curl_easy_setopt(curl, CURLOPT_PASSWORD, senha.constData());
        }
        curl_easy_setopt(curl, CURLOPT_FTPPORT, nullptr);    // passive
        curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, 10000L);
        curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, 30L);
        // A stalled transfer ends instead of holding the program forever.
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
        // Without a sink of its own a request writes nowhere (curl would
        // print the headers of a size query to standard output).
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, descarta);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, erro_);
        erro_[0] = 0;
    }
    ~Requisicao() { curl_slist_free_all(comandos_); }
    Requisicao(const Requisicao &) = delete;
    Requisicao &operator=(const Requisicao &) = delete;

    void comando(const QString &texto)
    {
        comandos_ = curl_slist_append(comandos_, texto.toUtf8().constData());
        curl_easy_setopt(curl, CURLOPT_QUOTE, comandos_);
    }

    CURLcode executa()
    {
        const CURLcode rc = curl_easy_perform(curl);
        if (rc != CURLE_OK && rc != CURLE_REMOTE_FILE_NOT_FOUND) {
            const QString texto = QString::fromUtf8(erro_[0] ? erro_ : curl_easy_strerror(rc));
            qWarning("FTP: %s", qUtf8Printable(semSegredos(texto)));
        }
        if (perdeuConexao(rc)) cliente().conectado = false;
        return rc;
    }

    CURL *curl;

private:
    curl_slist *comandos_ = nullptr;
    char erro_[CURL_ERROR_SIZE];
};

// URL of a path below the root ("%2F" makes curl start from the top).
QByteArray url(const QStringList &segmentos, bool pasta)
{
    const ParametrosFtp &p = cliente().parametros;
    QByteArray u = "ftp://" + hostDaUrl(p.host).toUtf8() + ':' + QByteArray::number(p.porta) + "/%2F";
    QStringList todos = segmentosRaiz(p) + segmentos;
    for (int i = 0; i < todos.size(); ++i) {
        if (i) u += '/';
        u += QUrl::toPercentEncoding(todos[i]);
    }
    if (pasta && !todos.isEmpty()) u += '/';
    return u;
}

// The server alone: logging in, and commands that carry their own path.
QByteArray urlBase()
{
    const ParametrosFtp &p = cliente().parametros;
    return "ftp://" + hostDaUrl(p.host).toUtf8() + ':' + QByteArray::number(p.porta) + '/';
}

// The same path as a command argument (DELE, RNFR, RNTO).
QString caminhoComando(const QStringList &segmentos)
{
    return u'/' + (segmentosRaiz(cliente().parametros) + segmentos).join(u'/');
}

void exigeConexao()
{
    if (!cliente().conectado) MsgAlertaAborta(kSemConexao);
}

[[noreturn]] void falha(const QString &texto)
{
    MsgAlerta(semSegredos(texto));
    throw EFtpFalha();
}

// Segments of a folder below the root; the (lower-cased) form the transfer
// routines use. False for a path that would leave the root.
bool segmentosPasta(const QString &pasta, bool minusculas, QStringList &segs)
{
    return SegmentosRelativos(minusculas ? pasta.toLower() : pasta, segs);
}

size_t gravaEmBytes(char *dados, size_t tam, size_t n, void *destino)
{
    static_cast<QByteArray *>(destino)->append(dados, qsizetype(tam * n));
    return tam * n;
}

// The download target opens on the first byte, so that a file the server
// lacks leaves nothing behind.
struct Destino
{
    QFile arquivo;
    bool falhou = false;
};

size_t gravaEmArquivo(char *dados, size_t tam, size_t n, void *ptr)
{
    auto *d = static_cast<Destino *>(ptr);
    if (!d->arquivo.isOpen() && !d->arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        d->falhou = true;
        return 0;
    }
    return d->arquivo.write(dados, qint64(tam * n)) == qint64(tam * n) ? tam * n : 0;
}

size_t leDeArquivo(char *buffer, size_t tam, size_t n, void *ptr)
{
    const qint64 lidos = static_cast<QFile *>(ptr)->read(buffer, qint64(tam * n));
    return lidos < 0 ? CURL_READFUNC_ABORT : size_t(lidos);
}

// Walks into the folder, creating what is missing.
bool criaPasta(const QStringList &segs)
{
    Requisicao r(url(segs, true));
    curl_easy_setopt(r.curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(r.curl, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
    return r.executa() == CURLE_OK;
}

// Size and time of a remote file; false when it is not there.
bool informacoes(const QString &arquivo, const QString &pasta, curl_off_t &tamanho, curl_off_t &data)
{
    QStringList segs;
    if (!cliente().conectado || !segmentosPasta(pasta, false, segs) || !NomeSimples(arquivo)) return false;
    segs << arquivo;
    Requisicao r(url(segs, false));
    curl_easy_setopt(r.curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(r.curl, CURLOPT_FILETIME, 1L);
    if (r.executa() != CURLE_OK) return false;
    curl_easy_getinfo(r.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &tamanho);
    curl_easy_getinfo(r.curl, CURLINFO_FILETIME_T, &data);
    return true;
}

} // namespace

ParametrosFtp LeParametrosFtp()
{
    ParametrosFtp p;
    p.host = LeConfig(QStringLiteral("FTPHOST")).trimmed();
    const int porta = LeConfigInteiro(QStringLiteral("FTPPORTA"));
    p.porta = porta > 0 && porta < 65536 ? porta : 21;
    p.pasta = LeConfig(QStringLiteral("FTPPASTA")).trimmed();
    if (p.pasta.isEmpty()) p.pasta = QStringLiteral("//k7/");
    p.usuario = LeConfig(QStringLiteral("FTPUSUARIO")).trimmed();
    p.senha = LeConfig(QStringLiteral("FTPSENHA"));
    p.exigeTls = tConfig::Liga(QStringLiteral("FTPTLS"));
    return p;
}

bool InternetDisponivel()
{
    const ParametrosFtp p = LeParametrosFtp();
    if (p.host.isEmpty()) return false;
    iniciaCurl();
    CURL *c = curl_easy_init();
    if (!c) return false;
    // The http scheme with CONNECT_ONLY opens the TCP connection and nothing
    // more: no greeting read, no login sent.
    const QByteArray u = "http://" + hostDaUrl(p.host).toUtf8() + ':' + QByteArray::number(p.porta) + '/';
    curl_easy_setopt(c, CURLOPT_URL, u.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(c, CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, 3000L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, 4000L);
    const CURLcode rc = curl_easy_perform(c);
    curl_easy_cleanup(c);
    return rc == CURLE_OK;
}

bool FtpConectado()
{
    ClienteFtp &k = cliente();
    if (k.conectado) return true;
    FtpDesconecta();
    if (!InternetDisponivel()) return false;
    k.parametros = LeParametrosFtp();
    iniciaCurl();
    k.curl = curl_easy_init();
    if (!k.curl) return false;
    Requisicao r(urlBase());
    curl_easy_setopt(r.curl, CURLOPT_NOBODY, 1L);
    if (r.executa() != CURLE_OK) {
        FtpDesconecta();
        return false;
    }
    k.conectado = true;
    return true;
}

void FtpDesconecta()
{
    ClienteFtp &k = cliente();
    if (k.curl) curl_easy_cleanup(k.curl);
    k.curl = nullptr;
    k.conectado = false;
}

QString PastaFtpCliente(const QString &cnpj)
{
    return QStringLiteral("clientes/") + soNumero(cnpj);
}

bool FtpListaArquivos(QStringList &lista, const QString &pasta)
{
    lista.clear();
    if (!cliente().conectado) {
        MsgAlerta(kSemConexao);
        return false;
    }
    QStringList segs;
    if (!segmentosPasta(pasta, false, segs)) return false;
    QByteArray saida;
    Requisicao r(url(segs, true));
    curl_easy_setopt(r.curl, CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(r.curl, CURLOPT_WRITEFUNCTION, gravaEmBytes);
    curl_easy_setopt(r.curl, CURLOPT_WRITEDATA, &saida);
    if (r.executa() != CURLE_OK) return false;
    for (QString linha : QString::fromUtf8(saida).split(u'\n')) {
        linha.remove(u'\r');
        // Some servers answer NLST with the folder in front of each name.
        const QString nome = linha.mid(linha.lastIndexOf(u'/') + 1);
        if (nome.isEmpty() || nome == u'.' || nome == QLatin1String("..")) continue;
        lista << nome;
    }
    lista.sort(Qt::CaseInsensitive);
    return true;
}

bool FtpRecebe(const QStringList &arquivos, const QString &pasta)
{
    exigeConexao();
    QStringList segs;
    if (!segmentosPasta(pasta, true, segs)) falha(kFalhaRecebe + u'\n' + pasta);
    const QString temp = DiretorioTemp();
    bool recebeu = false;
    for (const QString &nome : arquivos) {
        if (!NomeSimples(nome)) falha(kFalhaRecebe + u'\n' + nome);
        const QString local = temp + u'/' + nome;
        QFile::remove(local);
        Destino destino;
        destino.arquivo.setFileName(local);
        Requisicao r(url(segs + QStringList{nome}, false));
        curl_easy_setopt(r.curl, CURLOPT_WRITEFUNCTION, gravaEmArquivo);
        curl_easy_setopt(r.curl, CURLOPT_WRITEDATA, &destino);
        const CURLcode rc = r.executa();
        destino.arquivo.close();
        if (rc == CURLE_OK) {
            if (!QFileInfo::exists(local)) {     // an empty file sends no byte
                QFile vazio(local);
                if (!vazio.open(QIODevice::WriteOnly)) falha(kFalhaRecebe + u'\n' + nome);
            }
            recebeu = true;
            continue;
        }
        QFile::remove(local);
        // The server lacks the file or its folder: nothing to fetch.
        if (rc == CURLE_REMOTE_FILE_NOT_FOUND || rc == CURLE_REMOTE_ACCESS_DENIED) continue;
        falha(kFalhaRecebe + u'\n' + nome);
    }
    return recebeu;
}

int FtpRecebeBalancos(const QString &pasta, const std::function<void(const QString &copia)> &le)
{
    if (!FtpConectado()) return 0;
    struct Desconecta { ~Desconecta() { FtpDesconecta(); } } desconecta;
    const QString bce = pasta + QStringLiteral("/bce");
    QStringList lista;
    if (!FtpListaArquivos(lista, bce)) return 0;
    int lidos = 0;
    for (const QString &nome : std::as_const(lista)) {
        // a name from the server never leaves the folders it is meant for
        if (nome.contains(u'/') || nome.contains(u'\\') || nome.contains(QStringLiteral("..")) || !NomeSimples(nome)) continue;
        if (!FtpRecebe({nome}, bce)) continue;
        MsgAlerta(semSegredos(nome));
        if (!nome.contains(QStringLiteral("balanco"))) continue;
        const QString online = Pastas().online.isEmpty() ? DiretorioTemp() : Pastas().online;
        const QString destino = QDir(online).filePath(QStringLiteral("bce"));
        QDir().mkpath(destino);
        const QString copia = QDir(destino).filePath(nome);
        QFile::remove(copia);
        if (!QFile::copy(DiretorioTemp() + u'/' + nome, copia)) continue;
        ++lidos;
        le(copia);
    }
    return lidos;
}

bool FtpEnvia(const QStringList &arquivos, const QString &pasta)
{
    exigeConexao();
    QStringList segs;
    if (!segmentosPasta(pasta, true, segs) || !criaPasta(segs)) falha(kFalhaEnvia);
    for (const QString &caminho : arquivos) {
        const QFileInfo info(caminho);
        QFile arquivo(caminho);
        if (!info.isFile() || !NomeSimples(info.fileName()) || !arquivo.open(QIODevice::ReadOnly))
            falha(kFalhaEnvia);
        Requisicao r(url(segs + QStringList{info.fileName()}, false));
        curl_easy_setopt(r.curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(r.curl, CURLOPT_READFUNCTION, leDeArquivo);
        curl_easy_setopt(r.curl, CURLOPT_READDATA, &arquivo);
        curl_easy_setopt(r.curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(arquivo.size()));
        if (r.executa() != CURLE_OK) falha(kFalhaEnvia);
    }
    return true;
}

bool FtpApaga(const QStringList &arquivos, const QString &pasta)
{
    exigeConexao();
    QStringList segs;
    if (!segmentosPasta(pasta, true, segs)) falha(kFalhaApaga);
    for (const QString &nome : arquivos) {
        if (!NomeSimples(nome)) falha(kFalhaApaga);
        Requisicao r(urlBase());
        curl_easy_setopt(r.curl, CURLOPT_NOBODY, 1L);
        r.comando(QStringLiteral("DELE ") + caminhoComando(segs + QStringList{nome}));
        if (r.executa() != CURLE_OK) falha(kFalhaApaga);
    }
    return true;
}

bool FtpRenomeia(const QString &caminhoAntigo, const QString &caminhoNovo)
{
    exigeConexao();
    QStringList de, para;
    if (!SegmentosRelativos(caminhoAntigo, de) || !SegmentosRelativos(caminhoNovo, para)
        || de.isEmpty() || para.isEmpty())
        falha(kFalhaRenomeia);
    Requisicao r(urlBase());
    curl_easy_setopt(r.curl, CURLOPT_NOBODY, 1L);
    r.comando(QStringLiteral("RNFR ") + caminhoComando(de));
    r.comando(QStringLiteral("RNTO ") + caminhoComando(para));
    if (r.executa() != CURLE_OK) falha(kFalhaRenomeia);
    return true;
}

bool FtpCriaPasta(const QString &caminho)
{
    QStringList segs;
    if (!cliente().conectado || !SegmentosRelativos(caminho, segs)) return false;
    return criaPasta(segs);
}

qint64 FtpTamanhoArquivo(const QString &arquivo, const QString &pasta)
{
    curl_off_t tamanho = -1, data = -1;
    return informacoes(arquivo, pasta, tamanho, data) ? qint64(tamanho) : -1;
}

QDateTime FtpDataArquivo(const QString &arquivo, const QString &pasta)
{
    curl_off_t tamanho = -1, data = -1;
    if (!informacoes(arquivo, pasta, tamanho, data) || data < 0) return {};
    return QDateTime::fromSecsSinceEpoch(qint64(data));
}

bool BaixaRegistroIni()
{
    if (!FtpConectado()) return false;
    try {
        return FtpRecebe({QStringLiteral("Registro.ini")}, QStringLiteral("util"))
               && QFileInfo::exists(DiretorioTemp() + QStringLiteral("/Registro.ini"));
    } catch (const EAbort &) {   // the transfer failure was shown
        return false;
    }
}
