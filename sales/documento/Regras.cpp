/*
 * Applies the sale's commercial rules: discount limits, price by quantity, promotional price,
 * commission, stock and item subtotals. CarregaLimitesPlanoPdv comes first, because it sets the
 * limit that vnd_CheckDescTotal reads and the active price table that ve_PrecoPorQuantidade reads.
 * The total and stock checks work on the current sale from ve_Venda() and write their outcome back
 * into it. Discounts are negative there and in the commission rule, while CalcularSubtotalItem
 * keeps discount and surcharge in separate fields.
 */
#include "sales/documento/Regras.h"

#include "sales/documento/Venda.h"

#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QVariant>

Currency LimiteDescPdv;
Currency LimiteDescItemPdv;

// A plan that is not found warns and then goes on with the configured limits and no price table,
// as if none had been chosen.
void CarregaLimitesPlanoPdv(int plano)
{
    if (plano > 0) {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT nome, descmaxp, descacresi, descmaxi FROM at_planove WHERE codigo = :c"),
                     {{QStringLiteral("c"), plano}}, &q, 60);
        if (!q.IsEmpty()) {
            LimiteDescPdv = q.FieldByName(QStringLiteral("descmaxp")).AsCurrency();
            LimiteDescItemPdv = q.FieldByName(QStringLiteral("descmaxi")).AsCurrency();
            codTabelaPrecoAtiva = tConfig::AtTabPreco() ? plano : 0;
            return;
        }
        MsgAlerta(QStringLiteral("Plano de Venda do código %1 não encontrado.").arg(plano));
    }
    codTabelaPrecoAtiva = 0;
    LimitesPdvDaConfiguracao(LimiteDescPdv, LimiteDescItemPdv);
}

void LimitesPdvDaConfiguracao(Currency &venda, Currency &item)
{
    venda = LeConfigDecimal(QStringLiteral("PdvDescMaxVnd"));
    // A sale limit of 0 forces the item limit to 0 too, whatever PdvDescMaxItem holds.
    item = venda.isZero() ? Currency(0) : LeConfigDecimal(QStringLiteral("PdvDescMaxItem"));
}

namespace {

// Asks a supervisor to release total n against gross b and leaves the supervisor's code in codSup.
// Without a code it returns false; a supervisor who lacks the right aborts the operation, with
// codSup cleared first so that the sale does not keep that code.
bool liberaTotal(const QString &titulo, Currency n, Currency b, Currency limite, const QString &direito,
                 const QString &recusa)
{
    tve_Venda &v = ve_Venda();
    const Currency aplicado = (Currency(1) - n / b) * Currency(100);
    v.codSup = ve_LiberacaoSupervisor(titulo + QStringLiteral("|Desc. Aplicado: ") + CurrToStr2(aplicado) +
                                      QStringLiteral("%\r\nLimite Desc: ") + CurrToStr2(limite) + QStringLiteral("%"));
    if (v.codSup > 0 && !AcessoPermitido(direito, v.codSup)) {
        v.codSup = 0;
        MsgAlertaAborta(recusa);
    }
    if (v.codSup <= 0) {
        MsgAlerta(QStringLiteral("Solicitação não confirmada."));
        return false;
    }
    return true;
}

} // namespace

bool vnd_CheckDescTotal(const QString &tipoDesc, Currency valor)
{
    // Refreshes the totals before b and i are read from them.
    ve_AtualizaTotais();
    const QString tipo = tipoDesc.trimmed();
    if (tipo.isEmpty() || !QStringLiteral("$%").contains(tipo))
        MsgAlertaAborta(QStringLiteral("Parâmetro inválido em \"tp\", no método vnd_CheckDescTotal: \"%1\"").arg(tipo));
    tve_Venda &v = ve_Venda();
    const Currency b = v.valorBruto, i = v.valorItens;
    const int p = v.plano.codigo;
    const Currency limA = p > 0 ? ve_LimDescPlano : ve_LimDescVnd;
    const Currency limB = p > 0 ? ve_LimDescSupPlano : ve_LimDescVnd;
    // Plan and seller limits are held as negative percentages and LimiteDescPdv as a positive one,
    // so only the latter changes sign. Without a plan limA and limB are equal, so a total below
    // them reaches neither release and is refused.
    const Currency limC = -LimiteDescPdv;
    auto minimo = [&](Currency l) { return b * (Currency(1) + l / Currency(100)); };
    // The new total starts from the items' value but the floor from the gross, so a gap between
    // the two already uses up part of the limit: with b 200, i 190 and a limit of -10, a further
    // -10% gives 171, under the floor of 180.
    const Currency n = tipo == QLatin1String("%") ? i * (Currency(1) + valor / Currency(100)) : i + valor;
    bool ok = n >= minimo(limA);
    if (!ok) {
        // The bands go from the mildest down, each with its own access right. With limits of 10,
        // 20 and 30% on 200, a total of 170 asks for the first release and 150 for the second.
        if (n >= minimo(limB)) {
            if (!liberaTotal(QStringLiteral("Desconto acima do permitido pelo Plano."), n, b, -ve_LimDescPlano,
                             QStringLiteral("nSuperPermiteDescAcimaPlano"),
                             QStringLiteral("Supervisor não autorizado a dar desconto \n acima do permitido pelo Plano.")))
                return false;
            ok = true;
        } else if (n >= minimo(limC) && p > 0) {
            if (!liberaTotal(QStringLiteral("Desconto acima do permitido pelo Supervisor no Plano."), n, b,
                             -ve_LimDescSupPlano, QStringLiteral("nSuperPermiteDescAcimaSupervisorPlano"),
                             QStringLiteral("Supervisor não autorizado a dar desconto \n acima do permitido pelo "
                                            "Supervisor no Plano.")))
                return false;
            ok = true;
        }
    }
    if (ok) v.valorTotal = n.rounded(2);
    else MsgAlerta(QStringLiteral("Desconto/Acréscimo atribuído ultrapassa o limite."));
    return ok;
}

