// The counter sales consult over a busy store's ten months: 100 000 sales
// with three sale lines each (and a reversed line on every tenth), two cash
// moves, an NFC-e event, a coupon on every fifth and a DAV on every
// seventh. One month's search lists 10 000 sales, one row per sale, with
// every column; the same month by a sale number, and the analytic form
// (one row per product). On SQLite and, when ORVAN_BENCH_DATABASE names a
// PostgreSQL server, there too. Goal: under 1 s for the month, whose plan
// finds each sale's ledger lines by the ledger's index.
#include "sales/documento/ConsultaVendas.h"

#include "bench/common/EsquemaBench.h"
#include "bench/common/ExecucaoBench.h"
#include "frame/config/Config.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// 100 000 sales over ten months put 10 000 in each; the limits checked in the benchmarks below
// rest on that number.
constexpr int kVendas = 100000;
constexpr int kMeses = 10;
const QDate kInicio(2026, 3, 1);

// Sale i falls in month (i - 1) / 10 000 after March, spread over its days.
QDate dia(int i) { return kInicio.addMonths((i - 1) / (kVendas / kMeses)).addDays((i % 28)); }
// Quoted literal of the moment of sale i: 08:00 plus up to 35 999 seconds, so 17:59:59 at the
// latest and never the next day. The other tables call it with the sale's number and so carry
// exactly the sale's timestamp.
QString quando(int i)
{
    return QStringLiteral("'") + QDateTime(dia(i), QTime(8, 0)).addSecs(i % 36000).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + u'\'';
}

// Searches the fifth month, 1 to 31 July 2026, which holds sales 40 001 to 50 000: (40 001 - 1) /
// 10 000 and (50 000 - 1) / 10 000 both give 4.
ParametrosConsultaVendas mes()
{
    ParametrosConsultaVendas p;
    p.inicio = kInicio.addMonths(4);
    // The first of the next month less one day, which is right for months of any length.
    p.fim = p.inicio.addMonths(1).addDays(-1);
    p.seriesForaNFCe = QStringLiteral("0,9,0");
    return p;
}

