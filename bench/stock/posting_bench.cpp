// Posting 1 000 item lines in one transaction through est_AtuEstoque (sales,
// announced first as a document does and not, and transfers out, which also
// look for kit parts), over 100 000 products,
// beside the same number of ledger lines inserted bare through QSqlQuery, one
// statement prepared once ("raw"), on SQLite
// and, when ORVAN_BENCH_DATABASE names a PostgreSQL server, there too. The
// counter "linhas/s" gives the rate; "primeira" is each product's first
// posting; the end of the report puts each beside the bare inserts. The
// goals set the posting beside the rows a posting writes, bare (its balance
// row moved and its ledger line, "raw_postagem"), and the first posting
// beside the rows a first posting writes, bare ("raw_primeira"): within 3x
// of them, and 5 000 lines/s on SQLite, 2 000/s on PostgreSQL.
#include "bench/common/EsquemaBench.h"
#include "bench/common/ExecucaoBench.h"
#include "bench/common/LadoALado.h"
#include "stock/posting/AtuEstoque.h"
#include "stock/posting/RotinasEstoque.h"

#include "frame/config/Config.h"
#include "frame/db/Executor.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

constexpr int kProdutos = 100000;

// A fresh database with the schema and a firm's registers (InsereCadastrosDeFirmaBench), made current.
struct Banco : BancoComEsquema
{
    int nuncaPostado = 50001;   // the first product no run has posted

    bool abre(bool postgres)
    {
        if (!BancoComEsquema::abre(postgres, QStringLiteral("estoque"))) return false;
        SQL_IniciaTransacao();
        InsereCadastrosDeFirmaBench(kProdutos, 100000);
        // as in a firm, the products posted before hold balance rows (those
        // up to 50 000, which the runs post again); the others never had one
        SQL_Executa(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd, dt, assinatura) SELECT codigo, 1, 100, 0, :dt, %1 "
                                   "FROM estoque WHERE codigo <= 50000")
                        .arg(SQL_SeloSaldo(QStringLiteral("codigo"), QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("2026"),
                                           QStringLiteral("100"), QStringLiteral("0"))),
                    {{QStringLiteral("dt"), QDateTime(QDate(2026, 3, 5), QTime(8, 0))}});
        // a few kits, none among the lines posted
        SQL_Executa(QStringLiteral("INSERT INTO itp (codigo, codprod, quant) VALUES (99999, 1, 2), (99998, 2, 1)"));
        SQL_ConfirmaTransacao();
        SQL_Executa(QStringLiteral("ANALYZE"));
        return true;
    }
};

const QDateTime kData(QDate(2026, 3, 5), QTime(10, 30));

constexpr int kLinhas = 1000;

