// The scripts of the management ledger, the receivables, the sales and fiscal
// record repairs and the purge, given to their buttons of the scripts form.
#pragma once

class TFormScripts;

void InstalaScriptsReparos(TFormScripts &form);
