/*
 * Judges how far a purchase order has been met, compares it with a receipt, lists what is still
 * open and passes order lines between screens. The position is recomputed by loading the order,
 * totalling its receipts or movements in stock units and writing one letter back. The hand-over
 * lists are function statics, so callers share one instance of each and entries stay until
 * something removes them. Two of those lists hold fixed-column text: an Incluir function writes a
 * row, and the matching Ler function decodes one row into a shared current record. Changing a
 * column width therefore means changing the writer and its readers together.
 */
#include "purchasing/documento/PedidosCompra.h"

#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"

#include <QFile>
#include <QMap>
#include <tuple>

namespace {

// Replaces a factor of 0 by 1, because the unit prices below are divided by it. A negative factor
// passes unchanged.
Currency fatorValido(Currency f) { return f.isZero() ? Currency(1) : f; }

using Grupo = tGrupoItemPedido;

}  // namespace

// Empty grid and colour become 0, the same default the order's items carry, so the keys of both
// sides match. Rows of one group add up: 2 packs of 12 and 1 pack of 6 give 30. A group is present
// as soon as it has a row, even if its sum is 0.
QMap<tGrupoItemPedido, Currency> RecebidoPorGrupoPedido(int pedido)
{
    QMap<Grupo, Currency> m;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT i.codprod, COALESCE(i.grade, 0), COALESCE(i.cor, 0), i.quant, i.fator FROM icompra i "
                                "INNER JOIN compra c ON c.codigo = i.codigo WHERE c.posicao = 'F' AND c.npedido = :p"),
                 {{QStringLiteral("p"), pedido}}, &q);
    for (; !q.Eof(); q.Next())
        m[{q.Fields(0).AsInteger(), q.Fields(1).AsInteger(), q.Fields(2).AsInteger()}] +=
            q.Fields(3).AsCurrency() * q.Fields(4).AsCurrency();
    return m;
}

QMap<tGrupoItemPedido, Currency> MovidoPorGrupoPedido(int pedido, bool fechados)
{
    QMap<Grupo, Currency> m;
    TQuery q;
    // The first placeholder takes the join condition between ledger and movement, built on the
    // movement code as text; the second takes the filter for finished movements, or nothing. The
    // ledger quantity is summed without a factor.
    SQL_Consulta(QStringLiteral("SELECT r.codigo, COALESCE(r.grade, 0), COALESCE(r.cor, 0), r.quant FROM razaloja r "
                                "INNER JOIN movintc m ON %1 WHERE r.movto = 'MI' AND m.npedido = :p%2")
                     .arg(SQL_ProcessoRazao(Dialeto::comoTexto(QStringLiteral("m.codigo"))),
                          fechados ? QStringLiteral(" AND m.posicao = 'F'") : QString()),
                 {{QStringLiteral("p"), pedido}}, &q);
    for (; !q.Eof(); q.Next())
        m[{q.Fields(0).AsInteger(), q.Fields(1).AsInteger(), q.Fields(2).AsInteger()}] += q.Fields(3).AsCurrency();
    return m;
}

