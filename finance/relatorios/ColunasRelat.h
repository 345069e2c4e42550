// The finance reports' column builder: a heading and a detail control per
// column laid side by side, named as the column-closing step expects
// ("lbl" + field for the heading, "dbt" + field for the detail, "exp" +
// field for a group sum, "expGeral" + field for the report's sum). Other
// controls of such a report take names outside that pattern ("txt..."): the
// closing step moves every control named "lbl" + a column's field.
#pragma once

#include "frame/datareports/FormRelat.h"

#include <QList>

struct ColunaRelat {
    const char *campo;
    const char *titulo;
    double largura;            // mm
    bool direita = false;
    const char *mascara = nullptr;   // numbers: the display mask
};

// The columns from `x` (mm), 1 mm apart; the detail controls in order.
QList<TControleRelat *> ColunasRelat(TFormRelat &r, double x, const QList<ColunaRelat> &cs, double altura = 4);
// Under the detail control of each field, its sum in `banda` (named
// `prefixo` + field), with the column's mask, right-aligned and bold.
void SomasRelat(TFormRelat &r, TBandaRelat &banda, const QString &prefixo, const QStringList &campos,
                const QString &mascara = QStringLiteral("###,###,##0.00"));
// Closes up every invisible column of the list (TFormRelat::AlinhaLeft, one
// at a time).
void FechaColunas(TFormRelat &r, QList<TControleRelat *> &colunas);
