/*
 * Exchanges semicolon-separated text files with a field sales application. The AFV_Gera functions
 * each query the database, or use fixed lines, and write one file into the given folder; some
 * serve every salesperson, others are narrowed to one salesperson's customers, visits or
 * subgroups. The AFV_Importa functions read the customer and visit files back from the SyncAFV
 * folder under the temporary directory and apply each file in one transaction. Field positions are
 * the contract in both directions, so the order of selected columns and the indexes used on
 * received lines must not shift. Payment forms are known by the codes 1 to 5, which several of the
 * files share.
 */
#include "logistics/trocas/ArquivosAfv.h"

#include "logistics/trocas/TextoTroca.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/core/Arquivos.h"
#include "frame/core/Conversoes.h"
#include "frame/core/Documentos.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

using P = ParametrosSql;

QString arquivo(const QString &pasta, const char *nome) { return ComBarra(pasta) + QString::fromLatin1(nome); }

// A file that cannot be written ends the export with a message instead of being passed over. The
// utf8 flag is off unless asked for; here only the message page asks for it.
void grava(const ArquivoTroca &a, const QString &caminho, bool utf8 = false)
{
    if (!a.Grava(caminho, utf8)) MsgAlertaAborta(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(caminho));
}

// Every column of every row, in the order selected.
void geraDaConsulta(const QString &caminho, const QString &sql, const P &params = {})
{
    // The SELECT list is the file layout: adding, removing or moving a column in a caller's SQL
    // changes the fields the application receives. A query without rows still reaches grava().
    TQuery q;
    SQL_Consulta(sql, params, &q);
    ArquivoTroca a;
    QStringList campos;
    for (q.First(); !q.Eof(); q.Next()) {
        campos.clear();
        for (int i = 0; i < q.FieldCount(); ++i) campos << ValorTroca(q.Fields(i));
        a.Linha(campos);
    }
    grava(a, caminho);
}

// Turns the salesperson's code from text into a number before it is used in a query. " 12 " gives
// 12, while "", "abc", "0" and "-3" all abort with the message.
int codigoVendedor(const QString &vendedor)
{
    bool ok = false;
    const int v = vendedor.trimmed().toInt(&ok);
    if (!ok || v <= 0) MsgAlertaAborta(QStringLiteral("Código de vendedor inválido: \"%1\".").arg(vendedor));
    return v;
}

// A code without an employee row counts as no supervisor, so the caller falls back to the narrower
// set of customers.
bool supervisor(int vendedor)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT supafv FROM at_funario WHERE codigo = :v"), {{QStringLiteral("v"), vendedor}}, &q);
    return !q.IsEmpty() && q.Fields(0).AsString().trimmed() == QLatin1String("1");
}

// The customers a salesperson's files carry.
QString filtroClientes(int vendedor, P &params)
{
    // The text starts with WHERE and expects the customer table under the alias c, so callers may
    // append further AND conditions. The parameter :v is added together with the condition that
    // uses it; a supervisor gets neither and sees the customers of every salesperson.
    QString w = QStringLiteral(" WHERE c.tpcad = 'C' AND c.codigo <> 999999");
    if (!supervisor(vendedor)) {
        w += QStringLiteral(" AND c.at_funario = :v");
        params << ParametroSql{QStringLiteral("v"), vendedor};
    }
    return w;
}

// Both imports read from here, so the received files must be in this folder before either one is
// called.
QString pastaSync() { return ComBarra(DiretorioTemp()) + QStringLiteral("SyncAFV/"); }

// The lines of a file the application sent (UTF-8), without empty ones.
QStringList linhasRecebidas(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        MsgAlertaAborta(QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(caminho));
    QString texto = TextoUtf8OuLatin1(f.readAll());
    // A byte order mark left in place would stick to the first field of the first line and make a
    // number there unreadable.
    if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);
    // The pair CR LF comes first in the pattern so that it counts as one break; a lone LF or CR is
    // accepted too.
    QStringList linhas = texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    linhas.removeIf([](const QString &l) { return l.trimmed().isEmpty(); });
    return linhas;
}

// A line shorter than expected is not an error: a missing field reads as empty, which
// textoOuNulo() and numeroRecebido() then turn into NULL.
QString campo(const QStringList &c, int i) { return i < c.size() ? c.at(i).trimmed() : QString(); }

// A number field of a received line: empty is NULL; anything but digits
// (and an optional sign) fails the line.
QVariant numeroRecebido(const QString &texto, bool *ok)
{
    const QString t = texto.trimmed();
    if (t.isEmpty()) return QVariant(QMetaType(QMetaType::LongLong));
    bool bom = false;
    const qlonglong v = t.toLongLong(&bom);
    // The flag is only ever lowered, never raised, so one flag set to true beforehand can collect
    // the outcome of several calls.
    if (!bom) *ok = false;
    return bom ? QVariant(v) : QVariant();
}

// Amounts the application writes with "." as the decimal point.
Currency decimalRecebido(const QString &texto)
{
    QString t = texto.trimmed();
    // "1234.56" becomes "1234,56" before StrToCurr2() reads it.
    t.replace(u'.', u',');
    return StrToCurr2(t);
}

