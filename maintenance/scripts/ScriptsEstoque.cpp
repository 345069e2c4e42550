/*
 * Repairs stock balances against the ledger, gives opening ledger rows to products that have none,
 * and marks idle products inactive. The two balance scripts work around a base date: one carries
 * the balance forward through later rows and updates estqt, the other goes backward from estqt and
 * changes only the ledger. Both match lots through condicaoLote and queue ledger balances in
 * SaldosDoRazao, which has to be flushed before the commit. The other two scripts commit their
 * changes first and then write a list of the products to a file.
 */
#include "maintenance/scripts/ScriptsEstoque.h"
#include "maintenance/scripts/ParametrosScripts.h"

#include "bank_slips/BolTexto.h"
#include "frame/core/Currency.h"
#include "frame/core/Conversoes.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"

#include <QDir>
#include <QSaveFile>

namespace {

using scripts_param::P;
using scripts_param::par;
using scripts_param::moeda;

// The lot condition: rows without lot, or rows of that lot.
QString condicaoLote(const TField &lote, const QString &coluna, QList<P> &p)
{
    // Null and zero in the column both mean no lot. No parameter is added here, while the other
    // branch appends :lote to p, so the caller must run its statement with that same list. The
    // text starts with AND and needs a WHERE condition before it.
    if (lote.IsNull() || lote.AsString().trimmed().isEmpty()) return QStringLiteral(" AND (") + coluna + QStringLiteral(" IS NULL OR ") + coluna + QStringLiteral(" = 0)");
    p << par("lote", lote.AsLargeInt());
    return QStringLiteral(" AND ") + coluna + QStringLiteral(" = :lote");
}

// Rows with these codes hold a balance of their own instead of one worked out from the previous
// row: the forward pass restarts from it and the backward pass stops at it.
bool carregaSaldo(const QString &movto)
{
    const QString m = movto.trimmed().toUpper();
    return m == QLatin1String("BL") || m == QLatin1String("ZE");
}

// The running balances of ledger rows written a few hundred at a time: one
// statement per batch instead of one per row.
class SaldosDoRazao
{
public:
    // Writes by itself only when a batch is full. No destructor writes the rest, so the owner must
    // call grava before confirming the transaction, or up to 399 balances are lost.
    void guarda(qint64 chave, Currency saldo)
    {
        pendentes_ << qMakePair(chave, saldo);
        if (pendentes_.size() == kLote) grava();
    }
    void grava()
    {
        if (pendentes_.isEmpty()) return;
        QStringList valores;
        QList<P> p;
        for (int i = 0; i < pendentes_.size(); ++i) {
            // The casts give the bound values a type: inside a VALUES list PostgreSQL would
            // otherwise take them as text, and the key comparison and the assignment would fail.
            // Four decimals of the balance are kept.
            valores << QStringLiteral("(CAST(:k%1 AS bigint), CAST(:s%1 AS numeric(15,4)))").arg(i);
            p << P{QStringLiteral("k%1").arg(i), pendentes_[i].first} << P{QStringLiteral("s%1").arg(i), moeda(pendentes_[i].second)};
        }
        SQL_Executa(QStringLiteral("WITH v (k, s) AS (VALUES ") + valores.join(u',') +
                        QStringLiteral(") UPDATE razaloja SET saldo = v.s FROM v WHERE razaloja.chavepri = v.k"),
                    p);
        pendentes_.clear();
    }

private:
    // Each row binds two parameters, so a full batch sends 800. Databases limit the parameters of
    // one statement, which bounds how far this can be raised.
    static constexpr int kLote = 400;
    QList<QPair<qint64, Currency>> pendentes_;
};

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
// leaves an earlier file of that name as it was.
void grava(const QString &caminho, const QStringList &linhas)
{
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(LinhasParaArquivo(linhas)) < 0 || !f.commit())
        Aviso(QStringLiteral("Não foi possível gravar o arquivo: ") + QDir::toNativeSeparators(caminho) + u'.');
}

} // namespace

