/*
 * Reads customer, city and product stock with parameterised statements and hands them back as
 * plain values, keeping nothing between calls. A row that is not found raises no message here: the
 * caller learns of it from achou, from a false result or from an empty text.
 */
#include "logistics/documento/CadastrosEntrega.h"

#include "frame/config/Config.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"

namespace {
QString txt(TDataSet &q, const char *c) { return q.FieldByName(QLatin1String(c)).AsString().trimmed(); }
} // namespace

ClienteEntrega ent_Cliente(int codigo)
{
    ClienteEntrega c;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT nome, fone1, fone2, endereco, numero, complem, bairro, municipio FROM cliente "
                                "WHERE codigo = :c"),
                 {{QStringLiteral("c"), codigo}}, &q, 60);
    // An unknown customer returns the default values, with achou still false.
    if (q.IsEmpty()) return c;
    c.achou = true;
    c.nome = txt(q, "nome");
    c.fone1 = txt(q, "fone1");
    c.fone2 = txt(q, "fone2");
    c.endereco = txt(q, "endereco");
    c.numero = q.FieldByName(QStringLiteral("numero")).AsInteger();
    c.complem = txt(q, "complem");
    c.bairro = txt(q, "bairro");
    c.municipio = q.FieldByName(QStringLiteral("municipio")).AsInteger();
    return c;
}

// Both texts are set in either case, emptied for an unknown city, so nothing from an earlier call
// stays in the caller's variables.
bool ent_Cidade(int codigo, QString &nome, QString &uf)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT nome, uf FROM cidades WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q, 60);
    nome = q.IsEmpty() ? QString() : txt(q, "nome");
    uf = q.IsEmpty() ? QString() : txt(q, "uf");
    return !q.IsEmpty();
}

EstoqueItemEntrega ent_EstoqueItem(int codprod, int lote)
{
    EstoqueItemEntrega r;
    ParametrosSql p{{QStringLiteral("p"), codprod}};
    QString sql = QStringLiteral("SELECT SUM(qtl) AS qtl, SUM(qtd) AS qtd FROM estqt WHERE codprod = :p");
    // Each optional condition adds its text and its parameter together, so the list always matches
    // the placeholders. Batch 0 sums all batches.
    if (lote != 0) {
        sql += QStringLiteral(" AND lote = :l");
        p.append({QStringLiteral("l"), lote});
    }
    if (!tConfig::Liga(QStringLiteral("Est_exibeQuantConAuxTotFil"))) {
        sql += QStringLiteral(" AND codfil = :f");
        p.append({QStringLiteral("f"), SessaoAtual().codFilial});
    }
    TQuery q;
    SQL_Consulta(sql, p, &q, 60);
    // No test for an empty result is needed: a sum without GROUP BY returns one row even when
    // nothing matches.
    r.qtl = q.FieldByName(QStringLiteral("qtl")).AsCurrency();
    r.qtd = q.FieldByName(QStringLiteral("qtd")).AsCurrency();
    // Reuses q, so the two sums must already be in r. The manufacturer is a row of "cliente"
    // reached through the product's fabric, and without a match the name stays empty.
    SQL_Consulta(QStringLiteral("SELECT c.nome FROM estoque e JOIN cliente c ON c.codigo = e.fabric WHERE e.codigo = :p"),
                 {{QStringLiteral("p"), codprod}}, &q, 60);
    r.fabricante = q.IsEmpty() ? QString() : txt(q, "nome");
    return r;
}
