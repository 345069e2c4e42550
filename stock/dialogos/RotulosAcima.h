// The rows of the stock entry screens (transfers, production, slaughter
// yield, product history): controls side by side in a grid, each under its
// caption.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QGridLayout;
class QWidget;

// Lays `campos` side by side from column `coluna` on: each caption a label
// (an empty one where the entry has no text) in row `linha`, its control in
// row `linha` + 1. With `nomeados` each caption is named "lblTit" followed by
// its control's name without the lower-case prefix ("edtQuant":
// "lblTitQuant"), for the screen to show and hide it with its control.
// Returns the column after the last.
int RotulosAcima(QGridLayout *g, QWidget *pai, int linha, const QList<QPair<QString, QWidget *>> &campos, bool nomeados = false,
                 int coluna = 0);
