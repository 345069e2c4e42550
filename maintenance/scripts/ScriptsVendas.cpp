/*
 * Repairs of sales data, each a free function that walks a driving query with TQuery and writes
 * through SQL_Executa row by row, except the promotion register, which is refilled by one INSERT
 * ... SELECT. That refill is the only one run in a TransacaoSql. The others are built to be run
 * again after a partial run: subtotals already filled are skipped, order rows marked 'ZZ' are
 * deleted before they are remade, and a salesperson pair is deleted just before it is inserted.
 * The status callback is optional and gets an empty text once its loop has ended.
 */
#include "maintenance/scripts/ScriptsVendas.h"
#include "maintenance/scripts/ParametrosScripts.h"

#include "frame/core/Conversoes.h"
#include "frame/core/Currency.h"
#include "frame/db/DataSet.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"

#include <QSet>

#include <algorithm>

namespace {

using scripts_param::par;

} // namespace

QDate DataDigitada(const QString &texto)
{
    const QString t = texto.trimmed();
    // The first pattern that reads the text wins, so the four-digit years are tried before the
    // two-digit ones. Qt puts a two-digit year in the 1900s: "05/03/24" fails both yyyy patterns,
    // is read by dd/MM/yy as 5 March 1924, and the step below moves it to 2024.
    for (const char *formato : {"dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy", "d/M/yy", "dd-MM-yyyy", "dd.MM.yyyy"}) {
        QDate d = QDate::fromString(t, QString::fromLatin1(formato));
        if (!d.isValid()) continue;
        // two-digit years are of this century, as the program's date edits read them
        if (QString::fromLatin1(formato).endsWith(QLatin1String("/yy")) && d.year() < 2000) d = d.addYears(100);
        return d;
    }
    // No return value follows, so Aviso has to leave the function by itself.
    Aviso(QStringLiteral("'%1' não é uma data válida.").arg(t));
}

int AtualizaSubtotaisVendai(const QDate &desde, const StatusScript &status)
{
    if (status) status(QStringLiteral("Acessando base de dados..."));
    TQuery q;
    // the items that already hold a subtotal are left as they are
    SQL_Consulta(QStringLiteral("SELECT i.nvenda, v.data, i.seq, i.quant, i.unitario FROM vendai i INNER JOIN venda v ON v.codigo = i.nvenda "
                                "WHERE v.data > :d AND (i.subtotal IS NULL OR i.subtotal = 0) ORDER BY i.nvenda, i.seq"),
                 {par("d", QDateTime(desde, QTime(0, 0)))}, &q);
    int n = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        const int venda = q.Fields(0).AsInteger();
        const TField &seq = q.Fields(2);
        // Item 7 of sale 1520 is shown as "1520.007"; the sequence is padded to three digits.
        if (status)
            status(QString::number(venda) + u'.' + QStringLiteral("%1").arg(seq.AsInteger(), 3, 10, QLatin1Char('0')) + QStringLiteral(" em ") +
                   q.Fields(1).AsString() + QStringLiteral("..."));
        // A quantity of 1.237 at 9.90 makes 12.2463 and is stored as 12.25. When quantity or price
        // is zero the subtotal stays zero, so the next run selects that item again.
        const Currency subtotal = RoundTo(2, q.Fields(3).AsCurrency() * q.Fields(4).AsCurrency());
        // In SQL "seq = NULL" matches no row, so an item without a sequence needs IS NULL. The :s
        // parameter is then left out of the list as well, because the text no longer names it.
        const QString condicaoSeq = seq.IsNull() ? QStringLiteral("seq IS NULL") : QStringLiteral("seq = :s");
        ParametrosSql p{par("t", QVariant::fromValue(subtotal)), par("v", venda)};
        if (!seq.IsNull()) p << par("s", seq.AsInteger());
        // The test on subtotal is repeated here so that a value written after the query was read
        // is not replaced. The count adds what the UPDATE reports, not the rows of the loop.
        n += SQL_Executa(QStringLiteral("UPDATE vendai SET subtotal = :t WHERE nvenda = :v AND ") + condicaoSeq +
                             QStringLiteral(" AND (subtotal IS NULL OR subtotal = 0)"),
                         p);
    }
    if (status) status(QString());
    return n;
}

