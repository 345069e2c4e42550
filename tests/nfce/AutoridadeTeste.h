// The state authority played on loopback: an HTTPS server (QSslServer on its
// own thread) that asks for the client certificate, records each request and
// answers through a function the test sets. Beside it, the component
// configured against that server in a temporary folder.
#pragma once

#include "NotaTeste.h"
#include "VerificaTeste.h"

#include "nfce/component/gov/nfcGov.h"
#include "nfce/component/nfcNFCe.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <future>

namespace nfcteste {

// One request as the server read it. `caminho` is the second word of the request line and so keeps
// its leading slash, and `comCertificado` tells whether the client presented a certificate in the
// handshake.
struct PedidoHttp
{
    QByteArray metodo, caminho, tipo, corpo;
    QByteArray cabecalhos;   // the header lines as they came
    bool comCertificado = false;
};

// The server and its sockets live on the thread that run() occupies, while the test calls the
// public methods from its own. The two sides share only `resposta_` and `pedidos_`, both under
// `trava_`, and `porta`, which is written once before the constructor returns.
class AutoridadeTeste : public QThread
{
public:
    using Resposta = std::function<QByteArray(const PedidoHttp &)>;

    explicit AutoridadeTeste(bool exigeCertificado = true) : exigeCertificado_(exigeCertificado)
    {
        // The future is taken before the thread starts, and get() blocks until run() is listening.
        // When the constructor returns, `porta` is therefore valid and Endereco can be used.
        std::future<quint16> f = porta_.get_future();
        start();
        porta = f.get();
    }
    ~AutoridadeTeste() override
    {
        quit();
        // run() uses members of this object, so the thread must have ended before they are
        // destroyed.
        wait();
    }

    // The slash before the path is added here, so callers pass the name alone: "NfeConsulta4"
    // arrives in the request as "/NfeConsulta4".
    QString Endereco(const QString &caminho) const
    {
        return QStringLiteral("https://127.0.0.1:%1/%2").arg(porta).arg(caminho);
    }
    // The function is called on the server's thread, so whatever it captures by reference must
    // outlive its use there, and data shared with the test needs its own protection. It stays in
    // force until replaced.
    void Responder(Resposta r)
    {
        QMutexLocker l(&trava_);
        resposta_ = std::move(r);
    }
    QList<PedidoHttp> Pedidos()
    {
        QMutexLocker l(&trava_);
        // A copy is returned, so the test can walk through it while the server goes on recording.
        return pedidos_;
    }
    void Limpar()
    {
        QMutexLocker l(&trava_);
        pedidos_.clear();
    }

