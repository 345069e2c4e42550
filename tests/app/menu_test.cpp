// Every menu action named for the screens built so far is registered by the
// program's start-up, each opening its screen (or holding others).
#include "app/Subsistemas.h"

#include "fiscal/UnitFisco_NfCon.h"
#include "frame/app/Acoes.h"
#include "frame/app/FormPrin.h"
#include "frame/session/Sessao.h"
#include "maintenance/scripts/ScriptsUsuarios.h"
#include "stock/posting/Pesquisa.h"

#include <gtest/gtest.h>

namespace {

// Fills the menu's registry the way the program's start-up does and compares it with two tables
// kept by hand: the actions that must exist, and the old menu names that user rights are converted
// from. Two further tests cover hooks that start-up installs between libraries: each sets the hook
// to null, runs RegistraSubsistemas and asks whether it is there again. The registry is a single
// shared instance, so the table tests empty it before filling it and each test empties it at its
// end. The actions are looked up but not run, so no screen opens here.
struct AcaoNomeada
{
    // The exact spelling the action must carry. The look-up alone does not prove it, since it can
    // also return an action that goes by another name.
    const char *nome;
    bool menu;   // holds other actions, no screen of its own
};

// One table: add a line when a screen with a named menu action is built.
const AcaoNomeada kAcoes[] = {
    {"nCadCli", true},
    {"nRecExt", false},
    {"nPagExt", false},
    {"nRecLancto", false},
    {"nPagLancto", false},
    {"nComRec", false},
    {"nComPedMov", false},
    {"nComPrecificacao", false},
    {"nComHistCusto", false},
    {"nComGestor", false},
    {"nComCot", false},
    {"nComListItensRec", false},
    {"nComListPre", false},
    {"nComDev", false},
    {"nCadCliCad", false},
    {"nCadCliList", false},
    {"nCadIndexador", false},
    {"nCadEstEmbalagem", false},
    {"nCadEstLocDep", false},
    {"nCadEstLote", false},
    {"nEstDevoluc", false},
    {"nVndDev", false},
    {"nVndResDia", false},
    {"nMetasServicos", false},
    {"nVndRelatComissaoMetaServicos", false},
    {"nVndRelatPerdaTempoServico", false},
    {"nVndAud", false},
    {"nVndItensCanceladosPdv", false},
    {"nVndCupomNaoFinalizado", false},
    {"nVndVendaLiberadaSupervisor", false},
    {"nVndTransacoesPdv", false},
    {"nVndMovimentacaoCaixa", false},
    {"nEstSimilares", false},
    {"nEstReajInd", false},
    {"nEstReajTabela", false},
    {"nEstReajCod", false},
    {"nCadEstPlaSol", false},
    {"nCadEstProReg", false},
    {"nCadEstProCon", false},
    {"nEstItensBal", false},
    {"nEstRelatItensAlterados", false},
    {"nEstTab", false},
    {"nUtlConfigArrendPreco", false},
    {"nCadCliSegto", false},
    {"nCadLocEntrega", false},
    {"nCadRota", false},
    {"nCadEst", true},
    {"nCadEstArtigo", false},
    {"nCadEstCad", false},
    {"nCadEstColecao", false},
    {"nCadEstCor", false},
    {"nCadEstGrade", false},
    {"nCadEstLinha", false},
    {"nCadEstLoc", false},
    {"nCadFun", false},
    {"nCadItemSe", false},
    {"nCadItemSeTipo", false},
    {"nCadMovInt", false},
    {"nCadPlanoVe", false},
    {"nCadServico", false},
    {"nCadTrans", false},
    {"nAtcOrc", false},
    {"nVndCon", false},
    {"nRelatVndMonitoramentoServicos", false},
    {"nVndRelatAnaliticoServicos", false},
    {"nVndPre", false},
    {"nVndConsumidor", false},
    {"nSyncAFV", false},
    {"nAcceraGuabi", false},
    {"nEstReaj", true},
    {"nEstReajLazzuril", false},
    {"nEstBal", true},
    {"nEstBalBCE", false},
    {"nEstBalPlan", false},
    {"nEstBalLisBal", false},
    {"nEstBalAvulso", false},
    {"nEstBalZera", false},
    {"nEstInventario", false},
    {"nEstCurvaABCProd", false},
    {"nEstInativ", false},
    {"nEstFilTr", true},
    {"nEstFilTrMov", false},
    {"nEstFilTrItensAb", false},
    {"nEstPro", true},
    {"nEstProMov", false},
    {"nEstProSim", false},
    {"nEstProComp", false},
    {"nEstProLisComp", false},
    {"nEstProCusto", false},
    {"nEstProLisSim", false},
    {"nComPedItensNaoRec", false},
    {"nEstTr", true},
    {"nEstTrCon", false},
    {"nEstTrLis", false},
    {"nEstRel", true},
    {"nEstMinimo", false},
    {"nEstZerados", false},
    {"nEstRelatMovInterna", false},
    {"nUtlConfPdv", false},
    {"nEstRendAbataComp", false},
    {"nEstRendAbateMovto", false},
    {"nFisEstornoCredDebICMS", false},
    {"nFisParametrosSN", false},
    {"nGerBalancete", false},
    {"nFisOutrosCredPisCof", false},
    {"nFisCadPlanoContasContabil", false},
    {"nFisSintegra", false},
    {"nFisSpedEfd", false},
    {"nFisMapares", false},
    {"nFisInutilizaNFCe", false},
    {"nFisExpDadosModFiscal", false},
    {"nFisApuraPisCofins", false},
    {"nFisScritta", false},
    {"nUtlScripts", false},
    {"nUtlSincBase", false},
    {"nUtlDev", false},
    {"nEstRegimeLog", false},
    {"nCadRelatObrFisco", false},
    {"nGerCntCusto", false},
    {"nGerMovto", false},
    {"nGerExtratoCnt", false},
    {"nGerBol", false},
    {"nGerRecibos", false},
    {"nGerPrevisaoCaixa", false},
    {"nRecCntVencer", false},
    {"nPagCtVencer", false},
    {"nRecRelatBolDesc", false},
    {"nRecCntRec", false},
    {"nPagCtPaga", false},
    {"nRecCntCa", false},
    {"nPagCtCA", false},
    {"nRecCliAtrasoSimples", false},
    {"nCadSPC", false},
    {"nVndMovEspecie", false},
    {"nGerPlCon", false},
    {"nGerPlan", false},
    {"nRecBloqCli", false},
    {"nRecBolReg", false},
    {"nRecBolSemReg", false},
    {"nRecBolArqRetorno", false},
    {"nCadBco", false},
    {"nRecCob", false},
    {"nRecChDev", false},
    {"nRecListChDev", false},
    {"nRecCHBordero", false},
    {"nRecCtCon", false},
    {"nCadCt", false},
    {"nRecChCon", false},
    {"nRecCr", false},
    {"nRecCtAvulso", false},
    {"nRecCtCancTrans", false},
    {"nRecCtRegVnd", false},
    {"nVndAdimplentes", false},
    {"nUtlAtalho", false},
    {"nUtlConfCit", false},
    {"nUtlConfDavOp", false},
    {"nUtlConfEtiq", false},
    {"nUtlConfFil", false},
    {"nUtlConfRegraFisco1", false},
    {"nUtlFil", false},
    {"nUtlSupAtuBase", false},
    {"nUtlSupConfCorCon", false},
    {"nUtlSupFtp", false},
    {"nUtlUser", false},
};

} // namespace

