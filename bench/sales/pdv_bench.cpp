// The point-of-sale reports over a month of a busy store: 30 000 sales and
// 200 000 cash movements (three payments per sale, the rest receipts,
// withdrawals, supplies and drawer openings over four registers), a third
// of the sales on an order with a plan, a third with a coupon, card
// transactions and returns. The daily sales summary (with the card
// administrators and the plans) and the transactions by operator each read
// the whole month; on SQLite and, when ORVAN_BENCH_DATABASE names a
// PostgreSQL server, there too. Goal: under 2 s each.
#include "sales/documento/MovimentoCaixa.h"
#include "sales/documento/ResumoDiario.h"

#include "bench/common/EsquemaBench.h"
#include "bench/common/ExecucaoBench.h"
#include "frame/config/Config.h"
#include "frame/db/Sql.h"

#include <QCoreApplication>

namespace {

// Loads a database with generated sales, payments and drawer movements, then times two reports
// over it. Every row is computed from its running number, with no random source, so each engine
// gets the same data. Banco::abre writes the rows, DoMes gives the window and branch they fall in,
// and resumo and transacoes each repeat one report over that window. Days, registers and operators
// are remainders of the same number, so a formula changed for one table has to be changed for the
// tables that refer to it.
constexpr int kVendas = 30000;
constexpr int kMovimentos = 200000;
constexpr int kPagamentos = 3;
const QDate kInicio(2026, 12, 1);
const QDate kFim(2026, 12, 31);

// The day comes from the remainder by 31 and the seconds after 08:00 from the quotient: 40 gives
// '2026-12-10 08:00:01'. The remainder by 36000 keeps the time before 18:00. The quotes are part
// of the result, which goes into the SQL text as it is.
QString quando(int i)
{
    const QDateTime d(kInicio.addDays(i % 31), QTime(8, 0));
    return QStringLiteral("'") + d.addSecs((i / 31) % 36000).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + u'\'';
}

struct Banco : BancoComEsquema
{
    bool abre(bool postgres)
    {
        if (!BancoComEsquema::abre(postgres, QStringLiteral("pdv"))) return false;
        ativa();
        // One transaction holds the whole load; without it each statement would commit on its own,
        // which slows SQLite above all.
        SQL_IniciaTransacao();
        // Codes 2 to 5 are the ones that 2 + n % 4 yields for coduser in the movements below.
        SQL_Executa(QStringLiteral("INSERT INTO usuario (codigo, nome) VALUES (2, 'ANA'), (3, 'BETO'), (4, 'CAIO'), (5, 'DORA')"));
        SQL_Executa(QStringLiteral("INSERT INTO admc (codigo, nome) VALUES (1, 'VISA'), (2, 'MASTER')"));
        SQL_Executa(QStringLiteral("INSERT INTO at_planove (codigo, nome) VALUES (1, 'A VISTA'), (2, 'PRAZO')"));
        InsereEmLotesBench(kVendas, QStringLiteral("INSERT INTO venda (codigo, codoff, data, resp, valor, descacres, condicao, cancelado, "
                                                   "codfil, flagvnd) VALUES "),
                           [](int i) {
                               // arg() fills every place of the lowest marker at once, so codigo
                               // and codoff get the same number. Every fiftieth sale, 600 in all,
                               // carries 'S' in cancelado.
                               return QStringLiteral("(%1, %1, %2, 0, 90, -%3, '%4', %5, 1, 'CF')")
                                   .arg(i)
                                   .arg(quando(i))
                                   .arg(i % 5)
                                   .arg(i % 4 == 0 ? 2 : 1)
                                   .arg(i % 50 == 0 ? QStringLiteral("'S'") : QStringLiteral("NULL"));
                           });
        // Multiples of 3 get an order, the numbers one below them a coupon and two below a card
        // row, so the thirds never overlap: sale 7 has a card, 8 a coupon, 9 an order.
        InsereEmLotesBench(kVendas / 3, QStringLiteral("INSERT INTO at_pedido (codigo, funario, planove, posicao) VALUES "),
                           [](int i) { return QStringLiteral("(%1, %2, %3, 'F')").arg(i * 3).arg(i % 7).arg(1 + i % 2); });
        InsereEmLotesBench(kVendas / 3, QStringLiteral("INSERT INTO fc_ecfops (codvnd, coo) VALUES "),
                           [](int i) { return QStringLiteral("(%1, %1)").arg(i * 3 - 1); });
        InsereEmLotesBench(kVendas / 3, QStringLiteral("INSERT INTO icartao (nvenda, admc, valor) VALUES "),
                           [](int i) { return QStringLiteral("(%1, %2, 30)").arg(i * 3 - 2).arg(1 + i % 2); });
        // three payments per sale, then the register's other movements
        static const char *especies[] = {"DN", "CT", "CR"};
        InsereEmLotesBench(kVendas * kPagamentos, QStringLiteral("INSERT INTO movpdv (processo, movto, especie, valor, data, ncaixa, coduser, "
                                                                 "codfil, controle) VALUES "),
                           [](int i) {
                               // Rows 1 to 3 belong to sale 1, rows 4 to 6 to sale 2. Each group
                               // has one row per especie and adds up to 3 x 30 = 90, the sale's
                               // valor.
                               const int venda = (i - 1) / kPagamentos + 1;
                               // The test by 50 has to stay the one that sets cancelado. controle
                               // is distinct for each pair of day and register: sale 50 falls on
                               // 20 December at register 3 and gets 19 * 4 + 2 = 78.
                               return QStringLiteral("('%1', '%2', '%3', 30, %4, %5, %6, 1, %7)")
                                   .arg(venda)
                                   .arg(venda % 50 == 0 ? QStringLiteral("V-") : QStringLiteral("VE"))
                                   .arg(QLatin1String(especies[(i - 1) % kPagamentos]))
                                   .arg(quando(venda))
                                   .arg(1 + venda % 4)
                                   .arg(2 + venda % 4)
                                   .arg(venda % 31 * 4 + venda % 4);
                           });
        // Static, like especies, so that the lambda can read it without a capture.
        static const char *outros[] = {"RE", "SA", "SU", "GA"};
        // 200 000 less the 90 000 payments leaves 110 000 rows. Kind and register share the
        // remainder by 4, so 'RE' falls on register 1 and 'GA' on register 4, while especie turns
        // by 3 and meets every kind.
        InsereEmLotesBench(kMovimentos - kVendas * kPagamentos,
                           QStringLiteral("INSERT INTO movpdv (processo, movto, especie, valor, data, ncaixa, coduser, codfil, controle) "
                                          "VALUES "),
                           [](int i) {
                               return QStringLiteral("('%1', '%2', '%3', 10, %4, %5, %6, 1, %7)")
                                   .arg(i)
                                   .arg(QLatin1String(outros[i % 4]))
                                   .arg(QLatin1String(especies[i % 3]))
                                   .arg(quando(i))
                                   .arg(1 + i % 4)
                                   .arg(2 + i % 4)
                                   .arg(i % 31 * 4 + i % 4);
                           });
        InsereEmLotesBench(600, QStringLiteral("INSERT INTO devoluc (codigo, emissao, dtstatus, posicao, valor, funario, codfil, resp) "
                                               "VALUES "),
                           [](int i) { return QStringLiteral("(%1, %2, %2, 'F', 15, %3, 1, 0)").arg(i).arg(quando(i * 50)).arg(i % 7); });
        SQL_ConfirmaTransacao();
        SQL_Executa(QStringLiteral("ANALYZE"));
        return true;
    }
};

// The parameters `P` of the month's search at branch 1.
template <class P> P DoMes()
{
    P p;
    p.inicio = kInicio;
    p.fim = kFim;
    // The branch that the sales, movements and returns were written with; another value would
    // leave the search without them.
    p.codfil = 1;
    return p;
}

void resumo(benchmark::State &state, Banco &banco)
{
    banco.ativa();
    const ParametrosResumoDiario p = DoMes<ParametrosResumoDiario>();
    for (auto _ : state) {
        const ResumoDiario r = CalculaResumoDiario(p, true, true);
        // quando spreads the sales over all 31 days, so a shorter list means that the load and the
        // window disagree, and the time would not count.
        if (r.dias.size() != 31) state.SkipWithError("the month's days are not all there");
        benchmark::DoNotOptimize(r.total());
    }
}

void transacoes(benchmark::State &state, Banco &banco)
{
    banco.ativa();
    ParametrosTransacoesPdv p = DoMes<ParametrosTransacoesPdv>();
    p.excluidos = {4};
    for (auto _ : state) {
        const TransacoesPdv t = TransacoesNoPdv(p);
        if (t.linhas.isEmpty()) state.SkipWithError("no transactions");
        benchmark::DoNotOptimize(t.especies[0]);
    }
}

void registra(const std::string &motor, Banco &banco)
{
    const QString motorMeta = QString::fromStdString(motor);
    // The limit is in milliseconds, and the name has to equal the one registered below, or the
    // goal finds no timing.
    MetaTempo(QStringLiteral("resumo_diario_mes"), motorMeta, motor + "/ResumoDiarioMes", 2000);
    MetaTempo(QStringLiteral("transacoes_pdv_mes"), motorMeta, motor + "/TransacoesPdvMes", 2000);

    RegistraNoBancoBench(motor + "/ResumoDiarioMes", banco, resumo, 3);
    RegistraNoBancoBench(motor + "/TransacoesPdvMes", banco, transacoes, 3);
}

} // namespace

int main(int argc, char **argv) { return ExecutaProgramaLadoALado<Banco>(argc, argv, registra); }
