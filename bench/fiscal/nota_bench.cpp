// Saving a fiscal note of 100 items through the register (each line's
// taxes completed, totals, checks, the note's rows written in one
// transaction), on SQLite and, when ORVAN_BENCH_DATABASE names a PostgreSQL
// server, there too.
#include "fiscal/NfeHandoff.h"
#include "fiscal/UnitFisco_NfReg.h"

#include "bench/common/ExecucaoBench.h"
#include "bench/fiscal/BancoFiscalBench.h"
#include "frame/controls/Edits.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/session/Sessao.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <memory>

namespace {

constexpr int kItens = 100;

std::unique_ptr<TDados> banco(bool postgres, QString &criado)
{
    auto d = AbreBancoFiscalBench(postgres, QStringLiteral("nf"), criado);
    if (!d) return nullptr;
    TransacaoSql t;
    SQL_Executa(QStringLiteral("INSERT INTO filiais (codigo, nome, estado, cidade, enquadfisco) VALUES (1, 'MATRIZ', 'SP', 1, '3')"));
    SQL_Executa(QStringLiteral("INSERT INTO cliente (codigo, nome, cpfcgc, municipio, tpcad) VALUES (10, 'CLIENTE', '11222333000181', 1, 'C')"));
    SQL_Executa(QStringLiteral("INSERT INTO piscof (codigo, descricao, entrada, saida, aliqpis, aliqcofins) VALUES (1, 'T', '50', '01', 1.65, 7.6)"));
    for (int i = 1; i <= kItens; ++i)
        SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, un, icms_sai, venda, piscof, codncm) VALUES (:c, :n, 'UN', 'T', 10, 1, "
                                   "'21069090')"),
                    {{QStringLiteral("c"), i}, {QStringLiteral("n"), QStringLiteral("PRODUTO %1").arg(i)}});
    t.Confirma();
    tAmbiente::Instancia().CarregaFilial(1);
    return d;
}

void BM_SalvaNota100Itens(benchmark::State &state)
{
    ExecutaNoBancoBench(state, [](bool postgres, QString &criado) {
        SessaoAtual().inicio.estado = QStringLiteral("SP");
        return banco(postgres, criado);
    }, [&] {
        for (auto _ : state) {
            fisco_IniciaNfeItens();
            TFormFisco_NfReg f;
            f.edtResp->setText(QStringLiteral("10"));
            f.edtRespExit();
            f.edtEmissao->SetData(QDate::currentDate());
            for (int i = 1; i <= kItens; ++i) {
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
                l.mva = i % 2 ? Currency(40) : Currency();
                l.ipiTributo = QStringLiteral("53");
                l.cstPis = l.cstCofins = QStringLiteral("01");
                l.aliqPis = Currency::fromRaw(16500);
                l.aliqCofins = Currency::fromRaw(76000);
                l.codPisCof = 1;
                l.ncm = QStringLiteral("21069090");
                f.cadGrade(l);
            }
            f.atuTotal();
            f.btnF7Click();
        }
        state.SetItemsProcessed(state.iterations() * kItens);
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT COUNT(*) FROM fc_nfi"), &q);
        if (q.Fields(0).AsInteger() != int(state.iterations()) * kItens)
            state.SkipWithError("the notes were not saved");
    });
}

}  // namespace

BENCHMARK(BM_SalvaNota100Itens)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv) { return ExecutaBenchmarks<QApplication>(argc, argv); }
