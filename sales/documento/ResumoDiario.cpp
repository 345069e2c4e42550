/*
 * Computes three views of a period's sales: the daily summary, the one-page synthetic analysis and
 * the day-by-day list per salesperson or branch. The SQL is put together from shared fragments
 * that expect the alias v for venda and m for movpdv; the helpers for period and branch return a
 * condition and add its named values to the parameter list, so both must reach the same query.
 * Each calculation does its reading through lendo, in one transaction. Where sales and returns
 * come from separate queries for the same day, a map keyed by day joins them and also gives the
 * rows their order.
 */
#include "sales/documento/ResumoDiario.h"

#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"

#include <QMap>

#include <tuple>

namespace {

using Params = QList<QPair<QString, QVariant>>;

// A sale is valid while cancelado is null or blank; kCancelada is the exact opposite, so a sale
// falls under one of the two and never both.
const QString kValida = QStringLiteral("COALESCE(TRIM(v.cancelado), '') = ''");
const QString kCancelada = QStringLiteral("COALESCE(TRIM(v.cancelado), '') <> ''");
// orders imported from the sales-force application and not yet accepted never count
const QString kSemPedidoX =
    QStringLiteral("NOT EXISTS (SELECT 1 FROM at_pedido px WHERE px.codigo = v.codigo AND px.posicao = 'X')");
// a sale's reversal: the program writes "V-" (the column holds two letters)
const QString kEstornoVenda = QStringLiteral("m.movto IN ('V-', 'VE-')");

// The sale's code as the dialect writes it for comparison with processo, the column through which
// movpdv and razaloja point back to the sale.
QString daVenda() { return Dados().dialeto().comoTextoDeColuna(QStringLiteral("v.codigo")); }
QString movDaVenda() { return QStringLiteral("m.processo = ") + daVenda(); }

// The sales of the period: v.data within the days (bound :d1, :d2).
QString periodo(const QString &coluna, const ParametrosResumoDiario &p, Params &ps)
{
    // The upper bound is midnight after the last day and is itself excluded, so sales made at any
    // hour of that day count. For 1 to 31 March the range runs from 1 March 00:00 up to, but not
    // including, 1 April 00:00.
    ps << qMakePair(QStringLiteral("d1"), QVariant(QDateTime(p.inicio, QTime(0, 0))))
       << qMakePair(QStringLiteral("d2"), QVariant(QDateTime(p.fim.addDays(1), QTime(0, 0))));
    return QStringLiteral("%1 >= :d1 AND %1 < :d2").arg(coluna);
}

// Returns either nothing, adding no parameter, or a condition that starts with AND, so it must
// come after another condition. The caller picks the column, because some totals go by the branch
// of the sale and others by the branch of the movement or return.
QString filial(const QString &coluna, const ParametrosResumoDiario &p, Params &ps)
{
    if (!p.filtraFilial) return QString();
    ps << qMakePair(QStringLiteral("fil"), QVariant(p.codfil));
    return QStringLiteral(" AND %1 = :fil").arg(coluna);
}

// The day expression may arrive as a date, a date with time or text. For text the first ten
// characters are read, so "2024-03-05 00:00:00" gives 5 March 2024. All queries must yield the
// same QDate for a day, since it is the key that joins them.
QDate diaDe(const TField &f)
{
    const QVariant v = f.Value();
    if (v.metaType().id() == QMetaType::QDate) return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

Currency moeda(const TDataSet &q, const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsCurrency(); }
int inteiro(const TDataSet &q, const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsInteger(); }
QString texto(const TDataSet &q, const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); }

// Reads inside one transaction, ended before the caller shows anything.
template <class F> void lendo(F &&f)
{
    TransacaoSql tr;
    f();
    tr.Confirma();
}

QString codigoNome(int codigo, const QString &nome) { return QString::number(codigo) + u'.' + nome; }

} // namespace

int EspecieDoResumo(const QString &especie)
{
    const QString e = especie.trimmed().toUpper();
    // Without this check an empty species would become ";" below, which is found in "DN;TR;", and
    // would be totalled as cash.
    if (e.isEmpty()) return -1;
    if (QStringLiteral("DN;TR;").contains(e + u';')) return Dinheiro;
    // Same order as EspecieResumo from Ticket on, so the index plus one is the enum value: "CH" is
    // at 2 and gives 3, Cheque. Changing the order of either list moves money to another species.
    static const char *outras[] = {"TK", "CR", "CH", "CT", "CC"};
    for (int i = 0; i < 5; ++i)
        if (e == QLatin1String(outras[i])) return i + 1;
    return -1;
}

