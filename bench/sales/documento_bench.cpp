// Saving a wholesale order of 200 items (the stock of each posted, the
// receivables written) and loading it back, on SQLite and, when
// ORVAN_BENCH_DATABASE names a PostgreSQL server, there too. The counter
// "linhas/s" is the figure to read; goals: 5 000 item lines/s saved on
// SQLite, 2 000/s on PostgreSQL.
#include "sales/documento/Carga.h"
#include "sales/documento/Gravacao.h"
#include "sales/documento/Receber.h"
#include "sales/documento/Venda.h"

#include "bench/common/EsquemaBench.h"
#include "bench/common/ExecucaoBench.h"
#include "frame/config/Config.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

namespace {

constexpr int kProdutos = 200;

// A fresh database with the schema, the products and one customer, made current.
struct Banco : BancoComEsquema
{
    bool abre(bool postgres)
    {
        if (!BancoComEsquema::abre(postgres, QStringLiteral("vendas"))) return false;
        SQL_IniciaTransacao();
        InsereProdutosBench(kProdutos);
        SQL_Executa(QStringLiteral("INSERT INTO cliente (codigo, nome, cpfcgc, posicao) VALUES (1, 'CLIENTE', '1', 'A')"));
        SQL_ConfirmaTransacao();
        return true;
    }
};

void executa(benchmark::State &state, bool carrega)
{
    const bool pg = state.range(0) == 1;
    const int n = int(state.range(1));
    if (!MotorDisponivelBench(state, pg)) return;
    RecordingMessageSink sink;
    ScopedMessageSink escopo(&sink);
    Banco banco;
    if (!banco.abre(pg)) {
        state.SkipWithError("database not available");
        return;
    }
    LimpaSessao();
    SessaoAtual().codFilial = 1;
    SessaoAtual().codUsuario = 1;
    int ultimo = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ve_NovaVenda();
        ve_CarregaCliente(1);
        ve_Venda().operacao = QStringLiteral("PE");
        ve_Venda().nParcelas = 3;
        for (int i = 0; i < n; ++i) {
            ve_ItemSemChecagem = true;
            ve_IncluiItem(1 + i % kProdutos, QStringLiteral("PRODUTO"), QStringLiteral("UN"), QStringLiteral("T"),
                          Currency(1), Currency(1), 0, 0, Currency(5), Currency(5), QStringLiteral("$"), Currency(0),
                          false, QString(), 0);
        }
        ve_AtualizaTotais();
        if (!carrega) state.ResumeTiming();
        SQL_IniciaTransacao();
        ultimo = ve_GravaPedido();
        GerarParcelasCarteira();
        IncluirReceberPedido(ultimo, ve_Venda().codOff, DoctoReceberPedido(QString(), ve_Venda().codOff), 1, 0, 1);
        SQL_ConfirmaTransacao();
        if (carrega) {
            state.ResumeTiming();
            ve_CarregaPedido(ultimo);
            benchmark::DoNotOptimize(ve_Venda().itens.size());
        }
    }
    state.counters[QStringLiteral("linhas/s").toStdString()] =
        benchmark::Counter(double(n) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_GravaPedido(benchmark::State &state) { executa(state, false); }
void BM_CarregaPedido(benchmark::State &state) { executa(state, true); }

} // namespace

// Arguments: engine (0 SQLite, 1 PostgreSQL), items per order.
BENCHMARK(BM_GravaPedido)->Args({0, 200})->Args({1, 200})->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_CarregaPedido)->Args({0, 200})->Args({1, 200})->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
int main(int argc, char **argv) { return ExecutaBenchmarks(argc, argv, [] { tConfig::Limpa(); }); }
