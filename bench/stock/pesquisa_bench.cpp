// The product search as a person meets it, over 100 000 products with as
// many barcodes and balances, with the default settings (no row limit):
// each kind of text typed into the search dialog, to its first page of rows
// in the grid, beside the smallest statement that gives that page run bare
// through QSqlQuery ("raw"); on SQLite and, when ORVAN_BENCH_DATABASE names
// a PostgreSQL server, there too. Goal: every kind under 100 ms and within
// twice its raw statement on both engines.
#include "bench/common/EsquemaBench.h"
#include "bench/common/ExecucaoBench.h"
#include "bench/common/LadoALado.h"
#include "stock/pesquisa/FuncoesEstPesquisa.h"

#include "frame/config/Config.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QApplication>
#include <QCheckBox>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <functional>

namespace {

constexpr int kProdutos = 100000;
const char *const kNomes[] = {"CANETA", "LAPIS", "CADERNO", "BORRACHA", "REGUA", "TESOURA", "COLA", "PAPEL"};
const char *const kCores[] = {"AZUL", "VERDE", "PRETO", "BRANCO", "AMARELO"};

struct Banco : BancoComEsquema
{
    bool abre(bool postgres)
    {
        if (!BancoComEsquema::abre(postgres, QStringLiteral("pesquisa"))) return false;
        SQL_IniciaTransacao();
        InsereEmLotesBench(50, QStringLiteral("INSERT INTO cliente (codigo, nome, tpcad) VALUES "),
                      [](int i) { return QStringLiteral("(%1, 'FABRICANTE %1', 'F')").arg(i); });
        InsereEmLotesBench(4, QStringLiteral("INSERT INTO grupo (codigo, nome) VALUES "), [](int i) { return QStringLiteral("(%1, 'GRUPO %1')").arg(i); });
        InsereEmLotesBench(20, QStringLiteral("INSERT INTO subgrupo (codigo, nome, grupo) VALUES "),
                      [](int i) { return QStringLiteral("(%1, 'SUBGRUPO %1', %2)").arg(i).arg(1 + i % 4); });
        InsereEmLotesBench(kProdutos, QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, un, custo, venda, situacao, subgrupo, fabric) VALUES "),
                      [](int i) {
                          return QStringLiteral("(%1, '%2 %3 %1', '00', 'UN', 2, %4, 'A', %5, %6)")
                              .arg(i)
                              .arg(QLatin1String(kNomes[i % 8]), QLatin1String(kCores[i % 5]))
                              .arg(1 + i % 50)
                              .arg(1 + i % 20)
                              .arg(1 + i % 50);
                      });
        InsereEmLotesBench(kProdutos, QStringLiteral("INSERT INTO estcod (codigo, ean, fator) VALUES "),
                      [](int i) { return QStringLiteral("(%1, '789%2', 1)").arg(i).arg(i, 10, 10, QLatin1Char('0')); });
        InsereEmLotesBench(kProdutos, QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES "),
                      [](int i) { return QStringLiteral("(%1, 1, %2, 0)").arg(i).arg(i % 37); });
        SQL_ConfirmaTransacao();
        SQL_Executa(QStringLiteral("ANALYZE"));
        return true;
    }
};

void sessao(Banco &banco)
{
    banco.ativa();
    SQL_JoinEstoqueCodigo();
}

// One kind of search: the text, the dialog's state for it, and the smallest
// statement giving its first page.
struct Tipo
{
    const char *nome;
    QString texto;
    bool rapida = false;
    std::function<void(tEst_FiltroPesquisa &)> filtro;
    QString condicao;   // of the raw statement, on e (estoque), q (balance), s (barcode)
    QString juncao;     // further joins of the raw statement
    QVariant valor;     // bound to :t
    bool ordena = true;
};

