#include "stock/posting/Balanco.h"

#include "stock/posting/AtuEstoque.h"
#include "stock/posting/Utilitarios.h"

#include "frame/config/Config.h"
#include "frame/db/DataSet.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QDateTime>
#include <QList>

namespace {

// One lock per branch for its sheet.
constexpr qint64 kTravaBalanco = qint64(0x42414C41) << 16; // "BALA"

void travaPlanilha(int codfil)
{
    const QString trava = Dados().dialeto().travaExclusiva(kTravaBalanco + codfil);
    if (!trava.isEmpty()) SQL_Consulta(trava);
}

// WHERE clause of one line (codfil :f, codigo :c, estoque :e, lote :l, and
// under size/colour control grade :g and cor :k).
QString filtroLinha(bool gradeCor)
{
    QString w = QStringLiteral("codfil = :f AND codigo = :c AND estoque = :e AND COALESCE(lote, 0) = :l");
    if (gradeCor) w += QStringLiteral(" AND COALESCE(grade, 0) = :g AND COALESCE(cor, 0) = :k");
    return w;
}

ParametrosSql parametrosLinha(const LinhaBalanco &l, bool gradeCor)
{
    ParametrosSql p{{QStringLiteral("f"), SessaoAtual().codFilial},
                    {QStringLiteral("c"), l.codigo},
                    {QStringLiteral("e"), l.estoque.trimmed()},
                    {QStringLiteral("l"), l.lote}};
    if (gradeCor) {
        p << ParametroSql{QStringLiteral("g"), l.grade};
        p << ParametroSql{QStringLiteral("k"), l.cor};
    }
    return p;
}

} // namespace

Currency est_BalancoQuantidade(Currency digitada, const QString &tipoItem, Currency fatorCompra)
{
    if (tConfig::NaoCalcQuantTipo01()) return digitada;
    if (tipoItem.trimmed() != QLatin1String("01") || fatorCompra <= Currency(0)) return digitada;
    return digitada * fatorCompra;
}

QString est_DocumentoBalanco(int numero)
{
    return QStringLiteral("BL-%1").arg(numero, 6, 10, QLatin1Char('0'));
}

Currency est_BalancoInsere(const LinhaBalanco &linha, Currency quant, Currency saldo)
{
    const bool gradeCor = tConfig::Est_GradeCor();
    const ParametrosSql p = parametrosLinha(linha, gradeCor);
    TransacaoSql t;
    travaPlanilha(SessaoAtual().codFilial);
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT apurado FROM ibalanco WHERE ") + filtroLinha(gradeCor) +
                     Dados().dialeto().bloqueiaLinhas(),
                 p, &q);
    const bool existe = !q.IsEmpty();
    const Currency apurado = (existe ? q.Fields(0).AsCurrency() : Currency(0)) + quant;
    const Currency diferenca = apurado - saldo;
    ParametrosSql w = p;
    w << ParametroSql{QStringLiteral("a"), QVariant::fromValue(apurado)};
    w << ParametroSql{QStringLiteral("d"), QVariant::fromValue(diferenca)};
    w << ParametroSql{QStringLiteral("u"), SessaoAtual().codUsuario};
    w << ParametroSql{QStringLiteral("t"), SQL_AcertaRelogio()};
    if (existe) {
        SQL_Executa(QStringLiteral("UPDATE ibalanco SET apurado = :a, diferenca = :d, coduser = :u, dtstatus = :t WHERE ") +
                        filtroLinha(gradeCor),
                    w);
    } else {
        if (!gradeCor) {
            w << ParametroSql{QStringLiteral("g"), linha.grade};
            w << ParametroSql{QStringLiteral("k"), linha.cor};
        }
        SQL_Executa(QStringLiteral("INSERT INTO ibalanco (codigo, apurado, diferenca, estoque, codfil, coduser, dtstatus, "
                                   "grade, cor, lote) VALUES (:c, :a, :d, :e, :f, :u, :t, :g, :k, :l)"),
                    w);
    }
    t.Confirma();
    return apurado;
}

void est_BalancoApagaLinha(const LinhaBalanco &linha)
{
    const bool gradeCor = tConfig::Est_GradeCor();
    TransacaoSql t;
    SQL_Executa(QStringLiteral("DELETE FROM ibalanco WHERE ") + filtroLinha(gradeCor), parametrosLinha(linha, gradeCor));
    t.Confirma();
}

void est_BalancoApagaTudo()
{
    TransacaoSql t;
    SQL_Executa(QStringLiteral("DELETE FROM ibalanco WHERE codfil = :f"), {{QStringLiteral("f"), SessaoAtual().codFilial}});
    t.Confirma();
}

int est_BalancoLinhas()
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT COUNT(*) FROM ibalanco WHERE codfil = :f"),
                 {{QStringLiteral("f"), SessaoAtual().codFilial}}, &q);
    return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}

int est_BalancoPosta(int numero)
{
    struct Linha
    {
        int codigo, grade, cor, lote, coduser;
        QString estoque;
        Currency diferenca;
    };
    const int codfil = SessaoAtual().codFilial;
    TransacaoSql t;
    travaPlanilha(codfil);
    QList<Linha> linhas;
    {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT b.codigo, COALESCE(b.grade, 0), COALESCE(b.cor, 0), COALESCE(b.lote, 0), "
                                    "COALESCE(b.coduser, 0), b.estoque, b.diferenca FROM ibalanco b "
                                    "LEFT JOIN estoque e ON e.codigo = b.codigo WHERE b.codfil = :f "
                                    "ORDER BY e.nome, b.codigo, b.estoque, b.lote, b.grade, b.cor"),
                     {{QStringLiteral("f"), codfil}}, &q);
        for (; !q.Eof(); q.Next())
            linhas << Linha{q.Fields(0).AsInteger(), q.Fields(1).AsInteger(), q.Fields(2).AsInteger(),
                            q.Fields(3).AsInteger(), q.Fields(4).AsInteger(), q.Fields(5).AsString().trimmed(),
                            q.Fields(6).AsCurrency()};
    }
    if (linhas.isEmpty()) Aviso(QStringLiteral("Registro de lançamento de item não encontrado."));

    if (numero < 1) numero = SQL_PegaNumero(QStringLiteral("BALANCO"));
    const QString docto = est_DocumentoBalanco(numero);
    const QDateTime agora = QDateTime::currentDateTime();
    for (const Linha &l : linhas) {
        est_AtuEstoque(l.codigo, QStringLiteral("BL"), docto, agora, l.diferenca, l.grade, l.cor, l.lote, Currency(0),
                       Currency(0), l.estoque, l.coduser, QString());
        est_AtuDataBalanco(l.codigo);
    }
    struct FechaStatus
    {
        ~FechaStatus() { MsgStatus(); }
    } fechaStatus;
    MsgStatus(QStringLiteral("Limpando a planilha."));
    SQL_Executa(QStringLiteral("DELETE FROM ibalanco WHERE codfil = :f"), {{QStringLiteral("f"), codfil}});
    t.Confirma();
    return numero;
}
