/*
 * Keeps a consignment as a header in at_consig and movements in razaloja, tied by processo, the
 * consignment's code as text. Goods handed over are negative CS quantities and those effected or
 * returned are positive, so the negated sum is what is still consigned. consig_Itens loads that
 * state, consig_ChecaLancamento checks an entry, consig_Lanca notes it in memory, and
 * consig_Finaliza writes it all. Finishing, cancelling and repricing each run in one transaction;
 * the first two lock the header before testing its position.
 */
#include "logistics/documento/Consignacao.h"

#include "logistics/documento/CamposRomaneio.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "frame/messages/StatusEscopo.h"
#include "stock/posting/AtuEstoque.h"

#include <algorithm>

namespace {

using romaneio::inteiro;
using romaneio::txt;
using romaneio::moeda;

// The status date as the header keeps it: hours and minutes.
QDateTime aoMinuto(const QDateTime &d) { return QDateTime(d.date(), QTime(d.time().hour(), d.time().minute())); }

// Inside the caller's transaction: the stored position under the row lock.
QString posicaoBloqueada(int codigo)
{
    // The lock is meant to last until the caller's transaction ends, so the position tested cannot
    // change before the header is updated. Called outside a transaction it would protect nothing.
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT posicao FROM at_consig WHERE codigo = :c") + Dados().dialeto().bloqueiaLinhas(),
                 {{QStringLiteral("c"), codigo}}, &q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    return txt(q, "posicao");
}

// Returns the index, or -1 if absent. The first match is enough: consig_Itens groups by product
// and consig_Lanca appends only what is not there yet, so a product occurs once.
int indiceDe(const QList<ItemConsig> &itens, int produto)
{
    for (int i = 0; i < itens.size(); ++i)
        if (itens[i].codigo == produto) return i;
    return -1;
}

const QString kInativo = QStringLiteral("\"inativo\" ");

} // namespace

QString ItemConsig::Descricao() const { return inativo ? kInativo + nome : nome; }

CabecalhoConsig consig_Cabecalho(int codigo)
{
    TQuery q;
    // The LEFT JOIN keeps the header readable when its customer is no longer found.
    SQL_Consulta(QStringLiteral("SELECT s.codigo, s.data, s.resp, s.obs, s.valor, s.posicao, c.nome FROM at_consig s "
                                "LEFT JOIN cliente c ON c.codigo = s.resp WHERE s.codigo = :c"),
                 {{QStringLiteral("c"), codigo}}, &q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    CabecalhoConsig c;
    c.codigo = codigo;
    c.resp = inteiro(q, "resp");
    c.nomeResp = txt(q, "nome");
    c.obs = txt(q, "obs");
    c.posicao = txt(q, "posicao");
    c.data = q.FieldByName(QStringLiteral("data")).AsDateTime();
    c.valor = moeda(q, "valor");
    return c;
}

// Works out what is still consigned from the movements: 10 handed over (-10) and 4 returned (+4)
// sum to -6, shown as 6. Rows whose price consig_Finaliza set to NULL are inactivated and stay
// out, and the CS- rows of a cancellation do not match CS.
QList<ItemConsig> consig_Itens(int codigo)
{
    // the deposit ledger keeps no price, and the consignment entry posts at the store only
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT r.codigo, MAX(e.nome) AS nome, MAX(e.un) AS un, -SUM(r.quant) AS quant, "
                                "MAX(r.unitario) AS unitario FROM razaloja r LEFT JOIN estoque e ON e.codigo = r.codigo "
                                "WHERE r.movto = 'CS' AND r.processo = :p AND r.unitario IS NOT NULL GROUP BY r.codigo"),
                 {{QStringLiteral("p"), QString::number(codigo)}}, &q);
    QList<ItemConsig> itens;
    for (q.First(); !q.Eof(); q.Next()) {
        ItemConsig i;
        i.codigo = inteiro(q, "codigo");
        i.nome = txt(q, "nome");
        i.un = txt(q, "un");
        i.consignado = moeda(q, "quant").rounded(3);
        i.unitario = moeda(q, "unitario").rounded(2);
        itens << i;
    }
    // Sorted here by the description as displayed, so the order does not depend on the database's
    // collation.
    std::stable_sort(itens.begin(), itens.end(), [](const ItemConsig &a, const ItemConsig &b) { return a.Descricao() < b.Descricao(); });
    return itens;
}

