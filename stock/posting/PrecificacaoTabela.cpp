/*
 * Loads a selection of products with their price in one plan and writes new prices into another.
 * Loading reads the selection first and then the prices in batches, putting the products back in
 * the selection's order. Saving takes rows whose result the caller has already worked out, for
 * instance with AplicaPercentualPreco, and confirms them together.
 */
#include "stock/posting/PrecificacaoTabela.h"

#include "stock/posting/AtuEstoque.h"

#include "frame/config/Config.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"

#include <QHash>
#include <QStringList>

namespace {

// Each code in the IN list takes a parameter of its own, so this bounds the size of a statement:
// 1000 products are read as 400, 400 and 200.
constexpr int kLote = 400;

}  // namespace

QList<ItemPrecificacaoTabela> CarregaItensPrecificacaoTabela(const QString &sql, const ParametrosSql &params, int planoBase)
{
    TQuery sel;
    const int total = SQL_Consulta(sql, params, &sel);
    // The limit counts all selected rows, inactive ones included: 5000 pass, 5001 are refused.
    if (total > kLimitePrecificacaoTabela)
        Aviso(QStringLiteral("A quantidade de registros selecionados torna-se inviável ao momento."));
    // Remembers the selection's order, which the batched IN queries below don't preserve.
    QList<int> ordem;
    for (sel.First(); !sel.Eof(); sel.Next())
        if (sel.FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed() == QLatin1String("A"))
            ordem << sel.FieldByName(QStringLiteral("CODIGO")).AsInteger();
    sel.Close();

    const bool doPlano = planoBase > 0 && tConfig::AtTabPreco();
    QHash<int, ItemPrecificacaoTabela> lidos;
    for (qsizetype inicio = 0; inicio < ordem.size(); inicio += kLote) {
        const QList<int> lote = ordem.mid(inicio, kLote);
        QStringList marcas;
        ParametrosSql p{{QStringLiteral("pl"), planoBase}, {QStringLiteral("pl2"), planoBase}};
        for (qsizetype i = 0; i < lote.size(); ++i) {
            marcas << QStringLiteral(":k%1").arg(i);
            p.append({QStringLiteral("k%1").arg(i), lote[i]});
        }
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT e.codigo, e.nome, e.un, e.codaux1, e.venda, "
                                    "(SELECT MAX(t.venda) FROM at_preco t WHERE t.codprod = e.codigo AND t.planove = :pl) AS vplano, "
                                    "(SELECT MAX(pl.descacresi) FROM at_planove pl WHERE pl.codigo = :pl2) AS acrescimo "
                                    "FROM %1 e WHERE e.codigo IN (%2)")
                         .arg(SQL_TabelaEstoque(), marcas.join(u',')),
                     p, &q, 60);
        for (; !q.Eof(); q.Next()) {
            ItemPrecificacaoTabela i;
            i.codigo = q.Fields(0).AsInteger();
            i.nome = q.Fields(1).AsString().trimmed();
            i.un = q.Fields(2).AsString().trimmed();
            i.codAux1 = q.Fields(3).AsString().trimmed();
            const Currency venda = q.Fields(4).AsCurrency();
            const Currency plano = q.Fields(5).AsCurrency();
            // A plan price of zero counts as no price. A register price of 10.00 with a plan
            // surcharge of 7.5 percent then gives 10.75; a negative percentage would lower it.
            if (!doPlano)
                i.venda = venda;
            else if (plano > Currency(0))
                i.venda = plano;
            else
                i.venda = venda + venda * q.Fields(6).AsCurrency() / Currency(100);
            i.venda = i.venda.rounded(2);
            lidos.insert(i.codigo, i);
        }
    }
    QList<ItemPrecificacaoTabela> r;
    r.reserve(ordem.size());
    // A code without a register row is dropped, and a code selected twice appears twice.
    for (int codigo : ordem)
        if (const auto it = lidos.constFind(codigo); it != lidos.constEnd())
            r << *it;
    return r;
}

Currency AplicaPercentualPreco(Currency venda, Currency percentual)
{
    // Only the increase is rounded: 9.99 plus 10 percent adds 0.999, rounded to 1.00, and gives
    // 10.99. A negative percentage gives a reduction.
    return venda + (venda * percentual / Currency(100)).rounded(2);
}

int SalvaPrecificacaoTabela(const QList<LinhaPrecificacaoTabela> &linhas, int planoAlvo)
{
    TransacaoSql t;
    int gravados = 0;
    for (const LinhaPrecificacaoTabela &l : linhas) {
        if (!l.selecionado || l.resultado <= Currency(0))
            continue;
        const Currency preco = l.resultado.rounded(2);
        if (planoAlvo != 0) {
            // The update comes first and its row count decides: zero rows means the plan has no
            // price for this product yet, so one is inserted.
            if (SQL_Executa(QStringLiteral("UPDATE at_preco SET venda = :v WHERE codprod = :c AND planove = :p"),
                            {{QStringLiteral("v"), QVariant::fromValue(preco)},
                             {QStringLiteral("c"), l.codigo},
                             {QStringLiteral("p"), planoAlvo}},
                            true, 60) == 0)
                SQL_Executa(QStringLiteral("INSERT INTO at_preco (codprod, planove, venda) VALUES (:c, :p, :v)"),
                            {{QStringLiteral("c"), l.codigo},
                             {QStringLiteral("p"), planoAlvo},
                             {QStringLiteral("v"), QVariant::fromValue(preco)}},
                            true, 60);
        } else {
            est_AtuVendaEstoque(l.codigo, 0, preco);
        }
        ++gravados;
    }
    // Reached only when every row was written; an exception in the loop skips it, and the prices
    // already written are not confirmed.
    t.Confirma();
    return gravados;
}
