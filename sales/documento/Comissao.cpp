/*
 * Works out the salespeople's commission for a period and prepares the statements that show it.
 * CalculaComissao has Calculo collect sales, receipts and returns in memory, GravaComissao writes
 * them to a new temporary table as rows marked 'V', 'R' and 'D', and ConsultaComissao and
 * ImpressaoComissao read the table whose name it returns. Returns are negative from the start, so
 * plain sums net them off. Commission on services takes another path, without that table:
 * ConsultaComissaoServicos reads the stock movements directly, and CompletaExecutoresCancelados
 * has to run before it if cancelled items without an executor are to appear.
 */
#include "sales/documento/Comissao.h"

#include "sales/documento/Regras.h"

#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/db/StoredProc.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QQueue>
#include <QSet>

namespace {

Currency Cur(const QVariant &v) { return Currency::fromVariant(v); }
Currency R2(Currency c) { return RoundTo(2, c); }
// The rate is a percentage and the result is rounded to cents: 250.00 at 3 gives 7.50.
Currency Pct(Currency valor, Currency taxa) { return R2(valor * taxa / Currency(100)); }

// One calculation for one set of parameters. Its public steps append to the ResultadoComissao they
// are given and keep no totals in the object, so each step must run just once per result.
class Calculo
{
public:
    explicit Calculo(const ParametrosComissao &par, const std::function<void(const QString &)> &progresso)
        : par_(par), progresso_(progresso), di_(par.inicio, QTime(0, 0)), df_(par.fim, QTime(23, 59, 59))
    {
    }

    void status(const QString &t) const
    {
        // The callback is optional, and calling an empty std::function would throw.
        if (progresso_) progresso_(t);
    }

    // The sales of the period and their commissioned items.
    void vendas(ResultadoComissao &r)
    {
        status(QStringLiteral("Aguarde, verificando vendas..."));
        // This procedure supplies the keys of the sales; their items are loaded below, one sale at
        // a time.
        tStoredProc sp;
        sp.SetProcedureName(QStringLiteral("usp_ComissVendas"));
        sp.SetParams({di_, df_, par_.vendedor});
        sp.Open();
        QList<qint64> codigos;
        const bool filial = FiltraFilialAtual();
        TDataSet &v = sp.DataSet();
        for (v.First(); !v.Eof(); v.Next()) {
            // The branch is not among the procedure's parameters, so the rows of other branches
            // are dropped here.
            if (filial && v.FieldByName(QStringLiteral("codfil")).AsInteger() != SessaoAtual().codFilial) continue;
            codigos << v.FieldByName(QStringLiteral("pk")).AsInteger();
        }
        // A key that came back twice would earn its commission twice. std::unique removes adjacent
        // repeats only, hence the sort before it.
        std::sort(codigos.begin(), codigos.end());
        codigos.erase(std::unique(codigos.begin(), codigos.end()), codigos.end());
        tStoredProc itens;
        itens.SetProcedureName(QStringLiteral("usp_ComissCarregaVnd"));
        int n = 0;
        for (qint64 codigo : codigos) {
            // Progress is reported at every 200th sale, to spare the screen: sale 400 of 1000
            // shows 40%.
            if (++n % 200 == 0)
                status(QStringLiteral("Aguarde, processando vendas... %1%").arg(n * 100 / qMax<qsizetype>(1, codigos.size())));
            itens.SetParams({codigo});
            itens.Open();
            TDataSet &i = itens.DataSet();
            if (i.IsEmpty()) continue;
            // The sale's own fields are repeated on its item rows, so the first row is enough to
            // fill the head.
            i.First();
            VendaComissao e;
            e.codigo = codigo;
            e.numero = i.FieldByName(QStringLiteral("coo")).AsString().trimmed();
            e.data = i.FieldByName(QStringLiteral("data")).AsDateTime();
            e.cliente = i.FieldByName(QStringLiteral("resp")).AsInteger();
            e.funario = i.FieldByName(QStringLiteral("funario")).AsInteger();
            e.descAcres = Cur(i.FieldByName(QStringLiteral("descacres")).Value());
            e.valor = Cur(i.FieldByName(QStringLiteral("valor")).Value());
            // Under Recebimento the part of the sale that became receivables or card entries earns
            // when it is received, through recebimentos. The amounts must be read before the item
            // loop, which scales each item by what is left.
            const bool recebimento = par_.modelo == ModeloComissao::Recebimento;
            if (recebimento) recebidoDaVenda(e);
            for (; !i.Eof(); i.Next()) {
                // With nothing cancelled, a sale of 1000.00 that has 400.00 in receivables leaves
                // a share of 0.6, so an item of 200.00 counts as 120.00.
                Currency valor = Cur(i.FieldByName(QStringLiteral("vlitem")).Value());
                if (recebimento) {
                    // the share still up front; a sale of value 0 has none
                    const Currency parte = e.valor.isZero() ? Currency() : (e.valor - e.recebido) / e.valor;
                    valor = R2(parte * valor - e.cancelado);
                }
                const Currency taxa = taxaItem(i.FieldByName(QStringLiteral("codprod")).AsInteger(), valor,
                                               Cur(i.FieldByName(QStringLiteral("descacresitem")).Value()),
                                               Cur(i.FieldByName(QStringLiteral("txitem")).Value()),
                                               Cur(i.FieldByName(QStringLiteral("txdef")).Value()));
                // Commission is rounded item by item, so it can differ from the rate applied to
                // the whole base: three items of 10.08 at 3% earn 0.30 each, 0.90 in all, while
                // 30.24 at 3% would give 0.91.
                e.base += valor;
                e.comissao += Pct(valor, taxa);
            }
            r.vendas << e;
        }
    }

