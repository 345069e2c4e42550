// The settings of the database maintenance and of the replication of
// registers between branches, for the settings registry.
#pragma once

#include <QString>

void RegistraConfiguracoesManutencao();

// The product columns an export of registers sends when the setting
// ExportEstoquePerso is blank (with its trailing blank).
QString GetCamposExpEstoque();
