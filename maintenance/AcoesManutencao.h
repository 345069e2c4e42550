// The maintenance library's menu actions.
#pragma once

// Registers "Atualização da Base de Dados" under Utilitários › Suporte.
void RegistraAcoesManutencao();
