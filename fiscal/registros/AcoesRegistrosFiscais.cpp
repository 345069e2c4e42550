#include "fiscal/registros/AcoesRegistrosFiscais.h"

#include "fiscal/registros/UnitFisco_RegParametrosSN.h"

#include "frame/app/Acoes.h"
#include "frame/forms/AbrirForm.h"

void RegistraAcoesRegistrosFiscais()
{
    RegistraAcao(QStringLiteral("nFisParametrosSN"), QStringLiteral("Cadastros Informações Fiscais do Simples"),
                 QStringLiteral("nFis"), 45, [] { AbrirForm<TFormFisco_RegParametrosSN>(); });
}
