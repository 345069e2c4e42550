/*
 * Sets the field's mask, which uppercases letters, and its width.
 */
#include "purchasing/recebimento/EditNotaExt.h"

TEditNotaExt::TEditNotaExt(QWidget *parent) : TEditNota(parent)
{
    setInputMask(QStringLiteral(">nn-000000000; "));
    setFixedWidth(75);
    SetDigitos(9);
}