// The document's lines, announced first as the document saves do unless
// `avulsas`.
void executa(benchmark::State &state, Banco &banco, const QString &movto, bool avulsas = false)
{
    banco.ativa();
    static int doc = 0;
    QList<int> produtos;
    for (int i = 0; i < kLinhas; ++i) produtos << 1 + (i * 97) % 50000;
    for (auto _ : state) {
        ++doc;
        SQL_IniciaTransacao();
        if (!avulsas) est_AnunciaPostagens(produtos, movto, kData);
        for (int i = 0; i < kLinhas; ++i) {
            benchmark::DoNotOptimize(est_AtuEstoque(produtos[i], movto, QString::number(doc), kData, Currency(-1), 0, 0, 0, Currency(5),
                                                    Currency(0), QStringLiteral("L"), 1, QStringLiteral("VENDA")));
        }
        SQL_ConfirmaTransacao();
    }
    state.counters["linhas/s"] = benchmark::Counter(double(kLinhas) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// Each product's first posting: every iteration posts 1 000 products never
// posted before (those above 50 000, which the other runs leave alone and
// which have no balance row), so each line makes its product's balance row.
void primeira(benchmark::State &state, Banco &banco)
{
    banco.ativa();
    static int doc = 200000;
    int &proximo = banco.nuncaPostado;
    for (auto _ : state) {
        state.PauseTiming();
        ++doc;
        QList<int> produtos;
        for (int i = 0; i < kLinhas && proximo <= kProdutos; ++i) produtos << proximo++;
        if (produtos.size() < kLinhas) {
            state.SkipWithError("no products left that were never posted");
            break;
        }
        state.ResumeTiming();
        SQL_IniciaTransacao();
        est_AnunciaPostagens(produtos, QStringLiteral("VE"), kData);
        for (int i = 0; i < kLinhas; ++i)
            benchmark::DoNotOptimize(est_AtuEstoque(produtos[i], QStringLiteral("VE"), QString::number(doc), kData, Currency(-1), 0, 0, 0,
                                                    Currency(5), Currency(0), QStringLiteral("L"), 1, QStringLiteral("VENDA")));
        SQL_ConfirmaTransacao();
    }
    state.counters["linhas/s"] = benchmark::Counter(double(kLinhas) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// The raw arms' ledger line: the insert prepared once and its values made
// once as the engine takes them, bound by position.
struct LinhaBruta
{
    Motor motor;
    QSqlQuery q;
    QVariant quando, menosUm, cinco, zero, dois;

    explicit LinhaBruta(Banco &banco) : motor(banco.dados->motor()), q(banco.dados->dbConnect())
    {
        if (!q.prepare(QStringLiteral("INSERT INTO razaloja (codigo, data, movto, processo, quant, saldo, unitario, descacres, coduser, "
                                      "custo, codfil, info, tipo, lote) VALUES (?, ?, 'VE', ?, ?, ?, ?, ?, 1, ?, 1, 'VENDA', 'L', NULL)")))
            qFatal("raw insert: %s", qPrintable(q.lastError().text()));
        quando = valor(QVariant(kData));
        menosUm = valor(QVariant::fromValue(Currency(-1)));
        cinco = valor(QVariant::fromValue(Currency(5)));
        zero = valor(QVariant::fromValue(Currency(0)));
        dois = valor(QVariant::fromValue(Currency(2)));
    }
    QVariant valor(const QVariant &v) const { return db_interno::ValorParaBind(motor, v); }
    static void executa(QSqlQuery &q)
    {
        if (!q.exec()) qFatal("raw statement: %s", qPrintable(q.lastError().text()));
    }
    void grava(int produto, const QString &processo)
    {
        q.bindValue(0, produto);
        q.bindValue(1, quando);
        q.bindValue(2, processo);
        q.bindValue(3, menosUm);
        q.bindValue(4, menosUm);
        q.bindValue(5, cinco);
        q.bindValue(6, zero);
        q.bindValue(7, dois);
        executa(q);
    }
};

// The same number of ledger lines inserted bare: one statement prepared
// once, its values bound by position as the engine takes them.
void bruto(benchmark::State &state, Banco &banco)
{
    SetDadosAtual(banco.dados.get());
    static int doc = 500000;
    LinhaBruta linha(banco);
    for (auto _ : state) {
        ++doc;
        const QString processo = QString::number(doc);
        SQL_IniciaTransacao();
        for (int i = 0; i < kLinhas; ++i) linha.grava(1 + (i * 97) % 50000, processo);
        SQL_ConfirmaTransacao();
    }
    state.counters["linhas/s"] = benchmark::Counter(double(kLinhas) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// What a product's first posting writes, bare, for comparison with
// "primeira": per line its balance row, its ledger line and its last-sale
// date, each statement prepared once (on PostgreSQL the three in one
// statement per line, as the posting sends them), for 1 000 products that
// have no balance row (those above 90 000, which no run posts), in a
// transaction undone afterwards: the reference of the first posting's goal.
void brutoPrimeira(benchmark::State &state, Banco &banco)
{
    SetDadosAtual(banco.dados.get());
    LinhaBruta linha(banco);
    const bool postgres = banco.dados->motor() == Motor::PostgreSQL;
    QSqlQuery saldo(banco.dados->dbConnect()), data(banco.dados->dbConnect()), junta(banco.dados->dbConnect());
    if (postgres) {
        if (!junta.prepare(QStringLiteral("WITH s AS (INSERT INTO estqt (codprod, codfil, qtl, qtd, dt, assinatura) VALUES (?, 1, ?, 0, ?, "
                                          "?)), r AS (INSERT INTO razaloja (codigo, data, movto, processo, quant, saldo, unitario, "
                                          "descacres, coduser, custo, codfil, info, tipo, lote) VALUES (?, ?, 'VE', ?, ?, ?, ?, ?, 1, ?, "
                                          "1, 'VENDA', 'L', NULL)) UPDATE estoque SET dtultve = ? WHERE codigo = ?")))
            qFatal("raw first posting: %s", qPrintable(junta.lastError().text()));
    } else if (!saldo.prepare(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd, dt, assinatura) VALUES (?, 1, ?, 0, ?, ?)")) ||
               !data.prepare(QStringLiteral("UPDATE estoque SET dtultve = ? WHERE codigo = ?"))) {
        qFatal("raw first posting: %s", qPrintable(saldo.lastError().text() + data.lastError().text()));
    }
    const QVariant dia = linha.valor(QDateTime(kData.date(), QTime(0, 0)));
    const QString processo = QStringLiteral("1");
    for (auto _ : state) {
        SQL_IniciaTransacao();
        for (int i = 0; i < kLinhas; ++i) {
            const int produto = 90001 + i;
            if (postgres) {
                int n = 0;
                for (const QVariant &v : {QVariant(produto), linha.menosUm, linha.quando, QVariant(QStringLiteral("%1.0.0").arg(produto)),
                                          QVariant(produto), linha.quando, QVariant(processo), linha.menosUm, linha.menosUm, linha.cinco,
                                          linha.zero, linha.dois, dia, QVariant(produto)})
                    junta.bindValue(n++, v);
                LinhaBruta::executa(junta);
                continue;
            }
            saldo.bindValue(0, produto);
            saldo.bindValue(1, linha.menosUm);
            saldo.bindValue(2, linha.quando);
            saldo.bindValue(3, QStringLiteral("%1.0.0").arg(produto));
            LinhaBruta::executa(saldo);
            linha.grava(produto, processo);
            data.bindValue(0, dia);
            data.bindValue(1, produto);
            LinhaBruta::executa(data);
        }
        SQL_CancelaTransacao();
    }
    state.counters["linhas/s"] = benchmark::Counter(double(kLinhas) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// What a posting onto a product that holds its balance row writes, bare, for
// comparison with "est_AtuEstoque": per line the balance row moved and its
// ledger line, each statement prepared once, for the same 1 000 products and
// committed as a document is (the reference of the posting's goal; "raw",
// the ledger line alone, stays the reference of the rate).
void brutoPostagem(benchmark::State &state, Banco &banco)
{
    SetDadosAtual(banco.dados.get());
    static int doc = 700000;
    LinhaBruta linha(banco);
    QSqlQuery saldo(banco.dados->dbConnect());
    if (!saldo.prepare(QStringLiteral("UPDATE estqt SET qtl = COALESCE(qtl, 0) + ?, dt = ?, assinatura = ? WHERE codprod = ? AND "
                                      "codfil = 1 AND lote IS NULL")))
        qFatal("raw posting: %s", qPrintable(saldo.lastError().text()));
    for (auto _ : state) {
        ++doc;
        const QString processo = QString::number(doc);
        SQL_IniciaTransacao();
        for (int i = 0; i < kLinhas; ++i) {
            const int produto = 1 + (i * 97) % 50000;
            saldo.bindValue(0, linha.menosUm);
            saldo.bindValue(1, linha.quando);
            saldo.bindValue(2, QStringLiteral("%1.5.3").arg(produto));
            saldo.bindValue(3, produto);
            LinhaBruta::executa(saldo);
            linha.grava(produto, processo);
        }
        SQL_ConfirmaTransacao();
    }
    state.counters["linhas/s"] = benchmark::Counter(double(kLinhas) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void registra(const std::string &motor, Banco &banco)
{
    const QString motorMeta = QString::fromStdString(motor);
    MetaRazao(QStringLiteral("postagem1000"), motorMeta, motor + "/Postagem1000/est_AtuEstoque", motor + "/Postagem1000/raw_postagem", 3);
    MetaRazao(QStringLiteral("primeira_postagem1000"), motorMeta, motor + "/Postagem1000/primeira", motor + "/Postagem1000/raw_primeira", 3);
    MetaTaxa(QStringLiteral("primeira_postagem1000_linhas"), motorMeta, motor + "/Postagem1000/primeira", 2000, motor + "/Postagem1000/raw",
             "linhas/s");
    MetaTaxa(QStringLiteral("postagem1000_linhas"), motorMeta, motor + "/Postagem1000/est_AtuEstoque", motor == "sqlite" ? 5000 : 2000, motor + "/Postagem1000/raw", "linhas/s");

    benchmark::RegisterBenchmark((motor + "/Postagem1000/est_AtuEstoque").c_str(),
                                 [&banco](benchmark::State &st) { executa(st, banco, QStringLiteral("VE")); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark((motor + "/Postagem1000/avulsas").c_str(),
                                 [&banco](benchmark::State &st) { executa(st, banco, QStringLiteral("VE"), true); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark((motor + "/Postagem1000/saida_TR").c_str(),
                                 [&banco](benchmark::State &st) { executa(st, banco, QStringLiteral("TR")); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    // 5 repetitions of 8: 40 000 of the 50 000 products never posted
    benchmark::RegisterBenchmark((motor + "/Postagem1000/primeira").c_str(), [&banco](benchmark::State &st) { primeira(st, banco); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(8);
    benchmark::RegisterBenchmark((motor + "/Postagem1000/raw_primeira").c_str(),
                                 [&banco](benchmark::State &st) { brutoPrimeira(st, banco); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark((motor + "/Postagem1000/raw_postagem").c_str(),
                                 [&banco](benchmark::State &st) { brutoPostagem(st, banco); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark((motor + "/Postagem1000/raw").c_str(),
                                 [&banco](benchmark::State &st) { bruto(st, banco); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

} // namespace

int main(int argc, char **argv) { return ExecutaProgramaLadoALado<Banco>(argc, argv, registra); }
