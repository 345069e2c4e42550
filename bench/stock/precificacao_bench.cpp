// Repricing 5 000 products into a price table (the selection loaded with its
// base prices, 10 % applied, every row written) and a promotion of 1 000
// items for all of 4 sale plans (price-table rows and register rows), on
// SQLite and, when ORVAN_BENCH_DATABASE names a PostgreSQL server, there too.
// Goals: 2 000 rows/s on SQLite, 1 000 on PostgreSQL.
#include "bench/common/EsquemaBench.h"
#include "bench/common/ExecucaoBench.h"
#include "bench/common/LadoALado.h"
#include "stock/posting/PrecificacaoTabela.h"
#include "stock/posting/Promocao.h"

#include "frame/config/Config.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// Rows handled per pass. The rate counters multiply by these constants, not by the size of what
// was loaded or written.
constexpr int kProdutos = 5000;
constexpr int kPromocao = 1000;

// Seeds the schema in a single transaction: four sale plans, the products, and a plan 1 price for
// the even codes up to 5 000, so a repricing meets products both with and without a price row.
struct Banco : BancoComEsquema
{
    bool abre(bool postgres)
    {
        // Returns before the transaction starts, so a database that can't be opened is left with
        // nothing pending.
        if (!BancoComEsquema::abre(postgres, QStringLiteral("precificacao"))) return false;
        SQL_IniciaTransacao();
        SQL_Executa(QStringLiteral("INSERT INTO at_planove (codigo, nome, descacresi) VALUES (1, 'VAREJO', 0), (2, 'ATACADO', 5), "
                                   "(3, 'PRAZO', 8), (4, 'REDE', 0)"));
        // The sale price cycles with the code: product 49 gets 5 + 49 = 54 and product 50 starts
        // again at 5. The first arg() fills both %1 marks.
        InsereEmLotesBench(kProdutos, QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, un, custo, venda, situacao) VALUES "),
                           [](int i) { return QStringLiteral("(%1, 'PRODUTO %1', '00', 'UN', 2, %2, 'A')").arg(i).arg(5 + i % 50); });
        // half the products already priced in plan 1
        InsereEmLotesBench(kProdutos / 2, QStringLiteral("INSERT INTO at_preco (codprod, planove, venda) VALUES "),
                           [](int i) { return QStringLiteral("(%1, 1, %2)").arg(i * 2).arg(6 + i % 40); });
        SQL_ConfirmaTransacao();
        return true;
    }
};

// Called by both benchmarks ahead of their timed loops. The database is made current before the
// setting is written.
void sessao(Banco &banco)
{
    banco.ativa();
    GravaConfig(QStringLiteral("AtTabPreco"), QStringLiteral("TRUE"));
}

void reajuste(benchmark::State &state, Banco &banco)
{
    sessao(banco);
    for (auto _ : state) {
        // Loading, calculation and saving are all inside the timed loop, so the rate covers the
        // whole repricing.
        const QList<ItemPrecificacaoTabela> itens =
            CarregaItensPrecificacaoTabela(QStringLiteral("SELECT codigo, situacao FROM estoque ORDER BY codigo"), {}, 1);
        QList<LinhaPrecificacaoTabela> linhas;
        linhas.reserve(itens.size());
        for (const ItemPrecificacaoTabela &i : itens)
            linhas.append({i.codigo, AplicaPercentualPreco(i.venda, Currency(10)), true});
        benchmark::DoNotOptimize(SalvaPrecificacaoTabela(linhas, 1));
    }
    // 5 000 rows times the passes, divided by the measured time: 3 passes in 6 seconds give 2 500
    // linhas/s.
    state.counters["linhas/s"] = benchmark::Counter(double(kProdutos) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void promocao(benchmark::State &state, Banco &banco)
{
    sessao(banco);
    Promocao p;
    // Yesterday to ten days ahead keeps the current moment inside the promotion during the run.
    p.inicio = QDateTime::currentDateTime().addDays(-1);
    p.fim = QDateTime::currentDateTime().addDays(10);
    // Plan 0 stands for all the plans, hence the four seeded in Banco.
    p.plano = 0;
    for (int i = 1; i <= kPromocao; ++i)
        p.itens.append({i, Currency(10), Currency(4)});
    for (auto _ : state)
        GravaPromocao(p);
    // Counts promotion items, not the rows written for them in each plan.
    state.counters["itens/s"] = benchmark::Counter(double(kPromocao) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void registra(const std::string &motor, Banco &banco)
{
    const QString motorMeta = QString::fromStdString(motor);
    // The name given to MetaTaxa must stay equal to the one registered below, as it ties the goal
    // to its benchmark.
    MetaTaxa(QStringLiteral("reajuste5000"), motorMeta, motor + "/Reajuste5000/SalvaPrecificacaoTabela", motor == "sqlite" ? 2000 : 1000, {}, "linhas/s");
    MetaTaxa(QStringLiteral("promocao1000"), motorMeta, motor + "/Promocao1000TodosPlanos/GravaPromocao", motor == "sqlite" ? 2000 : 1000, {}, "itens/s");

    RegistraNoBancoBench(motor + "/Reajuste5000/SalvaPrecificacaoTabela", banco, reajuste, 2);
    RegistraNoBancoBench(motor + "/Promocao1000TodosPlanos/GravaPromocao", banco, promocao, 2);
}

} // namespace

int main(int argc, char **argv) { return ExecutaProgramaLadoALado<Banco>(argc, argv, registra); }
