// A month's commission: 5 000 wholesale sales of 10 commissioned items each
// and 2 000 receipt operations settling their receivables, computed and
// written into the work table; on SQLite and, when ORVAN_BENCH_DATABASE
// names a PostgreSQL server, there too. Goals: "Faturamento" under 5 s,
// "Recebimento" under 10 s on both engines.
#include "sales/documento/Comissao.h"
#include "sales/documento/RotinasVendas.h"

#include "bench/common/EsquemaBench.h"
#include "bench/common/ExecucaoBench.h"
#include "bench/common/LadoALado.h"
#include "frame/config/Config.h"
#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"

#include <QCoreApplication>

namespace {

// 5 000 sales of 10 lines make 50 000 ledger rows. kOperacoes must not exceed kVendas, as each
// operation settles the receivable that bears its own number.
constexpr int kVendas = 5000;
constexpr int kItens = 10;
constexpr int kOperacoes = 2000;
constexpr int kProdutos = 100;

// Returns a quoted SQL literal, so the statements insert it without quotes of their own. The day
// runs from 01 to 28 and wraps: 27 gives the 28th, 28 gives the 1st. Every date therefore lies in
// the month that is computed.
QString Dia(int i) { return QStringLiteral("'2024-03-%1 10:00:00'").arg(1 + i % 28, 2, 10, QLatin1Char('0')); }

// Seeds rows tied together by number alone: sale i has order i and receivable i, and for the first
// 2 000 also operation i and receipt i. A change to one formula must be made in the others.
struct Banco : BancoComEsquema
{
    bool abre(bool postgres)
    {
        if (!BancoComEsquema::abre(postgres, QStringLiteral("comissao"))) return false;
        RegistraRotinasVendas();
        SQL_IniciaTransacao();
        InsereEmLotesBench(10, QStringLiteral("INSERT INTO at_funario (codigo, nome, fator1, fator2) VALUES "),
                           [](int i) { return QStringLiteral("(%1, 'VENDEDOR', 2, 3)").arg(i); });
        // The commission cycles through 0, 1 and 2, so a third of the products are marked as
        // commissioned with a rate of zero.
        InsereEmLotesBench(kProdutos, QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, un, custo, venda, situacao, comissionado, "
                                                     "comissao) VALUES "),
                           [](int i) { return QStringLiteral("(%1, 'PRODUTO', '00', 'UN', 2, 10, 'A', '1', %2)").arg(i).arg(i % 3); });
        SQL_Executa(QStringLiteral("INSERT INTO cliente (codigo, nome, cpfcgc, posicao) VALUES (1, 'CLIENTE', '1', 'A')"));
        // Each sale is worth 100, the sum of its ten ledger lines of one unit at 10. condicao
        // alternates between '1' and '2'.
        InsereEmLotesBench(kVendas, QStringLiteral("INSERT INTO venda (codigo, codoff, data, resp, valor, descacres, flagvnd, condicao, "
                                                   "codfil) VALUES "),
                           [](int i) { return QStringLiteral("(%1, %1, %2, 1, 100, 0, 'PE', '%3', 1)").arg(i).arg(Dia(i)).arg(1 + i % 2); });
        // The seller is 1 + i % 10, the same formula as the vendor of the receivable below, so
        // order and receivable name the same person: sale 13 belongs to seller 4.
        InsereEmLotesBench(kVendas, QStringLiteral("INSERT INTO at_pedido (codigo, funario, posicao) VALUES "),
                           [](int i) { return QStringLiteral("(%1, %2, 'F')").arg(i).arg(1 + i % 10); });
        InsereEmLotesBench(kVendas * kItens, QStringLiteral("INSERT INTO razaloja (codigo, data, movto, processo, quant, unitario, "
                                                            "descacres, coduser, codfil) VALUES "),
                           [](int k) {
                               // Ten consecutive k share a sale: 1 to 10 give sale 1, 11 gives
                               // sale 2. Since 7 and 100 have no common factor, the ten lines of a
                               // sale fall on ten different products.
                               const int venda = 1 + (k - 1) / kItens;
                               return QStringLiteral("(%1, %2, 'VE', '%3', -1, 10, 0, 1, 1)").arg(1 + (k * 7) % kProdutos).arg(Dia(venda)).arg(venda);
                           });
        InsereEmLotesBench(kVendas, QStringLiteral("INSERT INTO receber (codigo, docto, parcela, resp, posicao, emissao, valor, processo, "
                                                   "vendor, codfil) VALUES "),
                           [](int i) {
                               // Only the first kOperacoes receivables are 'PG', the ones that get
                               // an operation and a receipt below; the other 3 000 stay 'AB' and
                               // have neither.
                               return QStringLiteral("(%1, '%1', '1', 1, '%2', %3, 100, %1, %4, 1)")
                                   .arg(i)
                                   .arg(i <= kOperacoes ? QStringLiteral("PG") : QStringLiteral("AB"))
                                   .arg(Dia(i))
                                   .arg(1 + i % 10);
                           });
        // i + 3 sets the receipt on another day than the sale, still in March through the wrap in
        // Dia: operation 1 falls on the 5th, operation 25 on the 1st.
        InsereEmLotesBench(kOperacoes, QStringLiteral("INSERT INTO recop (codigo, data, resp, coduser, dtstatus, codfil) VALUES "),
                           [](int i) { return QStringLiteral("(%1, %2, 1, 1, %2, 1)").arg(i).arg(Dia(i + 3)); });
        InsereEmLotesBench(kOperacoes, QStringLiteral("INSERT INTO recebido (codigo, codop, dtquitado, valor, descacres, codfil) VALUES "),
                           [](int i) { return QStringLiteral("(%1, %1, %2, 100, 0, 1)").arg(i).arg(Dia(i + 3)); });
        SQL_ConfirmaTransacao();
        // Run after the commit and the bulk load, so that the planner's statistics describe the
        // full tables.
        SQL_Executa(QStringLiteral("ANALYZE"));
        return true;
    }
};

