/*
 * Prepares the rows of a daily service report and computes its totals. MontaMonitoramentoServicos
 * first repairs sale links, then fills two temporary tables, one with services and revenue per day
 * and one with distinct objects per day, and returns the SELECT that joins them. The caller opens
 * that statement while the tables still exist and hands the dataset to ResumeMonitoramento, which
 * walks it once per total. The two day aggregates are kept apart so that joining orders to items
 * can't inflate the revenue.
 */
#include "sales/documento/MonitoramentoServicos.h"

#include "sales/documento/FracoesServico.h"
#include "sales/documento/VendasAnalise.h"

#include "frame/core/Conversoes.h"
#include "frame/db/DataSet.h"
#include "frame/db/Dialeto.h"
#include "frame/db/ErroBanco.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

namespace {

// The end is the last second of the final day, to suit the BETWEEN of both inserts, which includes
// its bounds.
ParametrosSql Periodo(const QDate &inicio, const QDate &fim)
{
    return {{QStringLiteral("ini"), QDateTime(inicio, QTime(0, 0))}, {QStringLiteral("fim"), QDateTime(fim, QTime(23, 59, 59))}};
}

// The period's finished orders that lost their sale link are repaired
// first; a failure is shown and the report goes on.
void RepararVinculoVenda(const QDate &inicio, const QDate &fim)
{
    // Only database errors are absorbed here; another exception leaves before any work table is
    // created.
    try {
        ReparaVinculoVendaServicos(inicio, fim);
    } catch (const ESqlErro &e) {
        MsgAlerta(MensagemParaUsuario(e));
    }
}

// Moves the dataset's cursor to the end, so the caller has to reposition it. A field that isn't in
// the dataset gives zero.
Currency Soma(TDataSet &ds, const char *campo)
{
    Currency s;
    TField *f = ds.FindField(QString::fromLatin1(campo));
    if (!f) return s;
    for (ds.First(); !ds.Eof(); ds.Next()) s += Currency::fromVariant(f->Value());
    return s;
}

} // namespace

std::pair<QDate, QDate> PeriodoMesAnalise(int ano, int mes)
{
    // Going back one day from the next month's first handles every month length: for February
    // 2024, 1 March less one day is 29 February.
    const QDate primeiro(ano, mes, 1);
    return {primeiro, primeiro.addMonths(1).addDays(-1)};
}

QString DiaMonitoramento(const QDate &dia)
{
    // An invalid date gives an empty text instead of a meaningless day and month.
    if (!dia.isValid()) return {};
    return QStringLiteral("%1/").arg(dia.day(), 2, 10, QLatin1Char('0')) + RetornarMes(dia.month()).left(3);
}