// Gross total of the day columns; the returns are not taken off here but in liquido().
Currency ResumoDiario::total() const
{
    Currency t;
    for (const DiaResumoDiario &d : dias) t += d.total();
    return t;
}

// The index must be a valid EspecieResumo; the -1 that EspecieDoResumo gives for an unknown
// species must not get here. With 300.00 in cash and 100.00 in tickets, Ticket gives 100 / 400 *
// 100 = 25.
Currency ResumoDiario::percentual(int especie) const
{
    Currency soma;
    for (const Currency &c : especies) soma += c;
    // The second test guards the division: a negative species can bring the sum to zero even when
    // this one is positive.
    if (especies[especie] <= Currency() || soma.isZero()) return Currency();
    return Currency::fromDouble(especies[especie].toDouble() / soma.toDouble() * 100.0);
}

// Fills the result block by block; each block has its own parameter list because its conditions
// fall on different columns. The totals per administrator and per plan cost a query each and are
// run only when asked for.
ResumoDiario CalculaResumoDiario(const ParametrosResumoDiario &p, bool administradoras, bool planos)
{
    ResumoDiario r;
    const Dialeto &dl = Dados().dialeto();
    lendo([&] {
        TQuery q;
        {   // cancelled sales through their reversed payments, unfinished ones through "NN"
            // The three queries of this block use the same period and branch conditions, so one
            // list serves them all. The branch is that of the cash movement, and the two counts
            // are of movpdv rows.
            Params ps;
            const QString per = periodo(QStringLiteral("v.data"), p, ps);
            const QString fil = filial(QStringLiteral("m.codfil"), p, ps);
            SQL_Consulta(QStringLiteral("SELECT COUNT(*) AS n, SUM(m.valor) AS valor FROM movpdv m JOIN venda v ON ") + movDaVenda() +
                             QStringLiteral(" WHERE ") + kEstornoVenda + QStringLiteral(" AND m.especie <> 'NN' AND ") + kCancelada +
                             QStringLiteral(" AND ") + per + QStringLiteral(" AND ") + kSemPedidoX + fil,
                         ps, &q);
            r.nCanceladas = inteiro(q, "n");
            r.canceladas = moeda(q, "valor");
            SQL_Consulta(QStringLiteral("SELECT COUNT(*) AS n, SUM(m.valor) AS valor FROM movpdv m JOIN venda v ON ") + movDaVenda() +
                             QStringLiteral(" WHERE m.especie = 'NN' AND ") + per + QStringLiteral(" AND ") + kSemPedidoX + fil,
                         ps, &q);
            r.nNaoFinalizadas = inteiro(q, "n");
            r.naoFinalizadas = moeda(q, "valor");
            SQL_Consulta(QStringLiteral("SELECT m.especie, SUM(m.valor) AS valor FROM movpdv m JOIN venda v ON ") + movDaVenda() +
                             QStringLiteral(" WHERE m.movto = 'VE' AND m.especie <> 'NN' AND ") + kValida + QStringLiteral(" AND ") +
                             per + QStringLiteral(" AND ") + kSemPedidoX + fil + QStringLiteral(" GROUP BY m.especie ORDER BY m.especie"),
                         ps, &q);
            for (q.First(); !q.Eof(); q.Next()) {
                const QString e = texto(q, "especie").toUpper();
                const int i = EspecieDoResumo(e);
                if (i >= 0) {
                    // Adds instead of assigning because several groups can land on one species:
                    // "DN" and "TR" both go to Dinheiro.
                    r.especies[i] += moeda(q, "valor");
                } else {
                    r.especiesDesconhecidas << e;
                    Alo(QStringLiteral("Espécie desconhecida:  '") + e + QStringLiteral("'."));
                }
            }
        }
        // Returns and sales meet here by day. Either query may be the first to create a day, so
        // both set dia, and a day with returns but no sales still appears, with its sales columns
        // at zero.
        QMap<QDate, DiaResumoDiario> dias;
        {   // returns per day (of their last status)
            Params ps;
            const QString per = periodo(QStringLiteral("d.dtstatus"), p, ps);
            SQL_Consulta(QStringLiteral("SELECT %1 AS dia, SUM(d.valor) AS valor FROM devoluc d WHERE ")
                                 .arg(dl.soData(QStringLiteral("d.dtstatus"))) +
                             per + QStringLiteral(" AND COALESCE(d.posicao, '') <> 'C'") + filial(QStringLiteral("d.codfil"), p, ps) +
                             QStringLiteral(" GROUP BY %1").arg(dl.soData(QStringLiteral("d.dtstatus"))),
                         ps, &q);
            for (q.First(); !q.Eof(); q.Next()) {
                const QDate d = diaDe(q.FieldByName(QStringLiteral("dia")));
                dias[d].dia = d;
                dias[d].devolucao += moeda(q, "valor");
                r.devolucoes += moeda(q, "valor");
            }
        }
        {   // the day columns: cash or term, without or with a fiscal document
            Params ps;
            const QString per = periodo(QStringLiteral("v.data"), p, ps);
            // 1 when the sale has at least one of three kinds of fiscal document: a row in
            // fc_ecfops with a coo other than 0, a row in eventos_nfce with a number and one of
            // the two accepted cstat values, or a linked fc_nf with nfe_sit 'A'. EXISTS is used
            // instead of joins so that a sale with several documents still counts once.
            const QString fiscal =
                QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM fc_ecfops o WHERE o.codvnd = v.codigo AND o.coo IS NOT NULL AND "
                               "o.coo <> 0) OR EXISTS (SELECT 1 FROM eventos_nfce n WHERE n.codvnd = v.codigo AND n.numero > 0 "
                               "AND TRIM(n.cstat) IN ('100', '150')) OR EXISTS (SELECT 1 FROM fc_nfref rf JOIN fc_nf nf ON "
                               "nf.codigo = rf.codnf WHERE rf.codvnd = v.codigo AND rf.tipo = 'V' AND nf.nfe_sit = 'A') "
                               "THEN 1 ELSE 0 END");
            const QString dia = dl.soData(QStringLiteral("s.data"));
            // The inner query works out the fiscal mark once per sale and the outer one spreads
            // the value over four columns by condicao and that mark. A sale of 80.00 with condicao
            // '2' and a fiscal document adds 80.00 to v4 and 0 to the other three.
            SQL_Consulta(QStringLiteral("SELECT %1 AS dia, "
                                        "SUM(CASE WHEN s.condicao <> '2' AND s.fiscal = 0 THEN s.valor ELSE 0 END) AS v1, "
                                        "SUM(CASE WHEN s.condicao = '2' AND s.fiscal = 0 THEN s.valor ELSE 0 END) AS v2, "
                                        "SUM(CASE WHEN s.condicao <> '2' AND s.fiscal = 1 THEN s.valor ELSE 0 END) AS v3, "
                                        "SUM(CASE WHEN s.condicao = '2' AND s.fiscal = 1 THEN s.valor ELSE 0 END) AS v4 "
                                        "FROM (SELECT v.data, v.valor, v.condicao, %2 AS fiscal FROM venda v WHERE ")
                                 .arg(dia, fiscal) +
                             kValida + QStringLiteral(" AND ") + per + QStringLiteral(" AND ") + kSemPedidoX +
                             filial(QStringLiteral("v.codfil"), p, ps) + QStringLiteral(") s GROUP BY ") + dia,
                         ps, &q);
            for (q.First(); !q.Eof(); q.Next()) {
                const QDate d = diaDe(q.FieldByName(QStringLiteral("dia")));
                DiaResumoDiario &x = dias[d];
                x.dia = d;
                x.v1 += moeda(q, "v1");
                x.v2 += moeda(q, "v2");
                x.v3 += moeda(q, "v3");
                x.v4 += moeda(q, "v4");
            }
        }
        // QMap hands its values out in key order, which gives the date order promised for dias.
        r.dias = dias.values();
        if (administradoras) {   // each card transaction once, whatever the sale's card movements
            Params ps;
            const QString per = periodo(QStringLiteral("v.data"), p, ps);
            // The card movement is only tested for, not joined, because a sale with two 'CT'
            // movements would otherwise double its icartao rows. The branch condition sits inside
            // that test since it applies to the movement. The LEFT JOIN keeps transactions whose
            // administrator is not registered, though without a name.
            SQL_Consulta(QStringLiteral("SELECT k.admc, MAX(a.nome) AS nomeadmc, SUM(k.valor) AS valor FROM icartao k "
                                        "JOIN venda v ON v.codigo = k.nvenda LEFT JOIN admc a ON a.codigo = k.admc WHERE ") +
                             kValida + QStringLiteral(" AND ") + per + QStringLiteral(" AND ") + kSemPedidoX +
                             QStringLiteral(" AND EXISTS (SELECT 1 FROM movpdv m WHERE ") + movDaVenda() +
                             QStringLiteral(" AND m.especie = 'CT'") + filial(QStringLiteral("m.codfil"), p, ps) +
                             QStringLiteral(") GROUP BY k.admc ORDER BY MAX(a.nome), k.admc"),
                         ps, &q);
            for (q.First(); !q.Eof(); q.Next()) r.administradoras << TotalNomeado{texto(q, "nomeadmc"), moeda(q, "valor")};
        }
        if (planos) {   // each sale once
            Params ps;
            const QString per = periodo(QStringLiteral("v.data"), p, ps);
            // The inner joins leave out sales without an order or whose order has no registered
            // plan, so these totals can add up to less than the period's sales. The order is
            // joined here anyway, so position 'X' is tested on it directly instead of through
            // kSemPedidoX.
            SQL_Consulta(QStringLiteral("SELECT pl.codigo, MAX(pl.nome) AS nome, SUM(v.valor) AS valor FROM venda v "
                                        "JOIN at_pedido pe ON pe.codigo = v.codigo JOIN at_planove pl ON pl.codigo = pe.planove "
                                        "WHERE COALESCE(pe.posicao, '') <> 'X' AND ") +
                             kValida + QStringLiteral(" AND ") + per + QStringLiteral(" AND EXISTS (SELECT 1 FROM movpdv m WHERE ") +
                             movDaVenda() + QStringLiteral(" AND m.movto = 'VE'") + filial(QStringLiteral("m.codfil"), p, ps) +
                             QStringLiteral(") GROUP BY pl.codigo ORDER BY pl.codigo"),
                         ps, &q);
            for (q.First(); !q.Eof(); q.Next())
                r.planos << TotalNomeado{codigoNome(inteiro(q, "codigo"), texto(q, "nome")), moeda(q, "valor")};
        }
    });
    return r;
}

