// The product search as a person meets it: a word typed into the search
// dialog over 100 000 products with barcodes and balances, to the first
// page of rows in its grid (DatabasePacketRecords 100), beside a bare
// QSqlQuery of a name prefix with the same limit ("raw"); on SQLite and,
// when ORVAN_BENCH_DATABASE names a PostgreSQL server, there too. Goal:
// under 100 ms for the first page on both engines.
#include "bench/common/EsquemaBench.h"
#include "bench/common/ExecucaoBench.h"
#include "bench/common/LadoALado.h"
#include "stock/pesquisa/FuncoesEstPesquisa.h"

#include "frame/config/Config.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

constexpr int kProdutos = 100000;
constexpr int kLote = 500;
const char *const kNomes[] = {"CANETA", "LAPIS", "CADERNO", "BORRACHA", "REGUA", "TESOURA", "COLA", "PAPEL"};
const char *const kCores[] = {"AZUL", "VERDE", "PRETO", "BRANCO", "AMARELO"};

// Inserts rows of computed values in batches of multi-row VALUES.
void insereEmLotes(const QString &cabecalho, const std::function<QString(int)> &linha)
{
    for (int ini = 1; ini <= kProdutos; ini += kLote) {
        QStringList v;
        for (int i = ini; i < ini + kLote && i <= kProdutos; ++i)
            v << linha(i);
        SQL_Executa(cabecalho + v.join(QLatin1Char(',')));
    }
}

struct Banco : BancoComEsquema
{
    bool abre(bool postgres)
    {
        if (!BancoComEsquema::abre(postgres, QStringLiteral("pesquisa"))) return false;
        SQL_IniciaTransacao();
        insereEmLotes(QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, un, custo, venda, situacao) VALUES "), [](int i) {
            return QStringLiteral("(%1, '%2 %3 %1', '00', 'UN', 2, %4, 'A')")
                .arg(i)
                .arg(QLatin1String(kNomes[i % 8]), QLatin1String(kCores[i % 5]))
                .arg(1 + i % 50);
        });
        insereEmLotes(QStringLiteral("INSERT INTO estcod (codigo, ean, fator) VALUES "),
                      [](int i) { return QStringLiteral("(%1, '789%2', 1)").arg(i).arg(i, 10, 10, QLatin1Char('0')); });
        insereEmLotes(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES "),
                      [](int i) { return QStringLiteral("(%1, 1, %2, 0)").arg(i).arg(i % 37); });
        SQL_ConfirmaTransacao();
        if (postgres)
            SQL_Executa(QStringLiteral("ANALYZE"));
        return true;
    }
};

void sessao(Banco &banco)
{
    SetDadosAtual(banco.dados.get());
    LimpaSessao();
    SessaoAtual().codFilial = 1;
    SessaoAtual().codUsuario = 1;
    SQL_JoinEstoqueCodigo();
}

void dialogo(benchmark::State &state, Banco &banco)
{
    sessao(banco);
    TFormFuncoesEstPesquisa f;
    int linhas = 0;
    for (auto _ : state) {
        f.SetTextoPesquisa(QStringLiteral("CADERNO"));
        f.Pesquisar();
        linhas = Dados().tQry1.RecordCount();
    }
    state.counters["linhas"] = linhas;
}

void bruto(benchmark::State &state, Banco &banco)
{
    sessao(banco);
    int linhas = 0;
    for (auto _ : state) {
        QSqlQuery q(banco.dados->dbConnect());
        q.prepare(QStringLiteral("SELECT e.codigo, e.nome, e.un, e.venda, q.qtl, q.qtd FROM estoque e "
                                 "LEFT JOIN estqt q ON q.codprod = e.codigo AND q.codfil = 1 "
                                 "WHERE e.nome LIKE :t AND e.situacao = 'A' ORDER BY e.nome LIMIT 100"));
        q.bindValue(QStringLiteral(":t"), QStringLiteral("CADERNO%"));
        q.exec();
        linhas = 0;
        while (q.next())
            ++linhas;
    }
    state.counters["linhas"] = linhas;
}

void registra(const std::string &motor, Banco &banco)
{
    benchmark::RegisterBenchmark((motor + "/Pesquisa100k/dialogo").c_str(), [&banco](benchmark::State &st) { dialogo(st, banco); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark((motor + "/Pesquisa100k/raw").c_str(), [&banco](benchmark::State &st) { bruto(st, banco); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ApontaPastasBench();
    tConfig::Limpa();
    GravaConfig(QStringLiteral("DatabasePacketRecords"), QStringLiteral("100"));
    RecordingMessageSink sink;
    ScopedMessageSink escopo(&sink);
    Banco sqlite;
    if (!sqlite.abre(false)) qFatal("SQLite database not available");
    registra("sqlite", sqlite);
    Banco pg;
    if (BenchComPostgres()) {
        if (!pg.abre(true)) qFatal("PostgreSQL database not available");
        registra("postgresql", pg);
    }
    ExecutaLadoALado(argc, argv, {"raw"});
    return 0;
}
