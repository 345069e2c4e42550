/*
 * Copies the parts of a cheque's CMC7 line into a screen's edits, using the record Financ_CMC7
 * returns only after LerCMC7Cheque has succeeded.
 */
#include "finance/EdicoesFinanc.h"

#include "finance/rotinas/UnitFuncoesFinanc.h"

#include <QLineEdit>

bool LerCMC7NasEdicoes(QLineEdit *banco, QLineEdit *agencia, QLineEdit *conta, QLineEdit *digito, QLineEdit *numero,
                       QWidget *seguinte)
{
    if (!LerCMC7Cheque()) return false;
    const tFinanc_CMC7 &c = Financ_CMC7();
    banco->setText(c.Banco);
    agencia->setText(c.Agencia);
    conta->setText(c.Conta);
    digito->setText(c.Digito);
    numero->setText(c.Numero);
    seguinte->setFocus();
    return true;
}
