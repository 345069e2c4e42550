// The purge of old data over 1 000 000 stock-ledger rows and 200 000 sales of
// five items, all before the cut-off, with the archive database beside the
// database: the ten deletions in their one transaction. Goal: under 60 s on
// SQLite, 90 s on PostgreSQL. Items are the rows deleted.
#include "maintenance/scripts/LimpaBanco.h"

#include "bench/common/ExecucaoBench.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/TabelasFrame.h"
#include "frame/db/Transacao.h"
#include "maintenance/UnitSuporteAtuBancoDados.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <memory>

namespace {

constexpr int kRazao = 1000000;
constexpr int kVendas = 200000;
constexpr int kItens = 5;

const QDate kCorte(2020, 1, 1);

// Rows numbered 1..n through a recursive count, written by one statement.
void insereNumeradas(int n, const QString &insert, const QString &select)
{
    SQL_Executa(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(n) + insert +
                    QStringLiteral(" SELECT ") + select + QStringLiteral(" FROM n"));
}

void preenche()
{
    TransacaoSql t;
    insereNumeradas(kRazao, QStringLiteral("INSERT INTO razaloja (codigo, data, movto, processo, quant, saldo, codfil, tipo)"),
                    QStringLiteral("i % 2000 + 1, NULL, 'VE', i, -1, 0, 1, 'L'"));
    insereNumeradas(kVendas, QStringLiteral("INSERT INTO venda (codigo, data, resp, valor, codfil)"), QStringLiteral("i, NULL, 1, 50, 1"));
    for (int s = 1; s <= kItens; ++s)
        insereNumeradas(kVendas, QStringLiteral("INSERT INTO vendai (nvenda, seq, codprod, quant, unitario, subtotal)"),
                        QStringLiteral("i, %1, i % 2000 + 1, 1, 10, 10").arg(s));
    // the date bound where its column's type is known on both engines
    const ParametrosSql d{{QStringLiteral("d"), QDateTime(kCorte.addDays(-400), QTime(10, 0))}};
    SQL_Executa(QStringLiteral("UPDATE razaloja SET data = :d"), d);
    SQL_Executa(QStringLiteral("UPDATE venda SET data = :d"), d);
    t.Confirma();
}

// The archive: a file beside the SQLite database, or a database of this run's
// own on the server.
ConfigConexao criaArquivo(const ConfigConexao &principal, QString &criado)
{
    ConfigConexao c = ConexaoArquivoMorto(principal);
    c.somenteLeitura = false;
    if (principal.motor == Motor::PostgreSQL) {
        ConfigConexao admin = principal;
        admin.banco = QStringLiteral("postgres");
        TDados a(admin);
        if (a.Conecta()) {
            criado = principal.banco + QStringLiteral("_am");
            QSqlQuery(a.dbConnect()).exec(QStringLiteral("CREATE DATABASE %1").arg(criado));
        }
        c.banco = criado;
    }
    TDados arq(c);
    if (arq.Conecta()) QSqlQuery(arq.dbConnect()).exec(QStringLiteral("CREATE TABLE cliente (codigo INT)"));
    c.somenteLeitura = true;
    return c;
}

void largaArquivo(const ConfigConexao &principal, const QString &criado)
{
    if (criado.isEmpty()) return;
    ConfigConexao admin = principal;
    admin.banco = QStringLiteral("postgres");
    TDados a(admin);
    if (a.Conecta()) QSqlQuery(a.dbConnect()).exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(criado));
}

std::unique_ptr<TDados> banco(bool postgres, QString &criado)
{
    auto d = AbreBancoBench(postgres, QStringLiteral("limpeza"), criado);
    if (!d) return nullptr;
    CriaTabelasDoFrame(*d);
    CriaBancoNovo(*d);
    return d;
}

void BM_LimpaDadosAntigos(benchmark::State &state)
{
    ExecutaNoBancoBench(state, banco, [&] {
        QString arquivoCriado;
        const ConfigConexao arquivo = criaArquivo(Dados().Config(), arquivoCriado);
        for (auto _ : state) {
            state.PauseTiming();
            preenche();
            state.ResumeTiming();
            LimpaDadosAnteriores(kCorte, arquivo);
            state.PauseTiming();
            if (SQL_Consulta(QStringLiteral("SELECT codigo FROM venda")) > 0 || SQL_Consulta(QStringLiteral("SELECT chavepri FROM razaloja")) > 0)
                state.SkipWithError("rows left before the cut-off");
            state.ResumeTiming();
        }
        state.SetItemsProcessed(state.iterations() * (kRazao + kVendas * (1 + kItens)));
        largaArquivo(Dados().Config(), arquivoCriado);
    });
}

}  // namespace

BENCHMARK(BM_LimpaDadosAntigos)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

[[maybe_unused]] const bool kMetas = MetaTempoNosDoisMotores(QStringLiteral("limpeza"), "BM_LimpaDadosAntigos", 60000, 90000);

int main(int argc, char **argv) { return ExecutaBenchmarks(argc, argv); }
