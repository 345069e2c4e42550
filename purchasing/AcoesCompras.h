// The purchasing library's start-up: its menu actions and the hooks by which
// the stock, fiscal books and consult screens reach the purchasing screens.
#pragma once

void RegistraAcoesCompras();
