/*
 * Serves the entry of suppliers' prices for a quotation: it reads the header, the supplier and the
 * items, checks the supplier's password and saves the typed prices. The reads report a missing
 * record through default values rather than an error. Saving replaces the supplier's rows in
 * cotpreco and, in the same transaction, updates the winning supplier and price kept on each item
 * in cotitens, which ItensPrecoCotacao later shows as the best price.
 */
#include "stock/posting/PrecosCotacao.h"

#include "stock/posting/EmTransacao.h"

#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"

#include <QHash>

namespace {

using P = ParametroSql;
// Wraps the amount in a QVariant, the form in which it is bound as a statement parameter.
QVariant moeda(Currency c) { return QVariant::fromValue(c); }

}  // namespace

tCabecalhoCotacaoPreco CabecalhoCotacaoPreco(int cotacao)
{
    tCabecalhoCotacaoPreco c;
    TQuery q;
    if (SQL_Consulta(QStringLiteral("SELECT codigo, data, obs FROM cotacao WHERE codigo = :c"), {P{QStringLiteral("c"), cotacao}}, &q) == 0)
        return c;
    c.codigo = q.Fields(0).AsInteger();
    c.data = q.Fields(1).AsDateTime();
    c.obs = q.Fields(2).AsString().trimmed();
    return c;
}

// Only register entries of kind 'F' count, so another entry's code gives the empty structure. The
// left join keeps a supplier without a city, whose estado is then empty.
tFornecedorCotacao FornecedorCotacao(int codigo)
{
    tFornecedorCotacao f;
    TQuery q;
    if (codigo <= 0 ||
        SQL_Consulta(QStringLiteral("SELECT c.codigo, c.nome, cid.uf FROM cliente c LEFT JOIN cidades cid ON cid.codigo = c.municipio "
                                    "WHERE c.codigo = :c AND c.tpcad = 'F'"),
                     {P{QStringLiteral("c"), codigo}}, &q) == 0)
        return f;
    f.codigo = q.Fields(0).AsInteger();
    f.nome = q.Fields(1).AsString().trimmed();
    f.estado = q.Fields(2).AsString().trimmed();
    return f;
}

bool SenhaCotacaoConfere(int fornecedor, const QString &senha)
{
    TQuery q;
    if (SQL_Consulta(QStringLiteral("SELECT senhacot FROM cliente WHERE codigo = :c AND tpcad = 'F'"),
                     {P{QStringLiteral("c"), fornecedor}}, &q) == 0 ||
        q.Fields(0).IsNull())
        return false;
    // the register keeps the password as a number of up to six digits
    const QString guardada = q.Fields(0).AsString().trimmed();
    const QString digitada = senha.trimmed();
    // Both sides must have content: without these tests a blank password in the register would
    // match a blank entry.
    return !guardada.isEmpty() && !digitada.isEmpty() && guardada == digitada;
}

