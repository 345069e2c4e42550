// Rewriting a month's fiscal ledger records of an older layout: 2 500 goods
// receipts and 2 500 own notes of 4 items each, gathered again and written
// back (AtualizaEscrituracaoPeriodo), on SQLite and, when
// ORVAN_BENCH_DATABASE names a PostgreSQL server, there too. Items per
// second are ledger records per second. Then the same month at 10 000 and
// at 1 000 000 documents (half of each kind), once each, with the peak
// resident memory of the rewrite ("pico_MB"): the goals, on each engine, the
// memory at 1 000 000 within 1,2 times that at 10 000, and PostgreSQL
// within twice SQLite's time at 1 000 000. The memory compared is the
// program's beyond SQLite's page cache, which the connection bounds (64 MiB)
// and which only a large database fills ("cache_MB", printed apart; with
// the anonymous and the file-backed resident memory at the end, "anon_MB"
// and "file_MB").
#include "fiscal/escrituracao/Escrituracao.h"

#include "bench/common/ExecucaoBench.h"
#include "bench/fiscal/BancoFiscalBench.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/session/Sessao.h"

#include <QFile>
#include <QSqlDriver>
#include <malloc.h>
#include <sqlite3.h>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

namespace {

constexpr int kDocumentos = 2500;   // of each kind
constexpr int kItens = 4;

// `n` rows in statements of 500, each row's text from `linha(i)`, the
// statement's values `p` bound.
void insereEmLotes(int n, const QString &cabecalho, const std::function<QString(int)> &linha, const ParametrosSql &p)
{
    for (int ini = 1; ini <= n; ini += 500) {
        QStringList v;
        for (int i = ini; i < ini + 500 && i <= n; ++i) v << linha(i);
        SQL_Executa(cabecalho + v.join(u','), p);
    }
}

// The month of `documentos` documents of each kind.
std::unique_ptr<TDados> banco(bool postgres, QString &criado, int documentos = kDocumentos)
{
    auto d = AbreBancoFiscalBench(postgres, QStringLiteral("escrit"), criado);
    if (!d) return nullptr;
    TransacaoSql t;
    SQL_Executa(QStringLiteral("INSERT INTO filiais (codigo, nome, estado, cidade, enquadfisco) VALUES (1, 'MATRIZ', 'SP', 1, '3')"));
    SQL_Executa(QStringLiteral("INSERT INTO cliente (codigo, nome, cpfcgc, municipio, tpcad) VALUES (10, 'FORNECEDOR', '11222333000181', "
                               "1, 'C')"));
    GravaTributacaoBench();
    for (int p = 1; p <= kItens; ++p)
        SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, un, tipo, icms_sai, venda, aliquota, piscof, codncm) VALUES "
                                   "(:c, 'PRODUTO', 'UN', '00', 'T', 10, 1, 1, '21069090')"),
                    {{QStringLiteral("c"), p}});
    const QDateTime dia(QDate(2024, 3, 5), QTime(0, 0));
    const ParametrosSql noDia{{QStringLiteral("d"), dia}};
    insereEmLotes(documentos, QStringLiteral("INSERT INTO compra (codigo, fornec, refcia, serie, posicao, valortot, crt, codfil, emissao, "
                                             "dtentrada) VALUES "),
                  [](int i) { return QStringLiteral("(%1, 10, '55-%2', '1', 'F', 100, '3', 1, :d, :d)").arg(i).arg(i, 6, 10, QLatin1Char('0')); },
                  noDia);
    insereEmLotes(documentos, QStringLiteral("INSERT INTO fc_nf (codigo, operacao, numero, modelo, serie, emissao, resp, totnf, codfil, crt, "
                                             "nfe_sit, posicao) VALUES "),
                  [](int i) { return QStringLiteral("(%1, 'SA', %1, '55', '1', :d, 10, 100, 1, '3', 'A', 'F')").arg(i); }, noDia);
    insereEmLotes(documentos * kItens,
                  QStringLiteral("INSERT INTO icompra (codigo, seq, codprod, quant, unitario, desconto, cfop, cst, basecalc, icms, frete, "
                                 "seguro, outros, basest, aliqst, vipi, valorfcp) VALUES "),
                  [](int n) {
                      const int i = 1 + (n - 1) / kItens, p = 1 + (n - 1) % kItens;
                      return QStringLiteral("(%1, %2, %2, 1, 25, 0, 5102, '000', 25, 18, 0, 0, 0, 0, 0, 0, 0)").arg(i).arg(p);
                  },
                  {});
    insereEmLotes(documentos * kItens,
                  QStringLiteral("INSERT INTO fc_nfi (codigo, seq, codprod, quant, unitario, descto, seguro, frete, outros, cfop, cst, bicms, "
                                 "aicms, mvast, bst, vst, vipi, codpiscof, vl_fcp, vl_fcpst, aliq_fcp) VALUES "),
                  [](int n) {
                      const int i = 1 + (n - 1) / kItens, p = 1 + (n - 1) % kItens;
                      return QStringLiteral("(%1, %2, %2, 1, 25, 0, 0, 0, 0, 5102, '000', 25, 18, 0, 0, 0, 0, 1, 0, 0, 0)").arg(i).arg(p);
                  },
                  {});
    // the records as an older layout left them
    insereEmLotes(documentos, QStringLiteral("INSERT INTO fc_rege (codigo, especie, posicao, codfil, dtentrada, codvinculado, veratu) VALUES "),
                  [](int i) { return QStringLiteral("(%1, '55', 'F', 1, :d, %1, 'NN')").arg(i); }, noDia);
    insereEmLotes(documentos,
                  QStringLiteral("INSERT INTO fc_regs (codigo, especie, serie, posicao, codfil, dtemissao, codvinculado, veratu) VALUES "),
                  [](int i) { return QStringLiteral("(%1, '55', '1', 'F', 1, :d, %1, 'NN')").arg(i); }, noDia);
    t.Confirma();
    // the statistics a firm's database keeps current
    SQL_Executa(QStringLiteral("ANALYZE"));
    tAmbiente::Instancia().CarregaFilial(1);
    return d;
}