namespace {

QMap<Grupo, Currency> recebidoPorGrupo(int pedido) { return RecebidoPorGrupoPedido(pedido); }
QMap<Grupo, Currency> movidoPorGrupo(int pedido, bool fechados) { return MovidoPorGrupoPedido(pedido, fechados); }

// Compares by product only: size grid and colour are summed away first. Each order line is then
// held by itself against the product's total, so a line of 3 packs of 12 needs 36, and 24 received
// gives "P".
QString posicaoPorRecebimentos(const tPedidoCompra &p)
{
    QMap<int, Currency> recebido;
    const auto grupos = recebidoPorGrupo(p.codigo);
    for (auto i = grupos.cbegin(); i != grupos.cend(); ++i) recebido[std::get<0>(i.key())] += i.value();
    // "A" means that no finished receipt row exists at all; the test is on rows found, not on
    // their sum.
    if (recebido.isEmpty()) return QStringLiteral("A");
    for (const auto &it : p.itens)
        if (!recebido.contains(it.codprod) || recebido.value(it.codprod) < it.quant * it.fator) return QStringLiteral("P");
    return QStringLiteral("F");
}

// Works in two passes over the order: first with all movements, open ones included, then with the
// finished ones alone. "F" needs both passes to find nothing short.
QString posicaoPorMovimentos(const tPedidoCompra &p)
{
    const auto fechados = movidoPorGrupo(p.codigo, true);
    // Only finished movements take the order out of "A"; while there are just open ones it stays
    // there, whatever their quantity.
    if (fechados.isEmpty()) return QStringLiteral("A");
    const auto todos = movidoPorGrupo(p.codigo, false);
    const auto recebido = recebidoPorGrupo(p.codigo);
    const bool gradeCor = tConfig::Est_GradeCor();
    for (const auto &it : p.itens) {
        bool temMovimento = false;
        Currency movido;
        for (auto i = todos.cbegin(); i != todos.cend(); ++i) {
            const auto &[prod, grade, cor] = i.key();
            // Size grid and colour separate the movements only when the configuration uses them;
            // otherwise all movements of the product count for the line.
            if (prod != it.codprod || (gradeCor && (grade != it.grade || cor != it.cor))) continue;
            temMovimento = true;
            movido += i.value();
        }
        // the row's own size and colour group of what came in by receipts
        const Currency veio = recebido.value({it.codprod, it.grade, it.cor});
        if (!temMovimento || it.quant > movido + veio) return QStringLiteral("P");
    }
    // The first pass may have been satisfied by open movements, so each finished group is checked
    // again without them. With 10 ordered, no receipts and movements of 10 of which 6 are
    // finished, the first pass accepts 10 and this one gives "P", since 10 is more than 6.
    for (auto i = fechados.cbegin(); i != fechados.cend(); ++i) {
        const auto &[prod, grade, cor] = i.key();
        for (const auto &it : p.itens)
            if (it.codprod == prod && it.grade == grade && it.cor == cor) {
                if (it.quant > i.value() + recebido.value(i.key())) return QStringLiteral("P");
                // Only the first order line of the group is tested; later lines with the same
                // product, grid and colour are not looked at here.
                break;
            }
    }
    return QStringLiteral("F");
}

// plain decimal text with a comma and no trailing zeros ("2,5", "10")
QString textoSimples(Currency v)
{
    QString t = v.toDecimalText(4);
    // Zeros are cut only behind a decimal point; without this test a text "10" would shrink to
    // "1". "2.5000" becomes "2.5", and "10.0000" becomes "10." before the bare point goes too.
    if (t.contains(u'.')) {
        while (t.endsWith(u'0')) t.chop(1);
        if (t.endsWith(u'.')) t.chop(1);
    }
    return t.replace(u'.', u',');
}

QString quantidadeTexto(Currency q) { return textoSimples(q); }

// Where a refused number of the hand-over lists lies.
const QString kListaItens = QStringLiteral("da lista de itens do pedido");
const QString kPlanilha = QStringLiteral("da planilha referencial de quantidades");

// "0000000002,500": `inteiros` digits, a comma, `decimais` digits
QString numeroFixo(Currency v, int inteiros, int decimais)
{
    // The sign is dropped and the value rounded before it is split. Padding never shortens, so an
    // integer part longer than its width would push the following columns out of the places where
    // the reader looks for them.
    const QString t = v.rounded(decimais).abs().toDecimalText(decimais);
    const QString inteira = t.section(u'.', 0, 0);
    const QString fracao = t.section(u'.', 1, 1);
    return inteira.rightJustified(inteiros, u'0') + u',' + fracao.leftJustified(decimais, u'0');
}

}  // namespace