void AcertaSaldoAposDataBase(int filial, const QDate &base, const StatusScript &status)
{
    // The last second of the day puts the whole base day on the "up to" side; later rows start on
    // the next day.
    const QDateTime b(base, QTime(23, 59, 59));
    TransacaoSql t;
    SaldosDoRazao saldos;
    TQuery u;
    // The row with the highest chavepri stands for the last one up to the base date, for each
    // product and lot. Only active products of type 00 take part, here and in the second pass.
    SQL_Consulta(QStringLiteral("SELECT r.codigo, r.lote, MAX(r.chavepri) AS chave FROM razaloja r INNER JOIN estoque e ON e.codigo = r.codigo "
                                "WHERE r.codfil = :f AND r.data <= :b AND e.situacao = 'A' AND e.tipo = '00' "
                                "GROUP BY r.codigo, r.lote ORDER BY r.codigo, r.lote"),
                 {par("f", filial), par("b", b)}, &u);
    for (u.First(); !u.Eof(); u.Next()) {
        const qint64 chave = u.FieldByName(QStringLiteral("chave")).AsLargeInt();
        if (status) status(QStringLiteral("Codigo: ") + u.FieldByName(QStringLiteral("codigo")).AsString() + QStringLiteral(" Cahvepri: ") +
                           QString::number(chave));
        QList<P> p{par("f", filial), par("c", u.FieldByName(QStringLiteral("codigo")).AsLargeInt()), par("k", chave)};
        const QString lote = condicaoLote(u.FieldByName(QStringLiteral("lote")), QStringLiteral("lote"), p);
        SQL_Executa(QStringLiteral("UPDATE estqt SET qtl = (SELECT saldo FROM razaloja WHERE chavepri = :k) WHERE codfil = :f AND codprod = :c") + lote,
                    p);
    }
    TQuery s;
    // Must run after the loop above: the qtl read here is the balance at the base date which that
    // loop has just stored, and the later rows are added on top of it.
    SQL_Consulta(QStringLiteral("SELECT q.codprod, q.lote, q.qtl FROM estqt q INNER JOIN estoque e ON e.codigo = q.codprod "
                                "WHERE q.codfil = :f AND e.situacao = 'A' AND e.tipo = '00' ORDER BY q.codprod, q.lote"),
                 {par("f", filial)}, &s);
    for (s.First(); !s.Eof(); s.Next()) {
        QList<P> p{par("f", filial), par("c", s.FieldByName(QStringLiteral("codprod")).AsLargeInt()), par("b", b)};
        const QString lote = condicaoLote(s.FieldByName(QStringLiteral("lote")), QStringLiteral("lote"), p);
        TQuery r;
        SQL_Consulta(QStringLiteral("SELECT chavepri, movto, quant, saldo FROM razaloja WHERE codfil = :f AND codigo = :c AND data > :b") + lote +
                         QStringLiteral(" ORDER BY chavepri"),
                     p, &r);
        Currency saldo = s.FieldByName(QStringLiteral("qtl")).AsCurrency();
        for (r.First(); !r.Eof(); r.Next()) {
            // Starting from 10, a row with quant -3 gives 7, a BL row with saldo 5 sets 5, and a
            // row with quant 2 then gives 7.
            saldo = carregaSaldo(r.FieldByName(QStringLiteral("movto")).AsString()) ? r.FieldByName(QStringLiteral("saldo")).AsCurrency()
                                                                                   : saldo + r.FieldByName(QStringLiteral("quant")).AsCurrency();
            const qint64 chave = r.FieldByName(QStringLiteral("chavepri")).AsLargeInt();
            if (status) status(QStringLiteral("Saldo: ") + CurrToStr2(saldo, 2) + QStringLiteral(" Chavepri: ") + QString::number(chave));
            saldos.guarda(chave, saldo);
        }
        // The UPDATE has no :b. Index 2 is right only while the list is built as branch, product,
        // date; a lot added by condicaoLote comes after them and is kept.
        p.removeAt(2);   // the base date
        // Stores the balance after the last row; with no later rows the value read from qtl goes
        // back unchanged.
        SQL_Executa(QStringLiteral("UPDATE estqt SET qtl = :s WHERE codfil = :f AND codprod = :c") + lote, QList<P>{par("s", moeda(saldo))} + p);
    }
    saldos.grava();
    t.Confirma();
}

void AcertaSaldoAntesDataBase(int filial, const QDate &base, const StatusScript &status)
{
    const QDateTime b(base, QTime(23, 59, 59));
    TransacaoSql t;
    SaldosDoRazao saldos;
    TQuery s;
    SQL_Consulta(QStringLiteral("SELECT codprod, lote, qtl FROM estqt WHERE codfil = :f AND codprod > 0 ORDER BY codprod, lote"), {par("f", filial)}, &s);
    for (s.First(); !s.Eof(); s.Next()) {
        if (status) status(QStringLiteral("Codigo: ") + s.FieldByName(QStringLiteral("codprod")).AsString());
        QList<P> p{par("f", filial), par("c", s.FieldByName(QStringLiteral("codprod")).AsLargeInt()), par("b", b)};
        const QString lote = condicaoLote(s.FieldByName(QStringLiteral("lote")), QStringLiteral("lote"), p);
        TQuery r;
        // Newest first, since the only known balance is the one at the end and the older ones are
        // found by undoing movements.
        SQL_Consulta(QStringLiteral("SELECT chavepri, movto, quant FROM razaloja WHERE codfil = :f AND codigo = :c AND data <= :b") + lote +
                         QStringLiteral(" ORDER BY chavepri DESC"),
                     p, &r);
        // The qtl of estqt is taken as the balance after the newest row read and is not written
        // back.
        Currency saldo = s.FieldByName(QStringLiteral("qtl")).AsCurrency();
        Currency quantPosterior;
        bool primeira = true;
        for (r.First(); !r.Eof(); r.Next()) {
            // a count or a zeroing recorded the balance itself: it stays, and
            // the rows before it cannot be derived from it
            if (carregaSaldo(r.FieldByName(QStringLiteral("movto")).AsString())) break;
            // A row's own balance already includes its quantity, so the quantity is taken off only
            // on reaching the next older row. With qtl 10 and quantities 4, -2 and 5 from newest
            // to oldest, the balances are 10, then 10 - 4 = 6, then 6 + 2 = 8.
            if (!primeira) saldo -= quantPosterior;
            primeira = false;
            saldos.guarda(r.FieldByName(QStringLiteral("chavepri")).AsLargeInt(), saldo);
            quantPosterior = r.FieldByName(QStringLiteral("quant")).AsCurrency();
        }
    }
    saldos.grava();
    t.Confirma();
}

