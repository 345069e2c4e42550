/*
 * Returns goods of a purchase receipt to its supplier, from finding the receipt through to the
 * data of the return's fiscal note. The stock ledger razaloja holds the quantities: a receipt's
 * "CO" moves become the items, a return posts negative "DF" moves, and a cancellation posts
 * positive "DF-" moves against them. The table compradv holds only the header, with its position
 * "F" or "C". Loading a saved return first rebuilds its receipt and then lays the return's own
 * moves over the rows. Saving and cancelling each run in one transaction, so that header and
 * ledger change together.
 */
#include "purchasing/documento/DevolucaoCompra.h"

#include "fiscal/nfe/Tributos.h"
#include "stock/posting/AtuEstoque.h"

#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dialeto.h"
#include "frame/db/FiltrosSql.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QMap>

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }

// When this setting is anything but TRUE (in any letter case), the stock balance is ignored both
// in the proposal and in the quantity check.
bool exigeSaldo()
{
    return LeConfig(QStringLiteral("Compra_DevolucSaldoInsuficiente")).trimmed().toUpper() == QLatin1String("TRUE");
}

// Adds the batch and the size grid/colour to the product name, so that rows of the same product
// can be told apart on screen. The codes decide, not the names: a grid without a colour still
// prints both sides of the slash, as in "Camisa [M/]".
QString nomeDoItem(const QString &nome, const QString &lote, const QString &grade, const QString &cor, int codLote, int codGrade,
                   int codCor)
{
    QString n = nome.trimmed();
    if (codLote > 0) n += S(" [Lote: ") + lote.trimmed() + u']';
    if (codGrade > 0 || codCor > 0) n += S(" [") + grade.trimmed() + u'/' + cor.trimmed() + u']';
    return n;
}

// What the returns of the receipt took back (the "DF" moves less their
// "DF-" reversals), by product, size grid and colour.
void somaDevolvido(tDevolucaoCompra &d)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT r.codigo, COALESCE(r.grade, 0), COALESCE(r.cor, 0), SUM(r.quant) FROM razaloja r "
                                "INNER JOIN compradv d ON %1 WHERE d.codcompra = :c AND r.movto LIKE 'DF%' "
                                "GROUP BY r.codigo, r.grade, r.cor")
                     .arg(SQL_ProcessoRazao(Dialeto::comoTexto(QStringLiteral("d.codigo")))),
                 {{QStringLiteral("c"), d.codcompra}}, &q);
    // With size grid and colour in use, a sum goes to the rows with the same pair. Otherwise it
    // goes to the first row of the product alone, and the break keeps a product received in
    // several rows from having the same return counted once per row.
    const bool gradeCor = tConfig::Est_GradeCor();
    for (auto &it : d.itens) it.totalDevolvido = Currency();
    for (; !q.Eof(); q.Next()) {
        // Returns are stored as negative quantities, hence the sign change. A return of 5 that was
        // cancelled leaves -5 and +5, which sum to 0 and are skipped, so the 5 are available
        // again.
        const Currency soma = -q.Fields(3).AsCurrency();
        if (soma.isZero()) continue;
        const int prod = q.Fields(0).AsInteger(), grade = q.Fields(1).AsInteger(), cor = q.Fields(2).AsInteger();
        for (auto &it : d.itens) {
            if (it.codprod != prod) continue;
            if (gradeCor) {
                if (it.grade == grade && it.cor == cor) it.totalDevolvido += soma;
            } else {
                it.totalDevolvido += soma;
                break;
            }
        }
    }
}

// The location of the receipt's move of a product: "L" for a store move,
// else its deposit location.
QString localDoMovimento(const QString &refcia, int produto)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT r.tipo, c.locdep FROM razaloja r LEFT JOIN razalocdep c ON c.chavepri = r.chavepri "
                                "WHERE ") + SQL_ProcessoRazao(QStringLiteral(":p")) + QStringLiteral(" AND r.codigo = :c AND r.movto = 'CO' ORDER BY r.chavepri"),
                 {{QStringLiteral("p"), refcia.trimmed()}, {QStringLiteral("c"), produto}}, &q);
    // The product's earliest "CO" move decides, by the order of chavepri. No move at all counts as
    // the store, and a move outside the store without a recorded location gives "D".
    if (q.IsEmpty() || q.Fields(0).AsString().trimmed() == QLatin1String("L")) return QStringLiteral("L");
    const QString loc = q.Fields(1).AsString().trimmed();
    return loc.isEmpty() ? QStringLiteral("D") : loc;
}

}  // namespace