Currency LeValorArquivoPedido(const QString &texto, int linha, const QString &origem)
{
    const QString lido = texto.trimmed();
    if (lido.isEmpty()) return Currency();
    QString t = lido;
    // A comma decides what the points mean: "1.234,50" is read as 1234.50, while "1.234" has no
    // comma and keeps its point as the decimal mark, giving 1.234.
    if (t.contains(u',')) t.replace(u'.', QString()).replace(u',', u'.');
    Currency v;
    const Currency::Leitura l = Currency::readDecimalText(t, v);
    // Tested before the general refusal, which would also catch this result but call it an invalid
    // number. The texts go in through one arg call, so a percent sign and digit inside the text
    // read is not taken for a placeholder.
    if (l == Currency::Leitura::ForaDoLimite)
        Aviso(QStringLiteral("Linha %1 %2 com número acima do limite de %3: \"%4\".")
                  .arg(linha)
                  .arg(origem, Currency::maximoTexto(), lido.left(40)));
    if (l != Currency::Leitura::Ok)
        Aviso(QStringLiteral("Linha %1 %2 com número inválido: \"%3\".").arg(linha).arg(origem, lido.left(40)));
    return v;
}

void AtualizarPosicaoPedidoCompra(int pedido, int modo)
{
    const tPedidoCompra p = CarregaPedidoCompra(pedido);
    // An unknown order is passed over silently, without message or update.
    if (p.codigo == 0) return;
    // Any mode other than 1 is judged by receipts.
    const QString posicao = modo == 1 ? posicaoPorMovimentos(p) : posicaoPorRecebimentos(p);
    // The cancelled order is excluded in the statement itself, so the position is tested as stored
    // at the moment of writing. COALESCE matters: a null position compared with 'C' is not true,
    // and such an order would never be updated.
    SQL_Executa(QStringLiteral("UPDATE pedido SET posicao = :p WHERE codigo = :c AND COALESCE(posicao, '') <> 'C'"),
                {{QStringLiteral("p"), posicao}, {QStringLiteral("c"), pedido}});
}

tPedidoCompra CarregaPedidoCompra(int pedido)
{
    tPedidoCompra p;
    if (pedido <= 0) return p;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT p.codigo, p.emissao, p.fornec, c.nome, p.posicao, p.total FROM pedido p "
                                "LEFT JOIN cliente c ON c.codigo = p.fornec WHERE p.codigo = :p"),
                 {{QStringLiteral("p"), pedido}}, &q);
    // The code is still 0 here, which is how callers recognise an order that was not found.
    if (q.IsEmpty()) return p;
    p.codigo = q.Fields(0).AsInteger();
    p.emissao = q.Fields(1).AsDateTime().date();
    p.fornec = q.Fields(2).AsInteger();
    p.nomeFornec = q.Fields(3).AsString().trimmed();
    p.posicao = q.Fields(4).AsString().trimmed();
    p.total = q.Fields(5).AsCurrency();
    SQL_Consulta(QStringLiteral("SELECT i.codprod, e.nome, i.quant, i.custo, i.fator, COALESCE(i.grade, 0), COALESCE(i.cor, 0) "
                                "FROM ipedido i LEFT JOIN estoque e ON e.codigo = i.codprod WHERE i.codigo = :p"),
                 {{QStringLiteral("p"), pedido}}, &q);
    for (; !q.Eof(); q.Next()) {
        tItemPedidoCompra it;
        it.codprod = q.Fields(0).AsInteger();
        it.nome = q.Fields(1).AsString().trimmed();
        it.quant = q.Fields(2).AsCurrency();
        it.custo = q.Fields(3).AsCurrency();
        // Normalised on loading, so that later code can divide by the item's factor without
        // testing it again.
        it.fator = fatorValido(q.Fields(4).AsCurrency());
        it.grade = q.Fields(5).AsInteger();
        it.cor = q.Fields(6).AsInteger();
        p.itens << it;
    }
    return p;
}

