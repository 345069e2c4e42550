// The menu actions of special orders, cash-desk deliveries, visits and the
// quotation consult open their screens.
#include "../VendaTest.h"

#include "sales/AcoesVendas.h"

#include "common/AcoesMenuTest.h"
#include "frame/lookup/ModelosFrame.h"

using AcoesPedidosTest = VendaTest;

// Registers the frame's models and the sales actions, then runs each action and checks that its
// form opens. A row gives the action, the menu it hangs on and the form expected. The message list
// must end empty, so an action that answers with a message also fails.
TEST_F(AcoesPedidosTest, CadaAcaoAbreSuaTela)
{
    RegistraModelosDoFrame(dados());
    RegistraAcoesVendas();
    TelasAbertas telas;
    ConfereAcoesAbremTelas(telas, {
                                      {"nAtcOrc", "nAtc", "FormAt_OrcPedConsulta"},
                                      {"nVndEncomenda", "nVnd", "FormVndEncomenda"},
                                      {"nVndEntregasCaixa", "nVnd", "FormVndEntregasCaixa"},
                                      {"nAtcVisitas", "nAtc", "FormAT_VisitaConsulta"},
                                  });
    EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join(u'|').toStdString();
}
