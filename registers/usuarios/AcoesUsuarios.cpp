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

void abreAtalhos()
{
    TformConfAtalhos *f = nullptr;
    AbrirForm(f);
}

} // namespace

void RegistraAcoesUsuarios()
{
    InstalaSenhaSuporte();
    RegistraAcao("nUtlUser", "&Usuários", "nUtl", 100, [] { AbrirForm<TFormUsuario>(); });
    RegistraAcao("nUtlAtalho", "&Atalhos", "nUtl", 110, [] { abreAtalhos(); });
    RegistraAcao("nUtlSup", "&Suporte", "nUtl", 800, {});
    RegistraAcao("nUtlSupFtp", "&FTP Explorer", "nUtlSup", 100, [] { AbrirForm<TformFtpExplorer>(); });
}
