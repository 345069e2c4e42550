// The purchasing library's start-up: its menu actions and the hooks by which
// the stock, fiscal books and consult screens reach the purchasing screens.
#pragma once

#include <QList>

struct tMovIntItem;

void RegistraAcoesCompras();
// The check of an internal movement against its purchase order (installed
// for the movement's save): the differences listed, then "Deseja
// continuar?"; true when they agree or the person goes on.
bool ConferePedidoMovInterna(int pedido, const QList<tMovIntItem> &itens);
