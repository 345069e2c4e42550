// What the band prints of the sales analyses share: a text worked out per
// row and placed in a band, a field's trimmed text, and a field's sum over
// the rows a band closes.
#pragma once

#include "frame/datareports/FormRelat.h"

#include <functional>

// A calculated control at (x, y) of width `w`, one line high; the band grows
// to hold it.
TControleRelat &TextoRelatVendas(TFormRelat &r, TBandaRelat &banda, const QString &nome, double x, double w,
                                 std::function<QString(const RelContexto &)> texto, bool negrito = false,
                                 Qt::Alignment alinhamento = Qt::AlignLeft, double y = 0.3);
QString CampoRelatVendas(const RelContexto &ctx, const char *campo);
double SomaRelatVendas(const RelContexto &ctx, const char *campo);
