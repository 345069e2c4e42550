#include "sales/documento/PedidosFaturados.h"

#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"

namespace {

// FROM and WHERE of the orders of the period and filter (sale "v", order
// "p", customer "c"), without the position.
ClausulaSql Origem(const ParametrosPedidosFaturados &par)
{
    ClausulaSql c;
    c.texto = QStringLiteral("venda v JOIN at_pedido p ON p.codigo = v.codigo JOIN cliente c ON c.codigo = v.resp WHERE "
                             "p.dtstatus BETWEEN :di AND :df AND v.cancelado IS NULL");
    c.params = {{QStringLiteral("di"), QDateTime(par.inicio, QTime(0, 0))}, {QStringLiteral("df"), QDateTime(par.fim, QTime(23, 59, 59))}};
    static const QMap<QString, QString> condicoes = {
        {QStringLiteral("Cliente"), QStringLiteral(" AND v.resp = :fc")},
        {QStringLiteral("Vendedor"), QStringLiteral(" AND p.funario = :fc")},
        {QStringLiteral("Plano de Venda"), QStringLiteral(" AND p.planove = :fc")},
        {QStringLiteral("Rota"), QStringLiteral(" AND c.at_rota = :fc")},
        {QStringLiteral("Romaneio"), QStringLiteral(" AND p.codigo IN (SELECT l.pedido FROM at_rneioi l WHERE l.codigo = :fc AND l.tipo = 'P')")},
    };
    if (condicoes.contains(par.filtro)) {
        c.texto += condicoes.value(par.filtro);
        c.params.append({QStringLiteral("fc"), par.codigo});
    }
    if (FiltraFilialAtual()) {
        c.texto += QStringLiteral(" AND v.codfil = :codfil");
        c.params.append({QStringLiteral("codfil"), SessaoAtual().codFilial});
    }
    return c;
}

QString Pagamento(const char *especie)
{
    return QStringLiteral("(SELECT COALESCE(SUM(g.valor), 0) FROM at_pedpg g WHERE g.codigo = p.codigo AND g.especie = '%1')")
        .arg(QString::fromLatin1(especie));
}

} // namespace

QStringList OpcoesFiltroPedidosFaturados()
{
    return {QStringLiteral("Nenhum"), QStringLiteral("Cliente"), QStringLiteral("Vendedor"), QStringLiteral("Plano de Venda"),
            QStringLiteral("Rota"), QStringLiteral("Romaneio")};
}

QString ValidaPeriodoPedidosFaturados(const QDate &inicio, const QDate &fim)
{
    if (inicio > fim) return QStringLiteral("Data inicial não pode ser maior que final.");
    return {};
}

ClausulaSql ConsultaPedidosFaturados(const ParametrosPedidosFaturados &par)
{
    ClausulaSql o = Origem(par);
    // payment rows of one kind are summed; the sale's own discount once, its items' beside it
    o.texto = QStringLiteral("SELECT v.codoff AS numero, v.data AS emissao, %1 AS cliente, COALESCE(v.descacres, 0) + (SELECT "
                             "COALESCE(SUM(r.descacres), 0) FROM razaloja r WHERE r.processo = %6 AND "
                             "r.movto = 'VE') AS descacres, v.valor AS total, p.dtstatus AS faturado, %2 AS dinheiro, %3 AS cheque, "
                             "%4 AS carteira, %5 AS cartao, v.codfil AS codfil, fl.nome AS filial FROM ")
                  .arg(Dialeto::concatena({QStringLiteral("c.codigo"), QStringLiteral("'.'"), QStringLiteral("c.nome")}), Pagamento("DN"),
                       Pagamento("CH"), Pagamento("CC"), Pagamento("CT"),
                       Dados().dialeto().comoTextoDeColuna(QStringLiteral("v.codigo"))) +
              o.texto.replace(QStringLiteral(" WHERE "), QStringLiteral(" LEFT JOIN filiais fl ON fl.codigo = v.codfil WHERE ")) +
              QStringLiteral(" AND p.posicao = 'F' ORDER BY fl.nome, v.codigo");
    return o;
}

PosicaoPedidos PosicaoPedidosFaturados(const ParametrosPedidosFaturados &par)
{
    const ClausulaSql o = Origem(par);
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT p.posicao, COUNT(*), COALESCE(SUM(v.valor), 0) FROM ") + o.texto +
                     QStringLiteral(" GROUP BY p.posicao"),
                 o.params, &q);
    PosicaoPedidos r;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString pos = q.Fields(0).AsString().trimmed();
        if (pos == u"A") {
            r.abertos = q.Fields(1).AsInteger();
            r.totalAbertos = Currency::fromVariant(q.Fields(2).Value());
        } else if (pos == u"C") {
            r.cancelados = q.Fields(1).AsInteger();
            r.totalCancelados = Currency::fromVariant(q.Fields(2).Value());
        }
    }
    return r;
}

QString TextoPosicaoPedidos(int quantidade, Currency total)
{
    if (quantidade <= 0) return QStringLiteral("--");
    return QString::number(quantidade) + QStringLiteral(" Pedido(s) Totalizando R$ ") + CurrToStr2(total);
}

QString TituloPedidosFaturados(const ParametrosPedidosFaturados &par)
{
    QString t = QStringLiteral("Relação de Pedidos Faturados entre ") + par.inicio.toString(QStringLiteral("dd/MM/yyyy")) +
                QStringLiteral(" a ") + par.fim.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - Filtro: ") + par.filtro;
    if (par.filtro != u"Nenhum") t += QStringLiteral("  ") + QString::number(par.codigo) + QStringLiteral(" ") + par.nomeFiltro.trimmed();
    return t;
}
