// Names of a window's inputs for assistive technology. A screen's labels
// name the fields beside them; a field laid out in a grid or a row beside
// its label gets that label as its buddy, so that a screen reader says
// "Cliente" where it would say "edit".
#pragma once

#include <QList>
#include <QString>

class QWidget;

// The inputs of the window (text, number and date edits, combo boxes, spin
// boxes, memos, check boxes without a caption) shown to the user.
QList<QWidget *> EntradasDaJanela(const QWidget *janela);
// The name a screen reader gives the input; empty when it has none. A combo
// box is named only by the label related to it (a label beside it whose
// buddy it is, or its group's title): its own name is the item it shows.
QString NomeAcessivel(QWidget *entrada);
// Gives every input without a name the label beside it (as its buddy), or
// else its hint text.
void NomeiaEntradas(QWidget *janela);
// The text of the label that names a control (its buddy, or the label laid
// out before it; a check box's own caption) without "&" and the closing
// ":"; empty when it has none, or when it is the second field under one
// label. The window need not have been shown.
QString RotuloDoControle(QWidget *controle);
