// "Clientes Ativos": the customers who bought in a period ranked by their
// net purchase value, the N best kept, and the four detail views over the
// ranking's work tables (the customer's sales, the items he bought and the
// demand analyses of him and of every active customer). Widget-free: the
// screen fills the parameters and opens the statements returned.
#pragma once

#include "sales/documento/VendasAnalise.h"

#include <QDateTime>
#include <QStringList>

// "Filtro:" as the settings offer it ("Vendedor" with wholesale mode or
// retail sales with a seller, "Rota" with wholesale mode).
QStringList OpcoesFiltroClientesAtivos(bool vendedor, bool rota);

struct ParametrosClientesAtivos
{
    // Sales are taken by whole days of these dates; the times only go into
    // the titles.
    QDateTime inicio, fim;
    int ranking = 0;                            // N, the customers kept
    QString filtro = QStringLiteral("Nenhum");  // an entry of OpcoesFiltroClientesAtivos
    qint64 codigo = 0;                          // the filter's code
    QString descricao;                          // "Descrição": the name's beginning
    QString nomeFiltro;                         // the code's name, for the titles
};

// The work tables of one ranking: "_vendas" (one row per customer and sale
// and per customer and return), "_vendas2" (the customers with a positive
// net value) and "_vendas3" (the N best of them).
struct ClientesAtivos
{
    QString vendas, vendas2, vendas3;
};

// The refusal of the period, empty when it is valid.
QString ValidaPeriodoClientesAtivos(const QDateTime &inicio, const QDateTime &fim);
// Builds fresh work tables for the ranking. Throws the SQL layer's errors.
ClientesAtivos MontaClientesAtivos(const ParametrosClientesAtivos &par);
// The ranking as the grid shows it: Codigo, Nome, Valor, Cidade, by value.
QString ResultadoClientesAtivos(const ClientesAtivos &t);
// The ranked customers for the person listing, by value descending.
QString PessoasClientesAtivos(const ClientesAtivos &t);

// The period and filter tail of every title.
QString PeriodoFiltroClientesAtivos(const ParametrosClientesAtivos &par);
QString TituloClientesAtivos(const ParametrosClientesAtivos &par);
// The two title lines of the person listing.
QString TituloPessoasClientesAtivos(const ParametrosClientesAtivos &par);
QString Titulo2PessoasClientesAtivos(const ParametrosClientesAtivos &par);

// --- the detail views ---------------------------------------------------------

enum class VisaoClienteAtivo { Nenhuma = 0, Vendas, Itens, ProcuraIndividual, ProcuraGeral };

struct DetalheClienteAtivo
{
    ClausulaSql consulta;
    QString titulo, totais, dica;   // the print's title, summed columns and the print button's hint
    QString tabelaItens;            // the demand views' "_itens"
};

// One view for the customer `cliente` ("code.name" in `nomeCliente`); the
// general demand ignores the customer. Throws the SQL layer's errors.
DetalheClienteAtivo DetalheClientesAtivos(VisaoClienteAtivo visao, const ParametrosClientesAtivos &par, const ClientesAtivos &t,
                                          qint64 cliente, const QString &nomeCliente);
