/*
 * Builds the SQL of the delivery search, its analytic list and the expedition rows, and moves
 * deliveries from one position to another. A number typed by the user goes first through
 * ent_CodigoDoFiltro, which gives the internal code that FiltroEntregas carries. Both searches
 * then take their WHERE from condicoes, so they find the same deliveries for the same filter. Each
 * SQL builder appends to the caller's parameter list exactly the names its text uses, so text and
 * list must be used together. Two of the position changes read the stored position first through
 * posicaoAtual and refuse the wrong ones.
 */
#include "logistics/documento/ConsultaEntregas.h"

#include "logistics/documento/Entrega.h"

#include "frame/config/Config.h"
#include "frame/db/DataSet.h"
#include "frame/db/Dialeto.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

namespace {

// Reads the position afresh from the table, so callers decide on what is stored now and not on
// what a screen loaded earlier. The trim lets the result be compared with a single letter even
// when the column comes padded. An unknown code ends here, before a caller writes anything.
QString posicaoAtual(int codigo)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT posicao FROM entrega WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q, 60);
    if (q.IsEmpty()) MsgAlertaAborta(QStringLiteral("Registro não encontrado."));
    return q.FieldByName(QStringLiteral("posicao")).AsString().trimmed();
}

// SQL expression for a code and a name in one column: code 15 and name Maria give "15.Maria". Both
// arguments are column expressions, not values, and the code is cast to text before it is joined.
QString codigoNome(const QString &codigo, const QString &nome)
{
    return Dialeto::concatena({Dialeto::comoTexto(codigo), QStringLiteral("'.'"), nome});
}

} // namespace

// Index 0 and an index outside the list both give an empty string, which condicoes reads as no
// condition on the position. Index 3, for example, gives "F". The order of the letters must follow
// the order of the list on the screen.
QString ent_LetraPosicaoLista(int indice)
{
    static const char *letras[] = {"", "B", "A", "F", "N", "C", "E"};
    return indice >= 0 && indice < 7 ? QString::fromLatin1(letras[indice]) : QString();
}

namespace {

// The search's conditions on the delivery e and its DAV d.
QString condicoes(const FiltroEntregas &f, ParametrosSql &params)
{
    // The text relies on the aliases e and d, so a statement that uses it must join davpre as d
    // even if it shows nothing of it. The last day counts up to 23:59:59.
    QString w = QStringLiteral(" WHERE e.data >= :ce_d1 AND e.data <= :ce_d2");
    params.append({QStringLiteral("ce_d1"), QDateTime(f.inicio, QTime(0, 0))});
    params.append({QStringLiteral("ce_d2"), QDateTime(f.fim, QTime(23, 59, 59))});
    // Without the branch restriction the search covers the deliveries of all branches.
    if (FiltraFilialAtual()) {
        w += QStringLiteral(" AND e.codfil = :ce_fil");
        params.append({QStringLiteral("ce_fil"), SessaoAtual().codFilial});
    }
    if (!f.posicao.isEmpty()) {
        w += QStringLiteral(" AND e.posicao = :ce_pos");
        params.append({QStringLiteral("ce_pos"), f.posicao});
    }
    // The codes compared here are internal ones: the DAV filter tests e.davpre, not the number
    // printed on the DAV. The sale filter tests a column of the left-joined DAV, so it also drops
    // deliveries that have no DAV.
    switch (f.tipo) {
    case FiltroEntregas::Pessoa: w += QStringLiteral(" AND e.resp = :ce_cod"); break;
    case FiltroEntregas::Dav: w += QStringLiteral(" AND e.davpre = :ce_cod"); break;
    // a delivery reaches its sale through the DAV that became it
    case FiltroEntregas::Cupom: w += QStringLiteral(" AND d.nvenda = :ce_cod"); break;
    case FiltroEntregas::Usuario: w += QStringLiteral(" AND e.coduser = :ce_cod"); break;
    case FiltroEntregas::Numero: w += QStringLiteral(" AND e.codigo = :ce_cod"); break;
    case FiltroEntregas::Nenhum: break;
    }
    // All the cases share one placeholder, so one append serves them. With no filter the text has
    // no :ce_cod and the list must not have it either.
    if (f.tipo != FiltroEntregas::Nenhum) params.append({QStringLiteral("ce_cod"), f.codigo});
    return w;
}

// Label of the document the delivery came from, such as "DAV 123", with the number the user knows
// (codoff). It is NULL when the delivery has no DAV or the DAV has another operation.
QString origem()
{
    return QStringLiteral("CASE WHEN d.operacao = 'PRE' THEN %1 WHEN d.operacao = 'DAV' THEN %2 END")
        .arg(Dialeto::concatena({QStringLiteral("'Pré-Venda '"), Dialeto::comoTexto(QStringLiteral("d.codoff"))}),
             Dialeto::concatena({QStringLiteral("'DAV '"), Dialeto::comoTexto(QStringLiteral("d.codoff"))}));
}

} // namespace