const QList<Tipo> &tipos()
{
    static const QList<Tipo> t = {
        {"codigo", QStringLiteral("12345"), false, nullptr, QStringLiteral("e.codigo = :t"), QString(), 12345, false},
        {"codigo_de_barras", QStringLiteral("7890000054321"), false, nullptr, QStringLiteral("s.ean = :t"),
         QStringLiteral(" JOIN estcod s ON s.codigo = e.codigo "), QStringLiteral("7890000054321"), false},
        {"prefixo_do_nome", QStringLiteral("CADERNO"), false, nullptr, QStringLiteral("e.nome LIKE :t"), QString(), QStringLiteral("CADERNO%")},
        {"palavra_do_nome", QStringLiteral("AMARELO"), true, nullptr, QStringLiteral("e.nome LIKE :t"), QString(), QStringLiteral("%AMARELO%")},
        {"consulta_rapida", QStringLiteral("AZUL CADERNO"), true, nullptr, QStringLiteral("e.nome LIKE :t AND e.nome LIKE '%AZUL%'"), QString(),
         QStringLiteral("%CADERNO%")},
        {"filtro_grupo", QStringLiteral("CADERNO"), false,
         [](tEst_FiltroPesquisa &f) { f.Tipo = QStringLiteral("G"); f.Codigo = 2; },
         QStringLiteral("e.nome LIKE :t"), QStringLiteral(" JOIN subgrupo sub ON sub.codigo = e.subgrupo AND sub.grupo = 2 "),
         QStringLiteral("CADERNO%")},
        {"filtro_subgrupo", QStringLiteral("CADERNO"), false,
         [](tEst_FiltroPesquisa &f) { f.Tipo = QStringLiteral("S"); f.Codigo = 7; },
         QStringLiteral("e.nome LIKE :t AND e.subgrupo = 7"), QString(), QStringLiteral("CADERNO%")},
        {"filtro_faixa_de_valor", QStringLiteral("CADERNO"), false,
         [](tEst_FiltroPesquisa &f) { f.Tipo = QStringLiteral("F"); f.FaixaValor = QStringLiteral("10.00 AND 20.00"); },
         QStringLiteral("e.nome LIKE :t AND e.venda BETWEEN 10 AND 20"), QString(), QStringLiteral("CADERNO%")},
        {"filtro_fabricante", QStringLiteral("CADERNO"), false, [](tEst_FiltroPesquisa &f) { f.Fabricante = 3; },
         QStringLiteral("e.nome LIKE :t AND e.fabric = 3"), QString(), QStringLiteral("CADERNO%")},
        {"filtro_saldo_positivo", QStringLiteral("CADERNO"), false, [](tEst_FiltroPesquisa &f) { f.SaldoPositivo = true; },
         QStringLiteral("e.nome LIKE :t AND COALESCE(q.qtl, 0) + COALESCE(q.qtd, 0) > 0"), QString(), QStringLiteral("CADERNO%")},
    };
    return t;
}

void dialogo(benchmark::State &state, Banco &banco, const Tipo &tipo)
{
    sessao(banco);
    est_LimpaFiltroPesquisa();
    if (tipo.filtro) {
        tEst_FiltroPesquisa &f = est_FiltroPesquisa();
        f.Ativo = true;
        tipo.filtro(f);
    }
    TFormFuncoesEstPesquisa f;
    f.findChild<QCheckBox *>(QStringLiteral("cbConsultaRapida"))->setChecked(tipo.rapida);
    int linhas = 0, total = 0;
    for (auto _ : state) {
        f.SetTextoPesquisa(tipo.texto);
        f.Pesquisar();
        linhas = Dados().tQry1.RecordCount();
        total = f.TotalLinhas();
    }
    est_LimpaFiltroPesquisa();
    state.counters["linhas"] = linhas;
    state.counters["total"] = total;
}

void bruto(benchmark::State &state, Banco &banco, const Tipo &tipo)
{
    sessao(banco);
    const QString sql = QStringLiteral("SELECT e.codigo, e.nome, e.un, e.venda, q.qtl, q.qtd FROM estoque e ") + tipo.juncao +
                        QStringLiteral("LEFT JOIN estqt q ON q.codprod = e.codigo AND q.codfil = 1 WHERE ") + tipo.condicao +
                        QStringLiteral(" AND e.situacao = 'A'") +
                        (tipo.ordena ? QStringLiteral(" ORDER BY e.nome LIMIT %1").arg(TFormFuncoesEstPesquisa::kLinhasPorPagina) : QString());
    int linhas = 0;
    QSqlQuery q(banco.dados->dbConnect());
    q.prepare(sql);
    for (auto _ : state) {
        q.bindValue(QStringLiteral(":t"), tipo.valor);
        q.exec();
        linhas = 0;
        while (q.next())
            ++linhas;
    }
    state.counters["linhas"] = linhas;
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
    Banco sqlite;
    if (!sqlite.abre(false)) qFatal("SQLite database not available");
    registra("sqlite", sqlite);
    Banco pg;
    if (BenchComPostgres()) {
        if (!pg.abre(true)) qFatal("PostgreSQL database not available");
        registra("postgresql", pg);
    }
    ExecutaLadoALado(argc, argv, {"raw"});
    return 0;
}
