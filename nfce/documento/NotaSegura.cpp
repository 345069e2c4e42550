/*
 * Checks the settings, reads the XML file with its line breaks removed, posts it with Basic
 * credentials and a token header, and cuts the message text out of the reply. Setup and file
 * problems come back through the same return value as a server message, so a caller can tell them
 * apart by wording alone.
 */
#include "nfce/documento/NotaSegura.h"

#include "frame/config/Config.h"
#include "frame/config/Segredos.h"
#include "nfce/component/gov/nfcGovSoap.h"
#include "nfce/documento/NFCe.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

QString EnviarXmlNotaSegura(const QString &arquivo)
{
    const QString servidor = LeConfig(QStringLiteral("NotaSeguraServidor")).trimmed();
    if (!tConfig::NotaSeguraConfigurada() || servidor.isEmpty()) return QStringLiteral("Ambiente da Nota Segura NÃO CONFIGURADO");
    QFile f(arquivo);
    // isFile turns away a folder or a missing path before open is tried; open then covers a file
    // that exists but cannot be read.
    if (!QFileInfo(arquivo).isFile() || !f.open(QIODevice::ReadOnly))
        return QStringLiteral("Arquivo não encontrado ao enviar para o ambiente de Nota Segura.");
    // The document goes as one line.
    QString xml;
    QTextStream in(&f);
    while (!in.atEnd()) xml += in.readLine();

    nfc::gov::ConfiguracaoHttp cfg;
    cfg.arquivoAutoridades = LeConfig(QStringLiteral("NotaSeguraAutoridades")).trimmed();
    const QByteArray credenciais =
        (tConfig::EmailNotaSegura().toLower() + QLatin1Char(':') + tConfig::SenhaNotaSegura().toLower()).toUtf8().toBase64();
    const QStringList cabecalhos = {QStringLiteral("Content-Type: application/xml; charset=utf-8"),
                                    QStringLiteral("Authorization: Basic ") + QString::fromLatin1(credenciais),
                                    QStringLiteral("Token: ") + LeSegredo(QStringLiteral("NotaSeguraToken")).trimmed()};
    const QString resposta = QString::fromUtf8(nfc::gov::EnviarHttps(cfg, servidor, xml.toUtf8(), cabecalhos));
    return tNFCe::TextoEntreTags(resposta, QStringLiteral("<message"), QStringLiteral("</message"));
}
