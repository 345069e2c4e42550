// A month's SINTEGRA file: 25 000 goods receipts and 25 000 own notes of 5
// items each with their ledger records, and 31 summary maps of one fiscal
// printer, on SQLite and, when ORVAN_BENCH_DATABASE names a PostgreSQL
// server, there too. Items per second are lines written per second.
#include "fiscal/sintegra/Sintegra.h"

#include <QFile>

#include "bench/common/EsquemaBench.h"
#include "bench/common/ExecucaoBench.h"
#include "bench/fiscal/BancoFiscalBench.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/session/Sessao.h"

#include <memory>

namespace {

// Numbered from 1 to 25 000 in each kind; the ledger row of a document takes the same number as
// its key.
constexpr int kDocumentos = 25000;   // of each kind
constexpr int kItens = 5;
// A multiple of kItens, so 20 documents use all 100 products once and no document repeats one.
constexpr int kProdutos = 100;

QString n(int i) { return QString::number(i); }

// Fills a new database with the month in one transaction and leaves branch 1 loaded; returns null
// when the database does not open. The line count that BM_GeraSintegra expects rests on the rows
// inserted here, so the two have to change together.
std::unique_ptr<TDados> banco(bool postgres, QString &criado)
{
    auto d = AbreBancoFiscalBench(postgres, QStringLiteral("sintegra"), criado);
    if (!d) return nullptr;
    TransacaoSql t;
    SQL_Executa(QStringLiteral("INSERT INTO filiais (codigo, nome, estado, cidade, enquadfisco, cnpj) VALUES (1, 'MATRIZ', 'SP', 1, '3', "
                               "'11222333000181')"));
    SQL_Executa(QStringLiteral("INSERT INTO cliente (codigo, nome, cpfcgc, inscestrg, municipio, tpcad) VALUES (10, 'FORNECEDOR', "
                               "'11222333000181', '110042490114', 1, 'C'), (20, 'CLIENTE', '12345678909', '', 1, 'C')"));
    SQL_Executa(QStringLiteral("INSERT INTO aliquota (codigo, nome, valor, estado) VALUES (1, 'T18', 18, 'SP')"));
    InsereEmLotesBench(kProdutos, QStringLiteral("INSERT INTO estoque (codigo, nome, un, aliquota, codncm, situacao) VALUES "),
                       [](int i) { return QStringLiteral("(%1, 'PRODUTO %1', 'UN', 1, '21069090', 'A')").arg(i); });
    const QString dia = QStringLiteral("'2024-03-05 00:00:00'");
    InsereEmLotesBench(kDocumentos,
                       QStringLiteral("INSERT INTO compra (codigo, fornec, refcia, serie, posicao, valortot, codfil, emissao, dtentrada) "
                                      "VALUES "),
                       [&](int i) { return QStringLiteral("(%1, 10, '55-%1', '1', 'F', 50, 1, %2, %2)").arg(n(i), dia); });
    InsereEmLotesBench(kDocumentos * kItens,
                       QStringLiteral("INSERT INTO icompra (codigo, codprod, quant, fator, unitario, desconto, cfop_dest, basecalc, icms, "
                                      "codre, ipi, vipi, fc_descrateio) VALUES "),
                       [](int i) {
                           // With i from 1, the division gives the purchase and the remainder the
                           // product: i = 7 is purchase 2, product 7; i = 101 is purchase 21,
                           // product 1 again.
                           return QStringLiteral("(%1, %2, 1, 1, 10, 0, 1102, 10, 18, '1', 0, 0, 0)")
                               .arg(n((i - 1) / kItens + 1), n((i - 1) % kProdutos + 1));
                       });
    // The ledger entry of each purchase: codvinculado carries the purchase's code, and vcontabil
    // 50 is its five items at 10.
    InsereEmLotesBench(kDocumentos,
                       QStringLiteral("INSERT INTO fc_rege (codigo, especie, serie, numero, dtemissao, dtentrada, resp, vcontabil, posicao, "
                                      "codfil, codvinculado) VALUES "),
                       [&](int i) { return QStringLiteral("(%1, '55', '1', %1, %2, %2, 10, 50, 'F', 1, %1)").arg(n(i), dia); });
    // One summary row per entry: 18% of the base of 50 gives the 9 in tributado.
    InsereEmLotesBench(kDocumentos,
                       QStringLiteral("INSERT INTO fc_regei (codigo, codfisco, tpimposto, basecalc, aliq, tributado, isento, outros, ipi, "
                                      "tipoop) VALUES "),
                       [](int i) { return QStringLiteral("(%1, 1102, 'I', 50, 18, 9, 0, 0, 0, '1')").arg(i); });
    InsereEmLotesBench(kDocumentos,
                       QStringLiteral("INSERT INTO fc_nf (codigo, operacao, numero, modelo, serie, emissao, resp, totnf, codfil, posicao) "
                                      "VALUES "),
                       [&](int i) { return QStringLiteral("(%1, 'SA', %1, '55', '1', %2, 20, 50, 1, 'F')").arg(n(i), dia); });
    InsereEmLotesBench(kDocumentos * kItens,
                       QStringLiteral("INSERT INTO fc_nfi (codigo, seq, codprod, quant, unitario, descto, cfop, cst, bicms, aicms, vipi) "
                                      "VALUES "),
                       [](int i) {
                           // Here the remainder by kItens also numbers the item within its note: i
                           // = 10 is note 2, seq 5, product 10.
                           return QStringLiteral("(%1, %2, %3, 1, 10, 0, 5102, '000', 10, 18, 0)")
                               .arg(n((i - 1) / kItens + 1), n((i - 1) % kItens + 1), n((i - 1) % kProdutos + 1));
                       });
    InsereEmLotesBench(kDocumentos,
                       QStringLiteral("INSERT INTO fc_regs (codigo, especie, serie, numero, dtemissao, resp, vcontabil, posicao, codfil, "
                                      "codvinculado) VALUES "),
                       [&](int i) { return QStringLiteral("(%1, '55', '1', %1, %2, 20, 50, 'F', 1, %1)").arg(n(i), dia); });
    InsereEmLotesBench(kDocumentos,
                       QStringLiteral("INSERT INTO fc_regsi (codigo, codfisco, tipoaliq, basecalc, aliq, tributado, isento, outros) VALUES "),
                       [](int i) { return QStringLiteral("(%1, 5102, 'I', 50, 18, 9, 0, 0)").arg(i); });
    SQL_Executa(QStringLiteral("INSERT INTO fc_ecf (codigo, serial, ncaixa) VALUES (1, 'BE0910', 1)"));
    for (int d = 1; d <= 31; ++d) {
        // The printer maps share fc_regs with the notes, whose codes are 1 to kDocumentos, so
        // theirs start at 100 001 to stay clear of them.
        const int c = 100000 + d;
        const QString data = QStringLiteral("'2024-03-%1 00:00:00'").arg(d, 2, 10, QLatin1Char('0'));
        SQL_Executa(QStringLiteral("INSERT INTO fc_regs (codigo, especie, serie, numero, dtemissao, resp, vcontabil, posicao, codfil) "
                                   "VALUES (%1, '2D', 'ECF', %2, %3, 999999, 170, 'F', 1)").arg(n(c), n(d), data));
        // The day's amounts agree: gross 180 less 5 cancelled and 5 discounted is the 170 of
        // vcontabil, which the two rows below split into 120 taxed and 50 exempt.
        SQL_Executa(QStringLiteral("INSERT INTO fc_regsecf (codigo, codecf, ecfdtmovto, cont1, cont2, gt, vndbruta, ecfcro, canc_icm, "
                                   "desc_icm) VALUES (%1, 1, %2, 1, 100, 9000, 180, 1, 5, 5)").arg(n(c), data));
        SQL_Executa(QStringLiteral("INSERT INTO fc_regsi (codigo, codfisco, tipoop, tipoaliq, basecalc, aliq, tributado, isento, outros) "
                                   "VALUES (%1, 5102, '1', 'I', 120, 18, 21.6, 0, 0), (%1, 5102, '2', 'I', 0, 0, 0, 50, 0)").arg(n(c)));
    }
    t.Confirma();
    tAmbiente::Instancia().CarregaFilial(1);
    return d;
}

void BM_GeraSintegra(benchmark::State &state)
{
    ExecutaNoBancoBench(state, banco, [&] {
        // March holds the fixed date of the documents and the 31 days of the maps; a narrower
        // period would drop lines and fail the count below.
        tSintegraParametros p;
        p.inicio = QDate(2024, 3, 1);
        p.fim = QDate(2024, 3, 31);
        qint64 linhas = 0;
        // Declared outside the loop so that the last iteration's records can still be saved once
        // the timing is over.
        QStringList registros;
        for (auto _ : state) {
            tSintegra g(p);
            registros = g.Registros();
            linhas += registros.size();
        }
        // ORVAN_BENCH_SINTEGRA names a folder that keeps the records made (by engine), to compare builds
        if (const QString pasta = qEnvironmentVariable("ORVAN_BENCH_SINTEGRA"); !pasta.isEmpty()) {
            QFile f(pasta + (state.range(0) == 1 ? QStringLiteral("/postgresql.txt") : QStringLiteral("/sqlite.txt")));
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(registros.join(u'\n').toUtf8());
        }
        state.SetItemsProcessed(linhas);
        // 3 + 50 000 + 250 000 + 155 + 100 = 300 258 lines in one file: one per document, one per
        // item, five per map and one per product, beside three fixed ones.
        const qint64 esperado = 3 + 2 * kDocumentos + 2 * kDocumentos * kItens + 31 * 5 + kProdutos;
        // The total of the iterations must match exactly, so surplus lines fail as missing ones
        // do; two iterations make 600 516.
        if (linhas != esperado * state.iterations()) state.SkipWithError("the file does not hold every line");
    });
}

}  // namespace

// Arg 0 is SQLite and 1 PostgreSQL, as in the file names above. Real time is used because a
// server's work does not show in this process's CPU time.
BENCHMARK(BM_GeraSintegra)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// Initialising this constant sets the goal for both engines before main runs; nothing reads its
// value. At 100 000 lines a second, one file may take about three seconds.
[[maybe_unused]] const bool kMetas = MetaItensPorSegundoNosDoisMotores(QStringLiteral("sintegra"), "BM_GeraSintegra", 100000);

int main(int argc, char **argv) { return ExecutaBenchmarks(argc, argv); }
