#include "maintenance/AcoesManutencao.h"

#include "frame/app/Acoes.h"
#include "frame/app/FormPrin.h"
#include "frame/app/Inicializacao.h"
#include "frame/dataforms/FormReg.h"
#include "maintenance/replication/Replicacao.h"
#include "maintenance/scripts/ScriptsUsuarios.h"
#include "frame/forms/AbrirForm.h"
#include "maintenance/UnitEstLogServico.h"
#include "maintenance/UnitFiliaisOp.h"
#include "maintenance/UnitSobre.h"
#include "maintenance/UnitIntegraCad.h"
#include "maintenance/UnitSuporteAtuBancoDados.h"
#include "maintenance/reparos/UnitScripts.h"

void RegistraAcoesManutencao()
{
    // the users' rights of an older database are converted at the main
    // window's first show, once
    TFormPrin::SetAtualizaCredenciais([] { AtualizaCredenciaisUsuarios(); });
    // the main window's branch choice ("Filiais")
    TFormPrin::SetEscolhaFilial([](QWidget *) {
        AbrirForm<TFormFiliaisOp>();
        return TFormFiliaisOp::Escolhida();
    });
    // the head office's tables, refused by every register's insert
    tInicializacao::SetAposConfiguracoes([] {
        CarregarTabelasReplicadas();
        TFormReg::SetTabelasDaMatriz(TabelasReplicadas());
    });
    RegistraAcao(QStringLiteral("nUtlSup"), QStringLiteral("&Suporte"), QStringLiteral("nUtl"), 800);
    // The run ends the program when it finishes; the datasets are closed
    // afterwards when it is cancelled.
    RegistraAcao(QStringLiteral("nUtlSupAtuBase"), QStringLiteral("Atualização da Base de Dados"), QStringLiteral("nUtlSup"), 10,
                 [] { AbrirForm<TFormSuporteAtuBancoDados>(0, true); });
    // shown to user 1 only (the main window's menu decides)
    RegistraAcao(QStringLiteral("nUtlScripts"), QStringLiteral("Scripts"), QStringLiteral("nUtl"), 810,
                 [] { AbrirForm<TFormScripts>(0, true); });
    // the datasets are closed afterwards
    RegistraAcao(QStringLiteral("nUtlSincBase"), QStringLiteral("Sincronização da Base de Dados"), QStringLiteral("nUtl"), 820,
                 [] { AbrirForm<TFormIntegraCad>(0, true); });
    RegistraAcao(QStringLiteral("nEstRegimeLog"), QStringLiteral("Relatório de Log do Serviço Fiscal"), QStringLiteral("nEst"),
                 900, [] { AbrirForm<TFormEstLogServico>(); });
    RegistraAcao(QStringLiteral("nUtlDev"), QStringLiteral("Fale com a Equipe de Desenvolvimento"), QStringLiteral("nUtl"), 990,
                 [] { AbrirForm<TFormSobre>(); });
}
