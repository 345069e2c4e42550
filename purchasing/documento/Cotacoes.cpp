/*
 * Keeps price quotations: their items, the prices suppliers return by spreadsheet, and the winning
 * price of each item. The position in cotacao is empty while a quotation is open, "A" once settled
 * and "C" when cancelled; saving over a stored quotation and importing prices both demand the open
 * state. Items are edited as a list in memory and stored by SalvaCotacao, which replaces the
 * quotation whole. ExportaPlanilhaCotacao then writes a workbook, ImportaPlanilhaCotacao reads the
 * filled copy into cotpreco, and ApuraCotacao records the winners in cotitens. Writer and reader
 * share fixed cell positions, so a change of layout has to be made in both.
 */
#include "purchasing/documento/Cotacoes.h"

#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/core/Documentos.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/db/StoredProc.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "sales/documento/RotinasVendas.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <xlsxwriter.h>
#include <zip.h>

namespace {

using P = ParametroSql;
// The lock a quotation's computation holds ("COTA").
constexpr qint64 kTravaCotacao = 0x434f5441;
QVariant moeda(Currency c) { return QVariant::fromValue(c); }
int usuario() { return SessaoAtual().codUsuario; }

// An open quotation and one that does not exist both give an empty text, so callers have to look
// at existe to tell them apart.
QString posicaoDe(int numero, bool &existe)
{
    TQuery q;
    existe = SQL_Consulta(QStringLiteral("SELECT posicao FROM cotacao WHERE codigo = :c"), {P{QStringLiteral("c"), numero}}, &q) > 0;
    return existe ? q.Fields(0).AsString().trimmed() : QString();
}

// The product as a new quotation item shows it.
bool leProduto(int codprod, tItemCotacao &it)
{
    TQuery q;
    // The stock is the sum of qtl and qtd over all branches, unlike ItensQtMinimo, which looks at
    // the current branch alone. When the product is not found, the item passed in is left
    // untouched.
    if (SQL_Consulta(QStringLiteral("SELECT e.nome, e.un, e.quantm, (SELECT SUM(COALESCE(t.qtl, 0) + COALESCE(t.qtd, 0)) "
                                    "FROM estqt t WHERE t.codprod = e.codigo) FROM estoque e WHERE e.codigo = :c"),
                     {P{QStringLiteral("c"), codprod}}, &q) == 0)
        return false;
    it.codprod = codprod;
    it.nome = q.Fields(0).AsString().trimmed();
    it.un = q.Fields(1).AsString().trimmed();
    it.quantm = q.Fields(2).AsCurrency();
    it.estoque = q.Fields(3).AsCurrency();
    return true;
}

// The product code identifies an item within the list; the result is -1 when it is absent.
int indiceItem(const QList<tItemCotacao> &itens, int codprod)
{
    for (int i = 0; i < itens.size(); ++i)
        if (itens[i].codprod == codprod) return i;
    return -1;
}

}  // namespace

// Everything other than "A" and "C" reads as open, including the empty position that SalvaCotacao
// writes.
QString TextoPosicaoCotacao(const QString &posicao)
{
    const QString p = posicao.trimmed().toUpper();
    if (p == QLatin1String("A")) return QStringLiteral("Apurado");
    if (p == QLatin1String("C")) return QStringLiteral("Cancelado");
    return QStringLiteral("Aberto");
}

// An unknown number is not refused: the default-built quotation comes back without items.
// Otherwise the header, the items and the references are read in turn through the same query
// object.
tCotacao CarregaCotacao(int numero)
{
    tCotacao c;
    TQuery q;
    if (SQL_Consulta(QStringLiteral("SELECT codigo, data, posicao, obs FROM cotacao WHERE codigo = :c"),
                     {P{QStringLiteral("c"), numero}}, &q) == 0)
        return c;
    c.codigo = q.Fields(0).AsInteger();
    c.data = q.Fields(1).AsDateTime();
    c.posicao = q.Fields(2).AsString().trimmed();
    c.obs = q.Fields(3).AsString().trimmed();
    // Rows of the same product are merged into one item with their quantities added; the MAX calls
    // are there because the other columns are not part of the GROUP BY. The LEFT JOIN keeps an
    // item whose product is no longer in estoque.
    SQL_Consulta(QStringLiteral("SELECT i.codprod, MAX(e.nome), MAX(e.un), MAX(e.quantm), "
                                "(SELECT SUM(COALESCE(t.qtl, 0) + COALESCE(t.qtd, 0)) FROM estqt t WHERE t.codprod = i.codprod), "
                                "SUM(i.qt) FROM cotitens i LEFT JOIN estoque e ON e.codigo = i.codprod WHERE i.codigo = :c "
                                "GROUP BY i.codprod ORDER BY MAX(e.nome), i.codprod"),
                 {P{QStringLiteral("c"), numero}}, &q);
    for (; !q.Eof(); q.Next()) {
        tItemCotacao it;
        it.codprod = q.Fields(0).AsInteger();
        it.nome = q.Fields(1).AsString().trimmed();
        it.un = q.Fields(2).AsString().trimmed();
        it.quantm = q.Fields(3).AsCurrency();
        it.estoque = q.Fields(4).AsCurrency();
        it.qt = q.Fields(5).AsCurrency();
        c.itens << it;
    }
    SQL_Consulta(QStringLiteral("SELECT codprod, refcia, SUM(quant) FROM estrota WHERE cotacao = :c GROUP BY codprod, refcia "
                                "ORDER BY codprod, refcia"),
                 {P{QStringLiteral("c"), numero}}, &q);
    for (; !q.Eof(); q.Next()) {
        tRegistro_CompraListRota r;
        r.CodProd = q.Fields(0).AsInteger();
        r.Refcia = q.Fields(1).AsString().trimmed();
        r.Quant = q.Fields(2).AsCurrency();
        c.referencias << r;
    }
    // A row saved without a quantity takes the total of its references.
    QSet<int> semQuantidade;
    // The set is completed before any quantity is added. Testing for zero inside the next loop
    // would stop after the first reference: an item saved with 0 and references of 4 and 6 has to
    // end at 10, while one saved with 8 stays at 8.
    for (const tItemCotacao &it : std::as_const(c.itens))
        if (it.qt.isZero()) semQuantidade.insert(it.codprod);
    for (const tRegistro_CompraListRota &r : std::as_const(c.referencias)) {
        const int i = indiceItem(c.itens, r.CodProd);
        if (i >= 0 && semQuantidade.contains(r.CodProd)) c.itens[i].qt += r.Quant;
    }
    return c;
}

