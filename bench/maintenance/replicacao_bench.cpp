// The register package between branches over 20 000 customers and
// products, 30 000 barcodes and 40 000 prices: the export to a disk folder
// (every set, the product period covering them all), and the import of that
// package into a second database of the same engine (every row updated or
// inserted in its own transaction), on SQLite and, when
// ORVAN_BENCH_DATABASE names a PostgreSQL server, there too.
// Goals: the export under 5 s; the import 3 000 rows/s on SQLite, 800 on
// PostgreSQL.
//   scripts/bench --benchmark_filter=Replicacao
#include "bench/common/EsquemaBench.h"
#include "bench/common/ExecucaoBench.h"
#include "maintenance/replication/ExportacaoCadastros.h"
#include "maintenance/replication/ImportacaoCadastros.h"

#include "frame/config/Config.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

constexpr int kClientes = 20000;
constexpr int kProdutos = 20000;
constexpr int kCodigos = 30000;
constexpr int kPrecos = 40000;
// Comes to 110 000, a number also written out in the benchmark names in registra; a change to any
// of the four sizes must be carried there too.
constexpr int kLinhas = kClientes + kProdutos + kCodigos + kPrecos;

// Export and import both take their options here, so the import looks for expcad.zip in the very
// folder the export wrote to. Creating the folder again when it exists does no harm.
OpcoesExportacao opcoes()
{
    OpcoesExportacao o;
    // The period has to cover the products' alterado dates, which Banco::abre spreads over 10 to
    // 27 June 2024.
    o.inicio = QDate(2024, 1, 1);
    o.fim = QDate(2024, 12, 31);
    o.disco = true;
    o.pasta = QDir(PastaBench().path()).filePath(QStringLiteral("pacote"));
    QDir().mkpath(o.pasta);
    return o;
}

// Holds two databases at once: the inherited one is the branch that exports, and destino is the
// branch that imports. Only the first is filled here.
struct Banco : BancoComEsquema
{
    bool postgres = false;
    BancoComEsquema destino;

    bool abre(bool pg)
    {
        postgres = pg;
        if (!BancoComEsquema::abre(pg, QStringLiteral("replicacao"))) return false;
        SessaoAtual().cnpjEmpresa = QStringLiteral("11.222.333/0001-81");
        // packages are signed on both sides with the firm's key
        GravaConfig(QStringLiteral("SincChave"), QStringLiteral("chave das filiais do bench"));
        TransacaoSql t;
        // Worked for i = 12345: the phone ends in 2345, cpfcgc is 00000012345, the day is 07 and
        // the limit 4500. The day's remainder by 9 keeps it to one digit, which the fixed 0 before
        // it needs.
        InsereEmLotesBench(kClientes, QStringLiteral("INSERT INTO cliente (codigo, nome, endereco, bairro, cep, fone1, cpfcgc, "
                                                     "cadastro, limite) VALUES "),
                           [](int i) {
                               return QStringLiteral("(%1, 'CLIENTE %1', 'RUA DAS FLORES, %1', 'CENTRO', '11010-000', "
                                                     "'(13) 3222-%2', '%3', '2023-05-0%4 14:37:59', %5)")
                                   .arg(i)
                                   .arg(i % 10000, 4, 10, QLatin1Char('0'))
                                   .arg(i, 11, 10, QLatin1Char('0'))
                                   .arg(1 + i % 9)
                                   .arg(100 * (i % 50));
                           });
        // Every seventh product gets promocsinc '0' and the others '1', so both values appear in
        // the package.
        InsereEmLotesBench(kProdutos, QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, un, custo, venda, situacao, "
                                                     "alterado, promocsinc) VALUES "),
                           [](int i) {
                               return QStringLiteral("(%1, 'PRODUTO %1', '00', 'UN', 2, %2, 'A', '2024-06-%3 10:11:12', '%4')")
                                   .arg(i)
                                   .arg(5 + i % 100)
                                   .arg(10 + i % 18)
                                   .arg(i % 7 == 0 ? 0 : 1);
                           });
        // Each code is 789 plus ten padded digits, 13 in all, and unique by i. The remainder wraps
        // at 20 000 products, so i = 1 and i = 20001 both belong to product 2, and some products
        // carry two barcodes.
        InsereEmLotesBench(kCodigos, QStringLiteral("INSERT INTO estcod (ean, codigo) VALUES "),
                           [](int i) { return QStringLiteral("('789%1', %2)").arg(i, 10, 10, QLatin1Char('0')).arg(1 + i % kProdutos); });
        SQL_Executa(QStringLiteral("INSERT INTO at_planove (codigo, nome) VALUES (1, 'A VISTA'), (2, 'PRAZO')"));
        // Pairs of rows share a product: i = 1 is product 1 on plan 1, i = 2 is product 1 on plan
        // 2, i = 3 is product 2 on plan 1. That keeps each product and plan pair unique, and
        // kPrecos may not exceed twice kProdutos.
        InsereEmLotesBench(kPrecos, QStringLiteral("INSERT INTO at_preco (codprod, planove, venda) VALUES "),
                           [](int i) { return QStringLiteral("(%1, %2, %3)").arg(1 + (i - 1) / 2).arg(1 + (i - 1) % 2).arg(5 + i % 90); });
        t.Confirma();
        // Runs after the commit, so the planner's statistics describe the filled tables.
        SQL_Executa(QStringLiteral("ANALYZE"));
        // the branch that takes the package
        TDados *origem = dados.get();
        const bool ok = destino.abre(pg, QStringLiteral("replicacao_destino"));
        // Makes the exporting database current again after the second one was opened, and does so
        // even when that opening failed, since ok is returned only afterwards.
        SetDadosAtual(origem);
        return ok;
    }
};