// Runs both ways: receipt lines against the order, then order lines whose product the receipt
// lacks. Products match by code alone, without grid or colour, and a receipt line is compared with
// every order line of its product, the differences joining into one text.
QList<tDiferencaPedido> AnalisaPedido(const tPedidoCompra &pedido, const QList<tItemRecebimento> &itens)
{
    QList<tDiferencaPedido> lista;
    for (const auto &linha : itens) {
        QString texto;
        bool consta = false;
        const Currency fator = fatorValido(linha.fator);
        const Currency recebido = linha.quant * fator;
        // Prices are compared per base unit at two decimals: a pack of 12 at 30.00 gives 2.50 and
        // agrees with an order of single units at 2.50. Rounding both sides keeps endless
        // fractions from showing up as differences.
        const Currency preco = (linha.unitario / fator).rounded(2);
        for (const auto &it : pedido.itens) {
            if (it.codprod != linha.codprod) continue;
            consta = true;
            // an order line of another packing is compared in base units
            const Currency pedidoQt = it.quant * it.fator;
            const Currency pedidoPreco = (it.custo / it.fator).rounded(2);
            if (pedidoQt != recebido)
                texto += QStringLiteral("Quantidade (Ped.%1 / Rec.%2). ").arg(quantidadeTexto(pedidoQt), quantidadeTexto(recebido));
            if (pedidoPreco != preco)
                texto += QStringLiteral("Preço (Ped.%1 / Rec.%2). ").arg(CurrToStr2(pedidoPreco), CurrToStr2(preco));
        }
        if (!consta) texto += QStringLiteral("Item não consta em Pedido.");
        if (!texto.isEmpty()) lista << tDiferencaPedido{linha.codprod, linha.nome, texto};
    }
    for (const auto &it : pedido.itens) {
        bool naNota = false;
        for (const auto &linha : itens) naNota = naNota || linha.codprod == it.codprod;
        if (!naNota)
            lista << tDiferencaPedido{it.codprod, it.nome,
                                      QStringLiteral("Item consta no pedido mas não foi encontrado referência na Nota.")};
    }
    return lista;
}

QList<tItemRecebimento> ItensAbertosPedido(int pedido)
{
    struct Produto
    {
        QString nome;
        Currency pedido, recebido, custo;
    };
    QMap<int, Produto> produtos;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT i.codprod, e.nome, i.quant, i.fator, i.custo FROM ipedido i "
                                "LEFT JOIN estoque e ON e.codigo = i.codprod WHERE i.codigo = :p"),
                 {{QStringLiteral("p"), pedido}}, &q);
    for (; !q.Eof(); q.Next()) {
        Produto &p = produtos[q.Fields(0).AsInteger()];
        p.nome = q.Fields(1).AsString().trimmed();
        const Currency fator = fatorValido(q.Fields(3).AsCurrency());
        // Several order rows of a product are not added; the largest counts, so rows of 10 and 6
        // give 10. Quantity and cost are chosen separately and may come from different rows.
        p.pedido = std::max(p.pedido, q.Fields(2).AsCurrency() * fator);
        // Four decimals are kept because the cost of one base unit can be a small fraction of the
        // pack's cost.
        p.custo = std::max(p.custo, (q.Fields(4).AsCurrency() / fator).rounded(4));
    }
    // what receipts brought in, leaving out the cancelled ones
    SQL_Consulta(QStringLiteral("SELECT i.codprod, i.quant, i.fator FROM icompra i INNER JOIN compra c ON c.codigo = i.codigo "
                                "WHERE c.npedido = :p AND COALESCE(c.posicao, '') <> 'C'"),
                 {{QStringLiteral("p"), pedido}}, &q);
    // Unlike the position, this counts receipts not yet finished as well, so goods already being
    // entered are not offered again.
    for (; !q.Eof(); q.Next()) {
        auto i = produtos.find(q.Fields(0).AsInteger());
        // Looks up with find rather than the index operator, which would create an entry for a
        // received product that was never ordered.
        if (i != produtos.end()) i->recebido += q.Fields(1).AsCurrency() * q.Fields(2).AsCurrency();
    }
    QList<tItemRecebimento> lista;
    for (auto i = produtos.cbegin(); i != produtos.cend(); ++i) {
        // Leaves out products with nothing ordered and those received in full or beyond, so the
        // quantity below is always positive: 24 ordered and 10 received leaves 14.
        if (i->pedido <= Currency() || i->pedido <= i->recebido) continue;
        tItemRecebimento it;
        it.codprod = i.key();
        it.nome = i->nome;
        it.quant = i->pedido - i->recebido;
        it.unitario = i->custo;
        // Quantity and cost are already in base units; the row's own packing factor would multiply
        // them a second time.
        it.fator = Currency(1);
        lista << it;
    }
    // The map yields products by ascending code and the sort is stable, so products of equal name
    // stay in code order.
    std::stable_sort(lista.begin(), lista.end(),
                     [](const tItemRecebimento &a, const tItemRecebimento &b) { return a.nome < b.nome; });
    return lista;
}

