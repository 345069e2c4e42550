/*
 * Builds the list query for customer returns, completes a pending pickup, cancels a closed return
 * and gathers a return's items for its invoice. The two operations that change data follow one
 * pattern: open a transaction, read the return under a row lock, refuse if its position doesn't
 * fit, then write. While a pickup is pending, the setting Dev_ItensRecolherNaoMovEst decides
 * whether items are taken from the temporary item table or from the ledger, and whether finishing
 * the pickup moves stock.
 */
#include "sales/documento/ConsultaDevolucoes.h"

#include "sales/documento/Devolucao.h"

#include "frame/config/Config.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "frame/db/EmTransacao.h"

namespace {

QString concat(const QStringList &p) { return Dialeto::concatena(p); }

// The return's position and pickup, read under its lock.
struct Situacao
{
    QString posicao, recolher;
    int resp = 0, nvenda = 0;
};
Situacao leSituacao(int devolucao)
{
    TQuery q;
    // The lock lasts as long as the surrounding transaction, so this must be called inside
    // emTransacao for the position to stay valid until the update.
    SQL_Consulta(QStringLiteral("SELECT posicao, recolher, resp, nvenda FROM devoluc WHERE codigo = :c") +
                     Dados().dialeto().bloqueiaLinhas(),
                 {{QStringLiteral("c"), devolucao}}, &q);
    Situacao s;
    // A return that doesn't exist comes back with empty positions, which both callers refuse since
    // they require "P" or "F".
    if (q.IsEmpty()) return s;
    s.posicao = q.FieldByName(QStringLiteral("posicao")).AsString().trimmed();
    s.recolher = q.FieldByName(QStringLiteral("recolher")).AsString().trimmed();
    s.resp = q.FieldByName(QStringLiteral("resp")).AsInteger();
    s.nvenda = q.FieldByName(QStringLiteral("nvenda")).AsInteger();
    return s;
}

// Runs `f` in one transaction; a failure other than a refusal rolls back
// with the frame's message and goes on up.
template <class F> void emTransacao(F &&f)
{
    EmTransacao([&] {
        f();
    });
}

} // namespace

QString SqlConsultaDevolucoes(const ParametrosConsultaDevolucao &p, QList<QPair<QString, QVariant>> &params)
{
    // The ledger join yields one row per item, so the query groups by return and takes MAX of the
    // joined names: a return of three products still lists once. d.valor is grouped, not summed,
    // or it would be multiplied by the items. Only invoices in position 'F' supply a number.
    QString sql =
        // the return's own columns as they are (grouped by its key), keeping their kinds
        QStringLiteral("SELECT d.codigo, d.emissao, d.posicao, d.refcia, d.recolher, d.resp, MAX(") +
        concat({QStringLiteral("c.codigo"), QStringLiteral("'.'"), QStringLiteral("c.nome")}) +
        QStringLiteral(") AS Cliente, d.descacres AS DESCACRES, d.valor, MAX(nf.numero) AS NF, d.dtstatus AS data_devoluc, MAX(") +
        concat({QStringLiteral("u.codigo"), QStringLiteral("'.'"), QStringLiteral("u.nome")}) +
        QStringLiteral(") AS Usuario, d.nvenda AS NVENDA, MAX(") +
        concat({QStringLiteral("fun.codigo"), QStringLiteral("'.'"), QStringLiteral("fun.nome")}) +
        QStringLiteral(") AS Vendedor, MAX(e.nome) AS Mercadoria, MAX(e.codigo) AS COD_PRODUTO FROM devoluc d "
                       "LEFT JOIN usuario u ON u.codigo = d.coduser LEFT JOIN cliente c ON c.codigo = d.resp "
                       "LEFT JOIN at_funario fun ON fun.codigo = d.funario "
                       "LEFT JOIN razaloja rz ON rz.processo = ") +
        Dados().dialeto().comoTextoDeColuna(QStringLiteral("d.codigo")) +
        QStringLiteral(" AND rz.movto = 'DV' LEFT JOIN estoque e ON e.codigo = rz.codigo "
                       "LEFT JOIN fc_nfref f ON f.codvnd = d.codigo AND f.tipo = 'D' "
                       "AND f.codnf IN (SELECT x.codigo FROM fc_nf x WHERE x.posicao = 'F') "
                       "LEFT JOIN fc_nf nf ON nf.codigo = f.codnf AND nf.posicao = 'F' "
                       "WHERE d.emissao >= :d1 AND d.emissao < :d2");
    // The end is exclusive, at midnight after the last day: a period up to 31/03 takes everything
    // before 01/04 00:00, whatever the time of issue.
    params << qMakePair(QStringLiteral("d1"), QVariant(QDateTime(p.inicio, QTime(0, 0))))
           << qMakePair(QStringLiteral("d2"), QVariant(QDateTime(p.fim.addDays(1), QTime(0, 0))));
    // Indexed by the enum's number, so the entries must keep the enum's order; the null at 0 means
    // no pickup filter.
    static const char *recolher[] = {nullptr, "N", "P", "F"};
    if (const char *r = recolher[int(p.recolher)]) {
        sql += QStringLiteral(" AND d.recolher = :rec");
        params << qMakePair(QStringLiteral("rec"), QVariant(QString::fromLatin1(r)));
    }
    if (p.filtraFilial) {
        sql += QStringLiteral(" AND d.codfil = :fil");
        params << qMakePair(QStringLiteral("fil"), QVariant(p.codfil));
    }
    const QVariant v(p.valor);
    switch (p.filtro) {
    case FiltroDevolucao::Nenhum: break;
    // One typed number finds either the return's code or its refcia; both comparisons share the
    // parameter :v.
    case FiltroDevolucao::Numero: sql += QStringLiteral(" AND (d.codigo = :v OR d.refcia = :v)"); break;
    case FiltroDevolucao::Cliente: sql += QStringLiteral(" AND d.resp = :v"); break;
    // This condition acts on the joined items, so the product shown for the return is then the one
    // searched for.
    case FiltroDevolucao::Mercadoria: sql += QStringLiteral(" AND e.codigo = :v"); break;
    case FiltroDevolucao::Vendedor: sql += QStringLiteral(" AND d.funario = :v"); break;
    }
    // Bound only when one of the cases above has put :v in the text.
    if (p.filtro != FiltroDevolucao::Nenhum) params << qMakePair(QStringLiteral("v"), v);
    // Every column selected without an aggregate must be repeated here; a new one needs adding in
    // both places.
    return sql + QStringLiteral(" GROUP BY d.codigo, d.emissao, d.posicao, d.refcia, d.recolher, d.resp, d.descacres, d.valor, "
                                "d.dtstatus, d.nvenda ORDER BY d.codigo");
}