    // The rate of an item: by discount table, then the product's own, then
    // the salesperson's for the sale's condition.
    Currency taxaItem(int produto, Currency valor, Currency descAcres, Currency txItem, Currency txDef) const
    {
        // Zero means "no rate here" at each stage, so a product whose rate is 0 falls through to
        // txDef. With no table rate, txItem 2.5 and txDef 1, the result is 2.5 when comissaoItem
        // is on and 1 when it is off.
        Currency t;
        if (par_.comissaoPorDesconto) t = ve_PercComissaoPorDesc(produto, descAcres, valor);
        if (t.isZero() && par_.comissaoItem) t = txItem;
        if (t.isZero()) t = txDef;
        return t;
    }

    void recebidoDaVenda(VendaComissao &e) const
    {
        TQuery q;
        // Three scalar subqueries give a single row even for a sale without receivables. The
        // COALESCE around posicao keeps receivables whose posicao is NULL, which a bare <> would
        // discard.
        SQL_Consulta(QStringLiteral("SELECT (SELECT COALESCE(SUM(r.valor), 0) FROM receber r WHERE r.processo = :v AND r.fprocesso "
                                    "IS NULL AND COALESCE(r.posicao, '') <> 'CA'), (SELECT COALESCE(SUM(c.valor), 0) FROM icartao c "
                                    "JOIN receber r ON r.codigo = c.codreceber WHERE c.nvenda = :v), (SELECT COALESCE(SUM(r.valor), "
                                    "0) FROM receber r WHERE r.processo = :v AND r.fprocesso IS NULL AND r.posicao = 'CA')"),
                     {{QStringLiteral("v"), e.codigo}}, &q);
        // Receivables and card entries add up to the part not paid up front.
        e.recebido = Cur(q.Fields(0).Value()) + Cur(q.Fields(1).Value());
        e.cancelado = Cur(q.Fields(2).Value());
    }

    // The receipt operations of the period.
    void recebimentos(ResultadoComissao &r)
    {
        // The plain dates are bound here, not di_ and df_, because the query strips the time from
        // the column.
        ParametrosSql p = {{QStringLiteral("di"), par_.inicio}, {QStringLiteral("df"), par_.fim}};
        QString filial;
        if (FiltraFilialAtual()) {
            filial = QStringLiteral(" AND codfil = :f");
            p.append({QStringLiteral("f"), SessaoAtual().codFilial});
        }
        TQuery ops;
        // There is no filter by salesperson at this point, as one operation can settle receivables
        // of several; GravaComissao leaves out the unwanted ones.
        SQL_Consulta(QStringLiteral("SELECT codigo FROM recop WHERE %1 BETWEEN :di AND :df%2 ORDER BY codigo")
                         .arg(Dados().dialeto().soData(QStringLiteral("data")), filial),
                     p, &ops);
        for (ops.First(); !ops.Eof(); ops.Next()) {
            RecebtoComissao op;
            op.codigo = ops.Fields(0).AsInteger();
            // An abort goes up unchanged. Other standard exceptions are replaced by one that names
            // the operation, and their own message is not carried along. In both cases the
            // half-built operation never reaches r.recebtos.
            try {
                montaRecebto(op);
            } catch (const EAbort &) {
                throw;
            } catch (const std::exception &) {
                throw ESqlErro(QStringLiteral("Falha ao calcular Operação de Recebimento nº %1.").arg(op.codigo), QString(), QString());
            }
            r.recebtos << op;
        }
    }

