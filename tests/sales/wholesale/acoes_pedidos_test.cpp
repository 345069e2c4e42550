// Every menu action of the order consult and the small sales forms opens its
// screen; the customer register's hooks open theirs.
#include "PedidosAtacadoTest.h"

#include "sales/wholesale/AcoesPedidosAtacado.h"

#include "frame/app/Acoes.h"
#include "frame/forms/Dialogos.h"
#include "frame/lookup/ModelosFrame.h"
#include "registers/pessoas/GanchosPessoas.h"

#include <QDialog>

namespace {

class AcoesPedidosTest : public PedidosAtacadoTest
{
protected:
    void TearDown() override
    {
        Dialogos::SetRoteiro({});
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
    QStringList abertas;
    Dialogos::SetRoteiro([&](QDialog &d) {
        abertas << d.objectName();
        d.reject();
    });
    struct Caso { const char *acao, *pai, *tela; };
    const Caso casos[] = {
        {"nAtcPedConsulta", "nAtc", "FormAt_PedConsulta"},
        {"nRecCtAvulso", "nRecCt", "FormFinancCtRegsitroVendaReg"},
        {"nCadItemSe", "nCadItemSeMenu", "FormRegItemSe"},
        {"nCadItemSeTipo", "nCadItemSeMenu", "FormRegItemSeTipo"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.acao);
        const AcaoMenu *a = RegistroAcoes::instancia().busca(QString::fromLatin1(c.acao));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->pai, QString::fromLatin1(c.pai));
        abertas.clear();
        EXPECT_TRUE(RegistroAcoes::instancia().executa(QString::fromLatin1(c.acao)));
        EXPECT_EQ(abertas, QStringList{QString::fromLatin1(c.tela)});
    }
    abertas.clear();
    Cliente(10);
    GanchosPessoas::AbrePedidos(10);
    GanchosPessoas::AbreVendedoresAdicionais(10, 0);
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("FormAt_PedConsulta"), QStringLiteral("FormAT_VendorAdicAFV")}));
    EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join(u'|').toStdString();
}
