/*
 * Fills the wholesale part of the menu and hands lower code two hooks, one that opens a sale by
 * its code and one that consults the wholesale price table.
 */
#include "sales/wholesale/AcoesAtacado.h"

#include "sales/consultas/UnitVndVenda.h"

#include "sales/documento/Receber.h"
#include "sales/wholesale/UnitAt_PedLancto.h"
#include "sales/wholesale/UnitAt_TabelaPreco.h"

#include "frame/app/Acoes.h"
#include "frame/forms/AbrirForm.h"
#include "frame/messages/Mensagens.h"

void RegistraAcoesAtacado()
{
    SetTelasAtacado(
        [](int venda, bool pedido) {
            // A sale that is not an order goes to the general sale screen, so the order entry form
            // gets orders only.
            if (!pedido) {
                TFormVndVenda::Abrir(venda);
                return;
            }
            AbrirForm<TFormAt_PedLancto>(venda);
        },
        ConsultaTabelaPrecoAtacado);
    RegistraAcao("nAtc", "&Atacado", "nVnd", 20);
    RegistraAcao("nAtcPedLancto", "&Lançamento de Pedido", "nAtc", 20, [] { AbrirForm<TFormAt_PedLancto>(0); });
    RegistraAcao("nAtcTab", "&Tabela de Preços", "nAtc", 60, [] { AbrirForm<TFormAt_TabelaPreco>(0); });
    RegistraOutroNome(QStringLiteral("nAtcTab"), QStringLiteral("nAtcTabPreco"));
}
