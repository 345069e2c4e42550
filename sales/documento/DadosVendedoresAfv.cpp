/*
 * Maintains the links between customers and additional salespeople, one bound statement per call.
 * Replacing a customer's whole set means clearing it first and then inserting one pair per call,
 * since the insert does not look for an existing pair.
 */
#include "sales/documento/DadosVendedoresAfv.h"

#include "frame/db/Sql.h"

void at_VendedoresAdicionais(int cliente, TQuery &q)
{
    // The LEFT JOIN keeps a link whose salesperson has no at_funario row; its nome is then null.
    SQL_Consulta(QStringLiteral("SELECT a.codvendor, f.nome, a.codcliente FROM at_funario_vendoradicafv a "
                                "LEFT JOIN at_funario f ON f.codigo = a.codvendor WHERE a.codcliente = :c ORDER BY a.codvendor"),
                 {{QStringLiteral("c"), cliente}}, &q);
}

void at_NomeVendedorAdicional(int cod, int principal, TQuery &q)
{
    // An empty result means either an unknown code or the principal salesperson.
    SQL_Consulta(QStringLiteral("SELECT nome FROM at_funario WHERE codigo = :c AND codigo <> :p"),
                 {{QStringLiteral("c"), cod}, {QStringLiteral("p"), principal}}, &q);
}

void at_RetiraVendedorAdicional(int cliente, int vendedor)
{
    SQL_Executa(QStringLiteral("DELETE FROM at_funario_vendoradicafv WHERE codcliente = :c AND codvendor = :v"),
                {{QStringLiteral("c"), cliente}, {QStringLiteral("v"), vendedor}});
}

void at_LimpaVendedoresAdicionais(int cliente)
{
    SQL_Executa(QStringLiteral("DELETE FROM at_funario_vendoradicafv WHERE codcliente = :c"), {{QStringLiteral("c"), cliente}});
}

void at_IncluiVendedorAdicional(int vendedor, int cliente)
{
    SQL_Executa(QStringLiteral("INSERT INTO at_funario_vendoradicafv (codvendor, codcliente) VALUES (:v, :c)"),
                {{QStringLiteral("v"), vendedor}, {QStringLiteral("c"), cliente}});
}
