// Saving a wholesale order of 1 000 items of different products (the stock
// of each posted, the receivables written) in a register of 100 000
// products and 100 000 customers, each product with its balance row and
// three earlier ledger lines, beside the same writes done bare through
// QSqlQuery, each statement prepared once ("raw": the order's two header
// rows, per item its balance row moved and its ledger line, the three
// receivables), and loading the order back; on SQLite and, when
// ORVAN_BENCH_DATABASE names a PostgreSQL server, there too. The counter
// "linhas/s" gives the rate; goals: within 3x of the bare writes, 5 000
// item lines/s saved on SQLite, 2 000/s on PostgreSQL.
#include "sales/documento/Carga.h"
#include "sales/documento/Gravacao.h"
#include "sales/documento/Receber.h"
#include "sales/documento/Venda.h"
#include "stock/posting/RotinasEstoque.h"

#include "bench/common/EsquemaBench.h"
#include "bench/common/ExecucaoBench.h"
#include "bench/common/LadoALado.h"
#include "frame/config/Config.h"
#include "frame/db/Executor.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>

namespace {

constexpr int kProdutos = 100000;
constexpr int kClientes = 100000;
constexpr int kItens = 1000;
constexpr int kLinhasAnteriores = 3;

// A fresh database with the schema and a firm's registers (InsereCadastrosDeFirmaBench), made current.
struct Banco : BancoComEsquema
{
    bool abre(bool postgres)
    {
        if (!BancoComEsquema::abre(postgres, QStringLiteral("vendas"))) return false;
        SQL_IniciaTransacao();
        InsereCadastrosDeFirmaBench(kProdutos, kClientes);
        // a ledger that has run for a while: every product's earlier lines
        // (purchases of the year before), so that the order's lines go where
        // a firm's go, among each product's own, from the first repetition
        InsereEmLotesBench(kProdutos * kLinhasAnteriores,
                           QStringLiteral("INSERT INTO razaloja (codigo, data, movto, processo, quant, saldo, unitario, descacres, coduser, "
                                          "custo, codfil, tipo) VALUES "),
                           [](int i) {
                               const int p = 1 + (i - 1) % kProdutos, n = 1 + (i - 1) / kProdutos;
                               return QStringLiteral("(%1, '2025-%2-10 09:00:00', 'CO', 'H%3', 10, %4, 2, 0, 1, 2, 1, 'L')")
                                   .arg(p)
                                   .arg(n * 3, 2, 10, QLatin1Char('0'))
                                   .arg(i)
                                   .arg(10 * n);
                           });
        // and each product's balance row in the branch, as the ledger left it
        SQL_Executa(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd, dt, assinatura) SELECT codigo, 1, %1, 0, :dt, %2 "
                                   "FROM estoque")
                        .arg(10 * kLinhasAnteriores)
                        .arg(SQL_SeloSaldo(QStringLiteral("codigo"), QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("2025"),
                                           QString::number(10 * kLinhasAnteriores), QStringLiteral("0"))),
                    {{QStringLiteral("dt"), QDateTime(QDate(2025, 9, 10), QTime(9, 0))}});
        SQL_ConfirmaTransacao();
        // the server's upkeep (autovacuum) done, as on a firm's server, so that it does not run inside the timings
        SQL_Executa(postgres ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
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

// The rows the save adds, written bare: one statement prepared once for
// each table through QSqlQuery, its values bound by position as the engine
// takes them; on PostgreSQL an item's balance row and its ledger line in
// one statement, as the save sends them.
void bruto(benchmark::State &state, Banco &banco)
{
    sessao(banco);
    static int doc = 900000;
    const Motor m = banco.dados->motor();
    const auto valor = [m](const QVariant &v) { return db_interno::ValorParaBind(m, v); };
    const auto moeda = [&valor](int v) { return valor(QVariant::fromValue(Currency(v))); };
    const QVariant agora = valor(QDateTime::currentDateTime());
    const auto prepara = [&banco](const char *sql) {
        auto q = std::make_unique<QSqlQuery>(banco.dados->dbConnect());
        if (!q->prepare(QString::fromUtf8(sql))) qFatal("raw: %s", qPrintable(q->lastError().text()));
        return q;
    };
    const auto executa = [](QSqlQuery &q) {
        if (!q.exec()) qFatal("raw: %s", qPrintable(q.lastError().text()));
    };
    const auto cabecalho = prepara("INSERT INTO venda (codigo, codoff, data, resp, valor, descacres, codfil, flagvnd, condicao, obs, "
                                   "codsup) VALUES (?, ?, ?, 1, ?, ?, 1, 'PE', NULL, NULL, 0)");
    const auto pedido = prepara("INSERT INTO at_pedido (codigo, coduser, dtstatus, posicao, entrega, estoque, pagtodn, frete, entrada, "
                                "parcela) VALUES (?, 1, ?, 'A', 'N', 'L', '1', 0, 0, 0)");
    const auto saldo = prepara("UPDATE estqt SET qtl = COALESCE(qtl, 0) + ?, dt = ?, assinatura = ? WHERE codprod = ? AND codfil = 1 "
                               "AND lote IS NULL");
    const auto razao = prepara("INSERT INTO razaloja (codigo, data, movto, processo, quant, saldo, unitario, descacres, coduser, custo, "
                               "codfil, info, tipo, lote) VALUES (?, ?, 'VE', ?, ?, ?, ?, ?, 1, ?, 1, NULL, 'L', NULL)");
    const bool postgres = m == Motor::PostgreSQL;
    const auto item = postgres ? prepara("WITH u AS (UPDATE estqt SET qtl = COALESCE(qtl, 0) + ?, dt = ?, assinatura = ? WHERE codprod = ? "
                                         "AND codfil = 1 AND lote IS NULL RETURNING qtl) INSERT INTO razaloja (codigo, data, movto, "
                                         "processo, quant, saldo, unitario, descacres, coduser, custo, codfil, info, tipo, lote) SELECT ?, "
                                         "?, 'VE', ?, ?, u.qtl, ?, ?, 1, ?, 1, NULL, 'L', NULL FROM u")
                               : nullptr;
    const auto receber = prepara("INSERT INTO receber (codigo, docto, resp, posicao, parcela, emissao, vencto, valor, valorab, "
                                 "dtstatus, processo, useratu, taxa, codfil) VALUES (?, ?, 1, 'AB', ?, ?, ?, ?, ?, ?, ?, 1, 0, 1)");
    const QVariant total = moeda(5000), zero = moeda(0), menosUm = moeda(-1), cinco = moeda(5), dois = moeda(2), parcela = moeda(1666);
    QList<QVariant> vencimentos;
    for (int k = 1; k <= 3; ++k) vencimentos << valor(QDateTime::currentDateTime().addDays(30 * k));
    for (auto _ : state) {
        ++doc;
        const QString processo = QString::number(doc);
        SQL_IniciaTransacao();
        cabecalho->bindValue(0, doc);
        cabecalho->bindValue(1, doc);
        cabecalho->bindValue(2, agora);
        cabecalho->bindValue(3, total);
        cabecalho->bindValue(4, zero);
        executa(*cabecalho);
        pedido->bindValue(0, doc);
        pedido->bindValue(1, agora);
        executa(*pedido);
        for (int i = 0; i < kItens; ++i) {
            if (item) {
                int n = 0;
                for (const QVariant &v : {menosUm, agora, QVariant(QStringLiteral("%1.1.1").arg(produto(i))), QVariant(produto(i)),
                                          QVariant(produto(i)), agora, QVariant(processo), menosUm, cinco, zero, dois})
                    item->bindValue(n++, v);
                executa(*item);
                continue;
            }
            saldo->bindValue(0, menosUm);
            saldo->bindValue(1, agora);
            saldo->bindValue(2, QStringLiteral("%1.1.1").arg(produto(i)));
            saldo->bindValue(3, produto(i));
            executa(*saldo);
            razao->bindValue(0, produto(i));
            razao->bindValue(1, agora);
            razao->bindValue(2, processo);
            razao->bindValue(3, menosUm);
            razao->bindValue(4, menosUm);
            razao->bindValue(5, cinco);
            razao->bindValue(6, zero);
            razao->bindValue(7, dois);
            executa(*razao);
        }
        for (int k = 1; k <= 3; ++k) {
            receber->bindValue(0, doc * 10 + k);
            receber->bindValue(1, processo);
            receber->bindValue(2, QString::number(k));
            receber->bindValue(3, agora);
            receber->bindValue(4, vencimentos[k - 1]);
            receber->bindValue(5, parcela);
            receber->bindValue(6, parcela);
            receber->bindValue(7, agora);
            receber->bindValue(8, doc);
            executa(*receber);
        }
        SQL_ConfirmaTransacao();
    }
    state.counters["linhas/s"] = benchmark::Counter(double(kItens) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void registra(const std::string &motor, Banco &banco)
{
    const QString motorMeta = QString::fromStdString(motor);
    MetaRazao(QStringLiteral("pedido1000"), motorMeta, motor + "/Pedido1000/gravacao", motor + "/Pedido1000/raw", 3);
    MetaTaxa(QStringLiteral("pedido1000_linhas"), motorMeta, motor + "/Pedido1000/gravacao", motor == "sqlite" ? 5000 : 2000, motor + "/Pedido1000/raw", "linhas/s");

    RegistraNoBancoBench(motor + "/Pedido1000/gravacao", banco, gravacao);
    RegistraNoBancoBench(motor + "/Pedido1000/raw", banco, bruto);
    RegistraNoBancoBench(motor + "/Pedido1000Carga/carga", banco, carga);
}

} // namespace

int main(int argc, char **argv) { return ExecutaProgramaLadoALado<Banco>(argc, argv, registra); }
