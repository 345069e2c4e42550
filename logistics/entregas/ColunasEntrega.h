// The item columns of the delivery listings: each column's title in the
// page heading ("lbl" + field) over its value in the detail band ("qr" +
// field), 8-point bold titles, the heading and detail bands sized for them.
#pragma once

#include "frame/datareports/FormRelat.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <initializer_list>

struct ColunaEntrega
{
    const char *titulo, *campo;
    double x, largura;  // mm
    bool direita;
};

// `valor` gives the text of a field on the row; with `tituloADireita` the
// title of a right-aligned column is right-aligned too.
void ColunasEntrega(TFormRelat &r, std::initializer_list<ColunaEntrega> colunas,
                    const std::function<QString(const RelContexto &, const QByteArray &campo)> &valor, bool tituloADireita);
