// Saving a wholesale order of 1 000 items of different products (the stock
// of each posted, the receivables written) in a register of 100 000
// products, beside the rows such a save adds written bare ("raw": the order
// header, one ledger line per item, the three receivables), and loading the
// order back; on SQLite and, when ORVAN_BENCH_DATABASE names a PostgreSQL
// server, there too. The counter "linhas/s" gives the rate; goals: within 3x
// of the bare rows, 5 000 item lines/s saved on SQLite, 2 000/s on
// PostgreSQL.
#include "sales/documento/Carga.h"
#include "sales/documento/Gravacao.h"
#include "sales/documento/Receber.h"
#include "sales/documento/Venda.h"

#include "bench/common/EsquemaBench.h"
#include "bench/common/ExecucaoBench.h"
#include "bench/common/LadoALado.h"
#include "frame/config/Config.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QCoreApplication>

namespace {

constexpr int kProdutos = 100000;
constexpr int kItens = 1000;

// A fresh database with the schema, the products and one customer, made current.
struct Banco : BancoComEsquema
{
    bool abre(bool postgres)
    {
        if (!BancoComEsquema::abre(postgres, QStringLiteral("vendas"))) return false;
        SQL_IniciaTransacao();
        for (int ini = 1; ini <= kProdutos; ini += 500) {
            QStringList v;
            for (int i = ini; i < ini + 500 && i <= kProdutos; ++i) v << QStringLiteral("(%1, 'PRODUTO', '00', 'UN', 2, 5, 'A')").arg(i);
            SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, un, custo, venda, situacao) VALUES ") + v.join(u','));
        }
        SQL_Executa(QStringLiteral("INSERT INTO cliente (codigo, nome, cpfcgc, posicao) VALUES (1, 'CLIENTE', '1', 'A')"));
        SQL_ConfirmaTransacao();
        SQL_Executa(QStringLiteral("ANALYZE"));
        return true;
    }
};

void sessao(Banco &banco) { banco.ativa(); }

// The products of item i: spread over the register, each once per order.
int produto(int i) { return 1 + (i * 97) % kProdutos; }

void montaPedido()
{
    ve_NovaVenda();
    ve_CarregaCliente(1);
    ve_Venda().operacao = QStringLiteral("PE");
    ve_Venda().nParcelas = 3;
    for (int i = 0; i < kItens; ++i) {
        ve_ItemSemChecagem = true;
        ve_IncluiItem(produto(i), QStringLiteral("PRODUTO"), QStringLiteral("UN"), QStringLiteral("T"), Currency(1), Currency(1), 0, 0,
                      Currency(5), Currency(5), QStringLiteral("$"), Currency(0), false, QString(), 0);
    }
    ve_AtualizaTotais();
}

int gravaPedido()
{
    SQL_IniciaTransacao();
    const int codigo = ve_GravaPedido();
    GerarParcelasCarteira();
    IncluirReceberPedido(codigo, ve_Venda().codOff, DoctoReceberPedido(QString(), ve_Venda().codOff), 1, 0, 1);
    SQL_ConfirmaTransacao();
    return codigo;
}

