// The user's saved field layout of a dataset, kept in table fieldsCon
// (TABELA, CAMPO, INDICE, CODUSER, LARGURA): each field listed for the
// dataset and the current user is shown, with its saved width when above 0.
// Fields the user never listed keep what the screen gave them.
#pragma once

#include <QString>

class TDataSet;

// Applies the layout once per command text of the dataset: reopening the
// same statement (a refresh) leaves the fields as the user has them now; a
// new statement reads the layout again. `tabela` names the layout; empty
// means the table of a TTabela, else the dataset's Name. Nothing happens
// without a table fieldsCon or without rows for the user.
void SQL_AplicaLayoutCampos(TDataSet &ds, const QString &tabela = QString());
