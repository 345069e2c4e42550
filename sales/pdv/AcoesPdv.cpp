#include "sales/pdv/AcoesPdv.h"

#include "sales/analises/UnitVndRelatResumoDiario.h"

#include "frame/app/Acoes.h"
#include "frame/forms/AbrirForm.h"

void RegistraAcoesPdv()
{
    RegistraAcao(QStringLiteral("nVndResDia"), QStringLiteral("Resumo Diário"), QStringLiteral("nVnd"), 310,
                 [] { AbrirForm<TFormVndRelatResumoDiario>(0, true); });
}
