// The SQL layer's hot paths next to the same work on the raw Qt SQL API:
// a counter draw, a bound insert (all in one transaction, so that the commit
// is not what is measured) and a 10 000-row select, on SQLite and, when
// ORVAN_BENCH_DATABASE names a PostgreSQL URL, on a throwaway database there.
// The end of the report puts each layer figure beside the raw one.
//   scripts/bench --benchmark_filter=...
#include "bench/common/BancoBench.h"
#include "bench/common/LadoALado.h"
#include "frame/config/Pastas.h"
#include "frame/db/Sql.h"
#include "frame/db/TabelasFrame.h"
#include "frame/db/Transacao.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int kLinhas = 10000;
constexpr int kLote = 2000;

// One engine to measure. `admin` and `bancoCriado` are filled for PostgreSQL alone; an empty
// `bancoCriado` tells the end of main that there is no database to drop.
struct Alvo
{
    QString nome;
    std::unique_ptr<TDados> dados;
    ConfigConexao admin;
    QString bancoCriado;
};

// The registered benchmarks keep bare TDados pointers taken from these targets, so the targets
// have to outlive the run.
std::vector<std::unique_ptr<Alvo>> g_alvos;

// Ends the program when a raw statement fails; `q` must be the query that ran it, since the
// message is read from there.
void exige(bool ok, const QSqlQuery &q)
{
    if (!ok) qFatal("%s", qPrintable(q.lastError().text()));
}

// Makes `d` the current database, because the SQL_ functions called here are given no connection,
// then creates and fills the tables. The 10 000 inserts share one transaction.
void prepara(TDados &d)
{
    SetDadosAtual(&d);
    CriaTabelasDoFrame(d);
    SQL_Executa(QStringLiteral("CREATE TABLE bench_ins (codigo INT, nome VARCHAR(60), valor NUMERIC(18,4))"));
    SQL_Executa(QStringLiteral("CREATE TABLE bench_sel (codigo INT NOT NULL PRIMARY KEY, nome VARCHAR(60), "
                               "valor NUMERIC(18,4), dtstatus TIMESTAMP)"));
    SQL_IniciaTransacao();
    const QDateTime base(QDate(2025, 1, 1), QTime(8, 0));
    // Raw currency units are ten-thousandths: row 1 holds 1.2345 and row 10 000 holds 12 345. The
    // timestamps are a minute apart, from 08:01 on.
    for (int i = 1; i <= kLinhas; ++i)
        SQL_Executa(QStringLiteral("INSERT INTO bench_sel VALUES (:c, :n, :v, :d)"),
                    {{QStringLiteral("c"), i}, {QStringLiteral("n"), QStringLiteral("PRODUTO %1").arg(i)},
                     {QStringLiteral("v"), QVariant::fromValue(Currency::fromRaw(i * 12345LL))},
                     {QStringLiteral("d"), base.addSecs(i * 60)}});
    SQL_ConfirmaTransacao();
}

