// The NFC-e start-up: installs the custody send the NF-e and the goods
// receipt call, the sales consult's NFC-e service and the main window's
// contingency mark.
#pragma once

void RegistraAcoesNFCe();
