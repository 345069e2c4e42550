// The stock screens of movement consults, item history, production,
// transfers and beef yield: their menu entries and the hooks they install
// into the register and balance screens.
#pragma once

void RegistraTelasEstoqueMovimentacao();
