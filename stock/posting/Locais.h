// Stock places: the store and deposit balances, the deposit locations of
// the branch as "NN.NAME" texts (cached), and the balance readers.
#pragma once

#include "frame/core/Currency.h"

#include <QString>
#include <QStringList>
#include <functional>

// Balance of the product in the current branch: "L" store, "D" deposit (all
// lots, sizes and colours), or with locations in use a location code.
Currency est_SaldoEstoque(int codigo, const QString &tipo);
// From the current item: the store balance when `loja` and the deposit
// balance when `deposito`, each only when positive.
Currency est_SaldoItemCorrente(bool loja, bool deposito);

// Fills / frees the cache of the branch's locations ("NN.NAME").
void est_CarregaLocais();
void est_LimpaCacheLocais();
// "NN.NAME" of a location code ("7", "07", "07.X"); "00.INTERNO" for 0;
// empty without locations in use or for an unknown code.
QString est_NomeLocal(const QString &codigo);
// The cached texts (loaded when needed; empty without locations in use).
QStringList est_LocaisCache();
// With locations in use: the list becomes "00.INTERNO" and the locations.
void est_ListaLocais(QStringList &lista);
// The location number of a text as the posting reads it (before its first
// "."; empty gives 0); -1 when it is no number.
int est_CodigoLocal(const QString &texto);



// Whole quantities as plain numbers, others with three decimals.
QString est_TextoQuantidade(Currency q);
