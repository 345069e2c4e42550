/*
 * Connects the fiscal exports to the rest of the program in one call: it installs the
 * EFD-Contribuições parts, gives the SPED form its sequence-break handler and registers three menu
 * actions, each with a lambda that opens its form.
 */
#include "fiscal/arquivos/AcoesExportacoesFiscais.h"

#include "fiscal/arquivos/RelatorioQuebraSequencia.h"
#include "fiscal/arquivos/UnitFisco_ApuracaoPisCofins.h"
#include "fiscal/arquivos/UnitFisco_ModuloFiscalExterno.h"
#include "fiscal/arquivos/UnitFisco_Scritta.h"
#include "fiscal/arquivos/UnitFisco_SpedFisco.h"
#include "fiscal/sped/SpedContribuicoes.h"

#include "frame/app/Acoes.h"
#include "frame/controls/Edits.h"
#include "frame/forms/AbrirForm.h"

#include <QLineEdit>

void RegistraAcoesExportacoesFiscais()
{
    InstalaSpedContribuicoes();
    // The handler is stored through the reference that AbreQuebraSequencia() returns, so a later
    // assignment would replace it. The path must be filled in as well, though only the two dates
    // reach the report.
    TFormFisco_SpedFisco::AbreQuebraSequencia() = [](TFormFisco_SpedFisco &f) {
        f.VerificaEdits({f.edtDt1, f.edtDt2, f.edtCaminho}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), QStringLiteral("Caminho")});
        RelatorioQuebraSequencia(f.edtDt1->Data(), f.edtDt2->Data());
    };
    RegistraAcao(QStringLiteral("nFisApuraPisCofins"), QStringLiteral("Apuração do PIS/Cofins"), QStringLiteral("nFis"), 47,
                 [] { AbrirForm<TFormFisco_ApuracaoPisCofins>(0, true); });
    RegistraAcao(QStringLiteral("nFisExpDadosModFiscal"), QStringLiteral("Exportar Dados Modulo Fiscal"), QStringLiteral("nFis"), 88,
                 [] { AbrirForm<TFormFisco_ModuloFiscalExterno>(0, true); });
    RegistraAcao(QStringLiteral("nFisScritta"), QStringLiteral("Exportação Scritta"), QStringLiteral("nFis"), 89,
                 [] { AbrirForm<TFormFisco_Scritta>(0, true); });
}
