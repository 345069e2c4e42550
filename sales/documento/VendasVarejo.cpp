/*
 * Reads and adjusts one retail sale through SQL. The Abre routines each run a statement for the
 * sale code and leave its rows open in the TQuery the caller passes, which the caller then walks.
 * Size, colour and lot appear in product names according to the configuration flags read when the
 * text is built. The writing routines group their statements under a TransacaoSql and confirm at
 * the end, so an item exchange reaches stock, ledger, cancelled items and sale lines together. The
 * last two routines work on amounts in memory and split a sale's discount or surcharge over its
 * items to the cent.
 */
#include "sales/documento/VendasVarejo.h"

#include "stock/posting/AtuEstoque.h"

#include "frame/config/Config.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QDateTime>

namespace {

// Takes SQL expressions, not values, and gives back an SQL expression, so its result can be
// spliced into a select list. Both arguments go into the statement as they are and must be column
// names written in the code, never user input.
QString codigoPonto(const QString &codigo, const QString &nome)
{
    // With COALESCE a code without a matching name still shows: code 12 gives "12.", and with the
    // name ANA it gives "12.ANA".
    return Dialeto::concatena({Dialeto::comoTexto(codigo), QStringLiteral("'.'"), QStringLiteral("COALESCE(") + nome + QStringLiteral(", '')")});
}

// The sale code as text, for the statements that compare it with processo in razaloja and movpdv.
// Statements on venda, prodcave and receber bind the integer instead.
ParametroSql vendaTexto(int venda) { return {QStringLiteral("v"), QString::number(venda)}; }

// The product name with its size and colour when the grid is in use.
QString nomeComGrade(const QString &nome, const QString &grade, const QString &cor)
{
    // Without the grid the name expression goes back untouched, but the callers join grade and cor
    // in either case, so both forms of the name fit the same FROM clause.
    if (!tConfig::Est_GradeCor()) return nome;
    // Gives "SHIRT [M/BLUE]". A line with no size and no colour still gets the brackets, as "SHIRT
    // [/]", because each missing name becomes an empty text.
    return Dialeto::concatena({nome, QStringLiteral("' ['"), QStringLiteral("COALESCE(") + grade + QStringLiteral(", '')"),
                               QStringLiteral("'/'"), QStringLiteral("COALESCE(") + cor + QStringLiteral(", '')"),
                               QStringLiteral("']'")});
}

} // namespace

// Opens the sale's header. Here valor is the amount before the sale's own discount or surcharge
// and total is the stored value: a stored 100 with descacres 10 gives valor 90 and total 100.
void AbreVendaVarejo(int venda, TQuery &q)
{
    // The fiscal coupon rows are grouped by sale before the join, so several of them cannot
    // multiply the header row. The other tables come in by LEFT JOIN, so a sale without customer,
    // order, NFC-e or cancellation reason is still returned. Supervisor is empty when codsup is
    // NULL or 0, instead of showing a bare "0.".
    SQL_Consulta(QStringLiteral("SELECT v.codigo, v.codoff, v.data, v.resp, COALESCE(v.valor, 0) - COALESCE(v.descacres, 0) AS valor, "
                                "v.descacres, v.valor AS total, v.condicao, v.cancelado, v.obs, o.coo, e.ncaixa, e.serial, "
                                "n.chave AS nfce_chv, n.numero AS nfce_num, n.serie AS nfce_ser, d.nome AS DepNome, c.nome AS Nome, ") +
                     QStringLiteral("CASE WHEN COALESCE(v.codsup, 0) = 0 THEN '' ELSE ") +
                     codigoPonto(QStringLiteral("v.codsup"), QStringLiteral("us.nome")) +
                     QStringLiteral(" END AS Supervisor, p.itemse, se.modelo AS itemse_nome, se.placa, se.cor, p.funario, "
                                    "fu.nome AS funario_nome, m.motivo AS motivoCanc "
                                    "FROM venda v "
                                    "LEFT JOIN (SELECT codvnd, MAX(coo) AS coo, MAX(ecfcod) AS ecfcod FROM fc_ecfops GROUP BY codvnd) o "
                                    "ON o.codvnd = v.codigo LEFT JOIN fc_ecf e ON e.codigo = o.ecfcod "
                                    "LEFT JOIN eventos_nfce n ON n.codvnd = v.codigo AND n.registro = 'V' "
                                    "LEFT JOIN clidep d ON d.codigo = v.clidep LEFT JOIN cliente c ON c.codigo = v.resp "
                                    "LEFT JOIN usuario us ON us.codigo = v.codsup LEFT JOIN at_pedido p ON p.codigo = v.codigo "
                                    "LEFT JOIN itemse se ON se.codigo = p.itemse LEFT JOIN at_funario fu ON fu.codigo = p.funario "
                                    "LEFT JOIN motivos m ON m.codvinculo = v.codigo AND m.tabela = 'VENDA' "
                                    "WHERE v.codigo = :v"),
                 {{QStringLiteral("v"), venda}}, &q);
}

