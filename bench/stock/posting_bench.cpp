// Posting N item lines in one transaction through est_AtuEstoque, beside
// the same number of bare bound inserts of ledger lines, on SQLite and, when
// ORVAN_TEST_DATABASE names a PostgreSQL server, there too. The counter
// "linhas/s" is the figure to read; goals: 5 000/s on SQLite, 2 000/s on
// PostgreSQL, and within 3x of the bare inserts.
#include "stock/posting/AtuEstoque.h"

#include "frame/config/Config.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/TabelasFrame.h"
#include "frame/messages/Mensagens.h"
#include "frame/config/Pastas.h"
#include "frame/session/Sessao.h"
#include "maintenance/UnitSuporteAtuBancoDados.h"
#include "maintenance/schema/AtuBancoDados.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

QTemporaryDir &pasta()
{
    static QTemporaryDir d;
    return d;
}

int g_seq = 0;
constexpr int kProdutos = 200;

bool temPostgres() { return qEnvironmentVariable("ORVAN_TEST_DATABASE").startsWith(QLatin1String("postgres")); }

// A fresh database with the schema and the products, made current.
struct Banco
{
    std::unique_ptr<TDados> dados;
    QString criado;
    ConfigConexao admin;

    bool abre(bool postgres)
    {
        ConfigConexao cfg;
        if (postgres) {
            if (!ConfigConexao::DeTexto(qEnvironmentVariable("ORVAN_TEST_DATABASE"), cfg)) return false;
            admin = cfg;
            TDados a(cfg);
            if (!a.Conecta()) return false;
            criado = QStringLiteral("orvan_bench_estoque_%1_%2").arg(QCoreApplication::applicationPid()).arg(++g_seq);
            QSqlQuery(a.dbConnect()).exec(QStringLiteral("CREATE DATABASE %1").arg(criado));
            cfg.banco = criado;
        } else {
            cfg.motor = Motor::SQLite;
            cfg.arquivo = pasta().path() + QStringLiteral("/e%1.db").arg(++g_seq);
        }
        dados = std::make_unique<TDados>(cfg);
        if (!dados->Conecta()) return false;
        SetDadosAtual(dados.get());
        CriaTabelasDoFrame(*dados);
        {
            esquema::BancoDados b(*dados);
            esquema::tAtuBancoDados run(b);
            run.criaBancoNovo();
        }
        InstalaEsquemaNoFrame(*dados);
        SQL_IniciaTransacao();
        for (int i = 1; i <= kProdutos; ++i)
            SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, un, custo, venda, situacao) "
                                       "VALUES (:c, 'PRODUTO', '00', 'UN', 2, 5, 'A')"),
                        {{QStringLiteral("c"), i}});
        SQL_ConfirmaTransacao();
        return true;
    }
    ~Banco()
    {
        SetDadosAtual(nullptr);
        dados.reset();
        if (!criado.isEmpty()) {
            admin.banco = QStringLiteral("postgres");
            TDados a(admin);
            if (a.Conecta())
                QSqlQuery(a.dbConnect()).exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(criado));
        }
    }
};

const QDateTime kData(QDate(2026, 3, 5), QTime(10, 30));

void executa(benchmark::State &state, bool postagem)
{
    const bool pg = state.range(0) == 1;
    const int n = int(state.range(1));
    if (pg && !temPostgres()) {
        state.SkipWithError("ORVAN_TEST_DATABASE names no PostgreSQL server");
        return;
    }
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
    int doc = 0;
    for (auto _ : state) {
        ++doc;
        SQL_IniciaTransacao();
        for (int i = 0; i < n; ++i) {
            const int produto = 1 + i % kProdutos;
            if (postagem) {
                benchmark::DoNotOptimize(est_AtuEstoque(produto, QStringLiteral("VE"), QString::number(doc), kData,
                                                        Currency(-1), 0, 0, 0, Currency(5), Currency(0),
                                                        QStringLiteral("L"), 1, QStringLiteral("VENDA")));
            } else {
                SQL_Executa(QStringLiteral("INSERT INTO razaloja (codigo, data, movto, processo, quant, saldo, unitario, "
                                           "descacres, coduser, custo, codfil, info, tipo, lote) VALUES (:codigo, :data, "
                                           ":movto, :processo, :quant, :saldo, :unitario, :descacres, :coduser, :custo, "
                                           ":codfil, :info, :tipo, :lote)"),
                            {{QStringLiteral("codigo"), produto},
                             {QStringLiteral("data"), kData},
                             {QStringLiteral("movto"), QStringLiteral("VE")},
                             {QStringLiteral("processo"), QString::number(doc)},
                             {QStringLiteral("quant"), QVariant::fromValue(Currency(-1))},
                             {QStringLiteral("saldo"), QVariant::fromValue(Currency(-1))},
                             {QStringLiteral("unitario"), QVariant::fromValue(Currency(5))},
                             {QStringLiteral("descacres"), QVariant::fromValue(Currency(0))},
                             {QStringLiteral("coduser"), 1},
                             {QStringLiteral("custo"), QVariant::fromValue(Currency(2))},
                             {QStringLiteral("codfil"), 1},
                             {QStringLiteral("info"), QStringLiteral("VENDA")},
                             {QStringLiteral("tipo"), QStringLiteral("L")},
                             {QStringLiteral("lote"), QVariant()}});
            }
        }
        SQL_ConfirmaTransacao();
    }
    state.counters[QStringLiteral("linhas/s").toStdString()] =
        benchmark::Counter(double(n) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PostagemEstAtuEstoque(benchmark::State &state) { executa(state, true); }
void BM_InsercaoNuaRazaloja(benchmark::State &state) { executa(state, false); }

} // namespace

// Arguments: engine (0 SQLite, 1 PostgreSQL), lines per transaction.
BENCHMARK(BM_PostagemEstAtuEstoque)->Args({0, 1000})->Args({1, 1000})->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_InsercaoNuaRazaloja)->Args({0, 1000})->Args({1, 1000})->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Pastas().programa = pasta().path();
    Pastas().dados = pasta().path();
    Pastas().temp = pasta().path();
    Pastas().tempSub = pasta().path();
    tConfig::Limpa();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
