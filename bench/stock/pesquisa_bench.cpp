// The product search as a person meets it, over 100 000 products and
// 100 000 customers laid out as a firm's are (most products without a
// manufacturer, a valid EAN-13 barcode on nine products in ten, a balance
// each), with the default settings (no row limit): each kind of text typed
// into the search dialog, to its first page of rows in the grid; the last
// page ("Último Registro") and the next page of a search of every product;
// the sort by a column of it. Each beside the same statements the dialog
// runs (the count, the page's keys, then the wide columns of those keys) run
// bare through QSqlQuery, each prepared once ("raw"); on SQLite and, when
// ORVAN_BENCH_DATABASE names a PostgreSQL server, there too. Before the runs
// the products grow in steps (a quarter, half, all) and at each the peak
// memory a name search adds is printed; at the end the peak memory of the
// last page and of the column sort. Goals, one line each per engine (and
// the exit status): every kind and page under 100 ms and within twice its
// raw statements; the memory of a page under 150 MB.
#include "bench/common/EsquemaBench.h"
#include "bench/common/ExecucaoBench.h"
#include "bench/common/LadoALado.h"
#include "bench/common/Metas.h"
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

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

namespace {

constexpr int kProdutos = 100000;
constexpr int kClientes = 100000;
constexpr int kFabricantes = 50;
const char *const kNomes[] = {"CANETA", "LAPIS", "CADERNO", "BORRACHA", "REGUA", "TESOURA", "COLA", "PAPEL"};
const char *const kCores[] = {"AZUL", "VERDE", "PRETO", "BRANCO", "AMARELO"};

// The EAN-13 of product i: "789", the code in 9 digits, the check digit.
QString eanDe(int i)
{
    const QString s = QStringLiteral("789%1").arg(i, 9, 10, QLatin1Char('0'));
    int soma = 0;
    for (int k = 0; k < 12; ++k) soma += (s[k].unicode() - '0') * (k % 2 ? 3 : 1);
    return s + QString::number((10 - soma % 10) % 10);
}

// One product in seven has a manufacturer; one in ten no barcode.
bool temFabricante(int i) { return i % 7 == 0; }
bool temCodigoDeBarras(int i) { return i % 10 != 0; }

struct Banco : BancoComEsquema
{
    int produtos = 0;

    bool abre(bool postgres)
    {
        if (!BancoComEsquema::abre(postgres, QStringLiteral("pesquisa"))) return false;
        SQL_IniciaTransacao();
        // the manufacturers among the customers, the suppliers and the rest
        InsereEmLotesBench(1, kClientes, QStringLiteral("INSERT INTO cliente (codigo, nome, tpcad) VALUES "), [](int i) {
            return i <= kFabricantes ? QStringLiteral("(%1, 'INDUSTRIA %1 LTDA', 'B')").arg(i)
                                     : QStringLiteral("(%1, 'CLIENTE %1 DA SILVA', 'C')").arg(i);
        });
        InsereEmLotesBench(1, 4, QStringLiteral("INSERT INTO grupo (codigo, nome) VALUES "), [](int i) { return QStringLiteral("(%1, 'GRUPO %1')").arg(i); });
        InsereEmLotesBench(1, 20, QStringLiteral("INSERT INTO subgrupo (codigo, nome, grupo) VALUES "),
                      [](int i) { return QStringLiteral("(%1, 'SUBGRUPO %1', %2)").arg(i).arg(1 + i % 4); });
        SQL_ConfirmaTransacao();
        return true;
    }

    // Products (with a balance each, most with a barcode) up to `ate`.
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
                              .arg(temFabricante(i) ? QString::number(1 + (i / 7) % kFabricantes) : QStringLiteral("NULL"));
                      });
        QStringList lote;
        for (int i = produtos + 1; i <= ate; ++i) {
            if (temCodigoDeBarras(i)) lote << QStringLiteral("(%1, '%2', 1)").arg(i).arg(eanDe(i));
            if (lote.size() == 500 || (i == ate && !lote.isEmpty())) {
                SQL_Executa(QStringLiteral("INSERT INTO estcod (codigo, ean, fator) VALUES ") + lote.join(QLatin1Char(',')));
                lote.clear();
            }
        }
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

