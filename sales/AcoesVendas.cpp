#include "sales/AcoesVendas.h"

#include "sales/documento/Compartilhadas.h"
#include "sales/documento/RotinasVendas.h"
#include "sales/documento/Venda.h"
#include "sales/wholesale/AcoesAtacado.h"
#include "sales/wholesale/AcoesPedidosAtacado.h"

#include "frame/forms/Escolhas.h"
#include "registers/labels/Etiq.h"

void RegistraAcoesVendas()
{
    RegistraRotinasVendas();
    SetCodBarrasCliente(CodBarrasCliente);
    SetLiberacaoSupervisorVenda([](const QString &mensagem) { return LiberacaoSupervisor(mensagem); });
    RegistraAcoesAtacado();
    RegistraAcoesPedidosAtacado();
}