// A product already in the list is refused when typed, but has its quantity increased when
// importing. An unknown product is refused in both cases, which also ends an import.
void IncluiItemCotacao(QList<tItemCotacao> &itens, int codprod, Currency quant, bool importando)
{
    const int i = indiceItem(itens, codprod);
    if (i >= 0) {
        if (!importando) Aviso(QStringLiteral("Item já informado."));
        itens[i].qt += quant;
        return;
    }
    tItemCotacao it;
    if (!leProduto(codprod, it)) Aviso(QStringLiteral("Não há mercadoria registrada com o código ") + QString::number(codprod));
    it.qt = quant;
    itens << it;
}

void AplicaItensPedidoTemp(QList<tItemCotacao> &itens)
{
    for (int k = 0; k < ListaItensPedidoTemp().size(); ++k) {
        // Makes entry k the current one, which ItemPedidoTempAtual then returns; the two calls
        // belong together and in this order.
        LerItemPedidoTemp(k);
        const tRegistro_CompraPedido &r = ItemPedidoTempAtual();
        Currency quant = r.Quant;
        const int i = indiceItem(itens, r.Codigo);
        // The old item is taken out first because IncluiItemCotacao refuses a duplicate when
        // importando is false. With 5 in the list and 3 arriving, option "A" gives 8 and any other
        // option gives 3. The item moves to the end of the list either way.
        if (i >= 0) {
            if (r.Opcao.trimmed().toUpper() == QLatin1String("A")) quant += itens[i].qt;
            itens.removeAt(i);
        }
        IncluiItemCotacao(itens, r.Codigo, quant, false);
    }
}

// Readings without a positive product code are skipped, and repeated readings of a product add up:
// three of 2 give one item of 6.
void ImportaItensColetor(QList<tItemCotacao> &itens, const QList<tEst_ItensColetor> &registros)
{
    for (const tEst_ItensColetor &r : registros)
        if (r.codigo > 0) IncluiItemCotacao(itens, r.codigo, r.quantidade, true);
}

// A number of 0 or less takes a new one from the sequence; a positive number without a stored
// quotation is kept and used as it is. Removal and rewriting share one transaction, so an
// exception before Confirma does not leave the quotation half stored. Returns the number it was
// saved under.
int SalvaCotacao(int numero, const QString &obs, const QList<tItemCotacao> &itens,
                 const QList<tRegistro_CompraListRota> &referencias, int encomenda, bool somenteComQuantidade)
{
    if (itens.isEmpty()) Aviso(QStringLiteral("Não é possível finalizar.\nRegistro não encontrado."));
    TransacaoSql t;
    if (numero > 0) {
        bool existe = false;
        const QString pos = posicaoDe(numero, existe);
        // Settled and cancelled quotations both have a non-empty position, so this one test
        // protects them from being overwritten.
        if (existe && !pos.isEmpty()) Aviso(QStringLiteral("Função disponível apenas para cotação em Aberto."));
    } else {
        numero = SQL_PegaNumero(QStringLiteral("COTACAO"));
    }
    MsgStatus(QStringLiteral("Removendo os dados anteriores..."));
    const ParametrosSql n{P{QStringLiteral("c"), numero}};
    // The three tables are emptied for this number and written again, so items taken out of the
    // list disappear from the database. Winners kept in cotitens go with them.
    SQL_Executa(QStringLiteral("DELETE FROM cotacao WHERE codigo = :c"), n);
    SQL_Executa(QStringLiteral("DELETE FROM cotitens WHERE codigo = :c"), n);
    SQL_Executa(QStringLiteral("DELETE FROM estrota WHERE cotacao = :c"), n);
    const QString agora = Dados().dialeto().agora();
    // The same expression fills data and dtstatus, so the quotation's date is that of its latest
    // save. The position is written as an empty text, the open state that posicaoDe reports, and
    // the remark is cut to 40 characters.
    SQL_Executa(QStringLiteral("INSERT INTO cotacao (codigo, data, posicao, obs, dtstatus, useratu) VALUES (:c, %1, '', :o, %1, :u)")
                    .arg(agora),
                {P{QStringLiteral("c"), numero}, P{QStringLiteral("o"), obs.trimmed().left(40)}, P{QStringLiteral("u"), usuario()}});
    MsgStatus(QStringLiteral("Aguarde, atualizando os itens..."));
    for (const tItemCotacao &it : itens) {
        // With the flag set, an item of zero or negative quantity is left out, and its references
        // with it, because they are written further down in the same pass.
        if (somenteComQuantidade && it.qt <= Currency()) continue;
        SQL_Executa(QStringLiteral("INSERT INTO cotitens (codigo, codprod, qt) VALUES (:c, :p, :q)"),
                    {{QStringLiteral("c"), numero}, {QStringLiteral("p"), it.codprod}, {QStringLiteral("q"), moeda(it.qt)}});
        // References are saved under their item, so one whose product is not in the list is
        // dropped. A blank reference is stored as "LOCAL".
        for (const tRegistro_CompraListRota &r : referencias)
            if (r.CodProd == it.codprod)
                SQL_Executa(QStringLiteral("INSERT INTO estrota (cotacao, codprod, refcia, quant) VALUES (:c, :p, :r, :q)"),
                            {{QStringLiteral("c"), numero}, {QStringLiteral("p"), it.codprod},
                             {QStringLiteral("r"), r.Refcia.trimmed().isEmpty() ? QStringLiteral("LOCAL") : r.Refcia.trimmed()},
                             {QStringLiteral("q"), moeda(r.Quant)}});
    }
    // Ties the order to the quotation inside the same transaction, so the link is not confirmed
    // without the quotation it points to.
    if (encomenda > 0)
        SQL_Executa(QStringLiteral("UPDATE estencomenda SET cotacao = :c WHERE codigo = :e"),
                    {P{QStringLiteral("c"), numero}, P{QStringLiteral("e"), encomenda}});
    t.Confirma();
    MsgStatus();
    return numero;
}