    // Splits one receipt operation into the receivables that earn commission. Each row takes one
    // of three routes: an ordinary receivable is included as it is, an 'F' one with a processo is
    // traced back by substituidos, and the rest, such as a card entry without codop_dopaf, is
    // included under its seq.
    void montaRecebto(RecebtoComissao &op)
    {
        status(QStringLiteral("Processando contas recebidas nº %1 ...").arg(op.codigo));
        TQuery q;
        // Both halves must keep the same six columns, which are read by position. The second half
        // marks its card entries with a constant 'F' and supplies their seq; the first supplies
        // seq 0. UNION ALL matters because UNION would merge two equal settlements of the same
        // receivable into one.
        SQL_Consulta(QStringLiteral("SELECT q.codigo, r.fprocesso, r.processo, COALESCE(q.descacres, 0), COALESCE(q.valor, 0) + "
                                    "COALESCE(q.descacres, 0), 0 FROM recebido q JOIN receber r ON r.codigo = q.codigo WHERE q.codop "
                                    "= :op UNION ALL SELECT c.codreceber, 'F', c.codop_dopaf, 0, c.valor, c.seq FROM icartao c JOIN "
                                    "receber r ON r.codigo = c.codreceber AND r.posicao = 'PG' WHERE c.codop_rec = :op"),
                     {{QStringLiteral("op"), op.codigo}}, &q);
        for (q.First(); !q.Eof(); q.Next()) {
            const qint64 receber = q.Fields(0).AsInteger();
            const bool substituido = q.Fields(1).AsString().trimmed() == u"F";
            const qint64 processo = q.Fields(2).AsInteger();
            // The amount already includes the settlement's surcharge or discount: 100.00 with a
            // descacres of -5.00 arrives as 95.00.
            const Currency descAcres = Cur(q.Fields(3).Value()), valor = Cur(q.Fields(4).Value());
            const int seq = q.Fields(5).AsInteger();
            if (!substituido) {
                // A settlement that comes to zero or less is left out.
                if (valor > Currency()) incluiRecebido(op, receber, valor, descAcres, 0);
            } else if (processo > 0) {
                substituidos(op, processo, valor);
            } else {
                incluiRecebido(op, receber, valor, Currency(), seq);
            }
        }
    }

    // Follows the operations an "F" receivable came from back to the
    // receivables they settled, and shares the amount among those by their
    // document values. Each operation is visited once.
    void substituidos(RecebtoComissao &op, qint64 processo, Currency valor)
    {
        // The search goes breadth first, with vistos protecting it from operations that lead back
        // to each other.
        QQueue<qint64> fila;
        QSet<qint64> vistos;
        fila.enqueue(processo);
        QList<QPair<qint64, Currency>> coletados;
        Currency soma;
        TQuery q;
        while (!fila.isEmpty()) {
            const qint64 atual = fila.dequeue();
            // The test is repeated here because an operation can be queued twice before its first
            // visit.
            if (vistos.contains(atual)) continue;
            vistos.insert(atual);
            SQL_Consulta(QStringLiteral("SELECT r.codigo, r.valor, r.fprocesso, r.processo FROM recebido q JOIN receber r ON "
                                        "r.codigo = q.codigo WHERE q.codop = :op ORDER BY r.codigo"),
                         {{QStringLiteral("op"), atual}}, &q);
            // The loop reads q to its end before the next operation reopens it, so nothing inside
            // may reuse q; new operations only join the queue.
            for (q.First(); !q.Eof(); q.Next()) {
                const qint64 proc = q.Fields(3).AsInteger();
                // An 'F' receivable that names no earlier operation cannot be followed further and
                // is collected like an ordinary one.
                if (q.Fields(2).AsString().trimmed() == u"F" && proc > 0) {
                    if (!vistos.contains(proc)) fila.enqueue(proc);
                } else {
                    const Currency doc = Cur(q.Fields(1).Value());
                    coletados.append({q.Fields(0).AsInteger(), doc});
                    soma += doc;
                }
            }
        }
        // nothing to share by when the documents sum to 0
        if (soma.isZero()) return;
        // An amount of 300.00 over documents of 100.00 and 500.00 becomes 50.00 and 250.00. Each
        // share is rounded alone, so 100.00 over three equal documents adds up to 99.99.
        for (const auto &[receber, doc] : coletados) incluiRecebido(op, receber, R2(valor * doc / soma), Currency(), 0);
    }

