// Shared by the engine's own files only: text geometry in millimetres, so that
// drawing and the text lines read by tests come from the same layout.
#pragma once

#include "frame/reportengine/Relatorio.h"

struct RelFragmento {
    QString texto;
    QRectF retMm;   // the line's own box: actual start x, width of the text
};

// The font as drawn: without ligatures, so a PDF's text reads "fi" as two
// letters and copy, search and the tests find the words as written.
QFont RelFonteDesenho(const QFont &fonte);

// Pixels per millimetre of the reference device used for text metrics.
double RelPxPorMmReferencia();
QList<RelFragmento> RelFragmentosTexto(const RelItem &item);