// Both subqueries are grouped by delivery before they are joined. Joined directly, the schedule
// lines and items would repeat the delivery's row and multiply the weight. Being left joins, they
// keep deliveries with no load list or no items.
QString ent_SqlConsulta(const FiltroEntregas &f, ParametrosSql &params)
{
    const QString w = condicoes(f, params);
    // the schedule lines' latest load list and the items' weight, each item
    // once whatever its number of lines; both over the period's deliveries
    const auto periodo = [&](const QString &alias, const QString &sufixo) {
        // The suffix gives each subquery its own parameter names, :ce_d1p and :ce_d1i beside the
        // main :ce_d1, so no name is bound twice. The limits must stay equal to those of
        // condicoes, or deliveries in the result would lose their load list or weight.
        params.append({QStringLiteral("ce_d1") + sufixo, QDateTime(f.inicio, QTime(0, 0))});
        params.append({QStringLiteral("ce_d2") + sufixo, QDateTime(f.fim, QTime(23, 59, 59))});
        return QStringLiteral("%1.data >= :ce_d1%2 AND %1.data <= :ce_d2%2").arg(alias, sufixo);
    };
    const QString romaneios = QStringLiteral("SELECT p.codigo, MAX(p.romaneio) AS romaneio FROM entrega_p p JOIN entrega ep ON "
                                             "ep.codigo = p.codigo WHERE %1 GROUP BY p.codigo")
                                  .arg(periodo(QStringLiteral("ep"), QStringLiteral("p")));
    // Weight still to deliver: 4 units of 2.5 and 10 of 1.2 give 10 + 12 = 22. A product with no
    // weight, or missing from the register, counts as 0.
    const QString pesos = QStringLiteral("SELECT i.codigo, SUM(COALESCE(o.pesob, 0) * i.qtentregar) AS peso FROM entrega_i i "
                                         "JOIN entrega ei ON ei.codigo = i.codigo LEFT JOIN estoque o ON o.codigo = i.codprod "
                                         "WHERE %1 GROUP BY i.codigo")
                              .arg(periodo(QStringLiteral("ei"), QStringLiteral("i")));
    // One arg call with all the pieces replaces the markers in a single pass, so a percent sign
    // inside an inserted piece is not taken for a marker. Chained calls would lose that.
    return QStringLiteral(
               "SELECT e.codigo, e.data, e.posicao, %1 AS origem, %2 AS nomepessoa, %3 AS operador, rp.romaneio, "
               "r.obs AS obsromaneiro, CASE WHEN r.transport IS NULL THEN NULL ELSE %4 END AS transportadora, "
               "COALESCE(w.peso, 0) AS pesobruto FROM entrega e LEFT JOIN cliente c ON c.codigo = e.resp "
               "LEFT JOIN usuario u ON u.codigo = e.coduser LEFT JOIN davpre d ON d.codigo = e.davpre "
               "LEFT JOIN (%5) rp ON rp.codigo = e.codigo LEFT JOIN (%6) w ON w.codigo = e.codigo "
               "LEFT JOIN at_rneio r ON r.codigo = rp.romaneio LEFT JOIN cliente t ON t.codigo = r.transport%7 "
               "ORDER BY e.codigo")
        .arg(origem(), codigoNome(QStringLiteral("e.resp"), QStringLiteral("c.nome")),
             codigoNome(QStringLiteral("e.coduser"), QStringLiteral("u.nome")),
             codigoNome(QStringLiteral("r.transport"), QStringLiteral("t.nome")), romaneios, pesos, w);
}

