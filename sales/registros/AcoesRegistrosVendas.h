// Menu actions of the point-of-sale settings, customer segments and
// delivery routes.
#pragma once

void RegistraAcoesRegistrosVendas();
