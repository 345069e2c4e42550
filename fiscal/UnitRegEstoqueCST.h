// "Código de Regimes Tributários": the legend of the ICMS codes of the NF-e
// layout (origin, CST, CRT and CSOSN); a click on a CSOSN shows its note.
#pragma once

#include "frame/forms/FormPadrao.h"

class TFormRegEstoqueCST : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormRegEstoqueCST(QWidget *parent = nullptr);
    // The explanatory note of a CSOSN ("101" ...), empty for another code.
    static QString NotaCsosn(const QString &csosn);
    static QString NotasExplicativas();
};
