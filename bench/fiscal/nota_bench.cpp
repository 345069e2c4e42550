// Saving a fiscal note through the register (each line's taxes completed,
// totals, checks, the note's rows written in one transaction): one of 100
// items, and the save (F7; the lines typed before it, the register closed
// after it) of one of 900 items beside the same rows written bare through
// QSqlQuery, one statement prepared once ("raw"), with and without the NF-e
// text the save writes to check the note, on SQLite and, when
// ORVAN_BENCH_DATABASE names a PostgreSQL server, there too. Goals: within
// 3x of the raw rows.
#include "fiscal/NfeHandoff.h"
#include "fiscal/UnitFisco_NfReg.h"
#include "fiscal/nfe/GanchosNf.h"
#include "fiscal/nfe/NFeTexto.h"

#include "bench/common/ExecucaoBench.h"
#include "bench/common/LadoALado.h"
#include "bench/fiscal/BancoFiscalBench.h"
#include "frame/controls/Edits.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Executor.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/session/Sessao.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>

namespace {

constexpr int kItens = 100;
constexpr int kItens900 = 900;

// `produtos` must be at least the highest line number of the notes to be saved, since line i sells
// product i. Returns null when the database could not be opened, before anything is written.
std::unique_ptr<TDados> banco(bool postgres, QString &criado, int produtos = kItens)
{
    auto d = AbreBancoFiscalBench(postgres, QStringLiteral("nf"), criado);
    if (!d) return nullptr;
    TransacaoSql t;
    SQL_Executa(QStringLiteral("INSERT INTO filiais (codigo, nome, fantasia, cnpj, endereco, numero, bairro, cep, fone, cidade, estado, "
                               "enquadfisco) VALUES (1, 'MATRIZ LTDA', 'MATRIZ', '11222333000181', 'RUA A', 1, 'CENTRO', '01000000', "
                               "'1133334444', 1, 'SP', '3')"));
    SQL_Executa(QStringLiteral("INSERT INTO cliente (codigo, nome, cpfcgc, inscestrg, endereco, bairro, municipio, tpcad) VALUES "
                               "(10, 'CLIENTE', '11444777000161', '111222333444', 'RUA B', 'CENTRO', 1, 'C')"));
    // Group 1 is the one that both the products (piscof) and the note lines (codPisCof) point to,
    // so its rates are those of linha(): 1.65 and 7.6.
    SQL_Executa(QStringLiteral("INSERT INTO piscof (codigo, descricao, entrada, saida, aliqpis, aliqcofins) VALUES (1, 'T', '50', '01', 1.65, 7.6)"));
    for (int i = 1; i <= produtos; ++i)
        SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, un, icms_sai, venda, piscof, codncm) VALUES (:c, :n, 'UN', 'T', 10, 1, "
                                   "'21069090')"),
                    {{QStringLiteral("c"), i}, {QStringLiteral("n"), QStringLiteral("PRODUTO %1").arg(i)}});
    t.Confirma();
    // Comes after the commit, when the row of branch 1 is already in place.
    tAmbiente::Instancia().CarregaFilial(1);
    return d;
}

// The register's line `i` of a note.
tLinhaNf linha(int i)
{
    tLinhaNf l;
    l.codigo = i;
    l.descricao = QStringLiteral("PRODUTO %1").arg(i);
    l.un = QStringLiteral("UN");
    l.quant = Currency(i);
    l.unitario = Currency(10);
    l.cfop = 102;
    l.cst = QStringLiteral("000");
    l.aliqIcms = Currency(18);
    l.baseIcms = Currency(i * 10);
    // Odd lines carry a margin of 40 and even ones zero, so a note mixes both kinds.
    l.mva = i % 2 ? Currency(40) : Currency();
    l.ipiTributo = QStringLiteral("53");
    l.cstPis = l.cstCofins = QStringLiteral("01");
    // fromRaw takes the amount in ten-thousandths: 16500 is 1.65, and 76000 below is 7.6.
    l.aliqPis = Currency::fromRaw(16500);
    l.aliqCofins = Currency::fromRaw(76000);
    l.codPisCof = 1;
    l.ncm = QStringLiteral("21069090");
    return l;
}

