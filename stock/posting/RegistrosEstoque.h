// The delete checks of the small stock registers (similar-item groups,
// lots, deposit locations). No widgets here.
#pragma once

// Stops with "Registro com itens associados." while a product points to the group.
void VerificaExclusaoSimilar(int grupo);
// Stops with "Registro em movimento." while a stock movement carries the lot.
void VerificaExclusaoLote(int lote);
// Deletes the lot's balance rows (every branch) and then the lot, in one
// transaction joining the caller's.
void ExcluiLote(int lote);
// Stops with "Registro em movimento." while the deposit location holds a
// non-zero balance or a ledger row names it.
void VerificaExclusaoLocal(int local);
// True when the company has more than one branch.
bool HaVariasFiliais();