    quint16 porta = 0;

protected:
    void run() override
    {
        // The server is created inside run() so that it belongs to this thread, whose event loop
        // delivers its signals.
        QSslServer servidor;
        QSslConfiguration cfg = QSslConfiguration::defaultConfiguration();
        QFile cert(Dados("servidor_teste.pem")), chave(Dados("servidor_teste.key"));
        cert.open(QIODevice::ReadOnly);
        chave.open(QIODevice::ReadOnly);
        cfg.setLocalCertificate(QSslCertificate(&cert));
        cfg.setPrivateKey(QSslKey(&chave, QSsl::Rsa));
        // The client's certificate is checked against this one, which therefore acts as its own
        // authority.
        cfg.setCaCertificates(QSslCertificate::fromPath(Dados("certificado_teste.pem")));
        // With VerifyPeer a client without an acceptable certificate fails in the handshake, and
        // its request is never recorded. With VerifyNone no certificate is asked for, so
        // `comCertificado` stays false.
        cfg.setPeerVerifyMode(exigeCertificado_ ? QSslSocket::VerifyPeer : QSslSocket::VerifyNone);
        servidor.setSslConfiguration(cfg);
        servidor.setHandshakeTimeout(10000);
        QObject::connect(&servidor, &QTcpServer::pendingConnectionAvailable, &servidor, [&] {
            while (servidor.hasPendingConnections())
                Atender(static_cast<QSslSocket *>(servidor.nextPendingConnection()));
        });
        // Port 0 lets the system choose a free one, so several servers can run side by side. The
        // number is known only after listen, and handing it over releases the waiting constructor.
        servidor.listen(QHostAddress::LocalHost, 0);
        porta_.set_value(servidor.serverPort());
        exec();
    }

private:
    void Atender(QSslSocket *s)
    {
        // A request may arrive in several pieces, so they are gathered in a buffer that the
        // handler keeps alive for as long as the socket exists.
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(s, &QSslSocket::disconnected, s, &QObject::deleteLater);
        QObject::connect(s, &QSslSocket::readyRead, s, [this, s, buffer] {
            buffer->append(s->readAll());
            const auto fim = buffer->indexOf("\r\n\r\n");
            // The blank line that ends the headers has not come yet; the next readyRead tries
            // again with more data.
            if (fim < 0)
                return;
            PedidoHttp p;
            qsizetype tamanho = 0;
            // Splitting at the line feed leaves a carriage return on each line, which the
            // trimmed() calls remove. value() gives an empty text where a malformed request lacks
            // a part.
            const QList<QByteArray> linhas = buffer->left(fim).split('\n');
            const QList<QByteArray> primeira = linhas.value(0).trimmed().split(' ');
            p.cabecalhos = buffer->left(fim);
            p.metodo = primeira.value(0);
            p.caminho = primeira.value(1);
            for (const QByteArray &l : linhas) {
                const auto dp = l.indexOf(':');
                const QByteArray nome = l.left(dp).trimmed().toLower();
                if (nome == "content-length")
                    tamanho = l.mid(dp + 1).trimmed().toLongLong();
                else if (nome == "content-type")
                    p.tipo = l.mid(dp + 1).trimmed();
            }
            // The 4 is the length of the blank-line separator. With 200 bytes of headers and a
            // Content-Length of 50, nothing is answered before 254 bytes are in, and each new
            // piece is parsed again from the start. Without a Content-Length the body counts as
            // empty.
            if (buffer->size() < fim + 4 + tamanho)
                return;
            p.corpo = buffer->mid(fim + 4, tamanho);
            p.comCertificado = !s->peerCertificate().isNull();
            Resposta r;
            {
                // The lock covers only the recording and the copy of the function. The function
                // itself runs outside it, so it may call Pedidos or Responder without blocking on
                // the non-recursive mutex.
                QMutexLocker l(&trava_);
                // The request is recorded before the answer is written, so a client that has its
                // reply can count on finding the request in Pedidos.
                pedidos_ += p;
                r = resposta_;
            }
            // With no function set, the client gets a 200 with an empty body.
            const QByteArray corpo = r ? r(p) : QByteArray();
            // An answer that starts with its own status line goes as it is.
            if (corpo.startsWith("HTTP/"))
                s->write(corpo);
            else
                s->write("HTTP/1.1 200 OK\r\nContent-Type: application/soap+xml; charset=utf-8\r\nContent-Length: " +
                     QByteArray::number(corpo.size()) + "\r\nConnection: close\r\n\r\n" + corpo);
            // Pending data is still sent before the connection closes. Each connection carries one
            // request, as the "Connection: close" header announces.
            s->disconnectFromHost();
        });
    }

