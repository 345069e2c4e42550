#include "stock/posting/ItensNaoRecebidos.h"

#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QDateTime>

void est_ItensNaoRecebidos(const FiltroItensNaoRecebidos &f, TQuery &resultado)
{
    MsgStatus(QStringLiteral("Aguarde, criando tabela temporária..."));
    const QString t = SQL_NomeTabelaTemp() + QStringLiteral("ItensNaoRecCompra");
    SQL_Executa(Dialeto::criaTemporaria(t, QStringLiteral("pedido NUMERIC(6), codprod NUMERIC(6), quantped NUMERIC(9,3), quantcom NUMERIC(9,3)")));
    struct Apaga
    {
        QString t;
        ~Apaga() { SQL_Executa(QStringLiteral("DROP TABLE IF EXISTS ") + t, false); }
    } apaga{t};

    MsgStatus(QStringLiteral("Aguarde, verificando pedidos..."));
    ParametrosSql p{{QStringLiteral("d1"), QDateTime(f.d1, QTime(0, 0))}, {QStringLiteral("d2"), QDateTime(f.d2, QTime(23, 59, 59))}};
    QString filial;
    if (FiltraFilialAtual()) {
        filial = QStringLiteral(" AND p.codfil = :f");
        p << ParametroSql{QStringLiteral("f"), SessaoAtual().codFilial};
    }
    // a line without a factor counts its quantity as it is
    SQL_Executa(QStringLiteral("INSERT INTO %1 (pedido, codprod, quantped, quantcom) "
                               "SELECT i.codigo, i.codprod, SUM(i.quant * COALESCE(NULLIF(i.fator, 0), 1)), 0 FROM ipedido i "
                               "INNER JOIN pedido p ON p.codigo = i.codigo "
                               "WHERE p.emissao BETWEEN :d1 AND :d2 AND COALESCE(p.posicao, '') NOT IN ('C', 'F')%2 "
                               "GROUP BY i.codigo, i.codprod")
                    .arg(t, filial),
                p);

    MsgStatus(QStringLiteral("Aguarde, verificando itens recebidos..."));
    // a cancelled receipt brought nothing
    SQL_Executa(QStringLiteral("INSERT INTO %1 (pedido, codprod, quantped, quantcom) "
                               "SELECT c.npedido, i.codprod, 0, SUM(i.quant * COALESCE(NULLIF(i.fator, 0), 1)) FROM icompra i "
                               "INNER JOIN compra c ON c.codigo = i.codigo "
                               "WHERE c.npedido IN (SELECT DISTINCT pedido FROM %1) AND COALESCE(c.posicao, '') <> 'C' "
                               "GROUP BY c.npedido, i.codprod")
                    .arg(t));
    SQL_Executa(QStringLiteral("INSERT INTO %1 (pedido, codprod, quantped, quantcom) "
                               "SELECT m.npedido, r.codigo, 0, SUM(r.quant) FROM razaloja r INNER JOIN movintc m ON %2 "
                               "WHERE r.movto = 'MI' AND m.posicao = 'F' AND m.npedido IN (SELECT DISTINCT pedido FROM %1) "
                               "GROUP BY m.npedido, r.codigo")
                    .arg(t, SQL_ProcessoRazao(Dialeto::comoTexto(QStringLiteral("m.codigo")))));

    MsgStatus(QStringLiteral("Aguarde, processando..."));
    ParametrosSql pr;
    QString juncao;
    if (f.filtro == 1) juncao = QStringLiteral(" AND p.codigo = :x");
    if (f.filtro == 2) juncao = QStringLiteral(" AND p.fornec = :x");
    if (f.filtro > 0) pr << ParametroSql{QStringLiteral("x"), f.codigo};
    QString recebido;
    if (f.opcao == 1) recebido = QStringLiteral(" AND SUM(t.quantcom) = 0");
    if (f.opcao == 2) recebido = QStringLiteral(" AND SUM(t.quantcom) > 0");
    SQL_Consulta(QStringLiteral("SELECT t.pedido, t.codprod, SUM(t.quantcom) AS qtcom, SUM(t.quantped) AS qtped, MAX(p.emissao) AS emissao, "
                                "MAX(p.entrega) AS entrega, MAX(e.nome) AS descricao, MAX(fo.nome) AS fornecedor "
                                "FROM %1 t INNER JOIN pedido p ON p.codigo = t.pedido%2 LEFT JOIN cliente fo ON fo.codigo = p.fornec "
                                "LEFT JOIN estoque e ON e.codigo = t.codprod GROUP BY t.pedido, t.codprod "
                                "HAVING SUM(t.quantcom) < SUM(t.quantped)%3 ORDER BY MAX(p.emissao), MAX(fo.nome), t.pedido, MAX(e.nome)")
                     .arg(t, juncao, recebido),
                 pr, &resultado, 600);
}
