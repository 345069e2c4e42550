/*
 * Stores promotional prices with their start and end, and reads them back for consultation,
 * cancelling, extension and the price checker's text file. The plan's sign picks where a price
 * lives: zero or above goes to the price tables in at_preco, below zero to the product itself or,
 * when costs are kept per branch, to the branch's estoque_aux row. Beside that price a register
 * row in ipromoc holds the period, quantity and print flag. Price and register are tied by equal
 * start and end values, so both must receive the same dates cut to the minute. The helpers that
 * write rows confirm nothing; GravaPromocao owns the transaction around them.
 */
#include "stock/posting/Promocao.h"

#include "stock/posting/Utilitarios.h"

#include "bank_slips/BolTexto.h"
#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QDir>
#include <QSaveFile>

namespace {

// Cuts the seconds, so 10:15:42 becomes 10:15:00, and gives a null date for an invalid one. The
// register is searched by equal dates, so a value saved without this cut would not be found by one
// that had it.
QDateTime minuto(const QDateTime &d)
{
    return d.isValid() ? QDateTime(d.date(), QTime(d.time().hour(), d.time().minute())) : QDateTime();
}

QVariant moeda(Currency c) { return QVariant::fromValue(c); }

QString flag(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

int filial() { return SessaoAtual().codFilial; }

// the price-table rows of one item (plan 0: every plan)
void gravaTabelas(const Promocao &p, const ItemPromocao &i, const QDateTime &ini, const QDateTime &fim, int planos)
{
    // The values common to the UPDATE and both INSERTs are kept once under the same parameter
    // names; each statement copies the list and adds only what it needs.
    const ParametrosSql valores{{QStringLiteral("v"), moeda(i.promocv)}, {QStringLiteral("d1"), ini}, {QStringLiteral("d2"), fim},
                                {QStringLiteral("s"), flag(p.sincroniza)}, {QStringLiteral("c"), i.codigo}};
    ParametrosSql u = valores;
    QString sql = QStringLiteral("UPDATE at_preco SET promocv = :v, promocdt1 = :d1, promocdt2 = :d2, promocsinc = :s "
                                 "WHERE codprod = :c");
    // Plan 0 adds no filter, so the UPDATE reaches the product's rows in all plans at once.
    if (p.plano > 0) {
        sql += QStringLiteral(" AND planove = :p");
        u.append({QStringLiteral("p"), p.plano});
    }
    const int n = SQL_Executa(sql, u, true, 60);
    // For a single plan one updated row is enough. For plan 0 the count is compared with the
    // number of plans: 5 updated of 5 ends here, while 3 of 5 goes on to create the 2 that are
    // missing.
    if (n > 0 && (p.plano > 0 || n >= planos))
        return;
    // The new row gets venda 0, meaning the plan has no price of its own for the product.
    // MontaConsultaPromocao then derives the price from the product's venda and the plan's
    // percentage.
    if (p.plano > 0) {
        ParametrosSql ins = valores;
        ins.append({QStringLiteral("p"), p.plano});
        SQL_Executa(QStringLiteral("INSERT INTO at_preco (codprod, planove, venda, promocv, promocdt1, promocdt2, promocsinc) "
                                   "VALUES (:c, :p, 0, :v, :d1, :d2, :s)"),
                    ins, true, 60);
        return;
    }
    // every plan without a row for the product gets one; the rows that exist
    // keep their own price and already carry the promotion
    ParametrosSql ins = valores;
    ins.append({QStringLiteral("c2"), i.codigo});
    SQL_Executa(QStringLiteral("INSERT INTO at_preco (codprod, planove, venda, promocv, promocdt1, promocdt2, promocsinc) "
                               "SELECT :c, pl.codigo, 0, :v, :d1, :d2, :s FROM at_planove pl WHERE NOT EXISTS "
                               "(SELECT 1 FROM at_preco t WHERE t.codprod = :c2 AND t.planove = pl.codigo)"),
                ins, true, 60);
}

void gravaRegistro(const Promocao &p, const ItemPromocao &i, const QDateTime &ini, const QDateTime &fim, const QString &agora)
{
    // The branch is recorded only when costs are kept per branch and no specific plan was chosen;
    // otherwise codfil goes in as NULL.
    const bool porFilial = tConfig::CompraCustoPorFilial() && p.plano <= 0;
    // For a price table, the product's earlier register rows under that plan number go, whatever
    // their period. Below zero nothing is deleted, so product promotions of other periods stay on
    // record.
    if (p.plano >= 0)
        SQL_Executa(QStringLiteral("DELETE FROM ipromoc WHERE codprod = :c AND cod_atpreco = :p"),
                    {{QStringLiteral("c"), i.codigo}, {QStringLiteral("p"), p.plano}}, true, 60);
    // The dates are bound twice, under d1 and d2 for the SET part and w1 and w2 for the WHERE
    // part.
    ParametrosSql u{{QStringLiteral("d1"), ini},         {QStringLiteral("d2"), fim},
                    {QStringLiteral("v"), moeda(i.promocv)}, {QStringLiteral("u"), SessaoAtual().codUsuario},
                    {QStringLiteral("q"), moeda(i.quant)}, {QStringLiteral("c"), i.codigo},
                    {QStringLiteral("w1"), ini},         {QStringLiteral("w2"), fim}};
    QString sql = QStringLiteral("UPDATE ipromoc SET dtlancto = %1, data1 = :d1, data2 = :d2, promocv = :v, coduser = :u, "
                                 "quant = :q, flag_promo = '0'")
                      .arg(agora);
    if (p.plano > 0) {
        sql += QStringLiteral(", cod_atpreco = :p");
        u.append({QStringLiteral("p"), p.plano});
    }
    // Saving the same product and period again overwrites its row instead of adding a second one.
    // The print flag goes back to '0', but quantvnd is not in the SET list, so the quantity
    // already sold is kept.
    sql += QStringLiteral(" WHERE codprod = :c AND data1 = :w1 AND data2 = :w2");
    if (porFilial) {
        // Rows without a branch are accepted too, so they are reused rather than doubled.
        sql += QStringLiteral(" AND (codfil = :f OR codfil IS NULL)");
        u.append({QStringLiteral("f"), filial()});
    }
    if (SQL_Executa(sql, u, true, 60) > 0)
        return;
    // Reached only when the UPDATE found no row, so a new IPROMOC number is drawn just for real
    // inserts. The sold quantity starts at 0.
    SQL_Executa(QStringLiteral("INSERT INTO ipromoc (codigo, codprod, data1, data2, quant, quantvnd, dtlancto, coduser, flag_promo, "
                               "promocv, cod_atpreco, codfil) VALUES (:k, :c, :d1, :d2, :q, 0, %1, :u, '0', :v, :p, :f)")
                    .arg(agora),
                {{QStringLiteral("k"), SQL_PegaNumero(QStringLiteral("IPROMOC"))},
                 {QStringLiteral("c"), i.codigo},
                 {QStringLiteral("d1"), ini},
                 {QStringLiteral("d2"), fim},
                 {QStringLiteral("q"), moeda(i.quant)},
                 {QStringLiteral("u"), SessaoAtual().codUsuario},
                 {QStringLiteral("v"), moeda(i.promocv)},
                 {QStringLiteral("p"), p.plano},
                 {QStringLiteral("f"), porFilial ? QVariant(filial()) : QVariant()}},
                true, 60);
}

// Two decimals with a comma and no currency sign: 12.5 becomes 12,50.
QString precoTexto(Currency v) { return v.rounded(2).toDecimalText(2).replace(u'.', u','); }

}  // namespace

// There is no result to test: GravaPromocao calls this and goes straight on, so a refusal depends
// on Aviso leaving the call.
void ValidaPromocao(const Promocao &p)
{
    if (p.itens.isEmpty())
        Aviso(QStringLiteral("Item não lançado.\nNão é possível finalizar o lançamento."));
    // The comparison is made on the minute, as the dates are stored. A start at 10:15:50 and an
    // end at 10:15:10 are therefore equal and pass.
    if (minuto(p.inicio) > minuto(p.fim))
        Aviso(QStringLiteral("Data/Hora inicial não pode ser maior que final."));
}

void GravaPromocao(const Promocao &p)
{
    ValidaPromocao(p);
    const QDateTime ini = minuto(p.inicio), fim = minuto(p.fim);
    const QString agora = Dados().dialeto().agora();
    TransacaoSql t;
    int planos = 0;
    // The number of plans matters only for plan 0, where gravaTabelas uses it to see whether a row
    // is missing. It is counted once, before the loop, and not per item.
    if (p.plano == 0) {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT COUNT(*) FROM at_planove"), &q, 60);
        planos = q.Fields(0).AsInteger();
    }
    const bool porFilial = tConfig::CompraCustoPorFilial();
    for (const ItemPromocao &i : p.itens) {
        // A request is only filed with its price and dates, and no current price changes.
        // Otherwise the plan decides: below zero it is the branch row or the product, from zero up
        // the price tables.
        if (p.solicitacao) {
            est_ArquivaSolicitacao(i.codigo, QStringLiteral("P"), i.promocv, ini, fim);
        } else if (p.plano < 0 && porFilial) {
            // a product with no branch row yet gets a bare one (its other
            // columns still read the product's own), so the promotion is not lost
            SQL_Executa(QStringLiteral("INSERT INTO estoque_aux (codigo, codfil) SELECT :c, :f WHERE NOT EXISTS "
                                       "(SELECT 1 FROM estoque_aux WHERE codigo = :c2 AND codfil = :f2)"),
                        {{QStringLiteral("c"), i.codigo}, {QStringLiteral("f"), filial()}, {QStringLiteral("c2"), i.codigo},
                         {QStringLiteral("f2"), filial()}},
                        true, 60);
            // The row is sure to exist by now, so the UPDATE cannot miss it. The branch row takes
            // dates and price only; p.sincroniza is not stored here.
            SQL_Executa(QStringLiteral("UPDATE estoque_aux SET promocdt1 = :d1, promocdt2 = :d2, promocv = :v WHERE codigo = :c "
                                       "AND codfil = :f"),
                        {{QStringLiteral("d1"), ini}, {QStringLiteral("d2"), fim}, {QStringLiteral("v"), moeda(i.promocv)},
                         {QStringLiteral("c"), i.codigo}, {QStringLiteral("f"), filial()}},
                        true, 60);
        } else if (p.plano < 0) {
            // Besides the promotion, this marks the product as changed, with the server's time and
            // the user.
            SQL_Executa(QStringLiteral("UPDATE estoque SET promocdt1 = :d1, promocdt2 = :d2, promocv = :v, promocsinc = :s, "
                                       "alterado = %1, useratu = :u WHERE codigo = :c")
                            .arg(agora),
                        {{QStringLiteral("d1"), ini}, {QStringLiteral("d2"), fim}, {QStringLiteral("v"), moeda(i.promocv)},
                         {QStringLiteral("s"), flag(p.sincroniza)}, {QStringLiteral("u"), SessaoAtual().codUsuario},
                         {QStringLiteral("c"), i.codigo}},
                        true, 60);
        } else {
            gravaTabelas(p, i, ini, fim, planos);
        }
        // Runs after whichever branch was taken, with the same ini and fim, so that price and
        // register can later be matched by date.
        gravaRegistro(p, i, ini, fim, agora);
    }
    // The file step stands before Confirma, so the promotion is confirmed only once that step has
    // come back.
    if (tConfig::Liga(QStringLiteral("EcfArqElgin")))
        GravaArquivoVerificadorPreco(Pastas().online);
    t.Confirma();
}

// Looks at the promotion columns of the product source given by SQL_TabelaEstoque, not at the
// price tables, so a promotion that exists only in a plan is not reported.
SituacaoPromocao SituacaoPromocaoProduto(int codigo, const QDateTime &agora)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT promocdt1, promocdt2, promocv FROM %1 e WHERE e.codigo = :c").arg(SQL_TabelaEstoque()),
                 {{QStringLiteral("c"), codigo}}, &q, 60);
    SituacaoPromocao s;
    s.texto = QStringLiteral("  Item não se encontra em promoção.");
    // A product that does not exist, or has either date empty, keeps the default text and
    // emPromocao as it was constructed.
    if (q.IsEmpty() || q.Fields(0).IsNull() || q.Fields(1).IsNull())
        return s;
    const QDateTime d1 = q.Fields(0).AsDateTime(), d2 = q.Fields(1).AsDateTime();
    const Currency v = q.Fields(2).AsCurrency();
    // Both ends belong to the period: with an end at 18:00:00 the promotion still holds at that
    // second and is over at 18:00:01. A zero price means no promotion even inside the dates.
    if (v > Currency(0) && agora >= d1 && agora <= d2) {
        s.emPromocao = true;
        const QString formato = QStringLiteral("dd/MM/yyyy hh:mm:ss");
        s.texto = QStringLiteral("  Item em Promoção:  %1 a %2 por R$ %3.")
                      .arg(d1.toString(formato), d2.toString(formato), CurrToStr2(v, 2));
    }
    return s;
}