// Finds the current branch's receipt by its note number and returns its code, or 0 when nothing
// matches. Only receipts in position "F" qualify, and the highest code wins when several end in
// the same number.
int LocalizaCompraDevolucao(const QString &numeroDigitado)
{
    const QString t = soNumero(numeroDigitado.trimmed());
    if (t.isEmpty()) return 0;
    // The number is padded to the width it has at the end of refcia, because the LIKE compares the
    // ending: 1234 becomes 001234, while the seven digits 1234567 become 001234567. Without the
    // zeros, 1234 would also match a note 991234.
    const QString numero = t.size() > 6 ? t.rightJustified(9, u'0') : t.rightJustified(6, u'0');
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo FROM compra WHERE posicao = 'F' AND SUBSTR(refcia, 1, 2) <> '09' AND codfil = :f "
                                "AND TRIM(refcia) LIKE :r ORDER BY codigo DESC"),
                 {{QStringLiteral("f"), SessaoAtual().codFilial}, {QStringLiteral("r"), u'%' + numero}}, &q);
    return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}

// Builds a new, unsaved return from the receipt's "CO" moves, one item per move, so a product
// received in two batches gives two rows. The quantity to return stays untouched here; the caller
// or CarregaDevolucaoCompra fills it in.
tDevolucaoCompra CarregaCompraDevolucao(int compra)
{
    tDevolucaoCompra d;
    d.codcompra = compra;
    d.data = QDate::currentDate();
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT r.codigo, e.nome, r.quant, r.unitario, COALESCE(r.lote, 0), COALESCE(r.grade, 0), "
                                "COALESCE(r.cor, 0), l.nome, g.nome, c.nome, k.refcia, k.dtentrada, k.fornec, f.nome, k.valortot "
                                "FROM razaloja r INNER JOIN compra k ON k.codigo = :c AND ") + SQL_ProcessoRazao(QStringLiteral("TRIM(k.refcia)")) + QStringLiteral(" "
                                "INNER JOIN estoque e ON e.codigo = r.codigo LEFT JOIN cliente f ON f.codigo = k.fornec "
                                "LEFT JOIN estlote l ON l.codigo = r.lote LEFT JOIN grade g ON g.codigo = r.grade "
                                "LEFT JOIN cor c ON c.codigo = r.cor WHERE r.movto = 'CO' AND TRIM(r.info) = :i "
                                "ORDER BY e.nome, r.codigo, r.chavepri"),
                 {{QStringLiteral("c"), compra}, {QStringLiteral("i"), QString::number(compra)}}, &q);
    // The header is taken from the joined rows below, so at least one ledger move is needed; the
    // code after this line relies on the abort not coming back.
    if (q.IsEmpty()) MsgAlertaAborta(S("Não foi encontrada referência da nota no razão do sistema."));
    // The receipt and supplier columns repeat on every row, so they are read once, before the loop
    // moves the query on.
    d.refcia = q.Fields(10).AsString().trimmed();
    d.dtEntrada = q.Fields(11).Value().toDate();
    d.fornec = q.Fields(12).AsInteger();
    d.nomeFornec = q.Fields(13).AsString().trimmed();
    d.valor = q.Fields(14).AsCurrency();
    int n = 0;
    for (; !q.Eof(); q.Next()) {
        tItemDevolucao it;
        it.seq = QStringLiteral("%1").arg(++n, 3, 10, QLatin1Char('0'));
        it.codprod = q.Fields(0).AsInteger();
        it.quant = q.Fields(2).AsCurrency();
        it.custo = q.Fields(3).AsCurrency();
        it.lote = q.Fields(4).AsInteger();
        it.grade = q.Fields(5).AsInteger();
        it.cor = q.Fields(6).AsInteger();
        it.nome = nomeDoItem(q.Fields(1).AsString(), q.Fields(7).AsString(), q.Fields(8).AsString(), q.Fields(9).AsString(),
                             it.lote, it.grade, it.cor);
        d.itens << it;
    }
    // Must follow the loop, since it spreads the sums over the rows already in d.itens.
    somaDevolvido(d);
    return d;
}

