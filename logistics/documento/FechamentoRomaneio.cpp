/*
 * Takes a load list through its later life: listing, cancelling, closing with the goods that came
 * back, and printing. A closing starts from rom_CandidatosEncerramento, which offers the lines
 * that can be given back; rom_ChecaLinhaEncerramento checks each against the lines already
 * entered, and rom_Encerra writes them all. The letter in op (E, M or D) decides at every stage
 * which table a line comes from and what its seq means. Cancelling and closing both lock and test
 * the position first, then do all their writing in one transaction.
 */
#include "logistics/documento/FechamentoRomaneio.h"

#include "logistics/documento/Romaneio.h"
#include "logistics/documento/CamposRomaneio.h"

#include "frame/db/DataSet.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "sales/documento/Gravacao.h"
#include "stock/posting/AtuEstoque.h"

#include <QSet>

namespace {

using romaneio::inteiro;
using romaneio::txt;

// Inside the caller's transaction: the load list must still be open.
void checaAberto(int codigo, const QString &recusa)
{
    // Reads under the row lock, so a second closing or cancelling that waited sees the new
    // position and gets the caller's refusal text.
    const QString p = rom_PosicaoBloqueada(codigo);
    if (p == QLatin1String("?")) Aviso(QStringLiteral("Registro não encontrado."));
    if (p != QLatin1String("A")) Aviso(recusa);
}

} // namespace

QString rom_TextoPosicao(const QString &letra)
{
    // Anything but F and C reads as Aberto, an empty or unknown letter included.
    if (letra == QLatin1String("F")) return QStringLiteral("Fechado");
    if (letra == QLatin1String("C")) return QStringLiteral("Cancelado");
    return QStringLiteral("Aberto");
}

QString rom_WhereConsulta(const FiltroRomaneios &f, ParametrosSql &params)
{
    // The period is tested against dtstatus, the moment of the last change of position, not
    // against the emission date. Both days count in full, from 00:00:00 to 23:59:59.
    params.append({QStringLiteral("d1"), QDateTime(f.inicio, QTime(0, 0))});
    params.append({QStringLiteral("d2"), QDateTime(f.fim, QTime(23, 59, 59))});
    // Only the first letter is compared, so "Fechado" and "F" select the same rows.
    params.append({QStringLiteral("pos"), f.posicao.left(1)});
    QString w = QStringLiteral("WHERE r.dtstatus BETWEEN :d1 AND :d2 AND r.posicao = :pos");
    // Indexed by the filter's tipo, so its values after Nenhum must keep the order load list,
    // route, carrier. The column name comes from this fixed table while the code itself is bound.
    static const char *const colunas[] = {nullptr, "r.codigo", "r.rota", "r.transport"};
    if (f.tipo != FiltroRomaneios::Nenhum) {
        w += QStringLiteral(" AND ") + QString::fromLatin1(colunas[f.tipo]) + QStringLiteral(" = :fc");
        params.append({QStringLiteral("fc"), f.codigo});
    }
    return w;
}

QString rom_SqlConsulta(const FiltroRomaneios &f, ParametrosSql &params)
{
    const QString ponto = QStringLiteral("'.'");
    // Gives "12.Name", or an empty text when the left join found nobody. The COALESCE matters
    // because in standard SQL a null name would turn the whole concatenation null and lose the
    // code.
    const auto junta = [&](const QString &cod, const QString &nome) {
        return QStringLiteral("CASE WHEN %1 IS NULL THEN '' ELSE ").arg(cod) +
               Dialeto::concatena({Dialeto::comoTexto(cod), ponto, QStringLiteral("COALESCE(%1, '')").arg(nome)}) + QStringLiteral(" END");
    };
    return QStringLiteral("SELECT r.codigo AS codrom, r.emissao, r.posicao AS posrom, r.valor, ") +
           junta(QStringLiteral("t.codigo"), QStringLiteral("t.nome")) + QStringLiteral(" AS transportadora, ") +
           junta(QStringLiteral("ro.codigo"), QStringLiteral("ro.nome")) + QStringLiteral(" AS nomerota, r.obs, r.dtstatus, ") +
           junta(QStringLiteral("u.codigo"), QStringLiteral("u.nome")) +
           QStringLiteral(" AS usuario FROM at_rneio r LEFT JOIN at_rota ro ON ro.codigo = r.rota "
                          "LEFT JOIN usuario u ON u.codigo = r.coduser LEFT JOIN cliente t ON t.codigo = r.transport ") +
           rom_WhereConsulta(f, params) + QStringLiteral(" ORDER BY r.codigo");
}

