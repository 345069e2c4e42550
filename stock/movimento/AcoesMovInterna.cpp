/*
 * Puts the movement entry and the movement type register in the menus, then gives the register's
 * action a second name, nCadMovIntExecute, once it is registered.
 */
#include "stock/movimento/AcoesMovInterna.h"
#include "stock/posting/UnitEstMovInterna.h"
#include "stock/movimento/UnitRegMovint.h"

#include "frame/app/Acoes.h"
#include "frame/forms/AbrirForm.h"

void RegistraAcoesMovInterna()
{
    RegistraAcao("nEstMovLancto", "&Lançamento de Movimentação Interna", "nEst", 20, [] { est_AbreMovInterna(0); });
    RegistraAcao("nCadMovInt", "&Movimentação Interna", "nCad", 70, [] { AbrirForm<TFormRegMovint>(0, true); });
    RegistraOutroNome(QStringLiteral("nCadMovInt"), QStringLiteral("nCadMovIntExecute"));
}