QList<tPedidoCompra> PedidosEmAberto(int fornec, const QDate &inicio, const QDate &fim)
{
    QList<tPedidoCompra> lista;
    TQuery q;
    // Issue dates may carry a time, hence the upper bound at the last second of the final day.
    // Supplier 0 switches the supplier condition off.
    SQL_Consulta(QStringLiteral("SELECT p.codigo, p.emissao, p.fornec, c.nome, p.total FROM pedido p "
                                "LEFT JOIN cliente c ON c.codigo = p.fornec WHERE p.posicao = 'A' AND p.emissao BETWEEN :i AND :f "
                                "AND (:k = 0 OR p.fornec = :k) ORDER BY p.emissao, c.nome"),
                 {{QStringLiteral("i"), QDateTime(inicio, QTime(0, 0))},
                  {QStringLiteral("f"), QDateTime(fim, QTime(23, 59, 59))},
                  {QStringLiteral("k"), fornec}},
                 &q);
    for (; !q.Eof(); q.Next()) {
        tPedidoCompra p;
        p.codigo = q.Fields(0).AsInteger();
        p.emissao = q.Fields(1).AsDateTime().date();
        p.fornec = q.Fields(2).AsInteger();
        p.nomeFornec = q.Fields(3).AsString().trimmed();
        p.total = q.Fields(4).AsCurrency();
        // Set from the filter rather than read. The items are not loaded; the list of each order
        // returned is empty.
        p.posicao = QStringLiteral("A");
        lista << p;
    }
    return lista;
}

// --- hand-over lists ------------------------------------------------------------

QList<tRegistro_CompraItemPedido> &ItensPedidoPendentes()
{
    static QList<tRegistro_CompraItemPedido> lista;
    return lista;
}

void IncluirItemPedido(int codprod, int grade, int cor, Currency custo, Currency fator, Currency quant)
{
    auto &lista = ItensPedidoPendentes();
    tRegistro_CompraItemPedido *alvo = nullptr;
    for (auto &e : lista)
        if (e.CodProd == codprod && e.Grade == grade && e.Cor == cor) alvo = &e;
    if (!alvo) {
        lista.append(tRegistro_CompraItemPedido{codprod, grade, cor, Currency(), Currency(1), Currency()});
        // The pointer is taken after the append, since growing the list can move its elements.
        alvo = &lista.last();
    }
    // The quantity accumulates while factor and cost follow the latest call: 5 and then 3 give 8
    // at the second call's cost.
    alvo->Quant += quant;
    alvo->Fator = fator <= Currency() ? Currency(1) : fator;
    alvo->Custo = custo;
}

QStringList &ListaItensPedidoTemp()
{
    static QStringList lista;
    return lista;
}

