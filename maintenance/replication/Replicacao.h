// Which branch owns the registers and which registers travel: the
// replicated-tables list of the start-up, the ownership test of the register
// forms and the folders of the register package.
#pragma once

#include <QString>
#include <QStringList>

// Sets the process-wide replicated-tables list from the setting SincReplic:
// the 20 register tables (upper-case, in their order) when it is "TRUE",
// empty otherwise. Run once at start-up, after the settings.
void CarregarTabelasReplicadas();
// The list as last set (empty: inactive).
QStringList TabelasReplicadas();
// The 20 tables of an active list, upper-case, in order.
QStringList TabelasDaMatriz();

// Whether this branch may create registers of a kind ("PESSOAS", "ESTOQUE",
// "VENDOR", "USUARIO"): always when no origin is set (SincCgcOrigem without
// digits) or when this branch is the origin (its firm CNPJ has the same
// digits), elsewhere only with the kind's setting (SincNoPessoas, SincNoEst,
// SincNoVendores, SincNoUsuarios) "TRUE". Another non-blank kind ends the
// operation with "Parâmetro inválido em "checkCadDescart".".
bool checkCadDescart(const QString &tipo);

// The export work folder "sinc" and the import folder "imp" below the
// temporary folder (not created here).
QString PastaSinc();
QString PastaImp();

// The package's name on the FTP server: "expcad" + SincSenha (trimmed) + ".zip".
QString NomePacoteFtp();
