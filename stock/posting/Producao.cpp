/*
 * Keeps one in-memory list of items to produce, fills it from the recipe tables, and turns it into
 * stock movements through est_AtuEstoque. est_MateriaPrimaProducao freezes each raw material's
 * need and branch balances in the list, and est_ProcessaProducao later chooses the places from
 * those frozen figures without reading the stock again. Cancelling does not use the list: it reads
 * the posted lines back from razaloja and posts each with the opposite sign. Posting opens no
 * transaction of its own, while cancelling does.
 */
#include "stock/posting/Producao.h"

#include "stock/posting/AtuEstoque.h"
#include "stock/posting/EmTransacao.h"

#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"

// The list is a local static, built on the first call and shared by the whole process. Callers get
// a reference, so their edits are what est_ProcessaProducao posts. Nothing in the posting code
// empties it, so an item left there is posted again by the next call.
QList<tEst_AProduzir> &itensAProduzir()
{
    static QList<tEst_AProduzir> lista;
    return lista;
}

int est_PegaNumeroProducao() { return SQL_PegaNumero(QStringLiteral("PRODUCAO")); }

void est_IncluiProducao(int codigo, int resp, const QString &obs, const QDateTime &data)
{
    // Seconds are cut off: 14:35:48 is stored as 14:35:00. Only dtstatus, which comes from the
    // database's clock, keeps its own precision.
    const QDateTime minuto(data.date(), QTime(data.time().hour(), data.time().minute()));
    SQL_Executa(QStringLiteral("INSERT INTO producao (codigo, data, posicao, resp, obs, coduser, dtstatus, codfil) "
                               "VALUES (:c, :d, 'F', :r, :o, :u, %1, :f)")
                    .arg(Dados().dialeto().agora()),
                {{QStringLiteral("c"), codigo},
                 {QStringLiteral("d"), minuto},
                 {QStringLiteral("r"), resp},
                 {QStringLiteral("o"), obs},
                 {QStringLiteral("u"), SessaoAtual().codUsuario},
                 {QStringLiteral("f"), SessaoAtual().codFilial}},
                true, 60);
}