// Changes the lines in memory and saves the whole delivery through ent_Grava, instead of updating
// the lines by SQL. Lines in a position other than "A" keep their position and user.
QString ent_FinalizaProgramadas(int codigo)
{
    const QString p = posicaoAtual(codigo);
    if (p == QLatin1String("F") || p == QLatin1String("C") || p == QLatin1String("E"))
        MsgAlertaAborta(QStringLiteral("Não é possível finalizar entrega de registro Fechado, Encomenda ou Cancelado."));
    DadosEntrega d = ent_DoBanco(codigo);
    for (tItem &i : d.Itens)
        for (tProgramacao &l : i.programacoes)
            if (l.posicao == QLatin1String("A")) {
                l.posicao = QStringLiteral("F");
                l.codUser = SessaoAtual().codUsuario;
                l.nomeUsuario = SessaoAtual().nomeUsuario;
            }
    ent_Grava(d);
    // Read again because the copy in d was loaded before the save and may not show the position
    // now stored.
    return posicaoAtual(codigo);
}

// Touches just the delivery's own row: the schedule lines keep their positions, unlike in
// ent_FinalizaProgramadas. It reads no position first, so the caller decides whether closing is
// allowed.
void ent_EncerraEntrega(int codigo)
{
    SQL_Executa(QStringLiteral("UPDATE entrega SET posicao = 'F', dtstatus = :t, coduser = :u WHERE codigo = :c"),
                {{QStringLiteral("t"), SQL_AcertaRelogio()}, {QStringLiteral("u"), SessaoAtual().codUsuario},
                 {QStringLiteral("c"), codigo}},
                true, 60);
}

// The position is checked before the question, so the user is not asked about a change that would
// be refused. Answering no leaves through Abort with nothing written.
void ent_MarcaEmTransito(int codigo)
{
    if (posicaoAtual(codigo) != QLatin1String("A"))
        MsgAlertaAborta(QStringLiteral(" Opção disponível apenas para entregas com status A Entregar."));
    if (!MsgPergunta(QStringLiteral(" Deseje alterar o status da entrega para \"Em Trânsito\". "))) Abort();
    SQL_Executa(QStringLiteral("UPDATE entrega SET posicao = 'T' WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, true, 60);
}

// NULL and 0 both stand for a line on no load list. COUNT returns a row even when nothing matches,
// so the field can be read without testing for an empty result.
bool ent_TemProgramacaoParaRomaneio(int codigo)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT COUNT(*) AS n FROM entrega_p WHERE codigo = :c AND posicao = 'A' AND "
                                "(romaneio IS NULL OR romaneio = 0)"),
                 {{QStringLiteral("c"), codigo}}, &q, 60);
    return q.FieldByName(QStringLiteral("n")).AsInteger() > 0;
}