// The text may stand anywhere in the name. An empty one becomes "%%", which matches all products
// that have a name, and a % typed by the user also acts as a wildcard.
QList<ProdutoSelecaoPromocao> ProdutosPorDescricao(const QString &texto)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT e.codigo, e.nome, e.venda FROM %1 e WHERE e.nome LIKE :n ORDER BY e.nome").arg(SQL_TabelaEstoque()),
                 {{QStringLiteral("n"), QStringLiteral("%") + texto.trimmed() + QStringLiteral("%")}}, &q);
    QList<ProdutoSelecaoPromocao> r;
    for (; !q.Eof(); q.Next())
        r.append({q.Fields(0).AsInteger(), q.Fields(1).AsString().trimmed(), q.Fields(2).AsCurrency()});
    return r;
}

// Runs a selection built by the caller, which must return a column named CODIGO. The codes are
// collected first and the products then read one by one, so the result keeps the selection's order
// and repeats a product whose code comes twice.
QList<ProdutoSelecaoPromocao> ProdutosDaConsulta(const QString &sql, const ParametrosSql &params)
{
    TQuery sel;
    SQL_Consulta(sql, params, &sel);
    QList<int> codigos;
    for (sel.First(); !sel.Eof(); sel.Next())
        codigos << sel.FieldByName(QStringLiteral("CODIGO")).AsInteger();
    QList<ProdutoSelecaoPromocao> r;
    TQuery q;
    for (int c : codigos) {
        SQL_Consulta(QStringLiteral("SELECT e.codigo, e.nome, e.venda FROM %1 e WHERE e.codigo = :c").arg(SQL_TabelaEstoque()),
                     {{QStringLiteral("c"), c}}, &q, 60);
        // A code with no product behind it is dropped silently, so the result may be shorter than
        // the selection.
        if (!q.IsEmpty())
            r.append({q.Fields(0).AsInteger(), q.Fields(1).AsString().trimmed(), q.Fields(2).AsCurrency()});
    }
    return r;
}

