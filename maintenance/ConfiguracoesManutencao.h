// The settings of the database maintenance and of the replication of
// registers between branches, for the settings registry.
#pragma once

#include <QString>

void RegistraConfiguracoesManutencao();
