/*
 * Writes corrections to an order straight to its rows and reads back their trail. The caller
 * passes the old codes along with the new ones; they decide whether a row is updated and are what
 * logvnd stores, so they must be the values still in the database. No transaction is opened here.
 */
#include "sales/documento/AlteracaoPedido.h"

#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"

#include <QDateTime>

namespace {

void logvnd(int venda, const char *registro, int anterior, int atual, const QDateTime &agora)
{
    SQL_Executa(QStringLiteral("INSERT INTO logvnd1 (nvenda, registro, dthora, anterior, atual, usuario) "
                               "VALUES (:v, :r, :t, :a, :n, :u)"),
                {{QStringLiteral("v"), venda}, {QStringLiteral("r"), QString::fromLatin1(registro)}, {QStringLiteral("t"), agora},
                 {QStringLiteral("a"), anterior}, {QStringLiteral("n"), atual}, {QStringLiteral("u"), SessaoAtual().codUsuario}});
}

} // namespace

void at_AlteraClienteVendedor(int venda, int respAnterior, int resp, bool comVendedor, int vendorAnterior, int vendor)
{
    const bool mudaVendedor = comVendedor && vendor != vendorAnterior;
    const bool mudaCliente = resp != respAnterior;
    // The clock is read once, so a salesperson change and a customer change made together carry
    // the same moment in the log.
    const QDateTime agora = SQL_AcertaRelogio();
    if (mudaVendedor) {
        SQL_Executa(QStringLiteral("UPDATE at_pedido SET funario = :f WHERE codigo = :c"),
                    {{QStringLiteral("f"), vendor}, {QStringLiteral("c"), venda}});
        logvnd(venda, "V", vendorAnterior, vendor, agora);
    }
    if (mudaCliente) {
        SQL_Executa(QStringLiteral("UPDATE venda SET resp = :r WHERE codigo = :c"), {{QStringLiteral("r"), resp}, {QStringLiteral("c"), venda}});
        logvnd(venda, "C", respAnterior, resp, agora);
    }
    // Runs even when neither code changed, which brings the open receivables back in line with the
    // order. Rows with fprocesso filled keep their customer and salesperson.
    if (comVendedor)
        SQL_Executa(QStringLiteral("UPDATE receber SET resp = :r, vendor = :v WHERE processo = :c AND fprocesso IS NULL"),
                    {{QStringLiteral("r"), resp}, {QStringLiteral("v"), vendor}, {QStringLiteral("c"), venda}});
    else
        SQL_Executa(QStringLiteral("UPDATE receber SET resp = :r WHERE processo = :c AND fprocesso IS NULL"),
                    {{QStringLiteral("r"), resp}, {QStringLiteral("c"), venda}});
}

void at_ClienteVendedorDoPedido(int venda, TQuery &q)
{
    // The left join still returns the customer when the order has no at_pedido row; funario is
    // then null.
    SQL_Consulta(QStringLiteral("SELECT v.resp, p.funario FROM venda v LEFT JOIN at_pedido p ON p.codigo = v.codigo WHERE v.codigo = :c"),
                 {{QStringLiteral("c"), venda}}, &q);
}

void at_HistoricoAlteracoesPedido(int venda, TQuery &l)
{
    SQL_Consulta(QStringLiteral("SELECT l.registro, l.dthora, l.anterior, l.atual, l.usuario, u.nome FROM logvnd1 l "
                                "LEFT JOIN usuario u ON u.codigo = l.usuario WHERE l.nvenda = :c ORDER BY l.dthora"),
                 {{QStringLiteral("c"), venda}}, &l);
}

void at_AlteraEntregaPedido(int venda, const QDate &entrega)
{
    SQL_Executa(QStringLiteral("UPDATE at_pedido SET dtentrega = :d WHERE codigo = :c"),
                {{QStringLiteral("d"), QDateTime(entrega, QTime(0, 0))}, {QStringLiteral("c"), venda}});
}