// Gives an invalid QTime when the text is not a time, such as "25:00", so callers must test
// isValid.
QTime LeHoraDigitada(const QString &texto)
{
    QString t = texto.trimmed();
    // Blanks left inside the text count as zeros: "1 :30" is read as 10:30. Outer blanks are
    // trimmed before, so " 8:30" stays 8:30.
    t.replace(u' ', u'0');
    // Three or four digits without a colon take their last two as minutes: "830" becomes 8:30 and
    // "1430" becomes 14:30. Shorter input such as "14" gets no colon and ends up invalid.
    if (!t.contains(u':') && t.size() >= 3 && t.size() <= 4 && std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit(); }))
        t.insert(t.size() - 2, u':');
    QTime h = QTime::fromString(t, QStringLiteral("h:m:s"));
    if (!h.isValid())
        h = QTime::fromString(t, QStringLiteral("h:m"));
    return h;
}

// The percentage is taken off the price and the result rounded to cents: 80.00 less 12.5 gives 80
// * 0.875 = 70.00. A negative percentage raises the price.
Currency PrecoComDesconto(Currency venda, Currency percentual)
{
    return (venda * (Currency(1) - percentual / Currency(100))).rounded(2);
}

QByteArray ArquivoVerificadorPreco()
{
    const QString agora = Dados().dialeto().agora();
    const QString base = QStringLiteral("FROM estcod c INNER JOIN %1 e ON e.codigo = c.codigo ").arg(SQL_TabelaEstoque());
    // Barcodes of six characters or fewer, and those that begin with F, stay out of the file:
    // "789100" is skipped and "7891000" is kept.
    const QString barras = QStringLiteral("c.ean NOT LIKE 'F%' AND LENGTH(TRIM(c.ean)) > 6");
    QStringList linhas;
    TQuery q;
    // The period is tested against the database's clock, which enters as an SQL expression in the
    // text rather than as a bound value.
    SQL_Consulta(QStringLiteral("SELECT c.ean, e.nome, ip.promocv %1"
                                "INNER JOIN ipromoc ip ON ip.codprod = e.codigo AND ip.data1 <= %2 AND ip.data2 >= %2 "
                                "AND ip.promocv > 0 WHERE %3 ORDER BY e.nome, c.ean, ip.data1")
                     .arg(base, agora, barras),
                 &q, 60);
    // Each line is barcode, name and price, such as "7891000;NOME;12,50". The three texts go in
    // through a single arg call, so a name that itself contains "%1" is not taken for a
    // placeholder.
    for (; !q.Eof(); q.Next())
        linhas << QStringLiteral("%1;%2;%3").arg(q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed(),
                                                 precoTexto(q.Fields(2).AsCurrency()));
    SQL_Consulta(QStringLiteral("SELECT c.ean, e.nome, e.venda %1WHERE %2 AND (NOT EXISTS (SELECT 1 FROM ipromoc ip WHERE "
                                "ip.codprod = e.codigo) OR EXISTS (SELECT 1 FROM ipromoc ip WHERE ip.codprod = e.codigo AND "
                                "(ip.promocv IS NULL OR ip.promocv = 0))) ORDER BY e.nome, c.ean")
                     .arg(base, barras),
                 &q, 60);
    for (; !q.Eof(); q.Next())
        linhas << QStringLiteral("%1;%2;%3").arg(q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed(),
                                                 precoTexto(q.Fields(2).AsCurrency()));
    // With no lines the result is empty, which GravaArquivoVerificadorPreco takes as nothing to
    // write.
    return linhas.isEmpty() ? QByteArray() : LinhasParaArquivo(linhas);
}

