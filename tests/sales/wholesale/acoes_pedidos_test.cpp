// Every menu action of the order consult and the small sales forms opens its
// screen; the customer register's hooks open theirs.
#include "PedidosAtacadoTest.h"

#include "sales/wholesale/AcoesPedidosAtacado.h"

#include "common/AcoesMenuTest.h"
#include "frame/lookup/ModelosFrame.h"
#include "registers/dados/GanchosPessoas.h"

namespace {

// The hooks and dialog callbacks are set through static or free functions, so TearDown empties
// them before the base one runs; otherwise they would stay set for the next test.
class AcoesPedidosTest : public PedidosAtacadoTest
{
protected:
    void TearDown() override
    {
        GanchosPessoas::Limpa();
        SetDialogosItensVenda({}, {});
        PedidosAtacadoTest::TearDown();
    }
};

} // namespace

TEST_F(AcoesPedidosTest, EachActionOpensItsScreen)
{
    RegistraModelosDoFrame(dados());
    RegistraAcoesPedidosAtacado();
    TelasAbertas telas;
    ConfereAcoesAbremTelas(telas, {
                                      {"nAtcPed", "nAtc", "FormAt_PedConsulta"},
                                      {"nRecCtAvulso", "nRecCt", "FormFinancCtRegsitroVendaReg"},
                                      {"nCadItemSe", "nCadItemSeMenu", "FormRegItemSe"},
                                      {"nCadItemSeTipo", "nCadItemSeMenu", "FormRegItemSeTipo"},
                                  });
    // Emptied so that the comparison below sees only the screens opened by the two hooks. It
    // compares whole lists, so an extra screen or another order fails too.
    telas.abertas.clear();
    Cliente(10);
    GanchosPessoas::AbrePedidos(10);
    GanchosPessoas::AbreVendedoresAdicionais(10, 0);
    EXPECT_EQ(telas.abertas, (QStringList{QStringLiteral("FormAt_PedConsulta"), QStringLiteral("FormAT_VendorAdicAFV")}));
    // A screen that opened but complained would leave a message here, and the joined texts show
    // which.
    EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join(u'|').toStdString();
}