QString MontaMonitoramentoServicos(const ParametrosMonitoramentoServicos &par)
{
    RepararVinculoVenda(par.inicio, par.fim);
    const Dialeto &d = Dados().dialeto();
    // The base name is taken once, so both tables share it and differ only in their suffix.
    const QString base = SQL_NomeTabelaTemp();
    const QString t1 = base + QStringLiteral("table1"), t2 = base + QStringLiteral("table2");
    ParametrosSql p = Periodo(par.inicio, par.fim);
    QString filialItens, filialObjetos;
    if (!par.todasFiliais) {
        // EXISTS tests the branch without joining davpre, so a sale with several orders doesn't
        // repeat its items. The same parameter list serves both inserts, which is why each of them
        // gets a :codfil condition.
        filialItens = QStringLiteral(" AND EXISTS (SELECT 1 FROM davpre dp WHERE dp.nvenda = v.codigo AND dp.codfil = :codfil)");
        filialObjetos = QStringLiteral(" AND dp.codfil = :codfil");
        p.append({QStringLiteral("codfil"), SessaoAtual().codFilial});
    }
    const QString dia = d.soData(QStringLiteral("v.data"));

    SQL_Executa(Dialeto::criaTemporaria(t1, QStringLiteral("dia DATE, diascorridos INTEGER, servicos INTEGER, faturamento %1, "
                                                           "precomedio %1")
                                                .arg(Dialeto::tipoMoeda())));
    // the average price is 0 where the items' subtotals or quantities sum to 0
    const QString preco = QStringLiteral("CASE WHEN x.subtotal = 0 OR x.quant = 0 THEN 0 ELSE %1 END")
                              .arg(Dialeto::divide(QStringLiteral("x.faturamento"), QStringLiteral("x.quant")));
    // The running number follows each day's highest sale code. Sold quantities are negative in the
    // ledger, hence the sign change: quant -2 at 50 with descacres -10 gives a subtotal of 90. The
    // origin text must provide the aliases r and v used here.
    SQL_Executa(QStringLiteral("INSERT INTO %1 (dia, diascorridos, servicos, faturamento, precomedio) "
                               "SELECT x.dia, ROW_NUMBER() OVER (ORDER BY x.ultima), x.servicos, x.faturamento, %2 FROM "
                               "(SELECT %3 AS dia, MAX(v.codigo) AS ultima, COUNT(*) AS servicos, ABS(SUM(%4)) AS faturamento, "
                               "SUM(-r.quant) AS quant, SUM((-r.quant) * r.unitario + COALESCE(r.descacres, 0)) AS subtotal "
                               "FROM %5 JOIN estoque e ON e.codigo = r.codigo WHERE %6 AND e.tipo = '09' "
                               "AND v.data BETWEEN :ini AND :fim%7 GROUP BY %3) x")
                    .arg(t1, preco, dia, ValorVendaAnalise(), OrigemVendasAnalise(), CondicaoVendasAnalise(), filialItens),
                p);

    SQL_Executa(Dialeto::criaTemporaria(t2, QStringLiteral("dia DATE, objetos INTEGER")));
    // COUNT DISTINCT skips null itemse, so a day whose orders name no object gets 0, which the
    // final SELECT turns into null.
    SQL_Executa(QStringLiteral("INSERT INTO %1 (dia, objetos) SELECT %2, COUNT(DISTINCT dp.itemse) FROM davpre dp "
                               "JOIN venda v ON v.codigo = dp.nvenda WHERE v.cancelado IS NULL AND v.data BETWEEN :ini AND :fim%3 "
                               "GROUP BY %2")
                    .arg(t2, dia, filialObjetos),
                p);

    // a day without a serviced object keeps its line, with no count and no ticket
    return QStringLiteral("SELECT a.diascorridos, a.dia, NULLIF(b.objetos, 0) AS objetos, a.servicos, a.faturamento, a.precomedio, "
                          "%3 AS ticketmedio FROM %1 a LEFT JOIN %2 b ON b.dia = a.dia ORDER BY a.diascorridos")
        .arg(t1, t2, Dialeto::divide(QStringLiteral("a.faturamento"), QStringLiteral("b.objetos")));
}

ResumoMonitoramento ResumeMonitoramento(TDataSet &linhas, int diasUteis, Currency planejado)
{
    ResumoMonitoramento r;
    r.dias = linhas.RecordCount();
    r.objetos = Soma(linhas, "objetos");
    r.servicos = Soma(linhas, "servicos");
    r.faturamento = Soma(linhas, "faturamento");
    // The sums left the cursor past the last row.
    linhas.First();
    const Currency dias(r.dias);
    r.faturamentoPorServico = r.faturamento / r.servicos;
    r.faturamentoDiario = r.faturamento / dias;
    r.servicosPorDia = r.servicos / dias;
    r.objetosPorDia = r.objetos / dias;
    r.servicosPorObjeto = r.servicos / r.objetos;
    r.faturamentoPorObjeto = r.faturamento / r.objetos;
    if (diasUteis <= 0) return r;

    r.projecao = true;
    r.diasUteis = diasUteis;
    r.diasRestantes = diasUteis - r.dias;
    r.planejado = planejado;
    const Currency restantes(r.diasRestantes);
    // Adds the daily average for the remaining days to what was reached. With 1000 in 10 listed
    // days and 22 working days, 100 * 12 + 1000 gives 2200. If more days are listed than there are
    // working days, the projection falls below the actual figure.
    const auto projeta = [&](Currency v) { return v / dias * restantes + v; };
    r.objetosProjetados = projeta(r.objetos);
    r.faturamentoProjetado = projeta(r.faturamento);
    r.servicosProjetados = projeta(r.servicos);
    r.ticketProjetado = r.faturamentoProjetado / r.objetosProjetados;
    // Difference and percentage compare the revenue reached so far, not the projected one. Revenue
    // 1000 against a plan of 1500 gives -500 and 67 percent.
    r.diferenca = r.faturamento - planejado;
    r.percentualMeta = (r.faturamento * Currency(100) / planejado).rounded(0);
    return r;
}

QString TituloMonitoramento(const QDate &inicio, const QDate &fim, int mesProjecao)
{
    // A month outside 1 to 12, including the default 0, selects the title with the dates.
    if (mesProjecao >= 1 && mesProjecao <= 12)
        return QStringLiteral("Relatório de Monitoramento de Serviços no mês de ") + RetornarMes(mesProjecao);
    return QStringLiteral("Relatório de Monitoramento de Serviços entre ") + inicio.toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral(" a ") + fim.toString(QStringLiteral("dd/MM/yyyy"));
}
