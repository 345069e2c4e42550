// The load list: saving a new one that carries 200 orders of 10 items, 50
// deliveries (3 items, 2 schedule lines each) and 50 manifest items, and
// refreshing its load summary, on SQLite and, when ORVAN_BENCH_DATABASE
// names a PostgreSQL server, there too. Goals: the save under 1 s, the
// refresh under 200 ms, on both engines.
#include "logistics/documento/Romaneio.h"

#include "bench/common/EsquemaBench.h"
#include "bench/common/ExecucaoBench.h"
#include "bench/logistics/LotesBench.h"
#include "frame/config/Config.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"

namespace {

// The manifest takes product codes from kProdutos - 1 downwards, so kManifesto must stay below
// kProdutos or the codes would reach zero.
constexpr int kPedidos = 200, kItens = 10, kEntregas = 50, kManifesto = 50, kProdutos = 500;

// Opens the database through the base, then fills it in one transaction with rows whose codes are
// the very ones romaneio() puts in the document. A failed opening returns false before the
// transaction starts, so nothing is left pending.
struct Banco : BancoComEsquema
{
    bool abre(bool postgres)
    {
        if (!BancoComEsquema::abre(postgres, QStringLiteral("romaneio"))) return false;
        SQL_IniciaTransacao();
        InsereCidadeERotaBench();
        // Customer 9999 is the carrier that romaneio() names in transport; the code lies well
        // above the 200 customers inserted next, so the two sets cannot collide.
        SQL_Executa(QStringLiteral("INSERT INTO cliente (codigo, nome, posicao, municipio, tpcad) VALUES (9999, 'TRANSPORTADORA', 'A', 1, 'T')"));
        InsereEmLotes(QStringLiteral("INSERT INTO cliente (codigo, nome, posicao, municipio, at_rota) VALUES "), kPedidos,
                      [](int i) { return QStringLiteral("(%1, 'CLIENTE %1', 'A', 1, 1)").arg(i); });
        InsereProdutosComPeso(kProdutos);
        // The one argument fills code, codoff and resp alike, so order 7 belongs to customer 7.
        // The value 110 is the one romaneio() gives each order.
        InsereEmLotes(QStringLiteral("INSERT INTO venda (codigo, codoff, resp, valor, codfil, flagvnd, data) VALUES "), kPedidos,
                      [](int i) { return QStringLiteral("(%1, %1, %1, 110, 1, 'PE', '2026-05-04')").arg(i); });
        InsereEmLotes(QStringLiteral("INSERT INTO at_pedido (codigo, posicao, dtstatus) VALUES "), kPedidos,
                      [](int i) { return QStringLiteral("(%1, 'A', '2026-05-04')").arg(i); });
        InsereSaidasDosPedidos(kPedidos, kItens, kProdutos);
        InsereEmLotes(QStringLiteral("INSERT INTO entrega (codigo, data, resp, endereco, bairro, cidade, cep, dtstatus, posicao, coduser, "
                                     "codfil) VALUES "),
                      kEntregas, [](int i) {
                          return QStringLiteral("(%1, '2026-05-04 10:00', %1, 'RUA', 'CENTRO', 1, '80.000-000', '2026-05-04', 'A', 1, 1)").arg(i);
                      });
        // Every delivery gets the same two dates, 4 and 10 May 2026, and both fall inside the
        // period that romaneio() sets.
        InsereItensDasEntregas(
            kEntregas, kProdutos, [](int) { return QStringLiteral("2026-05-04"); }, [](int) { return QStringLiteral("2026-05-10"); });
        SQL_ConfirmaTransacao();
        return true;
    }
};

// Builds the document in memory only, without reading the database: 200 orders and 50 deliveries
// numbered from 1, then the manifest. Its codes have to follow the rows written by Banco::abre.
DadosRomaneio romaneio()
{
    DadosRomaneio d;
    d.rota = 1;
    d.transport = 9999;
    d.dt1Entrega = QDateTime(QDate(2026, 5, 1), QTime(0, 0));
    // The end carries 23:59 so that the last day counts almost whole; with midnight, a delivery at
    // 10:00 on 31 May would lie outside the period.
    d.dt2Entrega = QDateTime(QDate(2026, 5, 31), QTime(23, 59));
    for (int i = 1; i <= kPedidos; ++i) {
        DocRomaneio p;
        p.codigo = p.numero = i;
        p.valor = Currency(110);
        d.pedidos << p;
    }
    for (int i = 1; i <= kEntregas; ++i) {
        DocRomaneio e;
        e.codigo = e.numero = i;
        d.entregas << e;
    }
    for (int i = 1; i <= kManifesto; ++i) {
        ItemManifesto m;
        // Counts down from the end of the product range: i = 1 gives 499 and i = 50 gives 450.
        m.codigo = kProdutos - i;
        m.descricao = QStringLiteral("PRODUTO %1").arg(m.codigo);
        m.un = QStringLiteral("UN");
        m.quant = Currency(3);
        m.valor = Currency(5);
        // The subtotal is written out, 3 x 5 = 15, so a change to quant or valor must be carried
        // here by hand.
        m.subtotal = Currency(15);
        d.manifesto << m;
    }
    return d;
}

void BM_SalvaRomaneio(benchmark::State &state)
{
    const BancoDaExecucaoBench<Banco> execucao(state);
    if (!execucao.pronto) return;
    for (auto _ : state) {
        state.PauseTiming();
        // each run carries the same deliveries again
        SQL_Executa(QStringLiteral("UPDATE entrega_p SET romaneio = 0"));
        // A new document for each round, built while the clock is stopped, so nothing an earlier
        // save left in it carries over.
        DadosRomaneio d = romaneio();
        state.ResumeTiming();
        // The transaction opens after the clock resumes and is confirmed before the round ends, so
        // the cost of the commit is part of the measured save.
        TransacaoSql t;
        benchmark::DoNotOptimize(rom_Salva(d));
        t.Confirma();
    }
}

void BM_AtualizaResumoDaCarga(benchmark::State &state)
{
    const BancoDaExecucaoBench<Banco> execucao(state);
    if (!execucao.pronto) return;
    // One document serves all rounds, so every refresh after the first starts from a load summary
    // that has already been filled.
    DadosRomaneio d = romaneio();
    for (auto _ : state) {
        rom_AtualizaCarga(d);
        benchmark::DoNotOptimize(d.carga.size());
    }
}

} // namespace

// Argument: engine (0 SQLite, 1 PostgreSQL).
BENCHMARK(BM_SalvaRomaneio)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
// Real time is used because a PostgreSQL server works in its own process, whose effort this
// process's CPU time would not show.
BENCHMARK(BM_AtualizaResumoDaCarga)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

// Initialised before main runs, so the goals are known when the benchmarks start. The names must
// match the benchmark functions, and the limits are in milliseconds. The && registers the second
// goal only if the first call returns true.
[[maybe_unused]] const bool kMetas = MetaTempoNosDoisMotores(QStringLiteral("romaneio_gravacao"), "BM_SalvaRomaneio", 1000) &&
                                      MetaTempoNosDoisMotores(QStringLiteral("romaneio_resumo"), "BM_AtualizaResumoDaCarga", 200);
int main(int argc, char **argv) { return ExecutaBenchmarks(argc, argv, [] { tConfig::Limpa(); }); }
