// The load summary of "Todos os Romaneios" over 30 load lists of 40 orders
// of 10 items each (with a manifest of 10 products per load list), on
// SQLite and, when ORVAN_BENCH_DATABASE names a PostgreSQL server, there
// too. Goal: under 2 s on both engines.
#include "logistics/documento/ResumoCarga.h"
#include "logistics/documento/Romaneio.h"

#include "bench/common/EsquemaBench.h"
#include "bench/common/ExecucaoBench.h"
#include "bench/logistics/LotesBench.h"
#include "frame/config/Config.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"

namespace {

constexpr int kRomaneios = 30, kDocs = 40, kItens = 10, kProdutos = 500;

struct Banco : BancoComEsquema
{
    bool abre(bool postgres)
    {
        if (!BancoComEsquema::abre(postgres, QStringLiteral("resumocarga"))) return false;
        SQL_IniciaTransacao();
        InsereCidadeERotaBench();
        InsereProdutosComPeso(kProdutos);
        // Spreads the products over 50 codes, ten to each: product 49 goes to code 50 and product
        // 50 wraps to code 1.
        InsereEmLotes(QStringLiteral("INSERT INTO icompra (codigo, codprod, quant, unitario, fator) VALUES "), kProdutos,
                      [](int i) { return QStringLiteral("(%1, %2, 10, 4, 1)").arg(1 + i % 50).arg(i); });
        InsereEmLotes(QStringLiteral("INSERT INTO at_rneio (codigo, posicao, valor, rota, transport, dtstatus) VALUES "), kRomaneios,
                      [](int r) { return QStringLiteral("(%1, 'A', 0, 1, 1, '2026-05-04 10:00:00')").arg(r); });
        // k is the order number, so an order belongs to one list: orders 1 to 40 go to list 1, 41
        // to list 2 and 1200 to list 30.
        InsereEmLotes(QStringLiteral("INSERT INTO at_rneioi (codigo, codvnd, pedido, tipo) VALUES "), kRomaneios * kDocs, [](int k) {
            return QStringLiteral("(%1, %2, %2, 'P')").arg((k - 1) / kDocs + 1).arg(k);
        });
        // The value 110 is the order's exits added up, 10 lines of 2 at 5.5; it has to follow a
        // change of kItens.
        InsereEmLotes(QStringLiteral("INSERT INTO venda (codigo, codoff, resp, valor, codfil, flagvnd, data) VALUES "), kRomaneios * kDocs,
                      [](int i) { return QStringLiteral("(%1, %1, 1, 110, 1, 'PE', '2026-05-04')").arg(i); });
        InsereSaidasDosPedidos(kRomaneios * kDocs, kItens, kProdutos);
        InsereEmLotes(QStringLiteral("INSERT INTO razaloja (codigo, data, movto, processo, quant, unitario, coduser, codfil) VALUES "),
                      kRomaneios * 10, [](int k) {
                          // Ten consecutive rows share a list: k 1 to 10 give list 1 and products
                          // 2 to 11, k 11 starts list 2. The process is built by rom_Processo from
                          // the list number, where the orders' exits carry the plain order number.
                          return QStringLiteral("(%1, '2026-05-04', 'MF', '%2', -3, 5, 1, 1)").arg(1 + k % kProdutos).arg(rom_Processo((k - 1) / 10 + 1));
                      });
        SQL_ConfirmaTransacao();
        return true;
    }
};

// Loading stays outside the timing, and nothing is measured if the database is not ready.
void BM_ResumoCargaTodos(benchmark::State &state)
{
    const BancoDaExecucaoBench<Banco> execucao(state);
    if (!execucao.pronto) return;
    OpcoesResumoCarga o;
    o.todos = true;
    // Both ends are the day written in the lists, orders and stock movements above. Moving the
    // date on one side alone would leave the period without its data.
    o.filtro.inicio = o.filtro.fim = QDate(2026, 5, 4);
    // Capturing `o` by reference is enough, as the lambda is only called before ConsultaNoBench
    // returns.
    ConsultaNoBench(state, [&o](ParametrosSql &p) { return rom_SqlResumoCarga(o, p); });
}

} // namespace

// Argument: engine (0 SQLite, 1 PostgreSQL).
BENCHMARK(BM_ResumoCargaTodos)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The limit is in milliseconds, and the string must stay equal to the registered function's name.
[[maybe_unused]] const bool kMetas = MetaTempoNosDoisMotores(QStringLiteral("resumo_carga"), "BM_ResumoCargaTodos", 2000);
int main(int argc, char **argv) { return ExecutaBenchmarks(argc, argv, [] { tConfig::Limpa(); }); }
