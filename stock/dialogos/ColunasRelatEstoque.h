// The columns of the stock reports' band forms: a head in the column-head
// band ("lbl" + name) over a field of the detail band ("edt" + name), placed
// in millimetres; numbers through their display mask, right-aligned.
#pragma once

#include "frame/datareports/FormRelat.h"

#include <initializer_list>

struct ColunaRelatEstoque
{
    const char *nome;
    const char *titulo;
    const char *campo;
    double x, largura;
    const char *mascara = nullptr;
};

void ColunasRelatEstoque(TFormRelat &r, std::initializer_list<ColunaRelatEstoque> colunas);
// A sum of `campo` in the band (named "exp" + the column's name, under its
// column), through the mask.
TControleRelat &SomaRelatEstoque(TFormRelat &r, TBandaRelat &banda, const QString &nome, const QString &campo, double x,
                                 double largura, const QString &mascara);