int AjustaPromocoesDoDav()
{
    // This is SQL text for the current time, spliced into the statement below; the time is
    // therefore taken by the database and not by this workstation.
    const QString agora = Dados().dialeto().agora();
    TransacaoSql t;
    // the register's rows take their numbers from its counter, as the
    // promotion screen's do; the counter's row stays locked until the end
    SQL_Executa(QStringLiteral("UPDATE ultreg SET codigo = codigo WHERE tabela = 'IPROMOC'"));
    TQuery c;
    // The counter holds the next number to hand out. A missing row, or a counter below 1, starts
    // the numbering at 1.
    const qint64 proximo = SQL_Consulta(QStringLiteral("SELECT codigo FROM ultreg WHERE tabela = 'IPROMOC'"), &c) > 0
                               ? std::max<qint64>(1, c.Fields(0).AsLargeInt())
                               : 1;
    SQL_Executa(QStringLiteral("DELETE FROM ipromoc"));
    // ROW_NUMBER starts at 1, hence the offset of one less than the counter: with the counter at
    // 40, three promotions get 39+1 to 39+3, that is 40, 41 and 42, and the counter is then saved
    // as 43.
    const int n = SQL_Executa(
        QStringLiteral("INSERT INTO ipromoc (codigo, codprod, data1, data2, promocv, quant, quantvnd, cod_atpreco, flag_promo, dtlancto, coduser) "
                       "SELECT ROW_NUMBER() OVER (ORDER BY p.codprod, p.planove, p.promocdt1) + %1, p.codprod, p.promocdt1, p.promocdt2, "
                       "p.promocv, 0, 0, p.planove, '0', ")
                .arg(proximo - 1) +
        agora +
        QStringLiteral(", 1 FROM at_preco p WHERE EXISTS (SELECT 1 FROM estoque e WHERE e.codigo = p.codprod) "
                       "AND EXISTS (SELECT 1 FROM at_planove v WHERE v.codigo = p.planove) AND p.promocv > 0 AND p.promocdt2 >= ") +
        agora);
    // An upsert, because the IPROMOC row may not exist yet; the UPDATE at the top creates none.
    SQL_Executa(Dialeto::upsert(QStringLiteral("ultreg"), {QStringLiteral("tabela"), QStringLiteral("codigo")}, {QStringLiteral("tabela")},
                                {QStringLiteral("codigo")}),
                {par("tabela", QStringLiteral("IPROMOC")), par("codigo", proximo + n)});
    // The emptied register, its new rows and the advanced counter are committed together, so no
    // number is handed out twice.
    t.Confirma();
    return n;
}

QDateTime DataStatusPedidosDoDav() { return QDateTime(QDate(2013, 1, 1), QTime(12, 0, 0)); }

int AtualizaVendasPeloDav(const StatusScript &status)
{
    // These rows must go before the query below, whose NOT EXISTS would otherwise pass over their
    // sales. Order rows with another payment mark stay, and their sales are left alone.
    SQL_Executa(QStringLiteral("DELETE FROM at_pedido WHERE meiospg = 'ZZ'"));
    TQuery v;
    const int total = SQL_Consulta(QStringLiteral("SELECT v.codigo, v.codoff, o.coo, o.ecfcod, v.resp, v.valor FROM venda v "
                                                  "LEFT JOIN fc_ecfops o ON o.codvnd = v.codigo "
                                                  "WHERE NOT EXISTS (SELECT 1 FROM at_pedido p WHERE p.codigo = v.codigo) ORDER BY v.codigo"),
                                   &v);
    QSet<int> feitas;
    int n = 0, i = 0;
    for (v.First(); !v.Eof(); v.Next()) {
        // Both numbers count rows of the join, so a sale with two coupon rows advances the
        // progress by two.
        if (status) status(QString::number(++i) + QStringLiteral(" de ") + QString::number(total));
        const int venda = v.Fields(0).AsInteger();
        // a sale with two coupon rows gets one order row
        if (feitas.contains(venda)) continue;
        const int ecf = v.Fields(3).AsInteger();
        // With a printer number the coupon is the sale's own codoff; without one it is the coo of
        // the joined fc_ecfops row.
        const int coo = ecf != 0 ? v.Fields(1).AsInteger() : v.Fields(2).AsInteger();
        TQuery d;
        // When several DAVs match, the one with the lowest code is used. A sale with no match, or
        // whose DAV code is not above zero, gets no order row.
        if (SQL_Consulta(Dialeto::limite(QStringLiteral("SELECT codigo, vendor, planove FROM davpre WHERE ecfcoo = :c AND ecfcod = :e "
                                                        "AND resp = :r AND operacao = 'DAV' ORDER BY codigo"),
                                         1),
                         {par("c", coo), par("e", ecf), par("r", v.Fields(4).AsLargeInt())}, &d) == 0 ||
            d.Fields(0).AsInteger() <= 0)
            continue;
        SQL_Executa(QStringLiteral("INSERT INTO at_pedido (codigo, funario, planove, dtstatus, meiospg) VALUES (:c, :f, :p, :d, 'ZZ')"),
                    {par("c", venda), par("f", d.Fields(1).Value()), par("p", d.Fields(2).Value()), par("d", DataStatusPedidosDoDav())});
        // Marked only after the insert, so a sale whose first coupon row finds no DAV is tried
        // again with its next one.
        feitas.insert(venda);
        ++n;
    }
    if (status) status(QString());
    return n;
}

