#include "maintenance/replication/PacoteReplicacao.h"

#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/core/Documentos.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "frame/net/Ftp.h"
#include "maintenance/replication/FormatoReplicacao.h"

#include <QDateTime>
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

QString MensagemSemChaveSincronizacao()
{
    return QStringLiteral("A chave de assinatura dos pacotes de sincronização não está configurada.\nInforme-a em "
                          "Configurações, página \"Sincronização de Cadastros\", campo \"Chave de assinatura dos pacotes:\" "
                          "(SincChave), a mesma na origem e em todas as filiais.");
}

void ExigeChaveSincronizacao()
{
    if (ChaveSincronizacao().isEmpty()) Aviso(MensagemSemChaveSincronizacao());
}

namespace {

// The database flag that keeps, per origin, the last package applied here:
// "sequence;date".
QString flagDaOrigem(const QString &origem) { return QStringLiteral("SINC") + origem; }

QString descricao(const replicacao::CabecalhoPacote &c)
{
    const QDateTime d = QDateTime::fromString(c.data, Qt::ISODate);
    return QStringLiteral("origem %1, número %2%3")
        .arg(FormataCpfCnpj(c.origem))
        .arg(c.sequencia)
        .arg(d.isValid() ? QStringLiteral(", de ") + d.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString());
}

} // namespace

replicacao::CabecalhoPacote GravaConfPacote(const QString &conf, const QString &indicador, const QStringList &tabelas)
{
    replicacao::CabecalhoPacote c;
    c.indicador = indicador;
    c.origem = soNumero(SessaoAtual().cnpjEmpresa);
    c.sequencia = SQL_PegaNumero(QStringLiteral("SINCPAC"));
    c.data = QDateTime::currentDateTime().toString(Qt::ISODate);
    addConf(conf, QStringLiteral("MD5"), c.indicador);
    addConf(conf, QStringLiteral("ORIGEM"), c.origem);
    addConf(conf, QStringLiteral("SEQUENCIA"), QString::number(c.sequencia));
    addConf(conf, QStringLiteral("DATA"), c.data);
    const QString chave = ChaveSincronizacao();
    if (!chave.isEmpty()) addConf(conf, QStringLiteral("ASSINATURA"), replicacao::AssinaturaPacote(chave, c, tabelas));
    return c;
}

replicacao::CabecalhoPacote LeCabecalhoPacote(const QString &conf)
{
    replicacao::CabecalhoPacote c;
    c.indicador = addConf(conf, QStringLiteral("MD5"));
    c.origem = addConf(conf, QStringLiteral("ORIGEM")).trimmed();
    bool ok = false;
    c.sequencia = addConf(conf, QStringLiteral("SEQUENCIA")).trimmed().toLongLong(&ok);
    if (!ok) c.sequencia = 0;
    c.data = addConf(conf, QStringLiteral("DATA")).trimmed();
    return c;
}

bool AssinaturaConfere(const QString &conf, const QStringList &tabelas)
{
    const QString chave = ChaveSincronizacao();
    if (chave.isEmpty()) return false;
    const QString esperada = replicacao::AssinaturaPacote(chave, LeCabecalhoPacote(conf), tabelas);
    return replicacao::AssinaturasIguais(addConf(conf, QStringLiteral("ASSINATURA")), esperada);
}

namespace {

// The number of the last package applied from an origin, out of its flag.
qint64 numeroAplicado(const QString &flag) { return flag.trimmed().section(u';', 0, 0).toLongLong(); }

QString recusaDaSequencia(const replicacao::CabecalhoPacote &c, qint64 aplicado)
{
    if (c.sequencia == aplicado)
        return QStringLiteral("Este pacote de exportação (%1) já foi aplicado nesta base e não foi aplicado de novo.")
            .arg(descricao(c));
    if (c.sequencia < aplicado)
        return QStringLiteral("Este pacote de exportação (%1) é anterior ao último já aplicado desta origem (número %2) e não "
                              "foi aplicado.")
            .arg(descricao(c))
            .arg(aplicado);
    return QString();
}

bool semOrigem(const replicacao::CabecalhoPacote &c)
{
    return c.origem.size() != 14 || soNumero(c.origem) != c.origem || c.sequencia <= 0;
}

QString semOrigemTexto()
{
    return QStringLiteral("O pacote de exportação não traz a origem e o número de sequência e não foi aplicado.\nGere "
                          "um pacote novo na origem.");
}

} // namespace

QString ConfereSequenciaPacote(const replicacao::CabecalhoPacote &c)
{
    if (semOrigem(c)) return semOrigemTexto();
    return recusaDaSequencia(c, numeroAplicado(SQL_FlagDB(flagDaOrigem(c.origem))));
}

QString ReservaOrigemDoPacote(const replicacao::CabecalhoPacote &c)
{
    if (semOrigem(c)) return semOrigemTexto();
    const ParametrosSql p{{QStringLiteral("c"), flagDaOrigem(c.origem)}};
    // the first package of an origin: a row to hold, written with the rest
    // (a second workstation's insert of the same row waits for this one)
    SQL_Executa(QStringLiteral("INSERT INTO flags_in (codigo, valor) VALUES (:c, '0') ON CONFLICT (codigo) DO NOTHING"), p);
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT valor FROM flags_in WHERE codigo = :c") + Dados().dialeto().bloqueiaLinhas(), p, &q);
    return recusaDaSequencia(c, q.IsEmpty() ? 0 : numeroAplicado(q.Fields(0).AsString()));
}

QString DescricaoPacote(const replicacao::CabecalhoPacote &c) { return descricao(c); }

void RegistraPacoteAplicado(const replicacao::CabecalhoPacote &c)
{
    const QString nome = flagDaOrigem(c.origem);
    if (numeroAplicado(SQL_FlagDB(nome)) >= c.sequencia) return;
    const QString valor = QString::number(c.sequencia) + u';' + c.data;
    // the row the reservation holds is changed in place: one deleted and
    // made again would not be the row a waiting workstation reads
    if (SQL_Executa(QStringLiteral("UPDATE flags_in SET valor = :v WHERE codigo = :c"),
                    {{QStringLiteral("v"), valor}, {QStringLiteral("c"), nome}})
        > 0)
        return;
    QString nada;
    SQL_FlagDB(nome, valor, nada);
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