// Keeps an empty field from being stored as an empty string; the NULL carries a text type for the
// parameter.
QVariant textoOuNulo(const QString &t) { return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t); }

} // namespace

// ---- files for every salesperson ------------------------------------------------

void AFV_GeraCidade(const QString &pasta)
{
    // Only cities that some customer refers to are sent, not the whole table.
    geraDaConsulta(arquivo(pasta, "cidade.txt"),
                   QStringLiteral("SELECT c.codigo, c.nome, c.uf FROM cidades c WHERE c.codigo IN "
                                  "(SELECT DISTINCT municipio FROM cliente WHERE municipio IS NOT NULL) ORDER BY c.codigo"));
}

void AFV_GeraEmpresa(const QString &pasta)
{
    geraDaConsulta(arquivo(pasta, "empresa.txt"),
                   QStringLiteral("SELECT codigo, fantasia FROM filiais WHERE COALESCE(inativo, '0') = '0' AND expafv = '1' "
                                  "ORDER BY codigo"));
}

void AFV_GeraTabela(const QString &pasta)
{
    geraDaConsulta(arquivo(pasta, "tabela.txt"),
                   QStringLiteral("SELECT codigo, nome, descacresi, nparcelas, COALESCE(afvvalormin, 0) FROM at_planove "
                                  "WHERE COALESCE(inativarafv, '0') = '0' ORDER BY codigo"));
}

void AFV_GeraProdutoTabela(const QString &pasta)
{
    // One instant serves all four parameters, so the CASE that picks the price and the WHERE that
    // keeps the row agree on whether a promotion is running. With a normal price of 10 and a
    // promotion of 8, the row carries 8 during the promotion and 10 outside it. A product without
    // a normal price appears only while its promotion runs.
    const QDateTime agora = QDateTime::currentDateTime();
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT p.codprod, p.planove, CASE WHEN p.promocv > 0 AND p.promocdt1 <= :a1 AND "
                                "p.promocdt2 >= :a2 THEN p.promocv ELSE p.venda END AS preco FROM at_preco p "
                                "JOIN estoque e ON e.codigo = p.codprod WHERE e.tipo = '00' AND e.situacao = 'A' AND "
                                "(p.venda > 0 OR (p.promocv > 0 AND p.promocdt1 <= :a3 AND p.promocdt2 >= :a4)) "
                                "ORDER BY p.codprod, p.planove"),
                 {{QStringLiteral("a1"), agora}, {QStringLiteral("a2"), agora}, {QStringLiteral("a3"), agora},
                  {QStringLiteral("a4"), agora}},
                 &q);
    ArquivoTroca a;
    // The sequence starts at 1 on every run and follows the sort order, so the same product and
    // plan may get another number in the next file.
    int seq = 0;
    for (q.First(); !q.Eof(); q.Next())
        a.Linha({QString::number(++seq), ValorTroca(q.Fields(0)), ValorTroca(q.Fields(1)), ValorTroca(q.Fields(2))});
    grava(a, arquivo(pasta, "produto_tabela.txt"));
}

void AFV_GeraPagamento(const QString &pasta)
{
    ArquivoTroca a;
    // These codes are repeated as literals in segmento_pagamento.txt, pagamento_parcela.txt and
    // tipo_pedido.txt. A form added or renumbered here has to be changed in those functions as
    // well.
    for (const char *l : {"1;BOLETO", "2;CARTEIRA", "3;CHEQUE", "4;DINHEIRO", "5;CARTAO"}) a.LinhaLivre(QString::fromLatin1(l));
    grava(a, arquivo(pasta, "pagamento.txt"));
}

void AFV_GeraSegmento(const QString &pasta)
{
    geraDaConsulta(arquivo(pasta, "segmento.txt"), QStringLiteral("SELECT codigo, nome FROM clisegto ORDER BY codigo"));
}

void AFV_GeraSegmentoPagamento(const QString &pasta)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo, bo, cc, ch, ct FROM clisegto ORDER BY codigo"), &q);
    ArquivoTroca a;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString seg = ValorTroca(q.Fields(0));
        auto retem = [&q](const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed() == QLatin1String("1"); };
        // a flag "1" withholds its form from the segment's customers
        if (!retem("bo")) a.Linha({seg, QStringLiteral("1")});
        if (!retem("cc")) a.Linha({seg, QStringLiteral("2")});
        if (!retem("ch")) a.Linha({seg, QStringLiteral("3")});
        a.Linha({seg, QStringLiteral("4")});
        if (!retem("ct")) a.Linha({seg, QStringLiteral("5")});
    }
    grava(a, arquivo(pasta, "segmento_pagamento.txt"));
}

