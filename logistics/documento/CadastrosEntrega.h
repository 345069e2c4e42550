// What the delivery register reads of the registers: the customer's address,
// a city, a product's stock and manufacturer.
#pragma once

#include "frame/core/Currency.h"

#include <QString>

struct ClienteEntrega
{
    bool achou = false;
    QString nome, fone1, fone2, endereco, complem, bairro;
    int numero = 0, municipio = 0;
};
ClienteEntrega ent_Cliente(int codigo);

// False when the city is unknown.
bool ent_Cidade(int codigo, QString &nome, QString &uf);

struct EstoqueItemEntrega
{
    Currency qtl, qtd;
    QString fabricante;
};
// Store and deposit stock of the product (of the batch when not 0), in the
// current branch unless the setting shows every branch's total.
EstoqueItemEntrega ent_EstoqueItem(int codprod, int lote);
