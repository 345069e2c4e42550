// The supplier prices of one purchase quotation: the items a supplier is
// asked to price (with the current winner), the prices already given, and
// the save that replaces one supplier's prices and moves each item's winner
// to a strictly lower price.
#pragma once

#include "frame/core/Currency.h"

#include "frame/db/DataSet.h"

#include <QDateTime>
#include <QList>
#include <QString>

struct tCabecalhoCotacaoPreco
{
    int codigo = 0;
    QDateTime data;
    QString obs;
};

// The quotation's date and remark; codigo 0 when it does not exist.
tCabecalhoCotacaoPreco CabecalhoCotacaoPreco(int cotacao);

struct tFornecedorCotacao
{
    int codigo = 0;   // 0: not a registered supplier
    QString nome, estado;
};

// A supplier of the register (tpCad "F"); codigo 0 for anyone else.
tFornecedorCotacao FornecedorCotacao(int codigo);

// The supplier's quotation password checked against the typed one (both
// trimmed); a supplier without a password never matches.
bool SenhaCotacaoConfere(int fornecedor, const QString &senha);

struct tItemPrecoCotacao
{
    int codprod = 0;
    QString nome;
    Currency qt;              // the destinations' sum when not zero, else the item's own
    QString nomeGanhador;     // the current winner's name
    bool temGanhador = false; // a winning price was saved before
    Currency melhorPreco;     // the current winning price
    Currency preco;           // this supplier's earlier price (0 when none)
};

// The quotation's items by product name, each with this supplier's earlier
// price.
QList<tItemPrecoCotacao> ItensPrecoCotacao(int cotacao, int fornecedor);

// Every supplier's price of one item of the quotation, as the price list
// shows them ("DESCRICAO" "code.name  (state)", "PRECO"), by price, then
// supplier name. Returns the row count.
int ConsultaPrecosDoItemCotacao(int cotacao, int codprod, TQuery &q);

struct tPrecoDigitado
{
    int codprod = 0;
    Currency preco;
};

// Saves one supplier's prices in one transaction: the quotation's dtStatus
// becomes the server's time, the supplier's earlier rows of the quotation go,
// and each price above zero (in the given order) is written and takes the
// item's winning mark when the item has no winning price yet or this one is
// strictly lower. A failure rolls everything back and re-raises.
void SalvaPrecosCotacao(int cotacao, int fornecedor, const QList<tPrecoDigitado> &precos);
