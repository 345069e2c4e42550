// The management ledger lent to the maintenance scripts: the balance rebuild
// of the scripts form closes batches through it.
#pragma once

void InstalaRazaoNosScripts();