// Loads a saved return as its receipt plus what this return took. The receipt is loaded first
// because that call creates the whole structure, and the header fields are then overwritten. As
// long as the return is not cancelled, totalDevolvido already includes its own quantities.
tDevolucaoCompra CarregaDevolucaoCompra(int codigo)
{
    TQuery c;
    SQL_Consulta(QStringLiteral("SELECT data, codcompra, posicao, obs FROM compradv WHERE codigo = :n"), {{QStringLiteral("n"), codigo}},
                 &c);
    if (c.IsEmpty()) MsgAlertaAborta(S("Registro não encontrado."));
    tDevolucaoCompra d = CarregaCompraDevolucao(c.Fields(1).AsInteger());
    d.codigo = codigo;
    d.data = c.Fields(0).Value().toDate();
    d.posicao = c.Fields(2).AsString().trimmed();
    d.obs = c.Fields(3).AsString().trimmed();
    TQuery m;
    SQL_Consulta(QStringLiteral("SELECT r.codigo, COALESCE(r.lote, 0), COALESCE(r.grade, 0), COALESCE(r.cor, 0), r.quant FROM razaloja r "
                                "WHERE ") + SQL_ProcessoRazao(QStringLiteral(":n")) + QStringLiteral(" AND r.movto = 'DF' ORDER BY r.chavepri"),
                 {{QStringLiteral("n"), QString::number(codigo)}}, &m);
    for (; !m.Eof(); m.Next()) {
        const int prod = m.Fields(0).AsInteger(), lote = m.Fields(1).AsInteger(), grade = m.Fields(2).AsInteger(),
                  cor = m.Fields(3).AsInteger();
        // the row of its own batch, size grid and colour; else the product's first
        tItemDevolucao *alvo = nullptr;
        // Two passes are needed: taking the first row of the product straight away would put a
        // batch's return on another batch's row. The pointer stays valid because d.itens does not
        // grow or shrink in this loop.
        for (auto &it : d.itens)
            if (it.codprod == prod && it.lote == lote && it.grade == grade && it.cor == cor) {
                alvo = &it;
                break;
            }
        if (!alvo)
            for (auto &it : d.itens)
                if (it.codprod == prod) {
                    alvo = &it;
                    break;
                }
        // Adds rather than assigns, as several moves can land on the same row. The ledger's -3
        // shows as 3 returned.
        if (alvo) alvo->devolvido += -m.Fields(4).AsCurrency();
    }
    return d;
}

// Suggests the quantity still open on the row: 10 received with 4 returned gives 6, and 10 with 10
// aborts. The suggestion is not limited by the stock balance; with a balance of 2 it is still 6,
// and ChecaQuantidadeDevolucao refuses it when the balance is enforced.
Currency PropostaDevolucao(const tItemDevolucao &item, Currency saldo)
{
    if (saldo <= Currency() && exigeSaldo()) MsgAlertaAborta(S("Produto com saldo insuficiente."));
    const Currency disponivel = item.quant - item.totalDevolvido;
    if (disponivel <= Currency() && item.totalDevolvido > Currency()) MsgAlertaAborta(S("Já foi devolvido o total disponível."));
    return disponivel.isZero() ? item.quant : disponivel;
}

// Checks one row's quantity against the stock balance, if enforced, and against what the receipt
// still has open. Zero passes and means that the row is not returned; the save leaves such rows
// out.
void ChecaQuantidadeDevolucao(const tItemDevolucao &item, Currency quantidade, Currency saldo)
{
    if (quantidade > saldo && exigeSaldo()) MsgAlertaAborta(S("Produto com saldo insuficiente."));
    if (quantidade < Currency()) MsgAlertaAborta(S("Quantidade não informada ou inválida."));
    if (quantidade > item.quant - item.totalDevolvido) MsgAlertaAborta(S("Quantidade acima do registrado."));
}

