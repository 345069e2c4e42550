// The database routines of the electronic fiscal documents and the fiscal
// books: NFC-e events, transmission data of notes, the readers of
// the entry and exit books, fiscal-printer sale items and the interstate
// ICMS rate of a customer.
#pragma once

#include <QString>

// Registers the routines (usp_IncEvento_Nfce, usp_AtuNf_*,
// usp_Escrit_*, usp_r460, usp_Sped_RegC100Nfce, usp_ChecaAliqInterUF).
void RegistraRotinasFiscais();


// The statements of the gatherers' routines over the rows that `onde`
// selects; each row's first column "documento" is the document's code. The
// routines select one document ("o.codigo = :pk", "n.codigo = :pk",
// "i.codigo = :pk"); the items' statements read the branch's product table
// through ":codfil" and come ordered by document and item.
QString SqlEscritCompra(const QString &onde);
QString SqlEscritCompraItens(const QString &onde);
QString SqlEscritNfe(const QString &onde);
QString SqlEscritNfeItens(const QString &onde);
