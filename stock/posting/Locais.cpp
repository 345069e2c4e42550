#include "stock/posting/Locais.h"

#include "stock/posting/ItemCorrente.h"

#include "frame/config/Config.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <memory>

namespace {

std::unique_ptr<QStringList> g_locais;
int g_filialLocais = 0;

QString nomeLocal(int codigo, const QString &nome)
{
    return QStringLiteral("%1.%2").arg(codigo, 2, 10, QLatin1Char('0')).arg(nome.trimmed());
}

const QStringList &locais()
{
    if (!g_locais || g_filialLocais != SessaoAtual().codFilial) est_CarregaLocais();
    static const QStringList vazia;
    return g_locais ? *g_locais : vazia;
}

} // namespace

int est_CodigoLocal(const QString &texto)
{
    const QString numero = texto.trimmed().section(QLatin1Char('.'), 0, 0).trimmed();
    if (numero.isEmpty()) return 0;
    bool ok = false;
    const int c = numero.toInt(&ok);
    return ok && c >= 0 ? c : -1;
}

Currency est_SaldoEstoque(int codigo, const QString &tipo)
{
    const QString t = tipo.trimmed().toUpper();
    TQuery &q = Dados().tQry1;
    const int filial = SessaoAtual().codFilial;
    if (t == QLatin1String("L") || t == QLatin1String("D")) {
        SQL_Consulta(QStringLiteral("SELECT SUM(qt%1) AS quant FROM estqt WHERE codprod = :c AND codfil = :f").arg(t.toLower()),
                     {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), filial}}, &q, 60);
    } else {
        const int local = est_CodigoLocal(t);
        if (!tConfig::EST_QUANTLOC() || local < 0)
            MsgAlertaAborta(QStringLiteral("Parâmetro inválido ao verificar saldo em estoque: '%1'.").arg(tipo));
        SQL_Consulta(QStringLiteral("SELECT SUM(quantd) AS quant FROM estlocqt WHERE codprod = :c AND codloc = :l AND codfil = :f"),
                     {{QStringLiteral("c"), codigo}, {QStringLiteral("l"), local}, {QStringLiteral("f"), filial}}, &q, 60);
    }
    return q.IsEmpty() ? Currency(0) : q.FieldByName(QStringLiteral("QUANT")).AsCurrency();
}

Currency est_SaldoItemCorrente(bool loja, bool deposito)
{
    const b_CheckCadEstoque &i = CheckCadEstoque();
    Currency r;
    if (loja && i.qtl > Currency(0)) r += i.qtl;
    if (deposito && i.qtd > Currency(0)) r += i.qtd;
    return r;
}

void est_CarregaLocais()
{
    if (!tConfig::EST_QUANTLOC()) return;
    if (!g_locais) g_locais = std::make_unique<QStringList>();
    g_locais->clear();
    g_filialLocais = SessaoAtual().codFilial;
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT codigo, nome FROM estloc WHERE codfil = :f ORDER BY codigo"));
    q.Param(QStringLiteral("f"), g_filialLocais);
    q.CommandTimeout = 60;
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) *g_locais << nomeLocal(q.Fields(0).AsInteger(), q.Fields(1).AsString());
}

void est_LimpaCacheLocais() { g_locais.reset(); }

QString est_NomeLocal(const QString &codigo)
{
    const QString t = codigo.trimmed();
    if (!tConfig::EST_QUANTLOC() || t.isEmpty()) return QString();
    const int c = est_CodigoLocal(t);
    if (c < 0) return QString();
    if (c == 0) return QStringLiteral("00.INTERNO");
    for (const QString &l : locais())
        if (est_CodigoLocal(l) == c) return l;
    return QString();
}

QStringList est_LocaisCache() { return tConfig::EST_QUANTLOC() ? locais() : QStringList(); }

void est_ListaLocais(QStringList &lista)
{
    if (!tConfig::EST_QUANTLOC()) return;
    lista.clear();
    lista << QStringLiteral("00.INTERNO") << locais();
}

QString est_TextoQuantidade(Currency q)
{
    if (q.rounded(0) == q) return QString::number(q.toInt());
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(q.rounded(3).toDouble(), 'f', 3);
}