tRegistro_CompraPedido &ItemPedidoTempAtual()
{
    static tRegistro_CompraPedido atual;
    return atual;
}

void IncluirItemPedidoTemp(int codprod, const QString &opcao, Currency unitario, Currency quant)
{
    // Columns are code 0 to 5, quantity 6 to 19, unit value 20 to 32, then the option. Code 57,
    // quantity 2.5, value 10 and option X give "0000570000000002,5000000000010,00X". The code must
    // fit in six digits.
    ListaItensPedidoTemp().append(QStringLiteral("%1").arg(codprod, 6, 10, QLatin1Char('0')) + numeroFixo(quant, 10, 3) +
                                  numeroFixo(unitario, 10, 2) + opcao);
}

void LerItemPedidoTemp(int indice)
{
    // An index outside the list yields an empty text, which decodes to code 0, zero amounts and an
    // empty option instead of failing.
    const QString l = ListaItensPedidoTemp().value(indice);
    tRegistro_CompraPedido &a = ItemPedidoTempAtual();
    a.Codigo = l.left(6).toInt();
    a.Quant = LeValorArquivoPedido(l.mid(6, 14), indice + 1, kListaItens);
    a.Unitario = LeValorArquivoPedido(l.mid(20, 13), indice + 1, kListaItens);
    // Taken from the end of the row, so the option has to be exactly one character.
    a.Opcao = l.right(1);
}

QStringList &ListaPlanilhaReferencial()
{
    static QStringList lista;
    return lista;
}

tRegistro_CompraListRota &PlanilhaReferencialAtual()
{
    static tRegistro_CompraListRota atual;
    return atual;
}

void IncluirPlanilhaReferencial(int codprod, const QString &refcia, Currency quant)
{
    // The reference is padded or cut to seven characters, which fixes the quantity's start at
    // column 13; the quantity comes last and may have any length. Code 57, reference A1 and 2.5
    // give "000057A1     2,5".
    ListaPlanilhaReferencial().append(QStringLiteral("%1").arg(codprod, 6, 10, QLatin1Char('0')) +
                                      refcia.trimmed().leftJustified(7, u' ', true) + textoSimples(quant));
}

void LerPlanilhaReferencial(int indice)
{
    const QString l = ListaPlanilhaReferencial().value(indice);
    tRegistro_CompraListRota &a = PlanilhaReferencialAtual();
    a.CodProd = l.left(6).toInt();
    a.Refcia = l.mid(6, 7).trimmed();
    a.Quant = LeValorArquivoPedido(l.mid(13), indice + 1, kPlanilha);
}

void ExcluirPlanilhaReferencial(int codprod)
{
    QStringList &lista = ListaPlanilhaReferencial();
    // The code is padded as in the stored rows; unpadded, 57 would also match the start of other
    // codes.
    const QString prefixo = QStringLiteral("%1").arg(codprod, 6, 10, QLatin1Char('0'));
    lista.erase(std::remove_if(lista.begin(), lista.end(), [&](const QString &l) { return l.startsWith(prefixo); }),
                lista.end());
    // Sorts the whole list by code and then reference, even when nothing was removed, so row
    // indexes held from before the call no longer apply.
    lista.sort();
}

Currency TotalPlanilhaReferencial(int codprod)
{
    Currency total;
    const QString prefixo = QStringLiteral("%1").arg(codprod, 6, 10, QLatin1Char('0'));
    const QStringList &lista = ListaPlanilhaReferencial();
    // The position is passed as a line number counted from 1, so a refusal names the row.
    for (int i = 0; i < lista.size(); ++i)
        if (lista[i].startsWith(prefixo)) total += LeValorArquivoPedido(lista[i].mid(13), i + 1, kPlanilha);
    return total;
}

