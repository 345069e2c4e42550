/*
 * Loads, prices, saves, searches and sends purchase orders, held as a `pedido` row with its
 * `ipedido` lines. There are two ways of saving: tPedidoCoDao carries a basket with discounts and
 * received quantities, while tPedidoForm is checked and written by GravaPedidoForm together with
 * its `estrota` rows. Both replace an existing order by deleting its rows and inserting them again
 * under the same number. Closing, cancelling and changing the receiving status update the `pedido`
 * row in place, each reading the current state inside its own transaction. User and branch come
 * from the current session throughout.
 */
#include "purchasing/documento/PedidoCompraCo.h"

#include "purchasing/documento/PedidosCompra.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/FiltrosSql.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/net/Ftp.h"
#include "frame/session/Sessao.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }
// Dates are bound as midnight of their day, so the stored moment carries no time of its own.
QDateTime diaInteiro(const QDate &d) { return QDateTime(d, QTime(0, 0)); }
QString agora() { return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")); }
QString usuarioAtual()
{
    const Sessao &s = SessaoAtual();
    return QString::number(s.codUsuario) + u'.' + s.nomeUsuario.trimmed();
}

}  // namespace

// What is still to arrive, counted in units of `recebido`: the ordered quantity times the factor,
// less what came in. With quant 2, fator 12 and recebido 10 it gives 14; with recebido 30 it gives
// zero, as an excess is not reported as negative. A zero factor counts as 1.
Currency tItemDeCesta_PedidoCo::AReceber() const
{
    const Currency r = quant * (fator.isZero() ? Currency(1) : fator) - recebido;
    return r < Currency() ? Currency() : r;
}

// Returns the object to a new order of today by the session's user. With codigo at 0, Grava takes
// a fresh number.
void tPedidoCoDao::Limpa()
{
    codigo = 0;
    emissao = QDate::currentDate();
    posicao.clear();
    observ.clear();
    fornec = 0;
    nomeFornec.clear();
    entrega = QDate();
    coduser = SessaoAtual().codUsuario;
    logStatus.clear();
    itens.clear();
}

// Lines marked as removed stay in `itens`, so each sum over the list has to skip them.
Currency tPedidoCoDao::GetValorTotal() const
{
    Currency t;
    for (const auto &i : itens)
        if (!i.removido) t += i.GetValorTotal();
    return t;
}

Currency tPedidoCoDao::GetTotalDescAcres() const
{
    Currency t;
    for (const auto &i : itens)
        if (!i.removido) t += i.valorDescAcres;
    return t;
}

bool tPedidoCoDao::RemoveItemDaLinha(int linha)
{
    int visivel = 0;
    for (auto &it : itens) {
        if (it.removido) continue;
        if (++visivel == linha) {
            it.removido = true;
            return true;
        }
    }
    return false;
}