// Walks the table of names and checks for each one that it is found, spelled the same, of the
// expected kind and hung under a menu that exists.
TEST(MenuPrincipal, CadaAcaoNomeadaEstaRegistrada)
{
    RegistroAcoes &r = RegistroAcoes::instancia();
    // Actions left by an earlier test would hide one that start-up no longer registers, so the
    // registry begins empty.
    r.limpa();
    RegistraAcoesDoFrame();
    // Both calls are needed to match start-up: the one above brings the frame's own actions, this
    // one those of the subsystems.
    RegistraSubsistemas();
    for (const AcaoNomeada &a : kAcoes) {
        SCOPED_TRACE(a.nome);
        const AcaoMenu *acao = r.busca(QString::fromLatin1(a.nome));
        // Ends the test at the first name not found, because the checks below go through the
        // pointer. The mismatches after it are EXPECTs and let the loop go on to the next name.
        ASSERT_NE(acao, nullptr) << "not registered";
        EXPECT_EQ(acao->nome, QString::fromLatin1(a.nome)) << "registered under another spelling";
        // A screen has something to execute and a pure menu has nothing. nCadEst is marked true,
        // so its executa must be empty, while nCadEstCad is marked false and must have one. Only
        // the presence is tested; the action is not called.
        EXPECT_EQ(bool(acao->executa), !a.menu);
        if (a.menu) {
            // A menu with neither a screen nor children would be a dead entry, so at least one
            // action must name it as its parent.
            EXPECT_FALSE(r.filhos(acao->nome).isEmpty());
        }
        // An empty parent is accepted as the top level. Any other must be registered itself, which
        // catches a misspelled parent name.
        EXPECT_TRUE(acao->pai.isEmpty() || r.busca(acao->pai)) << "hangs under an unknown menu";
    }
    // Leaves the shared registry empty for whichever test comes next.
    r.limpa();
}

