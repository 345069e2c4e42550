// The database routines of the electronic fiscal documents and the fiscal
// books: NFC-e events, transmission data of notes, the readers of
// the entry and exit books, fiscal-printer sale items and the interstate
// ICMS rate of a customer.
#pragma once

// Registers the routines (usp_IncEvento_Nfce, usp_AtuNf_*,
// usp_Escrit_*, usp_r460, usp_Sped_RegC100Nfce, usp_ChecaAliqInterUF).
void RegistraRotinasFiscais();