// Fills the object from the database, returning false with the object already cleared when the
// order does not exist. For a copy, codigo stays 0 while the other data is loaded, so a later
// Grava inserts a new order and leaves the source alone.
bool tPedidoCoDao::Carrega(int numero, bool copia, bool comMovimentos)
{
    Limpa();
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT p.codigo, p.emissao, p.posicao, p.fornec, p.entrega, p.coduser, p.observ, p.log_status, "
                                "c.nome FROM pedido p LEFT JOIN cliente c ON c.codigo = p.fornec WHERE p.codigo = :n"),
                 {{QStringLiteral("n"), numero}}, &q);
    if (q.IsEmpty()) return false;
    if (!copia) codigo = numero;
    emissao = q.Fields(1).Value().toDate();
    posicao = q.Fields(2).AsString().trimmed();
    fornec = q.Fields(3).AsInteger();
    entrega = q.Fields(4).Value().toDate();
    coduser = q.Fields(5).AsInteger();
    observ = q.Fields(6).AsString().trimmed();
    logStatus = q.Fields(7).AsString().trimmed();
    nomeFornec = q.Fields(8).AsString().trimmed();

    // Received quantities come grouped by product, grid and colour for the whole order and are
    // fetched once here, then matched to each line below. Without comMovimentos the second map is
    // empty and adds nothing.
    const auto recebido = RecebidoPorGrupoPedido(numero);
    const auto movido = comMovimentos ? MovidoPorGrupoPedido(numero, true) : QMap<tGrupoItemPedido, Currency>();
    TQuery i;
    SQL_Consulta(QStringLiteral("SELECT i.codprod, e.nome, e.codaux1, e.un, i.fator, i.quant, i.custo, i.valordescacres, "
                                "COALESCE(i.grade, 0), COALESCE(i.cor, 0), g.nome, c.nome FROM ipedido i "
                                "LEFT JOIN estoque e ON e.codigo = i.codprod LEFT JOIN grade g ON g.codigo = i.grade "
                                "LEFT JOIN cor c ON c.codigo = i.cor WHERE i.codigo = :n ORDER BY e.nome, i.codprod"),
                 {{QStringLiteral("n"), numero}}, &i);
    for (; !i.Eof(); i.Next()) {
        tItemDeCesta_PedidoCo it;
        it.codprod = i.Fields(0).AsInteger();
        it.nome = i.Fields(1).AsString().trimmed();
        it.codaux = i.Fields(2).AsString().trimmed();
        it.un = i.Fields(3).AsString().trimmed();
        // A factor of zero or null is read as 1, so the multiplication in AReceber keeps the
        // ordered quantity.
        it.fator = i.Fields(4).AsCurrency().isZero() ? Currency(1) : i.Fields(4).AsCurrency();
        it.quant = i.Fields(5).AsCurrency();
        it.custo = i.Fields(6).AsCurrency();
        it.valorDescAcres = i.Fields(7).AsCurrency();
        it.grade = i.Fields(8).AsInteger();
        it.cor = i.Fields(9).AsInteger();
        it.nomeGrade = i.Fields(10).AsString().trimmed();
        it.nomeCor = i.Fields(11).AsString().trimmed();
        // with a size grid, the same grid and colour; without, the product's whole
        auto soma = [&](const QMap<tGrupoItemPedido, Currency> &m) {
            Currency t;
            for (auto k = m.cbegin(); k != m.cend(); ++k) {
                const auto &[prod, grade, cor] = k.key();
                if (prod == it.codprod && (it.grade == 0 || (grade == it.grade && cor == it.cor))) t += k.value();
            }
            return t;
        };
        it.recebido = soma(recebido) + soma(movido);
        itens << it;
    }
    return true;
}

// Writes the header and the lines not removed, and returns the order's number. It opens no
// transaction itself, so whether the deletes and inserts stand or fall together is decided by the
// caller. A new number reaches the caller through the return value alone; codigo is left as it
// was.
int tPedidoCoDao::Grava()
{
    if (fornec == 0) MsgAlertaAborta(S("Fornecedor para Pedido de Compra não informado."));
    int numero = codigo;
    // An existing order keeps its number: its rows are deleted, lines first, and inserted again
    // below.
    if (numero > 0) {
        SQL_Executa(QStringLiteral("DELETE FROM ipedido WHERE codigo = :n"), {{QStringLiteral("n"), numero}});
        SQL_Executa(QStringLiteral("DELETE FROM pedido WHERE codigo = :n"), {{QStringLiteral("n"), numero}});
    } else {
        numero = SQL_PegaNumero(QStringLiteral("PEDIDO"));
    }
    // Each save puts the receiving status back to 'N' and starts the log anew with this sentence,
    // so the loaded logStatus is not carried over. Its opening words are the ones
    // AcrescentaLogStatus looks for when it shortens the log.
    const QString log = S("Status do Recebimento alterado para Não Autorizado por ") + usuarioAtual() + S(" em ") + agora() + u'.';
    SQL_Executa(QStringLiteral("INSERT INTO pedido (codigo, emissao, entrega, posicao, fornec, total, coduser, observ, codfil, "
                               "status_autoriz, log_status, totaldescacres) VALUES (:c, :e, :en, :p, :f, :t, :u, :o, :fil, 'N', "
                               ":log, :da)"),
                {{QStringLiteral("c"), numero},
                 {QStringLiteral("e"), diaInteiro(emissao)},
                 {QStringLiteral("en"), entrega.isValid() ? QVariant(diaInteiro(entrega)) : QVariant()},
                 {QStringLiteral("p"), posicao.isEmpty() ? QStringLiteral("A") : posicao},
                 {QStringLiteral("f"), fornec},
                 {QStringLiteral("t"), QVariant::fromValue(GetValorTotal())},
                 {QStringLiteral("u"), SessaoAtual().codUsuario},
                 {QStringLiteral("o"), observ.left(200)},
                 {QStringLiteral("fil"), SessaoAtual().codFilial},
                 {QStringLiteral("log"), log},
                 {QStringLiteral("da"), QVariant::fromValue(GetTotalDescAcres())}});
    for (const auto &it : itens) {
        // Leaving a removed line out is what deletes it from the database, since the old lines are
        // already gone.
        if (it.removido) continue;
        SQL_Executa(QStringLiteral("INSERT INTO ipedido (codigo, codprod, quant, custo, fator, grade, cor, valordescacres) "
                                   "VALUES (:c, :p, :q, :cu, :f, :g, :cor, :d)"),
                    {{QStringLiteral("c"), numero},
                     {QStringLiteral("p"), it.codprod},
                     {QStringLiteral("q"), QVariant::fromValue(it.quant)},
                     {QStringLiteral("cu"), QVariant::fromValue(it.custo)},
                     {QStringLiteral("f"), QVariant::fromValue(it.fator.isZero() ? Currency(1) : it.fator)},
                     {QStringLiteral("g"), it.grade > 0 ? QVariant(it.grade) : QVariant()},
                     {QStringLiteral("cor"), it.cor > 0 ? QVariant(it.cor) : QVariant()},
                     {QStringLiteral("d"), QVariant::fromValue(it.valorDescAcres)}});
    }
    // The basket is spent after saving: totals asked of this object from here on are zero until it
    // is loaded or filled again.
    itens.clear();
    return numero;
}

