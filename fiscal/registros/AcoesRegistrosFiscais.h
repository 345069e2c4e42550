// Menu actions of the fiscal office's own registers.
#pragma once

void RegistraAcoesRegistrosFiscais();
