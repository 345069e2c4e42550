// The slip layout form: the standard slip (one A4 page per slip: delivery
// receipt, payer's receipt, compensation slip) and the booklet strip, laid
// out on the frame's report engine from a title's print data set.
#pragma once

#include <QImage>
#include <QList>

#include "bank_slips/BolTipos.h"
#include "frame/reportengine/Relatorio.h"

class TBolDadosImpressao;

class TFrmBolLayout
{
public:
    // The bank logos (155 by 38 pixels) at the indices that the bank classes'
    // GetImagem gives; an empty slot prints no logo.
    static QList<QImage> &ImageList();

    // BoletoPadrao: one page per record.
    static RelDocumento BoletoPadrao(const TBolDadosImpressao &dados);
    // BoletoCarne: strips of 360 units, as many per page as fit; the stubs
    // count the strips "1/ N" … "N/ N".
    static RelDocumento BoletoCarne(const TBolDadosImpressao &dados);
    static RelDocumento Montar(const TBolDadosImpressao &dados, TBoletoLayout layout);
};