// --- the line -----------------------------------------------------------------------

tLinhaPedido CalculaLinhaPedido(Currency quant, Currency custoDigitado, Currency custoAtual, Currency fator, Currency valor,
                                bool porcento, bool itemDigitado)
{
    // Works out one line from what was typed. The subtotal is the quantity times the cost, rounded
    // to 2 places, plus `diferenca`, which is negative for a discount.
    tLinhaPedido l;
    l.custo = custoDigitado;
    l.descAcres = valor;
    l.porcento = porcento;
    // A typed cost other than the current one becomes a discount or surcharge in money, replacing
    // `valor` and `porcento`, and the line keeps the current cost. For 10 units at 5.00 typed as
    // 4.50, descAcres is -5.00, custo stays 5.00 and the subtotal is 50.00 - 5.00 = 45.00.
    if (itemDigitado && custoDigitado != custoAtual) {
        l.porcento = false;
        l.descAcres = ((custoDigitado - custoAtual) * quant).rounded(2);
        l.custo = custoAtual;
    }
    const Currency f = fator.isZero() ? Currency(1) : fator;
    if (l.descAcres.isZero()) {
        l.diferenca = Currency();
        l.percentual = Currency();
    } else if (l.porcento) {
        // For a typed item the value is a rate and the money is derived from it; otherwise the
        // value is taken as money already and no percentage is given.
        l.diferenca = itemDigitado ? (l.descAcres * l.custo / Currency(100)).rounded(2) : l.descAcres;
        l.percentual = itemDigitado ? l.descAcres : Currency();
    } else {
        l.diferenca = l.descAcres;
        // A zero cost gives a zero percentage here instead of a division by zero.
        const Currency unidade = l.custo / f;
        l.percentual = itemDigitado && !unidade.isZero() ? (l.descAcres * Currency(100) / unidade).rounded(2) : Currency();
    }
    l.subtotal = (quant * l.custo).rounded(2) + l.diferenca;
    return l;
}

// Adds an item, or raises the quantity of the first line that already holds it, and returns the
// index in `itens`. That index counts removed lines too, so it is not the line number
// RemoveItemDaLinha expects. With porGradeCor the grid and colour must match as well as the
// product.
int IncluiItemPedidoCo(tPedidoCoDao &pedido, const tItemDeCesta_PedidoCo &item, bool porGradeCor)
{
    for (int i = 0; i < pedido.itens.size(); ++i) {
        tItemDeCesta_PedidoCo &it = pedido.itens[i];
        // A removed line is not revived: adding its product again creates a new line.
        if (it.removido || it.codprod != item.codprod) continue;
        if (porGradeCor && (it.grade != item.grade || it.cor != item.cor)) continue;
        // Merged lines share one discount value, so a differing one is refused before the quantity
        // changes. The existing line's cost stays.
        if (it.valorDescAcres != item.valorDescAcres)
            MsgAlertaAborta(porGradeCor ? S("Valor de desconto e acréscimo diferente do produto com mesmo código, grade e cor!")
                                        : S("Valor de desconto e acréscimo diferente do produto com mesmo código!"));
        it.quant += item.quant;
        return i;
    }
    pedido.itens << item;
    return int(pedido.itens.size()) - 1;
}

