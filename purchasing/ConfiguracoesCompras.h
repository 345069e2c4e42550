// The settings the purchasing screens and their floor read, for the settings registry.
#pragma once

void RegistraConfiguracoesCompras();
