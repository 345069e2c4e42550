// The menu actions of special orders, cash-desk deliveries, visits and the
// quotation entry open their screens.
#include "../VendaTest.h"

#include "sales/AcoesVendas.h"

#include "frame/app/Acoes.h"
#include "frame/forms/Dialogos.h"
#include "frame/lookup/ModelosFrame.h"

#include <QDialog>

class AcoesPedidosTest : public VendaTest
{
protected:
    void TearDown() override
    {
        Dialogos::SetRoteiro({});
        VendaTest::TearDown();
    }
};

TEST_F(AcoesPedidosTest, CadaAcaoAbreSuaTela)
{
    RegistraModelosDoFrame(dados());
    RegistraAcoesVendas();
    QStringList abertas;
    Dialogos::SetRoteiro([&](QDialog &d) {
        abertas << d.objectName();
        d.reject();
    });
    struct Caso { const char *acao, *pai, *tela; };
    const Caso casos[] = {
        {"nAtcOrc", "nAtc", "FormAt_OrcPedLancto"},
        {"nVndEncomenda", "nVnd", "FormVndEncomenda"},
        {"nVndEntregasCaixa", "nVnd", "FormVndEntregasCaixa"},
        {"nAtcVisitas", "nAtc", "FormAT_VisitaConsulta"},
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
    EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join(u'|').toStdString();
}