QString TextoQuantidadeRecebida(Currency q)
{
    // Whole quantities are shown without decimals, others with 3: 12 gives "12", while 2.5 goes
    // through CurrToStr2.
    return q == q.rounded(0) ? QString::number(q.toInt()) : CurrToStr2(q, 3);
}

// --- receipt status, closing, cancelling ---------------------------------------------

QString FraseStatusRecebimento(const QString &status)
{
    // The two leading spaces part this sentence from the one before it, and the words "Status do
    // Recebimento" mark its start for AcrescentaLogStatus. Changing either means changing the cut
    // made there.
    return S("  Status do Recebimento alterado para ") + TextoStatusRecebimento(status) + S(" por ") + usuarioAtual() + S(" em ") +
           agora() + u'.';
}

// Appends a sentence and drops the oldest ones until the text fits in 400 characters. Four
// sentences of 98 characters make 392; a fifth gives 490, and cutting the first brings it back to
// 392.
QString AcrescentaLogStatus(const QString &log, const QString &frase)
{
    constexpr int kLimite = 400;
    static const QString inicio = QStringLiteral("Status do Recebimento");
    QString t = log + frase;
    while (t.size() > kLimite) {
        // the oldest sentence ends where the next one begins
        const int proxima = t.indexOf(inicio, t.indexOf(inicio) + 1);
        // With a single sentence left, or none recognised, there is no boundary to cut at, so the
        // newest 400 characters are kept.
        if (proxima < 0) return t.right(kLimite);
        // The cut moves back over the spaces before the next sentence, so that sentence keeps its
        // separator.
        int corte = proxima;
        while (corte > 0 && t[corte - 1] == u' ') --corte;
        t = t.mid(corte);
    }
    return t;
}

namespace {
struct tSituacaoPedido
{
    bool existe = false;
    QString posicao, status, log;
};
// Reads the state that the rules below depend on. A missing order is reported through `existe`,
// because empty strings could also come from an existing row. The log is left untrimmed, keeping
// the spaces that part its sentences.
tSituacaoPedido situacao(int pedido)
{
    tSituacaoPedido s;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT posicao, status_autoriz, log_status FROM pedido WHERE codigo = :n"),
                 {{QStringLiteral("n"), pedido}}, &q);
    if (q.IsEmpty()) return s;
    s.existe = true;
    s.posicao = q.Fields(0).AsString().trimmed();
    s.status = q.Fields(1).AsString().trimmed();
    s.log = q.Fields(2).AsString();
    return s;
}
// The entry point for the operations on a stored order: a number without a row is refused here, so
// callers can use the fields directly.
tSituacaoPedido situacaoExistente(int pedido)
{
    const tSituacaoPedido s = situacao(pedido);
    if (!s.existe) MsgAlertaAborta(S("Registro não selecionado."));
    return s;
}
}  // namespace

// Decides the next status and the question to confirm it, writing nothing. The path is N to A to
// R; any other value, such as an empty status, goes to N. A received or cancelled order is
// refused, so R is final.
tMudancaStatus ProximoStatusRecebimento(int pedido)
{
    const tSituacaoPedido s = situacaoExistente(pedido);
    if (s.status == QLatin1String("R") || s.posicao == QLatin1String("C"))
        MsgAlertaAborta(S("Pedidos com Status de Recebimento \"Recebido\" ou Posição \"Cancelado\" não podem ser alterados."));
    if (s.status == QLatin1String("N"))
        return {QStringLiteral("A"), S("Confirmar mudança do Status do Recebimento de \"Não autorizado\" para \"Autorizado\"?")};
    if (s.status == QLatin1String("A"))
        return {QStringLiteral("R"), S("Confirmar mudança do Status do Recebimento de \"Autorizado\" para \"Recebido\"?")};
    return {QStringLiteral("N"), S("Confirmar mudança do Status do Recebimento para \"Não autorizado\" ?")};
}