// One row is read per sale and sorted into the lines in code; the returns come from a second query
// and are then taken off the net line.
AnaliseSintetica CalculaAnaliseSintetica(const ParametrosResumoDiario &p)
{
    AnaliseSintetica a;
    lendo([&] {
        TQuery q;
        Params ps;
        const QString per = periodo(QStringLiteral("v.data"), p, ps);
        // the sale's last cash movement gives its species and its branch
        QString sql = QStringLiteral("SELECT v.codigo, MAX(v.cancelado) AS cancelado, MAX(v.valor) AS valortot, "
                                     "COALESCE(MAX(v.descacres), 0) + COALESCE(SUM(r.descacres), 0) AS descacres, "
                                     "-COALESCE(SUM(r.quant * r.unitario), 0) AS valor, MAX(m.especie) AS especie FROM venda v "
                                     "LEFT JOIN (SELECT processo, MAX(chavepri) AS ultimo FROM movpdv GROUP BY processo) um ON "
                                     "um.processo = ") +
                      daVenda() + QStringLiteral(" LEFT JOIN movpdv m ON m.chavepri = um.ultimo") +
                      QStringLiteral(" LEFT JOIN razaloja r ON r.processo = ") + daVenda() +
                      QStringLiteral(" AND r.movto = 'VE' WHERE ") + per + QStringLiteral(" AND ") + kSemPedidoX +
                      filial(QStringLiteral("m.codfil"), p, ps);
        // Keeps the sales whose order belongs to the salesperson. Testing with EXISTS adds no rows
        // to the sums above.
        if (p.vendedor != 0) {
            sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM at_pedido pv WHERE pv.codigo = v.codigo AND pv.funario = :vend)");
            ps << qMakePair(QStringLiteral("vend"), QVariant(p.vendedor));
        }
        SQL_Consulta(sql + QStringLiteral(" GROUP BY v.codigo"), ps, &q);
        // Raises count and value together, so each line's registros is the number of sales behind
        // its value.
        auto soma = [](LinhaSintetica &l, Currency v) {
            ++l.registros;
            l.valor += v;
        };
        for (q.First(); !q.Eof(); q.Next()) {
            if (texto(q, "cancelado").isEmpty()) {
                // Positive is a surcharge and negative a discount; a sale where the two cancel out
                // to zero enters neither line. The confirmed line takes the value of the items,
                // while the net line takes the value stored in the sale.
                const Currency desc = moeda(q, "descacres");
                soma(a.confirmadas, moeda(q, "valor"));
                if (desc > Currency()) soma(a.comAcrescimo, desc);
                if (desc < Currency()) soma(a.comDesconto, desc);
                a.liquido.valor += moeda(q, "valortot");
                ++a.liquido.registros;
            } else {
                // Among the sales marked as cancelled, the species of the last movement decides:
                // "NN" means unfinished, anything else cancelled.
                soma(texto(q, "especie").toUpper() == QLatin1String("NN") ? a.naoFinalizadas : a.canceladas, moeda(q, "valortot"));
            }
        }
        // Returns count here by their issue date and only in position 'F', unlike the daily
        // summary, which goes by dtstatus and leaves out only position 'C'. The two views can
        // therefore show different returns for the same period.
        Params pd;
        pd << qMakePair(QStringLiteral("d1"), QVariant(QDateTime(p.inicio, QTime(0, 0))))
           << qMakePair(QStringLiteral("d2"), QVariant(QDateTime(p.fim.addDays(1), QTime(0, 0))));
        QString dev = QStringLiteral("SELECT COUNT(*) AS n, SUM(COALESCE(d.descacres, 0) + d.valor) AS valor FROM devoluc d "
                                     "WHERE d.emissao >= :d1 AND d.emissao < :d2 AND d.posicao = 'F'") +
                      filial(QStringLiteral("d.codfil"), p, pd);
        if (p.vendedor != 0) {
            dev += QStringLiteral(" AND d.funario = :vend");
            pd << qMakePair(QStringLiteral("vend"), QVariant(p.vendedor));
        }
        SQL_Consulta(dev, pd, &q);
        a.devolucoes.registros = inteiro(q, "n");
        // Stored as a negative so that the net line can simply add it: sales of 1000.00 and
        // returns of 80.00 give -80.00 and a net of 920.00. The net line's count stays that of the
        // sales.
        a.devolucoes.valor = -moeda(q, "valor");
        a.liquido.valor += a.devolucoes.valor;
    });
    return a;
}

