#include "sales/AcoesVendas.h"

#include "sales/documento/Compartilhadas.h"
#include "sales/documento/RotinasVendas.h"
#include "sales/documento/Venda.h"

#include "frame/app/Acoes.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Escolhas.h"
#include "sales/wholesale/UnitAt_PedConsulta.h"
#include "registers/labels/Etiq.h"

void RegistraAcoesVendas()
{
    RegistraRotinasVendas();
    SetCodBarrasCliente(CodBarrasCliente);
    SetLiberacaoSupervisorVenda([](const QString &mensagem) { return LiberacaoSupervisor(mensagem); });
    {   // wholesale order consult
        AcaoMenu a;
        a.nome = QStringLiteral("nVndAtPedido");
        a.caption = QStringLiteral("&Pedidos de Venda");
        a.pai = QStringLiteral("nVnd");
        a.ordem = 10;
        a.executa = [] { AbrirForm<TFormAt_PedConsulta>(); };
        RegistroAcoes::instancia().registra(a);
    }
}
