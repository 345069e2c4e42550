// The purchase order as its entry screens keep it (`pedido`, `ipedido`):
// the order object with its item basket, its load (with what receipts and
// internal movements brought in) and its save, the arithmetic of the line
// being typed, the receipt status with its log, closing and cancelling by
// hand, the consult's search, the receipts linked to an order, the search
// of items by description and the send of an order to the supplier.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

struct tItemDeCesta_PedidoCo
{
    int codprod = 0;
    QString nome, codaux, un;
    Currency quant, custo, valorDescAcres;
    Currency fator = Currency(1);
    Currency recebido;              // in stock units
    int grade = 0, cor = 0;
    QString nomeGrade, nomeCor;
    bool removido = false;
    // unit cost x quantity, two decimals
    Currency GetValorTotal() const { return (custo * quant).rounded(2); }
    // what is still to come, in stock units, never below 0
    Currency AReceber() const;
};

class tPedidoCoDao
{
public:
    int codigo = 0;                 // 0 until saved
    QDate emissao;
    QString posicao;
    QString observ;
    int fornec = 0;
    QString nomeFornec;
    QDate entrega;
    int coduser = 0;
    QString logStatus;
    QList<tItemDeCesta_PedidoCo> itens;

    tPedidoCoDao() { Limpa(); }
    // Number 0, issue date today, position empty, no items.
    void Limpa();
    // Loads the order `numero` (the number kept unless `copia`), its items
    // by product name with what finished receipts (and, with
    // `comMovimentos`, finished internal movements) brought in; false when
    // there is no such order.
    bool Carrega(int numero, bool copia, bool comMovimentos);
    // Writes the order in the caller's transaction: a numbered one replaces
    // its rows, a new one takes the next "PEDIDO" number (not kept in the
    // object). Receipt status "N" with one sentence. The item list is
    // emptied after the save. Returns the number.
    int Grava();
    Currency GetValorTotal() const;
    Currency GetTotalDescAcres() const;
    // Marks removed the item the grid shows on line `linha` (1 = the first
    // item not yet removed); false when there is no such line.
    bool RemoveItemDaLinha(int linha);
};

// --- the line being typed ----------------------------------------------------------

struct tLinhaPedido
{
    Currency custo;                 // the cost that stays on the line
    Currency descAcres;             // the value typed ($) after a cost change
    bool porcento = false;          // "%" still chosen
    Currency diferenca;             // the line value D
    Currency percentual;            // its percentage P
    Currency subtotal;              // quantity x cost + D
};
// A cost typed other than the product's current one becomes that cost plus
// a line difference in "$"; then D and P by the choice "$" or "%" (a
// percentage of one unit's cost).
tLinhaPedido CalculaLinhaPedido(Currency quant, Currency custoDigitado, Currency custoAtual, Currency fator, Currency valor,
                                bool porcento, bool itemDigitado);

// Adds an item to the order: the same product (and, with `porGradeCor`, the
// same size grid and colour) grows by the quantity; it must carry the same
// discount/surcharge value. Returns the index of the item.
int IncluiItemPedidoCo(tPedidoCoDao &pedido, const tItemDeCesta_PedidoCo &item, bool porGradeCor);

// A received quantity as the grid shows it: a plain number when whole, else
// three decimals.
QString TextoQuantidadeRecebida(Currency q);

// --- receipt status, closing, cancelling ----------------------------------------------

// "Status do Recebimento alterado para " + text + " por " + user + " em " + now.
QString FraseStatusRecebimento(const QString &status);
// The log with a sentence appended, kept within 400 characters by dropping
// its oldest whole sentences.
QString AcrescentaLogStatus(const QString &log, const QString &frase);
// The next status of an order ("N" to "A", "A" to "R", other to "N") and
// the question that confirms it; refuses a received or cancelled order.
struct tMudancaStatus
{
    QString novo;
    QString pergunta;
};
tMudancaStatus ProximoStatusRecebimento(int pedido);
void AlteraStatusRecebimento(int pedido, const QString &novo);
// Closing by hand ("F") and cancelling ("C", only from "A"); each refuses
// with its message and runs in one transaction.
void ChecaEncerramentoPedido(int pedido);
void EncerraPedido(int pedido);
void ChecaCancelamentoPedido(int pedido);
void CancelaPedido(int pedido);

// --- consult ----------------------------------------------------------------------------

struct tFiltroPedidos
{
    QString posicao;                // "" all, else the letter
    bool porEntrega = false;
    QDate inicio, fim;
    enum Tipo { Nenhum, Numero, Fornecedor, Mercadoria } tipo = Nenhum;
    int valor = 0;
};
// The statement and its parameters over the current branch's orders.
QString SqlConsultaPedidos(const tFiltroPedidos &f, QList<QPair<QString, QVariant>> &parametros);
// Texts of a position and of a receipt status.
QString TextoPosicaoPedido(const QString &posicao);
QString TextoStatusRecebimento(const QString &status);

struct tCompraVinculada
{
    int codigo = 0;
    QString refcia, fornecedor;
    QDate entrada;
    Currency valor;
};
// The receipts of an order that are not cancelled.
QList<tCompraVinculada> ComprasDoPedido(int pedido);

// The checking list of an order: one row per product (code, its highest
// barcode not beginning with "F", name, the highest unit cost), by name;
// the row count.
class TQuery;
int ConsultaConferenciaPedido(int pedido, TQuery &q);

// --- item search ------------------------------------------------------------------------

struct tItemPesquisado
{
    int codigo = 0;
    QString nome, situacao, un;
    Currency qtl, qtd, quantm, custo;
    bool temSaldo = false;
};
// The products whose name holds the text anywhere, by name, with the
// current branch's balances. "Não é possível efetuar a pesquisa.\nDescrição
// não informada." for an empty text.
QList<tItemPesquisado> PesquisaItensPorDescricao(const QString &descricao);

// --- the order form ("Pedido de Compra" of the purchase manager) ----------------------

// One grid row of the order form: size-grid and colour cells as typed
// (empty counts as 0).
struct tLinhaPedidoForm
{
    int codprod = 0;
    QString nome;
    Currency quant, custo, fator;
    QString grade, cor;
};
struct tPedidoForm
{
    int numero = 0;                 // 0 for a new order
    int fornec = 0;
    QDate entrega;
    QString observ;
    QList<tLinhaPedidoForm> linhas;
    Currency Total() const;
};
// The first row whose quantity is 0 or whose cost is not positive; -1 when none.
int LinhaInvalidaPedidoForm(const tPedidoForm &p);
// The checks of F7 after the required fields: a delivery before today, a
// row without quantity or cost (the caller selects it first), an order
// without items or value. Refuses with the form's messages.
void ChecaPedidoForm(const tPedidoForm &p);
// Writes the order in one transaction (joined when one is open): a new one
// takes the next "PEDIDO" number; its rows and reference sheet are replaced;
// issue date now, position "A". Returns the number.
int GravaPedidoForm(tPedidoForm &p);

// --- the supplier send ------------------------------------------------------------------

// "pedcompra" + the branch CNPJ's digits + "_" + number + ".REQ".
QString NomeArquivoPedidoFornecedor(int pedido);
// Writes the order's items into the temporary folder and sends the file to
// the integration folder of SincCgcOrigem; the messages of each outcome.
void EnviaPedidoFornecedor(int pedido);
