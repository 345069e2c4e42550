// The listing of open receivables ("Contas a Vencer") over 100 000 open
// receivables of 1 000 customers: the rows with their instalment counts and
// interest, then laid out as the printed report's pages, beside the
// listing's own statements run bare through QSqlQuery ("raw"); on
// SQLite and, when ORVAN_BENCH_DATABASE names a PostgreSQL server, there too.
// Goal: rows and pages within three times the bare statement.
#include "bench/common/EsquemaBench.h"
#include "bench/common/ExecucaoBench.h"
#include "bench/common/LadoALado.h"
#include "finance/relatorios/UnitFinancRelat.h"
#include "finance/rotinas/RelatoriosFinanc.h"

#include "frame/config/Config.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <functional>

namespace {

constexpr int kDocumentos = 100000;
constexpr int kClientes = 1000;
const QDate kInicio(2026, 3, 1);
const QDate kFim(2026, 3, 31);

struct Banco : BancoComEsquema
{
    bool abre(bool postgres)
    {
        if (!BancoComEsquema::abre(postgres, QStringLiteral("listagem"))) return false;
        SQL_IniciaTransacao();
        InsereEmLotesBench(kClientes, QStringLiteral("INSERT INTO cliente (codigo, nome, municipio) VALUES "),
                      [](int i) { return QStringLiteral("(%1, 'CLIENTE %1', 1)").arg(i); });
        // bearer 1, CARTEIRA, is the new database's own
        // three instalments per document, due on the days of March
        InsereEmLotesBench(kDocumentos,
                      QStringLiteral("INSERT INTO receber (codigo, docto, resp, posicao, parcela, emissao, vencto, valor, valorab, "
                                     "dtstatus, portador, useratu, codfil, refcia) VALUES "),
                      [](int i) {
                          const QString vencto = kInicio.addDays(i % 31).toString(QStringLiteral("yyyy-MM-dd"));
                          return QStringLiteral("(%1, 'NT-%2', %3, 'AB', '%4', '2026-02-01 00:00:00', '%5 00:00:00', 100, 100, "
                                                "'2026-02-01 00:00:00', 1, 1, 1, 'PEDIDO %1')")
                              .arg(i)
                              .arg((i + 2) / 3, 6, 10, QLatin1Char('0'))
                              .arg(1 + ((i + 2) / 3) % kClientes)
                              .arg(1 + (i - 1) % 3)
                              .arg(vencto);
                      });
        SQL_ConfirmaTransacao();
        SQL_Executa(QStringLiteral("ANALYZE"));
        return true;
    }
};

void sessao(Banco &banco) { banco.ativa(); }

relatfinanc::ParametrosListagem parametros()
{
    relatfinanc::ParametrosListagem p;
    p.inicio = kInicio;
    p.fim = kFim;
    p.ordem = relatfinanc::OrdemListagem::Vencimento;
    p.juros = *Currency::fromDecimalText(QStringLiteral("0.33"));
    p.multa = Currency(2);
    p.hoje = QDate(2026, 3, 15);
    p.codfil = 1;
    return p;
}

void listagem(benchmark::State &state, Banco &banco)
{
    sessao(banco);
    const relatfinanc::ParametrosListagem p = parametros();
    int linhas = 0, paginas = 0;
    for (auto _ : state) {
        TDataSet ds;
        relatfinanc::ListagemFinanc(p, ds);
        OpcoesRelatFinanc o;
        o.ordem = p.ordem;
        TFormRelatFinanc r(ds, QStringLiteral("Relação de Contas a Vencer."), o);
        const RelDocumento doc = r.Gera();
        linhas = ds.RecordCount();
        paginas = doc.quantidadePaginas();
    }
    state.counters["linhas"] = linhas;
    state.counters["paginas"] = paginas;
}

// The listing's own statements through QSqlQuery: its temporary table made
// and filled, its statement run with the same values bound and its rows
// walked, the table dropped.
void bruto(benchmark::State &state, Banco &banco)
{
    sessao(banco);
    const bool sqlite = banco.dados->dialeto().sqlite();
    int linhas = 0;
    for (auto _ : state) {
        const relatfinanc::ConsultaListagem c = relatfinanc::ConsultaListagemFinanc(parametros());
        QSqlQuery q(banco.dados->dbConnect());
        for (const QString &comando : c.preparo) q.exec(comando);
        q.prepare(c.sql);
        // dates as the program binds them (SQLite keeps them as text)
        for (const auto &[nome, valor] : c.parametros)
            q.bindValue(u':' + nome, sqlite && valor.metaType().id() == QMetaType::QDateTime
                                         ? QVariant(valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
                                         : valor);
        q.exec();
        linhas = 0;
        while (q.next()) ++linhas;
        q.exec(QStringLiteral("DROP TABLE ") + c.temporaria);
    }
    state.counters["linhas"] = linhas;
}

void registra(const std::string &motor, Banco &banco)
{
    const QString motorMeta = QString::fromStdString(motor);
    MetaRazao(QStringLiteral("contas_a_vencer"), motorMeta, motor + "/ContasAVencer100k/listagem", motor + "/ContasAVencer100k/raw", 3);

    const std::string grupo = motor + "/ContasAVencer100k";
    benchmark::RegisterBenchmark((grupo + "/listagem").c_str(), [&banco](benchmark::State &st) { listagem(st, banco); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark((grupo + "/raw").c_str(), [&banco](benchmark::State &st) { bruto(st, banco); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ApontaPastasBench();
    tConfig::Limpa();
    RecordingMessageSink sink;
    ScopedMessageSink escopo(&sink);
    return ExecutaLadoALadoNosMotores<Banco>(argc, argv, registra);
}
