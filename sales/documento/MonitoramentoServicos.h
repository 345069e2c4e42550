// The daily monitoring of the service business: per day of a period the
// serviced objects (vehicles or animals), the service items sold and their
// revenue, with the month projected over its working days against a
// planned value. Widget-free: the screen fills the parameters, opens the
// statement and prints the rows with the summary computed here.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <utility>

class TDataSet;

struct ParametrosMonitoramentoServicos
{
    QDate inicio, fim;          // whole days
    bool todasFiliais = false;  // multi-analysis: every branch's service orders
};

// The month `mes` of `ano`, from its first day to its last.
std::pair<QDate, QDate> PeriodoMesAnalise(int ano, int mes);

// "dd/" and the first three letters of the month's name ("05/Mar").
QString DiaMonitoramento(const QDate &dia);

// Repairs the sale link of the period's finished service orders, then
// builds the two work tables ("table1": day, running number, services,
// revenue, average price; "table2": day, distinct serviced objects) and
// returns the statement of the report rows: diascorridos, dia, objetos
// (empty on a day without a serviced object), servicos, faturamento,
// precomedio and ticketmedio (empty where there is no object), by day.
QString MontaMonitoramentoServicos(const ParametrosMonitoramentoServicos &par);

// The sums over the report rows and, with working days, the month's
// projection.
struct ResumoMonitoramento
{
    int dias = 0;               // days listed
    Currency objetos, servicos, faturamento;
    Currency faturamentoPorServico, faturamentoDiario, servicosPorDia, objetosPorDia, servicosPorObjeto,
        faturamentoPorObjeto;

    bool projecao = false;
    int diasUteis = 0;
    int diasRestantes = 0;      // working days less the days listed; may be negative
    Currency planejado;
    Currency objetosProjetados, faturamentoProjetado, servicosProjetados, ticketProjetado;
    Currency diferenca;         // revenue less the planned value
    Currency percentualMeta;    // revenue over the planned value, in percent
};

// Totals of the rows (the dataset is back on its first row afterwards);
// `diasUteis` above 0 adds the projection.
ResumoMonitoramento ResumeMonitoramento(TDataSet &linhas, int diasUteis = 0, Currency planejado = {});

// "Relatório de Monitoramento de Serviços no mês de <month>" with the
// projection, else "... entre <start> a <end>".
QString TituloMonitoramento(const QDate &inicio, const QDate &fim, int mesProjecao = 0);
