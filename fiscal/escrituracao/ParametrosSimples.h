// The Simples Nacional ICMS credit rate of a branch (fc_paramSimples).
// No widgets here.
#pragma once

#include "frame/core/Currency.h"

#include <optional>

// The branch's rate; none when the branch has no row.
std::optional<Currency> CarregaAliqCredSimples(int filial);
// Replaces the branch's row by one with this rate, in one transaction.
void GravaAliqCredSimples(int filial, Currency aliquota);
void ExcluiAliqCredSimples(int filial);
