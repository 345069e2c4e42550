/*
 * Fills the caller's query with one customer's registration data, looked up by customer code.
 */
#include "finance/rotinas/DadosExtrato.h"

#include "frame/db/Sql.h"

void fin_FichaDoCliente(int pessoa, TQuery &q)
{
    // The LEFT JOINs keep the customer when the city, segment or salesperson has no record; an
    // unknown code gives an empty result.
    SQL_Consulta(QStringLiteral("SELECT c.nome, c.fantasia, c.cpfcgc, c.endereco, c.numero, c.bairro, c.fone1, c.fone2, "
                                "c.fax, c.limite, c.renda, c.posicao, c.spc, c.obs, c.emprego, c.cadastro, c.contato, "
                                "c.morad, m.nome AS cidade, m.uf, s.nome AS segmento, f.nome AS vendedor "
                                "FROM cliente c LEFT JOIN cidades m ON m.codigo = c.municipio "
                                "LEFT JOIN clisegto s ON s.codigo = c.segto LEFT JOIN at_funario f ON f.codigo = c.at_funario "
                                "WHERE c.codigo = :c"),
                 {{QStringLiteral("c"), pessoa}}, &q);
}
