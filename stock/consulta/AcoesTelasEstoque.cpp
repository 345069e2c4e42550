/*
 * Fills the stock menu and connects the screens through callbacks. A menu entry names its parent
 * by id, so a branch is registered ahead of the entries below it, and an entry with a lambda opens
 * its form. The hooks after the menu let other screens reach labels, the electronic invoice, an
 * internal movement, a composition or an item's history through a registered function.
 */
#include "stock/consulta/AcoesTelasEstoque.h"

#include "stock/abate/UnitRendimentoBovino.h"
#include "stock/consulta/UnitEstHistorico.h"
#include "stock/consulta/UnitEstMovInternaConsulta.h"
#include "stock/importacao/ImportacoesMovInterna.h"
#include "stock/posting/UnitEstMovInterna.h"
#include "stock/dialogos/SaldoGradeCor.h"
#include "stock/producao/UnitProducaoIndustrial.h"
#include "stock/producao/UnitProducaoCon.h"
#include "stock/producao/UnitProducaoRelatorios.h"
#include "stock/transferencia/UnitEstTransfLojaCon.h"
#include "stock/transferencia/UnitEstTransferenciaConsulta.h"

#include "frame/app/Acoes.h"
#include "frame/forms/AbrirForm.h"
#include "registers/produtos/UnitRegEstoque.h"

void RegistraTelasEstoqueMovimentacao()
{
    RegistraAcao("nEstHis", "&Histórico de Movimento", "nEst", 10, [] { AbrirForm<TFormEstHistorico>(0, true); });
    RegistraAcao("nEstMov", "&Movimentação Interna", "nEst", 20, [] { AbrirForm<TFormEstMovInternaConsulta>(0, true); });
    // An entry without a function is a branch: its id is the parent named by the six entries that
    // follow. The numbers rise among the entries of one parent (10, 15, 20), with gaps that leave
    // room for another.
    RegistraAcao("nEstPro", "&Produção", "nEst", 40);
    RegistraAcao("nEstProMov", "&Movimentação", "nEstPro", 10, [] { AbrirForm<TFormProducaoCon>(0, true); });
    RegistraAcao("nEstProSim", "&Simplificada", "nEstPro", 15, [] { AbrirForm<TFormProducaoSimplificada>(0, true); });
    RegistraAcao("nEstProComp", "&Composição", "nEstPro", 20, [] { AbrirForm<TFormProducaoIndustrial>(0, true); });
    RegistraAcao("nEstProLisComp", "&Listagem de Composição/Custo", "nEstPro", 30, [] { AbrirForm<TFormProducaoListComposicaoCusto>(0, true); });
    RegistraAcao("nEstProCusto", "&Acompanhamento e Custos", "nEstPro", 40, [] { AbrirForm<TFormProducaoIndustrialAcompanhaCusto>(0, true); });
    RegistraAcao("nEstProLisSim", "Listagem Si&mples", "nEstPro", 50, [] { AbrirForm<TFormRelatProducaoListagem>(0, true); });
    RegistraAcao("nEstTr", "&Transferência de Estoque", "nEst", 60);
    RegistraAcao("nEstTrCon", "&Movimentação", "nEstTr", 10, [] { AbrirForm<TFormEstTransferenciaConsulta>(0, true); });
    RegistraAcao("nEstTrLis", "&Listagem", "nEstTr", 20, [] { AbrirForm<TFormEstRelatTransferencia>(0, true); });
    RegistraAcao("nEstFilTr", "Transferência entre &Filiais", "nEst", 62);
    RegistraAcao("nEstFilTrMov", "&Movimentação", "nEstFilTr", 10, [] { AbrirForm<TFormEstTransfLojaCon>(0, true); });
    RegistraAcao("nEstFilTrItensAb", "&Itens não Confirmados", "nEstFilTr", 20, [] { AbrirForm<TFormEstTransfLojaItensAb>(0, true); });
    RegistraAcao("nEstRendAbate", "&Rendimento do Abate Bovino", "nEst", 65);
    RegistraAcao("nEstRendAbataComp", "&Composição", "nEstRendAbate", 10, [] { AbrirForm<TFormRegRendimentoBovino>(0, true); });
    RegistraAcao("nEstRendAbateMovto", "&Movimentação", "nEstRendAbate", 20, [] { AbrirForm<TFormRendimentoBovinoCon>(0, true); });

    RegistraImportacoesMovInterna();
    SetEtiquetasMovInterna(EtiquetasMovInterna);
    SetGeraNfeMovInterna(gerarNfe);
    // The history looks this key up with the line's trimmed, upper-case MOVTO. The fixed true
    // means it adds no message of its own after the movement was opened.
    SetAbreDocumentoHistorico(QStringLiteral("MI"), [](int codigo) {
        est_AbreMovInterna(codigo);
        return true;
    });
    TFormRegEstoque::SetAbreComposicao([](int produto) { TFormProducaoIndustrial::AbreComposicao(produto); });
    // The meaning of codigoTipo depends on tipo. With "COR" and 7 the link gets cor 7, while grade
    // stays 0 and adds no filter. A tipo outside the three names leaves grade, cor and lote at 0,
    // so the link carries just the product and the branch.
    SetAbreHistoricoItem([](int codigo, int filial, const QString &tipo, int codigoTipo) {
        TFormEstHistorico::Vinculo v;
        v.codigo = codigo;
        v.filial = filial;
        if (tipo == QLatin1String("GRADE")) v.grade = codigoTipo;
        else if (tipo == QLatin1String("COR")) v.cor = codigoTipo;
        else if (tipo == QLatin1String("ESTLOTE")) v.lote = codigoTipo;
        TFormEstHistorico::AbreVinculado(v);
    });
}
