// Start-up of the customer returns' screens: the hooks of the return
// routines (sales look-up, choice among sales, prints), the order
// cancellation's cancelling of its returns, and the opener of the change of
// a return's customer or salesperson, which the deliveries side installs.
#pragma once

#include <functional>

void RegistraAcoesDevolucao();

// Opens the change of a return's customer or salesperson (Tag = the return
// number); "Função indisponível neste momento." until installed.
using AbridorAlteraCliVendorDevolucao = std::function<void(int devolucao)>;
void SetAbridorAlteraCliVendorDevolucao(AbridorAlteraCliVendorDevolucao f);
void AbrirAlteraCliVendorDevolucao(int devolucao);
