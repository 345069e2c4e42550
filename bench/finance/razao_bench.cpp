// Closing a management batch 30 days back under 30 closed batches of 50
// lines: the rebuild posts all 31 again, five balance rows a side per line.
// Items are the balance rows written (updated or inserted); goal 5 000/s.
#include "finance/management/razao/RazaoGerencial.h"
#include "finance/rotinas/RotinasFinanc.h"

#include "bench/common/EsquemaBench.h"
#include "bench/common/ExecucaoBench.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/TabelasFrame.h"
#include "frame/db/Transacao.h"
#include "maintenance/UnitSuporteAtuBancoDados.h"

#include <QApplication>
#include <memory>

namespace {

constexpr int kLotes = 30;
constexpr int kLinhas = 50;
constexpr int kContas = 20;

std::unique_ptr<TDados> banco(bool postgres, QString &criado)
{
    auto d = AbreBancoNovoBench(postgres, QStringLiteral("razao"), criado);
    if (!d) return nullptr;
    RegistraRotinasFinanceiro();
    TransacaoSql t;
    // two five-level trees: 1.01.01.01.xx against 3.01.02.01.xx
    int codigo = 1;
    auto conta = [&](const QString &n) {
        SQL_Executa(QStringLiteral("INSERT INTO gr_placon (codigo, conta, nome, inativar) VALUES (:c, :n, :n, '0')"),
                    {{QStringLiteral("c"), codigo++}, {QStringLiteral("n"), n}});
    };
    for (const char *raiz : {"1", "3"}) {
        const QString r = QString::fromLatin1(raiz);
        conta(r + QStringLiteral(".00.00.00.00"));
        conta(r + QStringLiteral(".01.00.00.00"));
        conta(r + QStringLiteral(".01.01.00.00"));
        conta(r + QStringLiteral(".01.01.01.00"));
        for (int i = 1; i <= kContas; ++i) conta(r + QStringLiteral(".01.01.01.%1").arg(i, 2, 10, QLatin1Char('0')));
    }
    const QDate hoje = QDate::currentDate();
    for (int l = 0; l <= kLotes; ++l) {
        // batch 1 is the old one, 30 days back; the others follow day by day
        SQL_Executa(QStringLiteral("INSERT INTO gr_arq (codigo, diario, posicao, codfil) VALUES (:c, :d, :p, 1)"),
                    {{QStringLiteral("c"), l + 1}, {QStringLiteral("d"), QDateTime(hoje.addDays(l - kLotes), QTime(8, 0))},
                     {QStringLiteral("p"), l == 0 ? QStringLiteral("A") : QStringLiteral("F")}});
        for (int i = 0; i < kLinhas; ++i)
            SQL_Executa(QStringLiteral("INSERT INTO gr_arqi (codigo, seq, cntcusto, conta1, conta2, movto, valor, posicao) "
                                       "VALUES (:c, :s, 1, :c1, :c2, :m, 10, 'F')"),
                        {{QStringLiteral("c"), l + 1}, {QStringLiteral("s"), i + 1},
                         {QStringLiteral("c1"), 5 + i % kContas}, {QStringLiteral("c2"), 9 + kContas + (i * 7) % kContas},
                         {QStringLiteral("m"), i % 3 ? QStringLiteral("C") : QStringLiteral("D")}});
    }
    t.Confirma();
    return d;
}

void BM_EncerraLoteAntigo(benchmark::State &state)
{
    ExecutaNoBancoBench(state, banco, [&] {
        for (auto _ : state) {
            // close, then (untimed) reopen so that each run closes it again
            benchmark::DoNotOptimize(gerencial::AlternaPosicaoLote(1, 1));
            state.PauseTiming();
            SQL_Executa(QStringLiteral("UPDATE gr_arq SET posicao = 'A' WHERE codigo = 1"));
            state.ResumeTiming();
        }
        state.SetItemsProcessed(state.iterations() * (kLotes + 1) * kLinhas * 2 * 5);
    });
}

}  // namespace

BENCHMARK(BM_EncerraLoteAntigo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

[[maybe_unused]] const bool kMetas = MetaItensPorSegundoNosDoisMotores(QStringLiteral("razao_gerencial"), "BM_EncerraLoteAntigo", 5000);

int main(int argc, char **argv) { return ExecutaBenchmarks<QApplication>(argc, argv); }
