#pragma once
// The menu actions of the inventory, the ABC curve, the deactivation of idle
// items and the stock level reports.
void RegistraAcoesRelatoriosEstoque();