QString rom_PosicaoBloqueada(int codigo)
{
    TQuery q;
    // The dialect's lock clause ends the SELECT. A row lock lasts only as long as its transaction,
    // so callers open theirs first and do their writing before confirming it.
    SQL_Consulta(QStringLiteral("SELECT posicao FROM at_rneio WHERE codigo = :c") + Dados().dialeto().bloqueiaLinhas(),
                 {{QStringLiteral("c"), codigo}}, &q);
    // "?" stands for no such load list and cannot be confused with a stored position such as A, F
    // or C.
    return q.IsEmpty() ? QStringLiteral("?") : txt(q, "posicao");
}

void rom_Cancela(int codigo)
{
    TransacaoSql t;
    checaAberto(codigo, QStringLiteral("Cancelamento disponível para romaneio em posição Aberto."));
    const ParametrosSql n{{QStringLiteral("n"), codigo}, {QStringLiteral("u"), SessaoAtual().codUsuario}};
    SQL_Executa(QStringLiteral("UPDATE at_rneio SET posicao = 'C', dtstatus = ") + Dados().dialeto().agora() +
                    QStringLiteral(", coduser = :u WHERE codigo = :n"),
                n);
    // The schedule lines are released from the load list and their returned quantity is reset,
    // while their own position is left alone.
    SQL_Executa(QStringLiteral("UPDATE entrega_p SET romaneio = 0, devoluc = 0 WHERE romaneio = :n"), {{QStringLiteral("n"), codigo}});
    const QString processo = rom_Processo(codigo);
    TQuery q;
    // Every manifest row is undone one by one instead of by net sum, because size, colour and
    // place may differ from row to row.
    SQL_Consulta(QStringLiteral("SELECT codigo, quant, tipo, grade, cor FROM razaloja WHERE movto = 'MF' AND processo = :p "
                                "ORDER BY chavepri"),
                 {{QStringLiteral("p"), processo}}, &q);
    const QDateTime agora = SQL_AcertaRelogio();
    for (q.First(); !q.Eof(); q.Next()) {
        QString local = txt(q, "tipo");
        // A row without a place is given back to "L", the place the other postings here use.
        if (local.isEmpty()) local = QStringLiteral("L");
        // The opposite sign cancels each row: a load of -10 comes back as +10, and a later
        // correction of +2 as -2. The reversal goes under its own movement, "MF-", so the MF rows
        // stay as they were.
        est_AtuEstoque(inteiro(q, "codigo"), QStringLiteral("MF-"), processo, agora, -q.FieldByName(QStringLiteral("quant")).AsCurrency(),
                       inteiro(q, "grade"), inteiro(q, "cor"), 0, Currency(0), Currency(0), local, SessaoAtual().codUsuario, QString());
    }
    t.Confirma();
}

void rom_ChecaLinhaEncerramento(const QList<LinhaEncerramento> &grade, const LinhaEncerramento &nova)
{
    // Giving back the whole quantity is allowed; only more than disponivel is refused.
    if (nova.disponivel < nova.devolvido) Aviso(QStringLiteral("Quantidade devolvida está acima da processada."));
    for (const LinhaEncerramento &l : grade)
        if (l.op == nova.op && l.produto == nova.produto && l.documento == nova.documento && l.lote == nova.lote &&
            l.grade == nova.grade && l.cor == nova.cor)
            Aviso(QStringLiteral("Item já informado."));
}