// Stores the status passed in and logs it. The step from old to new is not checked here;
// ProximoStatusRecebimento is where that order is decided.
void AlteraStatusRecebimento(int pedido, const QString &novo)
{
    TransacaoSql t;
    // The log is read again inside the transaction, so the sentence is added to the stored text
    // and not to a copy loaded earlier.
    const tSituacaoPedido s = situacaoExistente(pedido);
    SQL_Executa(QStringLiteral("UPDATE pedido SET status_autoriz = :s, log_status = :l WHERE codigo = :n"),
                {{QStringLiteral("s"), novo},
                 {QStringLiteral("l"), AcrescentaLogStatus(s.log.isEmpty() ? QStringLiteral(" ") : s.log,
                                                           FraseStatusRecebimento(novo))},
                 {QStringLiteral("n"), pedido}});
    t.Confirma();
}

// Refuses closed and cancelled orders. Pending ones pass, unlike in ChecaCancelamentoPedido, which
// accepts open orders alone.
void ChecaEncerramentoPedido(int pedido)
{
    const tSituacaoPedido s = situacaoExistente(pedido);
    if (s.posicao == QLatin1String("F") || s.posicao == QLatin1String("C"))
        MsgAlertaAborta(S("Indisponível para pedido em posição ") + TextoPosicaoPedido(s.posicao) + u'.');
}

void EncerraPedido(int pedido)
{
    TransacaoSql t;
    // The check is repeated here, within the transaction, because the position may have changed
    // since a caller ran it before asking for confirmation.
    ChecaEncerramentoPedido(pedido);
    SQL_Executa(QStringLiteral("UPDATE pedido SET posicao = 'F', coduser = :u WHERE codigo = :n"),
                {{QStringLiteral("u"), SessaoAtual().codUsuario}, {QStringLiteral("n"), pedido}});
    t.Confirma();
}

// A stricter rule than for closing: any position but 'A' is refused, so a pending order can be
// closed but not cancelled.
void ChecaCancelamentoPedido(int pedido)
{
    if (situacaoExistente(pedido).posicao != QLatin1String("A"))
        MsgAlertaAborta(S("Função disponível para registros com posição em Aberto."));
}

void CancelaPedido(int pedido)
{
    TransacaoSql t;
    // A refusal leaves before the UPDATE, so the order keeps its position and its recorded user.
    ChecaCancelamentoPedido(pedido);
    SQL_Executa(QStringLiteral("UPDATE pedido SET posicao = 'C', coduser = :u WHERE codigo = :n"),
                {{QStringLiteral("u"), SessaoAtual().codUsuario}, {QStringLiteral("n"), pedido}});
    t.Confirma();
}

// --- consult --------------------------------------------------------------------------

QString TextoPosicaoPedido(const QString &posicao)
{
    if (posicao == QLatin1String("A")) return S("Aberto");
    if (posicao == QLatin1String("P")) return S("Pendente");
    if (posicao == QLatin1String("F")) return S("Fechado");
    if (posicao == QLatin1String("C")) return S("Cancelado");
    return posicao;
}

// An unknown status is shown in quotes, which makes even an empty one visible as "".
QString TextoStatusRecebimento(const QString &status)
{
    if (status == QLatin1String("N")) return S("Não autorizado");
    if (status == QLatin1String("A")) return S("Autorizado");
    if (status == QLatin1String("R")) return S("Recebido");
    return u'"' + status + u'"';
}

