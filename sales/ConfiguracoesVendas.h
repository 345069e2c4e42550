// The settings the sales screens (DAV, wholesale orders, their prints) read, for the settings registry.
#pragma once

void RegistraConfiguracoesVendas();
