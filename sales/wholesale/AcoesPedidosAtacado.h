// The menu entries of the order consult and the small sales forms, and the
// hooks they install in lower libraries (the customer register's views, the
// sale document's dialogs).
#pragma once

void RegistraAcoesPedidosAtacado();