void CarregarPlanilhaReferencial(const QString &tipo, int numero)
{
    // The column name goes into the statement as text, so it is chosen from two fixed names and
    // the argument itself is never inserted.
    QString coluna;
    if (tipo == QLatin1String("P"))
        coluna = QStringLiteral("pedido");
    else if (tipo == QLatin1String("C"))
        coluna = QStringLiteral("cotacao");
    else
        Aviso(QStringLiteral("Parâmetro inválido no preenchimento da Planilha Referencial de Quantidades."));
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codprod, refcia, quant FROM estrota WHERE %1 = :n ORDER BY codprod, refcia").arg(coluna),
                 {{QStringLiteral("n"), numero}}, &q);
    if (q.IsEmpty()) return;
    // Cleared only once rows are known to exist; clearing before the test above would lose the
    // current list when the document has none.
    ListaPlanilhaReferencial().clear();
    for (; !q.Eof(); q.Next())
        IncluirPlanilhaReferencial(q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsCurrency());
}

QString CabecalhoPlanilhaReferencial(const QString &tipo, int numero)
{
    const bool pedido = tipo == QLatin1String("P");
    TQuery q;
    // Both statements return the document's number and the supplier's name in the same two
    // positions, so the text below is built once for either kind.
    SQL_Consulta(pedido ? QStringLiteral("SELECT p.codigo, c.nome FROM pedido p LEFT JOIN cliente c ON c.codigo = p.fornec "
                                         "WHERE p.codigo = :n")
                        : QStringLiteral("SELECT p.refcia, c.nome FROM compra p LEFT JOIN cliente c ON c.codigo = p.fornec "
                                         "WHERE p.codigo = :n"),
                 {{QStringLiteral("n"), numero}}, &q);
    if (q.IsEmpty()) return QString();
    return (pedido ? QStringLiteral("Pedido") : QStringLiteral("Nota de Recebimento de Compra")) + QStringLiteral(" nº ") +
           q.Fields(0).AsString().trimmed() + QStringLiteral(" - ") + q.Fields(1).AsString().trimmed();
}

int ConsultaPlanilhaReferencial(const QString &tipo, int numero, TQuery &q)
{
    // Any kind but "P" means a receipt here, so "C" reads the receipt column, whereas
    // CarregarPlanilhaReferencial takes "C" as a quotation.
    const QString coluna = tipo == QLatin1String("P") ? QStringLiteral("pedido") : QStringLiteral("compra");
    return SQL_Consulta(QStringLiteral("SELECT r.codprod AS codigo, e.nome, TRIM(r.refcia) AS refcia, r.quant FROM estrota r "
                                       "INNER JOIN estoque e ON e.codigo = r.codprod WHERE r.%1 = :n ORDER BY r.refcia, e.nome")
                            .arg(coluna),
                        {{QStringLiteral("n"), numero}}, &q);
}

bool ExportarItensPedido(const QString &arquivo, int pedido)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT i.codprod, e.nome, i.quant, i.custo FROM ipedido i INNER JOIN estoque e ON "
                                "e.codigo = i.codprod WHERE i.codigo = :p"),
                 {{QStringLiteral("p"), pedido}}, &q, 60);
    QByteArray dados;
    // Quantity 2.5 at cost 10 for product 57 gives "57;NAME;2,5;10". Names are cut to 40
    // characters, and items whose product is not in the product table are left out by the inner
    // join.
    for (; !q.Eof(); q.Next())
        dados += (QStringLiteral("%1;%2;%3;%4\r\n")
                      .arg(q.Fields(0).AsInteger())
                      .arg(q.Fields(1).AsString().trimmed().left(40), textoSimples(q.Fields(2).AsCurrency()),
                           textoSimples(q.Fields(3).AsCurrency())))
                     .toLatin1();
    QFile f(arquivo);
    // Opened only after all rows are read, so an earlier file of that name is not truncated before
    // the new content is complete.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // A write that takes fewer bytes than prepared counts as a failure.
    return f.write(dados) == dados.size();
}
