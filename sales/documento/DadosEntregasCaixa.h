// The cashier's deliveries of sales (venda_ent).
#pragma once


// The sale's delivery finished ('F') now by the deliverer, stamped with the session's user.
// false when the sale has no open delivery
bool ve_FinalizaEntregaCaixa(int venda, int entregador);
