/*
 * Reads, replaces and clears a product's composition, which is split between its yield and
 * operating cost in estout and its material rows in prodcad. Both writing functions update estout
 * through est_GravaEstout and then delete the prodcad rows, so the two tables change together.
 */
#include "stock/posting/ComposicaoProducao.h"

#include "stock/posting/Utilitarios.h"

#include "frame/db/Sql.h"

void est_LeRendimentoComposicao(int produto, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT rendprod, custoprod_op FROM estout WHERE codigo = :c"), {{QStringLiteral("c"), produto}}, &q);
}

void est_MateriasPrimasComposicao(int produto, TQuery &q)
{
    // The left join keeps a material that has no estoque row; its name, unit and cost then come
    // back null. A cost of 2 with a quantity of 3 gives 6.
    SQL_Consulta(QStringLiteral("SELECT p.codmat, e.nome, e.un, p.quant, e.custo * p.quant AS custo FROM prodcad p "
                                "LEFT JOIN estoque e ON e.codigo = p.codmat WHERE p.codigo = :c ORDER BY e.nome"),
                 {{QStringLiteral("c"), produto}}, &q);
}

void est_GravaComposicao(int produto, Currency rendimento, Currency custoOperacional,
                         const QList<MateriaPrimaComposicao> &materias)
{
    est_GravaEstout(produto, {QStringLiteral("RENDPROD"), QStringLiteral("CUSTOPROD_OP")},
                    {SQL_Valor(rendimento), SQL_Valor(custoOperacional)});
    // The old rows go first, so the list given is the whole composition; an empty list leaves the
    // product without materials.
    SQL_Executa(QStringLiteral("DELETE FROM prodcad WHERE codigo = :c"), {{QStringLiteral("c"), produto}});
    for (const MateriaPrimaComposicao &m : materias)
        SQL_Executa(QStringLiteral("INSERT INTO prodcad (codigo, codmat, quant) VALUES (:c, :m, :q)"),
                    {{QStringLiteral("c"), produto}, {QStringLiteral("m"), m.material}, {QStringLiteral("q"), QVariant::fromValue(m.quant)}});
}

void est_DesfazComposicao(int produto)
{
    est_GravaEstout(produto, {QStringLiteral("RENDPROD"), QStringLiteral("CUSTOPROD_OP")}, {QStringLiteral("0"), QStringLiteral("0")});
    SQL_Executa(QStringLiteral("DELETE FROM prodcad WHERE codigo = :c"), {{QStringLiteral("c"), produto}});
}
