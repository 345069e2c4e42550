// One counter sale as the back office sees it: the sale view's datasets,
// the per-user column choice of its items, the replacement of one item by
// another product, and the consult's reads over one sale (the booklet's
// open receivables, the cost comparison with the sale's discount shared over
// its lines).
#pragma once

#include "frame/core/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>

class TQuery;

// ---- the sale view ------------------------------------------------------------

// The sale with its coupon, NFC-e authorisation, dependant, customer,
// supervisor, order row (service item, salesperson) and cancellation reason.
void AbreVendaVarejo(int venda, TQuery &q);
// Its sale lines ("VE", not "ITEMCANC") in ledger order, `Item` their row
// number; `Quant` positive.
void AbreItensVendaVarejo(int venda, TQuery &q);
// The items taken out of it (prodcave), by product name; with `comData`
// also `dtstatus`.
void AbreItensCanceladosVenda(int venda, bool comData, TQuery &q);
// Its own receivables (not those of a financial operation), by due date.
void AbreReceberVenda(int venda, TQuery &q);
// Its payment moves.
void AbreMovtoVenda(int venda, TQuery &q);

// The optional columns the current user switched on in a grid (fieldscon,
// `indice` 0), upper-cased.
QStringList CamposEscolhidos(const QString &tabela);
// Switches one on or off, in its own transaction.
void GravaCampoEscolhido(const QString &tabela, const QString &campo, bool visivel);

// The sale line being replaced, as the view shows it (its row number counts
// from 1).
struct ItemVendaVarejo
{
    qint64 chavepri = 0;
    int produto = 0;
    int linha = 0;
    Currency quant, unitario, descAcres;  // quant positive
};
// In one transaction: the new product goes out at the old line's price and
// discount ("VE", info "VENDA"), the old one comes back ("VE-", "RET"), the
// old line is kept as a reversed row (movto "VE-", info "RET"), the removal
// is written to prodcave with the supervisor, and the sale item row takes the
// new product. No sale item row for the line: "Não foi possível efetuar
// operação. Erro ao alterar ítem de venda." and nothing is written.
void SubstituirItemVenda(int venda, const ItemVendaVarejo &item, int novoProduto, int supervisor);

// ---- the consult's reads over one sale -------------------------------------------

// The sale's open receivables of the booklet (not cheques), with the
// customer's address and the salesperson; the row count.
int AbreCarneVenda(int venda, TQuery &q);

// One line per "VE" ledger line of the sale (not "RET"), with its cost and
// margins (see the comparison print).
void AbreComparativoCustoVenda(int venda, TQuery &q);

// The shares of a sale-level discount (negative) or surcharge over lines
// of the given bases (each line's quantity × unit value + its own
// adjustment): each rounded to cents in proportion to base ÷ (sale value −
// adjustment), the rounding residue on the last, so that they add up to the
// adjustment exactly.
QList<Currency> PartesDescAcresVenda(const QList<Currency> &bases, Currency descAcresVenda, Currency valorVenda);
// Puts on the last of `partes` what they lack to add up to `total`.
void AjustaResiduo(QList<Currency> &partes, Currency total);