// One note of `itens` lines saved through the register; with `state`, only
// the save (F7) is timed, the lines being typed before it and the register
// closed after it.
void salvaNota(int itens, benchmark::State *state = nullptr)
{
    if (state) state->PauseTiming();
    {
        fisco_IniciaNfeItens();
        TFormFisco_NfReg f;
        f.edtResp->setText(QStringLiteral("10"));
        // Setting the text moves no focus, so the field's exit handler is called by hand, as if
        // the user had left the field.
        f.edtRespExit();
        f.edtEmissao->SetData(QDate::currentDate());
        for (int i = 1; i <= itens; ++i) f.cadGrade(linha(i));
        // Totals are brought up to date before the timer resumes, so this call does not count as
        // part of the save.
        f.atuTotal();
        if (state) state->ResumeTiming();
        f.btnF7Click();
        // Paused before the inner block ends, because the form is destroyed at its closing brace
        // and that must stay out of the time.
        if (state) state->PauseTiming();
    }
    // The timer has to be running again when the loop body ends: the library stops it itself after
    // the last iteration, and the next call begins with a pause.
    if (state) state->ResumeTiming();
}

// ORVAN_BENCH_NOTA names a file that keeps the last note's rows, to compare builds.
void guardaLinhas(const QString &arquivo)
{
    QFile f(arquivo);
    if (arquivo.isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    for (const char *sql : {"SELECT * FROM fc_nf WHERE codigo = (SELECT MAX(codigo) FROM fc_nf)",
                            "SELECT * FROM fc_nfi WHERE codigo = (SELECT MAX(codigo) FROM fc_nf) ORDER BY seq"}) {
        TQuery q;
        SQL_Consulta(QString::fromLatin1(sql), &q);
        for (; !q.Eof(); q.Next()) {
            QStringList v;
            for (int c = 0; c < q.FieldCount(); ++c) {
                const QString nome = q.Fields(c).FieldName().toLower();
                // These columns differ from one save to the next even when the note is the same,
                // and would show up as false differences. Names are compared in lower case because
                // PostgreSQL folds them while SQLite keeps the case of the declaration.
                if (nome == QLatin1String("codigo") || nome == QLatin1String("dtstatus") || nome == QLatin1String("numero")) continue;
                v << nome + u'=' + q.Fields(c).AsString();
            }
            f.write(v.join(u'|').toUtf8() + '\n');
        }
    }
}

void BM_SalvaNota100Itens(benchmark::State &state)
{
    ExecutaNoBancoBench(state, [](bool postgres, QString &criado) {
        SessaoAtual().inicio.estado = QStringLiteral("SP");
        return banco(postgres, criado);
    }, [&] {
        for (auto _ : state) salvaNota(kItens);
        state.SetItemsProcessed(state.iterations() * kItens);
        TQuery q;
        // Counts the items of all iterations together, so the table must start empty: 5 notes of
        // 100 items give 500 rows, and any other number marks the run as failed.
        SQL_Consulta(QStringLiteral("SELECT COUNT(*) FROM fc_nfi"), &q);
        if (q.Fields(0).AsInteger() != int(state.iterations()) * kItens)
            state.SkipWithError("the notes were not saved");
    });
}

} // namespace

// The argument picks the engine: 0 for SQLite, 1 for PostgreSQL.
BENCHMARK(BM_SalvaNota100Itens)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

namespace {

// Owns one engine's database for the whole run. The benchmarks keep a reference to it, so it must
// outlive them; it can be neither copied nor moved, which also keeps the database from being
// released twice.
struct BancoMotor
{
    std::unique_ptr<TDados> dados;
    QString criado;