    // Adds one receivable, or one card entry when seq is positive, to the operation together with
    // its base and commission. Here valor is the amount received, while the entry's own valor is
    // that of the document.
    void incluiRecebido(RecebtoComissao &op, qint64 receber, Currency valor, Currency descAcres, int seq)
    {
        TQuery q;
        // Both queries return the same nine columns in the same order, since the code after them
        // reads by position. The card query takes the salesperson from the sale's order and the
        // other from the receivable. The second keeps one row, the latest settlement that
        // qualifies, so a receivable paid in parts does not yield several entries per call.
        if (seq > 0) {
            SQL_Consulta(QStringLiteral("SELECT r.docto, r.emissao, rp.data, r.resp, p.funario, c.valor, f.fator2, c.nvenda, NULL "
                                        "FROM icartao c JOIN receber r ON r.codigo = c.codreceber LEFT JOIN recop rp ON rp.codigo = "
                                        "c.codop_rec LEFT JOIN at_pedido p ON p.codigo = c.nvenda LEFT JOIN at_funario f ON "
                                        "f.codigo = p.funario WHERE c.codreceber = :c AND c.seq = :s"),
                         {{QStringLiteral("c"), receber}, {QStringLiteral("s"), seq}}, &q);
        } else {
            // settled in the period, or by an operation whose "F" receivables were
            SQL_Consulta(Dialeto::limite(
                             QStringLiteral("SELECT %1, r.emissao, q.dtquitado, r.resp, r.vendor, r.valor, f.fator2, r.processo, "
                                            "r.fprocesso FROM receber r JOIN recebido q ON q.codigo = r.codigo LEFT JOIN "
                                            "at_funario f ON f.codigo = r.vendor WHERE r.codigo = :c AND (q.dtquitado BETWEEN :di "
                                            "AND :df OR EXISTS (SELECT 1 FROM receber rf JOIN recebido qf ON qf.codigo = rf.codigo "
                                            "WHERE rf.fprocesso = 'F' AND rf.processo = q.codop AND qf.dtquitado BETWEEN :di AND "
                                            ":df)) ORDER BY q.dtquitado DESC")
                                 .arg(Dialeto::concatena({QStringLiteral("TRIM(r.docto)"), QStringLiteral("'/'"),
                                                          QStringLiteral("TRIM(r.parcela)")})),
                             1),
                         {{QStringLiteral("c"), receber}, {QStringLiteral("di"), di_}, {QStringLiteral("df"), df_}}, &q);
        }
        // Without a matching row nothing is added, and op.total does not grow either.
        if (q.IsEmpty()) return;
        ReceberComissao e;
        e.codigo = receber;
        e.docto = q.Fields(0).AsString().trimmed();
        e.emissao = q.Fields(1).AsDateTime();
        e.quitado = q.Fields(2).AsDateTime();
        e.cliente = q.Fields(3).AsInteger();
        e.funario = q.Fields(4).AsInteger();
        e.valor = Cur(q.Fields(5).Value());
        e.taxa = Cur(q.Fields(6).Value());
        e.descAcres = descAcres;
        const qint64 processo = q.Fields(7).AsInteger();
        // The card query returns NULL as fprocesso and the sale as processo, so a card entry with
        // a sale always counts as coming from it.
        const bool semFprocesso = q.Fields(8).AsString().trimmed().isEmpty();
        const bool daVenda = semFprocesso && processo > 0;
        // the share of the sale's goods that earn no commission
        Currency fora;
        if (daVenda) {
            TQuery s;
            // Sold quantities are stored negative, hence -r.quant. The explicit NULL test on info
            // is needed because NULL <> 'RET' is not true and would drop those rows.
            // razaloja.processo is compared as text, so the key is bound as a string.
            SQL_Consulta(QStringLiteral("SELECT COALESCE(SUM(-r.quant * r.unitario), 0), COALESCE(SUM(CASE WHEN COALESCE(e.comissionado, "
                                        "'') <> '1' THEN -r.quant * r.unitario ELSE 0 END), 0) FROM razaloja r JOIN estoque e ON "
                                        "e.codigo = r.codigo WHERE r.processo = :p AND r.movto = 'VE' AND (r.info IS NULL OR r.info "
                                        "<> 'RET')"),
                         {{QStringLiteral("p"), QString::number(processo)}}, &s);
            const Currency total = Cur(s.Fields(0).Value());
            // Kept as a percentage: 100.00 of 400.00 in goods without commission gives 25. For
            // 210.00 received with a surcharge of 10.00, the base below is then 210.00 - 52.50 -
            // 10.00 = 147.50. If the goods total 0, fora stays 0 and nothing is taken off for
            // them.
            if (!total.isZero()) fora = Cur(s.Fields(1).Value()) / total * Currency(100);
        }
        // a surcharge of the settlement is in the amount but earns nothing
        e.base = valor - valor * fora / Currency(100) - (descAcres > Currency() ? descAcres : Currency());
        // Rates by item need the sale's items; a receivable that does not come from a sale has
        // none and earns the salesperson's rate on the whole base.
        if (par_.comissaoItem && daVenda) {
            TQuery i;
            // The last column spreads the sale's own discount or surcharge over its items. In a
            // sale of 90.00 after a discount of 10.00, an item of 50.00 counts as 50.00 * 90.00 /
            // 100.00 = 45.00.
            SQL_Consulta(QStringLiteral("SELECT r.codigo, e.comissao, v.valor, COALESCE(r.descacres, 0), %1 FROM razaloja r JOIN "
                                        "estoque e ON e.codigo = r.codigo JOIN venda v ON v.codigo = :v WHERE r.processo = :p AND "
                                        "r.movto = 'VE' AND (r.info IS NULL OR r.info <> 'RET') AND e.comissionado = '1' ORDER BY "
                                        "r.chavepri")
                             .arg(Dialeto::divide(QStringLiteral("((-r.quant) * r.unitario + COALESCE(r.descacres, 0)) * v.valor"),
                                                  QStringLiteral("v.valor - COALESCE(v.descacres, 0)"))),
                         {{QStringLiteral("v"), processo}, {QStringLiteral("p"), QString::number(processo)}}, &i);
            for (i.First(); !i.Eof(); i.Next()) {
                const Currency vlVenda = Cur(i.Fields(2).Value()), baseItem = Cur(i.Fields(4).Value());
                // A sale of value 0 would make the division below fail.
                if (vlVenda.isZero()) continue;
                Currency taxa;
                // The order of precedence is the one taxaItem uses: the discount table, the
                // product's rate, then the salesperson's.
                if (par_.comissaoPorDesconto) taxa = ve_PercComissaoPorDesc(i.Fields(0).AsInteger(), Cur(i.Fields(3).Value()), baseItem);
                if (taxa.isZero()) taxa = Cur(i.Fields(1).Value());
                if (taxa.isZero()) taxa = e.taxa;
                e.comissao += R2(e.base / vlVenda * baseItem * taxa / Currency(100));
            }
        } else {
            e.comissao = Pct(e.base, e.taxa);
        }
        op.itens << e;
        // The total takes the whole amount received, including what earns no commission.
        op.total += valor;
    }

