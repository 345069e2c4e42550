// Stock returns without a sale (goods back from a customer or out to a
// supplier, typed line by line), the list of returns of a period, and the
// change of a return's customer or salesperson with its log. The return
// records themselves are the customer returns' (devoluc).
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

struct LinhaDevolucaoEstoque
{
    int codprod = 0;
    QString nome, un;
    Currency quant, unitario;
};

// Writes a stock return inside the caller's transaction: each line posted as
// "DV" to the store (+quantity for "C", a customer's return; -quantity for
// "F", a return to the supplier) and the header in position "F". The number
// given, else the next of the counter "DEVOLUC"; the number written.
int GravaDevolucaoEstoque(const QString &op, const QDate &emissao, int resp, const QList<LinhaDevolucaoEstoque> &linhas,
                          int numero = 0);

// A stock return as the register shows it; false when there is none.
struct DevolucaoEstoque
{
    int codigo = 0, resp = 0;
    QString op, nomeResp;
    QDate emissao;
    Currency valor;
    QList<LinhaDevolucaoEstoque> linhas;
};
bool LeDevolucaoEstoque(int numero, DevolucaoEstoque &d);

// The returns of a period (emission dates, inclusive), the current branch's
// only when queries are restricted to it: the statement and its parameters.
QString SqlDevolucoesPeriodo();
QList<QPair<QString, QVariant>> ParametrosDevolucoesPeriodo(const QDate &inicio, const QDate &fim);

// The change of a return's customer or salesperson.
struct LogDevolucao
{
    QString registro;   // "C" customer, "V" salesperson
    QDateTime dtHora;
    int anterior = 0, atual = 0, usuario = 0;
    QString nomeUsuario;
};
struct ClienteVendedorDevolucao
{
    int resp = 0, funario = 0;
    QList<LogDevolucao> log;
};
bool LeClienteVendedorDevolucao(int numero, ClienteVendedorDevolucao &d);
// In one transaction: the salesperson (when `comVendedor` and it differs),
// the customer (when it differs), a log row for each, and the return's
// credit moved to `resp` when anything changed. True when something changed.
bool AlteraClienteVendedorDevolucao(int numero, int resp, bool comVendedor, int funario);
