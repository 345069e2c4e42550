#include "EstoqueTest.h"

#include "stock/precificacao/AcoesPrecificacao.h"

#include "common/AcoesMenuTest.h"
#include "frame/lookup/ModelosFrame.h"

using AcoesPrecificacaoTest = EstoqueTest;

TEST_F(AcoesPrecificacaoTest, CadaAcaoAbreSuaTela)
{
    RegistraModelosDoFrame(dados());
    RegistraAcoesPrecificacao();
    TelasAbertas telas;
    ConfereAcoesAbremTelas(telas, {
                                      {"nCadIndexador", "nCadEst", "FormRegIndexador"},
                                      {"nEstReajInd", "nEst", "FormEstPrecificacaoIndexador"},
                                      {"nUtlConfigArrendPreco", "nUtlConf", "FormConfigArredondamento"},
                                      {"nCadEstExpBal", "nCadEst", "FormEstExpBalanca"},
                                      {"nEstReajTabela", "nEst", "FormEstPrecificacaoTabela"},
                                      {"nEstReajCod", "nEst", "FormEstPrecificacaoManualCodbar"},
                                      {"nCadEstPlaSol", "nCadEst", "FormEstArquivoSolicitacao"},
                                  });
}
