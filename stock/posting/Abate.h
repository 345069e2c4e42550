// Slaughter yield: a received carcass leaves stock ("PA") and its parts
// enter ("RA") in the proportions of its yield table, after the loss; the
// receipt's cancellation undoes the movement.
#pragma once

#include "frame/core/Currency.h"

#include <QString>

// Records the movement of a received carcass item when the product has a
// yield table (nothing otherwise); runs inside the receipt's transaction.
void est_GeraMovAbate(int codigo, const QString &tipo, Currency quantidade, int compra, Currency custo, int resp);
// Reverses the movement(s) of a goods receipt (`porCompra`) or one movement.
void est_CancelaMovAbate(int codigo, bool porCompra);
// Reprices the parts of a movement from the receipt (the pricing model's
// suggested price).
void est_ComprasMovAbate(int codigo);
// Condition joining a movement "est_mov_abate ab" to its ledger lines `razao`
// of the move `movto` ("PA" the carcass, "RA" the parts), found through the
// ledger's process index.
QString est_LinhasDoAbate(const QString &razao, const QString &movto);
