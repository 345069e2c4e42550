// Posting 1 000 item lines in one transaction through est_AtuEstoque, beside
// the same number of bare bound inserts of ledger lines ("raw"), on SQLite
// and, when ORVAN_BENCH_DATABASE names a PostgreSQL server, there too. The
// counter "linhas/s" gives the rate; the end of the report puts the posting
// beside the bare inserts. Goals: 5 000/s on SQLite, 2 000/s on PostgreSQL,
// within 3x of the bare inserts.
#include "bench/common/LadoALado.h"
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
#include "bench/common/BancoBench.h"
#include <memory>

namespace {

QTemporaryDir &pasta()
{
    static QTemporaryDir d;
    return d;
}

int g_seq = 0;
constexpr int kProdutos = 200;

QString urlPostgres() { return UrlPostgresBench(); }

// A fresh database with the schema and the products, made current.
struct Banco
{
    std::unique_ptr<TDados> dados;
    QString criado;

    bool abre(bool postgres)
    {
        dados = AbreBancoBench(postgres, QStringLiteral("estoque%1").arg(++g_seq), criado);
        if (!dados) return false;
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
    ~Banco() { LargaBancoBench(std::move(dados), criado); }
};

const QDateTime kData(QDate(2026, 3, 5), QTime(10, 30));

constexpr int kLinhas = 1000;

void executa(benchmark::State &state, Banco &banco, bool postagem)
{
    SetDadosAtual(banco.dados.get());
    LimpaSessao();
    SessaoAtual().codFilial = 1;
    SessaoAtual().codUsuario = 1;
    static int doc = 0;
    for (auto _ : state) {
        ++doc;
        SQL_IniciaTransacao();
        for (int i = 0; i < kLinhas; ++i) {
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
    state.counters["linhas/s"] = benchmark::Counter(double(kLinhas) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void registra(const std::string &motor, Banco &banco)
{
    benchmark::RegisterBenchmark((motor + "/Postagem1000/est_AtuEstoque").c_str(),
                                 [&banco](benchmark::State &st) { executa(st, banco, true); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark((motor + "/Postagem1000/raw").c_str(),
                                 [&banco](benchmark::State &st) { executa(st, banco, false); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Pastas().programa = pasta().path();
    Pastas().dados = pasta().path();
    Pastas().temp = pasta().path();
    Pastas().tempSub = pasta().path();
    tConfig::Limpa();
    RecordingMessageSink sink;
    ScopedMessageSink escopo(&sink);
    Banco sqlite;
    if (!sqlite.abre(false)) qFatal("SQLite database not available");
    registra("sqlite", sqlite);
    Banco pg;
    if (!urlPostgres().isEmpty()) {
        if (!pg.abre(true)) qFatal("PostgreSQL database not available");
        registra("postgresql", pg);
    }
    ExecutaLadoALado(argc, argv, {"raw"});
    return 0;
}
