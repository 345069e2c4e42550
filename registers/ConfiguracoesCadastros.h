// The settings the register screens read, for the settings registry.
#pragma once

void RegistraConfiguracoesCadastros();
