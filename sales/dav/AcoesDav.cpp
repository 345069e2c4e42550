#include "sales/dav/AcoesDav.h"

#include "sales/dav/UnitDavCon.h"

#include "frame/app/Acoes.h"
#include "frame/forms/AbrirForm.h"

void RegistraAcoesDav()
{
    AcaoMenu a;
    a.nome = QStringLiteral("nVndDav");
    a.caption = QStringLiteral("Processos Auxiliares (&DAV)");
    a.pai = QStringLiteral("nVnd");
    a.ordem = 10;
    a.executa = [] { AbrirForm<TFormDavCon>(); };
    RegistroAcoes::instancia().registra(a);
}
