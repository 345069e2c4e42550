// Every menu action named for the screens built so far is registered by the
// program's start-up, each opening its screen (or holding others).
#include "app/Subsistemas.h"

#include "fiscal/UnitFisco_NfCon.h"
#include "frame/app/Acoes.h"
#include "frame/app/FormPrin.h"
#include "frame/session/Sessao.h"
#include "maintenance/scripts/ScriptsUsuarios.h"

#include <gtest/gtest.h>

namespace {

struct AcaoNomeada
{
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
    {"nComRecebimento", false},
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
    {"nVndDevolucao", false},
    {"nVndResDia", false},
    {"nMetasServicos", false},
    {"nVndRelatComissaoMetaServicos", false},
    {"nVndRelatPerdaTempoServico", false},
    {"nVndAuditoriaCaixa", false},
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
    {"nEstRelatTabelaPreco", false},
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
    {"nEstInativarItens", false},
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
    {"nEstRelatEstMinimo", false},
    {"nEstRelatZerados", false},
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
    {"nRecRelatVencer", false},
    {"nPagRelatVencer", false},
    {"nRecRelatBolDesc", false},
    {"nRecRelatQuitado", false},
    {"nPagRelatQuitado", false},
    {"nRecRelatCancelado", false},
    {"nPagRelatCancelado", false},
    {"nRecRelatDebitos", false},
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

TEST(MenuPrincipal, CadaAcaoNomeadaEstaRegistrada)
{
    RegistroAcoes &r = RegistroAcoes::instancia();
    r.limpa();
    RegistraAcoesDoFrame();
    RegistraSubsistemas();
    for (const AcaoNomeada &a : kAcoes) {
        SCOPED_TRACE(a.nome);
        const AcaoMenu *acao = r.busca(QString::fromLatin1(a.nome));
        ASSERT_NE(acao, nullptr) << "not registered";
        EXPECT_EQ(acao->nome, QString::fromLatin1(a.nome)) << "registered under another spelling";
        EXPECT_EQ(bool(acao->executa), !a.menu);
        if (a.menu) {
            EXPECT_FALSE(r.filhos(acao->nome).isEmpty());
        }
        EXPECT_TRUE(acao->pai.isEmpty() || r.busca(acao->pai)) << "hangs under an unknown menu";
    }
    r.limpa();
}

// The hooks by which the fiscal screens reach sales are there after start-up.
TEST(MenuPrincipal, GanchosDosNiveisAcimaInstalados)
{
    TFormFisco_NfCon::SetNovaVenda(nullptr);
    RegistraSubsistemas();
    EXPECT_TRUE(TFormFisco_NfCon::NovaVendaInstalada());
    RegistroAcoes::instancia().limpa();
}

// A user's converted rights name the actions they hide: the old register
// items land on the names the menu registers.
TEST(MenuPrincipal, DireitosConvertidosNomeiamAcoesRegistradas)
{
    RegistroAcoes &r = RegistroAcoes::instancia();
    r.limpa();
    RegistraAcoesDoFrame();
    RegistraSubsistemas();
    const QStringList nomes = ConverteDireitos(QStringLiteral("MovimentaoInterna2;mRotas;mLocalEntrega;")).split(u';', Qt::SkipEmptyParts);
    ASSERT_EQ(nomes.size(), 3);
    for (const QString &n : nomes) {
        SCOPED_TRACE(n.toStdString());
        const AcaoMenu *acao = r.busca(n);
        ASSERT_NE(acao, nullptr);
        EXPECT_TRUE(DireitoNegado(QStringLiteral("X;") + n + u';', acao->nome));
    }
    r.limpa();
}
