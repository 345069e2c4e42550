/*
 * Reads consignments, with the names and prices needed to enter one, and registers new ones. A
 * consignment is a header row in at_consig plus "CS" lines in the razaloja ledger, tied together
 * by the consignment's number written as text in `processo`. The register writes both sides under
 * that number, and the readers find them again by it.
 */
#include "sales/documento/DadosConsignacao.h"

#include "sales/documento/Etapas.h"

#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"
#include "stock/posting/AtuEstoque.h"

#include <QVariant>

// The left join still returns the consignment, with a null name, when its customer row is not
// found.
void at_AbreConsignacao(int codigo, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT c.*, p.nome FROM at_consig c LEFT JOIN cliente p ON p.codigo = c.resp WHERE c.codigo = :c"),
                 {{QStringLiteral("c"), codigo}}, &q);
}

void at_ItensConsignacao(int codigo, TQuery &i)
{
    // Exits carry negative quantities, so the sum is negated: lines of -3 and -2 for one product
    // read as 5. Lines of one product at different prices merge and show the highest unit value.
    // `processo` is text, hence the number bound as a string.
    SQL_Consulta(QStringLiteral("SELECT r.codigo, MAX(e.nome) AS nome, MAX(e.un) AS un, -SUM(r.quant) AS quant, "
                                "MAX(ABS(r.unitario)) AS unitario FROM razaloja r JOIN estoque e ON e.codigo = r.codigo "
                                "WHERE r.movto = 'CS' AND r.processo = :p AND r.unitario IS NOT NULL GROUP BY r.codigo ORDER BY r.codigo"),
                 {{QStringLiteral("p"), QString::number(codigo)}}, &i);
}

void at_NomeClienteConsignacao(int cod, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT nome FROM cliente WHERE codigo = :c"), {{QStringLiteral("c"), cod}}, &q);
}

void at_ProdutoConsignacao(int produto, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT nome, un, venda, multiplo FROM estoque WHERE codigo = :c"),
                 {{QStringLiteral("c"), produto}}, &q);
}

// The value is stored as received and is not recomputed from the items. An empty item list
// registers the header with no postings.
int at_GravaConsignacao(const NovaConsignacao &c)
{
    return EmEtapas(QStringLiteral("A gravação da consignação"), [&](Etapas &etapa) {
        etapa(QStringLiteral("Registro da consignação"));
        // Read once, so the header's status time and the item postings carry the same moment.
        const QDateTime agora = SQL_AcertaRelogio();
        // The number is needed before the insert because the header and the ledger lines both use
        // it.
        const int codigo = SQL_PegaNumero(QStringLiteral("CONSIG"));
        SQL_Executa(QStringLiteral("INSERT INTO at_consig (codigo, data, resp, valor, posicao, useratu, codfil, dtstatus, obs) "
                                   "VALUES (:c, :d, :r, :v, 'A', :u, :f, :t, :obs)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("d"), QDateTime(c.data, QTime(0, 0))},
                     {QStringLiteral("r"), c.cliente}, {QStringLiteral("v"), QVariant::fromValue(c.valor)},
                     {QStringLiteral("u"), SessaoAtual().codUsuario}, {QStringLiteral("f"), SessaoAtual().codFilial},
                     {QStringLiteral("t"), agora}, {QStringLiteral("obs"), c.obs}});
        for (const ItemConsignacao &i : c.itens) {
            etapa(QStringLiteral("Saída do item %1").arg(i.produto));
            // The quantity is negated to leave the stock: 4 units consigned post -4, which
            // at_ItensConsignacao turns back into 4.
            est_AtuEstoque(i.produto, QStringLiteral("CS"), QString::number(codigo), agora, -i.quant, 0, 0, 0, i.unitario,
                           Currency(0), QStringLiteral("L"), SessaoAtual().codUsuario, QString());
        }
        return codigo;
    });
}