// Three queries deliver the same columns, so a single loop builds the lines. What seq carries
// depends on op: the schedule line for E, the ledger key for D, and 0 for M, whose rows are sums.
// rom_Encerra relies on it to find the row to update.
QList<LinhaEncerramento> rom_CandidatosEncerramento(int romaneio, QChar op, int documento, int produto)
{
    ParametrosSql p{{QStringLiteral("r"), romaneio}, {QStringLiteral("doc"), documento}, {QStringLiteral("prod"), produto}};
    QString sql;
    const QString nomes = QStringLiteral("e.nome AS nomeprod, g.nome AS nomegrade, c.nome AS nomecor, l.nome AS nomelote ");
    const QString juntas = QStringLiteral("LEFT JOIN grade g ON g.codigo = x.grade LEFT JOIN cor c ON c.codigo = x.cor "
                                          "LEFT JOIN estlote l ON l.codigo = x.lote ");
    // Only schedule lines still open and travelling on this very load list are offered; the
    // quantity is that of the schedule line, not of the whole delivery item.
    if (op == u'E') {
        sql = QStringLiteral("SELECT x.codprod AS produto, x.lote, x.grade, x.cor, ep.qt AS quant, ep.seq, ") + nomes +
              QStringLiteral("FROM entrega_i x JOIN entrega_p ep ON ep.codigo = x.codigo AND ep.seq = x.seq "
                             "LEFT JOIN estoque e ON e.codigo = x.codprod ") +
              juntas +
              QStringLiteral("WHERE x.codigo = :doc AND ep.posicao = 'A' AND ep.romaneio = :r AND x.codprod = :prod ORDER BY ep.seq");
    } else if (op == u'M') {
        // a load list saved again posts only what changed on its manifest, so
        // a product may have several loading rows: what left is their net sum
        sql = QStringLiteral("SELECT x.codigo AS produto, x.lote, x.grade, x.cor, -SUM(x.quant) AS quant, 0 AS seq, "
                             "MAX(e.nome) AS nomeprod, MAX(g.nome) AS nomegrade, MAX(c.nome) AS nomecor, MAX(l.nome) AS nomelote "
                             "FROM razaloja x LEFT JOIN estoque e ON e.codigo = x.codigo ") +
              juntas +
              QStringLiteral("WHERE x.movto = 'MF' AND x.processo = :proc AND x.codigo = :prod GROUP BY x.codigo, x.lote, x.grade, x.cor "
                             "HAVING SUM(x.quant) < 0 ORDER BY x.lote, x.grade, x.cor");
        // The ledger knows a load list by the text of rom_Processo, so the plain number in :r
        // would not match. As an example of the net sum, loads of -10 and -2 with a correction of
        // +4 offer 8.
        p.append({QStringLiteral("proc"), rom_Processo(romaneio)});
    } else {
        // Goods of a return still marked for collection. Here alone product 0 means every product
        // of the document.
        sql = QStringLiteral("SELECT x.codigo AS produto, x.lote, x.grade, x.cor, x.quant, x.chavepri AS seq, ") + nomes +
              QStringLiteral("FROM razaloja_idev i JOIN razaloja x ON x.chavepri = i.id_razaloja "
                             "LEFT JOIN estoque e ON e.codigo = x.codigo ") +
              juntas +
              QStringLiteral("WHERE i.recolher = 'S' AND x.processo = :proc AND (:prod = 0 OR x.codigo = :prod) ORDER BY e.nome");
        // A return is keyed in the ledger by its bare number as text, without the form
        // rom_Processo gives a load list.
        p.append({QStringLiteral("proc"), QString::number(documento)});
    }
    TQuery q;
    SQL_Consulta(sql, p, &q);
    QList<LinhaEncerramento> r;
    for (q.First(); !q.Eof(); q.Next()) {
        LinhaEncerramento l;
        l.op = op;
        l.produto = inteiro(q, "produto");
        // Manifest goods belong to no document, so 0 is stored and the duplicate check compares
        // them by product, batch, size and colour.
        l.documento = op == u'M' ? 0 : documento;
        l.lote = inteiro(q, "lote");
        l.grade = inteiro(q, "grade");
        l.cor = inteiro(q, "cor");
        // Read as a large integer because for D it holds a ledger key.
        l.seq = q.FieldByName(QStringLiteral("seq")).AsLargeInt();
        // This becomes the ceiling that rom_ChecaLinhaEncerramento sets on the returned quantity.
        l.disponivel = q.FieldByName(QStringLiteral("quant")).AsCurrency();
        QString nome = txt(q, "nomeprod");
        const QString lote = txt(q, "nomelote"), grade = txt(q, "nomegrade");
        // For returns the size and colour come before the batch; the other kinds put the batch
        // first and label it.
        if (op == u'D') {
            if (!grade.isEmpty()) nome += QStringLiteral(" [") + grade + u'/' + txt(q, "nomecor") + QStringLiteral("] ");
            if (!lote.isEmpty()) nome += QStringLiteral(" [") + lote + u']';
        } else {
            if (!lote.isEmpty()) nome += QStringLiteral(" [Lote: ") + lote + QStringLiteral("] ");
            if (!grade.isEmpty()) nome += QStringLiteral(" [") + grade + u'/' + txt(q, "nomecor") + u']';
        }
        l.descricao = nome;
        r << l;
    }
    return r;
}

