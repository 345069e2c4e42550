/*
 * Looks up credits, bearers, banks and card administrators by code, opening the caller's dataset.
 * An unknown code leaves it empty.
 */
#include "sales/documento/DadosPagamentoPedido.h"

#include "frame/db/Sql.h"

// The credit is returned in whatever position it is, so the caller must check posicao and valorab
// before using it.
void at_AbreCredito(int credito, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT c.codigo, c.data, c.posicao, c.valor, c.valorab, c.resp, p.nome FROM credito c "
                                "LEFT JOIN cliente p ON p.codigo = c.resp WHERE c.codigo = :c"),
                 {{QStringLiteral("c"), credito}}, &q, 60);
}

void at_NomeDoPortador(int portador, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT nome FROM portador WHERE codigo = :c"), {{QStringLiteral("c"), portador}},
                 &q, 60);
}

void at_NomeDoBanco(int banco, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT nome FROM chpagb WHERE codigo = :c"),
                 {{QStringLiteral("c"), banco}}, &q, 60);
}

void at_NomeDoPortadorCC(int codigo, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT nome FROM portador WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q, 60);
}

void at_BancoDoClienteCC(int cliente, TQuery &c)
{
    // The left join keeps the row when the customer has no bank: nome is then NULL, and an empty
    // result means the customer itself was not found.
    SQL_Consulta(QStringLiteral("SELECT c.at_banco, b.nome FROM cliente c LEFT JOIN chpagb b ON b.codigo = c.at_banco "
                                "WHERE c.codigo = :c"),
                 {{QStringLiteral("c"), cliente}}, &c, 60);
}

void at_AbreAdministradora(int cod, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT nome, ndias, taxa, taxap FROM admc WHERE codigo = :c"), {{QStringLiteral("c"), cod}}, &q);
}
