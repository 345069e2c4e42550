// The purchase manager's search over 10 000 products and 500 000 ledger
// rows (100 000 sales of five lines, returns among them), beside its two
// bare grouped sales queries run through QSqlQuery ("raw"): the search adds
// the balances, the orders, the packages and the three tables to them.
#include "purchasing/documento/GestorCompras.h"

#include "bench/common/ExecucaoBench.h"
#include "bench/common/LadoALado.h"
#include "bench/fiscal/BancoFiscalBench.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"

#include <QSqlQuery>
#include <memory>

namespace {

constexpr int kProdutos = 10000;
constexpr int kVendas = 100000;
constexpr int kLinhas = 5;
const QDate kInicio(2024, 1, 1), kFim(2024, 3, 31), kHoje(2024, 4, 1);

// Rows 1..n of a recursive sequence, as both engines read it.
QString sequencia(int n)
{
    return QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) ").arg(n);
}

std::unique_ptr<TDados> banco(bool postgres, QString &criado)
{
    static int vez = 0;  // each run its own database
    auto d = AbreBancoFiscalBench(postgres, QStringLiteral("gestor%1").arg(++vez), criado);
    if (!d) return nullptr;
    TransacaoSql t;
    SQL_Executa(QStringLiteral("INSERT INTO filiais (codigo, nome, estado, cidade) VALUES (1, 'MATRIZ', 'SP', 1)"));
    // Products: a tenth registered in the period (the second pass).
    // Each date goes in as a bound value: a text literal picked by CASE is
    // text to PostgreSQL, which does not take it into a timestamp column.
    for (const bool recente : {false, true})
        SQL_Executa(sequencia(kProdutos) +
                        QStringLiteral("INSERT INTO estoque (codigo, nome, un, tipo, situacao, situacaocompra, cadastro, fatorc, "
                                       "custo, venda, ultvenda) SELECT n, 'PRODUTO', 'UN', '00', 'A', 'A', :d, n % 13, 5, 10, 9 "
                                       "FROM s WHERE CASE WHEN n % 10 = 0 THEN 1 ELSE 0 END = :r"),
                    {{QStringLiteral("d"), QDateTime(recente ? QDate(2024, 2, 1) : QDate(2023, 1, 1), QTime(0, 0))},
                     {QStringLiteral("r"), recente ? 1 : 0}});
    SQL_Executa(sequencia(kProdutos) + QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd) SELECT n, 1, n % 50, 0 FROM s"));
    // Sales spread over the first half of the year; one line in 20 is a return.
    for (int mes = 1; mes <= 6; ++mes)
        SQL_Executa(sequencia(kVendas) + QStringLiteral("INSERT INTO venda (codigo, data, resp, codfil) SELECT n, :d, 1, 1 FROM s "
                                                        "WHERE n % 6 = :m"),
                    {{QStringLiteral("d"), QDateTime(QDate(2024, mes, 10), QTime(10, 0))}, {QStringLiteral("m"), mes % 6}});
    SQL_Executa(sequencia(kVendas / 20) + QStringLiteral("INSERT INTO devoluc (codigo, emissao, posicao, codfil) SELECT n, "
                                                         "'2024-02-15 10:00:00', 'F', 1 FROM s"));
    SQL_Executa(sequencia(kVendas * kLinhas) +
                QStringLiteral("INSERT INTO razaloja (chavepri, codigo, data, movto, processo, quant, codfil) SELECT n, "
                               "(n % %1) * 7919 % %1 + 1, '2024-01-10 10:00:00', CASE WHEN n % 20 = 0 THEN 'DV' ELSE 'VE' END, "
                               "CAST(CASE WHEN n % 20 = 0 THEN n / 20 %% %2 + 1 ELSE (n - 1) / %3 + 1 END AS VARCHAR), "
                               "CASE WHEN n % 20 = 0 THEN 1 ELSE -2 END, 1 FROM s")
                    .arg(kProdutos)
                    .arg(kVendas / 20)
                    .arg(kLinhas)
                    .replace(QStringLiteral("%%"), QStringLiteral("%")));
    SQL_Executa(sequencia(500) + QStringLiteral("INSERT INTO pedido (codigo, emissao, fornec, posicao, codfil) SELECT n, "
                                                "'2024-03-01 00:00:00', 0, CASE WHEN n % 2 = 0 THEN 'A' ELSE 'P' END, 1 FROM s"));
    SQL_Executa(sequencia(5000) + QStringLiteral("INSERT INTO ipedido (codigo, codprod, quant, custo, fator) SELECT n % 500 + 1, "
                                                 "n * 2, 3, 1, 1 FROM s"));
    t.Confirma();
    if (d->dialeto().postgres()) QSqlQuery(d->dbConnect()).exec(QStringLiteral("ANALYZE"));
    return d;
}