    bool abre(bool postgres)
    {
        dados = banco(postgres, criado, kItens900);
        return dados != nullptr;
    }
    BancoMotor() = default;
    BancoMotor(const BancoMotor &) = delete;
    BancoMotor &operator=(const BancoMotor &) = delete;
    // Hands over the database along with the `criado` that banco() filled in. The pointer is null
    // here if abre() failed or was not called.
    ~BancoMotor() { LargaBancoBench(std::move(dados), criado); }
};

// The 900 items' rows as the register writes them (its columns, the note's
// row and one row per item), bare: each statement prepared once, its values
// bound by position as the engine takes them.
void escreveBruto(benchmark::State &state, TDados &d)
{
    // Static because the library may call this function several times while it looks for an
    // iteration count, and the rows of earlier calls stay in the database. Raised before use, so
    // the first note is 900001 and no code repeats.
    static int codigo = 900000;
    const Motor m = d.motor();
    const auto v = [m](const QVariant &x) { return db_interno::ValorParaBind(m, x); };
    const auto moeda = [&](Currency c) { return v(QVariant::fromValue(c)); };
    QSqlQuery nf(d.dbConnect()), nfi(d.dbConnect());
    if (!nf.prepare(QStringLiteral(
            "INSERT INTO fc_nf (codigo, modelo, numero, operacao, natureza, serie, emissao, resp, uf, bIcms, vIcms, bSubst, "
            "vSubst, frete, seguro, outros, desconto, ipi, totItens, totNf, dtStatus, posicao, coduser, transport, obsf, obsc, "
            "fPagto, nfe_vol, nfe_esp, nfe_marca, nfe_numeracao, transportPlaca, transportUf, transportRNTC, dtSaida, pesoB, "
            "pesoL, transport_mode, codfil, crt, codEcf, flag_ocultarFatura, vl_FCP, vl_FCPST, vl_FCPSTRET, "
            "FLAG_OCULTAR_TRIBUTOS) VALUES (?, '55', ?, 'SA', 'VENDA', '1', ?, 10, 'SP', ?, ?, 0, 0, 0, 0, 0, 0, 0, ?, ?, ?, 'F', "
            "1, 0, '', '', '0', 0, '', '', '', '', '', '', NULL, 0, 0, '', 1, '3', 0, '0', 0, 0, 0, '0')")) ||
        !nfi.prepare(QStringLiteral(
            "INSERT INTO fc_nfi (codigo, seq, codprod, un, quant, unitario, descto, cfop, cst, bicms, aicms, mSubst, mvaSt, "
            "bSt, vSt, bStAnt, vStAnt, seguro, frete, outros, cstPis, basePis, aliqPis, cstCofins, baseCofins, aliqCofins, "
            "ipiTribut, calcIpi, baseIpi, aliqIpi, vIPI, descComp, pesob, pesol, codPisCof, eannf, aliq_fcp, base_fcp, "
            "vl_fcp, aliq_fcpSt, base_fcpSt, vl_fcpST, aliq_fcpStRet, base_fcpStRet, vl_fcpSTRet, pSt, reducBc, "
            "IcmsStDest, percDiferimento, valorDiferimento) VALUES (?, ?, ?, 'UN', ?, ?, ?, '5102', '000', ?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, '01', ?, ?, '01', ?, ?, '53', '', ?, ?, ?, '', ?, ?, 1, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?)"))) {
        // If the first prepare fails the second is not tried, so its error text adds nothing to
        // the message.
        state.SkipWithError(qPrintable(nf.lastError().text() + nfi.lastError().text()));
        return;
    }
    // Values that do not change are converted to the engine's form once, outside the timed loop;
    // only quantity and ICMS base are converted per item.
    const QVariant zero = moeda(Currency()), dez = moeda(Currency(10)), dezoito = moeda(Currency(18));
    const QVariant pis = moeda(Currency::fromRaw(16500)), cofins = moeda(Currency::fromRaw(76000));
    const QVariant emissao = v(QDateTime(QDate::currentDate(), QTime(0, 0))), agora = v(QDateTime::currentDateTime());
    for (auto _ : state) {
        ++codigo;
        SQL_IniciaTransacao();
        int k = 0;
        nf.bindValue(k++, codigo);
        nf.bindValue(k++, codigo);
        nf.bindValue(k++, emissao);
        // bIcms, vIcms, totItens and totNf all get a flat 10: the row has to cost what a real one
        // does, not add up.
        for (int i = 0; i < 4; ++i) nf.bindValue(k++, dez);
        nf.bindValue(k++, agora);
        // A failed insert ends the program, so a partly written note never yields a time.
        if (!nf.exec()) qFatal("raw insert: %s", qPrintable(nf.lastError().text()));
        for (int i = 1; i <= kItens900; ++i) {
            k = 0;
            nfi.bindValue(k++, codigo);
            nfi.bindValue(k++, i);
            nfi.bindValue(k++, i);
            nfi.bindValue(k++, moeda(Currency(i)));
            nfi.bindValue(k++, dez);
            nfi.bindValue(k++, zero);
            nfi.bindValue(k++, moeda(Currency(i * 10)));
            nfi.bindValue(k++, dezoito);
            while (k < 17) nfi.bindValue(k++, zero);
            // The fc_nfi statement has 40 placeholders, numbered from 0. Positions 0 to 7 were
            // bound one by one and 8 to 16 (mSubst to outros) with zero; 17 to 20 are the PIS and
            // COFINS bases and rates, and 21 to 39 are zero again. A column added to the statement
            // shifts these limits.
            nfi.bindValue(k++, dez);
            nfi.bindValue(k++, pis);
            nfi.bindValue(k++, dez);
            nfi.bindValue(k++, cofins);
            while (k < 40) nfi.bindValue(k++, zero);
            if (!nfi.exec()) qFatal("raw insert: %s", qPrintable(nfi.lastError().text()));
        }
        // The commit is inside the timed loop, so each iteration pays for one whole transaction of
        // 901 rows.
        SQL_ConfirmaTransacao();
    }
    state.SetItemsProcessed(state.iterations() * kItens900);
}

// Only registers: the benchmarks run after this function returns, so `m` has to stay alive until
// then. Both goals divide by the same raw benchmark, with a limit of 3.
void registra(const std::string &motor, BancoMotor &m)
{
    const QString motorMeta = QString::fromStdString(motor);
    const std::string grupo = motor + "/Nota900Itens/";
    MetaRazao(QStringLiteral("nota900"), motorMeta, grupo + "gravacao", grupo + "raw", 3);
    MetaRazao(QStringLiteral("nota900_texto"), motorMeta, grupo + "gravacao_texto", grupo + "raw", 3);
    const auto grava = [&m](benchmark::State &state, bool texto) {
        // Set on every run, since the benchmarks of another engine may have left their own
        // database as the current one.
        SetDadosAtual(m.dados.get());
        SessaoAtual().inicio.estado = QStringLiteral("SP");
        // The hook is global, so it is kept here and put back after the loop; otherwise this run's
        // choice would leak into the next benchmark.
        const auto antes = GanchosNf().GerarNFeTxt;
        if (texto) GanchosNf().GerarNFeTxt = [](int codigo, const QString &arquivo) { GerarNFeTxt(codigo, arquivo); };
        else GanchosNf().GerarNFeTxt = nullptr;
        for (auto _ : state) salvaNota(kItens900, &state);
        GanchosNf().GerarNFeTxt = antes;
        guardaLinhas(qEnvironmentVariable("ORVAN_BENCH_NOTA"));
        state.SetItemsProcessed(state.iterations() * kItens900);
    };
    // `grava` is captured by value because it is a local of registra() and would be gone when the
    // benchmark runs. Real time is used since a PostgreSQL server works in another process, whose
    // CPU time is not counted here.
    benchmark::RegisterBenchmark((grupo + "gravacao").c_str(), [grava](benchmark::State &st) { grava(st, false); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark((grupo + "gravacao_texto").c_str(), [grava](benchmark::State &st) { grava(st, true); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark((grupo + "raw").c_str(), [&m](benchmark::State &st) {
        SetDadosAtual(m.dados.get());
        escreveBruto(st, *m.dados);
    })->Unit(benchmark::kMillisecond)->UseRealTime();
}

}  // namespace

int main(int argc, char **argv)
{
    // Must precede the QApplication, which reads the variable when it is built. A platform already
    // chosen in the environment is respected; otherwise the forms need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ApontaPastasBench();
    // Lives until main returns, and so through all the benchmarks.
    SessaoBench sessao;
    SessaoAtual().inicio.estado = QStringLiteral("SP");
    return ExecutaLadoALadoNosMotores<BancoMotor>(argc, argv, registra);
}
