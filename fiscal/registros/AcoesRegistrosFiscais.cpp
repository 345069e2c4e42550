/*
 * Ties menu entries to the fiscal registers by passing RegistraAcao a name, a caption, a group, a
 * number and a lambda for each. The forms are built inside the lambdas, so registering the entries
 * opens no window and reads no register.
 */
#include "fiscal/registros/AcoesRegistrosFiscais.h"

#include "fiscal/registros/UnitFisco_F100.h"
#include "fiscal/relatorios/UnitRelatRegObrFisco.h"
#include "fiscal/registros/UnitFisco_RegParametrosSN.h"
#include "fiscal/registros/UnitRegPlanoContasContabeis.h"

#include "frame/app/Acoes.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Protegido.h"

void RegistraAcoesRegistrosFiscais()
{
    // The three nFis entries carry 45, 46 and 47 in sequence, while the validation entry belongs
    // to nCad with its own number, 95. That last one calls a plain function instead of AbrirForm,
    // so it brings its own ExecutaProtegido.
    RegistraAcao(QStringLiteral("nFisParametrosSN"), QStringLiteral("Cadastros Informações Fiscais do Simples"),
                 QStringLiteral("nFis"), 45, [] { AbrirForm<TFormFisco_RegParametrosSN>(); });
    RegistraAcao(QStringLiteral("nFisOutrosCredPisCof"), QStringLiteral("Outros Créditos/Débitos de PIS/Cofins"), QStringLiteral("nFis"), 46,
                 [] { AbrirForm<TFormFisco_F100Con>(0, true); });
    RegistraAcao(QStringLiteral("nFisCadPlanoContasContabil"), QStringLiteral("Cadastro Plano de Contas Contábil"), QStringLiteral("nFis"),
                 47, [] { AbrirForm<TFormRegPlanoContasContabeis>(0, true); });
    // a check of the people and products registers, kept with them
    RegistraAcao(QStringLiteral("nCadRelatObrFisco"), QStringLiteral("Validação de Campos Obrigatórios ao Fisco"), QStringLiteral("nCad"), 95,
                 [] { ExecutaProtegido([] { ExecutaRelatRegObrFisco(); }); });
}