ParametrosGestor parametros()
{
    ParametrosGestor p;
    p.inicio = kInicio;
    p.fim = kFim;
    p.hoje = kHoje;
    p.limite = kHoje.addDays(30);
    p.codfil = 1;
    return p;
}

void BM_Gestor(benchmark::State &state)
{
    ExecutaNoBancoBench(state, banco, [&] {
        GestorCompras g;
        int linhas = 0;
        for (auto _ : state) {
            g.Consulta(parametros());
            TQuery q;
            linhas = SQL_Consulta(g.ListaSugestao().sql, g.ListaSugestao().params, &q);
        }
        if (linhas == 0) state.SkipWithError("no suggestion");
        state.SetItemsProcessed(state.iterations() * kVendas * kLinhas);
    });
}

// The two grouped sales passes alone, each read to the end.
void BM_GestorRaw(benchmark::State &state)
{
    ExecutaNoBancoBench(state, banco, [&] {
        const QString passe = QStringLiteral(
            "SELECT r.codigo, MAX(r.data), SUM(-r.quant), MAX(e.fatorc) FROM razaloja r "
            "LEFT JOIN venda v ON v.codigo = CASE WHEN r.movto LIKE 'VE%' THEN CAST(r.processo AS INTEGER) END "
            "LEFT JOIN devoluc d ON d.codigo = CASE WHEN r.movto LIKE 'DV%' THEN CAST(r.processo AS INTEGER) END "
            "AND d.posicao = 'F' INNER JOIN estoque e ON e.codigo = r.codigo "
            "WHERE (r.movto LIKE 'VE%' OR r.movto LIKE 'DV%') AND COALESCE(v.data, d.emissao) BETWEEN "
            "'2024-01-01 00:00:00' AND '2024-03-31 23:59:59' AND e.cadastro %1 '2024-01-01 00:00:00' GROUP BY r.codigo");
        int linhas = 0;
        for (auto _ : state) {
            linhas = 0;
            for (const char *op : {"<=", ">"}) {
                QSqlQuery q(Dados().dbConnect());
                q.setForwardOnly(true);
                q.exec(passe.arg(QLatin1String(op)));
                while (q.next()) ++linhas;
            }
        }
        if (linhas == 0) state.SkipWithError("no sales");
        state.SetItemsProcessed(state.iterations() * kVendas * kLinhas);
    });
}

}  // namespace

// One group per engine, so that each search stands beside its own raw passes.
BENCHMARK(BM_Gestor)->Name("GestorSQLite/consulta")->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_GestorRaw)->Name("GestorSQLite/raw")->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Gestor)->Name("GestorPostgreSQL/consulta")->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_GestorRaw)->Name("GestorPostgreSQL/raw")->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ApontaPastasBench();
    benchmark::Initialize(&argc, argv);
    RelatorioLadoALado relatorio({"raw"});
    benchmark::RunSpecifiedBenchmarks(&relatorio);
    benchmark::Shutdown();
    return SaidaDasMetas();
}
