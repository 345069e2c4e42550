// The wholesale order screens' menu entries and the hooks they install
// (opening an order by its code, the price table consult).
#pragma once

void RegistraAcoesAtacado();
