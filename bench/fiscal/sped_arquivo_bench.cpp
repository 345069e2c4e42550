// A month's SPED Fiscal and EFD-Contribuições files through the whole run:
// 25 000 goods receipts and 25 000 own NF-e exits of 5 items each, read in
// the period's lots of the ledger gatherers, and 31 Z reductions of one fiscal printer, on SQLite and, when
// ORVAN_BENCH_DATABASE names a PostgreSQL server, there too. Items per
// second are the file's lines per second.
#include "fiscal/sped/SpedContribuicoes.h"
#include "fiscal/sped/SpedGeracao.h"

#include "fiscal/escrituracao/RegrasTabelas.h"

#include "bench/common/EsquemaBench.h"
#include "bench/common/ExecucaoBench.h"
#include "bench/fiscal/BancoFiscalBench.h"
#include "stock/posting/RotinasEstoque.h"

#include "frame/config/Config.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/session/Sessao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

namespace {

constexpr int kDocumentos = 25000;   // of each kind
constexpr int kItens = 5;
constexpr int kProdutos = 100;

QString n(int i) { return QString::number(i); }

// Each benchmark its own database (`tag`), so that both run in one program.
std::unique_ptr<TDados> banco(bool postgres, QString &criado, const QString &tag)
{
    auto d = AbreBancoFiscalBench(postgres, tag, criado);
    if (!d) return nullptr;
    RegistraRotinasEstoque();
    TransacaoSql t;
    SQL_Executa(QStringLiteral("INSERT INTO filiais (codigo, nome, estado, cidade, enquadfisco, cnpj, blocok) VALUES (1, 'MATRIZ', 'SP', 1, "
                               "'3', '11222333000181', '0')"));
    SQL_Executa(QStringLiteral("INSERT INTO cliente (codigo, nome, cpfcgc, inscestrg, municipio, tpcad) VALUES (10, 'FORNECEDOR', "
                               "'11222333000181', '110042490114', 1, 'C'), (20, 'CLIENTE', '12345678909', '', 1, 'C')"));
    SQL_Executa(QStringLiteral("INSERT INTO aliquota (codigo, nome, valor, estado) VALUES (1, 'T18', 18, 'SP')"));
    SQL_Executa(QStringLiteral("INSERT INTO piscof (codigo, descricao, entrada, saida, aliqpis, aliqcofins) VALUES (1, 'TRIB', '50', '01', "
                               "1.65, 7.6)"));
    InsereEmLotesBench(kProdutos, QStringLiteral("INSERT INTO estoque (codigo, nome, un, aliquota, codncm, situacao, icms_sai, tipo, piscof) VALUES "),
                       [](int i) { return QStringLiteral("(%1, 'PRODUTO %1', 'UN', 1, '21069090', 'A', 'T', '00', 1)").arg(i); });
    SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, un, aliquota, codncm, situacao, icms_sai, tipo, piscof) VALUES "
                               "(999999, 'AJUSTE', 'UN', 1, '21069090', 'A', 'T', '00', 1)"));
    const QString dia = QStringLiteral("'2019-03-05 00:00:00'");
    InsereEmLotesBench(kDocumentos,
                       QStringLiteral("INSERT INTO compra (codigo, fornec, refcia, serie, posicao, valortot, codfil, emissao, dtentrada, crt) "
                                      "VALUES "),
                       [&](int i) { return QStringLiteral("(%1, 10, '55-%1', '1', 'F', 50, 1, %2, %2, '3')").arg(n(i), dia); });
    InsereEmLotesBench(kDocumentos * kItens,
                       QStringLiteral("INSERT INTO icompra (codigo, seq, codprod, quant, unitario, desconto, cfop, cst, basecalc, icms, "
                                      "codre, frete, seguro, outros, basest, aliqst, vipi, valorfcp) VALUES "),
                       [](int i) {
                           return QStringLiteral("(%1, %2, %3, 1, 10, 0, 5102, '000', 10, 18, '1', 0, 0, 0, 0, 0, 0, 0)")
                               .arg(n((i - 1) / kItens + 1), n((i - 1) % kItens + 1), n((i - 1) % kProdutos + 1));
                       });
    InsereEmLotesBench(kDocumentos,
                       QStringLiteral("INSERT INTO fc_nf (codigo, operacao, numero, modelo, serie, emissao, resp, totnf, codfil, posicao, "
                                      "nfe_sit, crt) VALUES "),
                       [&](int i) { return QStringLiteral("(%1, 'SA', %1, '55', '1', %2, 20, 50, 1, 'F', 'A', '3')").arg(n(i), dia); });
    InsereEmLotesBench(kDocumentos * kItens,
                       QStringLiteral("INSERT INTO fc_nfi (codigo, seq, codprod, quant, unitario, descto, seguro, frete, outros, cfop, cst, "
                                      "bicms, aicms, mvast, bst, vst, vipi, codpiscof, vl_fcp, vl_fcpst, aliq_fcp) VALUES "),
                       [](int i) {
                           return QStringLiteral("(%1, %2, %3, 1, 10, 0, 0, 0, 0, 5102, '000', 10, 18, 0, 0, 0, 0, 1, 0, 0, 0)")
                               .arg(n((i - 1) / kItens + 1), n((i - 1) % kItens + 1), n((i - 1) % kProdutos + 1));
                       });
    // the entry-CFOP rule of the products' type
    SQL_Executa(QStringLiteral("DELETE FROM fc_regraw1"));   // in place of the new database's package
    SQL_Executa(QStringLiteral("INSERT INTO fc_regraw1 (conteudo) VALUES (:c)"),
                {{QStringLiteral("c"), tFisco_RegraUtils::Guarda(tFisco_RegraTipo::TextoPlano({QStringLiteral("00"), 1, 102, 403}))}});
    SQL_Executa(QStringLiteral("INSERT INTO fc_ecf (codigo, serial, ncaixa) VALUES (1, 'BE0910', 1)"));
    for (int d = 1; d <= 31; ++d) {
        const int c = 100000 + d;
        const QString data = QStringLiteral("'2019-03-%1 00:00:00'").arg(d, 2, 10, QLatin1Char('0'));
        SQL_Executa(QStringLiteral("INSERT INTO fc_regs (codigo, especie, serie, numero, dtemissao, resp, vcontabil, posicao, codfil, veratu) "
                                   "VALUES (%1, '2D', 'ECF', %2, %3, 0, 170, 'F', 1, '01')").arg(n(c), n(d * 100), data));
        SQL_Executa(QStringLiteral("INSERT INTO fc_regsecf (codigo, codecf, ecfdtmovto, cont1, cont2, gt, vndbruta, ecfcro, ecfcrz, canc_icm, "
                                   "canc_iss, desc_icm, desc_iss, acres_icm, acres_iss) VALUES (%1, 1, %2, 1, 100, 9000, 180, 1, %3, 5, 0, 5, "
                                   "0, 0, 0)").arg(n(c), data, n(d)));
        SQL_Executa(QStringLiteral("INSERT INTO fc_regsi (codigo, codfisco, tipoop, tipoaliq, basecalc, aliq, tributado, isento, outros, "
                                   "indicealiq) VALUES (%1, 5102, '1', 'I', 120, 18, 21.6, 0, 0, 1), (%1, 5102, '2', 'I', 0, 0, 0, 50, 0, 2)")
                        .arg(n(c)));
    }
    t.Confirma();
    tAmbiente::Instancia().CarregaFilial(1);
    SessaoAtual().codFilial = 1;
    SessaoAtual().cnpjEmpresa = QStringLiteral("11222333000181");
    tContribuinte::Dados f;
    f.razaoSocial = QStringLiteral("EMPRESA");
    f.cnpj = QStringLiteral("11222333000181");
    f.uf = QStringLiteral("SP");
    f.ibge = 3550308;
    f.codFilial = 1;
    f.enquadFisco = 3;
    SessaoAtual().contribuinte.Preenche(f);
    GravaConfig(QStringLiteral("FiscalDesabVerificacaoSPED"), QStringLiteral("TRUE"));
    return d;
}

