// EAN-13 barcode drawing for labels and reports.
#pragma once

#include <QRectF>
#include <QString>

class QPainter;

// The 95 modules of the code ('1' bar, '0' space), guards included; empty
// when the code is not 13 digits.
QString Ean13Modulos(const QString &codigo);

// Draws the 13 digits as an EAN-13 barcode into the area, with the digits
// below the bars when `comTexto`. False (nothing drawn) when the code is
// not 13 digits.
bool DesenhaEan13(const QString &codigo, QPainter &painter, const QRectF &area, bool comTexto = true);
