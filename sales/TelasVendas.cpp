/*
 * Sales routines that sit between the calculation or query code and the screen. Some run a query
 * or totals and show the result in a window; others copy values out of a line's edits or grid,
 * call the overload that holds the rule, and write the outcome back. The last three check that a
 * register has rows before a sale document relies on it.
 */
#include "sales/TelasVendas.h"

#include "sales/documento/NomesCadastro.h"

#include "sales/documento/Compartilhadas.h"
#include "sales/documento/Receber.h"
#include "sales/documento/Regras.h"
#include "sales/especies/UnitVndEspeciesClassific.h"

#include "frame/app/Acoes.h"
#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/StoredProc.h"
#include "frame/session/Sessao.h"
#include "stock/posting/Pesquisa.h"

// The totals are computed first and then picked up through TotaisEspeciesCaixa(), so the two calls
// must keep this order. The form lives on the stack and is gone when the function returns.
void ExibirEspeciesCaixa(int caixa, const QString &controle)
{
    TotalizarEspeciesCaixa(caixa, -1, controle, true);
    TFormVndEspeciesClassific f;
    f.Preenche(caixa, controle, TotaisEspeciesCaixa());
    f.Exibe();
}

void RelatMaioresConsumidores(int produto, const QDate &inicio, const QDate &fim)
{
    // The ledger's quantities are negated, so sales rows of -2 and -3 show as 5. The document code
    // is turned into text in the database's own dialect to match r.processo. The left join keeps
    // sales whose customer has no register row: customer 15 then appears as "15 - ".
    QString sql = QStringLiteral("SELECT %1 AS Cliente, CAST(-SUM(r.quant) AS DOUBLE PRECISION) AS quant FROM razaloja r "
                                 "JOIN venda v ON r.processo = %2 "
                                 "LEFT JOIN cliente c ON c.codigo = v.resp "
                                 "WHERE r.codigo = :p AND r.movto = 'VE' AND r.data >= :d1 AND r.data <= :d2")
                      .arg(QStringLiteral("CAST(v.resp AS VARCHAR) || ' - ' || COALESCE(c.Nome, '')"),
                           Dados().dialeto().comoTextoDeColuna(QStringLiteral("v.codigo")));
    // The period runs from 00:00:00 of the first day to 23:59:59 of the last, so both days count
    // in full and equal dates give one whole day.
    ParametrosSql p{{QStringLiteral("p"), produto},
                    {QStringLiteral("d1"), QDateTime(inicio, QTime(0, 0))},
                    {QStringLiteral("d2"), QDateTime(fim, QTime(23, 59, 59))}};
    // This condition has to be added before the GROUP BY below, as it belongs to the WHERE clause.
    if (FiltraFilialAtual()) {
        sql += QStringLiteral(" AND r.codfil = :f");
        p << ParametroSql(QStringLiteral("f"), SessaoAtual().codFilial);
    }
    sql += QStringLiteral(" GROUP BY v.resp, c.Nome ORDER BY 2 DESC");
    TQuery q;
    SQL_Consulta(sql, p, &q, 600);
    q.FieldByName(QStringLiteral("Cliente")).SetDisplayLabel(QStringLiteral("Cliente"));
    q.FieldByName(QStringLiteral("quant")).SetDisplayLabel(QStringLiteral("Quantidade"));
    QString nome;
    // If the product is not found, the name stays empty and the report is still shown with the
    // code alone.
    if (est_PegaProduto(QString(), produto, false)) {
        TDataSet &ds = Dados().StoredProc().DataSet();
        ds.First();
        nome = ds.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
    }
    // The name is filled in by the last arg call, so a "%1" inside a product name is not taken for
    // a placeholder.
    SQL_Totaliza(QStringLiteral("Relação dos Maiores Consumidores em Vendas - Período: %1 a %2\nMercadoria:  %3  %4")
                     .arg(inicio.toString(QStringLiteral("dd/MM/yyyy")), fim.toString(QStringLiteral("dd/MM/yyyy")))
                     .arg(produto)
                     .arg(nome),
                 q, QStringLiteral("QUANT;SUBTOTAL"));
}

