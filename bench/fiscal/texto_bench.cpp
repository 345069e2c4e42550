// Writing the NF-e text file of a note of 100 items (every block, the
// per-item barcode and interstate look-ups), on SQLite and, when
// ORVAN_BENCH_DATABASE names a PostgreSQL server, there too.
#include "fiscal/nfe/NFeTexto.h"

#include "bench/common/ExecucaoBench.h"
#include "bench/fiscal/BancoFiscalBench.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"

#include <QFileInfo>
#include <memory>

namespace {

constexpr int kItens = 100;

void exec(const char *sql, const ParametrosSql &p = {}) { SQL_Executa(QString::fromUtf8(sql), p); }

std::unique_ptr<TDados> banco(bool postgres, QString &criado)
{
    auto d = AbreBancoFiscalBench(postgres, QStringLiteral("nfetxt"), criado);
    if (!d) return nullptr;
    TransacaoSql t;
    exec("INSERT INTO filiais (codigo, nome, fantasia, cnpj, endereco, numero, bairro, cep, fone, cidade, estado, enquadfisco) "
         "VALUES (1, 'MATRIZ LTDA', 'MATRIZ', '11222333000181', 'RUA A', 1, 'CENTRO', '01000000', '1133334444', 1, 'SP', '3')");
    exec("INSERT INTO cliente (codigo, nome, cpfcgc, inscestrg, endereco, bairro, municipio, tpcad) VALUES "
         "(10, 'CLIENTE', '11444777000161', '111222333444', 'RUA B', 'CENTRO', 1, 'C')");
    exec("INSERT INTO fc_nf (codigo, numero, serie, modelo, codfil, resp, operacao, natureza, posicao, crt, emissao, "
         "transport_mode, bicms, vicms, totitens, totnf) VALUES (1, 1, '1', '55', 1, 10, 'SA', 'VENDA', 'F', '3', "
         "'2026-03-05 00:00:00', 'S', 1000, 180, 1000, 1000)");
    for (int i = 1; i <= kItens; ++i) {
        const ParametrosSql p = {{QStringLiteral("c"), i}, {QStringLiteral("n"), QStringLiteral("PRODUTO %1").arg(i)},
                                 {QStringLiteral("e"), QStringLiteral("789%1").arg(i, 9, 10, QLatin1Char('0'))}};
        exec("INSERT INTO estoque (codigo, nome, un, codncm, origem) VALUES (:c, :n, 'UN', '21069090', '0')", p);
        exec("INSERT INTO estcod (codigo, ean) VALUES (:c, :e)", p);
        exec("INSERT INTO fc_nfi (codigo, seq, codprod, un, quant, unitario, cfop, cst, bicms, aicms, cstpis, basepis, aliqpis, "
             "cstcofins, basecofins, aliqcofins, ipitribut) VALUES (1, :c, :c, 'UN', 1, 10, '5102', '000', 10, 18, '01', 10, "
             "1.65, '01', 10, 7.6, '53')",
             p);
    }
    t.Confirma();
    tAmbiente::Instancia().CarregaFilial(1);
    return d;
}

void BM_GerarNFeTxt100Itens(benchmark::State &state)
{
    const bool pg = state.range(0) == 1;
    if (!MotorDisponivelBench(state, pg)) return;
    SessaoBench sessao;
    QString criado;
    auto d = banco(pg, criado);
    if (!d) {
        state.SkipWithError("no database");
        return;
    }
    const QString arquivo = PastaBench().path() + QStringLiteral("/nfe.txt");
    for (auto _ : state) GerarNFeTxt(1, arquivo);
    state.SetItemsProcessed(state.iterations() * kItens);
    if (QFileInfo(arquivo).size() < kItens * 100) state.SkipWithError("the file was not written");
    LargaBancoBench(std::move(d), criado);
}

}  // namespace

BENCHMARK(BM_GerarNFeTxt100Itens)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv) { return ExecutaBenchmarks(argc, argv); }