    // The finished returns of the period, negative.
    void devolucoes(ResultadoComissao &r)
    {
        status(QStringLiteral("Aguarde, verificando devoluções..."));
        ParametrosSql p = {{QStringLiteral("di"), par_.inicio}, {QStringLiteral("df"), par_.fim}};
        QString onde;
        // A vendedor of 0 means all of them. Unlike the receipts, the returns are filtered here,
        // and GravaComissao does not filter them again.
        if (par_.vendedor > 0) {
            onde += QStringLiteral(" AND d.funario = :fu");
            p.append({QStringLiteral("fu"), par_.vendedor});
        }
        if (FiltraFilialAtual()) {
            onde += QStringLiteral(" AND d.codfil = :f");
            p.append({QStringLiteral("f"), SessaoAtual().codFilial});
        }
        TQuery d;
        // The default rate follows the condition of the sale returned: fator2 for '2', fator1 for
        // the others. The left join keeps a return without a sale, which gets fator1 too, as its
        // condicao is NULL.
        SQL_Consulta(QStringLiteral("SELECT d.codigo, d.emissao, d.resp, d.funario, COALESCE(d.descacres, 0), d.valor, CASE WHEN "
                                    "v.condicao = '2' THEN f.fator2 ELSE f.fator1 END FROM devoluc d LEFT JOIN venda v ON v.codigo = "
                                    "d.nvenda LEFT JOIN at_funario f ON f.codigo = d.funario WHERE d.posicao = 'F' AND %1 BETWEEN "
                                    ":di AND :df%2 ORDER BY d.codigo")
                         .arg(Dados().dialeto().soData(QStringLiteral("d.emissao")), onde),
                     p, &d);
        TQuery i;
        for (d.First(); !d.Eof(); d.Next()) {
            DevolucaoComissao e;
            e.codigo = d.Fields(0).AsInteger();
            e.data = d.Fields(1).AsDateTime();
            e.cliente = d.Fields(2).AsInteger();
            e.funario = d.Fields(3).AsInteger();
            e.descAcres = Cur(d.Fields(4).Value());
            e.valor = -Cur(d.Fields(5).Value());
            const Currency padrao = Cur(d.Fields(6).Value());
            // As with the receipts, the return's own discount is spread over its items: with a
            // value of 95.00 after 5.00 off, an item of 40.00 counts as 38.00.
            SQL_Consulta(QStringLiteral("SELECT %1, e.comissao FROM razaloja r JOIN estoque e ON e.codigo = r.codigo JOIN devoluc d ON "
                                        "d.codigo = :d WHERE r.processo = :p AND r.movto = 'DV'")
                             .arg(Dialeto::divide(QStringLiteral("(ABS(r.quant) * r.unitario + COALESCE(r.descacres, 0)) * d.valor"),
                                                  QStringLiteral("d.valor - COALESCE(d.descacres, 0)"))),
                         {{QStringLiteral("d"), e.codigo}, {QStringLiteral("p"), QString::number(e.codigo)}}, &i);
            for (i.First(); !i.Eof(); i.Next()) {
                const Currency valor = Cur(i.Fields(0).Value());
                // The product's rate applies only with comissaoItem on, and a zero rate gives way
                // to the default. The discount table plays no part in returns.
                Currency taxa = par_.comissaoItem ? Cur(i.Fields(1).Value()) : Currency();
                if (taxa.isZero()) taxa = padrao;
                // Subtracting makes base and commission negative, in line with e.valor above.
                e.base -= R2(valor);
                e.comissao -= Pct(valor, taxa);
            }
            r.devolucoes << e;
        }
    }

private:
    // The parameters and the callback are held by reference, so both must outlive the object. In
    // CalculaComissao they last for the whole call.
    const ParametrosComissao &par_;
    const std::function<void(const QString &)> &progresso_;
    // Whole-day bounds for comparisons with columns that carry a time.
    QDateTime di_, df_;
};

} // namespace

