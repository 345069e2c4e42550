// The finance routines that fill the edits of a screen.
#pragma once

#include "frame/forms/ControlesTela.h"

// A cheque entry's CMC7 button: reads the line (LerCMC7Cheque) into the
// bank, branch, account, check digit and number edits and moves the focus to
// `seguinte`. False when nothing was read (the edits untouched).
bool LerCMC7NasEdicoes(QLineEdit *banco, QLineEdit *agencia, QLineEdit *conta, QLineEdit *digito, QLineEdit *numero,
                       QWidget *seguinte);
