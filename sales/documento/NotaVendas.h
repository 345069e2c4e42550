// One fiscal note (NF-e) from one or several counter sales of one
// customer: the sales checked, their NFC-e cancelled or voided first, and
// their sale lines gathered into the note's items with CFOP codes and with
// each sale's own discount or surcharge shared over its lines.
#pragma once

#include "sales/documento/NFCeVendas.h"

#include "frame/core/Currency.h"

#include <QList>
#include <QString>

// A selected row of the sales consult.
struct VendaParaNota : VendaNFCe
{
    int resp = 0;
    QString uf;
};

struct ItemNotaVenda
{
    int produto = 0;
    int cfop = 0;             // the digits after the first: 929, 405, 101, 102
    Currency quant, unitario;
    Currency desconto, acrescimo;  // magnitudes
};

struct NotaDeVendas
{
    int cliente = 0;
    QList<int> vendas;        // the referenced sales, in selection order
    QList<ItemNotaVenda> itens;
    QString obs;              // the complementary information
};

// Checks the selected sales in order (linked note, one customer with a UF,
// their NFC-e: an authorised one cancelled, an unprocessed one voided,
// after one question for the batch; "Não" stops with nothing generated)
// and gathers the items. Stops with the messages of each check; what was
// cancelled or voided for earlier rows stays so.
NotaDeVendas PreparaNotaDeVendas(const QList<VendaParaNota> &selecionadas, NFCeConsultaVendas &nfce);

// The items of the given sales (cancelled sales add nothing); each sale's
// discount or surcharge is shared over its own lines by its ratio value ÷
// (value − adjustment) rounded to two decimals, its rounding residue on its
// last line, before lines of one product and unit value are grouped.
QList<ItemNotaVenda> ItensNotaDeVendas(const QList<int> &vendas);
