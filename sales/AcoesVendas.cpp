#include "sales/AcoesVendas.h"

#include "sales/dav/AcoesDav.h"
#include "sales/documento/Compartilhadas.h"
#include "sales/documento/RotinasVendas.h"
#include "sales/documento/Venda.h"
#include "sales/wholesale/AcoesAtacado.h"
#include "sales/wholesale/AcoesPedidosAtacado.h"

#include "frame/forms/Escolhas.h"
#include "registers/labels/Etiq.h"
#include "stock/posting/Pesquisa.h"

void RegistraAcoesVendas()
{
    RegistraRotinasVendas();
    SetCodBarrasCliente(CodBarrasCliente);
    SetLiberacaoSupervisorVenda([](const QString &mensagem) { return LiberacaoSupervisor(mensagem); });
    // The product search asks the packaging for orders and quotations.
    SetTipoDocumentoVenda([] { return ve_Venda().operacao; });
    RegistraAcoesAtacado();
    RegistraAcoesPedidosAtacado();
    RegistraAcoesDav();
}