// Lists the products at or below their minimum in the current branch with a suggested quantity. In
// estoque, 1 keeps only positive stock and 2 also admits zero; in filtro, 1 reads codigo as a
// group and 2 as a subgroup. Other values add no condition.
QList<tItemCotacao> ItensQtMinimo(int estoque, int filtro, int codigo)
{
    ParametrosSql params{P{QStringLiteral("f"), SessaoAtual().codFilial}};
    // Products with a minimum of 0 are left out; otherwise each one without stock would qualify,
    // since 0 <= 0.
    QString onde = QStringLiteral(" AND e.quantm > 0 AND COALESCE(t.qtl, 0) + COALESCE(t.qtd, 0) <= e.quantm ");
    if (estoque == 1) onde += QStringLiteral(" AND COALESCE(t.qtl, 0) + COALESCE(t.qtd, 0) > 0 ");
    if (estoque == 2) onde += QStringLiteral(" AND COALESCE(t.qtl, 0) + COALESCE(t.qtd, 0) >= 0 ");
    if (filtro == 1 || filtro == 2) {
        onde += filtro == 1 ? QStringLiteral(" AND g.codigo = :g ") : QStringLiteral(" AND s.codigo = :g ");
        params << P{QStringLiteral("g"), codigo};
    }
    TQuery q;
    // The inner join on estqt leaves out products that have no stock row in this branch.
    SQL_Consulta(QStringLiteral("SELECT e.codigo, e.nome, e.un, t.qtl, t.qtd, e.quantm, e.quantmax FROM estoque e "
                                "INNER JOIN estqt t ON t.codprod = e.codigo AND t.codfil = :f "
                                "INNER JOIN subgrupo s ON s.codigo = e.subgrupo INNER JOIN grupo g ON g.codigo = s.grupo "
                                "WHERE e.situacao <> 'I' AND e.situacaocompra <> 'I'") +
                     onde + QStringLiteral(" ORDER BY e.nome, e.codigo"),
                 params, &q);
    QList<tItemCotacao> itens;
    for (; !q.Eof(); q.Next()) {
        tItemCotacao it;
        it.codprod = q.Fields(0).AsInteger();
        it.nome = q.Fields(1).AsString().trimmed();
        it.un = q.Fields(2).AsString().trimmed();
        it.estoque = q.Fields(3).AsCurrency() + q.Fields(4).AsCurrency();
        it.quantm = q.Fields(5).AsCurrency();
        const Currency maximo = q.Fields(6).AsCurrency();
        // Fills the stock up to the maximum, counting negative stock as zero: a maximum of 10
        // gives 7 with 3 in stock, 10 with -4, and 0 with 12. Without a maximum the quantity keeps
        // its default.
        if (maximo > Currency()) {
            const Currency falta = maximo - (it.estoque > Currency() ? it.estoque : Currency());
            it.qt = falta > Currency() ? falta : Currency();
        }
        itens << it;
    }
    return itens;
}

// --- consult ------------------------------------------------------------------------

QString SqlConsultaCotacoes(ParametrosSql &params, const QDate &inicio, const QDate &fim)
{
    // Quotations are dated with the moment of saving, so the period has to reach the last second
    // of the final day to include it.
    params << P{QStringLiteral("d1"), QDateTime(inicio, QTime(0, 0, 0))} << P{QStringLiteral("d2"), QDateTime(fim, QTime(23, 59, 59))};
    return QStringLiteral("SELECT c.codigo, c.data, c.posicao, c.obs, c.dtstatus, %1 AS operador FROM cotacao c "
                          "LEFT JOIN usuario u ON u.codigo = c.useratu WHERE c.data BETWEEN :d1 AND :d2 ORDER BY c.codigo")
        .arg(Dialeto::concatena({Dialeto::comoTexto(QStringLiteral("c.useratu")), QStringLiteral("'.'"), QStringLiteral("u.nome")}));
}

