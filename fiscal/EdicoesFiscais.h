// The tax checks of an edit on a fiscal screen.
#pragma once

class QLineEdit;

// The code typed into an edit: true when empty or valid; otherwise the
// message, the CST legend, the edit cleared and focused, false.
bool fisco_ValidaCstEdit(QLineEdit *edit, int regime);