// Computes and stores the commission of March in each pass, both inside the timed loop. The period
// covers all the seeded dates, so nothing seeded is left out by date.
void comissao(benchmark::State &state, Banco &banco, ModeloComissao modelo)
{
    // Benchmarks of more than one engine may be registered, so each selects its own database
    // before it runs.
    banco.ativa();
    ParametrosComissao p;
    p.inicio = QDate(2024, 3, 1);
    p.fim = QDate(2024, 3, 31);
    p.modelo = modelo;
    p.comissaoItem = true;
    for (auto _ : state) {
        const ResultadoComissao r = CalculaComissao(p);
        benchmark::DoNotOptimize(GravaComissao(r, 0));
    }
}

// Goals are in milliseconds and tied to a benchmark by its name alone, so the names here and in
// the calls to reg must stay equal.
void registra(const std::string &motor, Banco &banco)
{
    const QString motorMeta = QString::fromStdString(motor);
    MetaTempo(QStringLiteral("comissao_faturamento"), motorMeta, motor + "/ComissaoMes/Faturamento", 5000);
    MetaTempo(QStringLiteral("comissao_recebimento"), motorMeta, motor + "/ComissaoMes/Recebimento", 10000);

    // The benchmarks run after this function has returned: banco is held by reference and must
    // outlive them, while the model is copied.
    const auto reg = [&banco](const std::string &nome, ModeloComissao m) {
        benchmark::RegisterBenchmark(nome.c_str(), [&banco, m](benchmark::State &st) { comissao(st, banco, m); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
    };
    reg(motor + "/ComissaoMes/Faturamento", ModeloComissao::Faturamento);
    reg(motor + "/ComissaoMes/Recebimento", ModeloComissao::Recebimento);
}

} // namespace

int main(int argc, char **argv) { return ExecutaProgramaLadoALado<Banco>(argc, argv, registra); }