// Always inserts a new return under the next number of the counter "COMPRADV", even when d already
// has a code. The limits per row are not checked again here, so ChecaQuantidadeDevolucao has to
// run before.
int SalvarDevolucaoCompra(tDevolucaoCompra &d)
{
    if (d.codcompra <= 0) MsgAlertaAborta(S("Documento fiscal não selecionado."));
    Currency total;
    for (const auto &it : d.itens) total += it.devolvido;
    if (total.isZero()) MsgAlertaAborta(S("Registro de devolução não informado."));
    TransacaoSql t;
    TQuery k;
    SQL_Consulta(QStringLiteral("SELECT estoque, refcia FROM compra WHERE codigo = :c"), {{QStringLiteral("c"), d.codcompra}}, &k);
    const QString destino = k.IsEmpty() ? QString() : k.Fields(0).AsString().trimmed();
    const QString refcia = k.IsEmpty() ? QString() : k.Fields(1).AsString().trimmed();
    const int numero = SQL_PegaNumero(QStringLiteral("COMPRADV"));
    SQL_Executa(QStringLiteral("INSERT INTO compradv (codigo, data, codcompra, posicao, obs, codfil, usuario) VALUES (:n, :d, :c, "
                               "'F', :o, :f, :u)"),
                {{QStringLiteral("n"), numero},
                 {QStringLiteral("d"), QDateTime(d.data.isValid() ? d.data : QDate::currentDate(), QTime(0, 0))},
                 {QStringLiteral("c"), d.codcompra},
                 {QStringLiteral("o"), d.obs},
                 {QStringLiteral("f"), SessaoAtual().codFilial},
                 {QStringLiteral("u"), SessaoAtual().codUsuario}});
    const QDateTime agora = QDateTime::currentDateTime();
    for (const auto &it : d.itens) {
        if (it.devolvido <= Currency()) continue;
        // The goods must leave from where they are kept. Without quantities per location this is
        // the receipt's own stock destination; with them, the location is looked up for each
        // product from its receipt move. The store "L" is the last resort.
        QString local = destino;
        if (tConfig::EST_QUANTLOC()) local = localDoMovimento(refcia, it.codprod);
        if (local.isEmpty()) local = QStringLiteral("L");
        // The negative quantity takes the goods out of stock, and the return's number as the
        // document links the move to compradv. The loading, cancelling and invoicing methods find
        // the moves through that number.
        est_AtuEstoque(it.codprod, QStringLiteral("DF"), QString::number(numero), agora, -it.devolvido, it.grade, it.cor, it.lote,
                       it.custo, Currency(), local, SessaoAtual().codUsuario, QString());
    }
    t.Confirma();
    // Set only after the commit, so an abort on the way leaves the caller's structure without a
    // number that was never saved.
    d.codigo = numero;
    return numero;
}

// Undoes a return by posting the opposite of each of its moves and marking the header "C". Only
// position "F" is accepted, which also stops a second cancellation from putting the goods back
// twice.
void CancelaDevolucaoCompra(int codigo)
{
    TransacaoSql t;
    TQuery c;
    SQL_Consulta(QStringLiteral("SELECT posicao FROM compradv WHERE codigo = :n"), {{QStringLiteral("n"), codigo}}, &c);
    if (c.IsEmpty() || c.Fields(0).AsString().trimmed() != QLatin1String("F"))
        MsgAlertaAborta(S("Cancelamento disponível para devolução em posição \"Fechado\"."));
    TQuery m;
    SQL_Consulta(QStringLiteral("SELECT r.codigo, r.quant, COALESCE(r.grade, 0), COALESCE(r.cor, 0), r.tipo, COALESCE(r.lote, 0), "
                                "d.locdep FROM razaloja r LEFT JOIN razalocdep d ON d.chavepri = r.chavepri WHERE ") + SQL_ProcessoRazao(QStringLiteral(":n")) +
                     QStringLiteral(" AND r.movto = 'DF' ORDER BY r.chavepri"),
                 {{QStringLiteral("n"), QString::number(codigo)}}, &m);
    const QDateTime agora = QDateTime::currentDateTime();
    // The moves are collected first and posted afterwards, so that no posting writes to the ledger
    // while the query over it is still being read.
    QList<std::tuple<int, Currency, int, int, QString, int>> movimentos;
    for (; !m.Eof(); m.Next()) {
        QString local = m.Fields(4).AsString().trimmed();
        // The goods go back to the place they left: the recorded deposit location when quantities
        // are kept per location, else the move's own type.
        if (tConfig::EST_QUANTLOC() && local != QLatin1String("L")) {
            const QString dep = m.Fields(6).AsString().trimmed();
            if (!dep.isEmpty()) local = dep;
        }
        if (local.isEmpty()) local = QStringLiteral("L");
        movimentos << std::make_tuple(m.Fields(0).AsInteger(), m.Fields(1).AsCurrency(), m.Fields(2).AsInteger(),
                                      m.Fields(3).AsInteger(), local, m.Fields(5).AsInteger());
    }
    // The stored quantity is negative, so the sign change makes it an entry: -5 goes back as +5.
    for (const auto &[prod, quant, grade, cor, local, lote] : movimentos)
        est_AtuEstoque(prod, QStringLiteral("DF-"), QString::number(codigo), agora, -quant, grade, cor, lote, Currency(), Currency(),
                       local, SessaoAtual().codUsuario, QString());
    // The cancellation date replaces the return's date, so SqlConsultaDevolucoes finds a cancelled
    // return under the day it was cancelled.
    SQL_Executa(QStringLiteral("UPDATE compradv SET data = :d, posicao = 'C', usuario = :u WHERE codigo = :n"),
                {{QStringLiteral("d"), QDateTime(QDate::currentDate(), QTime(0, 0))},
                 {QStringLiteral("u"), SessaoAtual().codUsuario},
                 {QStringLiteral("n"), codigo}});
    t.Confirma();
}