void rom_Encerra(int codigo, const QList<LinhaEncerramento> &linhas)
{
    TransacaoSql t;
    // another workstation may have closed or cancelled it since the screen opened
    checaAberto(codigo, QStringLiteral("Disponível somente para romaneios em posição \"Aberto\"."));
    const int usuario = SessaoAtual().codUsuario;
    const ParametrosSql n{{QStringLiteral("n"), codigo}};
    // The position changes first, but nothing counts until Confirma at the end: every step below
    // shares the transaction.
    SQL_Executa(QStringLiteral("UPDATE at_rneio SET posicao = 'F', dtstatus = ") + Dados().dialeto().agora() +
                    QStringLiteral(", coduser = :u WHERE codigo = :n"),
                {{QStringLiteral("n"), codigo}, {QStringLiteral("u"), usuario}});
    // Clears this load list's collected goods before they are inserted again. The completeness
    // test further down sums at_rneio_dev, so rows left behind would be counted twice.
    SQL_Executa(QStringLiteral("DELETE FROM at_rneio_dev WHERE id_at_rneio = :n"), n);
    const QString processo = rom_Processo(codigo);
    const QDateTime agora = SQL_AcertaRelogio();
    QList<int> devolucoes;
    for (const LinhaEncerramento &l : linhas) {
        if (l.op == u'M') {
            // Manifest goods go back into stock as a positive MD posting; the MF rows keep showing
            // what was loaded.
            est_AtuEstoque(l.produto, QStringLiteral("MD"), processo, agora, l.devolvido, 0, 0, 0, Currency(0), Currency(0),
                           QStringLiteral("L"), usuario, QString());
        } else if (l.op == u'E') {
            // The quantity moves from delivered to returned: 10 with 3 given back becomes qt 7 and
            // devoluc 3. The COALESCE starts a null devoluc at 0, and the romaneio condition keeps
            // the change to lines of this load list.
            SQL_Executa(QStringLiteral("UPDATE entrega_p SET qt = qt - :q, devoluc = COALESCE(devoluc, 0) + :q "
                                       "WHERE codigo = :e AND seq = :s AND romaneio = :n"),
                        {{QStringLiteral("q"), QVariant::fromValue(l.devolvido)},
                         {QStringLiteral("e"), l.documento},
                         {QStringLiteral("s"), l.seq},
                         {QStringLiteral("n"), codigo}});
        } else if (l.op == u'D') {
            // Here seq is the ledger key of the returned goods and devolvido the quantity
            // collected on this trip.
            SQL_Executa(QStringLiteral("INSERT INTO at_rneio_dev (id_at_rneio, id_razaloja, qtde) VALUES (:n, :k, :q)"),
                        {{QStringLiteral("n"), codigo}, {QStringLiteral("k"), l.seq}, {QStringLiteral("q"), QVariant::fromValue(l.devolvido)}});
            // Each return is kept once, however many of its items were collected, so it is
            // examined a single time below.
            if (!devolucoes.contains(l.documento)) devolucoes << l.documento;
        } else {
            // An unknown kind is refused rather than skipped, ahead of Confirma.
            Aviso(QStringLiteral("Operação não tratada:  '") + l.op + u'\'');
        }
    }
    // Has to follow the loop, since it judges by the reduced quantity: a line of 10 with 3 given
    // back ends F, one with all 10 given back ends C. Lines no longer in position A are left as
    // they are.
    SQL_Executa(QStringLiteral("UPDATE entrega_p SET posicao = CASE WHEN qt > 0 THEN 'F' ELSE 'C' END "
                               "WHERE romaneio = :n AND posicao = 'A'"),
                n);
    TQuery e;
    // Takes every delivery on the load list, not just those with goods given back, because the
    // update above may have changed the lines of any of them. ve_AtualizaPosicaoEntrega therefore
    // runs after it.
    SQL_Consulta(QStringLiteral("SELECT DISTINCT codigo FROM entrega_p WHERE romaneio = :n ORDER BY codigo"), n, &e);
    for (e.First(); !e.Eof(); e.Next()) ve_AtualizaPosicaoEntrega(inteiro(e, "codigo"));
    for (int dev : devolucoes) {
        TQuery q;
        // The subquery adds what was collected on all load lists, not only this one. For 10 to
        // collect, 6 on an earlier trip and 4 now complete the item; 3 now would leave the return
        // open.
        SQL_Consulta(QStringLiteral("SELECT r.quant, (SELECT SUM(x.qtde) FROM at_rneio_dev x WHERE x.id_razaloja = r.chavepri) AS recolhido "
                                    "FROM razaloja_idev i JOIN razaloja r ON r.chavepri = i.id_razaloja "
                                    "WHERE i.recolher = 'S' AND r.processo = :p"),
                     {{QStringLiteral("p"), QString::number(dev)}}, &q);
        // Without this, a return with no goods marked for collection would skip the loop below
        // with completo still true and be marked as collected.
        if (q.IsEmpty()) continue;
        bool completo = true;
        // One item collected short is enough to keep the whole return open.
        for (q.First(); !q.Eof(); q.Next())
            if (q.FieldByName(QStringLiteral("quant")).AsCurrency() > q.FieldByName(QStringLiteral("recolhido")).AsCurrency()) completo = false;
        if (completo) SQL_Executa(QStringLiteral("UPDATE devoluc SET recolher = 'F' WHERE codigo = :d"), {{QStringLiteral("d"), dev}});
    }
    t.Confirma();
}

