#include "registers/labels/AcoesEtiquetas.h"

#include "frame/app/Acoes.h"
#include "frame/forms/AbrirForm.h"
#include "registers/labels/UnitEtiq_Cad.h"

void RegistraAcoesEtiquetas()
{
    AcaoMenu a;
    a.nome = QStringLiteral("nUtlConfEtiq");
    a.caption = QStringLiteral("&Etiquetas");
    a.pai = QStringLiteral("nUtl");
    a.ordem = 120;
    a.executa = [] { AbrirForm<TFormEtiq_Cad>(); };
    RegistroAcoes::instancia().registra(a);
}