void AFV_GeraPagamentoParcela(const QString &pasta)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo, valor_min_bo, valor_min_cc, valor_min_ch, valor_min_ct FROM filiais "
                                "WHERE expafv = '1' ORDER BY codigo"),
                 &q);
    ArquivoTroca a;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString fil = ValorTroca(q.Fields(0));
        // The index is the column position in the SELECT, not the payment code. The two match for
        // 1 to 3, but cash has no column and is written with a fixed minimum of 0, so form 5 takes
        // its minimum from column 4.
        auto minimo = [&q](int i) { return NumeroTroca(q.Fields(i).AsCurrency()); };
        a.Linha({QStringLiteral("1"), fil, minimo(1)});
        a.Linha({QStringLiteral("2"), fil, minimo(2)});
        a.Linha({QStringLiteral("3"), fil, minimo(3)});
        a.Linha({QStringLiteral("4"), fil, QStringLiteral("0")});
        a.Linha({QStringLiteral("5"), fil, minimo(4)});
    }
    grava(a, arquivo(pasta, "pagamento_parcela.txt"));
}

void AFV_GeraTipoPedido(const QString &pasta)
{
    ArquivoTroca a;
    // The bonus type is sent unless the setting reads exactly "TRUE"; a missing or different value
    // leaves it in.
    if (LeConfig(QStringLiteral("AtNaoEnviarBonificAFV")).trimmed() != QLatin1String("TRUE"))
        a.LinhaLivre(QStringLiteral("1;BONIFICAO;[1,2,3,4,5]"));
    a.LinhaLivre(QStringLiteral("2;FATURAMENTO;[1,2,3,4,5]"));
    const bool semBoleto = LeConfig(QStringLiteral("NaoPermiteBoletoPedOutros")).trimmed() == QLatin1String("TRUE");
    // The list in brackets holds the payment codes the order type accepts. When bank slips are not
    // allowed, the "1," goes together with its comma, giving "3;OUTROS;[2,3,4,5]".
    a.LinhaLivre(QStringLiteral("3;OUTROS;[") + (semBoleto ? QString() : QStringLiteral("1,")) + QStringLiteral("2,3,4,5]"));
    grava(a, arquivo(pasta, "tipo_pedido.txt"));
}

void AFV_GeraEquipeSupervisor(const QString &pasta)
{
    geraDaConsulta(arquivo(pasta, "equipesupervisor.txt"),
                   QStringLiteral("SELECT codsupervisor, codvendor FROM at_funario_equipesupervisor ORDER BY codsupervisor, codvendor"));
}

void AFV_GeraVendedorFiliais(const QString &pasta)
{
    geraDaConsulta(arquivo(pasta, "vendedorfiliais.txt"),
                   QStringLiteral("SELECT codvendor, codfil, localestoque FROM at_funario_filial ORDER BY codvendor, codfil"));
}

void AFV_GeraEmbalagem(const QString &pasta)
{
    TQuery q;
    // The cross join repeats each package for every active branch that is exported. The package
    // price and its difference come from the session's branch through :fil, so the rows of one
    // package differ only in the branch code.
    SQL_Consulta(QStringLiteral("SELECT c.codigo, f.codigo AS codfil, c.ean, c.fator, c.un, c.obs, e.venda, m.venda AS vendaemb, "
                                "m.difvenda AS difemb, c.difvenda FROM estcod c JOIN estoque e ON e.codigo = c.codigo "
                                "LEFT JOIN estcodemb m ON m.ean = c.ean AND m.codprod = c.codigo AND m.codfil = :fil "
                                "CROSS JOIN filiais f WHERE c.un IS NOT NULL AND TRIM(c.un) <> '' AND c.fator IS NOT NULL "
                                "AND COALESCE(f.inativo, '0') = '0' AND f.expafv = '1' ORDER BY c.codigo, c.ean, f.codigo"),
                 {{QStringLiteral("fil"), SessaoAtual().codFilial}}, &q);
    const bool porFilial = tConfig::CompraCustoPorFilial();
    ArquivoTroca a;
    for (q.First(); !q.Eof(); q.Next()) {
        const Currency fator = q.FieldByName(QStringLiteral("fator")).AsCurrency();
        Currency preco;
        // Without a positive factor no price is worked out and the row goes out with the initial
        // value of preco.
        if (fator > Currency(0)) {
            Currency base = q.FieldByName(QStringLiteral("venda")).AsCurrency();
            const Currency vendaEmb = q.FieldByName(QStringLiteral("vendaemb")).AsCurrency();
            // The package's own price replaces the product's price only when prices are kept per
            // branch and that price is above zero.
            if (porFilial && vendaEmb > Currency(0)) base = vendaEmb;
            const TField &difEmb = q.FieldByName(QStringLiteral("difemb"));
            // The test is for NULL, not for zero: a difference of 0 stored for the branch's
            // package is used as it is, and only an absent one falls back to the difference in
            // estcod.
            const Currency dif = difEmb.IsNull() ? q.FieldByName(QStringLiteral("difvenda")).AsCurrency() : difEmb.AsCurrency();
            preco = fator * base;
            // The difference is a percentage on the whole package. With a factor of 12, a unit
            // price of 2.50 and a difference of -10, the package costs 30.00 and goes out at
            // 27.00.
            preco = preco * (Currency(1) + dif / Currency(100));
        }
        a.Linha({ValorTroca(q.Fields(0)), ValorTroca(q.Fields(1)), ValorTroca(q.Fields(2)), CurrToStr2(2, preco),
                 ValorTroca(q.Fields(3)), ValorTroca(q.Fields(4)), ValorTroca(q.Fields(5))});
    }
    grava(a, arquivo(pasta, "embalagem.txt"));
}