ProdutoConsig consig_Produto(int codigo)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo, nome, un, venda FROM estoque WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    return {inteiro(q, "codigo"), txt(q, "nome"), txt(q, "un"), moeda(q, "venda")};
}

// Tests an entry before consig_Lanca stores it. Since that call replaces the quantity of its own
// operation, only the opposite one is added: with 10 consigned and 4 returned, effecting 6 passes
// and 7 is refused. An inclusion has no upper limit and may name a new product, but an inactivated
// item refuses every operation.
void consig_ChecaLancamento(const QList<ItemConsig> &itens, OperacaoConsig op, int produto, Currency quant)
{
    const int i = indiceDe(itens, produto);
    if (op != OperacaoConsig::Inclusao) {
        if (i < 0) Aviso(QStringLiteral("Item não encontrado na consignação."));
        const Currency outro = op == OperacaoConsig::Efetivacao ? itens[i].devolvido : itens[i].efetivado;
        if (itens[i].consignado < quant + outro) Aviso(QStringLiteral("Quantidade informada supera o total consignado."));
    }
    if (i >= 0 && itens[i].inativo) Aviso(QStringLiteral("Item inativado não pode ser movimentado."));
}

// Sets the quantity of one operation instead of adding to it: entering 5 and then 3 leaves 3.
// Changes only the list in memory and returns the item's index in it.
int consig_Lanca(QList<ItemConsig> &itens, OperacaoConsig op, const ProdutoConsig &produto, Currency quant)
{
    int i = indiceDe(itens, produto.codigo);
    // Appends a product not yet listed, which is right for an inclusion only. For the other
    // operations consig_ChecaLancamento has to refuse it beforehand.
    if (i < 0) {
        ItemConsig n;
        n.codigo = produto.codigo;
        n.nome = produto.nome;
        n.un = produto.un;
        itens << n;
        i = int(itens.size()) - 1;
    }
    ItemConsig &it = itens[i];
    switch (op) {
    case OperacaoConsig::Efetivacao: it.efetivado = quant; break;
    case OperacaoConsig::Devolucao: it.devolvido = quant; break;
    case OperacaoConsig::Inclusao:
        it.inclusao = quant;
        // An inclusion takes the current sale price, while the other operations keep the price the
        // goods were consigned at.
        it.unitario = produto.venda;
        break;
    }
    // An item without a price gets the current one, so that its postings do not go out at zero.
    if (it.unitario.isZero()) it.unitario = produto.venda;
    return i;
}

// True when no item has anything left, and for an empty list as well, since all_of holds there.
// consig_Finaliza derives the stored position from it.
bool consig_Quitada(const QList<ItemConsig> &itens)
{
    return std::all_of(itens.begin(), itens.end(), [](const ItemConsig &i) { return i.Restante().isZero(); });
}

// Adds quantities across products, not amounts of money.
Currency consig_TotalEfetivado(const QList<ItemConsig> &itens)
{
    Currency t;
    for (const ItemConsig &i : itens) t += i.efetivado;
    return t;
}

// Switching an item off needs nothing remaining, switching it on again has no condition. Only the
// flag changes here; the database sees it in consig_Finaliza.
void consig_AlternaInativo(ItemConsig &item)
{
    if (!item.inativo && !item.Restante().isZero())
        Aviso(QStringLiteral("A inativação está disponível para os itens sem quantidade consignada."));
    item.inativo = !item.inativo;
}

// Values what is still consigned: net quantity times the highest price of each product, rounded to
// cents per product, then summed and negated. With -6 at 2,50 and -1 at 4,99 the sum is -19,99 and
// the result 19,99. Inactivated rows have no price and do not count.
Currency consig_Valor(int codigo)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT SUM(quant) AS quant, MAX(unitario) AS unitario FROM razaloja "
                                "WHERE movto = 'CS' AND processo = :p AND unitario IS NOT NULL GROUP BY codigo"),
                 {{QStringLiteral("p"), QString::number(codigo)}}, &q);
    Currency soma;
    for (q.First(); !q.Eof(); q.Next()) soma += (moeda(q, "quant") * moeda(q, "unitario")).rounded(2);
    return -soma;
}

