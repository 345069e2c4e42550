// Helpers of the NFC-e tests: the test data files, plain file reading and
// writing, and the xmlsec1 check of an enveloped signature.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace nfcteste {

inline QString Dados(const char *nome)
{
    return QDir(qEnvironmentVariable("ORVAN_SOURCE_DIR")).filePath(QStringLiteral("tests/nfce/dados/") + QLatin1String(nome));
}

inline void Escreve(const QString &caminho, const QString &texto)
{
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(texto.toUtf8());
}

inline QString Le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// xmlsec1 --verify of the first `elemento` with the test certificate; empty
// when the signature holds.
inline QString VerificaAssinatura(const QString &xml, const QString &elemento)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("assinado.xml"));
    Escreve(arquivo, xml);
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("xmlsec1"),
            {QStringLiteral("--verify"), QStringLiteral("--pubkey-cert-pem"), Dados("certificado_teste.pem"),
             QStringLiteral("--id-attr:Id"), QStringLiteral("http://www.portalfiscal.inf.br/nfe:") + elemento, arquivo});
    if (!p.waitForFinished(-1))
        return QStringLiteral("xmlsec1 não terminou");
    return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAll());
}

} // namespace nfcteste
