#include "fiscal/arquivos/AcoesExportacoesFiscais.h"

#include "fiscal/arquivos/UnitFisco_ModuloFiscalExterno.h"
#include "fiscal/arquivos/UnitFisco_Scritta.h"

#include "frame/app/Acoes.h"
#include "frame/forms/AbrirForm.h"

void RegistraAcoesExportacoesFiscais()
{
    RegistraAcao(QStringLiteral("nFisExpDadosModFiscal"), QStringLiteral("Exportar Dados Modulo Fiscal"), QStringLiteral("nFis"), 88,
                 [] { AbrirForm<TFormFisco_ModuloFiscalExterno>(0, true); });
    RegistraAcao(QStringLiteral("nFisScritta"), QStringLiteral("Exportação Scritta"), QStringLiteral("nFis"), 89,
                 [] { AbrirForm<TFormFisco_Scritta>(0, true); });
}
