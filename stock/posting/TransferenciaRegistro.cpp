/*
 * Keeps transfer heads in transest and reads their lines from the razaloja ledger, where a line
 * belongs to a transfer when its movto is 'TR' and its processo holds the transfer number as text.
 * A head comes first: the number est_NovaTransferencia returns is what the lines must carry in
 * processo to be found by the readers. The readers fill the caller's TQuery, and no function here
 * opens a transaction.
 */
#include "stock/posting/TransferenciaRegistro.h"

#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"

#include <QDateTime>

// Pass the transfer being edited as `exceto`, or it would find itself. With transfers 12 and 15
// both open and holding the product, `exceto` 12 gives 15 and `exceto` 0 gives 12, the lowest
// number.
int est_TransferenciaAbertaDoItem(int produto, int filial, int exceto)
{
    TQuery q;
    // processo is text and t.codigo a number, so the dialect converts the number for the join.
    SQL_Consulta(QStringLiteral("SELECT t.codigo FROM razaloja r INNER JOIN transest t ON r.processo = ") +
                     Dados().dialeto().comoTextoDeColuna(QStringLiteral("t.codigo")) +
                     QStringLiteral(" "
                                "AND t.posicao = 'A' AND t.codfil = :f AND t.codigo <> :t WHERE r.movto = 'TR' AND r.codigo = :c "
                                "ORDER BY t.codigo"),
                 {{QStringLiteral("f"), filial}, {QStringLiteral("t"), exceto}, {QStringLiteral("c"), produto}}, &q, 60);
    return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}

int est_NovaTransferencia(const QDate &emissao, bool aberta, int usuario, int filial, const QString &requerente,
                          const QString &obs)
{
    const int numero = SQL_PegaNumero(QStringLiteral("TRANSEST"));
    // agora() is an SQL expression, so it goes into the statement text; as a bound parameter it
    // would be stored as a plain string.
    SQL_Executa(QStringLiteral("INSERT INTO transest (codigo, emissao, posicao, coduser, dtstatus, codfil, requerente, obs) "
                               "VALUES (:n, :e, :p, :u, %1, :f, :r, :o)")
                    .arg(Dados().dialeto().agora()),
                {{QStringLiteral("n"), numero},
                 {QStringLiteral("e"), QDateTime(emissao, QTime(0, 0))},
                 {QStringLiteral("p"), aberta ? QStringLiteral("A") : QStringLiteral("F")},
                 {QStringLiteral("u"), usuario},
                 {QStringLiteral("f"), filial},
                 {QStringLiteral("r"), requerente},
                 {QStringLiteral("o"), obs}});
    return numero;
}

void est_AbreTransferencia(int numero, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT * FROM transest WHERE codigo = :n"), {{QStringLiteral("n"), numero}}, &q);
}

void est_ItensTransferencia(int numero, TQuery &q)
{
    // The left joins keep a line whose product or place row is missing; those columns then come
    // back null.
    SQL_Consulta(QStringLiteral("SELECT r.codigo, e.nome, e.un, r.quant, r.info, ") + SQL_ColunaLocDep() +
                     QStringLiteral(" FROM razaloja r LEFT JOIN estoque e ON e.codigo = r.codigo "
                                    "LEFT JOIN razalocdep c ON c.chavepri = r.chavepri "
                                    "WHERE r.movto = 'TR' AND r.processo = :p ORDER BY r.info"),
                 {{QStringLiteral("p"), QString::number(numero)}}, &q);
}

void est_ItensRelatorioTransferencia(int numero, TQuery &q)
{
    // The barcode is a subquery because joining estcod would repeat a line for each barcode of its
    // product.
    SQL_Consulta(QStringLiteral("SELECT r.codigo, r.quant, r.info, r.tipo AS est, c.locdep, l.nome AS locdep_nome, e.nome, e.un, "
                                "e.codaux1, e.venda, f.nome AS fornecedor, "
                                "(SELECT MAX(x.ean) FROM estcod x WHERE x.codigo = r.codigo AND x.ean NOT LIKE 'F%') AS ean "
                                "FROM razaloja r LEFT JOIN razalocdep c ON c.chavepri = r.chavepri "
                                "LEFT JOIN estloc l ON l.codigo = c.locdep LEFT JOIN estoque e ON e.codigo = r.codigo "
                                "LEFT JOIN cliente f ON f.codigo = e.fornec "
                                "WHERE r.movto = 'TR' AND r.processo = :p ORDER BY r.info"),
                 {{QStringLiteral("p"), QString::number(numero)}}, &q, 60);
}