QList<tItemPrecoCotacao> ItensPrecoCotacao(int cotacao, int fornecedor)
{
    QList<tItemPrecoCotacao> r;
    TQuery q;
    // Grouping makes one row per product even if the quotation lists it more than once, which is
    // why the other columns go through MAX. The preco column holds this supplier's own price,
    // while pganhador is the best one across suppliers.
    SQL_Consulta(QStringLiteral("SELECT i.codprod, MAX(e.nome) AS nome, MAX(i.qt) AS qt, MAX(c.nome) AS ganhador, "
                                "MAX(i.pganhador) AS pganhador, "
                                "(SELECT SUM(r.quant) FROM estrota r WHERE r.cotacao = i.codigo AND r.codprod = i.codprod) AS qtrota, "
                                "(SELECT MAX(p.preco) FROM cotpreco p WHERE p.codigo = i.codigo AND p.codprod = i.codprod "
                                "AND p.fornec = :f) AS preco "
                                "FROM cotitens i LEFT JOIN estoque e ON e.codigo = i.codprod "
                                "LEFT JOIN cliente c ON c.codigo = i.fganhador "
                                "WHERE i.codigo = :c GROUP BY i.codigo, i.codprod ORDER BY MAX(e.nome), i.codprod"),
                 {P{QStringLiteral("c"), cotacao}, P{QStringLiteral("f"), fornecedor}}, &q);
    for (; !q.Eof(); q.Next()) {
        tItemPrecoCotacao it;
        it.codprod = q.FieldByName(QStringLiteral("codprod")).AsInteger();
        it.nome = q.FieldByName(QStringLiteral("nome")).AsString().trimmed();
        const Currency rota = q.FieldByName(QStringLiteral("qtrota")).AsCurrency();
        // The total from the routes takes the place of the item's quantity when there is one: with
        // qt 10 and routes of 4 and 8, the result is 12.
        it.qt = rota != Currency() ? rota : q.FieldByName(QStringLiteral("qt")).AsCurrency();
        it.nomeGanhador = q.FieldByName(QStringLiteral("ganhador")).AsString().trimmed();
        it.temGanhador = q.FieldByName(QStringLiteral("pganhador")).AsCurrency() > Currency();
        it.melhorPreco = q.FieldByName(QStringLiteral("pganhador")).AsCurrency();
        const Currency preco = q.FieldByName(QStringLiteral("preco")).AsCurrency();
        // Without a positive price from this supplier, the field keeps its default.
        if (preco > Currency()) it.preco = preco;
        r << it;
    }
    return r;
}

// Leaves the rows open in the caller's query, cheapest first, and returns their count. The
// description reads like "12.NAME  (SP)"; the COALESCE calls matter because a null name or state
// would make the whole concatenation null.
int ConsultaPrecosDoItemCotacao(int cotacao, int codprod, TQuery &q)
{
    return SQL_Consulta(QStringLiteral("SELECT CAST(p.fornec AS varchar(10)) || '.' || COALESCE(TRIM(c.nome), '') || '  (' || "
                                       "COALESCE(TRIM(cid.uf), '') || ')' AS descricao, p.preco FROM cotpreco p "
                                       "LEFT JOIN cliente c ON c.codigo = p.fornec LEFT JOIN cidades cid ON cid.codigo = c.municipio "
                                       "WHERE p.codigo = :c AND p.codprod = :p ORDER BY p.preco, c.nome"),
                        {P{QStringLiteral("c"), cotacao}, P{QStringLiteral("p"), codprod}}, &q);
}

// The list is the supplier's complete set of prices, not a change to it: a product left out, or
// given with zero, ends without a row in cotpreco.
void SalvaPrecosCotacao(int cotacao, int fornecedor, const QList<tPrecoDigitado> &precos)
{
    est_EmTransacao([&] {
        const ParametrosSql chave{P{QStringLiteral("c"), cotacao}, P{QStringLiteral("f"), fornecedor}};
        // The time comes from the database's own clock expression, so it doesn't depend on the
        // workstation's clock.
        SQL_Executa(QStringLiteral("UPDATE cotacao SET dtstatus = ") + Dados().dialeto().agora() +
                        QStringLiteral(" WHERE codigo = :c"),
                    {P{QStringLiteral("c"), cotacao}});
        // Clearing the supplier's old rows first lets the loop insert without looking for existing
        // ones.
        SQL_Executa(QStringLiteral("DELETE FROM cotpreco WHERE codigo = :c AND fornec = :f"), chave);
        for (const tPrecoDigitado &p : precos) {
            if (p.preco <= Currency()) continue;
            // A fresh copy for each product: the shared key stays unchanged, and the insert and
            // the winner update use the same four values.
            ParametrosSql ins = chave;
            ins << P{QStringLiteral("p"), p.codprod} << P{QStringLiteral("v"), moeda(p.preco)};
            SQL_Executa(QStringLiteral("INSERT INTO cotpreco (codigo, codprod, fornec, preco) VALUES (:c, :p, :f, :v)"), ins);
            // the winner moves only to a strictly lower price: on a tie the
            // supplier that saved first keeps the mark
            SQL_Executa(QStringLiteral("UPDATE cotitens SET fganhador = :f, pganhador = :v "
                                       "WHERE codigo = :c AND codprod = :p AND (pganhador IS NULL OR pganhador <= 0 OR pganhador > :v)"),
                        ins);
        }
    });
}
