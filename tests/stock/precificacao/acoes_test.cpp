/*
 * Checks that the pricing actions open their screens. The test registers the frame's models and
 * the pricing actions, then hands one table to ConfereAcoesAbremTelas, which does the checking for
 * every row.
 */
#include "EstoqueTest.h"

#include "stock/precificacao/AcoesPrecificacao.h"

#include "common/AcoesMenuTest.h"
#include "frame/lookup/ModelosFrame.h"

using AcoesPrecificacaoTest = EstoqueTest;

TEST_F(AcoesPrecificacaoTest, CadaAcaoAbreSuaTela)
{
    // Both registrations run before the check, since the table refers to actions by name.
    RegistraModelosDoFrame(dados());
    RegistraAcoesPrecificacao();
    TelasAbertas telas;
    // In each row the first string is unique, the second may repeat across rows, and the third
    // names the form expected to open; a renamed form must be changed here too.
    ConfereAcoesAbremTelas(telas, {
                                      {"nCadIndexador", "nCadEst", "FormRegIndexador"},
                                      {"nEstReajInd", "nEst", "FormEstPrecificacaoIndexador"},
                                      {"nUtlConfigArrendPreco", "nUtlConf", "FormConfigArredondamento"},
                                      {"nCadEstExpBal", "nCadEst", "FormEstExpBalanca"},
                                      {"nEstReajTabela", "nEstReaj", "FormEstPrecificacaoTabela"},
                                      {"nEstReajCod", "nEstReaj", "FormEstPrecificacaoManualCodbar"},
                                      {"nCadEstPlaSol", "nCadEst", "FormEstArquivoSolicitacao"},
                                      {"nCadEstProReg", "nCadEst", "FormEstPromocao"},
                                      {"nCadEstProCon", "nCadEst", "FormEstRelatItensPromocao"},
                                      {"nEstItensBal", "nCadEst", "FormEstItensBalanca"},
                                  });
}
