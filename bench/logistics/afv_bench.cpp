// The sales-force export: every file of three salespeople packed, over 5 000
// customers, 10 000 products with balances in 2 branches and 2 000 open
// receivables, on SQLite and, when ORVAN_BENCH_DATABASE names a PostgreSQL
// server, there too (no FTP server: the packages stay local). Goal: one
// export under 5 s on both engines.
#include "logistics/trocas/SincronizacaoAfv.h"

#include "bench/common/EsquemaBench.h"
#include "bench/common/ExecucaoBench.h"
#include "bench/logistics/LotesBench.h"
#include "frame/config/Config.h"
#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"

namespace {

// With fewer receivables than customers, `1 + i % kClientes` never wraps: receivables 1 to 2000 go
// to customers 2 to 2001, one apiece. Raising kReceber above kClientes would give some customers
// several.
constexpr int kClientes = 5000, kProdutos = 10000, kReceber = 2000;

struct Banco : BancoComEsquema
{
    bool abre(bool postgres)
    {
        if (!BancoComEsquema::abre(postgres, QStringLiteral("afv"))) return false;
        // One transaction holds the whole load, so the lots of up to 500 rows (20 statements for
        // 10 000 products) are committed together at the end.
        SQL_IniciaTransacao();
        // Emptied first, so that branches 1 and 2 are the only ones whatever the opened schema
        // already held.
        SQL_Executa(QStringLiteral("DELETE FROM filiais"));
        SQL_Executa(QStringLiteral("INSERT INTO filiais (codigo, nome, fantasia, cnpj, inativo, expafv) VALUES "
                                   "(1, 'LOJA', 'LOJA', '12.345.678/0001-99', '0', '1'), (2, 'CD', 'CD', '12.345.678/0002-70', '0', '1')"));
        SQL_Executa(QStringLiteral("INSERT INTO cidades (codigo, nome, uf) VALUES (1, 'CURITIBA', 'PR'), (2, 'LONDRINA', 'PR')"));
        SQL_Executa(QStringLiteral("INSERT INTO at_planove (codigo, nome, descacresi, nparcelas, inativarafv) VALUES (1, 'A VISTA', 0, 1, '0')"));
        // Customers are assigned only to salespeople 1 and 2 below; CAIO owns none and is the one
        // with supafv '1'.
        SQL_Executa(QStringLiteral("INSERT INTO at_funario (codigo, nome, supafv, expafv) VALUES (1, 'ANA', '0', '1'), "
                                   "(2, 'BETO', '0', '1'), (3, 'CAIO', '1', '1')"));
        InsereEmLotes(QStringLiteral("INSERT INTO cliente (codigo, nome, fantasia, cpfcgc, endereco, bairro, cep, municipio, tpcad, "
                                     "posicao, limite, at_funario, segto) VALUES "),
                      kClientes, [](int i) {
                          // City and salesperson come from the same expression, so they move
                          // together: customer 7 gets 10000000007, city 2 and salesperson 2,
                          // customer 8 gets city 1 and salesperson 1. The LL constant keeps the
                          // 11-digit number out of int range trouble.
                          return QStringLiteral("(%1, 'CLIENTE %1', 'FANTASIA %1', '%2', 'RUA %1', 'CENTRO', '80.010-000', %3, 'C', "
                                                "'L', 1000, %4, NULL)")
                              .arg(i).arg(10000000000LL + i).arg(1 + i % 2).arg(1 + i % 2);
                      });
        InsereEmLotes(QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, un, custo, venda, situacao, codaux3) VALUES "), kProdutos,
                      [](int i) { return QStringLiteral("(%1, 'PRODUTO %1', '00', 'UN', 2, 5.5, 'A', '5')").arg(i); });
        // Both branches get the same balance, 0 to 6: product 6 has 6, product 7 has 0, product 8
        // has 1. Zero balances are thus part of the load.
        for (int f = 1; f <= 2; ++f)
            InsereEmLotes(QStringLiteral("INSERT INTO estqt (codprod, codfil, grade, cor, qtl, qtd) VALUES "), kProdutos,
                          [f](int i) { return QStringLiteral("(%1, %2, 0, 0, %3, 0)").arg(i).arg(f).arg(i % 7); });
        InsereEmLotes(QStringLiteral("INSERT INTO at_preco (codprod, planove, venda) VALUES "), kProdutos,
                      [](int i) { return QStringLiteral("(%1, 1, 5.5)").arg(i); });
        InsereEmLotes(QStringLiteral("INSERT INTO estcod (codigo, ean, fator, un) VALUES "), kProdutos,
                      [](int i) { return QStringLiteral("(%1, '%2', 6, 'CX')").arg(i).arg(7890000000000LL + i); });
        // Counted back from today, so the receivables are five days past due whenever the
        // benchmark runs. The text goes into the statement without quotes around it, so SQL_Data
        // has to return a complete SQL value.
        const QString venc = SQL_Data(QDateTime(QDate::currentDate().addDays(-5), QTime(0, 0)), 1);
        InsereEmLotes(QStringLiteral("INSERT INTO receber (codigo, docto, parcela, resp, posicao, emissao, vencto, valor, valorab, codfil) "
                                     "VALUES "),
                      kReceber, [&venc](int i) {
                          return QStringLiteral("(%1, '%1', '1', %2, 'AB', %3, %3, 100, 60, 1)").arg(i).arg(1 + i % kClientes).arg(venc);
                      });
        SQL_ConfirmaTransacao();
        return true;
    }
};

// The database, settings and options are prepared once, outside the timing. A database that is not
// ready ends the run before the first iteration.
void BM_ExportaAfv(benchmark::State &state)
{
    const BancoDaExecucaoBench<Banco> execucao(state);
    if (!execucao.pronto) return;
    GravaConfig(QStringLiteral("FTPHOST"), QString());
    GravaConfig(QStringLiteral("EstEmbalagemPorItem"), QStringLiteral("TRUE"));
    OpcoesSincronizacaoAfv o;
    o.exportar = true;
    // These repeat the names and codes inserted in at_funario, as the branch below repeats branch
    // 1; change them together.
    for (const QString &v : {QStringLiteral("ANA - 1"), QStringLiteral("BETO - 2"), QStringLiteral("CAIO - 3")})
        o.vendedores << VendedorAfv{v, true};
    const FilialAfv filial{1, QStringLiteral("LOJA"), QStringLiteral("12.345.678/0001-99")};
    for (auto _ : state) {
        // A new object per iteration, so no member state carries over from the previous export;
        // its construction and destruction are timed too.
        SincronizacaoAfv s;
        s.Executa(o, filial);
    }
}

} // namespace

// Argument: engine (0 SQLite, 1 PostgreSQL).
BENCHMARK(BM_ExportaAfv)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Exists for its initialiser, which runs before main. The benchmark is named by a string, so
// renaming the function without changing it here still compiles.
[[maybe_unused]] const bool kMetas = MetaTempoNosDoisMotores(QStringLiteral("exportacao_afv"), "BM_ExportaAfv", 5000);
int main(int argc, char **argv) { return ExecutaBenchmarks(argc, argv, [] { tConfig::Limpa(); }); }
