// The settings the logistics screens read, for the settings registry.
#pragma once

void RegistraConfiguracoesLogistica();
