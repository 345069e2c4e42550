// The sales side's stored routines (usp_…): loading deliveries and DAV /
// pre-sale documents, commissions, open orders, purchase-quotation checks
// and the point-of-sale look-ups. Registered once, before their first call.
#pragma once

void RegistraRotinasVendas();

// Leaves the customer's open-order count (nreg) and value (nvalor) in the
// data module's stored-procedure dataset; nothing for a code of 0 or less.
class tStoredProc;
void AbrirPedidosAbertosCliente(int cliente, tStoredProc &sp);
