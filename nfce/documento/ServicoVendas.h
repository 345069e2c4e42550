// The NFC-e service the sales consult asks for, on the issuing controller:
// one tNFCeDao per service object (so one per consult form). Where the
// controller has shown its own message and answers false, the consult's
// operation ends there silently (EAbort): nothing after the failing step is
// done.
#pragma once

#include "sales/documento/NFCeVendas.h"

#include <memory>

std::unique_ptr<ServicoNFCeVendas> CriaServicoNFCeVendas();

// Installs CriaServicoNFCeVendas as the consult's NFC-e service.
void InstalaServicoNFCeVendas();