QString ValidaPeriodoComissao(const QDate &inicio, const QDate &fim)
{
    // Equal dates are accepted, for a period of one day.
    if (inicio > fim) return QStringLiteral("Data inicial não pode ser maior que final.");
    return {};
}

// Sales and returns are taken under every model, receipts under Recebimento only. Elsewhere a sale
// already earns on its full value in vendas, and adding its receipts would pay it twice.
ResultadoComissao CalculaComissao(const ParametrosComissao &par, const std::function<void(const QString &)> &progresso)
{
    ResultadoComissao r;
    Calculo c(par, progresso);
    c.vendas(r);
    if (par.modelo == ModeloComissao::Recebimento) c.recebimentos(r);
    c.devolucoes(r);
    return r;
}

// Creates the table, fills it and returns its name for the statements below. vendedor should be
// the one the calculation used, because it filters the receipts alone, 0 keeping them all.
QString GravaComissao(const ResultadoComissao &r, qint64 vendedor)
{
    const QString t = SQL_NomeTabelaTemp() + QStringLiteral("_COM");
    SQL_Executa(Dialeto::criaTemporaria(t, QStringLiteral("op CHAR(1), pk INT, numero VARCHAR(20), emissao %1, dtquitado %1, cliente "
                                                          "NUMERIC(6), funario NUMERIC(6), DescAcres NUMERIC(8,2), Valor "
                                                          "NUMERIC(15,2), Base NUMERIC(15,2), Comissao NUMERIC(15,2)")
                                               .arg(Dialeto::tipoDataHora())));
    const QString insere = QStringLiteral("INSERT INTO %1 (op, pk, numero, emissao, dtquitado, cliente, funario, DescAcres, Valor, "
                                          "Base, Comissao) VALUES (:op, :pk, :n, :e, :q, :c, :f, :da, :v, :b, :co)")
                               .arg(t);
    // A null that still carries the date type, for sales and returns, which have no settlement
    // date.
    const QVariant semData(QMetaType(QMetaType::QDateTime));
    // Amounts are rounded to cents on the way in; the base of a receipt arrives here unrounded.
    const auto grava = [&](const char *op, qint64 pk, const QString &numero, const QDateTime &emissao, const QVariant &quitado,
                           qint64 cliente, qint64 funario, Currency da, Currency valor, Currency base, Currency comissao) {
        SQL_Executa(insere, {{QStringLiteral("op"), QString::fromLatin1(op)}, {QStringLiteral("pk"), pk}, {QStringLiteral("n"), numero},
                             {QStringLiteral("e"), emissao}, {QStringLiteral("q"), quitado}, {QStringLiteral("c"), cliente},
                             {QStringLiteral("f"), funario}, {QStringLiteral("da"), QVariant::fromValue(R2(da))},
                             {QStringLiteral("v"), QVariant::fromValue(R2(valor))}, {QStringLiteral("b"), QVariant::fromValue(R2(base))},
                             {QStringLiteral("co"), QVariant::fromValue(R2(comissao))}});
    };
    // All the inserts share one transaction, confirmed after the last of them.
    TransacaoSql tr;
    // A sale with no positive base is not stored. Under Recebimento this is the usual case of a
    // sale made entirely on credit, whose share up front is 0.
    for (const VendaComissao &v : r.vendas)
        if (v.base > Currency())
            grava("V", v.codigo, v.numero, v.data, semData, v.cliente, v.funario, v.descAcres, v.valor, v.base, v.comissao);
    // The value stored is the document's plus the surcharge or discount: 100.00 with -5.00 is
    // written as 95.00.
    for (const RecebtoComissao &op : r.recebtos)
        for (const ReceberComissao &e : op.itens)
            if (vendedor == 0 || e.funario == vendedor)
                grava("R", e.codigo, e.docto, e.emissao, e.quitado, e.cliente, e.funario, e.descAcres, e.valor + e.descAcres, e.base,
                      e.comissao);
    for (const DevolucaoComissao &d : r.devolucoes)
        grava("D", d.codigo, QString::number(d.codigo), d.data, semData, d.cliente, d.funario, d.descAcres, d.valor, d.base,
              d.comissao);
    tr.Confirma();
    return t;
}