void AFV_GeraProdutoQuantidade(const QString &pasta)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codprod, quant, valor FROM est_precoporquant ORDER BY codprod, quant"), &q);
    ArquivoTroca a;
    for (q.First(); !q.Eof(); q.Next())
        a.Linha({ValorTroca(q.Fields(0)), QStringLiteral("0"), ValorTroca(q.Fields(1)), ValorTroca(q.Fields(2))});
    grava(a, arquivo(pasta, "produto_quantidade.txt"));
}

QString AFV_MemoParaHtml(const QString &memo)
{
    // the memo's line breaks as the application's page shows them: "<br>"
    // and the break (CR LF)
    QString t = memo;
    // The order matters: CR LF is reduced to LF before lone CRs are converted, otherwise one break
    // would become two. "a", CR LF, "b" ends as "a<br>", CR LF, "b".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    t.replace(QStringLiteral("\n"), QStringLiteral("<br>\r\n"));
    return t;
}

// The html goes into the body as given, so line breaks must already be tags, as AFV_MemoParaHtml()
// makes them.
void AFV_GeraMensagem(const QString &pasta, const QString &html)
{
    ArquivoTroca a;
    a.LinhaLivre(QStringLiteral(" <!DOCTYPE html> <html lang=\"pt-br\"> <head> \t<meta charset=\"utf-8\"> </head>  <body><div align=\"left\"> "));
    a.LinhaLivre(html);
    a.LinhaLivre(QStringLiteral(" </div> </body> </html> "));
    // Written as UTF-8 to match the charset the page's own header declares.
    grava(a, arquivo(pasta, "mensagem.txt"), true);
}

// ---- files of one salesperson --------------------------------------------------

void AFV_GeraCliente(const QString &pasta, const QString &vendedor)
{
    P params;
    // The code is checked before the query, and params must be filled by this call before it is
    // passed to SQL_Consulta.
    const QString w = filtroClientes(codigoVendedor(vendedor), params);
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT c.codigo, c.nome, c.fantasia, c.cpfcgc, c.inscestrg, c.endereco, c.complem, c.bairro, "
                                "c.numero, c.cep, c.municipio, c.fone1, c.fone2, c.email, c.site, c.contato, c.limite, "
                                "c.posicao, c.codcliafv FROM cliente c") + w + QStringLiteral(" ORDER BY c.codigo"),
                 params, &q);
    ArquivoTroca a;
    QStringList l;
    for (q.First(); !q.Eof(); q.Next()) {
        l.clear();
        // From here on the fields are taken by position in the SELECT. Position 9 is the postal
        // code, sent as digits only, position 14 is the site in lower case, and position 17 is not
        // sent itself but decides the limit. A new column in the middle of the SELECT shifts all
        // of these.
        for (int i = 0; i <= 8; ++i) l << ValorTroca(q.Fields(i));
        l << soNumero(q.Fields(9).AsString());
        for (int i = 10; i <= 13; ++i) l << ValorTroca(q.Fields(i));
        l << ValorTroca(q.Fields(14)).toLower() << ValorTroca(q.Fields(15));
        // a blocked customer buys nothing on credit in the field
        l << (q.Fields(17).AsString().trimmed() == QLatin1String("B") ? QStringLiteral("0") : ValorTroca(q.Fields(16)));
        l << ValorTroca(q.Fields(18));
        a.Linha(l);
    }
    grava(a, arquivo(pasta, "cliente.txt"));
}

void AFV_GeraClienteSegmento(const QString &pasta, const QString &vendedor)
{
    P params;
    // The filter already opens the WHERE clause, which is why the segment conditions below begin
    // with AND.
    const QString w = filtroClientes(codigoVendedor(vendedor), params);
    geraDaConsulta(arquivo(pasta, "cliente_segmento.txt"),
                   QStringLiteral("SELECT c.codigo, c.segto FROM cliente c") + w +
                       QStringLiteral(" AND c.segto IS NOT NULL AND c.segto <> 0 ORDER BY c.codigo"),
                   params);
}

// Late charges on an open amount, as text with two decimals: a daily interest rate times the days
// late, plus a fixed fine, both as percentages. With interest 0.1, fine 2 and ten days late, an
// open 100.00 gives 100 * (0.1 * 10 + 2) / 100 = 3.00.
QString AFV_EncargosReceber(const QDate &vencto, Currency valorAberto, const QDate &hoje)
{
    const int carencia = LeConfigInteiro(QStringLiteral("RecCarencia"));
    // The grace period only decides whether charges apply. With 3 days of grace, a title 3 days
    // late pays nothing, while one 4 days late pays interest for all 4 days. An invalid due date
    // gives no charges.
    if (!vencto.isValid() || !(hoje.addDays(-carencia) > vencto)) return QStringLiteral("0.0");
    const Currency juros = LeConfigDecimal(QStringLiteral("recjuros"));
    const Currency multa = LeConfigDecimal(QStringLiteral("recmulta"));
    const Currency dias = Currency(int(qAbs(vencto.daysTo(hoje))));
    return CurrToStr2(2, valorAberto * (juros * dias + multa) / Currency(100));
}

