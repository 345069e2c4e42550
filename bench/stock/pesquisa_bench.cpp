// The product search as a person meets it, over 100 000 products with as
// many barcodes and balances, with the default settings (no row limit):
// each kind of text typed into the search dialog, to its first page of rows
// in the grid, beside the same two statements the dialog runs (the page's
// keys with the count of all, then the wide columns of those keys) run bare
// through QSqlQuery, each prepared once ("raw"); on SQLite and, when
// ORVAN_BENCH_DATABASE names a PostgreSQL server, there too. Before the runs
// the products grow in steps (a quarter, half, all) and at each the peak
// memory a name search adds is printed. Goal: every kind under 100 ms and
// within twice its raw statements on both engines; memory flat.
#include "bench/common/EsquemaBench.h"
#include "bench/common/ExecucaoBench.h"
#include "bench/common/LadoALado.h"
#include "stock/pesquisa/FuncoesEstPesquisa.h"

#include "frame/config/Config.h"
#include "frame/db/Executor.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kProdutos = 100000;
const char *const kNomes[] = {"CANETA", "LAPIS", "CADERNO", "BORRACHA", "REGUA", "TESOURA", "COLA", "PAPEL"};
const char *const kCores[] = {"AZUL", "VERDE", "PRETO", "BRANCO", "AMARELO"};

struct Banco : BancoComEsquema
{
    int produtos = 0;

    bool abre(bool postgres)
    {
        if (!BancoComEsquema::abre(postgres, QStringLiteral("pesquisa"))) return false;
        SQL_IniciaTransacao();
        InsereEmLotesBench(1, 50, QStringLiteral("INSERT INTO cliente (codigo, nome, tpcad) VALUES "),
                      [](int i) { return QStringLiteral("(%1, 'FABRICANTE %1', 'F')").arg(i); });
        InsereEmLotesBench(1, 4, QStringLiteral("INSERT INTO grupo (codigo, nome) VALUES "), [](int i) { return QStringLiteral("(%1, 'GRUPO %1')").arg(i); });
        InsereEmLotesBench(1, 20, QStringLiteral("INSERT INTO subgrupo (codigo, nome, grupo) VALUES "),
                      [](int i) { return QStringLiteral("(%1, 'SUBGRUPO %1', %2)").arg(i).arg(1 + i % 4); });
        SQL_ConfirmaTransacao();
        return true;
    }

    // Products (with a barcode and a balance each) up to `ate`.
    void cresce(int ate)
    {
        SQL_IniciaTransacao();
        InsereEmLotesBench(produtos + 1, ate, QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, un, custo, venda, situacao, subgrupo, fabric) VALUES "),
                      [](int i) {
                          return QStringLiteral("(%1, '%2 %3 %1', '00', 'UN', 2, %4, 'A', %5, %6)")
                              .arg(i)
                              .arg(QLatin1String(kNomes[i % 8]), QLatin1String(kCores[i % 5]))
                              .arg(1 + i % 50)
                              .arg(1 + i % 20)
                              .arg(1 + i % 50);
                      });
        InsereEmLotesBench(produtos + 1, ate, QStringLiteral("INSERT INTO estcod (codigo, ean, fator) VALUES "),
                      [](int i) { return QStringLiteral("(%1, '789%2', 1)").arg(i).arg(i, 10, 10, QLatin1Char('0')); });
        InsereEmLotesBench(produtos + 1, ate, QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES "),
                      [](int i) { return QStringLiteral("(%1, 1, %2, 0)").arg(i).arg(i % 37); });
        SQL_ConfirmaTransacao();
        SQL_Executa(QStringLiteral("ANALYZE"));
        produtos = ate;
    }
};

void sessao(Banco &banco)
{
    banco.ativa();
    SQL_JoinEstoqueCodigo();
}

// One kind of search: the text and the dialog's state for it.
struct Tipo
{
    const char *nome;
    QString texto;
    bool rapida = false;
    std::function<void(tEst_FiltroPesquisa &)> filtro;
};

