#include "registers/usuarios/AcoesUsuarios.h"

#include "frame/app/Acoes.h"
#include "frame/app/FormPrin.h"
#include "frame/forms/AbrirForm.h"
#include "registers/usuarios/UnitConfAtalhos.h"
#include "registers/usuarios/UnitFtpExplorer.h"
#include "registers/usuarios/UnitSuporteRegistroSenha.h"
#include "registers/usuarios/UnitUsuario.h"

#include <QToolBar>

namespace {

void registra(const char *nome, const char *caption, const char *pai, int ordem, std::function<void()> executa)
{
    AcaoMenu a;
    a.nome = QString::fromLatin1(nome);
    a.caption = QString::fromUtf8(caption);
    a.pai = QString::fromLatin1(pai);
    a.ordem = ordem;
    a.executa = std::move(executa);
    RegistroAcoes::instancia().registra(a);
}

void abreAtalhos()
{
    TformConfAtalhos *f = nullptr;
    AbrirForm(f);
}

} // namespace

void RegistraAcoesUsuarios()
{
    InstalaSenhaSuporte();
    registra("nUtlUser", "&Usuários", "nUtl", 100, [] { AbrirForm<TFormUsuario>(); });
    registra("nUtlAtalho", "&Atalhos", "nUtl", 110, [] { abreAtalhos(); });
    registra("nUtlSup", "&Suporte", "nUtl", 800, {});
    registra("nUtlSupFtp", "&FTP Explorer", "nUtlSup", 100, [] { AbrirForm<TformFtpExplorer>(); });
}
