// The fiscal note of one wholesale order: the note header and items are
// prepared from the order (header discount and freight spread over the
// items, CFOP from history, price reduction, tax fields from the product's
// fiscal rule) and handed to the note register.
#pragma once

#include "frame/core/Currency.h"

#include <functional>

// Prepares the hand-off for the order; false (with the warning shown) when
// the recipient lacks CPF/CNPJ or UF or an item cannot be priced.
bool PreparaNfePedido(int codigo, Currency reducao);
// The note of the order (already linked, or generated now); 0 when none.
int GerarNfePedido(int codigo, bool interativo, Currency reducao);

// The register step of the hand-off: shows the register (interactive) or
// saves at once (batch) for the prepared note. Installed with a replacement
// in tests; by default the fiscal note register.
using RegistroNfePedido = std::function<void(int codigo, bool interativo, int codfil)>;
void SetRegistroNfePedido(RegistroNfePedido f);