void AFV_GeraExtrato(const QString &pasta, const QString &vendedor)
{
    const int v = codigoVendedor(vendedor);
    QString sql = QStringLiteral("SELECT r.codigo, r.resp, r.codfil, r.docto, r.parcela, r.vencto, r.emissao, r.valor, r.valorab, "
                                 "r.vendor FROM receber r WHERE r.posicao = 'AB'");
    P params;
    // The customers are narrowed by their own salesperson, not by the r.vendor of the title, so a
    // title sold by someone else still goes to the customer's present salesperson. A supervisor
    // gets every open title.
    if (!supervisor(v)) {
        sql += QStringLiteral(" AND r.resp IN (SELECT c.codigo FROM cliente c WHERE c.at_funario = :v)");
        params << ParametroSql{QStringLiteral("v"), v};
    }
    TQuery q;
    SQL_Consulta(sql + QStringLiteral(" ORDER BY r.codigo"), params, &q);
    const QDate hoje = QDate::currentDate();
    ArquivoTroca a;
    QStringList l;
    for (q.First(); !q.Eof(); q.Next()) {
        l.clear();
        for (int i = 0; i <= 7; ++i) l << ValorTroca(q.Fields(i));
        const Currency valor = q.Fields(7).AsCurrency(), aberto = q.Fields(8).AsCurrency();
        // The open amount is not sent as such: the file carries the part already paid, then the
        // charges on what is left. A title of 100 with 30 open gives 70 here.
        l << NumeroTroca(valor - aberto) << AFV_EncargosReceber(q.Fields(5).AsDate(), aberto, hoje);
        l << (q.Fields(9).IsNull() ? QStringLiteral("0") : ValorTroca(q.Fields(9)));
        a.Linha(l);
    }
    grava(a, arquivo(pasta, "extrato.txt"));
}

void AFV_GeraRota(const QString &pasta, const QString &vendedor)
{
    // The limit is 24 hours before now rather than now, so a visit whose end date is stored at
    // midnight is still sent throughout its last day. The left join keeps a visit that has no
    // customers, as one row with empty item columns.
    geraDaConsulta(arquivo(pasta, "rota.txt"),
                   QStringLiteral("SELECT v.codigo, i.resp, v.nome, i.dtprogramado, i.dtvisitado, v.dtinicio, v.dtfim, i.status, "
                                  "i.obs FROM at_visita v LEFT JOIN at_visitai i ON i.codvisita = v.codigo WHERE v.posicao = 'A' "
                                  "AND v.vendor = :v AND v.dtfim > :ontem ORDER BY v.codigo, i.resp"),
                   {{QStringLiteral("v"), codigoVendedor(vendedor)},
                    {QStringLiteral("ontem"), QDateTime::currentDateTime().addDays(-1)}});
}