    const bool exigeCertificado_;
    // A promise can be fulfilled only once, so the thread of an object is started a single time,
    // by the constructor.
    std::promise<quint16> porta_;
    QMutex trava_;
    Resposta resposta_;
    QList<PedidoHttp> pedidos_;
};

// The schema folder of an installation: the layout 4.00 schemas with the
// component's Mapping.txt beside them, copied once per test program.
inline QString PastaEsquemas()
{
    // The order of the two statics matters: the copy writes into `pasta`, so the folder must exist
    // first. The initialiser runs on the first call alone, and the folder is removed when the
    // program ends.
    static QTemporaryDir pasta;
    static const bool pronta = [] {
        const QDir origem(Fonte(QStringLiteral("schemas/nfe-4.00")));
        // Both version folders receive the same schemas and differ only in their Mapping.txt.
        for (const char *versao : {"vm60", "vm50b"}) {
            const QString destino = pasta.filePath(QStringLiteral("Esquemas/") + QLatin1String(versao));
            QDir().mkpath(destino);
            for (const QString &f : origem.entryList({QStringLiteral("*.xsd")}, QDir::Files))
                QFile::copy(origem.filePath(f), destino + QLatin1Char('/') + f);
            QFile::copy(Fonte(QStringLiteral("nfce/component/Esquemas/") + QLatin1String(versao) + QStringLiteral("/Mapping.txt")),
                        destino + QStringLiteral("/Mapping.txt"));
        }
        return true;
    }();
    Q_UNUSED(pronta);
    return pasta.filePath(QStringLiteral("Esquemas"));
}

inline QString EsquemaNFe400(const char *arquivo) { return Fonte(QStringLiteral("schemas/nfe-4.00/") + QLatin1String(arquivo)); }

// The server list of one state with every service at `autoridade`.
inline QString ListaServidores(const AutoridadeTeste &a, const QString &extra = {})
{
    QString t = QStringLiteral("[SP]\n");
    // Each key also serves as the path of its address, so a test can tell from `caminho` which
    // service was called.
    for (const char *chave : {"NfeRecepcao4", "NfeRecepcao3", "NfeConsulta4", "NfeConsulta3", "NfeStatusServico4",
                              "NfeStatusServico3", "nfeRecepcaoEvento4", "nfeRecepcaoEvento3", "NfeInutilizacao4",
                              "NfeInutilizacao3"})
        t += QLatin1String(chave) + QLatin1Char('=') + a.Endereco(QLatin1String(chave)) + QLatin1Char('\n');
    // `extra` lands before the next section header, so plain key lines in it still belong to [SP];
    // it needs its own line break at the end.
    t += extra;
    t += QStringLiteral("[URLQRCODE]\nSP=https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode\n"
                        "[URLCONSULTACHAVE]\nSP=https://www.homologacao.nfce.fazenda.sp.gov.br/consulta\n");
    return t;
}

// The component of a shop of São Paulo in homologation, with every folder in
// `pasta` and the test certificate.
inline void Configurar(nfc::TnfcNFCe &c, const QTemporaryDir &pasta, const AutoridadeTeste &a)
{
    // Both lists point to the test server, so the component reaches it whichever environment it is
    // set to.
    Escreve(pasta.filePath(QStringLiteral("nfceServidoresHom.ini")), ListaServidores(a));
    Escreve(pasta.filePath(QStringLiteral("nfceServidoresProd.ini")), ListaServidores(a));
    c.SetVersaoManual(nfc::vm60);
    c.SetUF(QStringLiteral("SP"));
    c.CNPJ = QStringLiteral("12345678000195");
    c.DiretorioTemplates = Fonte(QStringLiteral("nfce/component/Templates"));
    c.DiretorioEsquemas = PastaEsquemas();
    c.DiretorioLog = pasta.filePath(QStringLiteral("Log"));
    c.DiretorioXmlDestinatario = pasta.filePath(QStringLiteral("XmlDestinatario"));
    c.SetDiretorioLogErro(pasta.filePath(QStringLiteral("LogErro")));
    c.ArquivoServidoresHom = pasta.filePath(QStringLiteral("nfceServidoresHom.ini"));
    c.ArquivoServidoresProd = pasta.filePath(QStringLiteral("nfceServidoresProd.ini"));
    c.CaminhoCertificado = Dados("certificado_teste.pfx");
    c.SenhaCertificado = QStringLiteral("teste1234");
    // The server's own certificate is given as the authority, so that the client can accept it in
    // the handshake.
    c.ArquivoAutoridades = Dados("servidor_teste.pem");
    c.AtualizarArquivoServidores = false;
    c.DanfceSettings.TokenNFCe = QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123");
    c.DanfceSettings.IdTokenNFCe = QStringLiteral("000001");
}

// The request inside a SOAP envelope's message element (gunzipped from
// Base64 when it is the compressed one).
inline QString PedidoDoEnvelope(const QByteArray &envelope)
{
    const QString t = QString::fromUtf8(envelope);
    // The space after the name keeps "nfeDadosMsg" from matching "nfeDadosMsgZip". It also means
    // that the opening tag must carry an attribute, such as its namespace, to be found.
    for (const char *nome : {"nfeDadosMsgZip", "nfeDadosMsg"}) {
        const QString abre = QLatin1Char('<') + QLatin1String(nome) + QLatin1Char(' ');
        const auto i = t.indexOf(abre);
        if (i < 0)
            continue;
        // The content starts after the '>' that closes the opening tag, past its attributes, and
        // runs to the closing tag, which is expected without a prefix.
        const auto ini = t.indexOf(QLatin1Char('>'), i) + 1;
        const QString dentro = t.mid(ini, t.indexOf(QStringLiteral("</") + QLatin1String(nome) + QLatin1Char('>')) - ini);
        if (qstrcmp(nome, "nfeDadosMsgZip") == 0)
            return QString::fromUtf8(nfc::gov::Descomprimir(nfc::gov::DeBase64(dentro)));
        return dentro;
    }
    return {};
}

// A SOAP 1.2 reply carrying `conteudo`.
inline QByteArray RespostaSoap(const QString &conteudo)
{
    // The content is inserted as it comes, without escaping, so it must be well-formed XML with no
    // declaration of its own.
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
                           "<soap:Body><nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/resultado\">") +
            conteudo + QStringLiteral("</nfeResultMsg></soap:Body></soap:Envelope>"))
        .toUtf8();
}