const QList<Tipo> &tipos()
{
    static const QList<Tipo> t = {
        {"codigo", QStringLiteral("12345")},
        {"codigo_de_barras", QStringLiteral("7890000054321")},
        {"prefixo_do_nome", QStringLiteral("CADERNO")},
        {"palavra_do_nome", QStringLiteral("AMARELO"), true},
        {"consulta_rapida", QStringLiteral("AZUL CADERNO"), true},
        {"filtro_grupo", QStringLiteral("CADERNO"), false, [](tEst_FiltroPesquisa &f) { f.Tipo = QStringLiteral("G"); f.Codigo = 2; }},
        {"filtro_subgrupo", QStringLiteral("CADERNO"), false, [](tEst_FiltroPesquisa &f) { f.Tipo = QStringLiteral("S"); f.Codigo = 7; }},
        {"filtro_faixa_de_valor", QStringLiteral("CADERNO"), false,
         [](tEst_FiltroPesquisa &f) { f.Tipo = QStringLiteral("F"); f.FaixaValor = QStringLiteral("10.00 AND 20.00"); }},
        {"filtro_fabricante", QStringLiteral("CADERNO"), false, [](tEst_FiltroPesquisa &f) { f.Fabricante = 3; }},
        {"filtro_saldo_positivo", QStringLiteral("CADERNO"), false, [](tEst_FiltroPesquisa &f) { f.SaldoPositivo = true; }},
    };
    return t;
}

std::unique_ptr<TFormFuncoesEstPesquisa> dialogoPara(const Tipo &tipo);

void dialogo(benchmark::State &state, Banco &banco, const Tipo &tipo)
{
    sessao(banco);
    auto f = dialogoPara(tipo);
    int linhas = 0, total = 0;
    for (auto _ : state) {
        f->SetTextoPesquisa(tipo.texto);
        f->Pesquisar();
        linhas = Dados().tQry1.RecordCount();
        total = f->TotalLinhas();
    }
    est_LimpaFiltroPesquisa();
    state.counters["linhas"] = linhas;
    state.counters["total"] = total;
}

// The dialog's parameters for `tipo` with the default settings, as the
// dialog builds them when it is not on screen.
ParametrosPesquisaEstoque parametrosDe(const Tipo &tipo)
{
    QStringList catalogo;
    QSqlQuery c(Dados().dbConnect());
    c.exec(QStringLiteral("SELECT * FROM estoque WHERE 1 = 0"));
    const QSqlRecord r = c.record();
    for (int i = 0; i < r.count(); ++i) catalogo << r.fieldName(i).toUpper();
    ParametrosPesquisaEstoque p;
    p.texto = tipo.texto;
    p.consultaRapida = tipo.rapida;
    p.filial = 1;
    p.tabelaEstoque = SQL_TabelaEstoque();
    p.camposCatalogo = catalogo;
    if (tipo.filtro) {
        p.filtro.Ativo = true;
        tipo.filtro(p.filtro);
    }
    return p;
}

// The statement's values as the engine takes them.
void ligaValores(QSqlQuery &q, const ParametrosSql &params)
{
    for (const ParametroSql &par : params)
        q.bindValue(QLatin1Char(':') + par.first, db_interno::ValorParaBind(Dados().motor(), par.second));
}

// The statements the dialog runs for its first page, run bare: the keys of
// the page with the count of all, then the wide columns of those keys, each
// prepared once, every value of every row read.
class Bruto
{
public:
    Bruto(Banco &banco, const Tipo &tipo) : k_(banco.dados->dbConnect()), w_(banco.dados->dbConnect())
    {
        const ParametrosPesquisaEstoque p = parametrosDe(tipo);
        const SqlPesquisaEstoque chaves = est_MontaChavesPesquisa(p, kN, 0);
        const SqlPesquisaEstoque pagina = est_MontaPaginaPesquisa(p, {}, kN);
        sqlPagina_ = pagina.sql;
        k_.setForwardOnly(true);
        w_.setForwardOnly(true);
        if (!k_.prepare(chaves.sql)) qFatal("raw key statement: %s", qPrintable(k_.lastError().text()));
        if (!w_.prepare(pagina.sql)) qFatal("raw page statement: %s", qPrintable(w_.lastError().text()));
        ligaValores(k_, chaves.params);
        ligaValores(w_, pagina.params);
        for (int i = 0; i < kN; ++i) marcas_ << QStringLiteral(":k%1").arg(i);
    }

    void pagina()
    {
        k_.exec();
        const int cTotal = k_.record().indexOf(QStringLiteral("TOTAL"));
        int i = 0;
        total = 0;
        QVariant c(-1);
        while (k_.next()) {
            c = k_.value(0);
            if (i == 0) total = k_.value(cTotal).toInt();
            w_.bindValue(marcas_[i++], c);
        }
        for (; i < kN; ++i) w_.bindValue(marcas_[i], c);
        w_.exec();
        const int colunas = w_.record().count();
        linhas = 0;
        while (w_.next()) {
            for (int c = 0; c < colunas; ++c) benchmark::DoNotOptimize(w_.value(c));
            ++linhas;
        }
    }