// Writes one line per active product and exported branch with its stock. The balance can be the
// branch's own or the total of the exported branches, and products can be held back by subgroup or
// for lack of stock.
void AFV_GeraProduto(const QString &pasta, bool unificaEstoque, bool somentePositivo, int vendedor)
{
    const QString coluna = LeConfig(QStringLiteral("AtSomenteDepAVF")).trimmed() == QLatin1String("TRUE") ? QStringLiteral("qtd")
                                                                                                           : QStringLiteral("qtl");
    QString filtro;
    P params;
    {
        TQuery s;
        SQL_Consulta(QStringLiteral("SELECT COUNT(*) FROM at_funario_sgrupoafv WHERE codvendor = :v"), {{QStringLiteral("v"), vendedor}}, &s);
        // The subgroup rule applies only when the salesperson has subgroups listed. Without any,
        // the filter stays empty and every active product is a candidate.
        if (s.Fields(0).AsInteger() > 0) {
            TQuery f;
            SQL_Consulta(QStringLiteral("SELECT vndsubgrupoafv FROM at_funario WHERE codigo = :v"), {{QStringLiteral("v"), vendedor}}, &f);
            // "D": only the listed subgroups are for sale; else they are not
            const bool disponivel = !f.IsEmpty() && f.Fields(0).AsString().trimmed() == QLatin1String("D");
            // In SQL a NULL subgroup makes NOT IN yield NULL, which would drop the product; the
            // COALESCE to -1 keeps products without a subgroup on sale. In the IN case they are
            // left out.
            filtro = disponivel ? QStringLiteral(" AND e.subgrupo IN ") : QStringLiteral(" AND COALESCE(e.subgrupo, -1) NOT IN ");
            filtro += QStringLiteral("(SELECT g.subgrupo FROM at_funario_sgrupoafv g WHERE g.codvendor = :v)");
            params << ParametroSql{QStringLiteral("v"), vendedor};
        }
    }
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT e.codigo, q.codfil, e.nome, SUM(q.%1) AS saldo, e.venda, e.un, e.codaux3 FROM %2 e "
                                "JOIN estqt q ON q.codprod = e.codigo JOIN filiais f ON f.codigo = q.codfil AND f.expafv = '1' "
                                "WHERE e.situacao = 'A'%3 GROUP BY e.codigo, q.codfil, e.nome, e.venda, e.un, e.codaux3 "
                                "ORDER BY e.codigo, q.codfil")
                     .arg(coluna, SQL_TabelaEstoque(), filtro),
                 params, &q);
    QHash<int, Currency> total;
    // A first pass adds the balances per product, since the total must be known before the
    // product's first line is written. The query is already limited to exported branches, so stock
    // held elsewhere is not counted.
    if (unificaEstoque)
        for (q.First(); !q.Eof(); q.Next()) total[q.Fields(0).AsInteger()] += q.Fields(3).AsCurrency();
    ArquivoTroca a;
    for (q.First(); !q.Eof(); q.Next()) {
        const Currency saldo = unificaEstoque ? total.value(q.Fields(0).AsInteger()) : q.Fields(3).AsCurrency();
        // The test uses the balance that will be sent. With 5 in one branch and 0 in another,
        // separate stock drops the second line, while unified stock keeps both, each with 5.
        if (somentePositivo && !(saldo > Currency(0))) continue;
        a.Linha({ValorTroca(q.Fields(0)), ValorTroca(q.Fields(1)), ValorTroca(q.Fields(2)), NumeroTroca(saldo),
                 ValorTroca(q.Fields(4)), ValorTroca(q.Fields(5)), ValorTroca(q.Fields(6))});
    }
    grava(a, arquivo(pasta, "produto.txt"));
}

// ---- what the application sends back ---------------------------------------------

int AFV_ClientePorCpfCnpj(const QString &digitos)
{
    // without digits there is nobody to find: every customer without a
    // CPF/CNPJ would match
    if (soNumero(digitos).isEmpty()) return 0;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT MIN(codigo) FROM cliente WHERE cpfcgc = :c"), {{QStringLiteral("c"), FormataCpfCnpj(digitos)}}, &q);
    // MIN returns a row even when nothing matches, so the absence of a customer shows as NULL and
    // becomes 0. Among several customers with the same number, the lowest code wins.
    return q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
}