void GravaArquivoVerificadorPreco(const QString &pasta)
{
    const QByteArray dados = ArquivoVerificadorPreco();
    // Tested before the folder, so a missing folder setting is reported only when there is
    // something to write. The file already there is left alone.
    if (dados.isEmpty())
        return;
    if (pasta.trimmed().isEmpty())
        Aviso(QStringLiteral("PathOnLine não configurado."));
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("elginbp.txt"));
    // QSaveFile writes to a temporary file and puts it in place on commit, so a reader does not
    // meet a half-written list and a failed write leaves the previous file standing.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit())
        Aviso(QStringLiteral("Erro de entrada/saída ao gravar o arquivo '%1': %2").arg(arquivo, f.errorString()));
}

// ---- consult -------------------------------------------------------------------------

SqlConsultaPromocao MontaConsultaPromocao(const FiltroConsultaPromocao &f, const QDateTime &agora)
{
    // Only builds the text and its parameters; running them is up to the caller. Both base queries
    // end inside a WHERE clause, so each option can add its own AND, and the ORDER BY must come
    // last.
    SqlConsultaPromocao r;
    // The period lives in different columns in the two modes. Naming them here lets the switch
    // below serve both.
    const QString data1 = f.tabelas ? QStringLiteral("t.promocdt1") : QStringLiteral("i.data1");
    const QString data2 = f.tabelas ? QStringLiteral("t.promocdt2") : QStringLiteral("i.data2");
    if (f.tabelas) {
        // A plan row without its own price shows the product's price moved by the plan's
        // percentage: 100.00 with -5 gives 95.00. The register is joined by equal dates and only
        // from the left, so a promotion without a register row still appears, with its quantities
        // empty.
        r.sql = QStringLiteral("SELECT e.codigo, e.nome, t.promocdt1 AS data1, t.promocdt2 AS data2, e.custo, "
                               "CASE WHEN t.venda > 0 THEN t.venda ELSE e.venda + e.venda * COALESCE(p.descacresi, 0) / 100.0 END "
                               "AS venda, t.promocv, ip.quant, ip.quantvnd, ip.cod_atpreco, ip.flag_promo "
                               "FROM %1 e INNER JOIN at_preco t ON t.codprod = e.codigo AND t.planove = :plano "
                               "INNER JOIN at_planove p ON p.codigo = :plano2 "
                               "LEFT JOIN ipromoc ip ON ip.codprod = e.codigo AND (ip.cod_atpreco = :plano3 OR ip.cod_atpreco IS NULL) "
                               "AND ip.data1 = t.promocdt1 AND ip.data2 = t.promocdt2 WHERE t.promocv > 0")
                    .arg(SQL_TabelaEstoque());
        r.params = {{QStringLiteral("plano"), f.plano}, {QStringLiteral("plano2"), f.plano}, {QStringLiteral("plano3"), f.plano}};
    } else {
        // The condition on i.promocv discards products without a register row, so the LEFT JOIN
        // acts here as an inner one.
        r.sql = QStringLiteral("SELECT e.codigo, e.nome, i.data1, i.data2, e.custo, e.venda, i.promocv, i.quant, i.quantvnd, "
                               "i.flag_promo FROM %1 e LEFT JOIN ipromoc i ON i.codprod = e.codigo WHERE i.promocv > 0")
                    .arg(SQL_TabelaEstoque());
        if (tConfig::CompraCustoPorFilial()) {
            r.sql += QStringLiteral(" AND i.codfil = :f");
            r.params.append({QStringLiteral("f"), filial()});
        }
    }
    switch (f.opcao) {
    // Only promotions that lie wholly inside the period are listed: for days 1 to 10, one running
    // from 3 to 12 is left out. The start is cut to the minute like the stored dates, while the
    // end is used as given.
    case PromocaoPeriodo:
        r.sql += QStringLiteral(" AND %1 >= :ini AND %2 <= :fim ORDER BY %1, e.nome").arg(data1, data2);
        r.params.append({QStringLiteral("ini"), minuto(f.inicio)});
        r.params.append({QStringLiteral("fim"), f.fim});
        break;
    // Lists what ends on the day of f.fim, at whatever hour; its time of day and f.inicio are
    // ignored.
    case PromocaoDataFinal:
        r.sql += QStringLiteral(" AND %1 >= :ini AND %1 <= :fim ORDER BY e.nome").arg(data2);
        r.params.append({QStringLiteral("ini"), QDateTime(f.fim.date(), QTime(0, 0))});
        r.params.append({QStringLiteral("fim"), QDateTime(f.fim.date(), QTime(23, 59, 59))});
        break;
    case PromocaoProduto:
        r.sql += QStringLiteral(" AND e.codigo = :prod ORDER BY e.nome");
        r.params.append({QStringLiteral("prod"), f.produto});
        break;
    default:
        // Without a chosen option the price tables list only promotions that have not ended,
        // future ones included. The register gets no date condition and shows past ones as well.
        if (f.tabelas) {
            r.sql += QStringLiteral(" AND %1 >= :agora").arg(data2);
            r.params.append({QStringLiteral("agora"), agora});
        }
        r.sql += QStringLiteral(" ORDER BY e.nome");
        break;
    }
    return r;
}