QString ConsultaComissao(const QString &tabela)
{
    // A row whose customer is not found still appears, without a name, but one without a known
    // salesperson does not. Ordering by code after the name keeps two people of the same name
    // apart.
    return QStringLiteral("SELECT t.op, t.pk, t.numero, t.emissao, t.dtquitado, t.cliente, c.nome AS respNome, t.funario, f.nome AS "
                          "funarioNome, t.DescAcres, t.Valor, t.Base, t.Comissao FROM %1 t LEFT JOIN cliente c ON c.codigo = "
                          "t.cliente JOIN at_funario f ON f.codigo = t.funario ORDER BY f.nome, t.funario, t.op, t.dtquitado, "
                          "t.emissao, t.numero")
        .arg(tabela);
}

QString TituloComissao(const ParametrosComissao &par)
{
    // Any model other than the two tested is titled Faturamento.
    const QString modelo = par.modelo == ModeloComissao::Recebimento ? QStringLiteral("Recebimento")
                           : par.modelo == ModeloComissao::Servicos  ? QStringLiteral("Serviços")
                                                                     : QStringLiteral("Faturamento");
    return QStringLiteral("Relação da Comissão ") + modelo +
           QStringLiteral(" entre ") + par.inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
           par.fim.toString(QStringLiteral("dd/MM/yyyy"));
}

// The amounts rounded to cents, so that both engines hand them back as
// decimal numbers and the print shows their two decimals.
QString ImpressaoComissao(const QString &tabela, bool sintetico)
{
    // A template whose two markers are filled further down, with sums in the summary and single
    // amounts in the detail. Commission of 45.00 on a base of 1500.00 gives 3. ABS prints returns
    // as positive figures, so the op column is what tells them apart.
    const QString pct = Dialeto::divide(QStringLiteral("100 * ABS(%1)"), QStringLiteral("ABS(%2)"));
    if (sintetico)
        return QStringLiteral("SELECT t.funario AS funario, f.nome AS funarioNome, t.op AS op, COUNT(*) AS Registros, ROUND(SUM(ABS(t.Valor)), 2) "
                              "AS Valor, ROUND(SUM(ABS(t.Base)), 2) AS Base, ROUND(SUM(ABS(t.Comissao)), 2) AS Comissao, COALESCE(%1, 0) AS Pct FROM %2 t "
                              "JOIN at_funario f ON f.codigo = t.funario GROUP BY f.nome, t.funario, t.op ORDER BY f.nome, t.funario, "
                              "t.op")
            .arg(pct.arg(QStringLiteral("SUM(t.Comissao)"), QStringLiteral("SUM(t.Base)")), tabela);
    return QStringLiteral("SELECT t.funario AS funario, f.nome AS funarioNome, t.op AS op, t.numero AS numero, t.emissao AS emissao, "
                          "t.dtquitado AS dtquitado, c.nome AS respNome, t.DescAcres AS DescAcres, ROUND(ABS(t.Valor), 2) AS Valor, "
                          "ROUND(ABS(t.Base), 2) AS Base, ROUND(ABS(t.Comissao), 2) AS Comissao, COALESCE(%1, 0) AS Pct FROM %2 t LEFT JOIN cliente c ON c.codigo = "
                          "t.cliente JOIN at_funario f ON f.codigo = t.funario ORDER BY f.nome, t.funario, t.op, t.dtquitado, "
                          "t.emissao, t.numero")
        .arg(pct.arg(QStringLiteral("t.Comissao"), QStringLiteral("t.Base")), tabela);
}

QString GruposComissao()
{
    // Each group is written as a field, a bar and the expression for its heading. The names must
    // match the column aliases of ImpressaoComissao, and the letters those GravaComissao writes.
    return QStringLiteral("FUNARIO|FUNARIO + '.' + FUNARIONOME;OP|IF(OP = 'V', 'Venda', IF(OP = 'D', 'Devolução', 'Recebimento'))");
}

// These columns already feed the group headings.
QString OcultosComissao() { return QStringLiteral("funario;funarioNome;op"); }

