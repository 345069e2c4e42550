/*
 * Fills the action registry with one entry per screen, each tied to a parent menu name and to a
 * lambda that opens its form. The lambdas run only when an action is used, so registering builds
 * no form. Some entries get a second name in a separate call right after their own.
 */
#include "stock/relatorios/AcoesRelatoriosEstoque.h"

#include "stock/inventario/UnitEstInventario.h"
#include "stock/relatorios/UnitCompraRelatItensNaoRecebidos.h"
#include "stock/relatorios/UnitEstRelatCurvaABC.h"
#include "stock/relatorios/UnitEstRelatPrecos.h"
#include "stock/relatorios/UnitEstRelatoriosNivel.h"

#include "frame/app/Acoes.h"
#include "frame/forms/AbrirForm.h"

void RegistraAcoesRelatoriosEstoque()
{
    // The number after the parent's name rises within one parent: 80, 85, 90 and 95 under nEst,
    // then 10 to 50 under nEstRel. The lambda captures nothing, so it can outlive this function.
    RegistraAcao(QStringLiteral("nEstInventario"), QStringLiteral("&Inventário do Estoque"), QStringLiteral("nEst"), 80,
                 [] { AbrirForm<TFormEstInventario>(0, true); });
    RegistraAcao(QStringLiteral("nEstCurvaABCProd"), QStringLiteral("Relatório de &Curva ABC"), QStringLiteral("nEst"), 85,
                 [] { AbrirForm<TFormEstRelatCurvaABC>(0, true); });
    RegistraAcao(QStringLiteral("nEstInativ"), QStringLiteral("Inativação de Itens sem &Movimento"), QStringLiteral("nEst"), 90,
                 [] { AbrirForm<TFormEstInativarItensSemMovimento>(0, true); });
    // The first argument repeats the name from the RegistraAcao just above, so renaming the action
    // means changing both calls.
    RegistraOutroNome(QStringLiteral("nEstInativ"), QStringLiteral("nEstInativarItens"));
    // Without a lambda this entry opens no form: it is the parent that the next five reports name,
    // so its name must match theirs.
    RegistraAcao(QStringLiteral("nEstRel"), QStringLiteral("&Relatórios"), QStringLiteral("nEst"), 95);
    RegistraAcao(QStringLiteral("nEstMinimo"), QStringLiteral("Relação do Estoque &Mínimo"), QStringLiteral("nEstRel"), 10,
                 [] { AbrirForm<TFormEstRelatEstoqueMinimo>(0, true); });
    RegistraOutroNome(QStringLiteral("nEstMinimo"), QStringLiteral("nEstRelatEstMinimo"));
    RegistraAcao(QStringLiteral("nEstZerados"), QStringLiteral("Itens &Zerados por Período"), QStringLiteral("nEstRel"), 20,
                 [] { AbrirForm<TFormEstRelatEstoqueZeradoNoDia>(0, true); });
    RegistraOutroNome(QStringLiteral("nEstZerados"), QStringLiteral("nEstRelatZerados"));
    RegistraAcao(QStringLiteral("nEstRelatMovInterna"), QStringLiteral("Listagem de Movimentação &Interna"), QStringLiteral("nEstRel"), 30,
                 [] { AbrirForm<TFormEstRelatMovintInterna>(0, true); });
    RegistraAcao(QStringLiteral("nEstRelatItensAlterados"), QStringLiteral("Itens Alterados"), QStringLiteral("nEstRel"), 40,
                 [] { AbrirForm<TFormEstRelatItensAlterados>(0, true); });
    RegistraAcao(QStringLiteral("nEstTab"), QStringLiteral("Tabela de Preço"), QStringLiteral("nEstRel"), 50,
                 [] { AbrirForm<TFormEstRelatTabelaPreco>(0, true); });
    RegistraOutroNome(QStringLiteral("nEstTab"), QStringLiteral("nEstRelatTabelaPreco"));
    // the purchasing menu's report on the orders' items still to arrive
    RegistraAcao(QStringLiteral("nComPedItensNaoRec"), QStringLiteral("Itens &não Recebidos de Pedidos"), QStringLiteral("nCom"), 12,
                 [] { AbrirForm<TFormCompraRelatItensNaoRecebidos>(0, true); });
}