QStringList MoveSaldosParaRazao(int filial, const QString &arquivo, const StatusScript &status)
{
    // Taken once from the workstation's clock with the seconds cut off, so the rows of one run
    // share the same time.
    const QDateTime agora(QDate::currentDate(), QTime(QTime::currentTime().hour(), QTime::currentTime().minute()));
    TQuery s;
    // The ledger is checked by product here, whatever the lot: one row in the branch is enough to
    // leave out all lots of that product.
    SQL_Consulta(QStringLiteral("SELECT q.codprod, q.lote, q.qtl FROM estqt q WHERE q.codfil = :f AND q.codprod > 0 "
                                "AND EXISTS (SELECT 1 FROM estoque e WHERE e.codigo = q.codprod) "
                                "AND NOT EXISTS (SELECT 1 FROM razaloja r WHERE r.codfil = :f AND r.codigo = q.codprod) "
                                "ORDER BY q.codprod, q.lote"),
                 {par("f", filial)}, &s);
    QStringList movidos;
    TransacaoSql t;
    for (s.First(); !s.Eof(); s.Next()) {
        const qint64 produto = s.FieldByName(QStringLiteral("codprod")).AsLargeInt();
        if (status) status(QStringLiteral("Codigo: ") + QString::number(produto));
        const TField &lote = s.FieldByName(QStringLiteral("lote"));
        QList<P> p{par("f", filial), par("c", produto)};
        TQuery ja;
        // Looks again by lot inside the transaction, so a second balance row of the same product
        // and lot finds the row this loop has just inserted and is skipped.
        if (SQL_Consulta(QStringLiteral("SELECT chavepri FROM razaloja WHERE codfil = :f AND codigo = :c") + condicaoLote(lote, QStringLiteral("lote"), p),
                         p, &ja) > 0)
            continue;
        // The same :q fills quant and saldo: a stock of 12 enters as a movement of 12 with balance
        // 12, as if the ledger had started from zero.
        SQL_Executa(QStringLiteral("INSERT INTO razaloja (codigo, data, movto, processo, quant, saldo, unitario, descacres, coduser, custo, codfil, "
                                   "tipo, lote) VALUES (:c, :d, 'IT', NULL, :q, :q, 0, 0, 1, 0, :f, 'L', :l)"),
                    {par("c", produto), par("d", agora), par("q", moeda(s.FieldByName(QStringLiteral("qtl")).AsCurrency())), par("f", filial),
                     par("l", lote.IsNull() ? QVariant() : QVariant(lote.AsLargeInt()))});
        movidos << QStringLiteral("Código do Produto - ") + QString::number(produto);
    }
    t.Confirma();
    // Written after the commit, so the list names only stored rows; if the file cannot be written,
    // the inserted rows remain.
    grava(arquivo, movidos);
    return movidos;
}

QStringList InativaProdutosSemMovimento(const QDate &corte, const QString &arquivo)
{
    if (SQL_AcertaRelogio().date().year() - corte.year() < 2)
        Aviso(QStringLiteral("Ano selecionado muito atual ou incorreto, selecione uma data anterior."));
    // A product qualifies when no balance row of any branch or lot is above zero and its latest
    // ledger row is not after the cutoff's midnight. A last movement at 08:00 on the cutoff day
    // therefore keeps it out, and a product without ledger rows passes the second test. The list
    // and the UPDATE share this text and must go on using the same one, or the file would not
    // match what was changed.
    const QString condicao = QStringLiteral(
        "NOT EXISTS (SELECT 1 FROM estqt q WHERE q.codprod = estoque.codigo AND COALESCE(q.qtl, 0) + COALESCE(q.qtd, 0) > 0) "
        "AND NOT EXISTS (SELECT 1 FROM razaloja r WHERE r.codigo = estoque.codigo "
        "AND r.chavepri = (SELECT MAX(x.chavepri) FROM razaloja x WHERE x.codigo = estoque.codigo) AND r.data > :d)");
    const QList<P> p{par("d", QDateTime(corte, QTime(0, 0)))};
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo, nome FROM estoque WHERE ") + condicao + QStringLiteral(" ORDER BY codigo"), p, &q);
    QStringList linhas;
    for (q.First(); !q.Eof(); q.Next())
        linhas << q.FieldByName(QStringLiteral("codigo")).AsString().trimmed() + u' ' + q.FieldByName(QStringLiteral("nome")).AsString().trimmed();
    TransacaoSql t;
    SQL_Executa(QStringLiteral("UPDATE estoque SET situacao = 'I' WHERE ") + condicao, p);
    t.Confirma();
    grava(arquivo, linhas);
    return linhas;
}
