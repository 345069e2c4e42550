// Posting a count sheet of 10 000 lines (est_BalancoPosta: one "BL" movement
// per line, the balance rows created or moved, the last count dates, the
// sheet emptied)
// and the ABC curve of products over a year of 200 000 sale ledger rows, on
// SQLite and, when ORVAN_BENCH_DATABASE names a PostgreSQL server, there too.
// Goals: 2 000 lines/s on SQLite, 1 000 on PostgreSQL; the curve under 3 s.
#include "bench/common/EsquemaBench.h"
#include "bench/common/ExecucaoBench.h"
#include "bench/common/LadoALado.h"
#include "stock/posting/Balanco.h"
#include "stock/posting/CurvaABC.h"

#include "frame/config/Config.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// Times a posting that changes the database and a report that only needs its sales history.
// Banco::abre writes the products, the sales and their ledger rows in batches of 500 per
// statement. posta refills the count sheet before each round, because posting empties it, while
// curva repeats the same query over the year that starts at kInicio. The sizes depend on each
// other: kLinhasRazao has to stay ten times kVendas, or ledger rows and sales no longer pair up.
constexpr int kProdutos = 10000;
constexpr int kLinhasRazao = 200000;
constexpr int kVendas = 20000;
const QDate kInicio(2025, 1, 1);

struct Banco : BancoComEsquema
{
    bool abre(bool postgres)
    {
        if (!BancoComEsquema::abre(postgres, QStringLiteral("balanco"))) return false;
        SQL_IniciaTransacao();
        for (int ini = 1; ini <= kProdutos; ini += 500) {
            QStringList v;
            // The second bound trims the last batch when kProdutos is not a multiple of 500.
            for (int i = ini; i < ini + 500 && i <= kProdutos; ++i) v << QStringLiteral("(%1, 'PRODUTO %1', '00', 'UN', 2, 5, 'A')").arg(i);
            SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, un, custo, venda, situacao) VALUES ") + v.join(u','));
        }
        // a year of sales: 20 000 sales of ten rows each
        for (int ini = 1; ini <= kVendas; ini += 500) {
            QStringList v;
            for (int i = ini; i < ini + 500 && i <= kVendas; ++i)
                v << QStringLiteral("(%1, '%2', 1, 100, 0)").arg(i).arg(QDateTime(kInicio.addDays(i % 365), QTime(10, 0)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
            SQL_Executa(QStringLiteral("INSERT INTO venda (codigo, data, resp, valor, descacres) VALUES ") + v.join(u','));
        }
        // There is no such trim here, so kLinhasRazao has to be a multiple of 500: 200 000 rows
        // make 400 statements.
        for (int ini = 0; ini < kLinhasRazao; ini += 500) {
            QStringList v;
            for (int i = ini; i < ini + 500; ++i) {
                // Rows 0 to 9 give sale 1, rows 10 to 19 sale 2. The date below uses the same
                // remainder by 365 as the sale, so both fall on one day.
                const int venda = 1 + i / 10;
                // 7919 shares no factor with 10 000, so every 10 000 rows visit each product once,
                // 20 rows each in all: row 1 gives product 7920, row 2 product 5839. The price
                // cycle of 13 makes the totals differ, 135 for product 1 and 129 for product 7920.
                // The product is an int and would overflow from row 271 182 on.
                v << QStringLiteral("(%1, '%2', 'VE', '%3', -1, 0, %4, 0, 1, 2, 1, 'L')")
                         .arg(1 + (i * 7919) % kProdutos)
                         .arg(QDateTime(kInicio.addDays(venda % 365), QTime(10, 0)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
                         .arg(venda)
                         .arg(1 + i % 13);
            }
            SQL_Executa(QStringLiteral("INSERT INTO razaloja (codigo, data, movto, processo, quant, saldo, unitario, descacres, coduser, custo, "
                                       "codfil, tipo) VALUES ") + v.join(u','));
        }
        SQL_ConfirmaTransacao();
        SQL_Executa(QStringLiteral("ANALYZE"));
        return true;
    }
};

void sessao(Banco &banco)
{
    banco.ativa();
}

void posta(benchmark::State &state, Banco &banco)
{
    sessao(banco);
    for (auto _ : state) {
        // The refill stays outside the measured time, so that the rate covers the posting alone.
        state.PauseTiming();
        SQL_Executa(QStringLiteral("DELETE FROM ibalanco"));
        SQL_Executa(QStringLiteral("INSERT INTO ibalanco (codigo, apurado, diferenca, estoque, codfil, coduser, grade, cor, lote) "
                                   "SELECT codigo, 3, 1, 'L', 1, 1, 0, 0, 0 FROM estoque"));
        state.ResumeTiming();
        benchmark::DoNotOptimize(est_BalancoPosta());
    }
    // kIsRate divides the lines by the measured time: a sheet posted in 4 s counts as 2 500
    // lines/s.
    state.counters["linhas/s"] = benchmark::Counter(double(kProdutos) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void curva(benchmark::State &state, Banco &banco)
{
    sessao(banco);
    ParametrosCurva p;
    p.inicio = QDateTime(kInicio, QTime(0, 0));
    // Day 364 after 1 January is 31 December, so the window takes in every ledger row, all stamped
    // 10:00.
    p.fim = QDateTime(kInicio.addDays(364), QTime(23, 59));
    for (auto _ : state) benchmark::DoNotOptimize(est_CurvaABC(p).tabela);
}

void registra(const std::string &motor, Banco &banco)
{
    const QString motorMeta = QString::fromStdString(motor);
    // The empty argument stands where a raw run would be named for comparison; none is registered
    // here. "linhas/s" has to match the counter's key in posta.
    MetaTaxa(QStringLiteral("balanco10000"), motorMeta, motor + "/Balanco10000/est_BalancoPosta", motor == "sqlite" ? 2000 : 1000, {}, "linhas/s");
    MetaTempo(QStringLiteral("curva_abc"), motorMeta, motor + "/CurvaABC200000/est_CurvaABC", 3000);

    RegistraNoBancoBench(motor + "/Balanco10000/est_BalancoPosta", banco, posta, 2);
    RegistraNoBancoBench(motor + "/CurvaABC200000/est_CurvaABC", banco, curva, 2);
}

} // namespace

int main(int argc, char **argv) { return ExecutaProgramaLadoALado<Banco>(argc, argv, registra); }
