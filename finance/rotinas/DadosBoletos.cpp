/*
 * Runs the slip entry's lookups, each leaving its rows in the caller's query, with no state kept
 * between them.
 */
#include "finance/rotinas/DadosBoletos.h"

#include "frame/db/Sql.h"

void fin_LayoutsDeBoleto(TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT codigo, nome FROM etiq_cad WHERE tabela = 'R' ORDER BY codigo"), &q);
}

void fin_ContaDeCobranca(int c, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT codigo, nome, agencia, nbanco, conta, localpag FROM chpagb WHERE codigo = :c"),
                 {{QStringLiteral("c"), c}}, &q);
}

// The left join still returns a payer whose city is not registered, with cidade and uf null.
void fin_SacadoDoBoleto(int cliente, TQuery &c)
{
    SQL_Consulta(QStringLiteral("SELECT c.nome, c.endereco, c.numero, c.complem, c.bairro, c.cep, c.cpfcgc, m.nome AS cidade, m.uf "
                                "FROM cliente c LEFT JOIN cidades m ON m.codigo = c.municipio WHERE c.codigo = :c"),
                 {{QStringLiteral("c"), cliente}}, &c);
}
