// Every finance menu action opens its screen (the screens' first show runs).
#include "FinanceTest.h"

#include "finance/AcoesFinanceiro.h"
#include "frame/app/Acoes.h"
#include "frame/forms/Dialogos.h"

#include <QDialog>

namespace {

class AcoesFinanceiroTest : public FinanceTest
{
protected:
    void TearDown() override
    {
        Dialogos::SetRoteiro({});
        FinanceTest::TearDown();
    }
};

TEST_F(AcoesFinanceiroTest, CadaAcaoAbreSuaTela)
{
    RegistraAcoesFinanceiro();
    QStringList abertas;
    Dialogos::SetRoteiro([&](QDialog &d) {
        abertas << d.objectName();
        d.reject();
    });
    struct Caso { const char *acao, *pai, *tela; };
    const Caso casos[] = {
        {"nRecBloqCli", "nRec", "FormFinancBloqueioAutoCliente"},
        {"nRecBolReg", "nRecBol", "FormFinancBoletoLancto"},
        {"nRecCtCancTrans", "nRecCt", "FormFinancCtCancTransacao"},
        {"nRecCtRegVnd", "nRecCt", "FormFinancCtRegistroVenda"},
        {"nRecChCon", "nRecCH", "FormFinancChCon"},
        {"nRecCr", "nRec", "FormRegCredito"},
        {"nVndAdimplentes", "nVnd", "FormVndRelatAdimplentes"},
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

}  // namespace
