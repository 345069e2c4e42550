// The customers' orders of goods not in stock (estencomenda).
#pragma once

#include "frame/core/Currency.h"
#include "frame/db/DataSet.h"

// Settles `q` of the special order: its delivery line (when `entrega` > 0)
// takes the quantity, the order row its status ("P" while partial, else "F")
// and settled quantity, and one "EN-" posting takes it out of the store.
// Runs inside the caller's transaction.
void ve_BaixaEncomenda(int codigo, int lote, int produto, int entrega, int usuario, Currency quantOrigem, Currency q,
                       bool parcial, Currency unitario);

// Whether the special order is pending now, with its quantity and the part
// settled so far as they stand in the database.
bool ve_EncomendaPendente(int codigo, Currency &quant, Currency &qtbaixa);

// The store balance of the product's batch in the branch.
Currency ve_SaldoDoLote(int produto, int lote, int filial);
// The DAV's open deliveries ("B": codigo, data, endereco), by number.
void ve_EntregasAbertasDoDav(int dav, TQuery &q);