void CancelaPromocao(bool tabelas, int plano, int produto, const QDateTime &data1, const QDateTime &data2)
{
    TransacaoSql t;
    // The register row is found by equal dates, with no cut to the minute here, so the caller must
    // pass them exactly as stored.
    const ParametrosSql periodo{{QStringLiteral("c"), produto}, {QStringLiteral("d1"), data1}, {QStringLiteral("d2"), data2}};
    if (tabelas) {
        SQL_Executa(QStringLiteral("UPDATE at_preco SET promocdt1 = NULL, promocdt2 = NULL, promocv = 0 WHERE codprod = :c AND "
                                   "planove = :p"),
                    {{QStringLiteral("c"), produto}, {QStringLiteral("p"), plano}}, true, 60);
        ParametrosSql d = periodo;
        d.append({QStringLiteral("p"), plano});
        SQL_Executa(QStringLiteral("DELETE FROM ipromoc WHERE codprod = :c AND data1 = :d1 AND data2 = :d2 AND cod_atpreco = :p"), d,
                    true, 60);
    } else {
        // Only rows of the product's own promotion go: those marked -1, as GravaPromocao writes
        // when given plan -1, or with no plan. A price table's row with the same period survives.
        QString apaga = QStringLiteral("DELETE FROM ipromoc WHERE codprod = :c AND data1 = :d1 AND data2 = :d2 AND "
                                       "(cod_atpreco = -1 OR cod_atpreco IS NULL)");
        ParametrosSql d = periodo;
        // With costs per branch, both the cleared price and the deleted register row are limited
        // to the user's branch, so the other branches keep their promotion.
        if (tConfig::CompraCustoPorFilial()) {
            SQL_Executa(QStringLiteral("UPDATE estoque_aux SET promocdt1 = NULL, promocdt2 = NULL, promocv = 0 WHERE codigo = :c "
                                       "AND codfil = :f"),
                        {{QStringLiteral("c"), produto}, {QStringLiteral("f"), filial()}}, true, 60);
            apaga += QStringLiteral(" AND codfil = :f");
            d.append({QStringLiteral("f"), filial()});
        } else {
            SQL_Executa(QStringLiteral("UPDATE estoque SET promocdt1 = NULL, promocdt2 = NULL, promocv = 0 WHERE codigo = :c"),
                        {{QStringLiteral("c"), produto}}, true, 60);
        }
        SQL_Executa(apaga, d, true, 60);
    }
    t.Confirma();
}