// Builds the listing's SQL and fills `p` with the matching parameters, discarding what it held;
// the two must be used together. Rows are limited to the session's branch whatever the filter.
QString SqlConsultaPedidos(const tFiltroPedidos &f, QList<QPair<QString, QVariant>> &p)
{
    p.clear();
    // The inner joins leave out orders whose supplier or user has no row, while a missing city
    // only leaves the state empty. COALESCE keeps the grand total from turning null when an order
    // has no discount total stored.
    QString sql = QStringLiteral(
                      "SELECT p.codigo, p.emissao, p.posicao, %1 AS fornecedor, cid.uf, p.entrega, p.total, p.totaldescacres, "
                      "p.total + COALESCE(p.totaldescacres, 0) AS totalgeral, %2 AS usuario, p.status_autoriz FROM pedido p "
                      "INNER JOIN cliente c ON c.codigo = p.fornec LEFT JOIN cidades cid ON cid.codigo = c.municipio "
                      "INNER JOIN usuario u ON u.codigo = p.coduser ")
                      .arg(Dialeto::concatena({Dialeto::comoTexto(QStringLiteral("c.codigo")), QStringLiteral("'.'"),
                                               QStringLiteral("c.nome")}),
                           Dialeto::concatena({Dialeto::comoTexto(QStringLiteral("u.codigo")), QStringLiteral("'.'"),
                                               QStringLiteral("u.nome")}));
    // The item table is joined just for the product filter, which needs i.codprod; the join gives
    // a row per matching line, where the other filters give one per order.
    if (f.tipo == tFiltroPedidos::Mercadoria) sql += QStringLiteral("INNER JOIN ipedido i ON i.codigo = p.codigo ");
    sql += QStringLiteral("WHERE %1 BETWEEN :ini AND :fim AND p.codfil = :fil")
               .arg(f.porEntrega ? QStringLiteral("p.entrega") : QStringLiteral("p.emissao"));
    // The end runs to 23:59:59, so orders stamped during the last day are included.
    p << qMakePair(QStringLiteral("ini"), QVariant(QDateTime(f.inicio, QTime(0, 0))))
      << qMakePair(QStringLiteral("fim"), QVariant(QDateTime(f.fim, QTime(23, 59, 59))))
      << qMakePair(QStringLiteral("fil"), QVariant(SessaoAtual().codFilial));
    if (!f.posicao.isEmpty()) CondicaoIgual(sql, p, u"p.posicao", u"pos", f.posicao);
    // A search type outside these three leaves `coluna` null, and the period, branch and position
    // alone decide.
    const char *coluna = f.tipo == tFiltroPedidos::Numero       ? "p.codigo"
                         : f.tipo == tFiltroPedidos::Fornecedor ? "p.fornec"
                         : f.tipo == tFiltroPedidos::Mercadoria ? "i.codprod"
                                                                : nullptr;
    if (coluna) CondicaoIgual(sql, p, QString::fromLatin1(coluna), u"v", f.valor);
    return sql + QStringLiteral(" ORDER BY p.codigo");
}

// Lists the goods receipts that name this order, leaving cancelled ones out. The left join keeps a
// receipt whose supplier has no row, with an empty name.
QList<tCompraVinculada> ComprasDoPedido(int pedido)
{
    QList<tCompraVinculada> l;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT c.codigo, c.refcia, c.dtentrada, cl.nome, c.valortot FROM compra c LEFT JOIN cliente cl ON "
                                "cl.codigo = c.fornec WHERE c.npedido = :p AND c.posicao <> 'C' ORDER BY c.codigo"),
                 {{QStringLiteral("p"), pedido}}, &q);
    // The values follow the member order of tCompraVinculada, not that of the SELECT, hence field
    // 3 (name) before field 2 (date).
    for (; !q.Eof(); q.Next())
        l << tCompraVinculada{q.Fields(0).AsInteger(), q.Fields(1).AsString().trimmed(), q.Fields(3).AsString().trimmed(),
                              q.Fields(2).Value().toDate(), q.Fields(4).AsCurrency()};
    return l;
}

// Gives one row per product: lines that differ in grid or colour collapse into one, with the
// highest cost among them. The barcode is the greatest one not starting with "F", or null when
// there is none. The rows stay in `q` for the caller to walk.
int ConsultaConferenciaPedido(int pedido, TQuery &q)
{
    return SQL_Consulta(QStringLiteral("SELECT i.codprod AS codigo, (SELECT MAX(k.ean) FROM estcod k WHERE k.codigo = i.codprod AND "
                                       "k.ean NOT LIKE 'F%') AS codbarras, e.nome, MAX(i.custo) AS custo FROM ipedido i INNER JOIN estoque e "
                                       "ON e.codigo = i.codprod WHERE i.codigo = :p GROUP BY i.codprod, e.nome ORDER BY e.nome"),
                        {{QStringLiteral("p"), pedido}}, &q);
}

// --- item search -----------------------------------------------------------------------

