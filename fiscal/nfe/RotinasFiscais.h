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
// For the gatherers' period lots, the columns the gatherers read under the
// same names: a period's documents without their participants' columns and
// its items without their products' columns, and those participants and
// products once each (`codigos`: the list of their codes, bound values or a
// SELECT; the code comes first, as "chave_lote").
QString SqlEscritCompraLote(const QString &onde);
QString SqlEscritNfeLote(const QString &onde);
QString SqlEscritParticipantesLote(const QString &codigos, const char *colunaNumero);
QString SqlEscritCompraItensLote(const QString &onde);
QString SqlEscritCompraProdutosLote(const QString &codigos);
QString SqlEscritNfeItensLote(const QString &onde);
QString SqlEscritNfeProdutosLote(const QString &codigos);