namespace {
// Each product's greatest barcode that is not an "F" code.
const QString kEan = QStringLiteral(
    "LEFT JOIN (SELECT codigo, MAX(ean) AS ean FROM estcod WHERE ean NOT LIKE 'F%' GROUP BY codigo) cb ON cb.codigo = e.codigo ");
}  // namespace

// Without comVenda the price column stays in the result as a typed null, so the caller meets the
// same columns in both cases. The barcode join refers to the alias e and must therefore follow the
// join of estoque.
int ConsultaListagemCotacao(int numero, bool comVenda, TQuery &q)
{
    return SQL_Consulta(QStringLiteral("SELECT i.codprod AS CODIGO, e.nome AS NOME, %1 AS VENDA, e.un AS UN, i.qt AS QUANT, "
                                       "cb.ean AS EAN FROM cotitens i INNER JOIN estoque e ON e.codigo = i.codprod ")
                                .arg(comVenda ? QStringLiteral("e.venda") : QStringLiteral("CAST(NULL AS NUMERIC(18,4))")) +
                            kEan + QStringLiteral("WHERE i.codigo = :c ORDER BY e.nome, i.codprod"),
                        {P{QStringLiteral("c"), numero}}, &q);
}

// Gives one row per stored price, the cheapest first within each product. The LEFT JOINs keep a
// price whose item, supplier or city is not found, with those columns null.
int ConsultaPrecosCotacao(int numero, TQuery &q)
{
    return SQL_Consulta(
        QStringLiteral("SELECT p.codprod AS CODPROD, e.nome AS NOME, %1 AS FORNECEDOR, cid.uf AS ESTADO, p.preco AS PRECO, "
                       "i.qt AS QUANT FROM cotpreco p INNER JOIN estoque e ON e.codigo = p.codprod "
                       "LEFT JOIN cotitens i ON i.codigo = p.codigo AND i.codprod = p.codprod "
                       "LEFT JOIN cliente f ON f.codigo = p.fornec LEFT JOIN cidades cid ON cid.codigo = f.municipio "
                       "WHERE p.codigo = :c ORDER BY e.nome, p.codprod, p.preco, p.fornec")
            .arg(Dialeto::concatena({Dialeto::comoTexto(QStringLiteral("p.fornec")), QStringLiteral("'.'"), QStringLiteral("f.nome")})),
        {P{QStringLiteral("c"), numero}}, &q);
}

// Returns the items for which no supplier has a row in cotpreco. The stock is summed per product
// in a subquery before joining, so a product with rows in several branches still comes out once
// per item.
int ConsultaItensNaoCotados(int numero, TQuery &q)
{
    ParametrosSql params{P{QStringLiteral("c"), numero}};
    QString onde;
    if (!SessaoAtual().variasFiliais) {
        // The parameter is added together with the condition that names it. Sessions with
        // variasFiliais see the stock of all branches, others that of their own.
        onde = QStringLiteral(" WHERE codfil = :fil");
        params << P{QStringLiteral("fil"), SessaoAtual().codFilial};
    }
    return SQL_Consulta(QStringLiteral("SELECT e.codigo AS CODIGO, e.nome AS NOME, COALESCE(s.estoque, 0) AS ESTOQUE, e.venda AS VENDA "
                                       "FROM cotitens i INNER JOIN estoque e ON e.codigo = i.codprod "
                                       "LEFT JOIN (SELECT codprod, SUM(COALESCE(qtl, 0) + COALESCE(qtd, 0)) AS estoque FROM estqt%1 "
                                       "GROUP BY codprod) s ON s.codprod = e.codigo "
                                       "WHERE i.codigo = :c AND NOT EXISTS (SELECT 1 FROM cotpreco p WHERE p.codigo = i.codigo "
                                       "AND p.codprod = i.codprod) ORDER BY e.nome, e.codigo")
                            .arg(onde),
                        params, &q);
}

