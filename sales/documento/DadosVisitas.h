// The visit plans of the salespeople (at_visita and its customers in
// at_visitai, with status A open, V visited, E made into an order).
#pragma once

#include "frame/db/DataSet.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// The plan.
void at_AbreVisita(int codigo, TQuery &h);
// The plan's customers with their names, by name.
void at_ClientesDaVisita(int codigo, TQuery &i);
// Removes the plan's customers (the save writes them again).
void at_ExcluiClientesDaVisita(int codigo);
// Removes the plan's row (the save writes it again).
void at_ExcluiCabecalhoVisita(int codigo);
// The name of a code of the register `tabela` (named by the program).
void at_NomeDoCadastroVisita(const QString &tabela, int codigo, TQuery &q);
// The plan cancelled ('C').
void at_CancelaVisita(int codigo);
// Takes the customer out of the plan; the rows removed.
int at_RetiraClienteDaVisita(int visita, int cliente);
// The number of the plan's customers by status.
void at_StatusDaVisita(int codigo, TQuery &c);
// The plan's customers as its detail report shows them, by status and name.
void at_DetalheDaVisita(int codigo, TQuery &q);

// The customer filter of the entry screen, one piece per selection, kept
// for the run: every value is a bound parameter of the statement.
struct FiltroVisita
{
    int vendedor = 0, rota = 0, cidade = 0, segmento = 0, produto = 0;
    QDate analiseIni, analiseFim;
    int receber = 0;   // 0 all, 1 up to date, 2 in arrears
    int carencia = 0;
    // " WHERE 1=1 " and the pieces, with their parameters.
    QString Condicao(QList<QPair<QString, QVariant>> &params) const;
};
// The customers the filter selects (code, name): all by name, or only `cliente`.
void at_ClientesDoFiltroVisita(const FiltroVisita &f, TQuery &q, int cliente = 0);

struct ClienteVisita
{
    int cliente = 0;
    QDate prevista, visitada;
    QString status;  // empty: "A"
    QString obs;
};

struct Visita
{
    int codigo = 0;  // 0: a new plan takes the next number
    QString nome;
    QDate emissao;   // invalid: today
    QString posicao;
    int rota = 0, vendedor = 0;
    QDate inicio, fim;
    QList<ClienteVisita> clientes;
};

// Writes the plan and its customers whole (an existing plan is rewritten),
// in one transaction, at the session's branch and user; its number.
int at_GravaVisita(const Visita &v);
