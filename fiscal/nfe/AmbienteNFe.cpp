#include "fiscal/nfe/AmbienteNFe.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <stdexcept>

namespace {

int esperaFixadaMs = 0;

QString S(const char *t) { return QString::fromUtf8(t); }

// Lets the screens run for a moment, then sleeps the rest of `ms`.
void pausa(int ms)
{
    QElapsedTimer t;
    t.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents, ms);
    const qint64 resto = ms - t.elapsed();
    if (resto > 0) QThread::msleep(static_cast<unsigned long>(resto));
}

// A folder setting with "#CNPJ" (any case, every occurrence) replaced by the
// branch's digits, read as a Linux path and ending in "/"; empty when the
// folder does not exist.
QString pastaConfigurada(const char *chave, const QString &cnpj, QString &lido)
{
    lido = LeConfig(QString::fromLatin1(chave)).trimmed();
    lido.replace(QStringLiteral("#CNPJ"), cnpj, Qt::CaseInsensitive);
    const QString p = NormalizaCaminho(lido);
    if (p.isEmpty() || !QDir(p).exists()) return QString();
    return p.endsWith(QLatin1Char('/')) ? p : p + QLatin1Char('/');
}

}  // namespace

tNFeAmbiente &AmbienteNFe()
{
    static tNFeAmbiente a;
    return a;
}

void CarregaAmbienteNFe(int codigoNota)
{
    int filial = 0;
    if (codigoNota != 0) {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT codfil FROM fc_nf WHERE codigo = :c"), {{QStringLiteral("c"), codigoNota}}, &q, 60);
        if (!q.IsEmpty()) filial = q.Fields(0).AsInteger();
    }
    CarregaAmbienteNFeFilial(filial);
}

void CarregaAmbienteNFeFilial(int codfil)
{
    tNFeAmbiente &a = AmbienteNFe();
    tDaoFilial f;
    if (codfil == 0 || !f.Carrega(codfil)) {
        const int atual = tAmbiente::Instancia().GetFilial().GetCodigo();
        if (!f.Carrega(atual)) f.Carrega(SessaoAtual().codFilial);
    }
    a.CodFilial = f.GetCodigo();
    a.CnpjFilial = soNumero(f.GetCNPJ());
    a.UFFilial = f.GetCidade().GetUF().trimmed().toUpper();
    a.Ambiente = LeConfigInteiro(QStringLiteral("nfeAmbiente")) == 1 ? 1 : 2;
    const int tpEmis = LeConfigInteiro(QStringLiteral("nfeTpEmis"));
    a.TipoEmissao = tpEmis > 0 ? tpEmis : 1;

    if (!a.AmbienteAvisado) {
        a.AmbienteAvisado = true;
        MsgAlerta(S("Atenção para a posição da configuração do seu ambiente de Nota Fiscal Eletrônica!\nAmbiente:  ") +
                  (a.Ambiente == 1 ? S("PRODUÇÃO") : S("HOMOLOGAÇÃO")));
    }

    struct Pasta
    {
        const char *chave;
        const char *mensagem;
        QString *destino;
    };
    const Pasta pastas[] = {
        {"NfeInstal", "Diretório de instalação Uninfe não configurado ou inválido.\n", &a.PastaInstalacao},
        {"NfeEnvio", "Diretório de envio do NF-e Unimake não configurado ou inválido.\n", &a.PastaEnvio},
        {"NfeRetorno", "Diretório de retorno do NF-e Unimake não configurado ou inválido.\n", &a.PastaRetorno},
        {"NfeBackup", "Diretório de backup do NF-e Unimake não configurado ou inválido.\n", &a.PastaBackup},
    };
    for (const Pasta &p : pastas) {
        QString lido;
        *p.destino = pastaConfigurada(p.chave, a.CnpjFilial, lido);
        if (p.destino->isEmpty()) {
            MsgAlerta(S(p.mensagem) + QLatin1Char('"') + lido + QLatin1Char('"'));
            MsgAlertaAborta(S("Não foi possível carregar o ambiente para emissão da Nota Fiscal Eletrônica.\n"));
        }
    }
}

int EsperaMaximaNFe()
{
    if (esperaFixadaMs > 0) return esperaFixadaMs;
    // the setting takes 1 to 3600 seconds; a longer wait written before
    // that check is read as the hour, never multiplied past an int
    const int s = LeConfigInteiro(QStringLiteral("NfeTempoEspera"));
    return (s > 0 ? std::min(s, 3600) : 120) * 1000;
}

void SetEsperaMaximaNFe(int ms) { esperaFixadaMs = ms > 0 ? ms : 0; }

QString SemRespostaNFe() { return S("O UniNFe não respondeu em %1 segundos.").arg((EsperaMaximaNFe() + 999) / 1000); }

QString AguardaArquivosNFe(const QStringList &arquivos, const std::function<void(int)> &aCada)
{
    const int limite = EsperaMaximaNFe();
    QElapsedTimer t;
    t.start();
    for (;;) {
        for (const QString &a : arquivos)
            if (QFileInfo::exists(a)) return a;
        const qint64 passou = t.elapsed();
        if (passou >= limite) return QString();
        if (aCada) aCada(int((limite - passou) / 1000));
        pausa(50);
    }
}

