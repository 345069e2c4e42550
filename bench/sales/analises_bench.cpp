// The sales analyses over a year of 200 000 stock ledger rows (20 000 sales
// of 5 000 products to 2 000 of 5 000 customers, 2 000 returns): the items sold of one
// month (the analysis, and the report by customer with the last purchase),
// the customers who bought in January and February and not in March,
// the sales performance by customer over a month and over the year,
// and the yearly follow-up by customer, each from its work tables to the
// rows read; on SQLite and, when ORVAN_BENCH_DATABASE names a PostgreSQL
// server, there too. Goals: items sold of a month under 2 s, performance by
// customer under 2 s (the report under 2 s as well), the customers without sales under 3 s,
// the yearly follow-up by customer under 3 s.
#include "sales/documento/ClientesSemMovimento.h"
#include "sales/documento/DesempenhoVendas.h"
#include "sales/documento/RelatItensVendidos.h"
#include "sales/documento/VendasAnalise.h"

#include "bench/common/EsquemaBench.h"
#include "bench/common/ExecucaoBench.h"
#include "bench/common/LadoALado.h"
#include "frame/config/Config.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QCoreApplication>

namespace {

constexpr int kProdutos = 5000;
constexpr int kClientes = 2000;     // who buy
constexpr int kCadastrados = 5000;  // in the register
constexpr int kVendas = 20000;
constexpr int kDevolucoes = 2000;
constexpr int kAno = 2025;

// The day of sale s, spread over the year.
QDateTime Quando(int s) { return QDateTime(QDate(kAno, 1, 1).addDays(s % 365), QTime(8 + s % 12, s % 60)); }

QString Texto(const QDateTime &d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

struct Banco : BancoComEsquema
{
    bool abre(bool postgres)
    {
        if (!BancoComEsquema::abre(postgres, QStringLiteral("analises"))) return false;
        SQL_IniciaTransacao();
        InsereEmLotesBench(20, QStringLiteral("INSERT INTO grupo (codigo, nome) VALUES "),
                           [](int i) { return QStringLiteral("(%1, 'GRUPO %1')").arg(i); });
        InsereEmLotesBench(200, QStringLiteral("INSERT INTO subgrupo (codigo, nome, grupo) VALUES "),
                           [](int i) { return QStringLiteral("(%1, 'SUBGRUPO %1', %2)").arg(i).arg(1 + i % 20); });
        InsereEmLotesBench(kProdutos, QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, un, custo, venda, situacao, subgrupo) VALUES "),
                           [](int i) { return QStringLiteral("(%1, 'PRODUTO %1', '00', 'UN', 2, 5, 'A', %2)").arg(i).arg(1 + i % 200); });
        InsereEmLotesBench(kCadastrados, QStringLiteral("INSERT INTO cliente (codigo, nome, cpfcgc, posicao) VALUES "),
                           [](int i) { return QStringLiteral("(%1, 'CLIENTE %1', '%1', 'A')").arg(i); });
        InsereEmLotesBench(kVendas, QStringLiteral("INSERT INTO venda (codigo, codoff, data, resp, valor, descacres, codfil, flagvnd) VALUES "),
                           [](int s) {
                               return QStringLiteral("(%1, %1, '%2', %3, 45, -5, 1, 'CF')").arg(s).arg(Texto(Quando(s))).arg(1 + s % kClientes);
                           });
        // 18 000 sales of ten items and 2 000 of nine: 198 000 rows
        int linha = 0;
        QStringList v;
        auto descarrega = [&v] {
            if (v.isEmpty()) return;
            SQL_Executa(QStringLiteral("INSERT INTO razaloja (codigo, data, movto, processo, quant, unitario, descacres, custo, coduser, "
                                       "codfil) VALUES ") + v.join(QLatin1Char(',')));
            v.clear();
        };
        for (int s = 1; s <= kVendas; ++s) {
            const int itens = s <= 18000 ? 10 : 9;
            for (int i = 0; i < itens; ++i, ++linha) {
                v << QStringLiteral("(%1, '%2', 'VE', '%3', -1, 5, 0, 2, 1, 1)")
                         .arg(1 + (linha * 7) % kProdutos)
                         .arg(Texto(Quando(s)))
                         .arg(s);
                if (v.size() == 500) descarrega();
            }
        }
        descarrega();
        InsereEmLotesBench(kDevolucoes, QStringLiteral("INSERT INTO devoluc (codigo, data, emissao, resp, valor, descacres, coduser, posicao, codfil, nvenda) VALUES "),
                           [](int d) {
                               const QString q = Texto(Quando(d * 10).addDays(1));
                               return QStringLiteral("(%1, '%2', '%2', %3, 5, 0, 1, 'F', 1, %4)").arg(d).arg(q).arg(1 + (d * 10) % kClientes).arg(d * 10);
                           });
        InsereEmLotesBench(kDevolucoes, QStringLiteral("INSERT INTO razaloja (codigo, data, movto, processo, quant, unitario, descacres, custo, coduser, codfil) VALUES "),
                           [](int d) { return QStringLiteral("(%1, '%2', 'DV', '%3', 1, 5, 0, 2, 1, 1)").arg(1 + d % kProdutos).arg(Texto(Quando(d * 10).addDays(1))).arg(d); });
        SQL_ConfirmaTransacao();
        SQL_Executa(QStringLiteral("ANALYZE"));
        return true;
    }
};

int Conta(const QString &sql, const ParametrosSql &params = {})
{
    TQuery q;
    SQL_Consulta(sql, params, &q);
    return q.RecordCount();
}

// One statement per iteration; its row count goes into the "linhas" counter.
int itensVendidos()
{
    ParametrosItensVendidos par;
    par.inicio = QDateTime(QDate(kAno, 3, 1), QTime(0, 0));
    par.fim = QDateTime(QDate(kAno, 3, 31), QTime(23, 59));
    const ItensVendidos iv = PesquisaItensVendidos(par);
    return Conta(iv.resultado.texto, iv.resultado.params);
}

// The items sold report of March grouped by customer, with the last purchase.
int relatItensVendidos()
{
    ParametrosRelatItens par;
    par.inicio = QDate(kAno, 3, 1);
    par.fim = QDate(kAno, 3, 31);
    par.agrupamento = AgrupamentoRelatItens::Cliente;
    par.ultimaCompra = true;
    const RelatItensVendidos r = PesquisaRelatItensVendidos(par);
    return Conta(r.resultado.texto, r.resultado.params);
}

int clientesSemMovto()
{
    ParametrosClientesSemMovto par;
    par.ativoIni = QDate(kAno, 1, 1);
    par.ativoFim = QDate(kAno, 2, 28);
    par.avaliaIni = QDate(kAno, 3, 1);
    par.avaliaFim = QDate(kAno, 3, 31);
    const ClausulaSql c = SqlClientesSemMovto(par);
    return Conta(c.texto, c.params);
}

// The performance by customer over March or over the whole year.
int desempenho(bool ano)
{
    ParametrosDesempenho par = ParametrosAnoDesempenho(kAno);
    if (!ano) {
        par.inicio = QDateTime(QDate(kAno, 3, 1), QTime(0, 0));
        par.fim = QDateTime(QDate(kAno, 3, 31), QTime(23, 59));
        par.creditoDoPeriodo = false;
    }
    par.agrupamento = AgrupamentoDesempenho::Clientes;
    const QString t = MontaAnDesemp(par);
    TotaisPeriodoDesempenho(t);
    const ClausulaSql r = ResultadoDesempenho(par, t, false, true);
    return Conta(r.texto, r.params);
}

int acompanhamento()
{
    ParametrosDesempenho par = ParametrosAnoDesempenho(kAno);
    par.agrupamento = AgrupamentoDesempenho::Clientes;
    const AcompanhamentoAnual a = MontaAcompanhamentoAnual(par);
    const int linhas = Conta(a.principal);
    Conta(a.total);
    return linhas;
}

void registra(const std::string &motor, Banco &banco)
{
    const QString motorMeta = QString::fromStdString(motor);
    MetaTempo(QStringLiteral("itens_vendidos_mes"), motorMeta, motor + "/Analises200k/itensVendidosMes", 2000);
    MetaTempo(QStringLiteral("relatorio_itens_vendidos_mes"), motorMeta, motor + "/Analises200k/relatItensVendidosMesClientes", 2000);
    MetaTempo(QStringLiteral("desempenho_clientes_mes"), motorMeta, motor + "/Analises200k/desempenhoClientesMes", 2000);
    MetaTempo(QStringLiteral("clientes_sem_vendas"), motorMeta, motor + "/Analises200k/clientesSemMovto5k", 3000);
    MetaTempo(QStringLiteral("acompanhamento_anual"), motorMeta, motor + "/Analises200k/acompanhamentoAnualClientes", 3000);

    const auto reg = [&banco](const std::string &nome, int (*consulta)()) {
        benchmark::RegisterBenchmark(nome.c_str(), [&banco, consulta](benchmark::State &st) {
            banco.ativa();
            int linhas = 0;
            for (auto _ : st)
                linhas = consulta();
            st.counters["linhas"] = linhas;
        })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
    };
    reg(motor + "/Analises200k/itensVendidosMes", itensVendidos);
    reg(motor + "/Analises200k/relatItensVendidosMesClientes", relatItensVendidos);
    reg(motor + "/Analises200k/clientesSemMovto5k", clientesSemMovto);
    reg(motor + "/Analises200k/desempenhoClientesMes", [] { return desempenho(false); });
    reg(motor + "/Analises200k/desempenhoClientesAno", [] { return desempenho(true); });
    reg(motor + "/Analises200k/acompanhamentoAnualClientes", acompanhamento);
}

} // namespace

int main(int argc, char **argv) { return ExecutaProgramaLadoALado<Banco>(argc, argv, registra); }
