// Rewriting a month's fiscal ledger records of an older layout: 2 500 goods
// receipts and 2 500 own notes of 4 items each, gathered again and written
// back (AtualizaEscrituracaoPeriodo), on SQLite and, when
// ORVAN_BENCH_DATABASE names a PostgreSQL server, there too. Items per
// second are ledger records per second.
#include "fiscal/escrituracao/Escrituracao.h"

#include "bench/common/ExecucaoBench.h"
#include "bench/fiscal/BancoFiscalBench.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/session/Sessao.h"

#include <QFile>
#include <memory>

namespace {

constexpr int kDocumentos = 2500;   // of each kind
constexpr int kItens = 4;

std::unique_ptr<TDados> banco(bool postgres, QString &criado)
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
    for (int i = 1; i <= kDocumentos; ++i) {
        SQL_Executa(QStringLiteral("INSERT INTO compra (codigo, fornec, refcia, serie, posicao, valortot, crt, codfil, emissao, "
                                   "dtentrada) VALUES (:c, 10, :r, '1', 'F', 100, '3', 1, :d, :d)"),
                    {{QStringLiteral("c"), i}, {QStringLiteral("r"), QStringLiteral("55-%1").arg(i, 6, 10, QLatin1Char('0'))},
                     {QStringLiteral("d"), dia}});
        SQL_Executa(QStringLiteral("INSERT INTO fc_nf (codigo, operacao, numero, modelo, serie, emissao, resp, totnf, codfil, crt, "
                                   "nfe_sit, posicao) VALUES (:c, 'SA', :c, '55', '1', :d, 10, 100, 1, '3', 'A', 'F')"),
                    {{QStringLiteral("c"), i}, {QStringLiteral("d"), dia}});
        for (int p = 1; p <= kItens; ++p) {
            SQL_Executa(QStringLiteral("INSERT INTO icompra (codigo, seq, codprod, quant, unitario, desconto, cfop, cst, basecalc, icms, "
                                       "frete, seguro, outros, basest, aliqst, vipi, valorfcp) VALUES (:c, :s, :p, 1, 25, 0, 5102, "
                                       "'000', 25, 18, 0, 0, 0, 0, 0, 0, 0)"),
                        {{QStringLiteral("c"), i}, {QStringLiteral("s"), p}, {QStringLiteral("p"), p}});
            SQL_Executa(QStringLiteral("INSERT INTO fc_nfi (codigo, seq, codprod, quant, unitario, descto, seguro, frete, outros, cfop, "
                                       "cst, bicms, aicms, mvast, bst, vst, vipi, codpiscof, vl_fcp, vl_fcpst, aliq_fcp) VALUES (:c, "
                                       ":s, :p, 1, 25, 0, 0, 0, 0, 5102, '000', 25, 18, 0, 0, 0, 0, 1, 0, 0, 0)"),
                        {{QStringLiteral("c"), i}, {QStringLiteral("s"), p}, {QStringLiteral("p"), p}});
        }
        // the records as an older layout left them
        SQL_Executa(QStringLiteral("INSERT INTO fc_rege (codigo, especie, posicao, codfil, dtentrada, codvinculado, veratu) VALUES "
                                   "(:c, '55', 'F', 1, :d, :c, 'NN')"),
                    {{QStringLiteral("c"), i}, {QStringLiteral("d"), dia}});
        SQL_Executa(QStringLiteral("INSERT INTO fc_regs (codigo, especie, serie, posicao, codfil, dtemissao, codvinculado, veratu) "
                                   "VALUES (:c, '55', '1', 'F', 1, :d, :c, 'NN')"),
                    {{QStringLiteral("c"), i}, {QStringLiteral("d"), dia}});
    }
    t.Confirma();
    // the statistics a firm's database keeps current
    SQL_Executa(QStringLiteral("ANALYZE"));
    tAmbiente::Instancia().CarregaFilial(1);
    return d;
}

void BM_AtualizaEscrituracaoPeriodo(benchmark::State &state)
{
    ExecutaNoBancoBench(state, banco, [&] {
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

[[maybe_unused]] const bool kMetas = [] {
    // PostgreSQL beside SQLite: the same documents, so the time per document
    MetaRazao(QStringLiteral("livros_por_documento"), QStringLiteral("postgresql"), "BM_AtualizaEscrituracaoPeriodo/1",
              "BM_AtualizaEscrituracaoPeriodo/0", 2);
    return true;
}();

int main(int argc, char **argv) { return ExecutaBenchmarks(argc, argv); }
