// "Pedidos Faturados": the wholesale orders invoiced in a period (by the
// date of their position) with discount, total and payment split, and the
// count and total of the open and cancelled orders of the same period.
// Widget-free: the screen fills the parameters and prints.
#pragma once

#include "sales/documento/VendasAnalise.h"

#include <QDate>
#include <QStringList>

// "Filtro:" in screen order.
QStringList OpcoesFiltroPedidosFaturados();

struct ParametrosPedidosFaturados
{
    QDate inicio, fim;
    QString filtro = QStringLiteral("Nenhum");
    qint64 codigo = 0;
    QString nomeFiltro;
};

struct PosicaoPedidos
{
    int abertos = 0, cancelados = 0;
    Currency totalAbertos, totalCancelados;
};

QString ValidaPeriodoPedidosFaturados(const QDate &inicio, const QDate &fim);
// One row per invoiced order, by branch name and sale code.
ClausulaSql ConsultaPedidosFaturados(const ParametrosPedidosFaturados &par);
// The open and cancelled orders of the same period and filter.
PosicaoPedidos PosicaoPedidosFaturados(const ParametrosPedidosFaturados &par);
// count + " Pedido(s) Totalizando R$ " + total, "--" without any.
QString TextoPosicaoPedidos(int quantidade, Currency total);
QString TituloPedidosFaturados(const ParametrosPedidosFaturados &par);
