// Start-up of the sales library: its stored routines and the dialogs its
// routines ask through hooks.
#pragma once

void RegistraAcoesVendas();
