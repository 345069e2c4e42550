// Preparing the NFC-e of a retail sale of 20 items as the issuing controller
// does it (the sale loaded, its note written, signed and given its QR code),
// one core, on SQLite and, when ORVAN_BENCH_DATABASE names a PostgreSQL
// server, there too. The counter "notas/s" gives the rate; goal: 50 notes/s
// or more on each engine. The note is prepared off-line (contingency), so
// no request leaves the machine.
#include "nfce/documento/NFCeDao.h"

#include "bench/common/EsquemaBench.h"
#include "bench/common/ExecucaoBench.h"
#include "frame/config/Config.h"
#include "frame/config/Embaralha.h"
#include "frame/config/Ini.h"
#include "frame/config/Segredos.h"
#include "frame/db/Ambiente.h"
#include "frame/session/Util.h"
#include "nfce/component/gov/nfcGovAssinatura.h"

#include <QDir>
#include <QFile>

namespace {

constexpr int kItens = 20;
// The fill writes the sale under this number and preparacao asks for it by the same one.
constexpr int kVenda = 500;

// NFCE_FONTES is a string literal given at build time, the root against which the relative path is
// resolved.
QString fonte(const char *relativo) { return QDir(QStringLiteral(NFCE_FONTES)).filePath(QLatin1String(relativo)); }

// The NFC-e folder of an installation in the run's program folder.
void preparaInstalacao()
{
    // Banco::abre runs once per engine, but the program folder is shared, so the work is done only
    // the first time. The flag is set before the work, so a step that fails is not tried again.
    static bool feito = false;
    if (feito) return;
    feito = true;
    const QString nfce = tUtil::DiretorioAplicacao() + QStringLiteral("NFC-e/");
    QDir().mkpath(nfce + QStringLiteral("Certificados"));
    // A link, not a copy, so the templates are read straight from the source tree.
    QFile::link(fonte("nfce/component/Templates"), nfce + QStringLiteral("Templates"));
    // QFile::copy does not overwrite, so a loja.pfx already in the folder would stay as it is.
    QFile::copy(fonte("tests/nfce/dados/certificado_teste.pfx"), nfce + QStringLiteral("Certificados/loja.pfx"));
    // Both lists get the same entries, under SP, the state of the city that the shop's row points
    // to.
    for (const char *lista : {"nfceServidoresHom.ini", "nfceServidoresProd.ini"}) {
        QFile f(nfce + QLatin1String(lista));
        if (f.open(QIODevice::WriteOnly))
            f.write("[URLQRCODE]\nSP=https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode\n"
                    "[URLCONSULTACHAVE]\nSP=https://www.homologacao.nfce.fazenda.sp.gov.br/consulta\n");
    }
    // The same password is passed to ListarCertificadosA1 in Banco::abre, and it has to open the
    // certificate copied above.
    GravaSegredo(QStringLiteral("NFCeSenhaCertificado"), QStringLiteral("teste1234"));
    GravaConfig(QStringLiteral("IDESTABELECIMENTO"), QStringLiteral("1"));
    const QString online = tUtil::DiretorioAplicacao() + QStringLiteral("online");
    QDir().mkpath(online);
    GravaConfigSecao(QStringLiteral("OUTROS"), QStringLiteral("PathOnLine"), online);
    IniFile ini;
    // The key and the value both go through Embaralha, while the section name is handed over as it
    // stands.
    ini.secaoCriada(QStringLiteral("NFCE"))
        .entradas.append({Embaralha(QStringLiteral("AMBIENTE"), true), Embaralha(QStringLiteral("Homologacao"), true)});
    ini.grava(tUtil::DiretorioAplicacao() + QStringLiteral("nfce.ini"));
    // Off-line: the preparation asks the authority nothing.
    tNFCe::VerificadorInternet() = [] { return false; };
}

// A database with the shop, its products and one sale of 20 items.
struct Banco : BancoComEsquema
{
    // Opens the database, makes it current, prepares the program folder, and only then reads the
    // certificate and inserts the rows. Everything from the city to the payment goes in under one
    // transaction.
    bool abre(bool postgres)
    {
        if (!BancoComEsquema::abre(postgres, QStringLiteral("nfce"))) return false;
        ativa();
        preparaInstalacao();
        // The folder must be ready by now, since the certificate is listed from it. The holder's
        // name goes into the branch's cert_nfce. With an empty list, value(0) yields a default
        // entry instead of failing.
        const QString titular =
            nfc::gov::ListarCertificadosA1(tUtil::DiretorioAplicacao() + QStringLiteral("NFC-e/Certificados"), QStringLiteral("teste1234"))
                .value(0)
                .titular;
        SQL_IniciaTransacao();
        // Cities and branches are emptied first, so the rows with code 1 cannot meet ones the
        // schema setup may have put there.
        SQL_Executa(QStringLiteral("DELETE FROM cidades"));
        SQL_Executa(QStringLiteral("INSERT INTO cidades (codigo, nome, uf, ibge) VALUES (1, 'SAO PAULO', 'SP', 3550308)"));
        SQL_Executa(QStringLiteral("DELETE FROM filiais"));
        SQL_Executa(QStringLiteral("INSERT INTO filiais (codigo, nome, fantasia, cnpj, endereco, numero, bairro, cep, fone, inscest, "
                                   "enquadfisco, cidade, cert_nfce, idtoken_nfce) VALUES (1, 'LOJA TESTE LTDA', "
                                   "'LOJA TESTE', '12345678000195', 'RUA DAS FLORES', 100, 'CENTRO', '01001000', '1133334444', "
                                   "'123456789012', 3, 1, :t, '000001')"),
                    {{QStringLiteral("t"), titular}});
        GravaSegredoFilial(QStringLiteral("TOKEN_NFCE"), 1, QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123"));
        SQL_Executa(QStringLiteral("INSERT INTO piscof (codigo, descricao, saida, aliqpis, aliqcofins) VALUES (1, 'TRIBUTADO', '01', 1.65, 7.6)"));
        SQL_Executa(QStringLiteral("INSERT INTO ibpt_ncm (ncm, descricao, aliqimp, aliqnac) VALUES ('61091000', 'CAMISETAS', 20, 10)"));
        SQL_Executa(QStringLiteral("INSERT INTO cliente (codigo, nome, cpfcgc, posicao) VALUES (999999, 'CONSUMIDOR', '', 'A')"));
        // One sale to customer 999999, the consumer inserted just before, at branch 1, with its
        // note number and series already set to 1.
        SQL_Executa(QStringLiteral("INSERT INTO venda (codigo, data, resp, codfil, flagvnd, nfce_num, nfce_ser, troco) "
                                   "VALUES (:v, :d, 999999, 1, 'VE', 1, 1, 0)"),
                    {{QStringLiteral("v"), kVenda}, {QStringLiteral("d"), QDateTime::currentDateTime()}});
        for (int i = 1; i <= kItens; ++i) {
            SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, un, custo, venda, situacao, icms_sai, codncm, "
                                       "origem, piscof) VALUES (:c, :n, '00', 'UN', 2, 5, 'A', 'T', '61091000', '0', 1)"),
                        {{QStringLiteral("c"), i}, {QStringLiteral("n"), QStringLiteral("PRODUTO %1").arg(i)}});
            // The ledger shows the goods leaving, hence -2, while the sale item below holds the
            // same quantity as 2. Here processo takes the sale number as text, whereas nvenda
            // takes it as a number.
            SQL_Executa(QStringLiteral("INSERT INTO razaloja (codigo, data, movto, processo, quant, unitario, descacres, "
                                       "codfil) VALUES (:c, :d, 'VE', :v, -2, 5, 0, 1)"),
                        {{QStringLiteral("c"), i}, {QStringLiteral("d"), QDateTime::currentDateTime()},
                         {QStringLiteral("v"), QString::number(kVenda)}});
            // The tax base of 10 is the quantity times the unit price, 2 x 5, with no discount or
            // surcharge.
            SQL_Executa(QStringLiteral("INSERT INTO vendai (nvenda, codprod, quant, unitario, descacres, basenfce, aliqicm, aliqfcp, "
                                       "reducaobasecalculo) VALUES (:v, :c, 2, 5, 0, 10, 18, 2, 0)"),
                        {{QStringLiteral("v"), kVenda}, {QStringLiteral("c"), i}});
        }
        // The payment equals the sale's total: 20 items x 10 = 200. A change to kItens or to the
        // price must be carried here.
        SQL_Executa(QStringLiteral("INSERT INTO movpdv (data, valor, especie, ncaixa, movto, processo, codfil) "
                                   "VALUES (:d, 200, 'DN', 1, 'VE', :v, 1)"),
                    {{QStringLiteral("d"), QDateTime::currentDateTime()}, {QStringLiteral("v"), QString::number(kVenda)}});
        SQL_ConfirmaTransacao();
        return true;
    }
};

