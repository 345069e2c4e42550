// The cashier's deliveries of sales (venda_ent).
#pragma once


// The sale's delivery finished ('F') now by the deliverer, stamped with the session's user.
void ve_FinalizaEntregaCaixa(int venda, int entregador);
