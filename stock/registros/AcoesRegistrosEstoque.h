// Menu actions of the small stock registers.
#pragma once

void RegistraAcoesRegistrosEstoque();