// Opens the sale's current items. Lines that SubstituirItemVenda reversed carry movto 'VE-' and so
// drop out of the 'VE' condition, while the replacement line comes in.
void AbreItensVendaVarejo(int venda, TQuery &q)
{
    // The flag decides whether the Grade and Cor columns exist in the result, so code reading them
    // has to check the same setting.
    const bool grade = tConfig::Est_GradeCor();
    // Item is numbered after the conditions are applied, so it runs 1, 2, 3 without gaps and can
    // differ from a stored line number; chavepri is what identifies the ledger row. Sales are
    // stored with negative quantity, hence ABS for display and the minus sign in ValorTot: quant
    // -2, unitario 10 and descacres -1 give 20 - 1 = 19. The COALESCE on info keeps rows where it
    // is NULL, which a plain <> would discard.
    SQL_Consulta(QStringLiteral("SELECT ROW_NUMBER() OVER (ORDER BY r.chavepri) AS Item, r.chavepri, r.codigo, ") +
                     nomeComGrade(QStringLiteral("e.nome"), QStringLiteral("g.nome"), QStringLiteral("co.nome")) +
                     QStringLiteral(" AS nome, e.situacao, e.un, e.codaux1, e.codaux2, e.codaux3, ABS(r.quant) AS Quant, "
                                    "r.lote AS codLote, l.nome AS DescLote, r.unitario, r.descacres, "
                                    "ROUND(-(r.quant * r.unitario), 2) + COALESCE(r.descacres, 0) AS ValorTot") +
                     (grade ? QStringLiteral(", r.grade AS Grade, r.cor AS Cor") : QString()) +
                     QStringLiteral(" FROM razaloja r LEFT JOIN estoque e ON e.codigo = r.codigo "
                                    "LEFT JOIN estlote l ON l.codigo = r.lote LEFT JOIN grade g ON g.codigo = r.grade "
                                    "LEFT JOIN cor co ON co.codigo = r.cor "
                                    "WHERE r.processo = :v AND r.movto = 'VE' AND COALESCE(r.info, '') <> 'ITEMCANC' "
                                    "ORDER BY r.chavepri"),
                 {vendaTexto(venda)}, &q);
}

// Lists what prodcave holds for the sale, including the rows SubstituirItemVenda inserts. The
// dtstatus column is present only with comData, so the caller must not read it otherwise.
void AbreItensCanceladosVenda(int venda, bool comData, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT pc.codigo, e.nome, pc.quant, pc.unitario, pc.descacres, ") +
                     codigoPonto(QStringLiteral("pc.codsup"), QStringLiteral("u.nome")) + QStringLiteral(" AS Supervisor") +
                     (comData ? QStringLiteral(", pc.dtstatus") : QString()) +
                     QStringLiteral(" FROM prodcave pc LEFT JOIN estoque e ON e.codigo = pc.codigo "
                                    "LEFT JOIN usuario u ON u.codigo = pc.codsup WHERE pc.nvenda = :v ORDER BY e.nome, pc.codigo"),
                 {{QStringLiteral("v"), venda}}, &q);
}

// Opens the sale's receivables by due date. Only rows with a NULL fprocesso are taken; open and
// settled ones both come, told apart by posicao and valorab.
void AbreReceberVenda(int venda, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT docto, parcela, vencto, posicao, valor, valorab FROM receber "
                                "WHERE processo = :v AND fprocesso IS NULL ORDER BY vencto, parcela"),
                 {{QStringLiteral("v"), venda}}, &q);
}

// Opens the sale's cash movements in the order of their key, each with its operator as
// "code.name".
void AbreMovtoVenda(int venda, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT m.especie, m.valor, m.motivo, ") + codigoPonto(QStringLiteral("m.coduser"), QStringLiteral("u.nome")) +
                     QStringLiteral(" AS Operador FROM movpdv m LEFT JOIN usuario u ON u.codigo = m.coduser "
                                    "WHERE m.processo = :v ORDER BY m.chavepri"),
                 {vendaTexto(venda)}, &q);
}

