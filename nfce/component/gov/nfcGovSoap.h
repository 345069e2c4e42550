// HTTPS for the NFC-e web services (libcurl over OpenSSL): SOAP 1.2 calls
// that present the branch's client certificate and check the server's, and
// plain downloads of the server-list files. Only https addresses are
// accepted; every failure raises std::runtime_error with a Portuguese
// message naming the address.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace nfc::gov {

struct ConfiguracaoHttp
{
    // Client certificate: a PKCS#12 file and its password (empty: none).
    QString certificadoPfx;
    QString senhaCertificado;
    // Certificates that may sign the server's (PEM file); empty: the
    // system's store. The server's name is always checked.
    QString arquivoAutoridades;
    QString proxy;
    QString usuarioProxy;
    QString senhaProxy;
    int timeoutSegundos = 0; // 0: the transport's own limit (60 s)
};

// The reply of a SOAP 1.2 call of `acao` with `envelope` as its body. A
// reply whose HTTP status is not 2xx raises with the status and the start of
// its body.
QString ChamarSoap12(const ConfiguracaoHttp &cfg, const QString &endereco, const QString &envelope,
                     const QString &acao);

// The reply of a POST of `corpo` to `endereco` with the header lines given
// ("Name: value"); no client certificate is presented. The headers may carry
// credentials: they never appear in a failure's text.
QByteArray EnviarHttps(const ConfiguracaoHttp &cfg, const QString &endereco, const QByteArray &corpo,
                       const QStringList &cabecalhos);

// The body of a GET of `endereco`; no client certificate is presented.
QByteArray BaixarHttps(const ConfiguracaoHttp &cfg, const QString &endereco);

} // namespace nfc::gov