// ORVAN_BENCH_SPED names a folder that keeps each file written (by engine), to compare builds.
void guardaArquivo(benchmark::State &state, const QString &arquivo)
{
    const QString pasta = qEnvironmentVariable("ORVAN_BENCH_SPED");
    if (pasta.isEmpty()) return;
    const QString copia = pasta + u'/' + QFileInfo(arquivo).completeBaseName() +
                          (state.range(0) == 1 ? QStringLiteral(".postgresql.txt") : QStringLiteral(".sqlite.txt"));
    QFile::remove(copia);
    QFile::copy(arquivo, copia);
}

// Generates the month's file `nome` once per iteration, counts its lines
// as the items processed, keeps a copy and refuses a file with fewer lines
// per iteration than `minimo`.
void geraArquivo(benchmark::State &state, const QString &banco_, const QString &nome, bool contribuicoes, qint64 minimo)
{
    ExecutaNoBancoBench(state, [&](bool pg, QString &criado) { return banco(pg, criado, banco_); }, [&] {
        tSpedParametros p;
        p.contribuicoes = contribuicoes;
        p.inicio = QDate(2019, 3, 1);
        p.fim = QDate(2019, 3, 31);
        p.caminho = QDir(PastaBench().path()).filePath(nome);
        p.filial = 1;
        qint64 linhas = 0;
        for (auto _ : state) {
            EsqueceRegrasFiscais();
            tSpedGeracao run(p);
            if (!run.Processar()) state.SkipWithError("the run listed totalization errors");
            linhas += run.arquivo().linhasGravadas();
        }
        state.SetItemsProcessed(linhas);
        guardaArquivo(state, p.caminho);
        if (linhas < minimo * state.iterations()) state.SkipWithError("the file does not hold every document");
    });
}

void BM_GeraSpedFiscal(benchmark::State &state)
{
    // purchases C100 + 5 C170 + C190, notes C100 + C190, 31 reductions
    geraArquivo(state, QStringLiteral("sped"), QStringLiteral("SPED.TXT"), false, 7 * kDocumentos + 2 * kDocumentos + 31 * 5);
}

// The EFD-Contribuições file of the same month: blocks A, F and M and the
// apuration of block M over every gathered item, the purchases' C170 lines
// turned to CST "70" where they give no credit.
void BM_GeraEfdContribuicoes(benchmark::State &state)
{
    InstalaSpedContribuicoes();
    // purchases C100 + 5 C170, notes C100 + 5 C170
    geraArquivo(state, QStringLiteral("efd"), QStringLiteral("EFD.TXT"), true, 12 * kDocumentos);
    GanchosSped() = tSpedGanchos();
}

}  // namespace

BENCHMARK(BM_GeraEfdContribuicoes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_GeraSpedFiscal)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

[[maybe_unused]] const bool kMetas = [] {
    MetaItensPorSegundoNosDoisMotores(QStringLiteral("sped_fiscal"), "BM_GeraSpedFiscal", 100000);
    MetaItensPorSegundoNosDoisMotores(QStringLiteral("efd_contribuicoes"), "BM_GeraEfdContribuicoes", 100000);
    return true;
}();

int main(int argc, char **argv) { return ExecutaBenchmarks(argc, argv); }
