#include "registers/pessoas/AcoesPessoas.h"

#include "frame/app/Acoes.h"
#include "frame/forms/AbrirForm.h"
#include "registers/pessoas/RotinasPessoas.h"
#include "registers/pessoas/UnitPessoaListagem.h"
#include "registers/pessoas/UnitRegCliente.h"
#include "registers/pessoas/UnitRegFiliais.h"
#include "registers/pessoas/UnitRegServico.h"
#include "registers/pessoas/UnitSuporteConfCorReg.h"

namespace {

void registra(const char *nome, const char *caption, const char *pai, int ordem, std::function<void()> executa = {})
{
    AcaoMenu a;
    a.nome = QString::fromLatin1(nome);
    a.caption = QString::fromUtf8(caption);
    a.pai = QString::fromLatin1(pai);
    a.ordem = ordem;
    a.executa = std::move(executa);
    RegistroAcoes::instancia().registra(a);
}

} // namespace

void RegistraAcoesPessoas()
{
    RegistraRotinasPessoas();
    // the menus several registers share: same name, caption and place everywhere
    registra("nCadCli", "&Pessoas", "nCad", 30);
    registra("nUtlConf", "&Configurações", "nUtl", 500);
    registra("nUtlSup", "&Suporte", "nUtl", 800);

    registra("nCadCliCad", "&Cadastro", "nCadCli", 10, [] { AbrirForm<TFormRegCliente>(0, true); });
    registra("nCadCliList", "&Listagem", "nCadCli", 20, [] { AbrirForm<TFormPessoaListagem>(0, true); });
    registra("nCadServico", "Ser&viços", "nCad", 60, [] { AbrirForm<TFormRegServico>(0, true); });
    registra("nUtlConfFil", "&Filiais", "nUtlConf", 30, [] { AbrirForm<TFormRegFiliais>(0, true); });
    registra("nUtlSupConfCorCon", "Configuração Indicadores em Consulta", "nUtlSup", 20,
             [] { AbrirForm<TFormSuporteConfCorReg>(0, true); });
}
