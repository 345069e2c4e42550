// Menu actions of the fiscal exports: the outside fiscal module's XML, the
// bookkeeping program's movement and the PIS/COFINS apuration; and the
// parts of the SPED run built here (the EFD-Contribuições blocks A, F and M,
// the prior credits, the sequence-break report of the SPED form).
#pragma once

void RegistraAcoesExportacoesFiscais();