    const QString &sqlPagina() const { return sqlPagina_; }
    int linhas = 0, total = 0;

private:
    static constexpr int kN = TFormFuncoesEstPesquisa::kLinhasPorPagina;
    QSqlQuery k_, w_;
    QStringList marcas_;
    QString sqlPagina_;
};

void bruto(benchmark::State &state, Banco &banco, const Tipo &tipo)
{
    sessao(banco);
    Bruto b(banco, tipo);
    for (auto _ : state) b.pagina();
    state.counters["linhas"] = b.linhas;
    state.counters["total"] = b.total;
}

// The dialog set for `tipo`, the filter in place (until est_LimpaFiltroPesquisa).
std::unique_ptr<TFormFuncoesEstPesquisa> dialogoPara(const Tipo &tipo)
{
    est_LimpaFiltroPesquisa();
    if (tipo.filtro) {
        tEst_FiltroPesquisa &f = est_FiltroPesquisa();
        f.Ativo = true;
        tipo.filtro(f);
    }
    auto f = std::make_unique<TFormFuncoesEstPesquisa>();
    f->findChild<QCheckBox *>(QStringLiteral("cbConsultaRapida"))->setChecked(tipo.rapida);
    f->SetTextoPesquisa(tipo.texto);
    return f;
}

// The raw side runs what the dialog runs: the same page statement, the
// same rows and total.
void confere(Banco &banco, const char *motor)
{
    sessao(banco);
    for (const Tipo &t : tipos()) {
        auto f = dialogoPara(t);
        f->Pesquisar();
        Bruto b(banco, t);
        b.pagina();
        if (f->UltimoSql() != b.sqlPagina() || Dados().tQry1.RecordCount() != b.linhas || f->TotalLinhas() != b.total)
            qFatal("%s %s: the raw side differs from the dialog (rows %d/%d, total %d/%d)", motor, t.nome,
                   int(Dados().tQry1.RecordCount()), b.linhas, f->TotalLinhas(), b.total);
        est_LimpaFiltroPesquisa();
    }
}

long kibDe(const char *campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray chave = QByteArray(campo) + ':';
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith(chave)) return l.mid(chave.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The peak resident memory a name search adds to the program, its rows
// growing with the products: the peak is reset first (Linux's clear_refs).
void memoria(Banco &banco, const char *motor)
{
    sessao(banco);
    const Tipo &prefixo = tipos()[2];
    auto f = dialogoPara(prefixo);
    f->Pesquisar();  // the statements prepared, the page's fields made
    Dados().tQry1.Close();
    QFile cr(QStringLiteral("/proc/self/clear_refs"));
    const bool zera = cr.open(QIODevice::WriteOnly) && cr.write("5") == 1;
    cr.close();
    const long antes = kibDe("VmRSS");
    f->Pesquisar();
    const long pico = kibDe("VmHWM");
    std::printf("memory %-10s products %7d  rows matched %6d  peak RSS %7ld KiB, added by the search %6ld KiB%s\n", motor, banco.produtos,
                f->TotalLinhas(), pico, pico - antes, zera ? "" : " (peak not reset: growth unknown)");
    std::fflush(stdout);
    est_LimpaFiltroPesquisa();
}

void registra(const std::string &motor, Banco &banco)
{
    for (const Tipo &t : tipos()) {
        const std::string grupo = motor + "/Pesquisa100k_" + t.nome;
        benchmark::RegisterBenchmark((grupo + "/dialogo").c_str(), [&banco, &t](benchmark::State &st) { dialogo(st, banco, t); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((grupo + "/raw").c_str(), [&banco, &t](benchmark::State &st) { bruto(st, banco, t); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ApontaPastasBench();
    tConfig::Limpa();
    RecordingMessageSink sink;
    ScopedMessageSink escopo(&sink);
    // the products grow in steps, the search's memory printed at each
    const auto prepara = [](Banco &b, bool postgres, const char *motor) {
        if (!b.abre(postgres)) qFatal("%s database not available", motor);
        for (const int n : {kProdutos / 4, kProdutos / 2, kProdutos}) {
            b.cresce(n);
            memoria(b, motor);
        }
        confere(b, motor);
        registra(motor, b);
    };
    Banco sqlite;
    prepara(sqlite, false, "sqlite");
    Banco pg;
    if (BenchComPostgres()) prepara(pg, true, "postgresql");
    ExecutaLadoALado(argc, argv, {"raw"});
    return 0;
}
