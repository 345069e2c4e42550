// The user register's statements: a new user's code and row, the shortcuts
// of the toolbar (atalho) and the grid layouts (dbgrid_pos) one user takes
// from another.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The next free user code. The counter may lag behind users created before
// it was kept (the administrator, user 1, is made without it).
int Usuario_ProximoCodigo();
// Writes the user row of a new user (the name as given).
void Usuario_Inclui(int codigo, const QString &nome);
// The user's shortcuts take the ones of `origem` (the delete of the old
// ones does not raise; the copy does).
void Usuario_CopiaAtalhos(int codigo, int origem);
// The user's grid layouts take the ones of `origem`.
void Usuario_CopiaLayoutsGrade(int codigo, int origem);

// The shortcuts of a user: command and caption.
QList<QPair<QString, QString>> Usuario_Atalhos(int usuario);
// Replaces the shortcuts of a user by (command, caption) pairs; the caption
// is kept to 100 characters.
void Usuario_GravaAtalhos(int usuario, const QList<QPair<QString, QString>> &atalhos);