void consig_Finaliza(int codigo, const QList<ItemConsig> &itens, const QString &obs)
{
    // Declared before the transaction and therefore destroyed after it, on the error paths too.
    MsgStatusEscopo fecha;
    MsgStatus(QStringLiteral("Inicializando transação..."));
    TransacaoSql t;
    // Only a cancelled consignment is refused. One already at F may receive an inclusion and goes
    // back to A, because the position is worked out anew below.
    if (posicaoBloqueada(codigo) == QLatin1String("C"))
        Aviso(QStringLiteral("Consignação cancelada não pode ser fechada."));
    // One moment is read for the whole operation, so all postings and the header carry the same
    // time.
    const QDateTime agora = SQL_AcertaRelogio();
    const int usuario = SessaoAtual().codUsuario;
    const QString processo = QString::number(codigo);
    MsgStatus(QStringLiteral("Atualizando o estoque..."));
    for (const ItemConsig &i : itens) {
        const auto posta = [&](Currency quant, const char *info) {
            est_AtuEstoque(i.codigo, QStringLiteral("CS"), processo, agora, quant, 0, 0, 0, i.unitario, Currency(0), QStringLiteral("L"),
                           usuario, QString::fromLatin1(info));
        };
        // Each operation with a quantity is posted on its own, zero ones not at all. An item with
        // 2 effected, 3 returned and 5 included posts +2, +3 and -5 at the same unit price.
        if (i.efetivado > Currency(0)) posta(i.efetivado, "E");
        if (i.devolvido > Currency(0)) posta(i.devolvido, "D");
        if (i.inclusao > Currency(0)) posta(-i.inclusao, "I");
        // The NULL price is what marks a product as inactivated in the ledger. It must follow the
        // postings above so that rows just written are marked as well.
        if (i.inativo)
            SQL_Executa(QStringLiteral("UPDATE razaloja SET unitario = NULL WHERE codigo = :c AND processo = :p AND movto LIKE 'CS%'"),
                        {{QStringLiteral("c"), i.codigo}, {QStringLiteral("p"), processo}});
    }
    MsgStatus(QStringLiteral("Atualizando o registro de consignação..."));
    // Runs after the postings because consig_Valor reads the ledger back, within this same
    // transaction. The position becomes F when nothing remains and A otherwise.
    SQL_Executa(QStringLiteral("UPDATE at_consig SET valor = :v, posicao = :pos, dtstatus = :d, useratu = :u, obs = :o WHERE codigo = :c"),
                {{QStringLiteral("v"), QVariant::fromValue(consig_Valor(codigo))},
                 {QStringLiteral("pos"), consig_Quitada(itens) ? QStringLiteral("F") : QStringLiteral("A")},
                 {QStringLiteral("d"), aoMinuto(agora)},
                 {QStringLiteral("u"), usuario},
                 {QStringLiteral("o"), obs},
                 {QStringLiteral("c"), codigo}});
    MsgStatus(QStringLiteral("Aplicando commit..."));
    t.Confirma();
}

// Appends its two parameters and returns the statement that uses them. There is no condition on
// the price, so an inactivated product still shows its history. COALESCE keeps the code visible
// when the user has no name: 7 gives "7." and not NULL.
QString consig_SqlHistorico(int codigo, int produto, ParametrosSql &params)
{
    params.append({QStringLiteral("p"), QString::number(codigo)});
    params.append({QStringLiteral("c"), produto});
    return QStringLiteral("SELECT r.data, r.quant, ") +
           Dialeto::concatena({Dialeto::comoTexto(QStringLiteral("r.coduser")), QStringLiteral("'.'"), QStringLiteral("COALESCE(u.nome, '')")}) +
           QStringLiteral(" AS usuario FROM razaloja r LEFT JOIN usuario u ON u.codigo = r.coduser "
                          "WHERE r.movto = 'CS' AND r.processo = :p AND r.codigo = :c ORDER BY r.chavepri");
}

