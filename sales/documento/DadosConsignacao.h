// The consignment (at_consig and its "CS" ledger lines) as its register
// reads it.
#pragma once

#include "frame/core/Currency.h"
#include "frame/db/DataSet.h"

#include <QDate>
#include <QList>
#include <QString>

// The consignment and its customer.
void at_AbreConsignacao(int codigo, TQuery &q);
// Its priced lines summed by product, by code.
void at_ItensConsignacao(int codigo, TQuery &i);
// The customer's name.
void at_NomeClienteConsignacao(int cod, TQuery &q);
// The product's name, unit, price and multiple.
void at_ProdutoConsignacao(int produto, TQuery &q);

struct ItemConsignacao
{
    int produto = 0;
    Currency quant;
    Currency unitario;
};

struct NovaConsignacao
{
    QDate data;
    int cliente = 0;
    Currency valor;
    QString obs;
    QList<ItemConsignacao> itens;
};

// Opens a consignment ("A", the session's user and branch) and takes its
// items out of the store ("CS" postings), in one transaction. Returns its
// number.
int at_GravaConsignacao(const NovaConsignacao &c);
