// Menu actions of the product register and the small registers.
#pragma once

void RegistraAcoesProdutos();
