// Returns of goods to the supplier (`compradv`): a closed receipt's items
// offered with what earlier returns of that receipt took back, the checks of
// the quantity typed, the save with its "DF" stock moves, the cancellation
// with the opposite "DF-" moves, the consult's statement, and the items of
// the exit note that one or several returns of a supplier become.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

struct tItemDevolucao
{
    QString seq;
    int codprod = 0;
    QString nome;                   // with batch and size/colour
    Currency quant;                 // received, stock units
    Currency devolvido;             // to return now
    Currency totalDevolvido;        // by earlier returns
    Currency custo;                 // received unit value
    int lote = 0, cor = 0, grade = 0;
};

struct tDevolucaoCompra
{
    int codigo = 0;                 // 0 for a new return
    QDate data;
    QString posicao;
    QString obs;
    int codcompra = 0;
    QString refcia;
    QDate dtEntrada;
    int fornec = 0;
    QString nomeFornec;
    Currency valor;
    QList<tItemDevolucao> itens;
};

// The closed receipt of the branch (reference not beginning "09") whose
// reference ends with the typed number (padded to 9 digits when longer than
// 6, else to 6); 0 when none.
int LocalizaCompraDevolucao(const QString &numeroDigitado);
// The receipt's header and items from its "CO" moves, then what earlier
// returns of the same receipt took back. "Não foi encontrada referência da
// nota no razão do sistema." when the receipt has no moves.
tDevolucaoCompra CarregaCompraDevolucao(int compra);
// A stored return: its receipt's items, each "DF" move in the row of its
// batch, size grid and colour, and the earlier returns of the receipt.
tDevolucaoCompra CarregaDevolucaoCompra(int codigo);

// The quantity that may be typed for an item: refuses with the messages of
// the return entry; `saldo` the store + deposit balance.
void ChecaQuantidadeDevolucao(const tItemDevolucao &item, Currency quantidade, Currency saldo);
// The proposal of the quantity box: what is still available, else the received quantity.
Currency PropostaDevolucao(const tItemDevolucao &item, Currency saldo);

// Saves a new return in the caller's transaction and returns its number.
int SalvarDevolucaoCompra(tDevolucaoCompra &d);
// Cancels a return in one transaction.
void CancelaDevolucaoCompra(int codigo);

struct tFiltroDevolucoes
{
    QDate inicio, fim;
    QString posicao;                // "", "F", "C"
};
QString SqlConsultaDevolucoes(const tFiltroDevolucoes &f, QList<QPair<QString, QVariant>> &p);

// One item of the exit note of returns.
struct tItemNotaDevolucao
{
    int codprod = 0;
    int operacao = 0;               // 411 under tax substitution, else 202
    int pisCofins = 0;
    Currency quant, unitario;
    Currency baseIcms, aliqIcms, mva, baseSt, valorIpi, aliqIpi;
    QString un;
};
// The note items of returns of one supplier, in the order given: refuses
// returns of different suppliers, a return among several that already has a
// closed note, and the first return's closed note. One item per product of
// each return; IPI, ICMS base and ST base in the share of the quantity
// returned. `fornecedor` gets the supplier.
QList<tItemNotaDevolucao> ItensNotaDevolucao(const QList<int> &devolucoes, int &fornecedor);