// Updates the customers found by CPF/CNPJ and inserts the others, blocked. Each line overwrites
// resultado, so after the import it describes the last line handled; a file without lines leaves
// it as it was.
void AFV_ImportaClientes(QString &resultado)
{
    const QStringList linhas = linhasRecebidas(pastaSync() + QStringLiteral("cliente.txt"));
    const QString segto = tConfig::SegtoPadrao().trimmed();
    // the whole file or nothing: a failing line leaves none of the others
    TransacaoSql tr;
    for (const QString &linha : linhas) {
        const QStringList c = SeparaTexto(linha, QStringLiteral(";"));
        const QString cpf = FormataCpfCnpj(campo(c, 4));
        const int codigo = AFV_ClientePorCpfCnpj(campo(c, 4));
        const QString falha = QStringLiteral("Erro na importação do cliente: '%1'").arg(campo(c, 3)) +
                              (codigo > 0 ? QStringLiteral("\n") : QStringLiteral("\n\n")) +
                              QStringLiteral("Vendedor: '%1'").arg(campo(c, 1));
        // The numeric fields are read before the try, but a bad one is only thrown inside it, so
        // that it takes the same path as a database error: cancel, then show the message in falha.
        bool ok = true;
        const QVariant numero = numeroRecebido(campo(c, 9), &ok);
        const QVariant municipio = numeroRecebido(campo(c, 11), &ok);
        P comuns{{QStringLiteral("nome"), textoOuNulo(campo(c, 2))},
                 {QStringLiteral("fantasia"), textoOuNulo(campo(c, 3))},
                 {QStringLiteral("ie"), textoOuNulo(campo(c, 5))},
                 {QStringLiteral("endereco"), textoOuNulo(campo(c, 6))},
                 {QStringLiteral("refcia"), textoOuNulo(campo(c, 7))},
                 {QStringLiteral("bairro"), textoOuNulo(campo(c, 8))},
                 {QStringLiteral("numero"), numero},
                 {QStringLiteral("cep"), textoOuNulo(FormataCEP(campo(c, 10)))},
                 {QStringLiteral("municipio"), municipio},
                 {QStringLiteral("fone1"), textoOuNulo(campo(c, 12))},
                 {QStringLiteral("fone2"), textoOuNulo(campo(c, 13))},
                 {QStringLiteral("email"), textoOuNulo(campo(c, 14))},
                 {QStringLiteral("site"), textoOuNulo(campo(c, 15))},
                 {QStringLiteral("contato"), textoOuNulo(campo(c, 16))}};
        try {
            if (!ok) throw std::runtime_error("campo numérico inválido");
            if (codigo > 0) {
                // An existing customer keeps the salesperson, CPF/CNPJ, credit limit, segment and
                // status on record; those fields of the line are not applied. The salesperson
                // field is not even parsed on this path, so a bad value there does not fail an
                // update.
                comuns << ParametroSql{QStringLiteral("codigo"), codigo};
                SQL_Executa(QStringLiteral("UPDATE cliente SET nome = :nome, fantasia = :fantasia, inscestrg = :ie, "
                                           "endereco = :endereco, refcia = :refcia, bairro = :bairro, numero = :numero, cep = :cep, "
                                           "municipio = :municipio, fone1 = :fone1, fone2 = :fone2, email = :email, site = :site, "
                                           "contato = :contato WHERE codigo = :codigo"),
                            comuns);
                resultado = QStringLiteral("Cliente atualizado: ") + cpf + QStringLiteral(" - ") + campo(c, 2);
                continue;
            }
            const QVariant vendedor = numeroRecebido(campo(c, 1), &ok);
            QString afv = campo(c, 0);
            // Question marks are dropped before the code is parsed, since they would fail the
            // number: "?123" is read as 123.
            afv.remove(u'?');
            const QVariant codAfv = numeroRecebido(afv, &ok);
            // Checked again because two more fields were parsed since the first test, and before
            // SQL_PegaNumero(), so a bad line draws no customer number.
            if (!ok) throw std::runtime_error("campo numérico inválido");
            const Currency limite = decimalRecebido(campo(c, 17));
            comuns << ParametroSql{QStringLiteral("codigo"), SQL_PegaNumero(QStringLiteral("CLIENTE"))}
                   << ParametroSql{QStringLiteral("vendedor"), vendedor}
                   << ParametroSql{QStringLiteral("cpf"), textoOuNulo(cpf)}
                   << ParametroSql{QStringLiteral("limite"), qlonglong(RoundTo(0, limite).raw() / 10000)}
                   << ParametroSql{QStringLiteral("afv"), codAfv}
                   << ParametroSql{QStringLiteral("segto"), segto == QLatin1String("0") || segto.isEmpty()
                                                                ? QVariant(QMetaType(QMetaType::Int))
                                                                : QVariant(segto.toInt())}
                   << ParametroSql{QStringLiteral("cadastro"), QDateTime(QDate::currentDate(), QTime(0, 0))};
            // The status 'B' ties in with AFV_GeraCliente(), which sends a blocked customer with a
            // limit of 0: a new customer goes back to the field without credit until that status
            // changes.
            SQL_Executa(QStringLiteral("INSERT INTO cliente (codigo, at_funario, nome, fantasia, cpfcgc, inscestrg, endereco, refcia, "
                                       "bairro, numero, cep, municipio, fone1, fone2, email, site, contato, limite, codcliafv, tpcad, "
                                       "posicao, segto, cadastro) VALUES (:codigo, :vendedor, :nome, :fantasia, :cpf, :ie, :endereco, "
                                       ":refcia, :bairro, :numero, :cep, :municipio, :fone1, :fone2, :email, :site, :contato, :limite, "
                                       ":afv, 'C', 'B', :segto, :cadastro)"),
                        comuns);
            resultado = QStringLiteral("Cliente novo cadastrado: ") + cpf + QStringLiteral(" - ") + campo(c, 2);
        } catch (const EAbort &) {
            // An abort passes through unchanged, so its own message is not followed by the general
            // one in falha. The other standard exceptions cancel the transaction first and are
            // then reported.
            throw;
        } catch (const std::exception &) {
            tr.Cancela();
            MsgAlertaAborta(falha);
        }
    }
    tr.Confirma();
}

// Returns the visit's own code when it exists and is not finished, otherwise 0. A visit without a
// status counts as open.
int AFV_VisitaAberta(int visita)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo FROM at_visita WHERE codigo = :c AND COALESCE(posicao, '') <> 'F'"),
                 {{QStringLiteral("c"), visita}}, &q);
    return q.IsEmpty() ? 0 : visita;
}

// Finds the order created from the application's order by salesperson, application number and
// total. The total tells apart orders that share a number; the first match by code is returned,
// and "0" stands for unreadable input or no match.
QString AFV_PedidoImportado(const QString &vendedor, const QString &pedidoAfv, const QString &total)
{
    bool okV = false, okP = false;
    const int v = vendedor.trimmed().toInt(&okV);
    const int p = pedidoAfv.trimmed().toInt(&okP);
    if (!okV || !okP) return QStringLiteral("0");
    const Currency alvo = RoundTo(2, decimalRecebido(total));
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT a.codigo, SUM(i.unitario * i.quant) FROM at_pedido a JOIN at_pedidoi i ON i.codigo = a.codigo "
                                "WHERE a.posicao = 'X' AND a.funario = :v AND a.codpedafv = :p GROUP BY a.codigo ORDER BY a.codigo"),
                 {{QStringLiteral("v"), v}, {QStringLiteral("p"), p}}, &q);
    // Both sides are rounded to two decimals before the comparison, because unit price times
    // quantity can carry more decimals than the total received.
    for (q.First(); !q.Eof(); q.Next())
        if (RoundTo(2, q.Fields(1).AsCurrency()) == alvo) return q.Fields(0).AsString().trimmed();
    return QStringLiteral("0");
}

