/*
 * Builds the wholesale orders' search statement and runs the small reads and updates made around
 * its results. An order is a `venda` row and an `at_pedido` row sharing one internal code, while
 * `codoff` is the number searched for as the order number. The search only composes text and
 * collects values, leaving the caller to run it; the other functions go to the database
 * themselves. Delivery and type changes also stamp the time and user, which the search shows as
 * the order's status date and user. Item lines come from the razaloja ledger, where `processo`
 * holds the order's code as text.
 */
#include "sales/documento/DadosConsultaPedidos.h"

#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/EmTransacao.h"
#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"

// The caller supplies the time so that a batch can share one. The update opens no transaction of
// its own; at_MarcaEntregaPedidos wraps it in one.
void at_MarcaEntregaPedido(int c, const QDateTime &agora, const QString &entrega)
{
    SQL_Executa(QStringLiteral("UPDATE at_pedido SET dtstatus = :t, coduser = :u, entrega = :e WHERE codigo = :c"),
                {{QStringLiteral("t"), agora}, {QStringLiteral("u"), SessaoAtual().codUsuario},
                 {QStringLiteral("e"), entrega}, {QStringLiteral("c"), c}});
}

// Unlike the delivery mark, this reads the server's clock itself, since it changes a single order.
void at_MarcaTipoPedido(int codigo, const QString &tipo)
{
    SQL_Executa(QStringLiteral("UPDATE at_pedido SET dtstatus = :t, coduser = :u, tipo = :n WHERE codigo = :c"),
                {{QStringLiteral("t"), SQL_AcertaRelogio()}, {QStringLiteral("u"), SessaoAtual().codUsuario},
                 {QStringLiteral("n"), tipo}, {QStringLiteral("c"), codigo}});
}

void at_FiliaisDaConsulta(TQuery &filiais)
{
    SQL_Consulta(QStringLiteral("SELECT codigo AS CODIGO, nome AS NOME FROM filiais WHERE filiais.codigo > 0 ORDER BY codigo"), {},
                 &filiais);
}

void at_DevolucoesDoPedido(int codigo, TQuery &dev)
{
    SQL_Consulta(QStringLiteral("SELECT codigo, resp FROM devoluc WHERE nvenda = :c ORDER BY codigo"),
                 {{QStringLiteral("c"), codigo}}, &dev);
}

void at_ReceberBoletosPedido(int pedido, TQuery &q)
{
    // Instalments with the same due date follow their instalment number. The inner join needs the
    // customer's row, while a missing city or salesperson just leaves nulls. A receivable with a
    // null document is left out too, because comparing null with 'CH' is not true.
    SQL_Consulta(QStringLiteral("SELECT r.*, c.nome, c.cpfcgc, c.endereco, c.bairro, cit.nome AS cidade, cit.uf, c.cep, "
                                "f.nome AS vendedor FROM receber r JOIN cliente c ON c.codigo = r.resp "
                                "LEFT JOIN cidades cit ON cit.codigo = c.municipio LEFT JOIN at_funario f ON f.codigo = r.vendor "
                                "WHERE r.processo = :c AND r.posicao = 'AB' AND SUBSTR(r.docto, 1, 2) <> 'CH' "
                                "ORDER BY r.vencto, r.parcela"),
                 {{QStringLiteral("c"), pedido}}, &q);
}

void at_BoletosDoPedido(int pedido, TQuery &q)
{
    // Receivables in positions other than open count here as well, unlike in
    // at_ReceberBoletosPedido. One that has no slip gives no row.
    SQL_Consulta(QStringLiteral("SELECT b.nossonumero, b.conta FROM receber r JOIN recbo b ON b.codrec = r.codigo "
                                "WHERE r.processo = :c AND r.posicao <> 'CA'"),
                 {{QStringLiteral("c"), pedido}}, &q);
}

void at_ItensEtiquetaPedido(int pedido, TQuery &q)
{
    // The quantity keeps the ledger's sign, the one SqlConsultaPedidos turns round when it adds up
    // weights. Lines come in ledger key order and are not summed by product.
    SQL_Consulta(QStringLiteral("SELECT z.codigo, z.quant, z.grade, z.cor, e.nome FROM razaloja z JOIN estoque e ON e.codigo = z.codigo "
                                "WHERE z.processo = :p AND z.movto = 'VE' ORDER BY z.chavepri"),
                 {{QStringLiteral("p"), QString::number(pedido)}}, &q);
}

namespace {

// Indexed by the filter's position less one, so 4 picks V. The order of the letters must follow
// the choices on the screen.
const char *kPosicoes = "AXFVC";

} // namespace

