// Production: an item's recipe (prodcad) turns raw materials into the
// product. The screens build the list of items to produce, number and record
// the order, post it (kind "PS": raw materials out, product in) and may
// cancel it later ("PS-").
#pragma once

#include "frame/core/Currency.h"

#include <QDateTime>
#include <QList>
#include <QString>

struct tEst_MateriaPrima
{
    int codigo = 0;
    QString nome;
    QString un;
    Currency quantidade;   // to consume for this order
    Currency qtl;          // store balance of the branch, 0 when negative
    Currency qtd;          // deposit balance, 0 when negative
};

struct tEst_AProduzir
{
    int codigo = 0;
    QString nome;
    QString un;
    Currency quantidade;
    Currency rendimento = Currency(1);
    bool excluido = false;
    QList<tEst_MateriaPrima> materias;
};

// The items of the order being built; the screens clear it for a new order.
QList<tEst_AProduzir> &itensAProduzir();

int est_PegaNumeroProducao();
// The order row, closed ("F") at once.
void est_IncluiProducao(int codigo, int resp, const QString &obs, const QDateTime &data);
// Appends the item with its raw materials (per packaging when `embalagem`
// is above 0); with `verificarSaldo` refuses raw materials short in stock.
bool est_MateriaPrimaProducao(int codigo, int embalagem, bool verificarSaldo, Currency quantidade);
// Posts every item not removed, inside the caller's transaction: each raw
// material from the deposit when it covers the need, else from the store
// when it does, else the deposit's positive balance and the rest from the
// store; then the product enters at `tipo`. `codigo` is the order number (0:
// each item's own code is the document). True when an item was posted.
bool est_ProcessaProducao(int codigo, const QString &tipo);
// Reverses the order's lines and marks it cancelled, in one transaction;
// an order already cancelled is left as it is (true). Refused at any branch
// but the order's own ("Operação disponível somente na filial N.").
bool est_CancelaProducao(int codigo);