void FinalizaRecolhimentoDevolucao(int devolucao)
{
    emTransacao([&] {
        // Tested under the lock: of two users finishing the same pickup, the second waits, then
        // finds "F" and is refused, so the items aren't moved twice.
        if (leSituacao(devolucao).recolher != QLatin1String("P"))
            Aviso(QStringLiteral("Atualização disponível apenas para posição \"Pendente\"."));
        SQL_Executa(QStringLiteral("UPDATE devoluc SET recolher = 'F', dtstatus = :t, coduser = :u WHERE codigo = :c"),
                    {{QStringLiteral("t"), SQL_AcertaRelogio()}, {QStringLiteral("u"), SessaoAtual().codUsuario},
                     {QStringLiteral("c"), devolucao}});
        // With this setting the items of a pending pickup have not entered the ledger yet. They
        // move now, in the same transaction as the status, so a failure undoes both.
        if (tConfig::Dev_ItensRecolherNaoMovEst()) MovimentaRecolhidosDevolucao(devolucao);
    });
}

bool VendaDevolucaoEhPedido(int venda)
{
    // A return without a sale has no positive number here and counts as not being an order; so
    // does a sale that isn't found.
    if (venda <= 0) return false;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT flagvnd FROM venda WHERE codigo = :c"), {{QStringLiteral("c"), venda}}, &q);
    return !q.IsEmpty() && q.FieldByName(QStringLiteral("flagvnd")).AsString().trimmed() == QLatin1String("PE");
}

void CancelaDevolucaoFechada(int devolucao)
{
    emTransacao([&] {
        const Situacao s = leSituacao(devolucao);
        if (s.posicao != QLatin1String("F"))
            Aviso(QStringLiteral("Cancelamento disponível para devolução em posição \"Fechado\"."));
        // The customer and the sale come from the locked row, not from the screen, so the
        // cancellation works on current data.
        CancelaDevolucao(devolucao, s.resp, VendaDevolucaoEhPedido(s.nvenda));
    });
}

QList<ItemNfeDevolucao> ItensNfeDevolucao(int devolucao, const QString &recolher)
{
    TQuery d;
    SQL_Consulta(QStringLiteral("SELECT nvenda FROM devoluc WHERE codigo = :c"), {{QStringLiteral("c"), devolucao}}, &d);
    // All three conditions must hold to read idevoluc_tmp: pickup still pending, setting on, and
    // the sale not an order. Otherwise the items are already in the ledger as 'DV' rows. recolher
    // comes from the caller and is not read again here.
    const bool pendentes = recolher.trimmed() == QLatin1String("P") && tConfig::Dev_ItensRecolherNaoMovEst() &&
                           !VendaDevolucaoEhPedido(d.IsEmpty() ? 0 : d.FieldByName(QStringLiteral("nvenda")).AsInteger());
    const QString produtos = SQL_TabelaEstoque();
    TQuery q;
    if (pendentes)
        SQL_Consulta(QStringLiteral("SELECT x.codprod, x.quant, x.unitario, x.descacres, e.icms_sai FROM idevoluc_tmp x "
                                    "LEFT JOIN %1 e ON e.codigo = x.codprod WHERE x.codigo = :c ORDER BY x.seq")
                         .arg(produtos),
                     {{QStringLiteral("c"), devolucao}}, &q);
    else
        SQL_Consulta(QStringLiteral("SELECT r.codigo AS codprod, r.quant, r.unitario, r.descacres, e.icms_sai FROM razaloja r "
                                    "LEFT JOIN %1 e ON e.codigo = r.codigo WHERE r.movto = 'DV' AND r.processo = :p "
                                    "ORDER BY r.chavepri")
                         .arg(produtos),
                     {{QStringLiteral("p"), QString::number(devolucao)}}, &q);
    QList<ItemNfeDevolucao> itens;
    for (q.First(); !q.Eof(); q.Next()) {
        ItemNfeDevolucao i;
        // The sign is dropped, so both sources give positive quantities; items with zero quantity
        // are left out of the list.
        i.quant = q.FieldByName(QStringLiteral("quant")).AsCurrency().abs();
        if (i.quant.isZero()) continue;
        i.codprod = q.FieldByName(QStringLiteral("codprod")).AsInteger();
        i.unitario = q.FieldByName(QStringLiteral("unitario")).AsCurrency();
        // Only a product whose icms_sai is "F" gets 411; any other value gives 202.
        i.operacao = q.FieldByName(QStringLiteral("icms_sai")).AsString().trimmed() == QLatin1String("F") ? 411 : 202;
        itens << i;
    }
    return itens;
}