// The hooks by which the fiscal screens reach sales are there after start-up.
TEST(MenuPrincipal, GanchosDosNiveisAcimaInstalados)
{
    // An earlier test in the same process may already have run start-up and left the hook in
    // place. Setting it to null first means that the check below can only pass if the next call
    // installs it.
    TFormFisco_NfCon::SetNovaVenda(nullptr);
    RegistraSubsistemas();
    EXPECT_TRUE(TFormFisco_NfCon::NovaVendaInstalada());
    // The call above also registered menu actions, which this test has no use for and must not
    // leave behind.
    RegistroAcoes::instancia().limpa();
}

// Every old menu item the rights conversion knows, the name it becomes and
// the registered action that name denies: the action's own name, or one it
// also answers to; nullptr while no screen of it is on the menu.
struct DireitoConvertido
{
    // The item's name as it stands in rights saved under the old menu.
    const char *antigo;
    // The name the conversion must give, in the spelling used to search the registry. The
    // conversion itself returns it in capitals.
    const char *convertido;
    // Usually the same as convertido. It differs where the action has a name of its own and only
    // answers to the converted one: nComPed leads to nComPedMov, and nPagCh to nPagChManut.
    const char *acao;
};

// A row is tied to both sides: changing what an old name converts to, or renaming the action it
// hides, means changing the row too. When a screen is added for a row that ends in nullptr, the
// test fails until the action's name is filled in.
const DireitoConvertido kConvertidos[] = {
    {"mCad", "nCad", "nCad"},
    {"Clientes1", "nCadCli", "nCadCli"},
    {"Fornecedores1", "nCadFor", nullptr},
    {"mCadEst", "nCadEst", "nCadEst"},
    {"AdmCarto1", "nCadCt", "nCadCt"},
    {"Portadores1", "nCadPor", "nCadPor"},
    {"MovimentaoInterna2", "nCadMovInt", "nCadMovInt"},
    {"Alquotas1", "nCadAliq", "nCadAliq"},
    {"mTransport", "nCadTrans", "nCadTrans"},
    {"mFunarios", "nCadFun", "nCadFun"},
    {"mRotas", "nCadRota", "nCadRota"},
    {"mLocalEntrega", "nCadLocEntrega", "nCadLocEntrega"},
    {"mPlanosVe", "nCadPlanoVe", "nCadPlanoVe"},
    {"mCompra", "nCom", "nCom"},
    {"mCotacao", "nComCot", "nComCot"},
    {"Pedido2", "nComPed", "nComPedMov"},
    {"Recebimento2", "nComRec", "nComRec"},
    {"ListagemdeFornecedores2", "nComListFor", nullptr},
    {"ListagemdePrecificao1", "nComListPre", "nComListPre"},
    {"ItensRecebidos2", "nComListItensRec", "nComListItensRec"},
    {"mHistoricoCusto", "nComHistCusto", "nComHistCusto"},
    {"menuGestorCompra", "nComGestor", "nComGestor"},
    {"mVnd", "nVnd", "nVnd"},
    {"mVndNFConsumidor", "nVndConsumidor", "nVndConsumidor"},
    {"mVndOrc", "nVndOrc", nullptr},
    {"mVndPreVnd", "nVndPre", "nVndPre"},
    {"ConsultadeVendas1", "nVndCon", "nVndCon"},
    {"mVndAuditoria", "nVndAud", "nVndAud"},
    {"mVndDevoluc", "nVndDev", "nVndDev"},
    {"resDiarioVnd", "nVndResDia", "nVndResDia"},
    {"ItensVendidos1", "nVndItensVnd", "nVndItensVnd"},
    {"mVndDesemp1", "nVndAnDes", "nVndAnDes"},
    {"mVndPerContrib", "nVndPercentual", "nVndPercentual"},
    {"ComparativoentrePerodos1", "nVndComItensData", "nVndComItensData"},
    {"mVndItensProcurados", "nVndItensPro", "nVndItensPro"},
    {"ItenssemMovimento1", "nVndItensSemMovto", "nVndItensSemMovto"},
    {"mVndComissao", "nVndComis", "nVndComis"},
    {"mCliAtivos", "nVndCliAtv", "nVndCliAtv"},
    {"ClientessemMovimento1", "nVndCliSemMov", "nVndCliSemMov"},
    {"mAtacado", "nAtc", "nAtc"},
    {"mAtacOrc", "nAtcOrc", "nAtcOrc"},
    {"mAtacPed", "nAtcPed", "nAtcPed"},
    {"mAtacConsig", "nAtcConsig", "nAtcConsig"},
    {"Romaneios1", "nAtcRom", "nAtcRom"},
    {"abeladePreos1", "nAtcTab", "nAtcTab"},
    {"mAtacVndFat", "nAtcPedFat", "nAtcPedFat"},
    {"mEst", "nEst", "nEst"},
    {"HistricodeMovimentoporItem1", "nEstHis", "nEstHis"},
    {"mEstEstatistica", "nEstEst", nullptr},
    {"mAnaliseProcItem", "nEstAnItem", "nEstAnItem"},
    {"mProducao", "nEstPro", "nEstPro"},
    {"MovimentaoInterna1", "nEstMov", "nEstMov"},
    {"menuTransfEstoque", "nEstTr", "nEstTr"},
    {"mTransfLoja", "nEstFilTr", "nEstFilTr"},
    {"Balano1", "nEstBal", "nEstBal"},
    {"ReajustedePreosMargens1", "nEstReaj", "nEstReaj"},
    {"InativaritemssMovimentao1", "nEstInativ", "nEstInativ"},
    {"abeladePreo1", "nEstTab", "nEstTab"},
    {"Inventrio1", "nEstInventario", "nEstInventario"},
    {"EstoqueMnimo1", "nEstMinimo", "nEstMinimo"},
    {"EstoquezeradoporDia1", "nEstZerados", "nEstZerados"},
    {"mPag", "nPag", "nPag"},
    {"Lanamentos1", "nPagLancto", "nPagLancto"},
    {"mPagAltera", "nPagEdit", "nPagEdit"},
    {"BorderdePagamento1", "nPagBord", "nPagBord"},
    {"ransferncia2", "nPagTr", "nPagTr"},
    {"Cheques2", "nPagCh", "nPagChManut"},
    {"Quitao1", "nPagQuit", "nPagQuit"},
    {"Extrato3", "nPagExt", "nPagExt"},
    {"mPagAB", "nPagCtVencer", "nPagCtVencer"},
    {"mPagPG", "nPagCtPaga", "nPagCtPaga"},
    {"mPagCA", "nPagCtCA", "nPagCtCA"},
    {"mRec", "nRec", "nRec"},
    {"Lanamentos2", "nRecLancto", "nRecLancto"},
    {"Alterao1", "nRecEdit", "nRecEdit"},
    {"ransferncia1", "nRecTr", "nRecTr"},
    {"Cheques1", "nRecCH", "nRecCH"},
    {"Carto1", "nRecCt", "nRecCt"},
    {"Crdito1", "nRecCr", "nRecCr"},
    {"Quitao2", "nRecQuit", "nRecQuit"},
    {"Extrato2", "nRecExt", "nRecExt"},
    {"BloqueioAutomticodeClientes1", "nRecBloqCli", "nRecBloqCli"},
    {"mRecBoleto", "nRecBol", "nRecBol"},
    {"mRecCobranca", "nRecCob", "nRecCob"},
    {"mRecAB", "nRecCntVencer", "nRecCntVencer"},
    {"mRecPG", "nRecCntRec", "nRecCntRec"},
    {"mRecCA", "nRecCntCa", "nRecCntCa"},
    {"mRecDV", "nRecListChDev", "nRecListChDev"},
    {"mRecAtraso", "nRecCliAtrasoSimples", "nRecCliAtrasoSimples"},
    {"mG", "nGer", "nGer"},
    {"CadastrodeContas1", "nGerCnt", nullptr},
    {"Subcontas1", "nGerSubcnt", nullptr},
    {"ControledeCaixa1", "nGerCtrlCx", nullptr},
    {"BalanceteDemonstrativo1", "nGerBalancete", "nGerBalancete"},
    {"PlanodeContas1", "nGerPlan", "nGerPlan"},
    {"FluxodeCaixa1", "nGerPagRec", nullptr},
    {"ResumodeVendas1", "nGerDiario", "nGerDiario"},
    {"mFisco", "nFis", "nFis"},
    {"mFiscoNF", "nFisNF", "nFisNF"},
    {"ProcessamentoemLoteNFe1", "nFisLote", "nFisLote"},
    {"mRegEntrada", "nFisRege", "nFisRege"},
    {"mRegSaida", "nFisRegs", "nFisRegs"},
    {"mMapaRes", "nFisMapares", "nFisMapares"},
    {"mSintegra", "nFisSintegra", "nFisSintegra"},
    {"mSpedFisco", "nFisSpedEfd", "nFisSpedEfd"},
    {"DocumentosNoVinculadoaCompras1", "nFisDocNaoVinculado", "nFisDocNaoVinculado"},
    {"mRelatApICMS", "nFisApuraICM", "nFisApuraICM"},
    {"ApuraodoPISCofins1", "nFisApuraPisCofins", "nFisApuraPisCofins"},
};

