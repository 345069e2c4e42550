// The model datasets of the data module that registers, consults and
// lookups use (tEstoque, tPessoa, tFiliais, …), each over its table and key,
// with the display texts, labels and formats of its columns. Registered once
// by the start-up, before any screen opens.
#pragma once

class TDados;

// Registers every model dataset in `dados` (again: the same datasets,
// their properties set anew).
void RegistraModelosDoFrame(TDados &dados);
