// The deliveries consult's search of one month over 50 000 deliveries of a
// year, each with 3 items and 2 schedule lines per item, on SQLite and, when
// ORVAN_BENCH_DATABASE names a PostgreSQL server, there too. Goal: one
// search under 300 ms on both engines (the open result repeats it every
// 15 seconds).
#include "logistics/documento/ConsultaEntregas.h"

#include "bench/common/EsquemaBench.h"
#include "bench/common/ExecucaoBench.h"
#include "bench/logistics/LotesBench.h"
#include "frame/config/Config.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"

namespace {

constexpr int kEntregas = 50000, kClientes = 2000, kProdutos = 500;

// delivery i falls on day i mod 365 of 2026
QString dia(int i) { return QDate(2026, 1, 1).addDays(i % 365).toString(QStringLiteral("yyyy-MM-dd")); }

struct Banco : BancoComEsquema
{
    bool abre(bool postgres)
    {
        if (!BancoComEsquema::abre(postgres, QStringLiteral("entregas"))) return false;
        SQL_IniciaTransacao();
        SQL_Executa(QStringLiteral("INSERT INTO cidades (codigo, nome, uf) VALUES (1, 'CURITIBA', 'PR')"));
        InsereEmLotes(QStringLiteral("INSERT INTO cliente (codigo, nome, posicao, municipio) VALUES "), kClientes,
                      [](int i) { return QStringLiteral("(%1, 'CLIENTE %1', 'A', 1)").arg(i); });
        InsereEmLotes(QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, un, custo, venda, situacao, pesob) VALUES "), kProdutos,
                      [](int i) { return QStringLiteral("(%1, 'PRODUTO %1', '00', 'UN', 2, 5.5, 'A', 1.5)").arg(i); });
        InsereEmLotes(QStringLiteral("INSERT INTO davpre (codigo, codoff, emissao, dtstatus, resp, posicao, operacao, condicao, "
                                     "descacres, total, coduser, codfil) VALUES "),
                      kEntregas, [](int i) {
                          return QStringLiteral("(%1, %1, '%2', '%2', %3, 'F', 'DAV', 'V', 0, 0, 1, 1)").arg(i).arg(dia(i)).arg(1 + i % kClientes);
                      });
        InsereEmLotes(QStringLiteral("INSERT INTO entrega (codigo, data, resp, endereco, bairro, cidade, cep, dtstatus, posicao, "
                                     "coduser, codfil, davpre) VALUES "),
                      kEntregas, [](int i) {
                          return QStringLiteral("(%1, '%2 10:00', %3, 'RUA', 'CENTRO', 1, '80.000-000', '%2', 'A', 1, 1, %1)")
                              .arg(i).arg(dia(i)).arg(1 + i % kClientes);
                      });
        InsereItensDasEntregas(kEntregas, kProdutos, dia, dia);
        SQL_ConfirmaTransacao();
        return true;
    }
};

void BM_PesquisaEntregasDoMes(benchmark::State &state)
{
    const BancoDaExecucaoBench<Banco> execucao(state);
    if (!execucao.pronto) return;
    FiltroEntregas f;
    f.inicio = QDate(2026, 5, 1);
    f.fim = QDate(2026, 5, 31);
    ConsultaNoBench(state, [&f](ParametrosSql &p) { return ent_SqlConsulta(f, p); });
}

} // namespace

// Argument: engine (0 SQLite, 1 PostgreSQL).
BENCHMARK(BM_PesquisaEntregasDoMes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

[[maybe_unused]] const bool kMetas = MetaTempoNosDoisMotores(QStringLiteral("entregas_mes"), "BM_PesquisaEntregasDoMes", 300);
int main(int argc, char **argv) { return ExecutaBenchmarks(argc, argv, [] { tConfig::Limpa(); }); }
