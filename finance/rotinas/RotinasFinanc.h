// Registers the finance routines ("usp_…": customer credit, the credit
// check, cheques, receivable and payable look-ups) in the frame's routine
// registry. Idempotent; every finance entry point calls it.
#pragma once

void RegistraRotinasFinanceiro();
