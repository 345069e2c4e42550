// The product search as a person meets it, over 100 000 products and
// 100 000 customers, and again over 1 000 000 products (999 999 on
// PostgreSQL, whose product code holds six digits), laid out as a firm's are (most products without a
// manufacturer, a valid EAN-13 barcode on nine products in ten, a balance
// each), with the default settings (no row limit): each kind of text typed
// into the search dialog, to its first page of rows in the grid; the last
// page ("Último Registro") and the next page of a search of every product;
// the sort by a column of it (right after that search, whose count it
// keeps), by the sale price, the cost, the balance, the manufacturer's name
// and the subgroup's name, to its first page and to its last; that search again back on a row chosen near its end (the row
// remembered by the selection, read by its key with the page that ends at
// it and the one after). The dialog shows a page once its rows are read;
// the count of all the rows follows apart, out of the time. Each beside the
// least the page needs, the same statements the dialog runs for it (the
// page's keys, then the wide columns of those keys) run bare through
// QSqlQuery, each prepared once, after the same untimed search as the
// dialog's ("raw"); on SQLite and, when ORVAN_BENCH_DATABASE names a
// PostgreSQL server, there too. Each size is built once, before the runs,
// and every kind runs on it. Before the runs the 100 000 products grow in
// steps (a quarter, half, all) and at each, and at the large size, the peak
// memory a name search adds is printed; at the end the peak memory of the
// last page, of the column sort and of the restore, on each database as if
// it were the only one open (the others' SQLite page caches given back
// first). Goals, one line each per
// engine and size (and the exit status): every kind and page under 100 ms
// and within twice its raw statements; the memory of a page under 150 MB.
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
#include <QDeadlineTimer>
#include <QFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

namespace {

constexpr int kProdutos = 100000;
// the large size: the most products a six-digit code holds on PostgreSQL
constexpr int kProdutosGrande = 1000000;
constexpr int kProdutosGrandePg = 999999;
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

// One product in seven has a manufacturer; one in ten no barcode; one in
// twenty no balance row (never moved); one in fifty no cost yet.
bool temFabricante(int i) { return i % 7 == 0; }
bool temCodigoDeBarras(int i) { return i % 10 != 0; }
bool temSaldo(int i) { return i % 20 != 0; }
// The cost: a few thousand values, so many products share one.
QString custoDe(int i) { return i % 50 == 0 ? QStringLiteral("NULL") : QString::number((i * 7919) % 4000 / 100.0, 'f', 2); }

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
                          return QStringLiteral("(%1, '%2 %3 %1', '00', 'UN', %4, %5, 'A', %6, %7)")
                              .arg(i)
                              .arg(QLatin1String(kNomes[i % 8]), QLatin1String(kCores[i % 5]))
                              .arg(custoDe(i))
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
                      [](int i) { return temSaldo(i) ? QStringLiteral("(%1, 1, %2, 0)").arg(i).arg(i % 37) : QString(); });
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
// its next page, the sort by a column (a new search in that order), the
// last page of that sort, or the search again back on the row selected 50
// rows before its end.
enum class Acao { Pesquisa, Ultima, Seguinte, Ordem, UltimaDaOrdem, Restaura };

// The chosen row of the restore: this many rows before the last one.
constexpr int kAntesDoFim = 50;