namespace {

// The conditions of the consult, shared by its list and its items.
QString whereConsulta(const FiltroConsig &f, ParametrosSql &params)
{
    params.append({QStringLiteral("d1"), QDateTime(f.inicio, QTime(0, 0))});
    params.append({QStringLiteral("d2"), QDateTime(f.fim, QTime(0, 0))});
    params.append({QStringLiteral("fil"), f.filial});
    QString w = QStringLiteral(" WHERE s.data BETWEEN :d1 AND :d2 AND s.codfil = :fil");
    // Indexed by the filter's position, so the letters must follow the values of that enum. The
    // null entry belongs to the value that adds no condition and must not be read.
    static const char *const letras[] = {nullptr, "A", "F", "C"};
    if (f.posicao != FiltroConsig::Geral) {
        w += QStringLiteral(" AND s.posicao = :pos");
        params.append({QStringLiteral("pos"), QString::fromLatin1(letras[f.posicao])});
    }
    // Customer and route share the parameter :fc, which is appended only when one of them is
    // chosen. The aliases are fixed: a statement using these conditions must name at_consig s and
    // cliente c.
    if (f.tipo == FiltroConsig::Cliente) w += QStringLiteral(" AND s.resp = :fc");
    if (f.tipo == FiltroConsig::Rota) w += QStringLiteral(" AND c.at_rota = :fc");
    if (f.tipo != FiltroConsig::Nenhum) params.append({QStringLiteral("fc"), f.codigo});
    return w;
}

} // namespace

QString consig_SqlConsulta(const FiltroConsig &f, ParametrosSql &params)
{
    // Joins code and name as "12.Name". Without COALESCE a missing name would, under standard SQL
    // concatenation, make the whole text NULL.
    const auto junta = [](const char *cod, const char *nome) {
        return Dialeto::concatena({Dialeto::comoTexto(QString::fromLatin1(cod)), QStringLiteral("'.'"),
                                   QStringLiteral("COALESCE(%1, '')").arg(QLatin1String(nome))});
    };
    // The CASE gives an empty text when no user is recorded, where the joined text would be NULL
    // or a lone dot.
    return QStringLiteral("SELECT s.codigo, s.data, s.posicao, ") + junta("c.codigo", "c.nome") + QStringLiteral(" AS cliente, s.valor, ") +
           QStringLiteral("CASE WHEN u.codigo IS NULL THEN '' ELSE ") + junta("u.codigo", "u.nome") +
           QStringLiteral(" END AS usuario, s.dtstatus FROM at_consig s JOIN cliente c ON c.codigo = s.resp "
                          "LEFT JOIN usuario u ON u.codigo = s.useratu") +
           whereConsulta(f, params) + QStringLiteral(" ORDER BY s.codigo");
}

QString consig_SqlAnalitico(const FiltroConsig &f, ParametrosSql &params)
{
    // processo is text, so the header's code is converted by the dialect before they are compared.
    // The CS condition can be appended with AND because whereConsulta always opens a WHERE. ORDER
    // BY 2 sorts by the product's name.
    return QStringLiteral("SELECT r.codigo, MAX(e.nome) AS nome, MAX(e.un) AS un, -SUM(r.quant) AS quant FROM razaloja r "
                          "JOIN at_consig s ON r.processo = ") +
           Dados().dialeto().comoTextoDeColuna(QStringLiteral("s.codigo")) +
           QStringLiteral(" JOIN cliente c ON c.codigo = s.resp LEFT JOIN estoque e ON e.codigo = r.codigo") + whereConsulta(f, params) +
           QStringLiteral(" AND r.movto = 'CS' GROUP BY r.codigo ORDER BY 2");
}