// Gives one row per order. Notes, delivery lists and reasons can each match an order several
// times, so the columns are wrapped in MAX and grouped by the sale's code. Sums over items sit in
// subqueries for the same reason: joined directly, they would be multiplied by those matches.
// Values are appended to `p` without clearing it, so the caller should pass an empty list.
QString SqlConsultaPedidos(const FiltroPedidos &f, QList<QPair<QString, QVariant>> &p)
{
    // Joins code and name as "12.Ana". A null code, as a left join without a match gives, becomes
    // an empty text; a missing name leaves "12.".
    auto nomeCod = [](const QString &cod, const QString &nome) {
        return QStringLiteral("MAX(CASE WHEN %1 IS NULL THEN '' ELSE CAST(%1 AS VARCHAR(10)) || '.' || COALESCE(%2, '') END)")
            .arg(cod, nome);
    };
    // The ledger's `processo` is text and the sale's code is a number, so the code is converted
    // through the dialect before comparing.
    const QString processo = Dados().dialeto().comoTextoDeColuna(QStringLiteral("v.codigo"));
    // DESCACRES adds the order's own discount or surcharge to those of its sale lines: -5 on the
    // order with lines of -2 and -1 shows -8. Null amounts count as zero.
    QString sql = QStringLiteral("SELECT v.codigo AS CODPK, MAX(v.codoff) AS CODIGO, MAX(v.data) AS DATA, "
                                 "MAX(p.dtentrega) AS dtEntrega, MAX(p.dtstatus) AS dtStatus, MAX(p.posicao) AS posicao, "
                                 "MAX(p.entrega) AS Entrega, ") +
                  nomeCod(QStringLiteral("c.codigo"), QStringLiteral("c.nome")) +
                  QStringLiteral(" AS Nome, MAX(pl.nome) AS PlanoV, MAX(c.fantasia) AS Fantasia, MAX(cit.uf) AS Estado, "
                                 "MAX(v.resp) AS resp, MAX(COALESCE(c.endereco, '') || CASE WHEN c.numero IS NULL THEN '' "
                                 "ELSE ' Nº ' || CAST(c.numero AS VARCHAR(10)) END || ' ' || COALESCE(c.complem, '')) AS endereco, "
                                 "MAX(c.bairro) AS Bairro, MAX(rota.nome) AS Rota, "
                                 "MAX(COALESCE(v.descacres, 0)) + MAX((SELECT COALESCE(SUM(z.descacres), 0) FROM razaloja z "
                                 "WHERE z.processo = ") + processo +
                  QStringLiteral(" AND z.movto = 'VE')) AS DESCACRES, MAX(v.valor) AS VALOR, MAX(nf.numero) AS NotaFisco, "
                                 "MAX(ri.codigo) AS Romaneio, MAX(cit.nome) AS Cidade, ") +
                  nomeCod(QStringLiteral("f.codigo"), QStringLiteral("f.nome")) + QStringLiteral(" AS Vendedor, ") +
                  nomeCod(QStringLiteral("u2.codigo"), QStringLiteral("u2.nome")) + QStringLiteral(" AS Supervisor, ") +
                  nomeCod(QStringLiteral("u.codigo"), QStringLiteral("u.nome")) +
                  QStringLiteral(" AS Usuario, MAX(v.codfil) AS codfil, MAX(p.tipo) AS Natureza, ") +
                  nomeCod(QStringLiteral("fil.codigo"), QStringLiteral("fil.nome")) +
                  QStringLiteral(" AS Filial, MAX(SUBSTR(mot.motivo, 1, 80)) AS Motivo, MAX(nf.emissao) AS saidaNF, "
                                 "MAX(c.ordembarque) AS ordEmbarque, ");
    // The columns for volumes, kind, brand, numbering and carrier exist only when freight is kept
    // on the order, so a reader must check the same flag. Otherwise weight is worked out from the
    // items; their quantities are negative, hence the minus: -3 units of 2 kg give 6 kg. Both
    // branches end in a comma because another column follows.
    if (f.freteNoPedido)
        sql += QStringLiteral("MAX(p.at_nfe_vol) AS Volumes, MAX(p.at_nfe_esp) AS Especie, MAX(p.at_nfe_marca) AS Marca, "
                              "MAX(p.at_nfe_numeracao) AS Numeracao, MAX(p.at_pesob) AS at_pesob, MAX(p.at_pesol) AS at_pesol, ") +
               nomeCod(QStringLiteral("tr.codigo"), QStringLiteral("tr.nome")) + QStringLiteral(" AS Transportadora, ");
    else
        sql += QStringLiteral("MAX((SELECT -COALESCE(SUM(COALESCE(e2.pesob, 0) * z2.quant), 0) FROM razaloja z2 "
                              "JOIN estoque e2 ON e2.codigo = z2.codigo WHERE z2.processo = ") + processo +
               QStringLiteral(" AND z2.movto = 'VE')) AS at_pesob, MAX((SELECT -COALESCE(SUM(COALESCE(e3.pesob, 0) * z3.quant), 0) "
                              "FROM razaloja z3 JOIN estoque e3 ON e3.codigo = z3.codigo WHERE z3.processo = ") + processo +
               QStringLiteral(" AND z3.movto = 'VE')) AS at_pesol, ");
    sql += QStringLiteral("MAX(SUBSTR(v.obs, 1, 150)) AS ObsCli FROM venda v INNER JOIN at_pedido p ON p.codigo = v.codigo");
    // This condition joins the ON clause just opened, so it must be added before the next join is
    // written. As the join is an inner one, it removes the orders of other types.
    if (f.natureza > 0) {
        sql += QStringLiteral(" AND p.tipo = :nat");
        p.append({QStringLiteral("nat"), QString(QLatin1Char("FBO"[f.natureza - 1]))});
    }
    // The limits on notes and delivery lists stand in the ON clauses, not in the WHERE, so orders
    // without a note in position F or without a list still appear, with those columns empty. The
    // subquery on fc_nfref also keeps references to notes in other positions from adding rows.
    sql += QStringLiteral(
        " LEFT JOIN at_planove pl ON pl.codigo = p.planove INNER JOIN cliente c ON c.codigo = v.resp "
        "LEFT JOIN at_rota rota ON rota.codigo = c.at_rota LEFT JOIN cidades cit ON cit.codigo = c.municipio "
        "LEFT JOIN at_funario f ON f.codigo = p.funario LEFT JOIN usuario u ON u.codigo = p.coduser "
        "LEFT JOIN usuario u2 ON u2.codigo = v.codsup "
        "LEFT JOIN motivos mot ON mot.codvinculo = v.codoff AND mot.tabela = 'AT_PEDIDO' "
        "LEFT JOIN fc_nfref r ON r.codvnd = v.codigo AND r.tipo = 'V' AND r.codnf IN (SELECT codigo FROM fc_nf WHERE posicao = 'F') "
        "LEFT JOIN at_rneioi ri ON ri.pedido = v.codigo AND ri.tipo = 'P' AND ri.codigo IN (SELECT codigo FROM at_rneio "
        "WHERE posicao <> 'C') "
        "LEFT JOIN fc_nf nf ON nf.codigo = r.codnf AND nf.posicao = 'F' LEFT JOIN filiais fil ON fil.codigo = v.codfil");
    // Supplies the alias `tr` used by the carrier column, so both tests of the flag must change
    // together. When the mode is 'S' nothing is joined and the carrier shows empty.
    if (f.freteNoPedido)
        sql += QStringLiteral(" LEFT JOIN cliente tr ON tr.codigo = p.at_transport AND COALESCE(p.at_transport_mode, '') <> 'S'");
    // With the period by delivery date, orders that have no such date drop out, since null is
    // never between two values.
    sql += QStringLiteral(" WHERE ") + (f.porEntrega ? QStringLiteral("p.dtentrega") : QStringLiteral("v.data")) +
           QStringLiteral(" BETWEEN :d1 AND :d2 AND v.flagvnd = 'PE'");
    p.append({QStringLiteral("d1"), QDateTime(f.dt1, QTime(0, 0))});
    // The last second of the final day keeps orders that carry a time of day inside the period.
    p.append({QStringLiteral("d2"), QDateTime(f.dt2, QTime(23, 59, 59))});
    // Adds a condition and its value together so that no placeholder is left unbound. A condition
    // with two placeholders must append the second value itself, as the value range and the fiscal
    // note do.
    auto cond = [&](const QString &c, const QString &nome, const QVariant &valor) {
        sql += QStringLiteral(" AND ") + c;
        p.append({nome, valor});
    };
    // This limits the whole search to a branch, while `filialAtual` serves just to tell which
    // branch a note number belongs to.
    if (f.filialRestrita > 0) cond(QStringLiteral("v.codfil = :fil"), QStringLiteral("fil"), f.filialRestrita);
    if (f.posicao >= 1 && f.posicao <= 5)
        cond(QStringLiteral("p.posicao = :pos"), QStringLiteral("pos"), QString(QLatin1Char(kPosicoes[f.posicao - 1])));
    if (f.entrega >= 1 && f.entrega <= 3)
        cond(QStringLiteral("p.entrega = :ent"), QStringLiteral("ent"), QString(QLatin1Char("SNF"[f.entrega - 1])));
    // Orders with no delivery mark need their own test, since no value compares equal to null.
    // Orders marked T have no choice of their own and appear when the delivery filter is at 0.
    if (f.entrega == 4) sql += QStringLiteral(" AND p.entrega IS NULL");
    // Left open on purpose: the item cases below add the last test and the closing parenthesis.
    // Selecting by `IN` keeps an order to one match even when several of its lines fit.
    const QString itens = QStringLiteral(" AND ") + processo +
                          QStringLiteral(" IN (SELECT DISTINCT z.processo FROM razaloja z JOIN estoque e ON e.codigo = z.codigo "
                                         "WHERE z.movto = 'VE' AND ");
    // The chosen filter narrows the period, branch and other conditions rather than replacing
    // them. An order number outside the period is therefore not found.
    switch (f.filtro) {
    case FiltroPedidos::Representante: cond(QStringLiteral("p.reptante = :cod"), QStringLiteral("cod"), f.codigo); break;
    case FiltroPedidos::Cliente: cond(QStringLiteral("v.resp = :cod"), QStringLiteral("cod"), f.codigo); break;
    case FiltroPedidos::Vendedor: cond(QStringLiteral("p.funario = :cod"), QStringLiteral("cod"), f.codigo); break;
    case FiltroPedidos::FaixaValores:
        // Both ends are included. A first value above the second finds nothing, as the range is
        // not swapped here.
        cond(QStringLiteral("v.valor BETWEEN :v1 AND :v2"), QStringLiteral("v1"), QVariant::fromValue(f.v1));
        p.append({QStringLiteral("v2"), QVariant::fromValue(f.v2)});
        break;
    // The test also discards the order's other lists before grouping. An order in lists 7 and 9
    // shows 7 when filtered by 7, but 9, the highest, without the filter.
    case FiltroPedidos::Romaneio: cond(QStringLiteral("ri.codigo = :cod"), QStringLiteral("cod"), f.codigo); break;
    case FiltroPedidos::NotaFiscal:
        // The note's number is sought within one branch, because another branch may have a note
        // with the same number. The subquery tests the order itself, so it does not depend on
        // which note the joins bring.
        cond(QStringLiteral("v.codigo IN (SELECT rr.codvnd FROM fc_nfref rr JOIN fc_nf nn ON nn.codigo = rr.codnf "
                            "WHERE nn.posicao = 'F' AND nn.numero = :cod AND nn.codfil = :nffil)"),
             QStringLiteral("cod"), f.codigo);
        p.append({QStringLiteral("nffil"), f.filialAtual});
        break;
    case FiltroPedidos::NumPedido: cond(QStringLiteral("v.codoff = :cod"), QStringLiteral("cod"), f.codigo); break;
    case FiltroPedidos::Operador: cond(QStringLiteral("p.coduser = :cod"), QStringLiteral("cod"), f.codigo); break;
    case FiltroPedidos::Supervisor: cond(QStringLiteral("v.codsup = :cod"), QStringLiteral("cod"), f.codigo); break;
    case FiltroPedidos::Item:
        // `mid(5)` drops the leading " AND ", five characters long, because `cond` puts its own in
        // front.
        cond(itens.mid(5) + QStringLiteral("e.codigo = :cod)"), QStringLiteral("cod"), f.codigo);
        break;
    case FiltroPedidos::DescricaoItem:
        // Matches the start of the product's name, while the district filter below matches
        // anywhere in the text. A percent sign typed by the user acts as a wildcard in both.
        cond(itens.mid(5) + QStringLiteral("e.nome LIKE :txt)"), QStringLiteral("txt"), f.texto + QStringLiteral("%"));
        break;
    case FiltroPedidos::Fabricante:
        cond(itens.mid(5) + QStringLiteral("e.fabric = :cod)"), QStringLiteral("cod"), f.codigo);
        break;
    case FiltroPedidos::Bairro:
        cond(QStringLiteral("c.bairro LIKE :txt"), QStringLiteral("txt"), QStringLiteral("%") + f.texto + QStringLiteral("%"));
        break;
    case FiltroPedidos::PlanoVenda: cond(QStringLiteral("pl.codigo = :cod"), QStringLiteral("cod"), f.codigo); break;
    default: break;
    }
    // The modality belongs to the sales plan, so choosing one also leaves out orders without a
    // plan.
    if (f.modalidade >= 1 && f.modalidade <= 2)
        cond(QStringLiteral("pl.modalidade = :mod"), QStringLiteral("mod"), QString(QLatin1Char("VP"[f.modalidade - 1])));
    // Grouping by the internal code keeps two sales apart even if they share a `codoff`.
    sql += QStringLiteral(" GROUP BY v.codigo ORDER BY MAX(v.codoff), MAX(v.data)");
    return sql;
}

