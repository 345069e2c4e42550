// Routines of the persons register that other screens share: the relation
// code, the purchase-release password's stored form, the replication check
// of the registers, and the person look-up routines (usp_CliDep,
// usp_CliRefcia, usp_ChecaDuplicidadeCliente).
#pragma once

#include <QString>
#include <QStringList>

// The relation texts the register's combo offers, in order.
QStringList RelacoesCadastro();

// Converts between relation text and relation code in both directions: one
// character is a code and gives its text ("B" "Fabricante", "C" "Cliente"…),
// a longer text gives its code ("FABRICANTE" "B", "REPRESENTANTE" "P", any
// other its first letter). An unknown code stops the action with "Falha ao
// reconhecer o relacionamento de '<texto>'.".
QString ClassificaTpCad(const QString &texto);

// The stored form of a customer's purchase-release password (cliente.senha):
// a one-way hash in upper-case hexadecimal, the same for the same password,
// so the sales screens compare forms and nobody reads the password back.
// Empty for a blank password; a password with anything but digits raises
// std::invalid_argument.
QString EmbaralhaSenhaCliente(const QString &senha);

// Registers usp_ChecaDuplicidadeCliente, usp_CliDep and usp_CliRefcia (safe
// to call again).
void RegistraRotinasPessoas();

// usp_CliDep on the data module's stored-procedure component, with the
// dependants' display settings: "S" lists the released dependants (Codigo,
// Nome, CPF by name), anything else all of them (Codigo, Nome, Cadastro, CPF,
// Liberado, CodOp by registration). Nothing for a code not above 0.
void CarregaDependentesCliente(int cliente, const QString &filtro);
// usp_CliRefcia likewise: codigo, tipo, nome, fone by type and name.
void CarregaReferenciasCliente(int cliente);
