#include "sales/wholesale/UnitAt_PedFinal.h"
TFormAt_PedFinal::TFormAt_PedFinal(QWidget *p) : TFormConfRelat2(p) {}
TFormAt_PedFinal::~TFormAt_PedFinal() = default;
void TFormAt_PedFinal::FormShow() {}
void TFormAt_PedFinal::ProcessarRelat() {}
bool AbrirFechamentoPedido(int)
{
    MsgAlerta(QStringLiteral("Função indisponível neste momento."));
    return false;
}
