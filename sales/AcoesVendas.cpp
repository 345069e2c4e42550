#include "sales/AcoesVendas.h"

#include "sales/documento/RotinasVendas.h"
#include "sales/documento/Venda.h"

#include "frame/forms/Escolhas.h"

void RegistraAcoesVendas()
{
    RegistraRotinasVendas();
    SetLiberacaoSupervisorVenda([](const QString &mensagem) { return LiberacaoSupervisor(mensagem); });
}