void BM_AtualizaEscrituracaoPeriodo(benchmark::State &state)
{
    ExecutaNoBancoBench(state, [](bool pg, QString &criado) { return banco(pg, criado); }, [&] {
        EsqueceRegrasFiscais();
        for (auto _ : state) {
            state.PauseTiming();
            SQL_Executa(QStringLiteral("UPDATE fc_rege SET veratu = 'NN'"));
            SQL_Executa(QStringLiteral("UPDATE fc_regs SET veratu = 'NN'"));
            state.ResumeTiming();
            AtualizaEscrituracaoPeriodo(QDate(2024, 3, 1), QDate(2024, 3, 31));
        }
        state.SetItemsProcessed(state.iterations() * kDocumentos * 2);
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT COUNT(*) FROM fc_regei"), &q);
        if (q.Fields(0).AsInteger() != kDocumentos) state.SkipWithError("the entry records were not rewritten");
        SQL_Consulta(QStringLiteral("SELECT COUNT(*) FROM fc_regs WHERE veratu = '01'"), &q);
        if (q.Fields(0).AsInteger() != kDocumentos) state.SkipWithError("the note records were not rewritten");
        // ORVAN_BENCH_LIVROS names a folder that keeps the books written (all
        // but the time of the write), to compare builds
        if (const QString pasta = qEnvironmentVariable("ORVAN_BENCH_LIVROS"); !pasta.isEmpty()) {
            QFile f(pasta + (state.range(0) == 1 ? QStringLiteral("/postgresql.txt") : QStringLiteral("/sqlite.txt")));
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            for (const char *sql : {"SELECT codigo, especie, serie, numero, dtemissao, resp, vcontabil, obs, useratu, posicao, "
                                    "codvinculado, codfil, veratu, dtentrada FROM fc_rege ORDER BY codigo",
                                    "SELECT * FROM fc_regei ORDER BY codigo, codfisco",
                                    "SELECT codigo, especie, serie, numero, dtemissao, resp, vcontabil, obs, useratu, posicao, "
                                    "codvinculado, codfil, veratu FROM fc_regs ORDER BY codigo",
                                    "SELECT * FROM fc_regsi ORDER BY codigo, codfisco",
                                    "SELECT codigo, seq, codre, cfop_dest FROM icompra ORDER BY codigo, seq"}) {
                SQL_Consulta(QString::fromLatin1(sql), &q);
                for (; !q.Eof(); q.Next()) {
                    QStringList l;
                    for (int c = 0; c < q.FieldCount(); ++c) l << q.Fields(c).AsString();
                    f.write(l.join(u'|').toUtf8() + '\n');
                }
            }
        }
        EsqueceRegrasFiscais();
    });
}

}  // namespace