QString ent_SqlExpedicao(int codigo, ParametrosSql &params)
{
    params.append({QStringLiteral("c"), codigo});
    // Correlated subquery on the item's product. An item with batch 0 sums the stock of all
    // batches, any other just its own. The outer COALESCE turns a product without stock rows into
    // 0.
    QString estoque = QStringLiteral("SELECT SUM(COALESCE(q.qtl, 0) + COALESCE(q.qtd, 0)) FROM estqt q WHERE q.codprod = "
                                     "i.codprod AND (i.lote = 0 OR q.lote = i.lote)");
    // With the option on, the stock is the total of all branches. The :fil parameter is appended
    // only together with the condition that uses it.
    if (!tConfig::Liga(QStringLiteral("Est_exibeQuantConAuxTotFil"))) {
        estoque += QStringLiteral(" AND q.codfil = :fil");
        params.append({QStringLiteral("fil"), SessaoAtual().codFilial});
    }
    // Adds size and colour, batch and location to the name, each only when the item or product has
    // it, as in "Camisa [M/Azul]  [Lote: 7]".
    const QString nome = Dialeto::concatena(
        {QStringLiteral("o.nome"),
         QStringLiteral("CASE WHEN i.grade > 0 THEN %1 ELSE '' END")
             .arg(Dialeto::concatena({QStringLiteral("' ['"), QStringLiteral("g.nome"), QStringLiteral("'/'"),
                                      QStringLiteral("k.nome"), QStringLiteral("'] '")})),
         QStringLiteral("CASE WHEN i.lote > 0 THEN %1 ELSE '' END")
             .arg(Dialeto::concatena({QStringLiteral("' [Lote: '"), QStringLiteral("l.nome"), QStringLiteral("']'")})),
         QStringLiteral("CASE WHEN s.nome IS NOT NULL THEN %1 ELSE '' END")
             .arg(Dialeto::concatena({QStringLiteral("' [Local: '"), QStringLiteral("s.nome"), QStringLiteral("']'")}))});
    // The extra column exists only when its description is configured, so whoever reads the rows
    // must not count on codaux3 being there.
    const bool aux3 = !LeConfig(QStringLiteral("EstDescCodAux3")).trimmed().isEmpty();
    // The quantity is what is not left for delivery: 10 in the source document with 7 to deliver
    // shows 3. An item to be delivered in full would show 0 and is left out by the last condition.
    return QStringLiteral(
               "SELECT i.codprod AS codigo, %1 AS nome%2, i.qtfonte - i.qtentregar AS quant, o.un, f.nome AS fabricante, "
               "COALESCE((%3), 0) AS atual, d.codoff AS davpre, d.operacao AS opdavpre, e.data, e.resp AS codcli, "
               "c.nome AS nomecli, d.vendor AS codvendor, v.nome AS nomevendor FROM entrega_i i "
               "JOIN entrega e ON e.codigo = i.codigo LEFT JOIN estoque o ON o.codigo = i.codprod "
               "LEFT JOIN grade g ON g.codigo = i.grade LEFT JOIN cor k ON k.codigo = i.cor "
               "LEFT JOIN estlote l ON l.codigo = i.lote LEFT JOIN locais s ON s.codigo = o.local "
               "LEFT JOIN cliente f ON f.codigo = o.fabric LEFT JOIN cliente c ON c.codigo = e.resp "
               "LEFT JOIN davpre d ON d.codigo = e.davpre LEFT JOIN at_funario v ON v.codigo = d.vendor "
               "WHERE i.codigo = :c AND i.qtentregar < i.qtfonte ORDER BY o.nome, i.codprod")
        .arg(nome, aux3 ? QStringLiteral(", o.codaux3") : QString(), estoque);
}

// Not a pure text builder: it creates a temporary table at once, and the returned statement reads
// it. Run the statement on the same connection, and call again for a new search so the stock is
// current.
QString ent_SqlAnalitico(const FiltroEntregas &f, int itens, ParametrosSql &params)
{
    // the branch's stock, NULL size, colour and batch as 0
    const QString saldo = SQL_NomeTabelaTemp() + QStringLiteral("_est");
    SQL_Executa(Dialeto::criaTemporariaComo(
                    saldo, QStringLiteral("SELECT codprod, COALESCE(qtl, 0) AS qtl, COALESCE(qtd, 0) AS qtd, COALESCE(grade, 0) AS "
                                          "grade, COALESCE(cor, 0) AS cor, COALESCE(lote, 0) AS lote FROM estqt WHERE codfil = %1")
                                   .arg(SessaoAtual().codFilial)),
                true, 60);
    // The grouping key and the join below must agree. Without size and colour control, stock of 3
    // in one size and 5 in another becomes one row of 8; grouped by size as well, it would match
    // the item twice and repeat its lines.
    const bool gradeCor = tConfig::Est_GradeCor();
    const QString chave = gradeCor ? QStringLiteral("codprod, lote, grade, cor") : QStringLiteral("codprod, lote");
    QString w = condicoes(f, params);
    // An item with part to deliver and part over the counter falls under 1, since some quantity is
    // still to deliver. Any value other than 1 and 2 adds no condition.
    if (itens == 1) w += QStringLiteral(" AND i.qtentregar > 0");
    if (itens == 2) w += QStringLiteral(" AND i.qtentregar = 0");
    const QString descricao = Dialeto::concatena(
        {QStringLiteral("o.nome"),
         QStringLiteral("CASE WHEN i.lote > 0 THEN %1 ELSE '' END")
             .arg(Dialeto::concatena({QStringLiteral("' [Lote: '"), QStringLiteral("l.nome"), QStringLiteral("']'")})),
         QStringLiteral("CASE WHEN i.grade > 0 THEN %1 ELSE '' END")
             .arg(Dialeto::concatena({QStringLiteral("' - ['"), QStringLiteral("g.nome"), QStringLiteral("'/'"),
                                      QStringLiteral("k.nome"), QStringLiteral("']'")}))});
    // An item without schedule lines still gives one row, with quantity and dates NULL. An item
    // with several lines repeats its balance on each, so that column must not be summed. The WHERE
    // text comes last because the size and colour condition belongs to the join before it.
    return QStringLiteral(
               "SELECT e.codigo, e.data, e.posicao, %1 AS origem, %2 AS nomepessoa, %3 AS operador, i.codprod, %4 AS descricao, "
               "x.qt AS quant, x.dtprogramado, x.dtentrega, x.posicao AS positem, v.nome AS vendor, "
               "COALESCE(s.qtl, 0) + COALESCE(s.qtd, 0) AS saldo FROM entrega e JOIN entrega_i i ON i.codigo = e.codigo "
               "LEFT JOIN entrega_p x ON x.codigo = i.codigo AND x.seq = i.seq LEFT JOIN estoque o ON o.codigo = i.codprod "
               "LEFT JOIN estlote l ON l.codigo = i.lote LEFT JOIN grade g ON g.codigo = i.grade LEFT JOIN cor k ON "
               "k.codigo = i.cor LEFT JOIN cliente c ON c.codigo = e.resp LEFT JOIN usuario u ON u.codigo = e.coduser "
               "LEFT JOIN davpre d ON d.codigo = e.davpre LEFT JOIN at_funario v ON v.codigo = d.vendor "
               "LEFT JOIN (SELECT %5, SUM(qtl) AS qtl, SUM(qtd) AS qtd FROM %6 GROUP BY %5) s ON s.codprod = i.codprod AND "
               "s.lote = i.lote%7%8 ORDER BY c.nome, e.codigo, o.nome")
        .arg(origem(), codigoNome(QStringLiteral("e.resp"), QStringLiteral("c.nome")),
             codigoNome(QStringLiteral("e.coduser"), QStringLiteral("u.nome")), descricao, chave, saldo,
             gradeCor ? QStringLiteral(" AND s.grade = i.grade AND s.cor = i.cor") : QString(), w);
}