bool ve_PrecoPorQuantidade(int codProd, Currency quant, Currency preco, Currency &novoPreco)
{
    novoPreco = preco;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT quant, percdesc, valor FROM est_precoporquant WHERE codprod = :c ORDER BY quant"),
                 {{QStringLiteral("c"), codProd}}, &q, 60);
    quant = quant.abs();
    bool aplicou = false;
    const bool porTabela = tConfig::AtTabPreco() && codTabelaPrecoAtiva > 0;
    for (q.First(); !q.Eof(); q.Next()) {
        // Tiers come in rising order and the loop runs to the end, so the last one not above the
        // quantity wins: 60 units with tiers at 10 and 50 take the tier of 50.
        if (q.FieldByName(QStringLiteral("quant")).AsCurrency() > quant) continue;
        aplicou = true;
        // The percentage is taken off the original price, not off the previous tier's result:
        // 20.00 with 5 gives 19.00.
        if (porTabela)
            novoPreco = (preco - preco * q.FieldByName(QStringLiteral("percdesc")).AsCurrency() / Currency(100)).rounded(2);
        else
            novoPreco = q.FieldByName(QStringLiteral("valor")).AsCurrency();
    }
    return aplicou;
}

// The fragment relies on the aliases of the query it is put in: e, plus t1 and p1 with a price
// table. MAX lets it stand in a grouped query.
void ve_SqlPrecoVenda(bool tabelaPreco, bool promocao, QString &sql)
{
    // A table price of NULL or 0 falls back to the product's price adjusted by the plan: 20.00
    // with descAcresI -5 gives 19.00.
    QString base = tabelaPreco ? QStringLiteral(" CASE WHEN ( t1.venda IS NULL ) OR ( t1.venda = 0 ) THEN e.venda + "
                                                "%1 ELSE t1.venda END ")
                                     .arg(Dialeto::divide(QStringLiteral("e.venda * p1.descAcresI"), QStringLiteral("100")))
                               : QStringLiteral(" e.venda ");
    // The promotion wraps the base price, so it wins while the current time lies between its two
    // limits, both included.
    if (promocao) {
        const QString a = tabelaPreco ? QStringLiteral("t1.") : QStringLiteral("e.");
        base = QStringLiteral(" CASE WHEN ( NOT ( %1promocv IS NULL ) ) AND ( %1promocv > 0 ) AND ( getdate() >= "
                              "%1promocDt1 ) AND ( getdate() <= %1promocDt2 ) THEN %1promocv ELSE ")
                   .arg(a) +
               base + QStringLiteral(" END ");
    }
    sql = QStringLiteral(" MAX(") + base.trimmed() + QStringLiteral(") AS venda ");
}

Currency ve_PercComissaoPorDesc(int codProd, Currency descAcres, Currency valorItem)
{
    if (descAcres >= Currency(0)) return Currency(0);
    // Subtracting the negative discount restores the value before it: item 90 with -10 gives 10 /
    // 100, so d is 10.
    const Currency d = -(descAcres / (valorItem - descAcres) * Currency(100)).rounded(2);
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT percdesc, perccomissao FROM est_comissaopordesc WHERE codprod = :c ORDER BY percdesc"),
                 {{QStringLiteral("c"), codProd}}, &q, 60);
    if (q.IsEmpty()) return Currency(0);
    // The first tier that reaches d is used: with tiers 5, 10 and 15, d 7 takes the tier of 10.
    // Above the highest tier the last one applies.
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName(QStringLiteral("percdesc")).AsCurrency() >= d)
            return q.FieldByName(QStringLiteral("perccomissao")).AsCurrency();
    q.Last();
    return q.FieldByName(QStringLiteral("perccomissao")).AsCurrency();
}

bool ve_ProdutoUsaLote(int codProd)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT lote FROM estoque WHERE codigo = :c"), {{QStringLiteral("c"), codProd}}, &q, 60);
    if (q.IsEmpty()) return false;
    const QString l = q.FieldByName(QStringLiteral("lote")).AsString().trimmed();
    return !l.isEmpty() && l.toInt() == 1;
}