QString rom_TituloEmissao(int codigo, const QDateTime &data)
{
    // Pads the number to four digits, 40 to "0040", and leaves the date blank when it is not
    // valid.
    return QStringLiteral("Romaneio de Entrega nº %1 | Emissão: ").arg(codigo, 4, 10, QLatin1Char('0')) +
           (data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

QString rom_SqlEmissao(int codigo, bool valor, bool peso, ParametrosSql &params)
{
    params.append({QStringLiteral("r"), codigo});
    // Fills the value or weight column in the blocks that have none; the cast gives the null a
    // numeric type that matches the other blocks of the union.
    const QString nulo = QStringLiteral("CAST(NULL AS NUMERIC)");
    // one block per kind: number, date, person, address, salesperson, kind text, value, weight, payment flags
    struct Bloco { const char *tipo; QString numero, data, pessoa, endereco, bairro, cidade, vendedor, plano, valor, peso, flags, juntas; };
    // the payment forms of an order: each flag "1" adds its word
    QStringList flags;
    // Each word carries its own trailing space, so an order with pagtodn and pagtobo set reads
    // "Dinheiro Boleto ". An order without an at_pedido row compares null with '1' and gets an
    // empty text.
    for (const auto &[coluna, texto] : {std::pair{"pagtodn", "Dinheiro "}, std::pair{"pagtoch", "Cheque "}, std::pair{"pagtocc", "Carteira "},
                                        std::pair{"pagtobo", "Boleto "}, std::pair{"pagtoct", "Cartão "}})
        flags << QStringLiteral("CASE WHEN p.%1 = '1' THEN '%2' ELSE '' END").arg(QLatin1String(coluna), QString::fromUtf8(texto));
    const QString formas = Dialeto::concatena(flags);
    const QString cli = QStringLiteral("c.endereco"), bai = QStringLiteral("c.bairro"), cid = QStringLiteral("cd.nome");
    // One block per kind: P an order, D a return, M an internal movement, E a delivery. The
    // document itself is joined strictly, so an item whose document does not exist gives no row,
    // while person, city and salesperson may be absent. Only P has a value and payment forms, only
    // E a weight, and only E takes street, district and city from the document instead of the
    // customer.
    const QList<Bloco> blocos{
        {"P", QStringLiteral("v.codoff"), QStringLiteral("v.data"), QStringLiteral("v.resp"), cli, bai, cid, QStringLiteral("f.nome"),
         QStringLiteral("pl.nome"), QStringLiteral("v.valor"), nulo,
         formas,
         QStringLiteral("JOIN venda v ON v.codigo = i.pedido LEFT JOIN at_pedido p ON p.codigo = v.codigo "
                        "LEFT JOIN at_funario f ON f.codigo = p.funario LEFT JOIN at_planove pl ON pl.codigo = p.planove "
                        "LEFT JOIN cliente c ON c.codigo = v.resp LEFT JOIN cidades cd ON cd.codigo = c.municipio ")},
        {"D", QStringLiteral("i.pedido"), QStringLiteral("dv.emissao"), QStringLiteral("dv.resp"), cli, bai, cid, QStringLiteral("f.nome"),
         Dialeto::concatena({QStringLiteral("'Devolução '"), QStringLiteral("COALESCE(c.nome, '')")}), nulo, nulo,
         QStringLiteral("NULL"),
         QStringLiteral("JOIN devoluc dv ON dv.codigo = i.pedido LEFT JOIN at_funario f ON f.codigo = dv.funario "
                        "LEFT JOIN cliente c ON c.codigo = dv.resp LEFT JOIN cidades cd ON cd.codigo = c.municipio ")},
        {"M", QStringLiteral("i.pedido"), QStringLiteral("m.emissao"), QStringLiteral("m.resp"), cli, bai, cid, QStringLiteral("f.nome"),
         Dialeto::concatena({QStringLiteral("'Mov.Interna '"), QStringLiteral("COALESCE(mt.nome, '')")}), nulo, nulo,
         QStringLiteral("NULL"),
         QStringLiteral("JOIN movintc m ON m.codigo = i.pedido LEFT JOIN movint mt ON mt.codigo = m.movint "
                        "LEFT JOIN at_funario f ON f.codigo = m.vendor "
                        "LEFT JOIN cliente c ON c.codigo = m.resp LEFT JOIN cidades cd ON cd.codigo = c.municipio ")},
        {"E", QStringLiteral("i.pedido"), QStringLiteral("en.data"), QStringLiteral("en.resp"), QStringLiteral("en.endereco"),
         QStringLiteral("en.bairro"), cid, QStringLiteral("NULL"), QStringLiteral("'Entrega'"), nulo,
         QStringLiteral("(SELECT SUM(ep.qt * COALESCE(es.pesob, 0)) FROM entrega_i ei JOIN entrega_p ep ON ep.codigo = ei.codigo "
                        "AND ep.seq = ei.seq AND ep.posicao = 'A' LEFT JOIN estoque es ON es.codigo = ei.codprod "
                        "WHERE ei.codigo = en.codigo AND ei.qtentregar > 0)"),
         QStringLiteral("NULL"),
         QStringLiteral("JOIN entrega en ON en.codigo = i.pedido LEFT JOIN cliente c ON c.codigo = en.resp "
                        "LEFT JOIN cidades cd ON cd.codigo = en.cidade ")},
    };
    // Empty when the load list has no matching carrier, else "code.name"; carriers are read from
    // cliente under the alias t, since c is the document's customer.
    const QString transp = QStringLiteral("CASE WHEN t.codigo IS NULL THEN '' ELSE ") +
                           Dialeto::concatena({Dialeto::comoTexto(QStringLiteral("t.codigo")), QStringLiteral("'.'"), QStringLiteral("COALESCE(t.nome, '')")}) +
                           QStringLiteral(" END");
    QStringList partes;
    for (const Bloco &b : blocos) {
        // A union matches columns by position, so all blocks must list them in this same order;
        // the four differ only in the expressions taken from b.
        QString s = QStringLiteral("SELECT i.pedido, i.tipo, ") + b.numero + QStringLiteral(" AS numero, ") + b.data +
                    QStringLiteral(" AS data, c.nome, ") + b.endereco + QStringLiteral(" AS endereco, ") + b.bairro +
                    QStringLiteral(" AS bairro, ") + b.cidade + QStringLiteral(" AS cidade, c.fone1, c.fone2, ") + b.vendedor +
                    QStringLiteral(" AS vendedor, ") + b.plano + QStringLiteral(" AS planovenda, ");
        // The flags are the same for every block, so value and weight are added to all four or to
        // none and the column count stays equal. Without them the result has no column valor or
        // pesobruto.
        if (valor) s += b.valor + QStringLiteral(" AS valor, ");
        if (peso) s += b.peso + QStringLiteral(" AS pesobruto, ");
        s += b.flags + QStringLiteral(" AS formapagto");
        s += QStringLiteral(", r.codigo, r.rota, ro.nome AS local, r.obs, ") + transp +
             QStringLiteral(" AS transportadora FROM at_rneioi i JOIN at_rneio r ON r.codigo = i.codigo "
                            "LEFT JOIN at_rota ro ON ro.codigo = r.rota LEFT JOIN cliente t ON t.codigo = r.transport ") +
             b.juntas + QStringLiteral("WHERE i.codigo = :r AND i.tipo = '") + QString::fromLatin1(b.tipo) + u'\'';
        partes << s;
    }
    // UNION ALL keeps every item row, and the order is given by column place, the item's document
    // number, as it applies to the whole union. Documents of different kinds are therefore mixed
    // by number.
    return partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1");
}

int rom_AbreEmissao(int codigo, bool valor, bool peso, TQuery &q)
{
    ParametrosSql p;
    // The text is built first because rom_SqlEmissao also fills p.
    const QString sql = rom_SqlEmissao(codigo, valor, peso, p);
    return SQL_Consulta(sql, p, &q);
}

std::optional<QString> rom_ClienteDoDocumento(int romaneio, QChar tipo, int documento)
{
    // Any kind other than D is looked up as a delivery. The table name cannot be bound as a
    // parameter, so it is chosen from two fixed words.
    const bool devolucao = tipo == u'D';
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT c.nome FROM at_rneioi i JOIN %1 d ON d.codigo = i.pedido LEFT JOIN cliente c ON c.codigo = d.resp "
                                "WHERE i.codigo = :r AND i.tipo = :t AND i.pedido = :d")
                     .arg(devolucao ? QStringLiteral("devoluc") : QStringLiteral("entrega")),
                 {{QStringLiteral("r"), romaneio},
                  {QStringLiteral("t"), devolucao ? QStringLiteral("D") : QStringLiteral("E")},
                  {QStringLiteral("d"), documento}},
                 &q);
    // Nothing means that the document is not on this load list; an empty text means that it is,
    // but its customer or the name was not found.
    if (q.IsEmpty()) return std::nullopt;
    return q.FieldByName(QStringLiteral("nome")).AsString().trimmed();
}