// Sales and returns are read apart, joined in a map by day and group code, and written to destino
// once the transaction is over.
void ResumoDiarioAgrupado(const ParametrosResumoDiario &p, AgrupamentoResumo grupo, TDataSet &destino)
{
    const bool porVendedor = grupo == AgrupamentoResumo::Vendedor;
    // only the list per salesperson keeps to the current branch
    ParametrosResumoDiario pp = p;
    pp.filtraFilial = porVendedor && p.filtraFilial;
    const Dialeto &dl = Dados().dialeto();
    struct Linha
    {
        Currency valor, vlDevoluc;
        int vendas = 0, devoluc = 0;
        bool temVendas = false;
    };
    using Chave = std::tuple<QDate, int>;
    // The key puts the day before the code, and the rows come out in that order.
    QMap<Chave, Linha> linhas;
    QMap<int, QString> nomes;
    lendo([&] {
        TQuery q;
        {
            Params ps;
            const QString dia = dl.soData(QStringLiteral("v.data"));
            const QString g = porVendedor ? QStringLiteral("pe.funario") : QStringLiteral("v.codfil");
            // The join with the order supplies the salesperson, and it also applies per branch, so
            // a sale without an order is in neither list.
            SQL_Consulta(QStringLiteral("SELECT %1 AS dia, %2 AS grupo, SUM(v.valor) AS valor, COUNT(*) AS n FROM venda v "
                                        "JOIN at_pedido pe ON pe.codigo = v.codigo WHERE COALESCE(pe.posicao, '') <> 'X' AND ")
                                 .arg(dia, g) +
                             kValida + QStringLiteral(" AND ") + periodo(QStringLiteral("v.data"), pp, ps) +
                             filial(QStringLiteral("v.codfil"), pp, ps) + QStringLiteral(" GROUP BY %1, %2").arg(dia, g),
                         ps, &q);
            for (q.First(); !q.Eof(); q.Next()) {
                Linha &l = linhas[{diaDe(q.FieldByName(QStringLiteral("dia"))), inteiro(q, "grupo")}];
                l.valor += moeda(q, "valor");
                l.vendas += inteiro(q, "n");
                l.temVendas = true;
            }
        }
        {
            // Must run after the sales: the branch list checks which days they have already put in
            // the map.
            Params ps;
            const QString dia = dl.soData(QStringLiteral("d.dtstatus"));
            const QString g = porVendedor ? QStringLiteral("d.funario") : QStringLiteral("d.codfil");
            SQL_Consulta(QStringLiteral("SELECT %1 AS dia, %2 AS grupo, SUM(d.valor) AS valor, COUNT(*) AS n FROM devoluc d "
                                        "WHERE COALESCE(d.posicao, '') <> 'C' AND ")
                                 .arg(dia, g) +
                             periodo(QStringLiteral("d.dtstatus"), pp, ps) + filial(QStringLiteral("d.codfil"), pp, ps) +
                             QStringLiteral(" GROUP BY %1, %2").arg(dia, g),
                         ps, &q);
            for (q.First(); !q.Eof(); q.Next()) {
                const Chave k{diaDe(q.FieldByName(QStringLiteral("dia"))), inteiro(q, "grupo")};
                // per branch only the days with sales are listed
                if (!porVendedor && !linhas.contains(k)) continue;
                // Per salesperson this may create the entry, which then keeps a value and a sales
                // count of zero.
                Linha &l = linhas[k];
                l.vlDevoluc += moeda(q, "valor");
                l.devoluc += inteiro(q, "n");
            }
        }
        // Reads every name without a filter; a code that has none is printed as the number and the
        // dot alone.
        SQL_Consulta(porVendedor ? QStringLiteral("SELECT codigo, nome FROM at_funario") : QStringLiteral("SELECT codigo, nome FROM filiais"),
                     ParametrosSql{}, &q);
        for (q.First(); !q.Eof(); q.Next()) nomes[inteiro(q, "codigo")] = texto(q, "nome");
    });
    QList<QVector<QVariant>> rows;
    for (auto it = linhas.cbegin(); it != linhas.cend(); ++it) {
        const Linha &l = it.value();
        const int codigo = std::get<1>(it.key());
        // Sales and average are shown only for a positive value, which also keeps the division
        // away from a zero count. With 300.00 in 4 sales and 50.00 returned, the average is 75.00
        // and the net 250.00; with the return alone, the row has 0 sales and a net of -50.00.
        const bool positivo = l.valor > Currency();
        const int vendas = positivo ? l.vendas : 0;
        rows << QVector<QVariant>{std::get<0>(it.key()), codigoNome(codigo, nomes.value(codigo)), QVariant::fromValue(l.valor), vendas,
                                  QVariant::fromValue(positivo ? l.valor / Currency(vendas) : Currency()), l.devoluc,
                                  QVariant::fromValue(l.vlDevoluc), QVariant::fromValue(l.valor - l.vlDevoluc)};
    }
    // Only the name of the second column depends on the grouping; the order must match the values
    // placed in rows above.
    destino.CarregaLinhas({QStringLiteral("DATA"), porVendedor ? QStringLiteral("VENDEDOR") : QStringLiteral("FILIAL"),
                           QStringLiteral("VALOR"), QStringLiteral("VENDAS"), QStringLiteral("VLMEDIO"), QStringLiteral("DEVOLUC"),
                           QStringLiteral("VLDEVOLUC"), QStringLiteral("VLLIQUIDO")},
                          {TipoCampo::Data, TipoCampo::Texto, TipoCampo::Moeda, TipoCampo::Inteiro, TipoCampo::Moeda,
                           TipoCampo::Inteiro, TipoCampo::Moeda, TipoCampo::Moeda},
                          rows);
}