// Undoes an open consignment by posting, for each product, the opposite of its net quantity: -10
// and +4 leave -6, so +6 is posted. The new rows carry CS- and the CS rows stay as they were,
// which keeps the history.
void consig_Cancela(int codigo)
{
    TransacaoSql t;
    if (posicaoBloqueada(codigo) != QLatin1String("A"))
        Aviso(QStringLiteral("Cancelamento disponível apenas para Consignação em Aberto."));
    const QDateTime agora = SQL_AcertaRelogio();
    const int usuario = SessaoAtual().codUsuario;
    const QString processo = QString::number(codigo);
    TQuery q;
    // Unlike consig_Itens this has no condition on the price, so whatever inactivated products
    // still sum to is reversed too.
    SQL_Consulta(QStringLiteral("SELECT codigo, SUM(quant) AS quant, MAX(unitario) AS unitario FROM razaloja "
                                "WHERE movto = 'CS' AND processo = :p GROUP BY codigo ORDER BY codigo"),
                 {{QStringLiteral("p"), processo}}, &q);
    for (q.First(); !q.Eof(); q.Next())
        est_AtuEstoque(inteiro(q, "codigo"), QStringLiteral("CS-"), processo, agora, -moeda(q, "quant"), 0, 0, 0, moeda(q, "unitario"),
                       Currency(0), QStringLiteral("L"), usuario, QString());
    SQL_Executa(QStringLiteral("UPDATE at_consig SET posicao = 'C', useratu = :u, dtstatus = :d WHERE codigo = :c"),
                {{QStringLiteral("u"), usuario}, {QStringLiteral("d"), aoMinuto(agora)}, {QStringLiteral("c"), codigo}});
    t.Confirma();
}

// Reprices the listed consignments to the products' current sale price, all in one transaction
// that is confirmed only after the last one.
void consig_AtualizaPrecos(const QList<int> &codigos)
{
    TransacaoSql t;
    for (int codigo : codigos) {
        const ParametrosSql p{{QStringLiteral("p"), QString::number(codigo)}};
        // Rows with a NULL price are left alone, otherwise repricing would bring inactivated
        // products back.
        SQL_Executa(QStringLiteral("UPDATE razaloja SET unitario = (SELECT e.venda FROM estoque e WHERE e.codigo = razaloja.codigo) "
                                   "WHERE movto = 'CS' AND processo = :p AND unitario IS NOT NULL"),
                    p);
        // Comes second because it reads the prices just written. A row of -6 at 2,50 with no
        // descacres adds 15,00, and a row with a NULL price adds nothing, since SUM skips it.
        SQL_Executa(QStringLiteral("UPDATE at_consig SET valor = (SELECT SUM(-r.quant * (r.unitario + COALESCE(r.descacres, 0))) "
                                   "FROM razaloja r WHERE r.movto = 'CS' AND r.processo = :p) WHERE codigo = :c"),
                    {{QStringLiteral("p"), QString::number(codigo)}, {QStringLiteral("c"), codigo}});
    }
    t.Confirma();
}

// Returns the number of the route's note and fills its text. For an unknown route or one without a
// note the result is 0 and texto keeps what the caller had in it.
int consig_NotaDaRota(int rota, QString &texto)
{
    TQuery r;
    SQL_Consulta(QStringLiteral("SELECT ro.obs AS ponteiro, o.obs FROM at_rota ro LEFT JOIN obs o ON o.codigo = ro.obs "
                                "WHERE ro.codigo = :c"),
                 {{QStringLiteral("c"), rota}}, &r);
    const int nota = r.IsEmpty() ? 0 : r.FieldByName(QStringLiteral("ponteiro")).AsInteger();
    if (nota > 0) texto = r.FieldByName(QStringLiteral("obs")).AsString();
    return nota;
}

// Only updates: a number that does not exist changes nothing and creates no note. The number is
// the one consig_NotaDaRota returned, when above 0.
void consig_GravaNota(int nota, const QString &texto)
{
    SQL_Executa(QStringLiteral("UPDATE obs SET obs = :t WHERE codigo = :c"), {{QStringLiteral("t"), texto}, {QStringLiteral("c"), nota}});
}

int consig_AbreAnalitico(const FiltroConsig &f, TQuery &q)
{
    ParametrosSql p;
    // Built in a statement of its own because building it fills p. Inside the call below, C++
    // would not guarantee that this happens before p is read.
    const QString sql = consig_SqlAnalitico(f, p);
    return SQL_Consulta(sql, p, &q);
}

int consig_AbreHistorico(int codigo, int produto, TQuery &q)
{
    ParametrosSql p;
    // Kept apart from the call for the same reason: the parameters exist only once the statement
    // has been built.
    const QString sql = consig_SqlHistorico(codigo, produto, p);
    return SQL_Consulta(sql, p, &q);
}
