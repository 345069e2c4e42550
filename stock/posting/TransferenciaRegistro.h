// The stock transfer between the store, the warehouse and its places as its
// register keeps it: the head (transest) and its "TR" ledger lines.
#pragma once

#include "frame/db/DataSet.h"

#include <QDate>
#include <QString>

// The first open transfer of the branch, other than `exceto`, with a line
// of the product; 0 when none.
int est_TransferenciaAbertaDoItem(int produto, int filial, int exceto);
// A new head under the next TRANSEST number, open ("A") or closed ("F"),
// stamped now; returns its number.
int est_NovaTransferencia(const QDate &emissao, bool aberta, int usuario, int filial, const QString &requerente,
                          const QString &obs);
// The head of a transfer.
void est_AbreTransferencia(int numero, TQuery &q);
// Its lines with the product's name and unit and the warehouse place.
void est_ItensTransferencia(int numero, TQuery &q);
// Its lines as the printed list shows them: place names, auxiliary code,
// price, supplier and barcode.
void est_ItensRelatorioTransferencia(int numero, TQuery &q);