// The field names the current user has chosen for a table, trimmed and in upper case, so callers
// must compare with upper-case names. An empty list means nothing is recorded for this user.
// GravaCampoEscolhido writes the rows read here, with the same indice 0.
QStringList CamposEscolhidos(const QString &tabela)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT campo FROM fieldscon WHERE tabela = :t AND coduser = :u AND indice = 0"),
                 {{QStringLiteral("t"), tabela}, {QStringLiteral("u"), SessaoAtual().codUsuario}}, &q);
    QStringList r;
    for (q.First(); !q.Eof(); q.Next())
        r << q.Fields(0).AsString().trimmed().toUpper();
    return r;
}

// A field is chosen when its row exists, so hiding it is just the delete, and showing it is a
// delete followed by an insert.
void GravaCampoEscolhido(const QString &tabela, const QString &campo, bool visivel)
{
    TransacaoSql t;
    const ParametrosSql p{{QStringLiteral("t"), tabela}, {QStringLiteral("c"), campo.trimmed().toUpper()},
                          {QStringLiteral("u"), SessaoAtual().codUsuario}};
    // Deleting first keeps a single row for the field when it is shown twice in a row. UPPER on
    // the column also catches rows stored in another case, since :c is already upper case.
    SQL_Executa(QStringLiteral("DELETE FROM fieldscon WHERE tabela = :t AND UPPER(campo) = :c AND coduser = :u"), p);
    if (visivel) SQL_Executa(QStringLiteral("INSERT INTO fieldscon (tabela, campo, indice, coduser) VALUES (:t, :c, 0, :u)"), p);
    t.Confirma();
}