// The result is true whenever the method comes back; refusals go through MsgAlertaAborta. The item
// joins the shared list only as the last step, so a refusal leaves the list as it was.
bool est_MateriaPrimaProducao(int codigo, int embalagem, bool verificarSaldo, Currency quantidade)
{
    if (quantidade <= Currency(0))
        MsgAlertaAborta(QStringLiteral("Quantidade para produção do item %1 não informada ou inválida: %2")
                            .arg(codigo)
                            .arg(CurrToStr2(quantidade, 3)));
    const int filial = SessaoAtual().codFilial;
    // The factor scales the recipe's quantities for the chosen packaging and stays 1 without a
    // packaging, for an unknown one or for a stored zero. A recipe quantity of 0.5 with factor 12
    // gives 6.000.
    Currency fator(1);
    if (embalagem > 0) {
        TQuery f;
        f.SetSQL(QStringLiteral("SELECT fatorprod FROM embalagem WHERE codigo = :c"));
        f.Param(QStringLiteral("c"), embalagem);
        f.Open();
        if (!f.IsEmpty() && !f.Fields(0).AsCurrency().isZero()) fator = f.Fields(0).AsCurrency();
    }
    TQuery q;
    // The recipe's rows carry the item's yield and scaled quantities. With a packaging, the UNION
    // adds its component as one more material, with yield 0 and emb.quant untouched by the factor.
    // Balances are summed per product for the current branch before the join, so several estqt
    // rows do not multiply the recipe's rows. ORDER BY 4 sorts by material code.
    q.SetSQL(QStringLiteral(
                 "SELECT e.nome AS descprod, e.un AS unprod, mat.tipo AS tipo, c.codmat, r.rendprod, "
                 "ROUND(c.quant * :fator, 3) AS qtmat, mat.nome AS descmat, mat.un AS unmat, q.qtl, q.qtd "
                 "FROM prodcad c INNER JOIN estoque e ON e.codigo = c.codigo AND e.codigo = :p1 "
                 "LEFT JOIN estoque mat ON mat.codigo = c.codmat "
                 "LEFT JOIN (SELECT codprod, SUM(qtl) AS qtl, SUM(qtd) AS qtd FROM estqt WHERE codfil = :f1 GROUP BY codprod) q "
                 "ON q.codprod = c.codmat LEFT JOIN estout r ON r.codigo = c.codigo%1 ORDER BY 4")
                 .arg(embalagem > 0 ? QStringLiteral(
                                          " UNION ALL SELECT m.nome, m.un, m.tipo, m.codigo, 0, emb.quant, m.nome, m.un, "
                                          "q2.qtl, q2.qtd FROM embalagem emb INNER JOIN estoque m ON m.codigo = emb.codprod "
                                          "LEFT JOIN (SELECT codprod, SUM(qtl) AS qtl, SUM(qtd) AS qtd FROM estqt WHERE "
                                          "codfil = :f2 GROUP BY codprod) q2 ON q2.codprod = m.codigo WHERE emb.codigo = :emb")
                                    : QString()));
    q.Param(QStringLiteral("fator"), QVariant::fromValue(fator)).Param(QStringLiteral("p1"), codigo).Param(QStringLiteral("f1"), filial);
    // These two names occur only in the UNION text, so they are bound under the same condition
    // that adds it.
    if (embalagem > 0) q.Param(QStringLiteral("f2"), filial).Param(QStringLiteral("emb"), embalagem);
    q.CommandTimeout = 60;
    q.Open();
    if (q.IsEmpty()) MsgAlertaAborta(QStringLiteral("Item informado não contém base de produção cadastrada."));

    tEst_AProduzir item;
    item.codigo = codigo;
    item.quantidade = quantidade;
    // Name and unit are read apart because the packaging row puts the component's own name in
    // DESCPROD, and that row may come first.
    TQuery p;
    p.SetSQL(QStringLiteral("SELECT nome, un FROM estoque WHERE codigo = :c"));
    p.Param(QStringLiteral("c"), codigo);
    p.Open();
    item.nome = p.IsEmpty() ? QString() : p.Fields(0).AsString().trimmed();
    item.un = p.IsEmpty() ? QString() : p.Fields(1).AsString().trimmed();
    QString faltas;
    item.rendimento = Currency(1);
    for (q.First(); !q.Eof(); q.Next()) {
        // each row divides by its own yield: the recipe's rows carry the
        // item's, the packaging component (which may sort first) none
        const Currency rendLinha = q.FieldByName(QStringLiteral("RENDPROD")).AsCurrency();
        // A yield of 1 stands in for a missing or zero one and avoids a division by zero. With 3
        // per batch, a yield of 20 and 100 to produce, the need is 3 * 100 / 20 = 15.
        const Currency rend = rendLinha > Currency(0) ? rendLinha : Currency(1);
        if (rendLinha > Currency(0)) item.rendimento = rendLinha;
        const Currency qtMat = q.FieldByName(QStringLiteral("QTMAT")).AsCurrency();
        tEst_MateriaPrima m;
        m.codigo = q.FieldByName(QStringLiteral("CODMAT")).AsInteger();
        m.nome = q.FieldByName(QStringLiteral("DESCMAT")).AsString().trimmed();
        m.un = q.FieldByName(QStringLiteral("UNMAT")).AsString().trimmed();
        // a raw material of type "02" is consumed as the recipe says, whatever the quantity
        m.quantidade = q.FieldByName(QStringLiteral("TIPO")).AsString().trimmed() == QLatin1String("02")
                           ? qtMat
                           : qtMat * quantidade / rend;
        const Currency qtl = q.FieldByName(QStringLiteral("QTL")).AsCurrency();
        const Currency qtd = q.FieldByName(QStringLiteral("QTD")).AsCurrency();
        // A negative balance counts as zero, so it does not eat into the other place: store -5 and
        // deposit 8 leave 8 available, not 3.
        m.qtl = qtl > Currency(0) ? qtl : Currency(0);
        m.qtd = qtd > Currency(0) ? qtd : Currency(0);
        // Shortages are gathered over the whole loop so that one message names them all. A need
        // equal to the available sum passes.
        if (verificarSaldo && m.quantidade > m.qtl + m.qtd) faltas += QStringLiteral("%1.%2\n").arg(m.codigo).arg(m.nome);
        item.materias << m;
    }
    if (!faltas.isEmpty())
        MsgAlertaAborta(QStringLiteral("Quantidade de Matéria-Prima insuficiente para atender a Produção.\n"
                                       "Verifique o estoque dos itens abaixo: \n\n") +
                        faltas);
    itensAProduzir() << item;
    return true;
}