BENCHMARK(BM_AtualizaEscrituracaoPeriodo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// The memory SQLite's page cache of the current connection holds, in MB (0
// on PostgreSQL).
double cacheSqliteMb()
{
    const QVariant h = Dados().dbConnect().driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return 0;
    int atual = 0, pico = 0;
    if (sqlite3_db_status(*static_cast<sqlite3 *const *>(h.constData()), SQLITE_DBSTATUS_CACHE_USED, &atual, &pico, 0) != SQLITE_OK)
        return 0;
    return atual / (1024.0 * 1024.0);
}

// The peak resident memory of each rewrite beyond SQLite's page cache, in
// MB, by engine and documents.
std::map<std::pair<int, int>, double> &picos()
{
    static std::map<std::pair<int, int>, double> p;
    return p;
}

// The month at a size (the run's second argument: documents of each kind),
// rewritten once, its peak memory measured from the start of the rewrite
// (the peak reset by Linux's clear_refs).
void BM_LivrosPorTamanho(benchmark::State &state)
{
    const int documentos = int(state.range(1));
    ExecutaNoBancoBench(state, [documentos](bool pg, QString &criado) { return banco(pg, criado, documentos); }, [&] {
        EsqueceRegrasFiscais();
        double pico = -1, inicio = -1, anon = -1, arquivo = -1;
        for (auto _ : state) {
            state.PauseTiming();
            // the heap freed before (the data laid out) given back, then the peak reset
            malloc_trim(0);
            inicio = kibDe("VmRSS") / 1024.0;
            QFile cr(QStringLiteral("/proc/self/clear_refs"));
            const bool zera = cr.open(QIODevice::WriteOnly) && cr.write("5") == 1;
            cr.close();
            state.ResumeTiming();
            AtualizaEscrituracaoPeriodo(QDate(2024, 3, 1), QDate(2024, 3, 31));
            state.PauseTiming();
            if (zera) pico = kibDe("VmHWM") / 1024.0;
            anon = kibDe("RssAnon") / 1024.0;
            arquivo = kibDe("RssFile") / 1024.0;
            state.ResumeTiming();
        }
        state.SetItemsProcessed(state.iterations() * documentos * 2);
        const double cache = cacheSqliteMb();
        state.counters["inicio_MB"] = inicio;
        state.counters["pico_MB"] = pico;
        state.counters["cache_MB"] = cache;
        state.counters["anon_MB"] = anon;
        state.counters["file_MB"] = arquivo;
        picos()[{int(state.range(0)), documentos}] = pico - cache;
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT COUNT(*) FROM fc_regs WHERE veratu = '01'"), &q);
        if (q.Fields(0).AsInteger() != documentos) state.SkipWithError("the note records were not rewritten");
        SQL_Consulta(QStringLiteral("SELECT COUNT(*) FROM fc_rege WHERE veratu = '01'"), &q);
        if (q.Fields(0).AsInteger() != documentos) state.SkipWithError("the entry records were not rewritten");
        EsqueceRegrasFiscais();
    });
}
BENCHMARK(BM_LivrosPorTamanho)
    ->Args({0, 5000})
    ->Args({0, 500000})
    ->Args({1, 5000})
    ->Args({1, 500000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

[[maybe_unused]] const bool kMetas = [] {
    // PostgreSQL beside SQLite: the same documents, so the time per document
    MetaRazao(QStringLiteral("livros_por_documento"), QStringLiteral("postgresql"), "BM_AtualizaEscrituracaoPeriodo/1",
              "BM_AtualizaEscrituracaoPeriodo/0", 2);
    MetaRazao(QStringLiteral("livros_por_documento_1M"), QStringLiteral("postgresql"), "BM_LivrosPorTamanho/1/500000",
              "BM_LivrosPorTamanho/0/500000", 2);
    return true;
}();

int main(int argc, char **argv)
{
    const int r = ExecutaBenchmarks(argc, argv);
    // the memory at 1 000 000 documents beside that at 10 000, on each engine
    for (const int motor : {0, 1}) {
        const auto grande = picos().find({motor, 500000}), pequeno = picos().find({motor, 5000});
        if (grande == picos().end() || pequeno == picos().end()) continue;
        ImprimeMetaMemoria(QStringLiteral("livros_memoria_1M"), motor ? QStringLiteral("postgresql") : QStringLiteral("sqlite"),
                           grande->second, pequeno->second, 1.2);
    }
    return std::max(r, SaidaDasMetas());
}
