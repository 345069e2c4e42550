/*
 * Repairs stock ledger and purchase data in place: each script reads a working set and updates it
 * row by row, except the last-date script, which leaves the whole job to two SQL statements. The
 * scope of a transaction differs on purpose: one product when balances are rebuilt, one item when
 * costs are rewritten, the entire run when transfer rows are numbered. The cost script works only
 * after a calculator has been installed, and that calculator lives in a function-local static
 * shared by the setter, the test and the script. Balance work is confined to rows without a lot,
 * in the ledger and in the balance table alike.
 */
#include "maintenance/scripts/ScriptsRazao.h"
#include "maintenance/scripts/ParametrosScripts.h"

#include "bank_slips/BolTexto.h"
#include "frame/core/Conversoes.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/db/EmTransacao.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {

using scripts_param::P;
using scripts_param::par;
using scripts_param::moeda;

// Holder of the installed calculator, empty until SetCustoPorCompra fills it. Being a
// function-local static, it is built at its first use, so an installation at start-up does not
// depend on the order in which source files are initialised.
CustoPorCompra &custoPorCompra()
{
    static CustoPorCompra f;
    return f;
}

// True for the movements whose stored balance is taken as it stands, which restarts the running
// sum from that value instead of adding the row's quantity.
bool carregaSaldo(const QString &movto)
{
    const QString m = movto.trimmed().toUpper();
    return m == QLatin1String("BL") || m == QLatin1String("ZE");
}

// Begins with AND, so it can only follow an existing WHERE condition. A NULL lot and a zero lot
// both count as no lot.
const QString kSemLote = QStringLiteral(" AND (lote IS NULL OR lote = 0)");

} // namespace

void SetCustoPorCompra(CustoPorCompra custo) { custoPorCompra() = std::move(custo); }
bool TemCustoPorCompra() { return bool(custoPorCompra()); }

void AcertaSaldoProdsaldo(int filial, const QString &arquivoLog)
{
    // without the table the read fails and the script ends there
    TQuery aberturas;
    // The whole opening list is read first; each product then gets its own query and transaction
    // inside the loop.
    SQL_Consulta(QStringLiteral("SELECT codigo, lj01 FROM prodsaldo ORDER BY codigo"), &aberturas);
    QFile log(arquivoLog);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate))
        Aviso(QStringLiteral("Não foi possível gravar o arquivo: ") + QDir::toNativeSeparators(arquivoLog) + u'.');
    for (aberturas.First(); !aberturas.Eof(); aberturas.Next()) {
        const qint64 produto = aberturas.Fields(0).AsLargeInt();
        const Currency abertura = aberturas.Fields(1).AsCurrency();
        TransacaoSql t;
        TQuery r;
        SQL_Consulta(QStringLiteral("SELECT chavepri, movto, quant, saldo FROM razaloja WHERE codigo = :c AND codfil = :f") + kSemLote +
                         QStringLiteral(" ORDER BY chavepri"),
                     {par("c", produto), par("f", filial)}, &r);
        // The first row alone decides. With an opening of 10, a first row of quantity -2 and
        // balance 8 agrees, so the product is skipped without a log line; a balance of 7 there
        // starts the rebuild. A product with no ledger rows is skipped too.
        if (r.IsEmpty() || r.FieldByName(QStringLiteral("saldo")).AsCurrency() == r.FieldByName(QStringLiteral("quant")).AsCurrency() + abertura)
            continue;
        Currency saldo = abertura;
        // With an opening of 10, rows of -2, then a BL carrying 20, then +5 end at 8, 20 and 25.
        // The order by chavepri is therefore part of the calculation.
        for (r.First(); !r.Eof(); r.Next()) {
            saldo = carregaSaldo(r.FieldByName(QStringLiteral("movto")).AsString()) ? r.FieldByName(QStringLiteral("saldo")).AsCurrency()
                                                                                   : saldo + r.FieldByName(QStringLiteral("quant")).AsCurrency();
            SQL_Executa(QStringLiteral("UPDATE razaloja SET saldo = :s WHERE chavepri = :k"),
                        {par("s", moeda(saldo)), par("k", r.FieldByName(QStringLiteral("chavepri")).AsLargeInt())});
        }
        // Here saldo holds the balance of the last ledger row, so the branch's stock and its
        // ledger end on the same figure.
        SQL_Executa(QStringLiteral("UPDATE estqt SET qtl = :s WHERE codprod = :c AND codfil = :f") + kSemLote,
                    {par("s", moeda(saldo)), par("c", produto), par("f", filial)});
        // The commit comes before the log line, so a logged product is one whose changes are
        // already stored; the flush then hands the line over before the next product begins.
        t.Confirma();
        log.write(LinhasParaArquivo({QString::number(produto) + u'|' + fCurrStr(3, abertura) + u'|' + fCurrStr(3, saldo)}));
        log.flush();
    }
}