void preparacao(benchmark::State &state, Banco &banco)
{
    // Both engines' databases can be open side by side, so this one is made current before the
    // branch and the sale are read.
    banco.ativa();
    tAmbiente::Instancia().CarregaFilial(1);
    tNFCeDao c;
    // The same sale is prepared again in each round with the same object, so the rate covers
    // repeated preparation, not the object's construction.
    for (auto _ : state) {
        c.PrepararNFCe(kVenda, false);
        benchmark::DoNotOptimize(c.DocumentoAtual().size());
    }
    // Checked after the loop, so a sale that loaded no items, and was quick for that reason, is
    // reported as an error instead of a good rate.
    if (c.Venda().itens.size() != kItens) state.SkipWithError("the sale did not load its items");
    state.counters["notas/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void registra(const std::string &motor, Banco &banco)
{
    const QString motorMeta = QString::fromStdString(motor);
    // The goal finds its result by the benchmark's full name and by the counter "notas/s", so both
    // must match what is registered below and set in preparacao.
    MetaTaxa(QStringLiteral("nfce20"), motorMeta, motor + "/NFCe20Itens/preparacao", 50, {}, "notas/s");

    // The lambda keeps only a reference, so the database object must live until the benchmarks
    // have run. No round count is fixed: the library repeats until two seconds have been measured.
    benchmark::RegisterBenchmark((motor + "/NFCe20Itens/preparacao").c_str(),
                                 [&banco](benchmark::State &st) { preparacao(st, banco); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(2.0);
}

} // namespace

int main(int argc, char **argv) { return ExecutaProgramaLadoALado<Banco>(argc, argv, registra); }
