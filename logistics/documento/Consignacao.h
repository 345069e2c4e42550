// Settling wholesale consignments: the goods at a customer's per product
// (minus the sum of the consignment's "CS" ledger lines, inactivated lines
// with no price left out), what the customer bought, gave back or took
// more, the finishing that posts it and recomputes the value, and the
// consult's search, cancellation and price update. Every write runs in one
// transaction at the database server's time.
#pragma once

#include "frame/core/Currency.h"
#include "frame/db/Sql.h"

#include <QDate>
#include <QList>
#include <QString>

// One product of the settlement.
struct ItemConsig
{
    int codigo = 0;
    QString nome, un;
    Currency consignado;   // at the customer's when the settlement began
    Currency efetivado, devolvido, inclusao;
    Currency unitario;
    bool inativo = false;
    Currency Restante() const { return (consignado + inclusao - efetivado - devolvido).rounded(3); }
    // The grid's description: the inactive mark before the name.
    QString Descricao() const;
};

struct CabecalhoConsig
{
    int codigo = 0, resp = 0;
    QString nomeResp, obs, posicao;
    QDateTime data;
    Currency valor;
};

// The header; refuses an unknown code with "Registro não encontrado.".
CabecalhoConsig consig_Cabecalho(int codigo);
// The items still priced, sorted by name.
QList<ItemConsig> consig_Itens(int codigo);

enum class OperacaoConsig { Efetivacao, Devolucao, Inclusao };

// The product looked up for a line: name, unit and current sale price.
struct ProdutoConsig
{
    int codigo = 0;
    QString nome, un;
    Currency venda;
};
// From the product register; refuses an unknown product with
// "Registro não encontrado.".
ProdutoConsig consig_Produto(int codigo);

// The checks of a line before it is asked and written: the product must be
// consigned to effect or return it, the two together within the consigned
// quantity, and no line on an inactivated item.
void consig_ChecaLancamento(const QList<ItemConsig> &itens, OperacaoConsig op, int produto, Currency quant);
// Writes the checked line: effected or returned replace what the row held,
// an inclusion adds the row when needed at the product's sale price. The
// index of the row.
int consig_Lanca(QList<ItemConsig> &itens, OperacaoConsig op, const ProdutoConsig &produto, Currency quant);
// Every row's remainder at 0.
bool consig_Quitada(const QList<ItemConsig> &itens);
// The sum of the effected quantities (the order button shows above 0).
Currency consig_TotalEfetivado(const QList<ItemConsig> &itens);
// Sets or clears the inactive mark; setting refuses a row with something
// still at the customer's.
void consig_AlternaInativo(ItemConsig &item);

// What is at the customer's in money: each product's balance at its highest
// price, priced lines only.
Currency consig_Valor(int codigo);

// Posts the settlement ("CS" with "E", "D" and "I"), takes the price off the
// inactivated items' lines, stores value, position ("F" when settled, else
// "A"), status date, user and note. Refuses a cancelled consignment.
void consig_Finaliza(int codigo, const QList<ItemConsig> &itens, const QString &obs);

// The item's "CS" lines of this consignment: data, quant, usuario.
QString consig_SqlHistorico(int codigo, int produto, ParametrosSql &params);
// Its rows into `q`.
int consig_AbreHistorico(int codigo, int produto, TQuery &q);

// The consult.
struct FiltroConsig
{
    enum Posicao { Geral, Aberto, Fechado, Cancelado };
    enum Tipo { Nenhum, Cliente, Rota };
    QDate inicio, fim;
    Posicao posicao = Geral;
    Tipo tipo = Nenhum;
    int codigo = 0;
    int filial = 0;
};
// One row per consignment of the branch in the period, in number order:
// codigo, data, posicao, cliente, valor, usuario, dtstatus.
QString consig_SqlConsulta(const FiltroConsig &f, ParametrosSql &params);
// The consigned items of the consignments the filter finds: codigo, nome,
// un, quant, by name.
QString consig_SqlAnalitico(const FiltroConsig &f, ParametrosSql &params);
// Its rows into `q`; how many.
int consig_AbreAnalitico(const FiltroConsig &f, TQuery &q);

// Cancels an open consignment: each product's net balance back at its
// highest price ("CS-"), position "C". Refuses one no longer open.
void consig_Cancela(int codigo);

// Reprices the priced "CS" lines of the consignments at the products'
// current sale price and recomputes their values, all in one transaction;
// inactivated lines keep no price.
void consig_AtualizaPrecos(const QList<int> &codigos);

// The route's observation note (its number, 0 when the route has none, and its text).
int consig_NotaDaRota(int rota, QString &texto);
// The note's new text.
void consig_GravaNota(int nota, const QString &texto);
