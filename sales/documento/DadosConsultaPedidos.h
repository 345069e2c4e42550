// What the wholesale orders' consult reads and marks: its statement and the
// names beside its filter, the delivery, type and branch of orders, branches,
// returns, slips and the items for labels.
#pragma once

#include "frame/core/Currency.h"
#include "frame/db/DataSet.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// The order's delivery mark (N, S, F, T) at `agora` by the session's user.
void at_MarcaEntregaPedido(int c, const QDateTime &agora, const QString &entrega);
// The order's type (F, B, O) now by the session's user.
void at_MarcaTipoPedido(int codigo, const QString &tipo);
// The branches, by code.
void at_FiliaisDaConsulta(TQuery &filiais);
// The order's returns, by code.
void at_DevolucoesDoPedido(int codigo, TQuery &dev);
// The order's open receivables but cheques, with the customer's address and the salesperson, by due date.
void at_ReceberBoletosPedido(int pedido, TQuery &q);
// The slips (our number, account) of the order's receivables not cancelled.
void at_BoletosDoPedido(int pedido, TQuery &q);
// The order's sale lines with product names, for labels.
void at_ItensEtiquetaPedido(int pedido, TQuery &q);

// The filter values of the consult (the panel's controls read into one record).
struct FiltroPedidos
{
    enum Filtro {
        Nenhum, Cliente, Vendedor, FaixaValores, Romaneio, NotaFiscal, NumPedido, Operador, Supervisor, Item,
        DescricaoItem, Fabricante, Bairro, PlanoVenda, Representante
    };
    bool porEntrega = false;   // period by delivery date, else by emission
    QDate dt1, dt2;
    int posicao = 0;           // 0 all, 1..5 A X F V C
    int entrega = 0;           // 0 all, 1 S, 2 N, 3 F, 4 empty
    int modalidade = 0;        // 0 all, 1 V, 2 P
    int natureza = 0;          // 0 all, 1 F, 2 B, 3 O
    int filtro = Nenhum;
    int codigo = 0;
    Currency v1, v2;
    QString texto;
    bool freteNoPedido = false;
    int filialRestrita = 0;    // > 0: only that branch
    int filialAtual = 1;       // the note filter's branch
};
// The consult's statement; its values go into `params`.
QString SqlConsultaPedidos(const FiltroPedidos &f, QList<QPair<QString, QVariant>> &params);
// The name shown beside the filter's code (the customer, salesperson, list,
// user, product, maker, plan or representative; `representante`: the
// representative's filter whatever its index); empty when none.
QString at_NomeDoCodigoFiltro(int filtro, bool representante, int codigo);

// Marks the delivery (N, S, F, T) of the orders at the server's time, in one transaction.
void at_MarcaEntregaPedidos(const QList<int> &pedidos, const QString &entrega);
// Moves an external order ("X") to the branch; the rows changed (0: not an external order).
int at_AlteraFilialPedidoExterno(int codigo, int filial);
// Whether the order stands in a delivery list.
bool at_PedidoEmRomaneio(int codigo);
// Whether any of the order's slips had been sent to the bank.
bool at_PedidoTemBoletoRemetido(int codigo);