// Exchanges the product of one sale item, keeping its quantity, price and discount, so the sale's
// value needs no change. The new product leaves stock, the old one returns, its ledger row is
// marked as reversed, a cancelled item is recorded and the sale line is pointed at the new
// product.
void SubstituirItemVenda(int venda, const ItemVendaVarejo &item, int novoProduto, int supervisor)
{
    TransacaoSql t;
    // Taken once, so both stock movements and the cancelled item carry the same moment.
    const QDateTime agora = QDateTime::currentDateTime();
    const QString docto = QString::number(venda);
    const int usuario = SessaoAtual().codUsuario;
    // The quantity is negated because ledger sales are negative: an item of 3 posts -3 for the new
    // product here and +3 for the old one in the next call. item.quant therefore has to come in
    // positive.
    est_AtuEstoque(novoProduto, QStringLiteral("VE"), docto, agora, -item.quant, 0, 0, 0, item.unitario, item.descAcres,
                   QStringLiteral("L"), usuario, QStringLiteral("VENDA"));
    est_AtuEstoque(item.produto, QStringLiteral("VE-"), docto, agora, item.quant, 0, 0, 0, item.unitario, item.descAcres,
                   QStringLiteral("L"), usuario, QStringLiteral("RET"));
    // the old line stays in the item's history, reversed as an item
    // cancellation of the sale documents leaves it
    SQL_Executa(QStringLiteral("UPDATE razaloja SET movto = 'VE-', info = 'RET' WHERE chavepri = :k"),
                {{QStringLiteral("k"), item.chavepri}});
    // Keeps the old product with its original quantity, price and discount, plus the supervisor
    // given by the caller; AbreItensCanceladosVenda shows it from here.
    SQL_Executa(QStringLiteral("INSERT INTO prodcave (nvenda, codigo, quant, unitario, codsup, descacres, dtstatus) "
                               "VALUES (:v, :p, :q, :u, :s, :d, :agora)"),
                {{QStringLiteral("v"), venda}, {QStringLiteral("p"), item.produto}, {QStringLiteral("q"), QVariant::fromValue(item.quant)},
                 {QStringLiteral("u"), QVariant::fromValue(item.unitario)}, {QStringLiteral("s"), supervisor},
                 {QStringLiteral("d"), QVariant::fromValue(item.descAcres)}, {QStringLiteral("agora"), agora}});
    TQuery q;
    // Looks for the line by its number or, failing that, by product, quantity and price. The CASE
    // puts the number match first, so when two lines are alike the one asked for wins; only the
    // first row is used.
    SQL_Consulta(QStringLiteral("SELECT seq FROM vendai WHERE nvenda = :v AND (seq = :n OR (codprod = :p AND quant = :q AND unitario = :u)) "
                                "ORDER BY CASE WHEN seq = :n2 THEN 0 ELSE 1 END, seq"),
                 {{QStringLiteral("v"), venda}, {QStringLiteral("n"), item.linha}, {QStringLiteral("p"), item.produto},
                  {QStringLiteral("q"), QVariant::fromValue(item.quant)}, {QStringLiteral("u"), QVariant::fromValue(item.unitario)},
                  {QStringLiteral("n2"), item.linha}},
                 &q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Não foi possível efetuar operação. Erro ao alterar ítem de venda."));
    // Repeating the old product in the condition means a line that already holds another product
    // is left as it is. Only codprod changes.
    SQL_Executa(QStringLiteral("UPDATE vendai SET codprod = :novo WHERE nvenda = :v AND seq = :s AND codprod = :p"),
                {{QStringLiteral("novo"), novoProduto}, {QStringLiteral("v"), venda},
                 {QStringLiteral("s"), q.Fields(0).AsInteger()}, {QStringLiteral("p"), item.produto}});
    t.Confirma();
}

// Opens the instalments to print in a payment booklet, with the customer's address data: those
// still in position 'AB' whose document does not begin with "CH". COALESCE lets a receivable with
// a NULL docto through, as NULL NOT LIKE would drop it.
int AbreCarneVenda(int venda, TQuery &q)
{
    const QString endereco = Dialeto::concatena({QStringLiteral("c.endereco"), QStringLiteral("' Nº '"), QStringLiteral("c.numero"),
                                                 QStringLiteral("' '"), QStringLiteral("c.complem")});
    return SQL_Consulta(QStringLiteral("SELECT r.resp, c.nome, c.cpfcgc, ") + endereco +
                            QStringLiteral(" AS endereco, c.bairro, ci.nome AS cidade, ci.uf AS estado, c.cep, r.docto, r.parcela, r.emissao, "
                                           "r.vencto, r.valor, r.vendor, f.nome AS vendorNome FROM receber r "
                                           "LEFT JOIN cliente c ON c.codigo = r.resp LEFT JOIN cidades ci ON ci.codigo = c.municipio "
                                           "LEFT JOIN at_funario f ON f.codigo = r.vendor "
                                           "WHERE r.processo = :v AND r.posicao = 'AB' AND COALESCE(r.docto, '') NOT LIKE 'CH%' "
                                           "ORDER BY r.vencto, r.parcela"),
                        {{QStringLiteral("v"), venda}}, &q);
}

// Opens the sale's items with cost beside price, for comparing the two. Reversed lines are left
// out by both movto and info.
void AbreComparativoCustoVenda(int venda, TQuery &q)
{
    QString nome = nomeComGrade(QStringLiteral("e.nome"), QStringLiteral("g.nome"), QStringLiteral("co.nome"));
    // The lot is added after the size and colour, as "SHIRT [M/BLUE] [ L1 ]", and only on rows
    // whose lote is above zero. The name expression built so far is used twice, in the THEN and in
    // the ELSE.
    if (tConfig::EST_LOTE())
        nome = QStringLiteral("CASE WHEN COALESCE(r.lote, 0) > 0 THEN ") +
               Dialeto::concatena({nome, QStringLiteral("' [ '"), QStringLiteral("COALESCE(l.nome, '')"), QStringLiteral("' ]'")}) +
               QStringLiteral(" ELSE ") + nome + QStringLiteral(" END");
    // Turns the negative ledger quantity positive. The parentheses matter because the text is
    // spliced into products and subtractions below.
    const QString quant = QStringLiteral("(-r.quant)");
    const QString base = QStringLiteral("(") + quant + QStringLiteral(" * r.unitario + COALESCE(r.descacres, 0))");
    // The sale's value before its own discount or surcharge, which is the divisor for each item's
    // share.
    const QString liquido = QStringLiteral("(COALESCE(v.valor, 0) - COALESCE(v.descacres, 0))");
    // SUBTOTAL is the item's amount plus its share of the sale's descacres: 2 x 15 in a sale of
    // 100 with descacres 10 gives 30 + 30 / 90 x 10 = 33.33. LUCROV is the margin on price and
    // LUCROC the markup on cost: price 15 and cost 10 give 33.3333 and 50. Their CASE conditions
    // avoid dividing by a zero price or cost. The sale is bound twice, as text for the ledger and
    // as integer for venda, and both must be the same sale.
    SQL_Consulta(QStringLiteral("SELECT r.codigo AS Codigo, ") + nome + QStringLiteral(" AS nomeItem, e.un AS UN, ") + quant +
                     QStringLiteral(" AS Quant, r.unitario AS Unitario, COALESCE(r.descacres, 0) AS descAcres, "
                                    "COALESCE(v.descacres, 0) AS DescAcresDav, v.valor AS total, "
                                    "ROUND(") + quant + QStringLiteral(" * r.unitario, 2) + COALESCE(r.descacres, 0) + COALESCE(ROUND(") +
                     Dialeto::divide(base, liquido) + QStringLiteral(" * COALESCE(v.descacres, 0), 2), 0) AS SUBTOTAL, "
                                    "r.custo AS Custo, ROUND(r.custo * ") + quant + QStringLiteral(", 2) AS CustoTotal, ") + quant +
                     QStringLiteral(" * e.lucro AS Lucro, ROUND(ROUND(r.unitario * ") + quant +
                     QStringLiteral(" + COALESCE(r.descacres, 0), 2) - ROUND(") + quant + QStringLiteral(" * r.custo, 2), 2) AS diferencaTotal, "
                                    "v.codoff AS codDav, v.data AS emissao, ") +
                     codigoPonto(QStringLiteral("v.resp"), QStringLiteral("c.nome")) + QStringLiteral(" AS Cliente, ") +
                     codigoPonto(QStringLiteral("p.funario"), QStringLiteral("fu.nome")) +
                     QStringLiteral(" AS Vendedor, CASE WHEN e.lucro > 0 AND r.unitario <> 0 THEN ROUND(") +
                     Dialeto::divide(QStringLiteral("(r.unitario - r.custo) * 100"), QStringLiteral("r.unitario")) +
                     QStringLiteral(", 4) ELSE 0 END AS LUCROV, CASE WHEN r.custo > 0 THEN ROUND(") +
                     Dialeto::divide(QStringLiteral("(r.unitario - r.custo) * 100"), QStringLiteral("r.custo")) +
                     QStringLiteral(", 4) ELSE 0 END AS LUCROC FROM razaloja r JOIN venda v ON v.codigo = :codigo "
                                    "LEFT JOIN ") + SQL_TabelaEstoque() +
                     QStringLiteral(" e ON e.codigo = r.codigo LEFT JOIN cliente c ON c.codigo = v.resp "
                                    "LEFT JOIN at_pedido p ON p.codigo = v.codigo LEFT JOIN at_funario fu ON fu.codigo = p.funario "
                                    "LEFT JOIN estlote l ON l.codigo = r.lote LEFT JOIN grade g ON g.codigo = r.grade "
                                    "LEFT JOIN cor co ON co.codigo = r.cor "
                                    "WHERE r.processo = :v AND r.movto = 'VE' AND COALESCE(r.info, '') <> 'RET' ORDER BY r.chavepri"),
                 {vendaTexto(venda), {QStringLiteral("codigo"), venda}}, &q, 60);
}

// Splits the sale's descacres over the items in proportion to their bases, returning one part per
// base in the same order. With bases 30, 30, 30, a value of 100 and descacres 10, each part is 10
// x 30 / 90 = 3.33, and the last becomes 3.34.
QList<Currency> PartesDescAcresVenda(const QList<Currency> &bases, Currency descAcresVenda, Currency valorVenda)
{
    QList<Currency> partes;
    // The bases are expected to add up to this amount. When it is zero no proportion exists, so
    // the parts start at 0 and the residue step puts the whole descacres on the last one.
    const Currency liquido = valorVenda - descAcresVenda;
    for (const Currency &b : bases)
        partes << (liquido.isZero() ? Currency(0) : Currency::fromDouble(descAcresVenda.toDouble() * b.toDouble() / liquido.toDouble()).rounded(2));
    // Each part was rounded on its own, so their sum can miss the total by some cents; this closes
    // the gap.
    AjustaResiduo(partes, descAcresVenda);
    return partes;
}

// Makes the parts add up exactly to total by changing the last one in place, upwards or downwards.
void AjustaResiduo(QList<Currency> &partes, Currency total)
{
    // last() needs an element, so an empty list stays empty and the total is not placed anywhere.
    if (partes.isEmpty()) return;
    Currency soma;
    for (const Currency &p : partes)
        soma += p;
    partes.last() += total - soma;
}
