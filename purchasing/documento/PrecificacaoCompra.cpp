/*
 * Prices the products of a finished purchase, from finding it by note number to storing the chosen
 * prices and preparing the print. CarregaCompraPrecificacao builds the lines and has
 * AtualizaLinhaPrecificacao fill each one through the caller's tPrecificacao, whose results change
 * with every calculation and so are copied into the line at once. The user's choice travels in
 * seuPreco, where zero means no change, and FinalizaPrecificacao writes it to the register or
 * stores it as a request. The print keeps the name of its temporary table between calls.
 */
#include "purchasing/documento/PrecificacaoCompra.h"

#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "stock/posting/AtuEstoque.h"
#include "stock/posting/Utilitarios.h"

namespace {

using P = ParametroSql;
QVariant moeda(Currency c) { return QVariant::fromValue(c); }

// Holds the name of the last print table for the life of the process, so that the next
// PreparaImpressaoPrecificacao knows what to drop. It is empty until the first print.
QString &tabelaImpressao()
{
    static QString nome;
    return nome;
}

}  // namespace

int LocalizaCompraParaPrecificar(const QString &nota)
{
    const QString digitos = soNumero(nota);
    if (digitos.isEmpty()) Aviso(QStringLiteral("Favor informar o campo \"Nota\"."));
    TQuery q;
    // The LIKE only narrows the candidates; the loop decides by comparing all digits as numbers,
    // which ignores leading zeros. The model's digits count too: "55-000000123" compares as
    // 55000000123.
    SQL_Consulta(QStringLiteral("SELECT codigo, refcia, precificuser FROM compra WHERE posicao = 'F' AND refcia LIKE :r "
                                "ORDER BY codigo DESC"),
                 {P{QStringLiteral("r"), QStringLiteral("%") + digitos.right(12) + QStringLiteral("%")}}, &q);
    const qlonglong numero = digitos.toLongLong();
    bool precificada = false;
    for (; !q.Eof(); q.Next()) {
        if (soNumero(q.Fields(1).AsString()).toLongLong() != numero) continue;
        // A priced match is remembered but does not end the search, so an older unpriced purchase
        // with the same number is still found. The flag only picks the final message.
        if (q.Fields(2).AsInteger() > 0) {
            precificada = true;
            continue;
        }
        return q.Fields(0).AsInteger();
    }
    Aviso(precificada ? QStringLiteral("Nota já precificada.") : QStringLiteral("Registro de compra não encontrado."));
}

void AtualizaLinhaPrecificacao(tPrecificacao &calculo, int compra, tLinhaPrecificacao &l)
{
    calculo.CalculaPorCompra(l.codprod, compra);
    const tEstoquePreco &e = calculo.GetEstoque();
    l.nome = e.nome.trimmed();
    l.custoAnt = e.custoAnt;
    l.custo = e.custo;
    l.venda = e.venda;
    l.lucro = e.lucro;
    l.ativo = e.situacao.trimmed().toUpper() == QLatin1String("A");
    // Without a valid suggestion the line gets zero, which AplicaSugestoes copies to seuPreco and
    // FinalizaPrecificacao then skips, so the product keeps its price.
    l.sugestao = calculo.GetSugerido().valido ? calculo.GetSugerido().venda : Currency();
    // This second calculation runs at the current sale price, so that GetVenda gives the margins
    // of that price and not of the suggested one.
    calculo.Calcula(e.venda, e.lucro, e.aliqCofins, e.aliqPis, e.icmsPreco(), e.custoFixo, e.custo);
    l.mrgCusto = calculo.GetVenda().margemCusto;
    l.mrgVenda = calculo.GetVenda().percLucro;
}