void exporta(benchmark::State &state, Banco &banco)
{
    // The export works on the current database, which an earlier benchmark may have changed, so it
    // is chosen here before the clock starts.
    SetDadosAtual(banco.dados.get());
    const OpcoesExportacao o = opcoes();
    for (auto _ : state) ExportTables(o);
    // A rate counter is divided by the elapsed time, so this gives rows per second over all
    // rounds.
    state.counters["linhas/s"] = benchmark::Counter(double(kLinhas) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// Each round switches databases twice: the source becomes current for the untimed export, then the
// destination for the timed import. The source is put back at the end for whatever runs next.
void importa(benchmark::State &state, Banco &banco)
{
    const OpcoesExportacao o = opcoes();
    const QString pacote = QDir(o.pasta).filePath(QStringLiteral("expcad.zip"));
    for (auto _ : state) {
        // a package is applied once: each round takes a new one
        state.PauseTiming();
        SetDadosAtual(banco.dados.get());
        ExportTables(o);
        SetDadosAtual(banco.destino.dados.get());
        state.ResumeTiming();
        // From the second round on, the destination already holds the rows, so the import would
        // mostly update instead of insert.
        ImportTables(pacote);
    }
    SetDadosAtual(banco.dados.get());
    state.counters["linhas/s"] = benchmark::Counter(double(kLinhas) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void registra(const std::string &motor, Banco &banco)
{
    const QString motorMeta = QString::fromStdString(motor);
    MetaTempo(QStringLiteral("replicacao_exportacao"), motorMeta, motor + "/Replicacao110000/ExportTables", 5000);
    // The rate is looked up under "linhas/s", the counter name set in importa, and the benchmark
    // name must equal the one registered below. Any engine name other than "sqlite" gets the goal
    // of 800.
    MetaTaxa(QStringLiteral("replicacao_importacao"), motorMeta, motor + "/Replicacao110000/ImportTables", motor == "sqlite" ? 3000 : 800, {}, "linhas/s");

    RegistraNoBancoBench(motor + "/Replicacao110000/ExportTables", banco, exporta, 3);
    RegistraNoBancoBench(motor + "/Replicacao110000/ImportTables", banco, importa, 1);
}

} // namespace

int main(int argc, char **argv) { return ExecutaProgramaLadoALado<Banco>(argc, argv, registra); }