// The position is checked twice: first for an early refusal, then inside the transaction, after
// the lock where the dialect has one. If it has changed in between, for instance because another
// workstation settled the quotation, the run stops before writing anything.
void ApuraCotacao(int numero)
{
    bool existe = false;
    const QString pos = posicaoDe(numero, existe);
    if (!existe || pos == QLatin1String("A")) Aviso(QStringLiteral("Registro de cotação não selecionado ou já apurado."));
    if (pos == QLatin1String("C")) Aviso(QStringLiteral("Cotação cancelada não pode ser apurada."));
    RegistraRotinasVendas();
    MsgStatus(QStringLiteral("Aguarde, inicializando transação..."));
    TransacaoSql t;
    const QString trava = Dados().dialeto().travaExclusiva(kTravaCotacao);
    // A dialect may give no lock statement; the empty text is then skipped, not executed.
    if (!trava.isEmpty()) SQL_Executa(trava);
    if (posicaoDe(numero, existe) != pos) Aviso(QStringLiteral("Registro de cotação não selecionado ou já apurado."));
    MsgStatus(QStringLiteral("Aguarde, processando apuração..."));
    // The position is set before the winners are worked out, but both belong to one transaction,
    // so "A" is not confirmed if the computation fails.
    SQL_Executa(QStringLiteral("UPDATE cotacao SET posicao = 'A', dtstatus = %1, useratu = :u WHERE codigo = :c")
                    .arg(Dados().dialeto().agora()),
                {P{QStringLiteral("u"), usuario()}, P{QStringLiteral("c"), numero}});
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codprod, pganhador FROM cotitens WHERE codigo = :c ORDER BY codprod"),
                 {P{QStringLiteral("c"), numero}}, &q);
    tStoredProc sp;
    for (; !q.Eof(); q.Next()) {
        const int produto = q.Fields(0).AsInteger();
        const Currency atual = q.Fields(1).AsCurrency();
        // One procedure object serves all items, so the previous result is closed before the next
        // product's parameters are set.
        sp.Close();
        sp.SetProcedureName(QStringLiteral("usp_CotChecaPrecoGanhador"));
        sp.SetParams({numero, produto});
        sp.Open();
        TDataSet &r = sp.DataSet();
        // An empty result leaves the item's winner columns as they were.
        if (r.IsEmpty()) continue;
        const int fornec = r.Fields(0).AsInteger();
        const Currency preco = r.Fields(1).AsCurrency();
        // A recorded winner gives way only to a strictly lower price: 5.00 stays against 5.00 and
        // is replaced by 4.90. A recorded price of zero means there is no winner yet.
        if (!atual.isZero() && atual <= preco) continue;
        SQL_Executa(QStringLiteral("UPDATE cotitens SET fganhador = :f, pganhador = :p WHERE codigo = :c AND codprod = :d"),
                    {{QStringLiteral("f"), fornec}, {QStringLiteral("p"), moeda(preco)}, {QStringLiteral("c"), numero},
                     {QStringLiteral("d"), produto}});
    }
    t.Confirma();
    MsgStatus();
}

// Open and settled quotations can both be cancelled. Just the header row changes; items and prices
// remain stored.
void CancelaCotacao(int numero)
{
    bool existe = false;
    const QString pos = posicaoDe(numero, existe);
    if (!existe) Aviso(QStringLiteral("Registro não selecionado."));
    if (pos == QLatin1String("C")) Aviso(QStringLiteral("Cotação já se encontra cancelada."));
    TransacaoSql t;
    SQL_Executa(QStringLiteral("UPDATE cotacao SET dtstatus = %1, useratu = :u, posicao = 'C' WHERE codigo = :c")
                    .arg(Dados().dialeto().agora()),
                {P{QStringLiteral("u"), usuario()}, P{QStringLiteral("c"), numero}});
    t.Confirma();
}

// --- spreadsheet ----------------------------------------------------------------------

namespace {

// Pads with zeros to six digits, so 42 becomes 000042; longer numbers are kept whole.
QString seis(int n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); }

// The firm header of cell A1.
QString cabecalhoPlanilha()
{
    // The firm's name has to stay first in this text: ImportaPlanilhaCotacao accepts a sheet only
    // when cell A1 begins with the name held in the session.
    const Sessao &s = SessaoAtual();
    const tContribuinte::Dados &d = s.contribuinte.dados();
    const QString nome = s.nomeEmpresa.trimmed().isEmpty() ? d.fantasia.trimmed() : s.nomeEmpresa.trimmed();
    return nome + QLatin1Char('\n') + d.endereco.trimmed() + QLatin1Char(' ') + d.numero.trimmed() + QStringLiteral(" - ") +
           d.bairro.trimmed() + QLatin1Char('\n') + d.cidade.trimmed() + QStringLiteral(" - ") + d.uf.trimmed() +
           QStringLiteral(" - CEP: ") + d.cep.trimmed() + QLatin1Char('\n') + QStringLiteral("Tel.: ") + d.fone.trimmed() +
           QStringLiteral(" :: ") + d.email.trimmed().toLower();
}

QByteArray u8(const QString &s) { return s.toUtf8(); }

}  // namespace

QString NomePlanilhaCotacao(int numero) { return QStringLiteral("COT") + seis(numero) + QStringLiteral(".xlsx"); }

