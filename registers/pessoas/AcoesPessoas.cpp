/*
 * Fills the menu branch of the persons registers: the look-up routines are registered first, then
 * the menus shared with other registers, then the actions placed under them, and two links from a
 * model to its form. No form is opened here, since each lambda opens its own when it is invoked.
 */
#include "registers/pessoas/AcoesPessoas.h"

#include "frame/app/Acoes.h"
#include "frame/dataforms/TitulosCampos.h"
#include "frame/forms/AbrirForm.h"
#include "registers/dados/RotinasPessoas.h"
#include "registers/pessoas/UnitPessoaListagem.h"
#include "registers/pessoas/UnitRegCliente.h"
#include "registers/pessoas/UnitRegFiliais.h"
#include "registers/pessoas/UnitRegServico.h"
#include "registers/pessoas/UnitSuporteConfCorReg.h"

void RegistraAcoesPessoas()
{
    RegistraRotinasPessoas();
    // the menus several registers share: same name, caption and place everywhere
    RegistraAcao("nCadCli", "P&essoas", "nCad", 30);
    RegistraAcao("nUtlConf", "&Configurações", "nUtl", 500);
    RegistraAcao("nUtlSup", "&Suporte", "nUtl", 800);

    RegistraAcao("nCadCliCad", "&Cadastro", "nCadCli", 10, [] { AbrirForm<TFormRegCliente>(0, true); });
    RegistraAcao("nCadCliList", "&Listagem", "nCadCli", 20, [] { AbrirForm<TFormPessoaListagem>(0, true); });
    RegistraAcao("nCadServico", "Ser&viços", "nCad", 60, [] { AbrirForm<TFormRegServico>(0, true); });
    RegistraAcao("nUtlConfFil", "&Filiais", "nUtlConf", 30, [] { AbrirForm<TFormRegFiliais>(0, true); });
    // Ties the model to the form that nCadCliCad also opens, so tPessoa has one register form
    // here; tFiliais likewise gets the form of nUtlConfFil.
    RegistraCadastroDoModelo<TFormRegCliente>(QStringLiteral("tPessoa"));
    RegistraCadastroDoModelo<TFormRegFiliais>(QStringLiteral("tFiliais"));
    RegistraAcao("nUtlSupConfCorCon", "Configuração Indicadores em Consulta", "nUtlSup", 20,
             [] { AbrirForm<TFormSuporteConfCorReg>(0, true); });
}
