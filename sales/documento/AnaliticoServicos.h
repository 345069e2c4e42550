// The analytic report of the service orders: one line per open or finished
// service item of the period's orders, with its two execution fractions
// (team, forecast end) and a status from the promised time. Widget-free: the
// screen fills the parameters and prints the rows of the statement returned.
#pragma once

#include "sales/documento/VendasAnalise.h"

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>

// "Status" in screen order: "Todos", then one option per status letter.
QStringList OpcoesStatusServicos();
// The letter an option keeps ("I", "C", "F", "A", "E"); empty for "Todos".
QString LetraStatusServicos(const QString &opcao);

// What the status of one item is computed from.
struct ExecucaoServico
{
    int funario1 = 0, funario2 = 0;          // executors, 0 for none
    QDateTime inicio1, fim1, inicio2, fim2;  // invalid where not recorded
    bool duracao1 = false, duracao2 = false; // the product has a standard duration for the fraction
    QDateTime previsto;                      // the order's promised time; invalid when none
};

// "I" not started, "C" concluded, "F" in progress, "A" alert (15 minutes or
// less to the promised time), "E" late, at the moment `agora`.
QChar StatusServico(const ExecucaoServico &x, const QDateTime &agora);

struct ParametrosAnaliticoServicos
{
    QDate inicio, fim;
    qint64 cliente = 0, funario = 0, servico = 0, modelo = 0;  // 0: every one
    QString status = QStringLiteral("Todos");
    bool todasFiliais = false;
    QDateTime agora;                                           // the status moment; now when invalid
};

// Fills a work table with the lines and returns the statement of those
// the status filter keeps, by order code.
QString MontaAnaliticoServicos(const ParametrosAnaliticoServicos &par);

// The fraction labels: the settings SeFracao1 / SeFracao2, or "1" and "2".
QString RotuloFracaoServico(int fracao);
