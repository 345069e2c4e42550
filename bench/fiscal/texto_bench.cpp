// Writing the NF-e text file of a note of 900 items (every block, the
// per-item barcode and interstate look-ups) in a register of 100 000
// products with as many barcodes, beside the same work done bare ("raw"):
// the note's item rows with their products and barcodes read by one
// prepared statement, and the file's bytes written the way the generator
// writes them, into a QSaveFile committed (forced to the disk, then renamed
// over the name), on SQLite and, when ORVAN_BENCH_DATABASE names a
// PostgreSQL server, there too. The file goes to the program that sends
// it, which may read it as soon as it has its name: both sides pay for
// forcing it to the disk, and the ratio is the generator's own work.
// Goal: within 3x of the raw side.
#include "fiscal/nfe/NFeTexto.h"

#include "bench/common/ExecucaoBench.h"
#include "bench/common/LadoALado.h"
#include "bench/fiscal/BancoFiscalBench.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>

namespace {

constexpr int kItens = 900;
constexpr int kProdutos = 100000;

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
         "'2026-03-05 00:00:00', 'S', 9000, 1620, 9000, 9000)");
    for (int ini = 1; ini <= kProdutos; ini += 500) {
        QStringList e, b;
        for (int i = ini; i < ini + 500 && i <= kProdutos; ++i) {
            e << QStringLiteral("(%1, 'PRODUTO %1', 'UN', '21069090', '0')").arg(i);
            b << QStringLiteral("(%1, '789%2')").arg(i).arg(i, 9, 10, QLatin1Char('0'));
        }
        SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, un, codncm, origem) VALUES ") + e.join(u','));
        SQL_Executa(QStringLiteral("INSERT INTO estcod (codigo, ean) VALUES ") + b.join(u','));
    }
    for (int i = 1; i <= kItens; ++i) {
        const ParametrosSql p = {{QStringLiteral("c"), i}};
        exec("INSERT INTO fc_nfi (codigo, seq, codprod, un, quant, unitario, cfop, cst, bicms, aicms, cstpis, basepis, aliqpis, "
             "cstcofins, basecofins, aliqcofins, ipitribut) VALUES (1, :c, :c, 'UN', 1, 10, '5102', '000', 10, 18, '01', 10, "
             "1.65, '01', 10, 7.6, '53')",
             p);
    }
    t.Confirma();
    tAmbiente::Instancia().CarregaFilial(1);
    return d;
}

// The bare side: the rows read (every column of every row taken as a
// value) and `bytes` written to `arquivo` through a QSaveFile committed.
void escreveBruto(benchmark::State &state, QSqlQuery &itens, const QByteArray &bytes, const QString &arquivo)
{
    if (!itens.exec()) {
        state.SkipWithError(qPrintable(itens.lastError().text()));
        return;
    }
    qint64 lidos = 0;
    const int colunas = itens.record().count();
    while (itens.next())
        for (int c = 0; c < colunas; ++c) lidos += itens.value(c).isValid();
    benchmark::DoNotOptimize(lidos);
    QSaveFile f(arquivo);
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        state.SkipWithError("the raw file was not written");
}

struct BancoMotor
{
    std::unique_ptr<TDados> dados;
    QString criado;

    bool abre(bool postgres)
    {
        dados = banco(postgres, criado);
        return dados != nullptr;
    }
    BancoMotor() = default;
    BancoMotor(const BancoMotor &) = delete;
    BancoMotor &operator=(const BancoMotor &) = delete;
    ~BancoMotor() { LargaBancoBench(std::move(dados), criado); }
};

void registra(const std::string &nome, BancoMotor &m)
{
    MetaRazao(QStringLiteral("nfe_txt900"), QString::fromStdString(nome), nome + "/NFeTxt900Itens/texto", nome + "/NFeTxt900Itens/raw", 3);
    benchmark::RegisterBenchmark((nome + "/NFeTxt900Itens/texto").c_str(), [&m, nome](benchmark::State &state) {
        SetDadosAtual(m.dados.get());
        const QString arquivo = PastaBench().path() + QStringLiteral("/nfe.txt");
        for (auto _ : state) GerarNFeTxt(1, arquivo);
        state.SetItemsProcessed(state.iterations() * kItens);
        // ORVAN_BENCH_NFE_TXT names a folder that keeps the file written, to compare builds
        if (const QString pasta = qEnvironmentVariable("ORVAN_BENCH_NFE_TXT"); !pasta.isEmpty()) {
            const QString copia = pasta + u'/' + QString::fromStdString(nome) + QStringLiteral(".txt");
            QFile::remove(copia);
            QFile::copy(arquivo, copia);
        }
        if (QFileInfo(arquivo).size() < kItens * 100) state.SkipWithError("the file was not written");
    })->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark((nome + "/NFeTxt900Itens/raw").c_str(), [&m](benchmark::State &state) {
        SetDadosAtual(m.dados.get());
        // the bytes the generator writes, written once beforehand
        const QString arquivo = PastaBench().path() + QStringLiteral("/nfe_raw.txt");
        GerarNFeTxt(1, arquivo);
        QFile gerado(arquivo);
        const QByteArray bytes = gerado.open(QIODevice::ReadOnly) ? gerado.readAll() : QByteArray();
        gerado.close();
        if (bytes.size() < kItens * 100) {
            state.SkipWithError("the file to write was not generated");
            return;
        }
        QSqlQuery itens(m.dados->dbConnect());
        itens.setForwardOnly(true);
        if (!itens.prepare(QStringLiteral(
                "SELECT i.seq, i.codprod, i.un, i.quant, i.unitario, i.cfop, i.cst, i.bicms, i.aicms, i.cstpis, i.basepis, "
                "i.aliqpis, i.cstcofins, i.basecofins, i.aliqcofins, i.ipitribut, e.nome, e.codncm, e.origem, c.ean "
                "FROM fc_nfi i LEFT JOIN estoque e ON e.codigo = i.codprod LEFT JOIN estcod c ON c.codigo = i.codprod "
                "WHERE i.codigo = ? ORDER BY i.seq"))) {
            state.SkipWithError(qPrintable(itens.lastError().text()));
            return;
        }
        itens.addBindValue(1);
        for (auto _ : state) escreveBruto(state, itens, bytes, arquivo);
    })->Unit(benchmark::kMillisecond)->UseRealTime();
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ApontaPastasBench();
    SessaoBench sessao;
    return ExecutaLadoALadoNosMotores<BancoMotor>(argc, argv, registra);
}
