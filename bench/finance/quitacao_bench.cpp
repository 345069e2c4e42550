// Settling 10 000 receivables of one customer in one operation and
// reversing it, on SQLite and, when ORVAN_BENCH_DATABASE names a PostgreSQL
// server, there too.
#include "finance/rotinas/RotinasFinanc.h"
#include "finance/rotinas/u_CtrlFinanc.h"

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

constexpr int kDocumentos = 10000;

// A database with the schema and one customer owing kDocumentos receivables.
std::unique_ptr<TDados> banco(bool postgres, QString &criado)
{
    auto d = AbreBancoNovoBench(postgres, QStringLiteral("fin"), criado);
    if (!d) return nullptr;
    RegistraRotinasFinanceiro();
    SQL_Executa(QStringLiteral("INSERT INTO cliente (codigo, nome) VALUES (10, 'CLIENTE')"));
    TransacaoSql t;
    for (int i = 1; i <= kDocumentos; ++i)
        SQL_Executa(QStringLiteral("INSERT INTO receber (codigo, docto, resp, posicao, parcela, emissao, vencto, valor, valorab, "
                                   "dtstatus, portador, codfil) VALUES (:c, :d, 10, 'AB', '1', :e, :v, 10, 10, :e, 1, 1)"),
                    {{QStringLiteral("c"), i}, {QStringLiteral("d"), QStringLiteral("NT-%1").arg(i, 6, 10, QLatin1Char('0'))},
                     {QStringLiteral("e"), QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0))},
                     {QStringLiteral("v"), QDateTime(QDate::currentDate().addDays(i % 60), QTime(0, 0))}});
    SQL_Executa(QStringLiteral("INSERT INTO ultreg (tabela, codigo) VALUES ('RECEBER', 20000)"));
    t.Confirma();
    return d;
}

void BM_QuitaEEstorna10000(benchmark::State &state)
{
    ExecutaNoBancoBench(state, banco, [&] {
        for (auto _ : state) {
            tCtrlFinanc e;
            e.SetUsuario(1);
            e.SetFilial(1);
            e.Extrato(10, QStringLiteral("AB"), QDateTime::currentDateTime());
            for (auto &doc : e.Doctos) {
                doc->Selecionado = true;
                doc->DtQuitado = QDate::currentDate();
            }
            e.Seleciona(1, true);
            int op = 0;
            {
                TransacaoSql t;
                op = e.Quita(QStringLiteral("P"), QString(), e.GetTotalGeral(), Currency(), Currency());
                t.Confirma();
            }
            {
                tCtrlFinanc r;
                r.SetUsuario(1);
                TransacaoSql t;
                benchmark::DoNotOptimize(r.Estorna(op, true));
                t.Confirma();
            }
        }
        state.SetItemsProcessed(state.iterations() * kDocumentos);
    });
}

}  // namespace

BENCHMARK(BM_QuitaEEstorna10000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

[[maybe_unused]] const bool kMetas = MetaTempoNosDoisMotores(QStringLiteral("quitacao10000"), "BM_QuitaEEstorna10000", 5000);

int main(int argc, char **argv) { return ExecutaBenchmarks<QApplication>(argc, argv); }
