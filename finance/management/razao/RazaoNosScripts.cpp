/*
 * Registers two ledger callbacks with the maintenance scripts: one takes a branch's lock, the
 * other posts or unposts a batch.
 */
#include "finance/management/razao/RazaoNosScripts.h"

#include "finance/management/razao/RazaoGerencial.h"
#include "maintenance/scripts/ScriptsGerencial.h"

void InstalaRazaoNosScripts()
{
    SetRazaoParaScripts({[](int codfil) { gerencial::TravaRazaoFilial(codfil); },
                         [](int lote, bool encerrar) { gerencial::EncerrarLote(lote, encerrar); }});
}