// The authority's answer to a note sent: the lot processed (104) and the
// note's protocol with status `cStat`, digest `digVal` and reason `xMotivo`.
inline QString RetornoEnvio(const QString &chave, const QString &cStat, const QString &digVal, const QString &xMotivo)
{
    // Only the inner protocol takes `cStat`; the lot's own status is fixed at 104. A refused note
    // is thus a processed lot with a refusal inside. The digest (%3) stands before the status (%2)
    // in the text, while the arguments follow the numbers.
    return QStringLiteral("<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                          "<verAplic>SP_NFCE_PL009_V4</verAplic><cStat>104</cStat><xMotivo>Lote processado</xMotivo>"
                          "<cUF>35</cUF><dhRecbto>2024-06-15T10:31:00-03:00</dhRecbto><protNFe versao=\"4.00\"><infProt>"
                          "<tpAmb>2</tpAmb><verAplic>SP_NFCE_PL009_V4</verAplic><chNFe>%1</chNFe>"
                          "<dhRecbto>2024-06-15T10:31:00-03:00</dhRecbto><nProt>135240000000001</nProt>"
                          "<digVal>%3</digVal><cStat>%2</cStat><xMotivo>%4</xMotivo></infProt></protNFe>"
                          "</retEnviNFe>")
        .arg(chave, cStat, digVal, xMotivo);
}

// The access key the cancellation tests cancel.
inline const QString kChaveTeste = QStringLiteral("35240612345678000195650010000001231000045679");

// The authority's answers to a cancellation event and to a voiding.
inline QString RetornoEvento(const QString &cStat)
{
    // The lot's status stays 128 and only the event's varies. The key is fixed to `kChaveTeste`,
    // so the reply fits the cancellation of that note alone.
    return QStringLiteral("<retEnvEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>1</idLote>"
                          "<tpAmb>2</tpAmb><verAplic>SP</verAplic><cOrgao>35</cOrgao><cStat>128</cStat>"
                          "<xMotivo>Lote de Evento Processado</xMotivo><retEvento versao=\"1.00\"><infEvento>"
                          "<tpAmb>2</tpAmb><verAplic>SP</verAplic><cOrgao>35</cOrgao><cStat>%1</cStat>"
                          "<xMotivo>Evento registrado</xMotivo><chNFe>%2</chNFe><tpEvento>110111</tpEvento>"
                          "<xEvento>Cancelamento registrado</xEvento><nSeqEvento>1</nSeqEvento>"
                          "<dhRegEvento>2024-06-15T11:00:00-03:00</dhRegEvento><nProt>135240000000002</nProt>"
                          "</infEvento></retEvento></retEnvEvento>")
        .arg(cStat, kChaveTeste);
}

inline QString RetornoInutilizacao(const QString &cStat)
{
    // Apart from the status the reply is fixed: numbers 10 to 20 of series 1, model 65, year 24.
    // The CNPJ is the one that Configurar sets, so a request for another range would get an answer
    // that does not match it.
    return QStringLiteral("<retInutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infInut><tpAmb>2</tpAmb>"
                          "<verAplic>SP</verAplic><cStat>%1</cStat><xMotivo>Inutilizacao de numero homologado</xMotivo>"
                          "<cUF>35</cUF><ano>24</ano><CNPJ>12345678000195</CNPJ><mod>65</mod><serie>1</serie>"
                          "<nNFIni>10</nNFIni><nNFFin>20</nNFFin><dhRecbto>2024-06-15T11:00:00-03:00</dhRecbto>"
                          "<nProt>135240000000003</nProt></infInut></retInutNFe>")
        .arg(cStat);
}

} // namespace nfcteste
