// Saving a transfer between branches of 200 items (trf_Grava: the header and
// one "TF" posting per item through est_AtuEstoque, in one transaction) and
// cancelling it (trf_Cancela: the reason, one "TF-" reversal per posting and
// the position), on SQLite and, when ORVAN_BENCH_DATABASE names a PostgreSQL
// server, there too. Goals: 2 000 lines/s on SQLite, 1 000 on PostgreSQL,
// counting the saved and the reversed lines.
#include "bench/common/EsquemaBench.h"
#include "bench/common/ExecucaoBench.h"
#include "bench/common/LadoALado.h"
#include "stock/posting/TransferenciaFilial.h"

#include "frame/config/Config.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kItens = 200;
constexpr int kProdutos = 5000;

struct Banco : BancoComEsquema
{
    bool abre(bool postgres)
    {
        if (!BancoComEsquema::abre(postgres, QStringLiteral("transferencia"))) return false;
        SQL_IniciaTransacao();
        for (int ini = 1; ini <= kProdutos; ini += 500) {
            QStringList v, q;
            for (int i = ini; i < ini + 500 && i <= kProdutos; ++i) {
                v << QStringLiteral("(%1, 'PRODUTO %1', '00', 'UN', 2, 5, 'A')").arg(i);
                q << QStringLiteral("(%1, 1, 1000, 0)").arg(i);
            }
            SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, un, custo, venda, situacao) VALUES ") + v.join(u','));
            SQL_Executa(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES ") + q.join(u','));
        }
        SQL_Executa(QStringLiteral("INSERT INTO filiais (codigo, nome) VALUES (2, 'CENTRO')"));
        SQL_ConfirmaTransacao();
        SQL_Executa(QStringLiteral("ANALYZE"));
        return true;
    }
};

void salvaECancela(benchmark::State &state, Banco &banco)
{
    banco.ativa();
    int rodada = 0;
    for (auto _ : state) {
        TransfFilial t;
        t.op = QStringLiteral("S");
        t.filial = 2;
        t.emissao = QDateTime::currentDateTime();
        // a different stretch of products each round
        const int base = (rodada++ * kItens) % (kProdutos - kItens);
        for (int i = 1; i <= kItens; ++i) t.itens << ItemTransfFilial{base + i, Currency(1), QStringLiteral("L")};
        int numero = 0;
        {
            TransacaoSql tr;
            numero = trf_Grava(t);
            tr.Confirma();
        }
        trf_Cancela(numero, QStringLiteral("BENCH"));
    }
    state.counters["linhas/s"] = benchmark::Counter(2.0 * kItens * double(state.iterations()), benchmark::Counter::kIsRate);
}

void registra(const std::string &motor, Banco &banco)
{
    const QString motorMeta = QString::fromStdString(motor);
    MetaTaxa(QStringLiteral("transferencia200"), motorMeta, motor + "/TransfFilial200/trf_Grava+trf_Cancela", motor == "sqlite" ? 2000 : 1000, {}, "linhas/s");

    RegistraNoBancoBench(motor + "/TransfFilial200/trf_Grava+trf_Cancela", banco, salvaECancela, 5);
}

} // namespace

int main(int argc, char **argv) { return ExecutaProgramaLadoALado<Banco>(argc, argv, registra); }