// What is timed: a search to its first page, the last page of a search,
// its next page, or the sort by a column (a new search in that order).
enum class Acao { Pesquisa, Ultima, Seguinte, Ordem };

// One kind of search: the text and the dialog's state for it.
struct Tipo
{
    const char *nome;
    QString texto;
    bool rapida = false;
    std::function<void(tEst_FiltroPesquisa &)> filtro;
    Acao acao = Acao::Pesquisa;
};

const QString kColunaOrdem = QStringLiteral("VENDA");

const QList<Tipo> &tipos()
{
    static const QList<Tipo> t = {
        {"codigo", QStringLiteral("12345")},
        {"codigo_de_barras", eanDe(54321)},
        {"prefixo_do_nome", QStringLiteral("CADERNO")},
        {"curinga_no_inicio", QStringLiteral("%AZUL")},
        {"nome_do_fabricante", QStringLiteral("INDUSTRIA 7")},
        {"palavra_do_nome", QStringLiteral("AMARELO"), true},
        {"consulta_rapida", QStringLiteral("AZUL CADERNO"), true},
        {"filtro_grupo", QStringLiteral("CADERNO"), false, [](tEst_FiltroPesquisa &f) { f.Tipo = QStringLiteral("G"); f.Codigo = 4; }},
        {"filtro_subgrupo", QStringLiteral("CADERNO"), false, [](tEst_FiltroPesquisa &f) { f.Tipo = QStringLiteral("S"); f.Codigo = 7; }},
        {"filtro_faixa_de_valor", QStringLiteral("CADERNO"), false,
         [](tEst_FiltroPesquisa &f) { f.Tipo = QStringLiteral("F"); f.FaixaValor = QStringLiteral("10.00 AND 20.00"); }},
        {"filtro_fabricante", QStringLiteral("CADERNO"), false, [](tEst_FiltroPesquisa &f) { f.Fabricante = 3; }},
        {"filtro_saldo_positivo", QStringLiteral("CADERNO"), false, [](tEst_FiltroPesquisa &f) { f.SaldoPositivo = true; }},
        {"ultima_pagina", QStringLiteral("%"), false, nullptr, Acao::Ultima},
        {"pagina_seguinte", QStringLiteral("%"), false, nullptr, Acao::Seguinte},
        {"ordem_por_coluna", QStringLiteral("%"), false, nullptr, Acao::Ordem},
    };
    return t;
}

std::unique_ptr<TFormFuncoesEstPesquisa> dialogoPara(const Tipo &tipo);

// The action of `tipo` on a dialog that has searched its text.
void age(TFormFuncoesEstPesquisa &f, const Tipo &tipo)
{
    switch (tipo.acao) {
    case Acao::Pesquisa: f.Pesquisar(); break;
    case Acao::Ultima: f.Ultimo(); break;
    case Acao::Seguinte: f.MaisLinhas(); break;
    case Acao::Ordem: f.OrdenaPorCampo(kColunaOrdem); break;
    }
}