// The representative flag is tested first and overrides the index; the index Representante without
// the flag gives an empty name. Customers, representatives and makers must also be in use as such,
// so a customer without any sale comes back empty.
QString at_NomeDoCodigoFiltro(int filtro, bool representante, int codigo)
{
    QString sql;
    if (representante)
        sql = QStringLiteral("SELECT nome FROM cliente WHERE codigo = :c AND codigo IN (SELECT reptante FROM at_pedido)");
    else
        switch (filtro) {
        case FiltroPedidos::Cliente: sql = QStringLiteral("SELECT nome FROM cliente WHERE codigo = :c AND codigo IN (SELECT resp FROM venda)"); break;
        case FiltroPedidos::Vendedor: sql = QStringLiteral("SELECT nome FROM at_funario WHERE codigo = :c"); break;
        case FiltroPedidos::Romaneio:
            // A delivery list has no name, so its route and notes stand in for one. Each null part
            // is replaced by an empty text, as joining a null would make the whole text null. The
            // leading space is trimmed on return.
            sql = QStringLiteral("SELECT ' Rota: ' || COALESCE(t.nome, '') || ' | Obs.: ' || COALESCE(r.obs, '') FROM at_rneio r "
                                 "LEFT JOIN at_rota t ON t.codigo = r.rota WHERE r.codigo = :c");
            break;
        case FiltroPedidos::Operador:
        case FiltroPedidos::Supervisor: sql = QStringLiteral("SELECT nome FROM usuario WHERE codigo = :c"); break;
        case FiltroPedidos::Item: sql = QStringLiteral("SELECT nome FROM estoque WHERE codigo = :c"); break;
        case FiltroPedidos::Fabricante:
            sql = QStringLiteral("SELECT nome FROM cliente WHERE codigo = :c AND codigo IN (SELECT fabric FROM estoque)");
            break;
        case FiltroPedidos::PlanoVenda: sql = QStringLiteral("SELECT nome FROM at_planove WHERE codigo = :c"); break;
        // Filters whose value is a range, a free text or a document number have no name to look
        // up, so no query is run.
        default: return QString();
        }
    TQuery q;
    SQL_Consulta(sql, {{QStringLiteral("c"), codigo}}, &q);
    // A code that is not found and a row with a blank name both give an empty text, so the caller
    // cannot tell them apart.
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

void at_MarcaEntregaPedidos(const QList<int> &pedidos, const QString &entrega)
{
    // The clock is read once, so the whole batch gets the same status time. If one update fails,
    // the transaction keeps the earlier ones from remaining. An empty list marks nothing.
    EmTransacao([&] {
        const QDateTime agora = SQL_AcertaRelogio();
        for (int c : pedidos) at_MarcaEntregaPedido(c, agora, entrega);
    });
}

int at_AlteraFilialPedidoExterno(int codigo, int filial)
{
    // The position is tested inside the update itself, so an order that has left position X by
    // then is not moved. The status time and user stay as they were.
    return SQL_Executa(QStringLiteral("UPDATE venda SET codfil = :f WHERE codigo = :c AND codigo IN "
                                      "(SELECT codigo FROM at_pedido WHERE posicao = 'X')"),
                       {{QStringLiteral("f"), filial}, {QStringLiteral("c"), codigo}});
}

bool at_PedidoEmRomaneio(int codigo)
{
    // Any row counts, whatever the list's position or the row's type, which is wider than the join
    // that fills the search's list column.
    return SQL_Consulta(QStringLiteral("SELECT pedido FROM at_rneioi WHERE pedido = :c"), {{QStringLiteral("c"), codigo}}) > 0;
}

bool at_PedidoTemBoletoRemetido(int codigo)
{
    // One sent slip is enough for a yes. The receivable's position is not looked at, so slips of
    // cancelled receivables count too, unlike in at_BoletosDoPedido.
    return SQL_Consulta(QStringLiteral("SELECT b.codrec FROM recbo b JOIN receber r ON r.codigo = b.codrec WHERE r.processo = :c "
                                       "AND b.remessa IS NOT NULL"),
                        {{QStringLiteral("c"), codigo}}) > 0;
}