// A user's converted rights name the actions they hide: every old menu item
// lands on the name a registered action carries, and that denial hides it.
TEST(MenuPrincipal, DireitosConvertidosNomeiamAcoesRegistradas)
{
    RegistroAcoes &r = RegistroAcoes::instancia();
    // Also covers the case where the previous table test stopped at a failed ASSERT and did not
    // reach its own clean-up.
    r.limpa();
    RegistraAcoesDoFrame();
    RegistraSubsistemas();
    for (const DireitoConvertido &c : kConvertidos) {
        SCOPED_TRACE(c.antigo);
        // One old name at a time, closed by the semicolon that ends each entry of a rights text.
        // "Clientes1;" must come back as "NCADCLI;", in capitals and with the semicolon kept.
        const QString convertido = ConverteDireitos(QString::fromLatin1(c.antigo) + u';');
        EXPECT_EQ(convertido, QString::fromLatin1(c.convertido).toUpper() + u';');
        // Searched by the converted name and not by the action's own, because the converted name
        // is what a user's rights will hold.
        const AcaoMenu *acao = r.busca(QString::fromLatin1(c.convertido));
        // A row without an action is checked the other way round: nothing may answer to its name
        // yet. The rest of the loop needs an action, so the row ends here.
        if (!c.acao) {
            EXPECT_EQ(acao, nullptr) << c.convertido << " is on the menu now: name its action in the table";
            continue;
        }
        // Stops the test for the same reason as above: the pointer is used in each of the checks
        // that follow.
        ASSERT_NE(acao, nullptr) << c.convertido << " is no registered action";
        // Confirms which action answered. For nPagCh the search must return nPagChManut, not
        // merely some action.
        EXPECT_EQ(acao->nome, QString::fromLatin1(c.acao));
        // The X in front puts the converted right in second place, so it has to be found past the
        // first entry. For nComPed the text is "X;NCOMPED;" and the action asked about is
        // nComPedMov, so a denial must also work through the other name an action answers to.
        EXPECT_TRUE(AcaoNegada(QStringLiteral("X;") + convertido, acao->nome));
        // The counterpart: with the converted right left out, the same action must be allowed.
        // Without this line an AcaoNegada that denied everything would pass.
        EXPECT_FALSE(AcaoNegada(QStringLiteral("X;"), acao->nome));
    }
    r.limpa();
}

// Every entry screen's product look-up reaches the search window and the
// packaging chooser once the program has started.
TEST(MenuPrincipal, PesquisaDeProdutosInstaladaNaPartida)
{
    // Both hooks are emptied first, so that an installation left over from another test cannot
    // satisfy the checks.
    SetFabricaDialogoPesquisa(nullptr);
    SetEscolhaEmbalagem(nullptr);
    RegistraSubsistemas();
    // Asks only whether something is installed; neither the search window nor the packaging
    // chooser is opened.
    EXPECT_TRUE(DialogoPesquisaInstalado());
    EXPECT_TRUE(EscolhaEmbalagemInstalada());
    // RegistraSubsistemas filled the menu along with the two hooks. Only the menu is emptied here;
    // the hooks stay installed.
    RegistroAcoes::instancia().limpa();
}