int ConsultarItensVendidosCliente(int cliente)
{
    const QString nome = ve_CampoDoCadastro(QStringLiteral("cliente"), cliente).value_or(QString());
    TQuery q;
    AbreItensVendidosCliente(cliente, q);
    // Closing the window without a choice gives 0. Otherwise the product comes from the row on
    // which the window left the query.
    if (!SQL_ExibeConsulta(q, QStringLiteral("Relação de Itens Vendidos a:  ") + nome)) return 0;
    return q.FieldByName(QStringLiteral("codigo")).AsInteger();
}

// Gathers the edits into a LinhaSubtotal, lets the overload for that structure calculate, and
// copies back what it changed. That overload alters the structure itself, so the fields read after
// the call may differ from those filled in before it.
Currency CalcularSubtotalItem(TEditNum *quant, TEditNum *unitario, TEditNum *precoTabela, TEditNum *desconto,
                              TEditNum *acrescimo)
{
    LinhaSubtotal l;
    l.quant = quant->Valor();
    l.unitario = unitario->Valor();
    l.precoTabela = precoTabela->Valor();
    l.desconto = desconto->Valor();
    l.descontoPercentual = desconto->Percentual();
    l.descontoVisivel = !desconto->isHidden();
    l.acrescimo = acrescimo->Valor();
    l.acrescimoPercentual = acrescimo->Percentual();
    const Currency r = CalcularSubtotalItem(l);
    // Set on each call, so a 1 left by an earlier rewrite goes back to 0 when the line is
    // unchanged.
    precoTabela->setProperty("tag", l.alterou ? 1 : 0);
    if (l.alterou) {
        unitario->SetValor(l.unitario);
        // The percent mode is switched before the values are written, and just when it differs, so
        // that each value goes in under the mode it was calculated for.
        if (desconto->Percentual() != l.descontoPercentual) desconto->SetPercentual(l.descontoPercentual);
        if (acrescimo->Percentual() != l.acrescimoPercentual) acrescimo->SetPercentual(l.acrescimoPercentual);
        desconto->SetValor(l.desconto);
        acrescimo->SetValor(l.acrescimo);
    } else if (!l.descontoVisivel) {
        // With the discount edit hidden, the unit price is written back even when the line was not
        // marked as rewritten.
        unitario->SetValor(l.unitario);
    }
    return r;
}

// The sum goes into quant, a by-value copy, so the caller's quantity is untouched. With quant 2
// and grid rows of 3 and 5 for the same product, the price is looked up for 10. Every matching row
// is added, so quant must hold only what the grid does not yet contain. Row 0, the heading, is
// skipped, and codes are compared as text: "007" does not match product 7.
bool ve_PrecoPorQuantidade(int codProd, const tGrade *grade, int colQuant, Currency quant, Currency preco,
                           int colCodigo, Currency &novoPreco, bool somaGrade)
{
    if (somaGrade && grade) {
        const QString cod = QString::number(codProd);
        for (int l = 1; l < grade->RowCount(); ++l)
            if (grade->Cells(colCodigo, l).trimmed() == cod) quant += StrToCurr2(grade->Cells(colQuant, l));
    }
    // Calls the four-argument overload, which decides the price; this is not recursion.
    return ve_PrecoPorQuantidade(codProd, quant, preco, novoPreco);
}

// The last argument is the name of the menu entry that opens the register, as given to
// RegistraAcao; the two must stay equal.
void ExigeVendedores()
{
    ExigeCadastro(QStringLiteral("at_funario"), QStringLiteral("Nenhum vendedor cadastrado."), QStringLiteral("nCadFun"));
}

void ExigePlanosDeVenda()
{
    ExigeCadastro(QStringLiteral("at_planove"), QStringLiteral("Nenhum plano de venda cadastrado."), QStringLiteral("nCadPlanoVe"));
}

void ExigeOperacoesDav()
{
    ExigeCadastro(QStringLiteral("davop"), QStringLiteral("Nenhuma operação de DAV cadastrada."), QStringLiteral("nUtlConfDavOp"));
}
