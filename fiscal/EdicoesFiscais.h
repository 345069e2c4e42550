// The tax checks of an edit on a fiscal screen, and how the fiscal screens
// report a failed save.
#pragma once

#include <functional>

class QLineEdit;

// The code typed into an edit: true when empty or valid; otherwise the
// message, the CST legend, the edit cleared and focused, false.
bool fisco_ValidaCstEdit(QLineEdit *edit, int regime);

// Runs one operation of a screen (a save, an apuration); a failure other than
// a plain stop ends with "Falha no processamento da transação atual." and
// its reason.
void ExecutaTransacaoFiscal(const std::function<void()> &operacao);
