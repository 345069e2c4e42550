/*
 * Runs the two queries behind a receipt print, both keyed by the same operation number.
 */
#include "finance/rotinas/DadosImpressoesFinanc.h"

#include "frame/db/Sql.h"

void fin_ParcelasDoRecebimento(int operacao, TQuery &q)
{
    // Without COALESCE one null part would make the whole sum null; with it, 5, 100 and null give
    // 105.
    SQL_Consulta(QStringLiteral("SELECT r.docto, r.resp, r.parcela, r.vencto, r.valor, l.descacres, "
                                "COALESCE(l.descacres, 0) + COALESCE(l.valor, 0) + COALESCE(l.transferido, 0) AS pago, "
                                "c.nome, c.cpfcgc FROM recebido l JOIN receber r ON r.codigo = l.codigo "
                                "LEFT JOIN cliente c ON c.codigo = r.resp WHERE l.codop = :p ORDER BY r.vencto, r.docto"),
                 {{QStringLiteral("p"), operacao}}, &q);
}

void fin_EspeciesDoRecebimento(int operacao, TQuery &e)
{
    // processo is compared as text here, so the number is bound as a string.
    SQL_Consulta(QStringLiteral("SELECT especie, SUM(valor) AS valor FROM movpdv WHERE processo = :p AND movto = 'RE' "
                                "GROUP BY especie ORDER BY especie"),
                 {{QStringLiteral("p"), QString::number(operacao)}}, &e);
}