void AFV_AtualizaPosicaoVisita(int visita)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT DISTINCT status FROM at_visitai WHERE codvisita = :c"), {{QStringLiteral("c"), visita}}, &q);
    QSet<QString> status;
    // NULL gets a marker of its own so that it counts as a status different from 'A'. A visit with
    // one item in 'A' and one without a status then has two statuses and becomes 'P'.
    for (q.First(); !q.Eof(); q.Next()) status << (q.Fields(0).IsNull() ? QStringLiteral("<nulo>") : q.Fields(0).AsString().trimmed());
    QString posicao;
    // With 'A' on all items the visit stays 'A'; with 'A' beside other statuses it is 'P'; without
    // any 'A', which includes a visit that has no items, it is 'F'.
    if (status.size() < 2)
        posicao = status.contains(QStringLiteral("A")) ? QStringLiteral("A") : QStringLiteral("F");
    else
        posicao = status.contains(QStringLiteral("A")) ? QStringLiteral("P") : QStringLiteral("F");
    SQL_Executa(QStringLiteral("UPDATE at_visita SET posicao = :p WHERE codigo = :c"),
                {{QStringLiteral("p"), posicao}, {QStringLiteral("c"), visita}});
}

// Records what the salesperson reported for each customer visited, then works out the status of
// the visits touched. Lines without a readable number of an open visit are skipped silently, but
// an invalid date cancels the whole file.
void AFV_ImportaVisitas(const QString &vendedor, QString &resultado)
{
    const QStringList linhas = linhasRecebidas(pastaSync() + QStringLiteral("rota.txt"));
    QString clientes;
    QList<int> visitas;
    TransacaoSql tr;
    for (const QString &linha : linhas) {
        if (linha.startsWith(u';')) continue;
        const QStringList c = SeparaTexto(linha, QStringLiteral(";"));
        bool ok = false;
        const int visita = campo(c, 0).toInt(&ok);
        if (!ok || AFV_VisitaAberta(visita) == 0) continue;
        const QString texto = campo(c, 4);
        QDateTime visitado;
        // The formats go from the most to the least detailed, and the first that fits the whole
        // text is used. The "h:mm" form admits an hour without a leading zero, and a date alone
        // stands for midnight.
        for (const char *formato : {"dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy hh:mm", "dd/MM/yyyy h:mm", "dd/MM/yyyy"}) {
            visitado = QDateTime::fromString(texto, QString::fromLatin1(formato));
            if (visitado.isValid()) break;
        }
        if (!visitado.isValid()) {
            tr.Cancela();
            MsgAlertaAborta(QStringLiteral("Data de visita inválida: '%1' (visita %2, cliente %3).").arg(texto, campo(c, 0), campo(c, 1)));
        }
        // Seconds are dropped, whichever format matched: 14:30:45 is stored as 14:30.
        visitado.setTime(QTime(visitado.time().hour(), visitado.time().minute()));
        QString sql = QStringLiteral("UPDATE at_visitai SET dtvisitado = :d, status = :s, obs = :o");
        P params{{QStringLiteral("d"), visitado},
                 {QStringLiteral("s"), textoOuNulo(campo(c, 7))},
                 {QStringLiteral("o"), textoOuNulo(campo(c, 8))},
                 {QStringLiteral("v"), visita},
                 {QStringLiteral("r"), campo(c, 1).toInt()}};
        // The order is linked only when the line carries a total; otherwise codpedido is left out
        // of the UPDATE and keeps its value. When a total comes but no order matches, 0 is stored.
        if (!campo(c, 10).isEmpty()) {
            sql += QStringLiteral(", codpedido = :ped");
            params << ParametroSql{QStringLiteral("ped"), AFV_PedidoImportado(vendedor, campo(c, 9), campo(c, 10)).toInt()};
        }
        SQL_Executa(sql + QStringLiteral(" WHERE codvisita = :v AND resp = :r"), params);
        clientes += QStringLiteral(" - ") + campo(c, 1) + u'/' + campo(c, 0);
        // Many lines may belong to one visit; it is listed once so that its status is worked out
        // once.
        if (!visitas.contains(visita)) visitas << visita;
    }
    // This waits until all lines are applied. Done line by line, a visit could reach 'F' early,
    // and AFV_VisitaAberta() would then skip its remaining lines. It still runs before the commit,
    // so items and visit status are confirmed together.
    for (const int v : std::as_const(visitas)) AFV_AtualizaPosicaoVisita(v);
    tr.Confirma();
    resultado = QStringLiteral("Clientes ") + clientes + QStringLiteral(" tiveram suas visitas atualizadas. ");
}