// One kind of search: the text and the dialog's state for it.
struct Tipo
{
    const char *nome;
    QString texto;
    bool rapida = false;
    std::function<void(tEst_FiltroPesquisa &)> filtro;
    Acao acao = Acao::Pesquisa;
    const char *coluna = "VENDA";  // the column of a sort
};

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
        {"ordem_por_preco_ultima", QStringLiteral("%"), false, nullptr, Acao::UltimaDaOrdem},
        {"ordem_por_custo", QStringLiteral("%"), false, nullptr, Acao::Ordem, "CUSTO"},
        {"ordem_por_custo_ultima", QStringLiteral("%"), false, nullptr, Acao::UltimaDaOrdem, "CUSTO"},
        {"ordem_por_saldo", QStringLiteral("%"), false, nullptr, Acao::Ordem, "QT"},
        {"ordem_por_saldo_ultima", QStringLiteral("%"), false, nullptr, Acao::UltimaDaOrdem, "QT"},
        {"ordem_por_fabricante", QStringLiteral("%"), false, nullptr, Acao::Ordem, "FABRICNOME"},
        {"ordem_por_fabricante_ultima", QStringLiteral("%"), false, nullptr, Acao::UltimaDaOrdem, "FABRICNOME"},
        {"ordem_por_subgrupo", QStringLiteral("%"), false, nullptr, Acao::Ordem, "NOMESUB"},
        {"ordem_por_subgrupo_ultima", QStringLiteral("%"), false, nullptr, Acao::UltimaDaOrdem, "NOMESUB"},
        {"restaura_linha_no_fim", QStringLiteral("%"), false, nullptr, Acao::Restaura},
    };
    return t;
}

std::unique_ptr<TFormFuncoesEstPesquisa> dialogoPara(const Tipo &tipo);

// What comes before the action of `tipo` (not timed): its search, and for
// the restore the row chosen near the end.
void prepara(TFormFuncoesEstPesquisa &f, const Tipo &tipo)
{
    if (tipo.acao == Acao::Pesquisa) return;
    f.Pesquisar();
    if (tipo.acao == Acao::UltimaDaOrdem) f.OrdenaPorCampo(QLatin1String(tipo.coluna));
    if (tipo.acao == Acao::Restaura) {
        f.Ultimo();
        TQuery &q = Dados().tQry1;
        q.SetRecNo(q.RecordCount() - kAntesDoFim);
        f.Selecionar();
    }
}

// The action of `tipo` on a dialog prepared for it.
void age(TFormFuncoesEstPesquisa &f, const Tipo &tipo)
{
    switch (tipo.acao) {
    case Acao::Pesquisa:
    case Acao::Restaura: f.Pesquisar(); break;
    case Acao::Ultima:
    case Acao::UltimaDaOrdem: f.Ultimo(); break;
    case Acao::Seguinte: f.MaisLinhas(); break;
    case Acao::Ordem: f.OrdenaPorCampo(QLatin1String(tipo.coluna)); break;
    }
}

void dialogo(benchmark::State &state, Banco &banco, const Tipo &tipo)
{
    sessao(banco);
    auto f = dialogoPara(tipo);
    int linhas = 0;
    for (auto _ : state) {
        if (tipo.acao != Acao::Pesquisa) {
            // the search before it is not timed
            state.PauseTiming();
            prepara(*f, tipo);
            state.ResumeTiming();
        }
        age(*f, tipo);
        linhas = Dados().tQry1.RecordCount();
    }
    est_LimpaFiltroPesquisa();
    state.counters["linhas"] = linhas;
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
    if (tipo.acao == Acao::Ordem || tipo.acao == Acao::UltimaDaOrdem) p.ordem = QStringLiteral(" ORDER BY ") + QLatin1String(tipo.coluna);
    return p;
}

// The statement's values as the engine takes them.
void ligaValores(QSqlQuery &q, const ParametrosSql &params)
{
    for (const ParametroSql &par : params)
        q.bindValue(QLatin1Char(':') + par.first, db_interno::ValorParaBind(Dados().motor(), par.second));
}