QList<tItemPesquisado> PesquisaItensPorDescricao(const QString &descricao)
{
    // A blank description is refused, since "%%" would match every named product.
    const QString d = descricao.trimmed();
    if (d.isEmpty()) MsgAlertaAborta(S("Não é possível efetuar a pesquisa.\nDescrição não informada."));
    QList<tItemPesquisado> l;
    TQuery q;
    // The branch condition sits in the join and not in the WHERE, so products without a stock row
    // in this branch are still found.
    SQL_Consulta(QStringLiteral("SELECT e.codigo, e.nome, e.situacao, e.un, q.qtl, q.qtd, e.quantm, e.custo, q.codprod FROM "
                                "estoque e LEFT JOIN estqt q ON q.codprod = e.codigo AND q.codfil = :f WHERE UPPER(e.nome) LIKE "
                                ":d ORDER BY e.nome"),
                 {{QStringLiteral("f"), SessaoAtual().codFilial}, {QStringLiteral("d"), u'%' + d.toUpper() + u'%'}}, &q);
    for (; !q.Eof(); q.Next()) {
        tItemPesquisado it;
        it.codigo = q.Fields(0).AsInteger();
        it.nome = q.Fields(1).AsString().trimmed();
        it.situacao = q.Fields(2).AsString().trimmed();
        it.un = q.Fields(3).AsString().trimmed();
        it.qtl = q.Fields(4).AsCurrency();
        it.qtd = q.Fields(5).AsCurrency();
        it.quantm = q.Fields(6).AsCurrency();
        it.custo = q.Fields(7).AsCurrency();
        // codprod is null just when the join found no stock row, which tells "no stock record"
        // apart from a recorded balance of zero.
        it.temSaldo = !q.Fields(8).Value().isNull();
        l << it;
    }
    return l;
}

// --- the order form -------------------------------------------------------------------

Currency tPedidoForm::Total() const
{
    Currency t;
    for (const auto &l : linhas) t += (l.custo * l.quant).rounded(2);
    return t;
}

// Returns the index of the first line with a zero quantity or a cost not above zero, or -1 when
// there is none. An empty list gives -1 too, which is why ChecaPedidoForm tests for it separately.
int LinhaInvalidaPedidoForm(const tPedidoForm &p)
{
    for (int i = 0; i < p.linhas.size(); ++i)
        if (p.linhas[i].quant.isZero() || p.linhas[i].custo <= Currency()) return i;
    return -1;
}

void ChecaPedidoForm(const tPedidoForm &p)
{
    // Today is accepted, and an order without a delivery date skips this test.
    if (p.entrega.isValid() && p.entrega < QDate::currentDate())
        MsgAlertaAborta(S("Data de entrega não pode ser menor que data atual."));
    const int l = LinhaInvalidaPedidoForm(p);
    if (l >= 0)
        MsgAlertaAborta(S("Custo ou quantidade do item \"") + p.linhas[l].nome.trimmed() + S("\" não informado."));
    if (p.linhas.isEmpty() || p.Total().isZero())
        MsgAlertaAborta(S("Não é possível finalizar o pedido.\nPedido não consta item ou não há valor."));
}

