/*
 * Reads pending special orders in estencomenda and settles them, in full or in parts. A settlement
 * goes from the delivery line through the delivery's position and the order row to the stock
 * posting, so the four stay in step only if the caller's transaction covers them all. The two
 * queries at the end serve callers that need a batch balance or a DAV's open deliveries.
 */
#include "sales/documento/Encomendas.h"

#include "sales/documento/Gravacao.h"
#include "stock/posting/AtuEstoque.h"

#include "frame/db/Sql.h"

#include <QDateTime>

bool ve_EncomendaPendente(int codigo, Currency &quant, Currency &qtbaixa)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT status, quant, qtbaixa FROM estencomenda WHERE codigo = :c"), {{QStringLiteral("c"), codigo}},
                 &q, 60);
    // A missing row and any status other than "P" give the same false, and quant and qtbaixa are
    // then left as the caller had them.
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("status")).AsString().trimmed() != QLatin1String("P"))
        return false;
    quant = q.FieldByName(QStringLiteral("quant")).AsCurrency();
    qtbaixa = q.FieldByName(QStringLiteral("qtbaixa")).AsCurrency();
    return true;
}

void ve_BaixaEncomenda(int codigo, int lote, int produto, int entrega, int usuario, Currency quantOrigem, Currency q,
                       bool parcial, Currency unitario)
{
    if (entrega > 0) {
        TQuery e;
        // A line already tied to this order is looked for first. An earlier partial settlement
        // cleared flagencomenda and stored codencomenda, so the flag search below would no longer
        // find it.
        SQL_Consulta(QStringLiteral("SELECT seq FROM entrega_i WHERE codigo = :e AND codprod = :p AND codencomenda = :n"),
                     {{QStringLiteral("e"), entrega}, {QStringLiteral("p"), produto}, {QStringLiteral("n"), codigo}}, &e);
        if (e.IsEmpty())
            SQL_Consulta(QStringLiteral("SELECT seq FROM entrega_i WHERE codigo = :e AND flagencomenda = 'S' AND qtfonte = :q "
                                        "ORDER BY seq"),
                         {{QStringLiteral("e"), entrega}, {QStringLiteral("q"), QVariant::fromValue(quantOrigem)}}, &e);
        if (!e.IsEmpty()) {
            SQL_Executa(QStringLiteral("UPDATE entrega_i SET lote = :l, flagencomenda = 'N', codencomenda = :n, "
                                       "qtentregar = COALESCE(qtentregar, 0) + :q WHERE codigo = :e AND seq = :s"),
                        {{QStringLiteral("l"), lote}, {QStringLiteral("n"), codigo}, {QStringLiteral("q"), QVariant::fromValue(q)},
                         {QStringLiteral("e"), entrega}, {QStringLiteral("s"), e.FieldByName(QStringLiteral("seq")).AsInteger()}});
            // Has to follow the update above, because the position is worked out from the
            // qtentregar and flagencomenda just written.
            ve_AtualizaPosicaoEntrega(entrega);
        }
    }
    // qtbaixa accumulates: an order of 10 settled by 4 and then by 6 ends at 10, with "P" after
    // the first call and "F" after the second.
    SQL_Executa(QStringLiteral("UPDATE estencomenda SET status = :st, lote = :l, useratu = :u, dtstatus = :t, "
                               "qtbaixa = COALESCE(qtbaixa, 0) + :q WHERE codigo = :c"),
                {{QStringLiteral("st"), parcial ? QStringLiteral("P") : QStringLiteral("F")},
                 {QStringLiteral("l"), lote > 0 ? QVariant(lote) : QVariant()}, {QStringLiteral("u"), usuario},
                 {QStringLiteral("t"), SQL_AcertaRelogio()}, {QStringLiteral("q"), QVariant::fromValue(q)},
                 {QStringLiteral("c"), codigo}});
    est_AtuEstoque(produto, QStringLiteral("EN-"), QString::number(codigo), QDateTime::currentDateTime(), -q, 0, 0, lote,
                   unitario, Currency(0), QStringLiteral("L"), usuario, QString());
}

Currency ve_SaldoDoLote(int produto, int lote, int filial)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT SUM(qtl) AS s FROM estqt WHERE codprod = :p AND lote = :l AND codfil = :f"),
                 {{QStringLiteral("p"), produto}, {QStringLiteral("l"), lote}, {QStringLiteral("f"), filial}}, &q);
    return q.FieldByName(QStringLiteral("s")).AsCurrency();
}

void ve_EntregasAbertasDoDav(int dav, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT codigo, data, endereco FROM entrega WHERE davpre = :d AND posicao = 'B' ORDER BY codigo"),
                 {{QStringLiteral("d"), dav}}, &q);
}