// The statements the dialog runs for the action, run bare: the count of
// all (a new search, unless its first keys carry it; not for the sort,
// which keeps its search's count), the keys of the page, then the wide
// columns of those keys, each prepared once, every value of every row read.
// The restore: the count, the chosen row's key, the keys before it and
// after it, and the wide columns of each page.
class Bruto
{
public:
    Bruto(Banco &banco, const Tipo &tipo)
        : c_(banco.dados->dbConnect()), a_(banco.dados->dbConnect()), k_(banco.dados->dbConnect()), d_(banco.dados->dbConnect()),
          w_(banco.dados->dbConnect())
    {
        const ParametrosPesquisaEstoque p = parametrosDe(tipo);
        reverso_ = tipo.acao == Acao::Ultima || tipo.acao == Acao::UltimaDaOrdem;
        restaura_ = tipo.acao == Acao::Restaura;
        std::optional<PosicaoPesquisaEstoque> depois;
        if (tipo.acao == Acao::Seguinte) {
            // after the last key of the first page
            const SqlPesquisaEstoque primeira = est_MontaChavesPesquisa(p, kN);
            TQuery q;
            SQL_Consulta(primeira.sql, primeira.params, &q);
            if (!q.IsEmpty()) depois = est_PosicaoDaChave(q, q.RecordCount() - 1);
        }
        SqlPesquisaEstoque alvo, seguintes;
        if (restaura_) {
            // the row kAntesDoFim rows before the last, and its sort key
            const SqlPesquisaEstoque fim = est_MontaChavesPesquisa(p, kN, nullptr, true);
            TQuery q;
            SQL_Consulta(fim.sql, fim.params, &q);
            if (q.RecordCount() <= kAntesDoFim) qFatal("raw restore: too few rows");
            alvo = est_MontaChaveDaLinhaPesquisa(p, {int(q.Bruto(kAntesDoFim, 0).toLongLong()), QString()});
            TQuery k;
            SQL_Consulta(alvo.sql, alvo.params, &k);
            if (k.IsEmpty()) qFatal("raw restore: the row has no key");
            depois = est_PosicaoDaChave(k, 0);
            seguintes = est_MontaChavesPesquisa(p, kN, &*depois, false);
        }
        const SqlPesquisaEstoque conta = est_MontaContagemPesquisa(p);
        const SqlPesquisaEstoque chaves =
            est_MontaChavesPesquisa(p, restaura_ ? kN - 1 : kN, depois ? &*depois : nullptr, reverso_ || restaura_);
        const SqlPesquisaEstoque pagina = est_MontaPaginaPesquisa(p, {}, kN);
        sqlPagina_ = pagina.sql;
        for (QSqlQuery *q : {&c_, &a_, &k_, &d_, &w_}) q->setForwardOnly(true);
        if (!c_.prepare(conta.sql)) qFatal("raw count statement: %s", qPrintable(c_.lastError().text()));
        if (!k_.prepare(chaves.sql)) qFatal("raw key statement: %s", qPrintable(k_.lastError().text()));
        if (!w_.prepare(pagina.sql)) qFatal("raw page statement: %s", qPrintable(w_.lastError().text()));
        if (restaura_ && !a_.prepare(alvo.sql)) qFatal("raw row key statement: %s", qPrintable(a_.lastError().text()));
        if (restaura_ && !d_.prepare(seguintes.sql)) qFatal("raw next keys statement: %s", qPrintable(d_.lastError().text()));
        ligaValores(c_, conta.params);
        ligaValores(k_, chaves.params);
        ligaValores(w_, pagina.params);
        if (restaura_) {
            ligaValores(a_, alvo.params);
            ligaValores(d_, seguintes.params);
        }
        for (int i = 0; i < kN; ++i) marcas_ << QStringLiteral(":k%1").arg(i);
    }

    // The count of all the rows (not timed: the dialog runs it apart).
    int conta()
    {
        c_.exec();
        return c_.next() ? c_.value(0).toInt() : 0;
    }

    void pagina()
    {
        QVariant alvo;
        if (restaura_) {
            a_.exec();
            if (a_.next()) {
                for (int c = 0; c < a_.record().count(); ++c) benchmark::DoNotOptimize(a_.value(c));
                alvo = a_.value(0);
            }
        }
        k_.exec();
        QVariantList chaves;
        while (k_.next()) chaves << k_.value(0);
        linhas = 0;
        codigos.clear();
        if (restaura_) {
            // the page that ends at the row, then the one after it
            chaves << alvo;
            largas(chaves);
            d_.exec();
            chaves.clear();
            while (d_.next()) chaves << d_.value(0);
            if (!chaves.isEmpty()) largas(chaves);
        } else {
            largas(chaves);
        }
    }