// Lays out the firm header in the first row, the quotation number and the supplier's document in
// the second, titles in the third and the items from the fourth on, with the price column left
// empty for the supplier. LePlanilhaCotacao depends on these positions. Returns the full path of
// the file written.
QString ExportaPlanilhaCotacao(int numero, const QString &pasta)
{
    TQuery q;
    // The barcode comes from a subselect because joining estcod would repeat the item for each of
    // its codes and inflate SUM(i.qt).
    SQL_Consulta(QStringLiteral("SELECT i.codprod, MAX(e.nome), MAX(e.un), SUM(i.qt), "
                                "(SELECT MAX(b.ean) FROM estcod b WHERE b.codigo = i.codprod AND b.ean NOT LIKE 'F%') "
                                "FROM cotitens i INNER JOIN estoque e ON e.codigo = i.codprod WHERE i.codigo = :c "
                                "GROUP BY i.codprod ORDER BY MAX(e.nome), i.codprod"),
                 {P{QStringLiteral("c"), numero}}, &q);
    const QString caminho = QDir(pasta).filePath(NomePlanilhaCotacao(numero));
    const QByteArray arquivo = QFile::encodeName(caminho);
    lxw_workbook *wb = workbook_new(arquivo.constData());
    if (!wb) Aviso(QStringLiteral("Não foi possível gravar a planilha ") + caminho + QStringLiteral("."));
    const QByteArray nomeFolha = u8(QStringLiteral("Cotação nº ") + seis(numero));
    lxw_worksheet *ws = workbook_add_worksheet(wb, nomeFolha.constData());
    // Creates one format owned by the workbook, which releases it on closing. A null mask leaves
    // the number format at its default.
    auto formato = [wb](const char *mascara, bool cinza, bool quebra = false) {
        lxw_format *f = workbook_add_format(wb);
        format_set_font_name(f, "Tahoma");
        if (mascara) format_set_num_format(f, mascara);
        if (cinza) {
            format_set_bg_color(f, 0xEEEEEE);
            format_set_pattern(f, LXW_PATTERN_SOLID);
        }
        if (quebra) format_set_text_wrap(f);
        return f;
    };
    // Masks as Excel stores them (a Brazilian Excel shows "." and "," swapped).
    const char *kInteiro = "#,###,###,###,##0_);(#,###,###,###,##0)";
    const char *kDecimal = "#,###,###,###,##0.000_);(#,###,###,###,##0.000)";
    const char *kPreco = "#,###,###,###,##0.00_);(#,###,###,###,##0.00)";
    lxw_format *texto = formato(nullptr, false), *cab = formato(nullptr, false, true);
    lxw_format *numeroFmt = formato("_00000000_);(00000000)", false);
    const double larguras[] = {9, 14, 60, 4, 12, 11};
    for (int c = 0; c < 6; ++c) worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), larguras[c], nullptr);
    worksheet_merge_range(ws, 0, 0, 0, 5, u8(cabecalhoPlanilha()).constData(), cab);
    worksheet_set_row(ws, 0, 60, nullptr);
    worksheet_write_string(ws, 1, 0, "Número: ", texto);
    worksheet_write_number(ws, 1, 1, numero, numeroFmt);
    worksheet_write_string(ws, 1, 2, "CNPJ Empresa:", texto);
    // The importer looks the supplier up by what the supplier types here, and refuses the sheet
    // while this text is unchanged. In a merged range the value belongs to the first cell, so it
    // is read back from column 3.
    worksheet_merge_range(ws, 1, 3, 1, 5, "00.000.000/0000-00", texto);
    const char *titulos[] = {"Código", "Cód.Barras", "Descrição", "Un.", "Quantidade", "Preço"};
    for (int c = 0; c < 6; ++c) worksheet_write_string(ws, 2, lxw_col_t(c), titulos[c], texto);
    lxw_format *fmt[2][4];
    // The first index is the row's shading, grey for 0; the second picks plain text, whole
    // quantity, quantity with three decimals, or price.
    for (int z = 0; z < 2; ++z) {
        fmt[z][0] = formato(nullptr, z == 0);
        fmt[z][1] = formato(kInteiro, z == 0);
        fmt[z][2] = formato(kDecimal, z == 0);
        fmt[z][3] = formato(kPreco, z == 0);
    }
    int linha = 3;
    const int total = q.RecordCount();
    for (; !q.Eof(); q.Next(), ++linha) {
        const int z = (linha - 3) % 2;
        // Units containing "UN" are shown without decimals. This affects the display only, as the
        // cell still receives the full quantity.
        const bool un = q.Fields(2).AsString().trimmed().toUpper().contains(QLatin1String("UN"));
        worksheet_write_number(ws, lxw_row_t(linha), 0, q.Fields(0).AsInteger(), fmt[z][0]);
        worksheet_write_string(ws, lxw_row_t(linha), 1, u8(q.Fields(4).AsString().trimmed()).constData(), fmt[z][0]);
        worksheet_write_string(ws, lxw_row_t(linha), 2, u8(q.Fields(1).AsString().trimmed()).constData(), fmt[z][0]);
        worksheet_write_string(ws, lxw_row_t(linha), 3, u8(q.Fields(2).AsString().trimmed()).constData(), fmt[z][0]);
        worksheet_write_number(ws, lxw_row_t(linha), 4, q.Fields(3).AsCurrency().toDouble(), fmt[z][un ? 1 : 2]);
        // The cell has no value but carries the price mask, so what the supplier types appears
        // with two decimals. The library ignores blank cells that have no format.
        worksheet_write_blank(ws, lxw_row_t(linha), 5, fmt[z][3]);
        // linha - 2 is the number of items written so far: the first of 4 items, on row 3, shows
        // 25 %.
        if (total > 0)
            MsgStatus(QStringLiteral("Aguarde, exportando itens [ ") + CurrToStr2(Currency::fromDouble(100.0 * (linha - 2) / total), 2) +
                      QStringLiteral(" % ] ..."));
    }
    MsgStatus(QStringLiteral("Aguarde, salvando..."));
    // The file is put together and written at this point, so a full disk or a locked file shows up
    // only in this result. The call also frees the workbook and its formats, which must not be
    // used afterwards.
    const lxw_error erro = workbook_close(wb);
    MsgStatus();
    if (erro != LXW_NO_ERROR) Aviso(QStringLiteral("Não foi possível gravar a planilha ") + caminho + QStringLiteral("."));
    return caminho;
}

