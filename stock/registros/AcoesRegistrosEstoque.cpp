/*
 * Hooks the four small stock registers into the application, each once as a menu action and once
 * as the register form of its table model.
 */
#include "stock/registros/AcoesRegistrosEstoque.h"

#include "stock/registros/UnitRegEstoquePequenos.h"

#include "frame/app/Acoes.h"
#include "frame/dataforms/TitulosCampos.h"
#include "frame/forms/AbrirForm.h"

void RegistraAcoesRegistrosEstoque()
{
    // The ampersand marks the shortcut letter of the caption, and the form is opened only when the
    // action runs.
    RegistraAcao(QStringLiteral("nEstSimilares"), QStringLiteral("Grupo de Produtos &Similares"), QStringLiteral("nEst"), 70,
                 [] { AbrirForm<TFormRegEstoqueSimilar>(); });
    RegistraAcao(QStringLiteral("nCadEstEmbalagem"), QStringLiteral("&Embalagens"), QStringLiteral("nCadEst"), 60,
                 [] { AbrirForm<TFormRegEstoque_Embalagem>(); });
    RegistraAcao(QStringLiteral("nCadEstLote"), QStringLiteral("L&otes de Estoque"), QStringLiteral("nCadEst"), 61,
                 [] { AbrirForm<TFormRegEstoqueLote>(); });
    RegistraAcao(QStringLiteral("nCadEstLocDep"), QStringLiteral("Setor/Local de Es&toque"), QStringLiteral("nCadEst"), 62,
                 [] { AbrirForm<TFormRegEstLocais>(); });
    // These names must match the ones registered in RegistraModelosRegistrosEstoque.
    RegistraCadastroDoModelo<TFormRegEstoqueSimilar>(QStringLiteral("tSimilar"));
    RegistraCadastroDoModelo<TFormRegEstoque_Embalagem>(QStringLiteral("tEmbalagem"));
    RegistraCadastroDoModelo<TFormRegEstoqueLote>(QStringLiteral("tLote"));
    RegistraCadastroDoModelo<TFormRegEstLocais>(QStringLiteral("tEstLoc"));
}
