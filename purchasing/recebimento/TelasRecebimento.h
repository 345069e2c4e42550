// The screens the goods receipt opens, as routines: the open-order pick,
// the order check listing, the payables of a receipt, the pricing after the
// purchase (a later screen installs it) and the tax dialog.
#pragma once

#include "purchasing/documento/PedidosCompra.h"

#include <functional>

class QWidget;

// "Consulta de Pedidos em Aberto": the chosen order (codigo 0 for none).
tPedidoCompra EscolhePedidoAberto();
// "Recebimento de Compras - Verificação do Pedido" with the differences.
void MostraDiferencasPedido(const tPedidoCompra &pedido, const QList<tDiferencaPedido> &diferencas, QWidget *pai = nullptr);
// "Lançamento de Contas a Pagar " for the receipt.
void AbreContasPagarCompra(int compra);
// The pricing of the received items; "Função indisponível neste momento."
// until its screen installs it.
void SetPrecificacaoCompra(std::function<void(int compra)> abre);
void AbrePrecificacaoCompra(int compra);
// The tax dialog of a product; true when confirmed, with the destination
// chosen (0 to 3, 3 = "Sistema").
bool AlteraTributosItem(int codprod, int &destino);
