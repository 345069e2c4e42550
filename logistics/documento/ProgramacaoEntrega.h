// What the delivery register does to its working data, item by item: how
// much of each item goes to the customer (selection) and on which dates
// (schedule lines). Nothing here touches the database; the register's save
// writes the result. Refusals show their message and abort (EAbort).
#pragma once

#include "logistics/documento/Entrega.h"

// "Selecionar Todos" (`marcar`) or "Desmarcar Todos": every item that is not
// a special order gets its available quantity, or 0; an item that changes
// takes the user.
void ent_SelecionaTodos(QList<tItem> &itens, bool marcar, int usuario);

// The single selection of one item: asks the quantity (again while it
// exceeds what is available). False when cancelled.
bool ent_SelecionaItem(tItem &item, int usuario);

// What the schedule panel proposes for the item: its quantity to deliver
// less its lines neither delivered nor cancelled.
Currency ent_PropostaProgramacao(const tItem &item);

// The "Observação" of a schedule line: its load list and what came back.
QString ent_ObservacaoProgramacao(const tProgramacao &p);

// Adds a line at `momento` for `qt` (refused on a moment already used by a
// live line, or past the quantity to deliver).
void ent_IncluiProgramacao(tItem &item, const QDateTime &momento, Currency qt, int usuario, const QString &nomeUsuario);

// The first line with these values; "Registro não encontrado." aborts.
int ent_LocalizaProgramacao(const tItem &item, const QDateTime &dtEntrega, const QDateTime &dtProgramado, Currency qt);

// Cancels (or, for an "I" line, removes) the line after asking; true when changed.
bool ent_CancelaProgramacao(tItem &item, int indice, int usuario, const QString &nomeUsuario);
// Confirms an open line not carried by a load list after asking; true when changed.
bool ent_ConfirmaProgramacao(tItem &item, int indice, int usuario, const QString &nomeUsuario);

// After asking: one line at `momento` for each item's unscheduled rest.
// False when declined.
bool ent_ProgramaTodos(QList<tItem> &itens, const QDateTime &momento, int usuario, const QString &nomeUsuario);
// After asking: every open line becomes "C". False when declined.
bool ent_LimpaProgramacoes(QList<tItem> &itens, int usuario, const QString &nomeUsuario);