// Seeds every table around the sale number. Batches with several rows per sale get the number back
// by integer division, those that cover only some sales by multiplication or by skipping, so all
// the rows point to sales that exist.
struct Banco : BancoComEsquema
{
    bool abre(bool postgres)
    {
        if (!BancoComEsquema::abre(postgres, QStringLiteral("consvnd"))) return false;
        ativa();
        SQL_IniciaTransacao();
        // Users 2 and 3 are the ones the cash moves below produce with 2 + venda % 2.
        SQL_Executa(QStringLiteral("INSERT INTO usuario (codigo, nome) VALUES (2, 'ANA'), (3, 'BETO')"));
        SQL_Executa(QStringLiteral("INSERT INTO cidades (codigo, nome, uf) VALUES (1, 'JOINVILLE', 'SC')"));
        InsereEmLotesBench(500, QStringLiteral("INSERT INTO cliente (codigo, nome, fone1, municipio, segto) VALUES "),
                           [](int i) { return QStringLiteral("(%1, 'CLIENTE %1', '3422-0000', 1, %2)").arg(i).arg(i % 5); });
        InsereEmLotesBench(200, QStringLiteral("INSERT INTO estoque (codigo, nome, un, venda) VALUES "),
                           [](int i) { return QStringLiteral("(%1, 'PRODUTO %1', 'UN', 10)").arg(i); });
        InsereEmLotesBench(kVendas, QStringLiteral("INSERT INTO venda (codigo, codoff, data, resp, valor, descacres, condicao, cancelado, "
                                                   "codfil, flagvnd, nfce_num, nfce_ser, nfce_chv) VALUES "),
                           [](int i) {
                               // Three lines of 10 less 1 give the 29. The values that may be NULL
                               // bring their own quotes, so that NULL goes in as SQL NULL and not
                               // as text. The access key is 26 fixed digits and the sale number
                               // padded to 18, 44 in all; the events build it in the same way to
                               // match.
                               return QStringLiteral("(%1, %1, %2, %3, 29, -1, '1', %4, 1, 'CF', %5, 1, '%6')")
                                   .arg(i)
                                   .arg(quando(i))
                                   .arg(1 + i % 500)
                                   .arg(i % 40 == 0 ? QStringLiteral("'S'") : QStringLiteral("NULL"))
                                   .arg(i % 5 == 0 ? QStringLiteral("NULL") : QString::number(i))
                                   .arg(QStringLiteral("42260312345678000195650010%1").arg(i, 18, 10, QLatin1Char('0')));
                           });
        InsereEmLotesBench(kVendas * 3, QStringLiteral("INSERT INTO razaloja (codigo, movto, processo, quant, unitario, descacres, codfil, "
                                                       "data, tipo, info) VALUES "),
                           [](int i) {
                               const int venda = (i - 1) / 3 + 1;
                               return QStringLiteral("(%1, '%2', '%3', -1, 10, 0, 1, %4, 'L', '%5')")
                                   .arg(1 + (i * 7) % 200)
                                   .arg(venda % 10 == 0 && i % 3 == 0 ? QStringLiteral("VE-") : QStringLiteral("VE"))
                                   .arg(venda)
                                   .arg(quando(venda))
                                   .arg(venda % 10 == 0 && i % 3 == 0 ? QStringLiteral("RET") : QString());
                           });
        InsereEmLotesBench(kVendas * 2, QStringLiteral("INSERT INTO movpdv (processo, movto, especie, valor, data, ncaixa, coduser, codfil) VALUES "),
                           [](int i) {
                               // Moves 1 and 2 belong to sale 1, 3 and 4 to sale 2; the odd one is
                               // 'DN' and the even one 'CT', so each sale has one of both.
                               const int venda = (i - 1) / 2 + 1;
                               return QStringLiteral("('%1', 'VE', '%2', 15, %3, %4, %5, 1)")
                                   .arg(venda)
                                   .arg(i % 2 ? QStringLiteral("DN") : QStringLiteral("CT"))
                                   .arg(quando(venda))
                                   .arg(1 + venda % 4)
                                   .arg(2 + venda % 2);
                           });
        InsereEmLotesBench(kVendas * 4 / 5, QStringLiteral("INSERT INTO eventos_nfce (ambiente, chave, datahora, nprot, cstat, xmotivo, numero, "
                                                           "serie, registro, coduser, codvnd) VALUES "),
                           [](int i) {
                               // One sale is skipped after every four: i = 4 gives 4, 5 gives 6
                               // and 9 gives 11. The last, 80 000, gives 99 999, so the numbers
                               // never pass the last sale.
                               const int venda = i + (i - 1) / 4 + 0;  // every fifth sale has a coupon instead
                               return QStringLiteral("('1', '%1', %2, '1', '%3', 'AUTORIZADO', %4, 1, 'V', 1, %4)")
                                   .arg(QStringLiteral("42260312345678000195650010%1").arg(venda, 18, 10, QLatin1Char('0')))
                                   .arg(quando(venda))
                                   .arg(venda % 30 == 0 ? QStringLiteral("000") : QStringLiteral("100"))
                                   .arg(venda);
                           });
        // Takes just the multiples of five that the events leave out and whose nfce_num is NULL.
        InsereEmLotesBench(kVendas / 5, QStringLiteral("INSERT INTO fc_ecfops (codvnd, coo, ecfcod) VALUES "),
                           [](int i) { return QStringLiteral("(%1, %1, 1)").arg(i * 5); });
        // The division rounds down to 14 285 rows, the last for sale 99 995. Date and nvenda both
        // come from i * 7, so each DAV matches its sale.
        InsereEmLotesBench(kVendas / 7, QStringLiteral("INSERT INTO davpre (codigo, codoff, comanda, emissao, dtstatus, resp, posicao, operacao, "
                                                       "condicao, descacres, total, codsup, coduser, codfil, nvenda) VALUES "),
                           [](int i) {
                               return QStringLiteral("(%1, %1, 0, %2, %2, 1, 'F', 'DAV', 'V', 0, 30, 0, 1, 1, %3)")
                                   .arg(i)
                                   .arg(quando(i * 7))
                                   .arg(i * 7);
                           });
        SQL_ConfirmaTransacao();
        SQL_Executa(QStringLiteral("ANALYZE"));
        return true;
    }
};

int conta(const SqlConsulta &s)
{
    TQuery q;
    return SQL_Consulta(s.sql, s.params, &q);
}

