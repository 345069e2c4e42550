#include "maintenance/replication/PacoteReplicacao.h"

#include "frame/config/Config.h"
#include "frame/net/Ftp.h"
#include "maintenance/replication/FormatoReplicacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString addConf(const QString &arquivo, const QString &chave, const QString &valor)
{
    QString lido;
    if (!valor.isEmpty()) {
        LeGravaIni(arquivo, QStringLiteral("CONFIG"), chave, lido, valor);
        return valor;
    }
    LeGravaIni(arquivo, QStringLiteral("CONFIG"), chave, lido);
    return lido;
}

QString ChaveSincronizacao() { return LeConfig(QStringLiteral("SincChave")).trimmed(); }

void GravaConfPacote(const QString &conf, const QString &indicador, const QStringList &tabelas)
{
    addConf(conf, QStringLiteral("MD5"), indicador);
    const QString chave = ChaveSincronizacao();
    if (!chave.isEmpty())
        addConf(conf, QStringLiteral("ASSINATURA"), replicacao::AssinaturaPacote(chave, indicador, tabelas));
}

bool AssinaturaConfere(const QString &conf, const QStringList &tabelas)
{
    const QString chave = ChaveSincronizacao();
    if (chave.isEmpty()) return true;
    const QString esperada = replicacao::AssinaturaPacote(chave, addConf(conf, QStringLiteral("MD5")), tabelas);
    return replicacao::AssinaturasIguais(addConf(conf, QStringLiteral("ASSINATURA")), esperada);
}

void EnviaPacoteFtp(const QString &zip, const QString &pasta, const QString &nomeFinal)
{
    // the local copy carries the temporary name the upload takes
    const QString parcial = nomeFinal + QStringLiteral(".parcial");
    const QString copia = QDir(QFileInfo(zip).absolutePath()).filePath(parcial);
    QFile::remove(copia);
    if (!QFile::copy(zip, copia)) {
        MsgAlerta(QStringLiteral("Falha no envio de dados para o FTP."));
        throw EFtpFalha();
    }
    struct Remove
    {
        QString a;
        ~Remove() { QFile::remove(a); }
    } remove{copia};
    FtpEnvia({copia}, pasta);
    const QString destino = pasta.toLower() + u'/' + nomeFinal;
    if (FtpTamanhoArquivo(nomeFinal, pasta) >= 0) FtpApaga({nomeFinal}, pasta);
    FtpRenomeia(pasta.toLower() + u'/' + parcial, destino);
}
