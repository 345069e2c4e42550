// The screens of later subsystems that the persons register opens (the
// customer's statement, sales and orders, the sales-force salespeople). Each subsystem installs its opener at start-up;
// until then the action says "Função indisponível neste momento.".
#pragma once

#include <functional>

namespace GanchosPessoas {

// Finance statement: mode 1 receivables, 2 payables; the person's code.
void SetAbreExtrato(std::function<void(int modo, int pessoa)> f);
void AbreExtrato(int modo, int pessoa);

// Sales consult filtered on the customer ("Cupons").
void SetAbreCupons(std::function<void(int pessoa)> f);
void AbreCupons(int pessoa);

// Wholesale order consult filtered on the customer, its "Incluir" hidden.
void SetAbrePedidos(std::function<void(int pessoa)> f);
void AbrePedidos(int pessoa);

// Additional sales-force salespeople of a customer.
void SetAbreVendedoresAdicionais(std::function<void(int pessoa, int vendedor)> f);
void AbreVendedoresAdicionais(int pessoa, int vendedor);

// Forgets every opener (tests).
void Limpa();

} // namespace GanchosPessoas