int ent_AbreExpedicao(int codigo, TQuery &q)
{
    ParametrosSql p;
    // Built in its own statement so that p is filled before the query takes it; C++ does not fix
    // the order in which a call's arguments are evaluated.
    const QString sql = ent_SqlExpedicao(codigo, p);
    return SQL_Consulta(sql, p, &q);
}

int ent_AbreAnalitico(const FiltroEntregas &f, int itens, TQuery &q)
{
    ParametrosSql p;
    const QString sql = ent_SqlAnalitico(f, itens, p);
    return SQL_Consulta(sql, p, &q);
}

// Every branch returns the same two columns, so the caller can read the result without knowing the
// filter.
void ent_CodigoDoFiltro(FiltroEntregas::Tipo tipo, int codigo, TQuery &q)
{
    QString sql;
    switch (tipo) {
    case FiltroEntregas::Pessoa:
        sql = QStringLiteral("SELECT codigo, nome FROM cliente WHERE codigo = :c AND codigo IN (SELECT resp FROM entrega)");
        break;
    case FiltroEntregas::Dav:
        // The typed number may belong to several DAVs. If 500 is the number of internal codes 91
        // and 140, the row of 140 comes first.
        sql = QStringLiteral("SELECT d.codigo, c.nome FROM davpre d LEFT JOIN cliente c ON c.codigo = d.resp WHERE d.codoff = :c "
                             "ORDER BY d.codigo DESC");
        break;
    case FiltroEntregas::Cupom:
        sql = QStringLiteral("SELECT v.codigo, c.nome FROM venda v LEFT JOIN cliente c ON c.codigo = v.resp WHERE v.codoff = :c "
                             "ORDER BY v.codigo DESC");
        break;
    case FiltroEntregas::Usuario: sql = QStringLiteral("SELECT codigo, nome FROM usuario WHERE codigo = :c"); break;
    case FiltroEntregas::Numero: sql = QStringLiteral("SELECT codigo, '' AS nome FROM entrega WHERE codigo = :c"); break;
    // Closing the query keeps rows of an earlier lookup from being taken for this one's.
    default: q.Close(); return;
    }
    SQL_Consulta(sql, {{QStringLiteral("c"), codigo}}, &q);
}
