// The settings the finance screens read, for the settings registry.
#pragma once

void RegistraConfiguracoesFinanceiro();
