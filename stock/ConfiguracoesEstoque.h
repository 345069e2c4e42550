// The settings the stock screens read, for the settings registry.
#pragma once

void RegistraConfiguracoesEstoque();