// The plan of the month's search: the ledger lines of each listed sale
// found by the ledger's index, never by reading the whole ledger (the line
// of the plan that does, else empty).
QString leituraDoRazao(const SqlConsulta &s)
{
    // The two engines differ in the plan's wording and columns, so the prefix of the statement and
    // the test of each line both depend on this.
    const bool sqlite = Dados().dialeto().sqlite();
    // PostgreSQL prepares no EXPLAIN: the bench's own values (dates, a
    // number) go in as literals, the longest names first
    QString sql = s.sql;
    ParametrosSql params = s.params;
    // Each name is replaced as plain text, so a short one would also hit the start of a longer
    // one: :data would spoil :data2. The sort works on a copy and leaves the caller's parameters
    // alone.
    std::sort(params.begin(), params.end(), [](const ParametroSql &a, const ParametroSql &b) { return a.first.size() > b.first.size(); });
    for (const ParametroSql &p : params) {
        const QVariant &v = p.second;
        // Only date-times get quotes. Any other value goes in bare, which suits numbers but not
        // text.
        const QString literal = v.typeId() == QMetaType::QDateTime
                                    ? QLatin1Char('\'') + v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\'')
                                    : v.toString();
        sql.replace(QLatin1Char(':') + p.first, literal);
    }
    TQuery q;
    SQL_Consulta((sqlite ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN ")) + sql, &q);
    for (q.First(); !q.Eof(); q.Next()) {
        // The plan text is in the last column: SQLite puts ids before it, PostgreSQL returns a
        // single column.
        const QString l = q.Fields(q.FieldCount() - 1).AsString().trimmed();
        // SQLite names the table by its alias, so this relies on the search calling the ledger r.
        // Equality or a following space keeps out aliases that merely begin with r. PostgreSQL
        // prints the table's name, after an indent and an arrow, hence the search inside the line.
        if (sqlite ? l == QLatin1String("SCAN r") || l.startsWith(QLatin1String("SCAN r ")) : l.contains(QLatin1String("Seq Scan on razaloja")))
            return l;
    }
    return {};
}

void mesInteiro(benchmark::State &state, Banco &banco)
{
    banco.ativa();
    // The plan is checked once, before the timing. If it reads the whole ledger, the benchmark
    // ends with that plan line as its error and no time is reported.
    const QString razao = leituraDoRazao(SqlConsultaVendas(mes()));
    if (!razao.isEmpty()) {
        const std::string motivo = ("the month's search reads the whole ledger: " + razao).toStdString();
        state.SkipWithError(motivo.c_str());
        return;
    }
    for (auto _ : state) {
        const int n = conta(SqlConsultaVendas(mes()));
        // The month has 10 000 sales, 250 of them cancelled (every 40th). The limit lies below 9
        // 750, so it holds whether or not those are listed.
        if (n < 9000) state.SkipWithError("the month's sales are not all there");
        benchmark::DoNotOptimize(n);
    }
}

void porNumero(benchmark::State &state, Banco &banco)
{
    banco.ativa();
    ParametrosConsultaVendas p = mes();
    p.filtro = FiltroConsultaVendas::NumeroVenda;
    // Sale 45 003 lies in the searched month, on 8 July, and is not cancelled. Being a multiple of
    // seven it has a DAV as well as three lines, two cash moves and an event, so a join that
    // repeats the sale would give more than one row.
    p.codigo = 45003;
    for (auto _ : state) {
        const int n = conta(SqlConsultaVendas(p));
        if (n != 1) state.SkipWithError("the sale is not found once");
        benchmark::DoNotOptimize(n);
    }
}

void analitico(benchmark::State &state, Banco &banco)
{
    banco.ativa();
    for (auto _ : state) {
        const int n = conta(SqlConsultaVendas(mes(), true));
        // 10 000 sales of three lines give about 30 000 rows, fewer without the reversed and
        // cancelled ones. The limit is well above 10 000, so one row per sale would not pass.
        if (n < 20000) state.SkipWithError("the month's products are not all there");
        benchmark::DoNotOptimize(n);
    }
}

void registra(const std::string &motor, Banco &banco)
{
    const QString motorMeta = QString::fromStdString(motor);
    // Only the month's search has a goal, in milliseconds. The name must equal the one registered
    // below, since nothing else links them.
    MetaTempo(QStringLiteral("consulta_vendas_mes"), motorMeta, motor + "/ConsultaVendasMes", 1000);

    RegistraNoBancoBench(motor + "/ConsultaVendasMes", banco, mesInteiro, 3);
    RegistraNoBancoBench(motor + "/ConsultaVendasNumero", banco, porNumero, 3);
    RegistraNoBancoBench(motor + "/ConsultaVendasAnaliticaMes", banco, analitico, 3);
}

} // namespace

int main(int argc, char **argv) { return ExecutaProgramaLadoALado<Banco>(argc, argv, registra); }
