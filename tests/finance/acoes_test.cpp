// Every finance menu action opens its screen (the screens' first show runs).
#include "FinanceTest.h"

#include "common/AcoesMenuTest.h"
#include "finance/AcoesFinanceiro.h"

namespace {

using AcoesFinanceiroTest = FinanceTest;

TEST_F(AcoesFinanceiroTest, CadaAcaoAbreSuaTela)
{
    RegistraAcoesFinanceiro();
    TelasAbertas telas;
    ConfereAcoesAbremTelas(telas, {
                                      {"nRecBloqCli", "nRec", "FormFinancBloqueioAutoCliente"},
                                      {"nRecBolReg", "nRecBol", "FormFinancBoletoLancto"},
                                      {"nRecCtCancTrans", "nRecCt", "FormFinancCtCancTransacao"},
                                      {"nRecCtRegVnd", "nRecCt", "FormFinancCtRegistroVenda"},
                                      {"nRecChCon", "nRecCH", "FormFinancChCon"},
                                      {"nRecCr", "nRec", "FormRegCredito"},
                                      {"nRecExt", "nRec", "FormFinancExtrato"},
                                      {"nPagExt", "nPag", "FormFinancExtrato"},
                                      {"nRecLancto", "nRec", "FormFinancRegAvulso"},
                                      {"nPagLancto", "nPag", "FormFinancRegAvulso"},
                                      {"nVndAdimplentes", "nVnd", "FormVndRelatAdimplentes"},
                                  });
    EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join(u'|').toStdString();
}

}  // namespace
