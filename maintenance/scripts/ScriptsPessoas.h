// The person register scripts of the scripts form: customers sharing a
// CPF/CNPJ made one, the old supplier and carrier registers moved into the
// register of persons with every reference re-pointed, the document fields
// in their standard forms, and orders given the salesman of their DAV.
#pragma once

#include <QString>
#include <functional>

using StatusPessoas = std::function<void(const QString &)>;

// For each CPF/CNPJ held by several customers, every reference to the other
// codes (sales, receivables, DAVs, notes, credits, dependants, references,
// returns, deliveries, receipts, payables and purchases) moves to the lowest
// code and the others are deleted. One transaction; "Registro não
// encontrado." when no CPF/CNPJ repeats.
void UneClientesCpfCnpjRepetido();

// The old supplier register `fornec` merged into `cliente` (a customer of the
// same CPF/CNPJ is marked "F" and linked by codfor, else a new person), the
// supplier references re-pointed to the persons, and `fornec` renamed
// `fornec_ant`. One transaction.
void MesclaFornecedoresClientes(const StatusPessoas &status = {});

// The carriers of `at_transport` merged likewise ("T"), and the notes'
// carriers re-pointed. One transaction.
void MesclaTransportadorasClientes();

// Every customer's CPF/CNPJ and CEP in their masks and the state
// registration reduced to its digits ("ISENTO" kept). One transaction.
void AcertaDocumentosClientes(const StatusPessoas &status = {});

// Every order that a DAV became gets the DAV's salesman; refused, nothing
// changed, when one order is named by two DAVs. Returns the orders changed.
int CopiaVendedorDavParaVenda();