void GravaPedidoNFe(const QString &arquivo, const QStringList &linhas)
{
    const QFileInfo fi(arquivo);
    const QString tmp = fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".tmp");
    QFile::remove(tmp);
    QByteArray dados;
    for (const QString &l : linhas) dados += l.toUtf8() + "\r\n";
    bool ok = false;
    {
        QFile f(tmp);
        ok = f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size() && f.flush();
    }
    QFile::remove(arquivo);
    if (!ok || !QFile::rename(tmp, arquivo)) {
        QFile::remove(tmp);
        MsgAlertaAborta(S("Não foi possível gravar o arquivo de solicitação ao UniNFe:\n\"") + arquivo + S("\"."));
    }
}

QString LeTagTexto(const QString &texto, const QString &tag, int ocorrencia)
{
    QString nome = tag.trimmed();
    if (nome.startsWith(QLatin1Char('<'))) nome.remove(0, 1);
    if (nome.endsWith(QLatin1Char('>'))) nome.chop(1);
    if (nome.isEmpty() || ocorrencia < 1) return QString();
    const QString abre = QLatin1Char('<') + nome;
    int p = -1;
    for (int i = 0; i < ocorrencia; ++i) {
        for (;;) {
            p = texto.indexOf(abre, p + 1, Qt::CaseInsensitive);
            if (p < 0) return QString();
            const int depois = p + int(abre.size());
            const QChar c = depois < texto.size() ? texto.at(depois) : QChar();
            // "<cStat>" or "<cStat ...>", not "<cStatus>"
            if (c == QLatin1Char('>') || c.isSpace()) break;
        }
    }
    const int ini = texto.indexOf(QLatin1Char('>'), p);
    if (ini < 0) return QString();
    const int fim = texto.indexOf(QStringLiteral("</") + nome + QLatin1Char('>'), ini + 1, Qt::CaseInsensitive);
    return fim < 0 ? texto.mid(ini + 1) : texto.mid(ini + 1, fim - ini - 1);
}

QString LeTagArquivo(const QString &arquivo, const QString &tag, bool apagar, int ocorrencia)
{
    QString conteudo;
    for (int tentativa = 1;; ++tentativa) {
        QFile f(arquivo);
        if (f.open(QIODevice::ReadOnly)) {
            conteudo = QString::fromUtf8(f.readAll()).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
            break;
        }
        if (tentativa >= 60) throw std::runtime_error(("Não foi possível ler o arquivo " + arquivo + ".").toStdString());
        pausa(500);
    }
    const QString r = LeTagTexto(conteudo, tag, ocorrencia);
    if (apagar) QFile::remove(arquivo);
    return r;
}

QString LeArquivoTexto(const QString &arquivo, bool apagar)
{
    if (!QFileInfo::exists(arquivo)) return QString();
    QString r;
    for (int tentativa = 1; tentativa <= 51; ++tentativa) {
        QFile f(arquivo);
        if (f.open(QIODevice::ReadOnly)) {
            const QStringList linhas = QString::fromUtf8(f.readAll()).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
            for (int i = 0; i < linhas.size(); ++i) {
                // the line feed after the last line is not a line of its own
                if (i == linhas.size() - 1 && linhas.at(i).isEmpty()) break;
                r += linhas.at(i) + QLatin1Char('\n');
            }
            break;
        }
        pausa(500);
    }
    if (apagar) QFile::remove(arquivo);
    return r;
}

QString ChaveDaRespostaNFe(const QString &resposta)
{
    const int p = resposta.indexOf(QStringLiteral("CHAVENFE"), 0, Qt::CaseInsensitive);
    if (p < 0) return QString();
    QString resto = resposta.mid(p + 8);
    const int fim = resto.indexOf(QLatin1Char('\n'));
    if (fim >= 0) resto.truncate(fim);
    return soNumero(resto);
}

QString BaseArquivoNFe(int codigoNota, const QString &cnpj, const QDateTime &emissao)
{
    return QStringLiteral("%1_%2_001_%3-nfe.")
        .arg(codigoNota, 6, 10, QLatin1Char('0'))
        .arg(soNumero(cnpj), emissao.date().toString(QStringLiteral("dd_MM_yyyy")));
}

QString NumeroArquivoNFe(const QString &numero)
{
    return soNumero(numero).rightJustified(15, QLatin1Char('0'));
}

QString CarimboNFe(const QDateTime &momento) { return momento.toString(QStringLiteral("yyyyMMdd'T'HHmmss")); }

QString ArquivoAutorizadoNFe(const QString &chave, const QDate &mes)
{
    return AmbienteNFe().PastaBackup + QStringLiteral("Autorizados/") + mes.toString(QStringLiteral("yyyyMM")) +
           QLatin1Char('/') + chave.trimmed() + QStringLiteral("-procNFe.xml");
}