    const QString &sqlPagina() const { return sqlPagina_; }
    int linhas = 0;
    QList<int> codigos;

private:
    // The wide columns of these keys, every value read.
    void largas(const QVariantList &chaves)
    {
        const QVariant ultima = chaves.isEmpty() ? QVariant(-1) : chaves.last();
        for (int i = 0; i < kN; ++i) w_.bindValue(marcas_[i], i < chaves.size() ? chaves[i] : ultima);
        w_.exec();
        const int colunas = w_.record().count();
        const int cCodigo = w_.record().indexOf(QStringLiteral("CODIGO"));
        while (w_.next()) {
            for (int c = 0; c < colunas; ++c) benchmark::DoNotOptimize(w_.value(c));
            codigos << w_.value(cCodigo).toInt();
            ++linhas;
        }
    }

    static constexpr int kN = TFormFuncoesEstPesquisa::kLinhasPorPagina;
    QSqlQuery c_, a_, k_, d_, w_;
    QStringList marcas_;
    QString sqlPagina_;
    bool reverso_ = false, restaura_ = false;
};

// Before each run the same untimed step as the dialog's (its search, the
// row chosen), so that both start from the same state of the database's
// caches, not the raw statements from their own last run alone.
void bruto(benchmark::State &state, Banco &banco, const Tipo &tipo)
{
    sessao(banco);
    Bruto b(banco, tipo);
    auto f = tipo.acao != Acao::Pesquisa ? dialogoPara(tipo) : nullptr;
    for (auto _ : state) {
        if (f) {
            state.PauseTiming();
            prepara(*f, tipo);
            UltimaPesquisaRegistro() = MarcaPesquisaEstoque{};
            state.ResumeTiming();
        }
        b.pagina();
    }
    est_LimpaFiltroPesquisa();
    state.counters["linhas"] = b.linhas;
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
// same rows; and the count the dialog runs apart is the raw count.
void confere(Banco &banco, const char *motor)
{
    sessao(banco);
    for (const Tipo &t : tipos()) {
        auto f = dialogoPara(t);
        prepara(*f, t);
        // the row chosen, for the restore
        const TField *codigo = Dados().tQry1.Active() ? Dados().tQry1.FindField(QStringLiteral("CODIGO")) : nullptr;
        const int escolhido = t.acao == Acao::Restaura && codigo ? codigo->AsInteger() : 0;
        age(*f, t);
        // the count, which comes when the dialog is free again
        const QDeadlineTimer prazo(120000);
        while (!f->TotalConhecido() && !prazo.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        Bruto b(banco, t);
        b.pagina();
        QList<int> dialogo = codigosDoDialogo();
        // the next page comes after the first one in the dialog
        if (t.acao == Acao::Seguinte) dialogo = dialogo.mid(TFormFuncoesEstPesquisa::kLinhasPorPagina);
        const int contados = b.conta();
        const bool total = f->TotalConhecido() && f->TotalLinhas() == contados;
        // back on the row chosen
        const bool linha = t.acao != Acao::Restaura
                           || (escolhido > 0 && Dados().tQry1.FieldByName(QStringLiteral("CODIGO")).AsInteger() == escolhido
                               && Dados().tQry1.RecNo() == TFormFuncoesEstPesquisa::kLinhasPorPagina);
        if (f->UltimoSql() != b.sqlPagina() || dialogo != b.codigos || !total || !linha || b.linhas == 0)
            qFatal("%s %s: the raw side differs from the dialog (rows %d/%d, total %d/%d)", motor, t.nome, int(dialogo.size()), b.linhas,
                   f->TotalLinhas(), contados);
        est_LimpaFiltroPesquisa();
    }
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
    // the count, which follows the page
    const QDeadlineTimer prazo(120000);
    while (!f->TotalConhecido() && !prazo.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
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
    prepara(*f, tipo);
    const auto mede = [](const std::function<void()> &acao) {
        // the heap freed before given back, then the peak reset
        malloc_trim(0);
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

// The other databases' SQLite page caches given back: the program has one
// database open, the benchmark all of its sizes and engines at once.
void soEste(const Banco &atual, const QList<std::pair<const char *, Banco *>> &bancos)
{
    for (const auto &[motor, b] : bancos) {
        if (b == &atual || !b->dados) continue;
        const QVariant h = b->dados->dbConnect().driver()->handle();
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0) sqlite3_db_release_memory(*static_cast<sqlite3 *const *>(h.constData()));
    }
}

// The name of a size's runs: "Pesquisa100k", "Pesquisa1M".
std::string tamanho(const Banco &banco) { return banco.produtos >= kProdutosGrandePg ? "Pesquisa1M" : "Pesquisa100k"; }

void registra(const std::string &motor, Banco &banco)
{
    for (const Tipo &t : tipos()) {
        const std::string grupo = motor + "/" + tamanho(banco) + "_" + t.nome;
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
    // the products grow in steps, the search's memory printed at each; the
    // large size is a database of its own, built once
    QList<std::pair<const char *, Banco *>> bancos;
    const auto prepara = [&bancos](Banco &b, bool postgres, const char *motor, const QList<int> &passos) {
        if (!b.abre(postgres)) qFatal("%s database not available", motor);
        for (const int n : passos) {
            b.cresce(n);
            memoria(b, motor);
        }
        confere(b, motor);
        registra(motor, b);
        bancos << std::pair{motor, &b};
    };
    Banco sqlite, sqliteGrande;
    prepara(sqlite, false, "sqlite", {kProdutos / 4, kProdutos / 2, kProdutos});
    prepara(sqliteGrande, false, "sqlite", {kProdutosGrande});
    Banco pg, pgGrande;
    if (BenchComPostgres()) {
        prepara(pg, true, "postgresql", {kProdutos / 4, kProdutos / 2, kProdutos});
        prepara(pgGrande, true, "postgresql", {kProdutosGrandePg});
    }
    // every kind and page: within twice its raw statements and under 100 ms
    const auto sufixo = [](const Banco &b) { return b.produtos >= kProdutosGrandePg ? QStringLiteral("_1M") : QString(); };
    for (const auto &[motor, banco] : bancos)
        for (const Tipo &t : tipos()) {
            const std::string grupo = std::string(motor) + "/" + tamanho(*banco) + "_" + t.nome;
            const QString nome = QString::fromLatin1(t.nome) + sufixo(*banco);
            MetaRazao(nome, QString::fromLatin1(motor), grupo + "/dialogo", grupo + "/raw", 2.0);
            MetaTempo(nome + QStringLiteral("_100ms"), QString::fromLatin1(motor), grupo + "/dialogo", 100, grupo + "/raw");
        }
    ExecutaLadoALado(argc, argv, {"raw"});

    // the peak memory of the last page, the column sort and the restore: under 150 MB
    for (const auto &[motor, banco] : bancos)
        for (const Tipo &t : tipos())
            if (t.acao == Acao::Ultima || t.acao == Acao::Ordem || t.acao == Acao::UltimaDaOrdem || t.acao == Acao::Restaura) {
                soEste(*banco, bancos);
                const auto [dialogo, bruto] = memoriaDe(*banco, t);
                metas_bench::imprime(QStringLiteral("memoria_") + QLatin1String(t.nome) + sufixo(*banco), QString::fromLatin1(motor),
                                     metas_bench::numero(dialogo) + "MB", metas_bench::numero(bruto) + "MB",
                                     bruto > 0 ? dialogo / bruto : NAN, dialogo > 0 && dialogo <= 150);
            }
    return SaidaDasMetas();
}