QDateTime InicioAcertoComissoesServico() { return QDateTime(QDate(2015, 9, 1), QTime(0, 0)); }
QDateTime FimAcertoComissoesServico() { return QDateTime(QDate(2015, 10, 31), QTime(0, 0)); }

// Example: ledger row 501 sells product 80 with salesperson 7. If row 500 holds product 30, whose
// selink is 80, the lowest-keyed sale row of product 30 in the same processo receives salesperson
// 7. A row that fails one of the three lookups is skipped and not counted.
int AcertaComissoesServico()
{
    TQuery r;
    SQL_Consulta(QStringLiteral("SELECT DISTINCT r.chavepri, r.processo, f.funario FROM razaloja r INNER JOIN razaloja_fu f ON f.razaloja = r.chavepri "
                                "WHERE r.movto = 'VE' AND r.data >= :a AND r.data <= :b ORDER BY r.chavepri, r.processo, f.funario"),
                 {par("a", InicioAcertoComissoesServico()), par("b", FimAcertoComissoesServico())}, &r);
    int n = 0;
    for (r.First(); !r.Eof(); r.Next()) {
        const qint64 chave = r.Fields(0).AsLargeInt();
        const QVariant processo = r.Fields(1).Value(), funario = r.Fields(2).Value();
        TQuery q;
        // A row whose processo is null matches nothing with "=" and is skipped here.
        if (SQL_Consulta(QStringLiteral("SELECT codigo FROM razaloja WHERE movto = 'VE' AND chavepri = :k AND processo = :p"),
                         {par("k", chave), par("p", processo)}, &q) == 0)
            continue;
        const qint64 produto = q.Fields(0).AsLargeInt();
        // the row before it: a product linked to this one (a service sold with it)
        if (SQL_Consulta(QStringLiteral("SELECT r.codigo FROM razaloja r INNER JOIN estoque e ON e.codigo = r.codigo "
                                        "WHERE r.chavepri = :k AND e.selink = :p"),
                         {par("k", chave - 1), par("p", produto)}, &q) == 0)
            continue;
        const qint64 vinculado = q.Fields(0).AsLargeInt();
        // The row written to is searched by product and document, so it need not be the row at key
        // - 1 that proved the link.
        if (SQL_Consulta(Dialeto::limite(QStringLiteral("SELECT chavepri FROM razaloja WHERE codigo = :c AND processo = :p AND movto = 'VE' "
                                                        "ORDER BY chavepri"),
                                         1),
                         {par("c", vinculado), par("p", processo)}, &q) == 0)
            continue;
        const qint64 alvo = q.Fields(0).AsLargeInt();
        // Deleting the pair first keeps it single when it is already there or when several service
        // rows lead to the same target. Other salespeople of the target row are kept.
        SQL_Executa(QStringLiteral("DELETE FROM razaloja_fu WHERE razaloja = :r AND funario = :f"), {par("r", alvo), par("f", funario)});
        SQL_Executa(QStringLiteral("INSERT INTO razaloja_fu (razaloja, funario) VALUES (:r, :f)"), {par("r", alvo), par("f", funario)});
        ++n;
    }
    return n;
}