// Checks and saves the form in one transaction and returns its number. The number is also stored
// in `p`, so saving the same form again replaces the order instead of creating another.
int GravaPedidoForm(tPedidoForm &p)
{
    // The check comes before the transaction and the number, so a refused form neither takes a
    // number nor touches stored rows.
    ChecaPedidoForm(p);
    TransacaoSql t;
    MsgStatus(QStringLiteral("Aguarde, processando..."));
    if (p.numero <= 0) p.numero = SQL_PegaNumero(QStringLiteral("PEDIDO"));
    const int n = p.numero;
    MsgStatus(QStringLiteral("Aguarde, removendo dados anteriores..."));
    // The old rows of all three tables go first, items before header; for a new number these
    // deletes find nothing.
    for (const char *tabela : {"DELETE FROM ipedido WHERE codigo = :n", "DELETE FROM pedido WHERE codigo = :n",
                               "DELETE FROM estrota WHERE pedido = :n"})
        SQL_Executa(QLatin1String(tabela), {{QStringLiteral("n"), n}});
    MsgStatus(QStringLiteral("Aguarde, salvando as informações..."));
    // the issue moment is the database server's, as every workstation sees it
    SQL_Executa(QStringLiteral("INSERT INTO pedido (codigo, emissao, posicao, fornec, entrega, total, coduser, observ, codfil) VALUES "
                               "(:n, %1, 'A', :f, :en, :t, :u, :o, :fil)")
                    .arg(Dados().dialeto().agora()),
                {{QStringLiteral("n"), n},
                 {QStringLiteral("f"), p.fornec},
                 {QStringLiteral("en"), QDateTime(p.entrega, QTime(0, 0))},
                 {QStringLiteral("t"), QVariant::fromValue(p.Total())},
                 {QStringLiteral("u"), SessaoAtual().codUsuario},
                 {QStringLiteral("o"), p.observ.left(200)},
                 {QStringLiteral("fil"), SessaoAtual().codFilial}});
    MsgStatus(QStringLiteral("Aguarde, salvando os itens..."));
    // A product may stand on several lines, by grid or colour, but its reference rows belong to
    // the product. The set makes them be written once, on its first line.
    QSet<int> comPlanilha;
    for (const auto &l : p.linhas) {
        SQL_Executa(QStringLiteral("INSERT INTO ipedido (codigo, codprod, quant, custo, fator, grade, cor) VALUES (:n, :p, :q, :c, :f, "
                                   ":g, :cor)"),
                    {{QStringLiteral("n"), n},
                     {QStringLiteral("p"), l.codprod},
                     {QStringLiteral("q"), QVariant::fromValue(l.quant)},
                     {QStringLiteral("c"), QVariant::fromValue(l.custo)},
                     {QStringLiteral("f"), QVariant::fromValue(l.fator.isZero() ? Currency(1) : l.fator)},
                     {QStringLiteral("g"), (QStringLiteral("0") + l.grade.trimmed()).toInt()},
                     {QStringLiteral("cor"), (QStringLiteral("0") + l.cor.trimmed()).toInt()}});
        if (comPlanilha.contains(l.codprod)) continue;
        comPlanilha.insert(l.codprod);
        for (int i = 0; i < ListaPlanilhaReferencial().size(); ++i) {
            // The sheet is read through a shared current record: this call selects row i and
            // PlanilhaReferencialAtual then returns it, so the order of the two matters. After the
            // loop the current record is no longer the one selected before saving.
            LerPlanilhaReferencial(i);
            const tRegistro_CompraListRota &r = PlanilhaReferencialAtual();
            if (r.CodProd != l.codprod) continue;
            SQL_Executa(QStringLiteral("INSERT INTO estrota (pedido, codprod, refcia, quant) VALUES (:n, :p, :r, :q)"),
                        {{QStringLiteral("n"), n},
                         {QStringLiteral("p"), r.CodProd},
                         {QStringLiteral("r"), r.Refcia.left(7)},
                         {QStringLiteral("q"), QVariant::fromValue(r.Quant)}});
        }
    }
    MsgStatus(QStringLiteral("Finalizando a transação..."));
    t.Confirma();
    return n;
}


// --- the supplier send ------------------------------------------------------------------

QString NomeArquivoPedidoFornecedor(int pedido)
{
    return QStringLiteral("pedcompra") + soNumero(tAmbiente::Instancia().GetFilial().GetCNPJ()) + u'_' + QString::number(pedido) +
           QStringLiteral(".REQ");
}

// Exports the order's items to a file in the temporary folder and sends it to the FTP folder of
// the configured CNPJ. Missing configuration or a failed export stops before any connection is
// tried.
void EnviaPedidoFornecedor(int pedido)
{
    const QString integracao = soNumero(tConfig::Valor(QStringLiteral("SincCgcOrigem")));
    if (integracao.isEmpty())
        MsgAlertaAborta(S("Não foi encontrada configuração do CNPJ de integrasção do FTP.\nPor favor contacte o suporte."));
    const QString arquivo = QDir(DiretorioTemp()).filePath(NomeArquivoPedidoFornecedor(pedido));
    if (!ExportarItensPedido(arquivo, pedido)) MsgAlertaAborta(S("Não foi possível gravar o arquivo ") + arquivo + u'.');
    struct Desconecta
    {
        // The destructor closes the FTP session on every way out of the function, including an
        // exception that the catch below does not handle.
        ~Desconecta() { FtpDesconecta(); }
    } desconecta;
    bool enviado = false;
    if (FtpConectado()) {
        try {
            enviado = FtpEnvia({arquivo}, PastaFtpCliente(integracao));
        } catch (const EFtpFalha &) {
            // A transfer failure ends in the same message as a missing connection, so the person
            // can simply try again.
            enviado = false;
        }
    }
    if (enviado)
        MsgInformacao(S("Itens do pedido enviado com sucesso!"));
    else
        MsgAlerta(S("Falha ao enviar o arquivo.\nVerifique a conexão com a internet e tente novamente."));
}
