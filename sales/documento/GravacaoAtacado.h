// The wholesale order's saves outside the document itself: the order with
// its freight data, the cheques and cards of its closing, a card sale
// registered by hand, the batch closing of an invoiced order and the opening
// of a consignment. Each is one operation in one transaction (joining the
// caller's): a failing step rolls it all back and is raised naming the step
// (sales/documento/Etapas.h).
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

// The freight data kept on the order (at_pedido's at_nfe_*, at_transport*, at_peso*).
struct FretePedido
{
    Currency volumes;
    QString especie, marca, numeracao;
    QString placa, uf, rntc;
    Currency pesoBruto, pesoLiquido;
    int transportador = 0;
    QString modo;  // the freight mode's letter
};

struct GravacaoPedidoAtacado
{
    // the freight data is written only when the order entry shows it
    bool gravaFrete = false;
    FretePedido frete;
    // the operator's choice of closing the order right after entering it,
    // remembered for the next order
    bool fechamentoAposLancto = false;
};

// Saves the current sale document as a wholesale order (ve_GravaPedido),
// then its freight data and the remembered closing choice. Returns the
// order's key.
int at_GravaPedido(const GravacaoPedidoAtacado &g);
// The remembered choice of closing the order after entering it.
bool at_FechamentoAposLanctoLembrado();

struct ChequePedido
{
    QString banco, agencia, conta, numero;
    QDate vencto;
    Currency valor;
    QString cpfCgc;
    int portador = 0;  // 0: the session's bearer of cheques
};

struct ChequesPedido
{
    int venda = 0, codOff = 0, cliente = 0, vendedor = 0;
    Currency valor;  // what the cheques pay of the order
    // what the cheques exceed the amount by becomes the customer's credit
    bool trocoEmCredito = false;
    QList<ChequePedido> cheques;
};

// One open receivable "CH-<number>" and one chrec row per cheque; the change
// as a credit when so chosen.
void at_GravaChequesPedido(const ChequesPedido &c);

struct CartaoPedido
{
    Currency total;
    int admc = 0;
    QString autorizacao;
    int parcelas = 1;
};

struct CartoesPedido
{
    int venda = 0;
    QDate base;  // the batch's date; each instalment falls the administrator's days apart
    QList<CartaoPedido> cartoes;
};

// Each card a card sale of the base date's batch (finance's
// RegistrarVendaCartao): one receivable and one icartao row per instalment,
// the last taking the rounding; an unknown administrator refuses the whole.
void at_GravaCartoesPedido(const CartoesPedido &c);

struct ParcelaCartao
{
    int parcela = 1;
    Currency bruto;
    QDate vencto;
};

// A card sale registered by hand (no order).
struct VendaCartao
{
    QDate data;  // the batch ("yyMMdd")
    int admc = 0;
    QString condicao;
    QString autorizacao;
    QList<ParcelaCartao> parcelas;
};

void ve_GravaVendaCartao(const VendaCartao &v);

// The batch closing of the current document's invoiced order `codigo`: its
// payment row (a slip pays as "CC"), its position closed and, paid on
// account, its receivables when it has none yet.
void at_FechaPedidoEmLote(int codigo, const QString &especie);
// The current document's receivables on account ("<prefix><number>", the
// plan's prefix or "PE"), when the order has none not settled by another
// process. Inside the caller's transaction.
void at_GeraReceberCarteira();