tCompraPrecificacao CarregaCompraPrecificacao(int compra, tPrecificacao &calculo)
{
    tCompraPrecificacao c;
    TQuery q;
    if (SQL_Consulta(QStringLiteral("SELECT c.codigo, c.refcia, c.valor, c.fornec, p.nome FROM compra c "
                                    "LEFT JOIN cliente p ON p.codigo = c.fornec WHERE c.codigo = :c"),
                     {P{QStringLiteral("c"), compra}}, &q) == 0)
        Aviso(QStringLiteral("Registro de compra não encontrado."));
    c.codigo = q.Fields(0).AsInteger();
    c.refcia = q.Fields(1).AsString().trimmed();
    c.valor = q.Fields(2).AsCurrency();
    c.fornec = q.Fields(3).AsInteger();
    c.nomeFornec = q.Fields(4).AsString().trimmed();

    // A null or zero factor counts as 1: 10 units with factor 12 add 120, and 5 with factor 0 add
    // 5. Several lines of one product become one, and items whose product is no longer in estoque
    // drop out through the inner join.
    SQL_Consulta(QStringLiteral("SELECT i.codprod, SUM(i.quant * COALESCE(NULLIF(i.fator, 0), 1)) FROM icompra i "
                                "INNER JOIN estoque e ON e.codigo = i.codprod WHERE i.codigo = :c "
                                "GROUP BY i.codprod, e.nome ORDER BY e.nome, i.codprod"),
                 {P{QStringLiteral("c"), compra}}, &q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    for (; !q.Eof(); q.Next()) {
        tLinhaPrecificacao l;
        l.codprod = q.Fields(0).AsInteger();
        l.qtEntrada = q.Fields(1).AsCurrency();
        c.linhas << l;
    }
    for (tLinhaPrecificacao &l : c.linhas) AtualizaLinhaPrecificacao(calculo, compra, l);
    return c;
}

void AplicaSugestoes(QList<tLinhaPrecificacao> &linhas)
{
    for (tLinhaPrecificacao &l : linhas) l.seuPreco = l.sugestao;
}

void FinalizaPrecificacao(int compra, const QList<tLinhaPrecificacao> &linhas, bool solicitacao)
{
    TransacaoSql t;
    SQL_Executa(QStringLiteral("UPDATE compra SET precificuser = :u, precificdt = %1 WHERE codigo = :c")
                    .arg(Dados().dialeto().agora()),
                {P{QStringLiteral("u"), SessaoAtual().codUsuario}, P{QStringLiteral("c"), compra}});
    const QDateTime hoje(QDate::currentDate(), QTime(0, 0));
    for (const tLinhaPrecificacao &l : linhas) {
        // An unpriced line is skipped, yet the purchase has already been marked as priced, even if
        // no line carries a price.
        if (l.seuPreco.isZero()) continue;
        if (solicitacao) {
            est_ArquivaSolicitacao(l.codprod, QStringLiteral("V"), l.seuPreco, hoje, hoje);
            if (l.similar) est_AtuVendaSimilares(QStringLiteral("A"), l.codprod, compra, l.seuPreco);
        } else {
            est_AtuVendaEstoque(l.codprod, compra, l.seuPreco);
            if (l.similar) est_AtuVendaSimilares(QStringLiteral("V"), l.codprod, compra, l.seuPreco);
        }
    }
    t.Confirma();
}

QString PreparaImpressaoPrecificacao(const QList<tLinhaPrecificacao> &linhas)
{
    QString &nome = tabelaImpressao();
    if (!nome.isEmpty()) SQL_Executa(QStringLiteral("DROP TABLE IF EXISTS ") + nome, false);
    nome = SQL_NomeTabelaTemp() + QStringLiteral("_precific");
    SQL_Executa(Dialeto::criaTemporaria(nome, QStringLiteral("codprod NUMERIC(6), qtentrada NUMERIC(12,3), sugestao NUMERIC(11,2), "
                                                             "seupreco NUMERIC(11,2)")));
    for (const tLinhaPrecificacao &l : linhas)
        SQL_Executa(QStringLiteral("INSERT INTO %1 (codprod, qtentrada, sugestao, seupreco) VALUES (:c, :q, :s, :p)").arg(nome),
                    {P{QStringLiteral("c"), l.codprod}, P{QStringLiteral("q"), moeda(l.qtEntrada)},
                     P{QStringLiteral("s"), moeda(l.sugestao.rounded(2))}, P{QStringLiteral("p"), moeda(l.seuPreco.rounded(2))}});
    // The profit over cost as it stands in the register: cost 80 and sale 100 give 25. A cost of
    // zero or less gives 0 and avoids the division.
    const QString lucroAtual = QStringLiteral("CASE WHEN e.custo > 0 THEN ROUND(%1, 2) ELSE 0 END")
                                   .arg(Dialeto::divide(QStringLiteral("(e.venda - e.custo) * 100"), QStringLiteral("e.custo")));
    return QStringLiteral("SELECT t.codprod AS CODIGO, e.nome AS NOME, t.qtentrada AS QTENTRADA, e.custoant AS CUSTOANT, "
                          "e.custo AS CUSTO, e.venda AS VENDA, e.lucro AS LUCRO, %1 AS LUCROATUAL, t.sugestao AS SUGESTAO, "
                          "t.seupreco AS SEUPRECO FROM %2 t INNER JOIN %3 e ON e.codigo = t.codprod ORDER BY e.nome, t.codprod")
        .arg(lucroAtual, nome, SQL_TabelaEstoque());
}

QString TituloImpressaoPrecificacao(const tCompraPrecificacao &c)
{
    return QStringLiteral("Precificação de Itens - ") + c.refcia + QStringLiteral(" | Valor:  ") + CurrToStr2(c.valor, 2) +
           QStringLiteral(" - ") + c.nomeFornec;
}