void dialogo(benchmark::State &state, Banco &banco, const Tipo &tipo)
{
    sessao(banco);
    auto f = dialogoPara(tipo);
    int linhas = 0, total = 0;
    for (auto _ : state) {
        if (tipo.acao == Acao::Ultima || tipo.acao == Acao::Seguinte) {
            // the search before it is not timed
            state.PauseTiming();
            f->Pesquisar();
            state.ResumeTiming();
        }
        age(*f, tipo);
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
    if (tipo.acao == Acao::Ordem) p.ordem = QStringLiteral(" ORDER BY ") + kColunaOrdem;
    return p;
}

// The statement's values as the engine takes them.
void ligaValores(QSqlQuery &q, const ParametrosSql &params)
{
    for (const ParametroSql &par : params)
        q.bindValue(QLatin1Char(':') + par.first, db_interno::ValorParaBind(Dados().motor(), par.second));
}

// The statements the dialog runs for the action, run bare: the count of
// all (a new search, unless its first keys carry it), the keys of the page, then the wide columns of those
// keys, each prepared once, every value of every row read.
class Bruto
{
public:
    Bruto(Banco &banco, const Tipo &tipo) : c_(banco.dados->dbConnect()), k_(banco.dados->dbConnect()), w_(banco.dados->dbConnect())
    {
        const ParametrosPesquisaEstoque p = parametrosDe(tipo);
        conta_ = tipo.acao == Acao::Pesquisa || tipo.acao == Acao::Ordem;
        reverso_ = tipo.acao == Acao::Ultima;
        std::optional<PosicaoPesquisaEstoque> depois;
        if (tipo.acao == Acao::Seguinte) {
            // after the last key of the first page
            const SqlPesquisaEstoque primeira = est_MontaChavesPesquisa(p, kN);
            TQuery q;
            SQL_Consulta(primeira.sql, primeira.params, &q);
            if (!q.IsEmpty()) depois = est_PosicaoDaChave(q, q.RecordCount() - 1);
        }
        const SqlPesquisaEstoque conta = est_MontaContagemPesquisa(p);
        const SqlPesquisaEstoque chaves = est_MontaChavesPesquisa(p, kN, depois ? &*depois : nullptr, reverso_);
        // the first keys may carry the count themselves
        comTotal_ = conta_ && chaves.comTotal;
        conta_ = conta_ && !chaves.comTotal;
        const SqlPesquisaEstoque pagina = est_MontaPaginaPesquisa(p, {}, kN);
        sqlPagina_ = pagina.sql;
        for (QSqlQuery *q : {&c_, &k_, &w_}) q->setForwardOnly(true);
        if (!c_.prepare(conta.sql)) qFatal("raw count statement: %s", qPrintable(c_.lastError().text()));
        if (!k_.prepare(chaves.sql)) qFatal("raw key statement: %s", qPrintable(k_.lastError().text()));
        if (!w_.prepare(pagina.sql)) qFatal("raw page statement: %s", qPrintable(w_.lastError().text()));
        ligaValores(c_, conta.params);
        ligaValores(k_, chaves.params);
        ligaValores(w_, pagina.params);
        for (int i = 0; i < kN; ++i) marcas_ << QStringLiteral(":k%1").arg(i);
    }

    void pagina()
    {
        if (conta_) {
            c_.exec();
            total = c_.next() ? c_.value(0).toInt() : 0;
        }
        k_.exec();
        int i = 0;
        QVariant c(-1);
        const int cTotal = comTotal_ ? k_.record().indexOf(QStringLiteral("TOTAL")) : -1;
        if (comTotal_) total = 0;
        while (k_.next()) {
            c = k_.value(0);
            if (i == 0 && cTotal >= 0) total = k_.value(cTotal).toInt();
            w_.bindValue(marcas_[i++], c);
        }
        for (; i < kN; ++i) w_.bindValue(marcas_[i], c);
        w_.exec();
        const int colunas = w_.record().count();
        const int cCodigo = w_.record().indexOf(QStringLiteral("CODIGO"));
        linhas = 0;
        codigos.clear();
        while (w_.next()) {
            for (int c = 0; c < colunas; ++c) benchmark::DoNotOptimize(w_.value(c));
            codigos << w_.value(cCodigo).toInt();
            ++linhas;
        }
    }

    const QString &sqlPagina() const { return sqlPagina_; }
    int linhas = 0, total = 0;
    QList<int> codigos;

private:
    static constexpr int kN = TFormFuncoesEstPesquisa::kLinhasPorPagina;
    QSqlQuery c_, k_, w_;
    QStringList marcas_;
    QString sqlPagina_;
    bool conta_ = true, comTotal_ = false, reverso_ = false;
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

// The codes of the dialog's rows, in order.
QList<int> codigosDoDialogo()
{
    TQuery &q = Dados().tQry1;
    QList<int> r;
    const int linha = q.RecNo();
    for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName(QStringLiteral("CODIGO")).AsInteger();
    q.SetRecNo(linha);
    return r;
}

// The raw side runs what the dialog runs: the same page statement, the
// same rows and total.
void confere(Banco &banco, const char *motor)
{
    sessao(banco);
    for (const Tipo &t : tipos()) {
        auto f = dialogoPara(t);
        f->Pesquisar();
        if (t.acao != Acao::Pesquisa) age(*f, t);
        Bruto b(banco, t);
        b.pagina();
        QList<int> dialogo = codigosDoDialogo();
        // the next page comes after the first one in the dialog
        if (t.acao == Acao::Seguinte) dialogo = dialogo.mid(TFormFuncoesEstPesquisa::kLinhasPorPagina);
        const bool total = t.acao == Acao::Ultima || t.acao == Acao::Seguinte || f->TotalLinhas() == b.total;
        if (f->UltimoSql() != b.sqlPagina() || dialogo != b.codigos || !total || b.linhas == 0)
            qFatal("%s %s: the raw side differs from the dialog (rows %d/%d, total %d/%d)", motor, t.nome, int(dialogo.size()), b.linhas,
                   f->TotalLinhas(), b.total);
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

// The peak resident memory of the program while an action of `tipo` runs
// (the dialog's, then the raw statements'), in MB.
std::pair<double, double> memoriaDe(Banco &banco, const Tipo &tipo)
{
    sessao(banco);
    auto f = dialogoPara(tipo);
    f->Pesquisar();
    const auto mede = [](const std::function<void()> &acao) {
        QFile cr(QStringLiteral("/proc/self/clear_refs"));
        const bool zera = cr.open(QIODevice::WriteOnly) && cr.write("5") == 1;
        cr.close();
        acao();
        return zera ? kibDe("VmHWM") / 1024.0 : -1.0;
    };
    const double dialogo = mede([&] { age(*f, tipo); });
    Bruto b(banco, tipo);
    const double bruto = mede([&] { b.pagina(); });
    est_LimpaFiltroPesquisa();
    return {dialogo, bruto};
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
    QList<std::pair<const char *, Banco *>> motores;
    const auto prepara = [&motores](Banco &b, bool postgres, const char *motor) {
        if (!b.abre(postgres)) qFatal("%s database not available", motor);
        for (const int n : {kProdutos / 4, kProdutos / 2, kProdutos}) {
            b.cresce(n);
            memoria(b, motor);
        }
        confere(b, motor);
        registra(motor, b);
        motores << std::pair{motor, &b};
    };
    Banco sqlite;
    prepara(sqlite, false, "sqlite");
    Banco pg;
    if (BenchComPostgres()) prepara(pg, true, "postgresql");
    // every kind and page: within twice its raw statements and under 100 ms
    for (const auto &[motor, banco] : motores)
        for (const Tipo &t : tipos()) {
            const std::string grupo = std::string(motor) + "/Pesquisa100k_" + t.nome;
            const QString nome = QString::fromLatin1(t.nome);
            MetaRazao(nome, QString::fromLatin1(motor), grupo + "/dialogo", grupo + "/raw", 2.0);
            MetaTempo(nome + QStringLiteral("_100ms"), QString::fromLatin1(motor), grupo + "/dialogo", 100, grupo + "/raw");
        }
    ExecutaLadoALado(argc, argv, {"raw"});

    // the peak memory of the last page and of the column sort: under 150 MB
    for (const auto &[motor, banco] : motores)
        for (const Tipo &t : tipos())
            if (t.acao == Acao::Ultima || t.acao == Acao::Ordem) {
                const auto [dialogo, bruto] = memoriaDe(*banco, t);
                metas_bench::imprime(QStringLiteral("memoria_") + QLatin1String(t.nome), QString::fromLatin1(motor),
                                     metas_bench::numero(dialogo) + "MB", metas_bench::numero(bruto) + "MB",
                                     bruto > 0 ? dialogo / bruto : NAN, dialogo > 0 && dialogo <= 150);
            }
    return SaidaDasMetas();
}
