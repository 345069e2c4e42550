// Finishing a goods receipt of 200 items (F7): rows, 200 stock entries,
// costs, sale taxes and the entry-book record in one transaction, on SQLite
// and, when ORVAN_BENCH_DATABASE names a PostgreSQL server, there too. Items
// per second are receipt lines per second.
#include "purchasing/documento/Recebimento.h"

#include "bench/common/ExecucaoBench.h"
#include "bench/fiscal/BancoFiscalBench.h"
#include "fiscal/escrituracao/Escrituracao.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/session/Sessao.h"

#include <memory>

namespace {

// Sets the products seeded, the lines of each receipt, its totals and the expected ledger rows, so
// these stay in step when it changes.
constexpr int kItens = 200;

// Opens the database and seeds what a receipt refers to: branch 1, supplier 10, the tax tables and
// products 1 to kItens. Returns null when the database does not open, before any row is written.
std::unique_ptr<TDados> banco(bool postgres, QString &criado)
{
    auto d = AbreBancoFiscalBench(postgres, QStringLiteral("receb"), criado);
    if (!d) return nullptr;
    TransacaoSql t;
    SQL_Executa(QStringLiteral("INSERT INTO filiais (codigo, nome, estado, cidade, enquadfisco, cnpj) VALUES (1, 'MATRIZ', 'SP', 1, '3', "
                               "'11222333000181')"));
    SQL_Executa(QStringLiteral("INSERT INTO cliente (codigo, nome, cpfcgc, municipio, endereco, tpcad) VALUES (10, 'FORNECEDOR', "
                               "'61.585.865/0001-51', 1, 'RUA A', 'F')"));
    GravaTributacaoBench();
    for (int p = 1; p <= kItens; ++p)
        SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, un, tipo, icms_sai, venda, custo, fatorc, aliquota, piscof, "
                                   "codncm) VALUES (:c, 'PRODUTO', 'UN', '00', 'T', 10, 2, 1, 1, 1, '21069090')"),
                    {{QStringLiteral("c"), p}});
    t.Confirma();
    // Comes after the commit, when the row of branch 1 is in place; the session's state below is
    // the same SP as in that row.
    tAmbiente::Instancia().CarregaFilial(1);
    SessaoAtual().inicio.estado = QStringLiteral("SP");
    return d;
}

// Builds a receipt whose lines name the seeded products 1 to 200 once each. The caller gives a new
// numero each time, so no two receipts of a run are the same document.
tRecebimento recebimento(qint64 numero)
{
    tRecebimento r;
    r.modelo = QStringLiteral("01");
    r.numero = numero;
    r.serie = QStringLiteral("1");
    r.fornec = 10;
    r.emissao = QDate(2024, 3, 4);
    r.dtEntrada = QDate(2024, 3, 5);
    for (int p = 1; p <= kItens; ++p) {
        tItemRecebimento it;
        it.codprod = p;
        it.nome = QStringLiteral("PRODUTO");
        it.quant = Currency(2);
        it.unitario = Currency(5);
        it.cfop = QStringLiteral("5102");
        it.cst = QStringLiteral("000");
        it.baseIcms = Currency(10);
        it.aliqIcms = Currency(18);
        it.cstVenda = QStringLiteral("Tributado");
        it.seq = p;
        r.itens << it;
    }
    r.valorItens = r.valorTot = r.baseIcms = Currency(10 * kItens);
    // In raw units of four decimals 18000 is 1.80, which is 18% of a line's base of 10.00; 200
    // lines give 360.00 on a base of 2 000.00.
    r.valorIcms = Currency::fromRaw(18000 * kItens);
    return r;
}

void BM_FinalizaRecebimento(benchmark::State &state)
{
    ExecutaNoBancoBench(state, banco, [&] {
        EsqueceRegrasFiscais();
        // Numbers the receipts and, after the loop, says how many were saved. The checks below
        // hold only on a database that starts without ledger rows or entry-book records.
        qint64 numero = 0;
        for (auto _ : state) {
            // Building the 200 lines in memory is kept out of the time; only the saving counts.
            state.PauseTiming();
            tRecebimento r = recebimento(++numero);
            state.ResumeTiming();
            SalvarRecebimento(r, false);
        }
        state.SetItemsProcessed(state.iterations() * kItens);
        TQuery q;
        // Proves that the timed work was really done: five receipts must leave 5 x 200 = 1 000
        // rows here and five in fc_rege.
        SQL_Consulta(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'CO'"), &q);
        if (q.Fields(0).AsInteger() != numero * kItens) state.SkipWithError("the stock entries were not posted");
        SQL_Consulta(QStringLiteral("SELECT COUNT(*) FROM fc_rege"), &q);
        if (q.Fields(0).AsInteger() != numero) state.SkipWithError("the entry-book records were not written");
        EsqueceRegrasFiscais();
    });
}

}  // namespace

// Argument 0 is SQLite and 1 PostgreSQL. Real time is used because a database server's work does
// not show in this process's CPU time.
BENCHMARK(BM_FinalizaRecebimento)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

int main(int argc, char **argv) { return ExecutaBenchmarks(argc, argv); }