namespace {

// One entry of the archive, at most `limite` bytes; empty when missing.
QByteArray entrada(zip_t *z, const char *nome, bool &ok, zip_uint64_t limite = 64u << 20)
{
    // ok stays false on every early return, which separates a missing entry from one that is
    // present but empty. The declared size is compared with the limit, 64 MiB by default, before
    // the buffer is allocated.
    ok = false;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(z, nome, ZIP_FL_NOCASE, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > limite) return {};
    zip_file_t *f = zip_fopen(z, nome, ZIP_FL_NOCASE);
    if (!f) return {};
    QByteArray dados(qsizetype(st.size), Qt::Uninitialized);
    const zip_int64_t lidos = zip_fread(f, dados.data(), st.size);
    zip_fclose(f);
    // A read shorter than the declared size counts as a failure, since the rest of the buffer
    // would be uninitialised.
    if (lidos != zip_int64_t(st.size)) return {};
    ok = true;
    return dados;
}

// "B12" -> column 1, row 11.
bool referencia(const QString &ref, int &col, int &lin)
{
    // Letters are digits in base 26 with A as 1: "AB" gives 1 * 26 + 2 = 28, which is column 27
    // when counted from zero. A reference without letters ends at column -1 and one without digits
    // fails toInt, so both return false.
    col = 0;
    int i = 0;
    while (i < ref.size() && ref[i].isLetter()) col = col * 26 + (ref[i++].toUpper().unicode() - 'A' + 1);
    bool ok = false;
    lin = ref.mid(i).toInt(&ok) - 1;
    --col;
    return ok && col >= 0 && lin >= 0;
}

// Text formatted in parts is split over several t elements; joining them in order restores the
// whole string.
QString textoDe(const QDomElement &si)
{
    QString t;
    const QDomNodeList ts = si.elementsByTagName(QStringLiteral("t"));
    for (int i = 0; i < ts.size(); ++i) t += ts.at(i).toElement().text();
    return t;
}

}  // namespace

// Follows the parts of the xlsx package: the workbook names the first sheet and its relation, the
// relations give the part that holds it, and the shared strings supply its texts. A false result
// means the package could not be read; whether the content is a usable quotation is left to the
// caller. p is reset at the start.
bool LePlanilhaCotacao(const QString &arquivo, tPlanilhaCotacao &p)
{
    p = tPlanilhaCotacao();
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &erro);
    if (!z) return false;
    // Closes the archive on every way out of the function; zip_discard does so without writing
    // anything back.
    struct Fecha
    {
        zip_t *z;
        ~Fecha() { zip_discard(z); }
    } fecha{z};
    bool ok = false;
    QDomDocument livro, rels, folha, partilhados;
    // entrada sets ok while the left side is evaluated and the right side tests it afterwards, so
    // the two operands cannot be swapped.
    if (!livro.setContent(entrada(z, "xl/workbook.xml", ok)) || !ok) return false;
    const QDomElement primeira = livro.elementsByTagName(QStringLiteral("sheet")).at(0).toElement();
    if (primeira.isNull()) return false;
    p.nomePlanilha = primeira.attribute(QStringLiteral("name"));
    const QString rid = primeira.attribute(QStringLiteral("r:id"));
    // Kept as the target when the relations cannot be read or do not list the sheet's id.
    QString alvo = QStringLiteral("worksheets/sheet1.xml");
    if (rels.setContent(entrada(z, "xl/_rels/workbook.xml.rels", ok)) && ok) {
        const QDomNodeList rs = rels.elementsByTagName(QStringLiteral("Relationship"));
        for (int i = 0; i < rs.size(); ++i)
            if (rs.at(i).toElement().attribute(QStringLiteral("Id")) == rid) alvo = rs.at(i).toElement().attribute(QStringLiteral("Target"));
    }
    // A target may be absolute within the package, "/xl/worksheets/sheet1.xml", or relative to the
    // xl folder. Archive entries have no leading slash, so both forms end up as
    // "xl/worksheets/sheet1.xml".
    if (alvo.startsWith(QLatin1Char('/'))) alvo = alvo.mid(1);
    else alvo = QStringLiteral("xl/") + alvo;
    QStringList textos;
    // A missing shared-strings part is not an error, because a sheet may hold its texts inline.
    if (partilhados.setContent(entrada(z, "xl/sharedStrings.xml", ok)) && ok) {
        const QDomNodeList sis = partilhados.elementsByTagName(QStringLiteral("si"));
        for (int i = 0; i < sis.size(); ++i) textos << textoDe(sis.at(i).toElement());
    }
    const QByteArray nomeFolha = alvo.toUtf8();
    if (!folha.setContent(entrada(z, nomeFolha.constData(), ok)) || !ok) return false;

    // Keyed by row and column, both from zero. Cells absent from the file need no special care,
    // because looking them up gives an empty text.
    QHash<QPair<int, int>, QString> celulas;
    const QDomNodeList cs = folha.elementsByTagName(QStringLiteral("c"));
    for (int i = 0; i < cs.size(); ++i) {
        const QDomElement c = cs.at(i).toElement();
        int col = 0, lin = 0;
        if (!referencia(c.attribute(QStringLiteral("r")), col, lin) || col > 5) continue;
        const QString tipo = c.attribute(QStringLiteral("t"));
        QString v;
        // Type "inlineStr" carries its own text, "s" holds an index into the shared strings, and
        // other types hold the value itself. An index outside the list gives an empty text.
        if (tipo == QLatin1String("inlineStr")) v = textoDe(c.firstChildElement(QStringLiteral("is")));
        else {
            v = c.firstChildElement(QStringLiteral("v")).text();
            if (tipo == QLatin1String("s")) v = textos.value(v.toInt());
        }
        celulas.insert({lin, col}, v);
    }
    p.cabecalho = celulas.value({0, 0});
    // Read as a double because the file may hold the number in a form such as 42.0. Text that is
    // not a number gives 0, which the import refuses.
    p.numero = int(celulas.value({1, 1}).toDouble());
    p.documento = celulas.value({1, 3});
    // The items end at the first row whose first column is not a number of at least 1, so rows
    // below a gap are not read.
    for (int lin = 3;; ++lin) {
        bool num = false;
        const double codigo = celulas.value({lin, 0}).trimmed().toDouble(&num);
        if (!num || codigo < 1) break;
        tPlanilhaCotacao::Linha l;
        l.codprod = int(codigo);
        // An empty or non-numeric price becomes 0, which the import treats as not quoted.
        l.preco = Currency::fromDouble(celulas.value({lin, 5}).trimmed().toDouble());
        p.linhas << l;
    }
    return true;
}

