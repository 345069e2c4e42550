#include "maintenance/replication/Replicacao.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/core/Conversoes.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QDir>

namespace {

QStringList &lista()
{
    static QStringList l;
    return l;
}

} // namespace

QStringList TabelasDaMatriz()
{
    static const QStringList t = QStringLiteral("cidades;portador;linha;artigo;colecao;admc;chpagb;movint;aliquota;"
                                                "at_rota;at_locentreg;clisegto;at_funario;estoque;cor;grade;PisCof;"
                                                "grupo;subgrupo;davop")
                                     .toUpper()
                                     .split(u';');
    return t;
}

void CarregarTabelasReplicadas()
{
    lista().clear();
    if (LeConfig(QStringLiteral("SincReplic")) == QLatin1String("TRUE")) lista() = TabelasDaMatriz();
}

QStringList TabelasReplicadas() { return lista(); }

bool checkCadDescart(const QString &tipo)
{
    static const QList<QPair<QString, QString>> chaves = {
        {QStringLiteral("PESSOAS"), QStringLiteral("SincNoPessoas")},
        {QStringLiteral("ESTOQUE"), QStringLiteral("SincNoEst")},
        {QStringLiteral("VENDOR"), QStringLiteral("SincNoVendores")},
        {QStringLiteral("USUARIO"), QStringLiteral("SincNoUsuarios")},
    };
    const QString t = tipo.trimmed().toUpper();
    QString chave;
    for (const auto &c : chaves)
        if (c.first == t) chave = c.second;
    if (chave.isEmpty() && !t.isEmpty()) MsgAlertaAborta(QStringLiteral("Parâmetro inválido em \"checkCadDescart\"."));
    const QString origem = soNumero(LeConfig(QStringLiteral("SincCgcOrigem")));
    if (origem.isEmpty() || origem == soNumero(SessaoAtual().cnpjEmpresa)) return true;
    return !chave.isEmpty() && LeConfig(chave) == QLatin1String("TRUE");
}

QString PastaSinc() { return QDir(DiretorioTemp()).filePath(QStringLiteral("sinc")); }
QString PastaImp() { return QDir(DiretorioTemp()).filePath(QStringLiteral("imp")); }

QString NomePacoteFtp() { return QStringLiteral("expcad") + LeConfig(QStringLiteral("SincSenha")).trimmed() + QStringLiteral(".zip"); }