// juncao and onde expect estqt under the alias q and must be used together, since onde names l
// only when juncao brings it in. A grade of 0 leaves grade and colour open, and a lot of 0 leaves
// the lot open.
FiltroSaldoItem ve_FiltroSaldoItem(int codProd, int grade, int cor, int lote, int filial)
{
    FiltroSaldoItem f;
    f.params = {{QStringLiteral("c"), codProd}, {QStringLiteral("f"), filial}};
    const bool vencidos = tConfig::Est_LoteVencidoBloquear() && ve_ProdutoUsaLote(codProd);
    if (vencidos) f.juncao = QStringLiteral(" JOIN estlote l ON l.codigo = q.lote");
    f.onde = QStringLiteral(" WHERE q.codprod = :c AND q.codfil = :f");
    if (grade > 0) {
        f.onde += QStringLiteral(" AND q.grade = :g AND q.cor = :cor");
        f.params << ParametroSql(QStringLiteral("g"), grade) << ParametroSql(QStringLiteral("cor"), cor);
    }
    if (lote > 0) {
        f.onde += QStringLiteral(" AND q.lote = :l");
        f.params << ParametroSql(QStringLiteral("l"), lote);
    }
    if (vencidos) {
        f.onde += QStringLiteral(" AND l.dtvalid > :agora");
        f.params << ParametroSql(QStringLiteral("agora"), QDateTime::currentDateTime());
    }
    return f;
}

bool ve_CheckEstoqueDoDavPre(const QString &tipoSaldo, bool incluiPostados)
{
    const QString tipo = tipoSaldo.trimmed();
    if (tipo != QLatin1String("L") && tipo != QLatin1String("D") && tipo != QLatin1String("A"))
        MsgAlertaAborta(QStringLiteral("Parâmetro inválido em \"est\" no \"ve_CheckEstoqueDoDavPre\".\nEntrada: \"%1\"").arg(tipo));
    tve_Venda &v = ve_Venda();
    bool resultado = true;
    for (auto &it : v.itens) {
        // Cancelled lines, lines with a supervisor's code, type "09" and, unless asked for, lines
        // that already have a key are skipped and keep their earlier semEstoque.
        if (it.cancelado || it.codSup != 0 || (it.chavePri != 0 && !incluiPostados) || it.tipo == QLatin1String("09"))
            continue;
        const FiltroSaldoItem f = ve_FiltroSaldoItem(it.codProd, it.grade, it.cor, it.lote, v.codFil);
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT SUM(q.qtl) AS qtl, SUM(q.qtd) AS qtd FROM estqt q") + f.juncao + f.onde, f.params, &q, 60);
        const Currency qtl = q.FieldByName(QStringLiteral("qtl")).AsCurrency();
        const Currency qtd = q.FieldByName(QStringLiteral("qtd")).AsCurrency();
        TQuery t;
        SQL_Consulta(QStringLiteral("SELECT tipo FROM estoque WHERE codigo = :c"), {{QStringLiteral("c"), it.codProd}}, &t, 60);
        it.tipo = t.IsEmpty() ? QString() : t.FieldByName(QStringLiteral("tipo")).AsString().trimmed();
        const Currency disp = tipo == QLatin1String("L") ? qtl : tipo == QLatin1String("D") ? qtd : qtl + qtd;
        it.semEstoque = it.tipo != QLatin1String("09") && disp < it.quant;
        // The loop goes on after a shortage so that the remaining lines get their own flag too.
        if (it.semEstoque) resultado = false;
    }
    return resultado;
}

Currency CalcularSubtotalItem(LinhaSubtotal &l)
{
    l.alterou = false;
    if (!l.descontoVisivel && l.unitario < l.precoTabela) {
        MsgAlerta(QStringLiteral("O desconto no item selecionado está desativado.\nSerá aplicado o preço comum, "
                                 "contido no cadastro."));
        l.unitario = l.precoTabela;
    }
    // A price that differs from the table price replaces any earlier discount and surcharge, and
    // the table price is put back: 3 units at 9 against 10 give a discount of 3, then 30 - 3 = 27.
    if (l.unitario != l.precoTabela) {
        l.desconto = l.acrescimo = Currency(0);
        Currency dif = l.unitario - l.precoTabela;
        if (l.quant > Currency(0)) dif = dif * l.quant;
        if (dif < Currency(0)) {
            // The difference is an amount, so the percentage flag must go off, or the 3 would be
            // read below as 3%.
            l.descontoPercentual = false;
            l.desconto = -dif;
        } else {
            l.acrescimoPercentual = false;
            l.acrescimo = dif;
        }
        l.unitario = l.precoTabela;
        l.alterou = true;
    }
    const Currency bruto = (l.quant * l.unitario).rounded(2);
    const Currency desc = l.descontoPercentual ? (bruto * l.desconto / Currency(100)).rounded(2) : l.desconto;
    const Currency acres = l.acrescimoPercentual ? (bruto * l.acrescimo / Currency(100)).rounded(2) : l.acrescimo;
    return bruto - desc + acres;
}