bool est_ProcessaProducao(int codigo, const QString &tipo)
{
    MsgStatusEscopo fecha;
    MsgStatus(QStringLiteral("Aguarde..."), 0);
    // One timestamp is taken for the whole run, so all its movements carry the same moment.
    const QDateTime agora = QDateTime::currentDateTime();
    const int usuario = SessaoAtual().codUsuario;
    bool postou = false;
    for (const tEst_AProduzir &item : itensAProduzir()) {
        if (item.excluido) continue;
        const QString docto = QString::number(codigo > 0 ? codigo : item.codigo);
        // The product's code goes as info on its raw material lines too, which ties each
        // consumption to the product it served.
        const QString info = QString::number(item.codigo);
        for (const tEst_MateriaPrima &m : item.materias) {
            const Currency n = m.quantidade, d = m.qtd, s = m.qtl;
            const auto sai = [&](Currency q, const char *onde) {
                est_AtuEstoque(m.codigo, QStringLiteral("PS"), docto, agora, -q, 0, 0, 0, Currency(0), Currency(0),
                               QLatin1String(onde), usuario, info);
            };
            // With need 10, deposit 4 and store 12, the store gives all 10 and the deposit is
            // untouched. With deposit 4 and store 7 neither covers it alone, so 4 leave "D" and 6
            // leave "L". The store takes the remainder even when its balance is smaller.
            if (n <= d) {
                sai(n, "D");
            } else if (n <= s) {
                sai(n, "L");
            } else {
                // An empty deposit gets no zero movement; the whole need then goes to the store.
                if (d > Currency(0)) sai(d, "D");
                sai(d > Currency(0) ? n - d : n, "L");
            }
        }
        est_AtuEstoque(item.codigo, QStringLiteral("PS"), docto, agora, item.quantidade, 0, 0, 0, Currency(0),
                       Currency(0), tipo, usuario, info);
        // Stays false when the list is empty or each item is marked excluido.
        postou = true;
    }
    return postou;
}

bool est_CancelaProducao(int codigo)
{
    bool jaCancelada = false;
    // The order row is read with the dialect's row-lock clause before its state is tested, so a
    // second cancellation waits and then finds 'C'. The return inside the lambda leaves only the
    // lambda; jaCancelada carries the outcome out.
    est_EmTransacao([&] {
        TQuery pos;
        pos.SetSQL(QStringLiteral("SELECT posicao, codfil FROM producao WHERE codigo = :c") + Dados().dialeto().bloqueiaLinhas());
        pos.Param(QStringLiteral("c"), codigo);
        pos.Open();
        if (!pos.IsEmpty() && pos.Fields(0).AsString().trimmed() == QLatin1String("C")) {
            jaCancelada = true;
            return;
        }
        // the reversals go into the branch the user works in: only the
        // order's own branch may cancel it
        const int filial = pos.IsEmpty() ? SessaoAtual().codFilial : pos.Fields(1).AsInteger();
        // When the order has no row in producao, the branch falls back to the session's own and
        // this test passes, so its ledger lines are still reversed.
        if (filial != SessaoAtual().codFilial)
            MsgAlertaAborta(QStringLiteral("Operação disponível somente na filial %1.").arg(filial));
        TQuery linhas;
        // The reversal follows what was posted, not the recipe, so later recipe changes do not
        // matter. A material line of -10 returns as +10 and a product line of +100 leaves as -100,
        // each at its original place. The new lines are of kind 'PS-', which this filter on 'PS'
        // does not pick up.
        linhas.SetSQL(QStringLiteral("SELECT codigo, quant, tipo, info FROM razaloja WHERE movto = 'PS' AND processo = :p "
                                     "ORDER BY chavepri"));
        linhas.Param(QStringLiteral("p"), QString::number(codigo));
        linhas.CommandTimeout = 60;
        linhas.Open();
        const QDateTime agora = QDateTime::currentDateTime();
        for (linhas.First(); !linhas.Eof(); linhas.Next())
            est_AtuEstoque(linhas.Fields(0).AsInteger(), QStringLiteral("PS-"), QString::number(codigo), agora,
                           -linhas.Fields(1).AsCurrency(), 0, 0, 0, Currency(0), Currency(0),
                           linhas.Fields(2).AsString().trimmed(), SessaoAtual().codUsuario,
                           linhas.Fields(3).AsString().trimmed());
        // The mark is written in the same transaction as the reversals, so the order cannot show
        // as cancelled with its stock still consumed.
        SQL_Executa(QStringLiteral("UPDATE producao SET posicao = 'C', dtstatus = %1, coduser = :u WHERE codigo = :c")
                        .arg(Dados().dialeto().agora()),
                    {{QStringLiteral("u"), SessaoAtual().codUsuario}, {QStringLiteral("c"), codigo}}, true, 60);
    });
    return jaCancelada;
}
