// The forward balance rebuild of the scripts form over 100 000 ledger rows of
// 2 000 products (50 each, a count among them), the base date before them
// all, so every row's running balance and every balance row is written again.
// Goal: under 15 s on SQLite, 30 s on PostgreSQL.
#include "maintenance/scripts/ScriptsEstoque.h"

#include "bench/common/ExecucaoBench.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/TabelasFrame.h"
#include "frame/db/Transacao.h"
#include "maintenance/UnitSuporteAtuBancoDados.h"

#include <QStringList>
#include <memory>

namespace {

constexpr int kProdutos = 2000;
constexpr int kLinhasPorProduto = 50;

// Returns null when the database cannot be opened. Otherwise it creates the frame tables, then the
// rest of the schema, and fills products and ledger in one transaction; the caller owns the
// result.
std::unique_ptr<TDados> banco(bool postgres, QString &criado)
{
    auto d = AbreBancoBench(postgres, QStringLiteral("acerto_saldo"), criado);
    if (!d) return nullptr;
    CriaTabelasDoFrame(*d);
    CriaBancoNovo(*d);
    TransacaoSql t;
    QStringList produtos, saldos;
    for (int p = 1; p <= kProdutos; ++p) {
        produtos << QStringLiteral("(%1, 'PRODUTO %1', '00', 'A')").arg(p);
        saldos << QStringLiteral("(%1, 1, 0, 0)").arg(p);
        // Writes in blocks of 500, and once more at the last product. With 2 000 products the last
        // block is full; with 2 300 the second condition would write the remaining 300.
        if (produtos.size() == 500 || p == kProdutos) {
            SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, situacao) VALUES ") + produtos.join(u','));
            SQL_Executa(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES ") + saldos.join(u','));
            produtos.clear();
            saldos.clear();
        }
    }
    QStringList linhas;
    qint64 chave = 0;
    for (int p = 1; p <= kProdutos; ++p)
        for (int i = 0; i < kLinhasPorProduto; ++i) {
            // Row 25 of the 50 is the count, so each product has ordinary movements both before
            // and after it.
            const bool contagem = i == kLinhasPorProduto / 2;
            // The day wraps at 28 to stay valid in any month, so key order is not date order: i =
            // 27 falls on day 28, and i = 28 is back on day 01 at 10:28. For the kinds, i = 0 is a
            // 'CO' of 5, i = 1 a 'VE' of -1 and i = 25 a 'BL' of 40. The balance starts at 0 in
            // every row.
            linhas << QStringLiteral("(%1, %2, '2024-03-%3 10:%4:00', '%5', %6, 0, 1, 'L')")
                          .arg(++chave)
                          .arg(p)
                          .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                          .arg(i % 60, 2, 10, QLatin1Char('0'))
                          .arg(contagem ? QStringLiteral("BL") : (i % 3 ? QStringLiteral("VE") : QStringLiteral("CO")))
                          .arg(contagem ? 40 : (i % 3 ? -1 : 5));
            // Rows are written only when 1 000 have gathered, so kProdutos x kLinhasPorProduto
            // must stay a multiple of 1 000; 100 000 makes exactly 100 blocks.
            if (linhas.size() == 1000) {
                SQL_Executa(QStringLiteral("INSERT INTO razaloja (chavepri, codigo, data, movto, quant, saldo, codfil, tipo) VALUES ") +
                            linhas.join(u','));
                linhas.clear();
            }
        }
    t.Confirma();
    return d;
}

void BM_AcertaSaldoAposDataBase(benchmark::State &state)
{
    ExecutaNoBancoBench(state, banco, [&] {
        for (auto _ : state) AcertaSaldoAposDataBase(1, QDate(2024, 2, 1));
        // Only ledger rows are counted as items, 100 000 a round; the balance rows rewritten along
        // with them are not.
        state.SetItemsProcessed(state.iterations() * kProdutos * kLinhasPorProduto);
    });
}

}  // namespace

// A single round, since a second would start from balances already rebuilt instead of the zeros
// that banco() writes.
BENCHMARK(BM_AcertaSaldoAposDataBase)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

[[maybe_unused]] const bool kMetas = MetaTempoNosDoisMotores(QStringLiteral("acerto_saldo"), "BM_AcertaSaldoAposDataBase", 15000, 30000);

int main(int argc, char **argv) { return ExecutaBenchmarks(argc, argv); }
