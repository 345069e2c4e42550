// Menu actions of the fiscal exports: the outside fiscal module's XML, the
// bookkeeping program's movement and the PIS/COFINS apuration.
#pragma once

void RegistraAcoesExportacoesFiscais();