void gravacao(benchmark::State &state, Banco &banco)
{
    sessao(banco);
    for (auto _ : state) {
        state.PauseTiming();
        montaPedido();
        state.ResumeTiming();
        benchmark::DoNotOptimize(gravaPedido());
    }
    state.counters["linhas/s"] = benchmark::Counter(double(kItens) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void carga(benchmark::State &state, Banco &banco)
{
    sessao(banco);
    montaPedido();
    const int codigo = gravaPedido();
    for (auto _ : state) {
        ve_CarregaPedido(codigo);
        benchmark::DoNotOptimize(ve_Venda().itens.size());
    }
    state.counters["linhas/s"] = benchmark::Counter(double(kItens) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// The rows the save adds, bound one by one as the program binds them.
void bruto(benchmark::State &state, Banco &banco)
{
    sessao(banco);
    static int doc = 900000;
    const QDateTime agora = QDateTime::currentDateTime();
    const auto moeda = [](int v) { return QVariant::fromValue(Currency(v)); };
    for (auto _ : state) {
        ++doc;
        SQL_IniciaTransacao();
        SQL_Executa(QStringLiteral("INSERT INTO venda (codigo, codoff, data, resp, valor, descacres, codfil, flagvnd, condicao, obs, "
                                   "codsup) VALUES (:c, :off, :data, :resp, :valor, :da, :fil, :flag, :cond, :obs, :sup)"),
                    {{QStringLiteral("c"), doc}, {QStringLiteral("off"), doc}, {QStringLiteral("data"), agora},
                     {QStringLiteral("resp"), 1}, {QStringLiteral("valor"), moeda(5000)}, {QStringLiteral("da"), moeda(0)},
                     {QStringLiteral("fil"), 1}, {QStringLiteral("flag"), QStringLiteral("PE")}, {QStringLiteral("cond"), QString()},
                     {QStringLiteral("obs"), QString()}, {QStringLiteral("sup"), 0}});
        for (int i = 0; i < kItens; ++i)
            SQL_Executa(QStringLiteral("INSERT INTO razaloja (codigo, data, movto, processo, quant, saldo, unitario, descacres, coduser, "
                                       "custo, codfil, info, tipo, lote) VALUES (:codigo, :data, :movto, :processo, :quant, :saldo, "
                                       ":unitario, :descacres, :coduser, :custo, :codfil, :info, :tipo, :lote)"),
                        {{QStringLiteral("codigo"), produto(i)},
                         {QStringLiteral("data"), agora},
                         {QStringLiteral("movto"), QStringLiteral("VE")},
                         {QStringLiteral("processo"), QString::number(doc)},
                         {QStringLiteral("quant"), moeda(-1)},
                         {QStringLiteral("saldo"), moeda(-1)},
                         {QStringLiteral("unitario"), moeda(5)},
                         {QStringLiteral("descacres"), moeda(0)},
                         {QStringLiteral("coduser"), 1},
                         {QStringLiteral("custo"), moeda(2)},
                         {QStringLiteral("codfil"), 1},
                         {QStringLiteral("info"), QString()},
                         {QStringLiteral("tipo"), QStringLiteral("L")},
                         {QStringLiteral("lote"), QVariant()}});
        for (int k = 1; k <= 3; ++k)
            SQL_Executa(QStringLiteral("INSERT INTO receber (codigo, docto, resp, posicao, parcela, emissao, vencto, valor, valorab, "
                                       "dtstatus, processo, useratu, taxa, codfil) VALUES (:c, :d, 1, 'AB', :p, :em, :ve, :v, :v2, "
                                       ":t, :proc, 1, 0, 1)"),
                        {{QStringLiteral("c"), doc * 10 + k}, {QStringLiteral("d"), QString::number(doc)},
                         {QStringLiteral("p"), QString::number(k)}, {QStringLiteral("em"), agora},
                         {QStringLiteral("ve"), agora.addDays(30 * k)}, {QStringLiteral("v"), moeda(1666)},
                         {QStringLiteral("v2"), moeda(1666)}, {QStringLiteral("t"), agora}, {QStringLiteral("proc"), doc}});
        SQL_ConfirmaTransacao();
    }
    state.counters["linhas/s"] = benchmark::Counter(double(kItens) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void registra(const std::string &motor, Banco &banco)
{
    RegistraNoBancoBench(motor + "/Pedido1000/gravacao", banco, gravacao);
    RegistraNoBancoBench(motor + "/Pedido1000/raw", banco, bruto);
    RegistraNoBancoBench(motor + "/Pedido1000Carga/carga", banco, carga);
}

} // namespace

int main(int argc, char **argv) { return ExecutaProgramaLadoALado<Banco>(argc, argv, registra); }