// The setting arrives as text and must be a whole number from 1 up: " 2 " passes, while an empty
// text, "0" and "abc" are refused.
QString ValidaServicosComissao(const QString &tipo)
{
    bool ok = false;
    const int n = tipo.trimmed().toInt(&ok);
    if (!ok || n < 1) return QStringLiteral("Não foi definido a forma de comissionar serviços na configuração do sistema.");
    return {};
}

// Gives the 'VE-' rows of the period that have no executor one taken from the 'VE' row of the same
// processo and product, and returns how many rows were added. Grouping with MIN picks a single
// executor, the lowest code, even when the original has several. NOT EXISTS lets it run again
// without adding duplicates.
int CompletaExecutoresCancelados(const ParametrosComissao &par)
{
    const ParametrosSql p = {{QStringLiteral("di"), QDateTime(par.inicio, QTime(0, 0))},
                             {QStringLiteral("df"), QDateTime(par.fim, QTime(23, 59, 59))}};
    TransacaoSql tr;
    const int n = SQL_Executa(
        QStringLiteral("INSERT INTO razaloja_fu (razaloja, funario) SELECT r.chavepri, MIN(fu.funario) FROM razaloja r "
                       "JOIN razaloja s ON s.processo = r.processo AND s.codigo = r.codigo AND s.movto = 'VE' "
                       "JOIN razaloja_fu fu ON fu.razaloja = s.chavepri "
                       "WHERE r.movto = 'VE-' AND r.data BETWEEN :di AND :df "
                       "AND NOT EXISTS (SELECT 1 FROM razaloja_fu x WHERE x.razaloja = r.chavepri) GROUP BY r.chavepri"),
        p);
    tr.Confirma();
    return n;
}

// Builds the listing of services by executor, one row per item and executor, so an item with two
// executors appears twice with its full value each time. The aliases r and v used throughout must
// come from the text of OrigemVendasAnalise.
ClausulaSql ConsultaComissaoServicos(const ParametrosComissao &par, int tipo)
{
    ClausulaSql c;
    c.params = {{QStringLiteral("di"), QDateTime(par.inicio, QTime(0, 0))},
                {QStringLiteral("df"), QDateTime(par.fim, QTime(23, 59, 59))}};
    // The sign is turned because sold quantities are negative: -2 at 50.00 gives 100.00, and a row
    // of the opposite sign gives -100.00 and a negative commission.
    const QString bruto = QStringLiteral("((-r.quant) * r.unitario)");
    const QString valor = QStringLiteral("(%1 * %2)").arg(bruto, FatorRateioAnalise(QStringLiteral("v")));
    // The product's rate wins when it is above 0; otherwise the executor's fator1 applies, or 0
    // when that is NULL.
    const QString taxa = QStringLiteral("(CASE WHEN e.comissao > 0 THEN e.comissao ELSE COALESCE(f.fator1, 0) END)");
    QString itens = QStringLiteral("e.un = 'SE'");
    // Type 1 takes items with the unit 'SE' alone; any other type adds those with a nonzero
    // selink.
    if (tipo != 1) itens = QStringLiteral("(e.un = 'SE' OR COALESCE(e.selink, 0) <> 0)");
    QString executor;
    if (par.vendedor != 0) {
        executor = QStringLiteral(" AND fu.funario = :f");
        c.params.append({QStringLiteral("f"), par.vendedor});
    }
    // DISTINCT guards against the same executor being recorded twice for an item, which would
    // double his commission. A value of 80.00 at 5 earns 4.00.
    c.texto = QStringLiteral("SELECT fu.funario AS executor, f.nome AS executorNome, CASE WHEN r.movto = 'VE' THEN 'V' ELSE 'D' END AS op, "
                             "v.codigo AS numero, v.data AS data, cli.nome AS cliente, r.chavepri AS chavepri, r.codigo AS item, "
                             "e.nome AS itemNome, e.un AS un, r.descacres AS DescAcres, -r.quant AS quant, %1 AS bruto, %2 AS taxa, "
                             "e.selink AS SELINK, ROUND(CAST(%3 AS NUMERIC(15,4)), 2) AS valor, "
                             "ROUND(CAST(%3 * %2 / 100 AS NUMERIC(15,4)), 2) AS comissao FROM %4 "
                             "JOIN (SELECT DISTINCT razaloja, funario FROM razaloja_fu) fu ON fu.razaloja = r.chavepri "
                             "JOIN at_funario f ON f.codigo = fu.funario JOIN estoque e ON e.codigo = r.codigo "
                             "LEFT JOIN cliente cli ON cli.codigo = v.resp "
                             "WHERE r.movto IN ('VE', 'VE-') AND v.data BETWEEN :di AND :df AND %5%6 "
                             "ORDER BY fu.funario, r.movto, r.chavepri")
                  .arg(bruto, taxa, valor, OrigemVendasAnalise(), itens, executor);
    return c;
}