// Builds the consult's statement for the current branch and refills p with its values, dropping
// whatever p held. The left joins keep a return in the list even when its receipt, supplier, user
// or branch row is absent.
QString SqlConsultaDevolucoes(const tFiltroDevolucoes &f, QList<QPair<QString, QVariant>> &p)
{
    p.clear();
    QString sql = QStringLiteral(
        "SELECT d.codigo, d.data, SUBSTR(k.refcia, 4, 6) AS numero, (SELECT MAX(n.numero) FROM fc_nfref x INNER JOIN fc_nf n "
        "ON n.codigo = x.codnf WHERE x.codvnd = d.codigo AND x.tipo = 'F' AND n.posicao = 'F') AS nf, d.codcompra, d.posicao, "
        "k.fornec AS codfornec, c.nome AS fornecedor, d.usuario AS codusuario, u.nome AS usuario, d.codfil AS codfilial, "
        "fl.nome AS filial FROM compradv d LEFT JOIN compra k ON k.codigo = d.codcompra LEFT JOIN cliente c ON c.codigo = "
        "k.fornec LEFT JOIN usuario u ON u.codigo = d.usuario LEFT JOIN filiais fl ON fl.codigo = d.codfil WHERE d.codfil = :fil "
        "AND d.data BETWEEN :i AND :f");
    p << qMakePair(QStringLiteral("fil"), QVariant(SessaoAtual().codFilial))
      << qMakePair(QStringLiteral("i"), QVariant(QDateTime(f.inicio, QTime(0, 0))))
      << qMakePair(QStringLiteral("f"), QVariant(QDateTime(f.fim, QTime(23, 59, 59))));
    // The optional condition extends the WHERE, so the ORDER BY can only be added after it.
    if (!f.posicao.isEmpty()) CondicaoIgual(sql, p, u"d.posicao", u"p", f.posicao);
    return sql + QStringLiteral(" ORDER BY d.codigo");
}