// Checks the file, the firm, the supplier and the quotation before asking, and writes only after
// the answer. An empty confirma imports without asking; a negative answer throws EAbort with
// nothing written. Returns how many prices were stored.
int ImportaPlanilhaCotacao(const QString &arquivo, const std::function<bool(const QString &)> &confirma)
{
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo)) Aviso(QStringLiteral("Arquivo não selecionado ou inválido."));
    MsgStatus(QStringLiteral("Aguarde, verificando arquivo..."));
    tPlanilhaCotacao p;
    const bool lida = LePlanilhaCotacao(arquivo, p);
    MsgStatus();
    const QString firma = SessaoAtual().nomeEmpresa.trimmed();
    // A sheet whose header does not start with this firm's name is turned away, as is any sheet
    // while the session has no firm name.
    if (!lida || p.numero == 0 || firma.isEmpty() || !p.cabecalho.trimmed().startsWith(firma, Qt::CaseInsensitive))
        Aviso(QStringLiteral("Arquivo inválido."));

    const QString documento = FormataCpfCnpj(soNumero(p.documento));
    TQuery q;
    const bool modelo = documento == QLatin1String("00.000.000/0000-00") || documento == QLatin1String("000.000.000-00");
    // The query must stay last in the condition: it runs only for a usable document, and its row
    // supplies the supplier read below. If several records share the document, the lowest code is
    // taken.
    if (modelo || soNumero(documento).isEmpty() ||
        SQL_Consulta(QStringLiteral("SELECT codigo, nome FROM cliente WHERE cpfcgc = :d ORDER BY codigo"),
                     {P{QStringLiteral("d"), documento}}, &q) == 0)
        Aviso(QStringLiteral("CPF/CNPJ do fornecedor não informado ou não cadastrado (\"") + p.documento.trimmed() +
              QStringLiteral("\")."));
    const int fornec = q.Fields(0).AsInteger();
    const QString nomeFornec = q.Fields(1).AsString().trimmed();

    bool existe = false;
    const QString pos = posicaoDe(p.numero, existe);
    if (!existe) Aviso(QStringLiteral("Cotação nº ") + QString::number(p.numero) + QStringLiteral(" não encontrada."));
    if (!pos.isEmpty()) Aviso(QStringLiteral("Função disponível apenas para cotação em Aberto."));

    const QString pergunta = QStringLiteral("Confirma importação de preços para Cotação nº %1?\nFornecedor: ")
                                 .arg(p.numero, 4, 10, QLatin1Char('0')) +
                             nomeFornec;
    if (confirma && !confirma(pergunta)) throw EAbort();

    MsgStatus(QStringLiteral("Aguarde, processando..."));
    TransacaoSql t;
    // Read again because the question may have stayed open for a while, and the quotation may have
    // been settled or cancelled meanwhile.
    if (!posicaoDe(p.numero, existe).isEmpty()) Aviso(QStringLiteral("Função disponível apenas para cotação em Aberto."));
    QSet<int> produtos;
    SQL_Consulta(QStringLiteral("SELECT codprod FROM cotitens WHERE codigo = :c"), {P{QStringLiteral("c"), p.numero}}, &q);
    for (; !q.Eof(); q.Next()) produtos.insert(q.Fields(0).AsInteger());
    int gravados = 0;
    for (const tPlanilhaCotacao::Linha &l : std::as_const(p.linhas)) {
        // Lines without a price are passed over before anything is deleted, so a partly filled
        // sheet leaves this supplier's earlier prices for those items in place.
        if (l.preco <= Currency()) continue;
        // One priced product from outside the quotation stops the whole import; prices already
        // written in this run are not confirmed.
        if (!produtos.contains(l.codprod))
            Aviso(QStringLiteral("Produto %1 não pertence à cotação nº %2.").arg(l.codprod).arg(p.numero));
        const ParametrosSql chave{P{QStringLiteral("c"), p.numero}, P{QStringLiteral("p"), l.codprod},
                                  P{QStringLiteral("f"), fornec}};
        // Replaces this supplier's earlier price for the product, so importing the same sheet
        // twice still leaves one row.
        SQL_Executa(QStringLiteral("DELETE FROM cotpreco WHERE codigo = :c AND codprod = :p AND fornec = :f"), chave);
        ParametrosSql ins = chave;
        // Prices are stored with three decimals: 12.3456 is kept as 12.346.
        ins << P{QStringLiteral("v"), moeda(l.preco.rounded(3))};
        SQL_Executa(QStringLiteral("INSERT INTO cotpreco (codigo, codprod, fornec, preco) VALUES (:c, :p, :f, :v)"), ins);
        ++gravados;
    }
    t.Confirma();
    MsgStatus();
    return gravados;
}