// Registers three pairs of benchmarks, with names such as sqlite/InsertBound/layer and
// sqlite/InsertBound/raw. The layer side selects its database first, because both engines may be
// open in one process; the raw side goes straight to the connection of `d`.
void registra(Alvo &a)
{
    TDados *d = a.dados.get();
    const std::string p = a.nome.toStdString() + "/";

    benchmark::RegisterBenchmark((p + "PegaNumero/layer").c_str(), [d](benchmark::State &st) {
        SetDadosAtual(d);
        for (auto _ : st) benchmark::DoNotOptimize(SQL_PegaNumero(QStringLiteral("BENCH")));
    });
    benchmark::RegisterBenchmark((p + "PegaNumero/raw").c_str(), [d](benchmark::State &st) {
        QSqlQuery q(d->dbConnect());
        // The first draw inserts 2 and returns 1; the next finds 2, stores 3 and returns 2. A null
        // counter is taken as 1.
        exige(q.prepare(QStringLiteral("INSERT INTO ultreg (tabela, codigo) VALUES (:t, 2) ON CONFLICT (tabela) "
                                       "DO UPDATE SET codigo = COALESCE(ultreg.codigo, 1) + 1 RETURNING codigo - 1")), q);
        for (auto _ : st) {
            q.bindValue(QStringLiteral(":t"), QStringLiteral("BENCHRAW"));
            exige(q.exec() && q.next(), q);
            benchmark::DoNotOptimize(q.value(0).toInt());
            // Ends the statement once its one row is read. In SQLite's autocommit mode the write
            // is committed only when the statement ends, so this keeps each commit within its own
            // iteration.
            q.finish();
        }
    });

    // Both in transactions of kLote rows, emptied between them untimed, so
    // that neither the commit nor a growing table is what is measured.
    benchmark::RegisterBenchmark((p + "InsertBound/layer").c_str(), [d](benchmark::State &st) {
        SetDadosAtual(d);
        int i = 0;
        const QVariant valor = QVariant::fromValue(Currency::fromRaw(123456));
        auto transacao = std::make_unique<TransacaoSql>(*d);
        for (auto _ : st) {
            SQL_Executa(QStringLiteral("INSERT INTO bench_ins (codigo, nome, valor) VALUES (:c, :n, :v)"),
                        {{QStringLiteral("c"), ++i}, {QStringLiteral("n"), QStringLiteral("O'Brien; item")}, {QStringLiteral("v"), valor}});
            if (i % kLote == 0) {
                st.PauseTiming();
                SQL_Executa(QStringLiteral("DELETE FROM bench_ins"));
                // Confirmed before it is replaced, because the new transaction is constructed
                // while the old object still exists. The delete belongs to the same transaction,
                // so the batch's rows are gone before the commit.
                transacao->Confirma();
                transacao = std::make_unique<TransacaoSql>(*d);
                st.ResumeTiming();
            }
        }
        // A run need not end on a full batch: after 4 500 rows, 500 are left. They are removed so
        // that the next run starts with an empty table.
        SQL_Executa(QStringLiteral("DELETE FROM bench_ins"));
        transacao->Confirma();
    });
    benchmark::RegisterBenchmark((p + "InsertBound/raw").c_str(), [d](benchmark::State &st) {
        QSqlQuery q(d->dbConnect()), lote(d->dbConnect());
        exige(lote.exec(QStringLiteral("BEGIN")), lote);
        exige(q.prepare(QStringLiteral("INSERT INTO bench_ins (codigo, nome, valor) VALUES (:c, :n, :v)")), q);
        int i = 0;
        for (auto _ : st) {
            // This list is not what gets bound: building it adds to the raw time a parameter list
            // like the one the layer's caller builds, and DoNotOptimize keeps it from being
            // removed. It uses i+1 because `i` advances only at the bind below.
            ParametrosSql ps{{QStringLiteral("c"), i+1}, {QStringLiteral("n"), QStringLiteral("O'Brien; item")}, {QStringLiteral("v"), QVariant::fromValue(Currency::fromRaw(123456))}};
            benchmark::DoNotOptimize(ps);
            q.bindValue(QStringLiteral(":c"), ++i);
            q.bindValue(QStringLiteral(":n"), QStringLiteral("O'Brien; item"));
            q.bindValue(QStringLiteral(":v"), 12.3456);
            exige(q.exec(), q);
            if (i % kLote == 0) {
                st.PauseTiming();
                exige(lote.exec(QStringLiteral("DELETE FROM bench_ins")) && lote.exec(QStringLiteral("COMMIT"))
                          && lote.exec(QStringLiteral("BEGIN")), lote);
                st.ResumeTiming();
            }
        }
        // The connection is shared with the benchmarks that follow, so the transaction still open
        // has to be closed here.
        exige(lote.exec(QStringLiteral("DELETE FROM bench_ins")) && lote.exec(QStringLiteral("COMMIT")), lote);
    });

    benchmark::RegisterBenchmark((p + "Select10k/layer").c_str(), [d](benchmark::State &st) {
        SetDadosAtual(d);
        for (auto _ : st) {
            const int n = SQL_Consulta(QStringLiteral("SELECT codigo, nome, valor, dtstatus FROM bench_sel ORDER BY codigo"));
            // The rows of SQL_Consulta are read from `tQry1`. The fields are looked up by name
            // once, and each reference gives the current row's value as the cursor moves.
            TQuery &q = d->tQry1;
            TField &c = q.FieldByName(QStringLiteral("codigo")), &no = q.FieldByName(QStringLiteral("nome")),
                   &v = q.FieldByName(QStringLiteral("valor")), &dt = q.FieldByName(QStringLiteral("dtstatus"));
            Currency soma;
            qint64 chaves = 0;
            for (; !q.Eof(); q.Next()) {
                chaves += c.AsInteger();
                benchmark::DoNotOptimize(no.AsString());
                soma += v.AsCurrency();
                benchmark::DoNotOptimize(dt.AsDateTime());
            }
            if (n != kLinhas || soma.isZero() || chaves == 0) st.SkipWithError("wrong result");
        }
        st.SetItemsProcessed(st.iterations() * kLinhas);
    });
    benchmark::RegisterBenchmark((p + "Select10k/raw").c_str(), [d](benchmark::State &st) {
        for (auto _ : st) {
            QSqlQuery q(d->dbConnect());
            // Forward only, so Qt need not keep the rows already passed; they are counted in `n`
            // as they are read.
            q.setForwardOnly(true);
            exige(q.exec(QStringLiteral("SELECT codigo, nome, valor, dtstatus FROM bench_sel ORDER BY codigo")), q);
            double soma = 0;
            qint64 chaves = 0;
            int n = 0;
            while (q.next()) {
                chaves += q.value(0).toInt();
                benchmark::DoNotOptimize(q.value(1).toString());
                soma += q.value(2).toDouble();
                benchmark::DoNotOptimize(q.value(3).toDateTime());
                ++n;
            }
            if (n != kLinhas || soma == 0 || chaves == 0) st.SkipWithError("wrong result");
        }
        st.SetItemsProcessed(st.iterations() * kLinhas);
    });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Declared ahead of the databases so that the folder is removed after they are closed.
    QTemporaryDir dir;
    Pastas().programa = Pastas().dados = Pastas().temp = dir.path();

    auto sqlite = std::make_unique<Alvo>();
    sqlite->nome = QStringLiteral("sqlite");
    ConfigConexao cs;
    cs.arquivo = dir.path() + QStringLiteral("/bench.db");
    sqlite->dados = std::make_unique<TDados>(cs);
    if (!sqlite->dados->Conecta()) qFatal("SQLite: %s", qPrintable(sqlite->dados->UltimoErro()));
    prepara(*sqlite->dados);
    g_alvos.push_back(std::move(sqlite));

    const QString url = UrlPostgresBench();
    // Any other text, an empty one included, leaves SQLite as the only engine.
    if (url.startsWith(QLatin1String("postgres"))) {
        auto pg = std::make_unique<Alvo>();
        pg->nome = QStringLiteral("postgresql");
        QString erro;
        if (!ConfigConexao::DeTexto(url, pg->admin, &erro)) qFatal("%s", qPrintable(erro));
        TDados admin(pg->admin);
        if (!admin.Conecta()) qFatal("PostgreSQL: %s", qPrintable(admin.UltimoErro()));
        // The process id keeps simultaneous runs on one server apart: process 4321 uses
        // orvan_bench_4321.
        pg->bancoCriado = QStringLiteral("orvan_bench_%1").arg(QCoreApplication::applicationPid());
        QSqlQuery q(admin.dbConnect());
        exige(q.exec(QStringLiteral("CREATE DATABASE %1").arg(pg->bancoCriado)), q);
        ConfigConexao c = pg->admin;
        c.banco = pg->bancoCriado;
        pg->dados = std::make_unique<TDados>(c);
        if (!pg->dados->Conecta()) qFatal("PostgreSQL: %s", qPrintable(pg->dados->UltimoErro()));
        prepara(*pg->dados);
        g_alvos.push_back(std::move(pg));
    }
    for (auto &a : g_alvos) registra(*a);

    const int saida = ExecutaLadoALado(argc, argv, {"raw"});

    // The current database must not be left pointing at an object freed below.
    SetDadosAtual(nullptr);
    for (auto &a : g_alvos) {
        a->dados.reset();
        if (a->bancoCriado.isEmpty()) continue;
        // PostgreSQL does not let a session drop the database it is connected to, so this uses the
        // original settings; FORCE ends sessions still open on it. A failed connection is passed
        // over, and the exit code stays that of the run.
        TDados admin(a->admin);
        if (admin.Conecta()) {
            QSqlQuery q(admin.dbConnect());
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(a->bancoCriado));
        }
    }
    g_alvos.clear();
    return saida;
}