int ProrrogaPromocoes(bool tabelas, int plano, const QDate &dia, const QDateTime &novoFim, int produto)
{
    TransacaoSql t;
    // Takes the promotions that end at any time on the given day and moves their end to one common
    // moment. For the 10th, ends at 08:00 and at 18:00 both become novoFim, cut to the minute.
    ParametrosSql p{{QStringLiteral("n"), minuto(novoFim)},
                    {QStringLiteral("ini"), QDateTime(dia, QTime(0, 0))},
                    {QStringLiteral("fim"), QDateTime(dia, QTime(23, 59, 59))}};
    QString sql;
    if (tabelas) {
        sql = QStringLiteral("UPDATE at_preco SET promocdt2 = :n WHERE planove = :p AND promocdt2 >= :ini AND promocdt2 <= :fim");
        p.append({QStringLiteral("p"), plano});
        // Product 0 or below means no product filter, so the plan's promotions ending that day are
        // extended together.
        if (produto > 0) {
            sql += QStringLiteral(" AND codprod = :c");
            p.append({QStringLiteral("c"), produto});
        }
    } else {
        sql = QStringLiteral("UPDATE ipromoc SET data2 = :n WHERE data2 >= :ini AND data2 <= :fim");
        if (produto > 0) {
            sql += QStringLiteral(" AND codprod = :c");
            p.append({QStringLiteral("c"), produto});
        }
        if (tConfig::CompraCustoPorFilial()) {
            sql += QStringLiteral(" AND codfil = :f");
            p.append({QStringLiteral("f"), filial()});
        }
    }
    // The count returned is that of the rows changed, so 0 tells the caller that nothing ended on
    // that day.
    const int n = SQL_Executa(sql, p, true, 60);
    t.Confirma();
    return n;
}

void AlternaImpressaoPromocao(bool tabelas, int plano, int produto, bool marcado)
{
    // marcado is the state before the click, so the opposite is written: true stores '0' and false
    // stores '1'.
    ParametrosSql p{{QStringLiteral("v"), marcado ? QStringLiteral("0") : QStringLiteral("1")}, {QStringLiteral("c"), produto}};
    QString sql = QStringLiteral("UPDATE ipromoc SET flag_promo = :v WHERE codprod = :c");
    // Rows are chosen by product, and by plan for the price tables, but not by date, so the flag
    // changes for all matching periods together.
    if (tabelas) {
        sql += QStringLiteral(" AND cod_atpreco = :p");
        p.append({QStringLiteral("p"), plano});
    }
    SQL_Executa(sql, p, true, 60);
}