// Turns one or more returns into the items of a single fiscal note and hands back their supplier.
// Values come from the receipt's items in icompra, scaled to the quantity returned.
QList<tItemNotaDevolucao> ItensNotaDevolucao(const QList<int> &devolucoes, int &fornecedor)
{
    if (devolucoes.isEmpty()) MsgAlertaAborta(S("Registro não selecionado."));
    struct Dev
    {
        int codigo, compra, fornec;
    };
    QList<Dev> lista;
    for (int codigo : devolucoes) {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT d.codcompra, k.fornec FROM compradv d LEFT JOIN compra k ON k.codigo = d.codcompra "
                                    "WHERE d.codigo = :n"),
                     {{QStringLiteral("n"), codigo}}, &q);
        if (q.IsEmpty()) MsgAlertaAborta(S("Registro não encontrado."));
        lista << Dev{codigo, q.Fields(0).AsInteger(), q.Fields(1).AsInteger()};
    }
    // A note has one supplier, so a joint selection must agree on it. Here each return is also
    // tested for a linked note; a single return relies on the check that follows.
    if (lista.size() >= 2) {
        for (const Dev &d : lista)
            if (d.fornec != lista.first().fornec)
                MsgAlertaAborta(S("Foram selecionados fornecedores diferentes. Não será possível prosseguir."));
        for (const Dev &d : lista)
            if (fisco_NfVinculada(d.codigo, QStringLiteral("F")) > 0)
                MsgAlertaAborta(S("Uma das notas selecionadas já tem NF-e referenciada emitida."));
    }
    fisco_ChecaNfVinculada(lista.first().codigo, QStringLiteral("F"), true);
    QList<tItemNotaDevolucao> itens;
    TQuery pc;
    SQL_Consulta(QStringLiteral("SELECT codigo FROM piscof WHERE saida = '07' ORDER BY codigo"), &pc);
    const int piscof = pc.IsEmpty() ? 0 : pc.Fields(0).AsInteger();
    for (const Dev &d : lista) {
        TQuery m;
        // the output regime of the branch's product row (per branch when costs are)
        SQL_Consulta(QStringLiteral("SELECT r.codigo, e.icms_sai, e.un, SUM(r.quant) FROM razaloja r INNER JOIN ") +
                         SQL_TabelaEstoque() + QStringLiteral(" e ON e.codigo = r.codigo WHERE ") + SQL_ProcessoRazao(QStringLiteral(":n")) + QStringLiteral(" AND r.movto = 'DF' GROUP BY r.codigo, e.icms_sai, e.un, "
                                    "e.nome ORDER BY e.nome"),
                     {{QStringLiteral("n"), QString::number(d.codigo)}}, &m);
        for (; !m.Eof(); m.Next()) {
            const int prod = m.Fields(0).AsInteger();
            const Currency q = -m.Fields(3).AsCurrency();
            TQuery i;
            SQL_Consulta(QStringLiteral("SELECT SUM(quant), MAX(unitario), MAX(cst), MAX(basecalc), MAX(icms), MAX(mvast), "
                                        "MAX(basest), MAX(vipi), MAX(ipi), MAX(fator) FROM icompra WHERE codigo = :c AND codprod = :p"),
                         {{QStringLiteral("c"), d.compra}, {QStringLiteral("p"), prod}}, &i);
            // A query of sums without GROUP BY gives exactly one row even if no receipt item
            // matches, so there is no empty test; a zero quantity is caught in parte instead.
            const Currency b = i.Fields(0).AsCurrency();
            // A factor of zero or less counts as 1, which keeps the divisions below valid.
            const Currency f = i.Fields(9).AsCurrency() > Currency() ? i.Fields(9).AsCurrency() : Currency(1);
            // The returned share of a receipt value, rounded to cents. With a value of 240, a
            // factor of 12, a received quantity of 2 and 6 returned: 240 / 12 / 2 * 6 = 60.00.
            // Rates are not scaled; they are copied as they are.
            auto parte = [&](Currency valor) {
                return valor > Currency() && !b.isZero() ? (valor / f / b * q).rounded(2) : Currency();
            };
            tItemNotaDevolucao it;
            it.codprod = prod;
            it.operacao = m.Fields(1).AsString().trimmed() == QLatin1String("F") ? 411 : 202;
            it.pisCofins = piscof;
            it.quant = q;
            it.unitario = i.Fields(1).AsCurrency() / f;
            it.baseIcms = parte(i.Fields(3).AsCurrency());
            it.aliqIcms = i.Fields(4).AsCurrency();
            it.mva = i.Fields(5).AsCurrency();
            it.baseSt = parte(i.Fields(6).AsCurrency());
            it.valorIpi = parte(i.Fields(7).AsCurrency());
            it.aliqIpi = i.Fields(8).AsCurrency();
            it.un = m.Fields(2).AsString().trimmed();
            itens << it;
        }
    }
    // Any element would do, since several returns have been proved to share one supplier; the
    // empty list was refused at the start.
    fornecedor = lista.last().fornec;
    return itens;
}
