// Every finance menu action opens its screen (the screens' first show runs).
#include "FinanceTest.h"

#include "common/AcoesMenuTest.h"
#include "finance/AcoesFinanceiro.h"
#include "frame/lookup/ModelosFrame.h"

namespace {

using AcoesFinanceiroTest = FinanceTest;

// The alias gives the case a suite name of its own while keeping the FinanceTest set-up. It adds
// no customers, receivables or payables, so the screens open on little more than what a new
// database holds, and a screen that complains about missing rows on its first show makes the case
// fail at the message check.
TEST_F(AcoesFinanceiroTest, CadaAcaoAbreSuaTela)
{
    // FinanceTest::SetUp registers the finance routines but neither the menu actions nor the
    // frame's model datasets, so both are registered here, before the first screen is opened.
    RegistraAcoesFinanceiro();
    RegistraModelosDoFrame(dados());
    // Declared outside the call, so it lives until the end of the case and is still there when the
    // messages are checked.
    TelasAbertas telas;
    // A row names the action first and the expected form class last. The form class is not unique:
    // FormFinancExtrato answers to both nRecExt and nPagExt, and FormFinancRelat to nRecCntVencer
    // and nPagCtVencer, so a row is identified by its action and shared forms need one row per
    // action. These are plain strings, so renaming an action or a form class still compiles and
    // shows up only when this case runs; change the row together with the name.
    ConfereAcoesAbremTelas(telas, {
                                      {"nRecBloqCli", "nRec", "FormFinancBloqueioAutoCliente"},
                                      {"nRecBolReg", "nRecBol", "FormFinancBoletoLancto"},
                                      {"nRecBolSemReg", "nRecBol", "FormFinancBoletoCobCon"},
                                      {"nRecBolArqRetorno", "nRecBol", "FormFinancBoletoRetorno"},
                                      {"nCadBco", "nCad", "FormRegBanco"},
                                      {"nRecCob", "nRec", "FormFinancCob"},
                                      {"nRecChDev", "nRecCH", "FormFinancChDev"},
                                      {"nRecListChDev", "nRecCH", "FormFinancRelatChequeDevoluc"},
                                      {"nRecCHBordero", "nRecCH", "FormFinancChBordCon"},
                                      {"nRecCtCon", "nRecCt", "FormFinancCtConsulta"},
                                      {"nCadCt", "nCad", "FormRegAdmc"},
                                      {"nRecCtCancTrans", "nRecCt", "FormFinancCtCancTransacao"},
                                      {"nRecCtRegVnd", "nRecCt", "FormFinancCtRegistroVenda"},
                                      {"nRecChCon", "nRecCH", "FormFinancChCon"},
                                      {"nRecCr", "nRec", "FormRegCredito"},
                                      {"nRecExt", "nRec", "FormFinancExtrato"},
                                      {"nPagExt", "nPag", "FormFinancExtrato"},
                                      {"nRecLancto", "nRec", "FormFinancRegAvulso"},
                                      {"nPagLancto", "nPag", "FormFinancRegAvulso"},
                                      {"nVndAdimplentes", "nVnd", "FormVndRelatAdimplentes"},
                                      {"nRecQuitMan", "nRecQuit", "FormFinancQuitacaoManual"},
                                      {"nPagQuitMan", "nPagQuit", "FormFinancQuitacaoManual"},
                                      {"nRecQuitCli", "nRecQuit", "FormFinancQuitacaoLtCon"},
                                      {"nPagQuitFor", "nPagQuit", "FormFinancQuitacaoLtCon"},
                                      {"nPagQuitAuto", "nPagQuit", "FormFinancBaixaAutomatica"},
                                      {"nRecCtBaixaAuto", "nRecCt", "FormFinancBaixaAutomaticaCartao"},
                                      {"nRecChBaixaAuto", "nRecCH", "FormFinancBaixaAutomaticaCheque"},
                                      {"nRecEdit", "nRec", "FormFinancEditarDocto"},
                                      {"nPagEdit", "nPag", "FormFinancEditarDocto"},
                                      {"nCadPor", "nCad", "FormRegPortador"},
                                      {"nCadAliq", "nCad", "FormRegAliquota"},
                                      {"nRecBolEmisDoc", "nRecBolPre", "FormFinancEmissaoDocAvulso"},
                                      {"nRecTr", "nRec", "FormFinancTransferencia"},
                                      {"nPagTr", "nPag", "FormFinancTransferencia"},
                                      {"nPagBord", "nPag", "FormFinancBorderoConsulta"},
                                      {"nPagChManut", "nPag", "FormFinancChPagConsulta"},
                                      {"nGerExtratoCnt", "nGer", "FormGr_MovtoExtratoCnt"},
                                      {"nGerBol", "nGer", "FormGr_MovtoBoletim"},
                                      {"nGerRecibos", "nGer", "FormGr_RecibosCon"},
                                      {"nRecCntVencer", "nRec", "FormFinancRelat"},
                                      {"nPagCtVencer", "nPag", "FormFinancRelat"},
                                      {"nRecRelatBolDesc", "nRec", "FormFinancRelatBoletoDescontado"},
                                      {"nRecCntRec", "nRec", "FormFinancRelatQuitado"},
                                      {"nPagCtPaga", "nPag", "FormFinancRelatQuitado"},
                                      {"nRecCntCa", "nRec", "FormFinancRelatCancelado"},
                                      {"nPagCtCA", "nPag", "FormFinancRelatCancelado"},
                                      {"nRecCliAtrasoSimples", "nRec", "FormFinancRelatClienteAtrasoSimples"},
                                      {"nCadSPC", "nCad", "FormClienteRelatSPC"},
                                      {"nVndMovEspecie", "nVnd", "FormRecebimentoCaixa"},
                                      {"nGerPrevisaoCaixa", "nGer", "FormGerRelatPrevisaoCaixa"},
                                  });
    // SetUp emptied the log as its last step, so any text found here comes from the registrations
    // above or from opening a screen. The check covers all screens at once: the texts are joined
    // with "|" in the failure output, which shows every message but not which action raised it.
    EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join(u'|').toStdString();
}

}  // namespace
