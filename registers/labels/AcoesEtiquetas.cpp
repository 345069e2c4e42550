/*
 * Ties the label designer's form to the program: a menu action opens it, and the tEtiq_Cad model
 * is given it as its register.
 */
#include "registers/labels/AcoesEtiquetas.h"

#include "frame/app/Acoes.h"
#include "frame/dataforms/TitulosCampos.h"
#include "frame/forms/AbrirForm.h"
#include "registers/labels/UnitEtiq_Cad.h"

void RegistraAcoesEtiquetas()
{
    RegistraAcao(QStringLiteral("nUtlConfEtiq"), QStringLiteral("&Etiquetas"), QStringLiteral("nUtl"), 120,
                 [] { AbrirForm<TFormEtiq_Cad>(); });
    RegistraCadastroDoModelo<TFormEtiq_Cad>(QStringLiteral("tEtiq_Cad"));
}