int AcertaBaseDepositos()
{
    int alterados = 0;
    EmTransacao([&] {
        TQuery q;
        // Numbering overwrites info, so a treated row no longer matches 'D1' and a second run does
        // not number it again.
        SQL_Consulta(QStringLiteral("SELECT chavepri, processo, quant FROM razaloja WHERE movto = 'TR' AND info = 'D1' "
                                    "AND data >= :d1 AND data <= :d2 ORDER BY chavepri"),
                     {par("d1", QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0))), par("d2", QDateTime(QDate(2017, 9, 30), QTime(23, 59, 59)))},
                     &q);
        QString documento;
        int numero = 0;
        bool primeiro = true;
        for (q.First(); !q.Eof(); q.Next()) {
            const QString doc = q.FieldByName(QStringLiteral("processo")).AsString().trimmed();
            // The number restarts at 1 when processo differs from the row before: rows of
            // documents 7, 7, 8 get 1, 2, 1.
            numero = (primeiro || doc != documento) ? 1 : numero + 1;
            primeiro = false;
            documento = doc;
            // the quantity taken as a whole number
            const bool entrada = q.FieldByName(QStringLiteral("quant")).AsCurrency().toInt() > 0;
            // Row 12 of a document with an incoming quantity of 3 becomes 000012B; a quantity of
            // zero takes A.
            const QString info = QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0')) + (entrada ? u'B' : u'A');
            SQL_Executa(QStringLiteral("UPDATE razaloja SET info = :i WHERE chavepri = :k"),
                        {par("i", info), par("k", q.FieldByName(QStringLiteral("chavepri")).AsLargeInt())});
            ++alterados;
        }
    });
    return alterados;
}

void AjustaHistoricoCusto(const std::function<void(const QString &, int)> &progresso)
{
    if (!custoPorCompra()) Aviso(QStringLiteral("Função indisponível neste momento."));
    TQuery c;
    SQL_Consulta(QStringLiteral("SELECT COUNT(*) FROM compra WHERE posicao = 'F'"), &c);
    const int total = c.Fields(0).AsInteger();
    int ultima = 0, atual = 0, contador = 0;
    for (;;) {
        TQuery itens;
        // LIMIT counts receipts inside the subquery, not items, so the items of one receipt never
        // split across two batches.
        SQL_Consulta(QStringLiteral("SELECT i.codigo, i.codprod, i.seq FROM icompra i INNER JOIN "
                                    "(SELECT codigo FROM compra WHERE posicao = 'F' AND codigo > :u ORDER BY codigo LIMIT 100) c "
                                    "ON c.codigo = i.codigo ORDER BY i.codigo, i.seq"),
                     {par("u", ultima)}, &itens);
        if (itens.IsEmpty()) break;
        for (itens.First(); !itens.Eof(); itens.Next()) {
            const int compra = itens.Fields(0).AsInteger();
            const int produto = itens.Fields(1).AsInteger();
            const TField &seq = itens.Fields(2);
            // Items arrive ordered by receipt, so a higher code marks the first item of a new
            // receipt and progress is reported once per receipt.
            if (compra > atual) {
                atual = compra;
                ++contador;
                if (progresso)
                    progresso(QStringLiteral("Atualizando Histórico de Custos: %1 de %2.").arg(contador).arg(total),
                              total > 0 ? contador * 100 / total : 100);
            }
            // The cost is composed before the item's transaction opens, so a failure in the
            // calculator leaves this item untouched and the earlier ones stored.
            const Currency custo = custoPorCompra()(produto, compra);
            EmTransacao([&] {
                QList<P> p{par("v", moeda(custo)), par("c", compra), par("p", produto)};
                QString sql = QStringLiteral("UPDATE icompra SET custo = :v WHERE codigo = :c AND codprod = :p");
                // Without a sequence the update reaches each line of the product in the receipt,
                // all getting the same cost.
                if (!seq.IsNull() && !seq.AsString().trimmed().isEmpty()) {
                    sql += QStringLiteral(" AND seq = :s");
                    p << par("s", seq.AsInteger());
                }
                SQL_Executa(sql, p);
            });
        }
        // The next batch starts after the last receipt handled; without this step the same batch
        // would be read for ever.
        ultima = atual;
    }
}

void AtualizaDatasUltimaCompraVenda(const std::function<void(const QString &)> &status)
{
    if (status) status(QStringLiteral("Aguarde, atualizando vendas..."));
    // MAX over no rows yields NULL, so a product without a sale loses any date it had. The
    // purchase update below behaves the same way.
    SQL_Executa(QStringLiteral("UPDATE estoque SET dtultve = (SELECT MAX(r.data) FROM razaloja r WHERE r.codigo = estoque.codigo "
                               "AND r.movto = 'VE')"));
    if (status) status(QStringLiteral("Aguarde, atualizando compras..."));
    SQL_Executa(QStringLiteral("UPDATE estoque SET dtultco = (SELECT MAX(c.dtentrada) FROM compra c WHERE c.posicao = 'F' "
                               "AND EXISTS (SELECT 1 FROM icompra i WHERE i.codigo = c.codigo AND i.codprod = estoque.codigo))"));
}
