// The prints of the service reports: the goal commission per executor and
// the executed services per executor, over the rows that
// CarregaComissaoMetasServicos and CarregaServicosExecutados fill.
#pragma once

#include "frame/datareports/FormRelat.h"

class TDataSet;

class TFormRelatVndComissaoMetaServicos : public TFormRelat
{
public:
    TFormRelatVndComissaoMetaServicos(TDataSet &dados, const QString &titulo);
};

class TFormRelatVndPerdaTempoServico : public TFormRelat
{
public:
    // `animais`: the ticket is a "Comanda", there is no plate and the model
    // is the "Animal".
    TFormRelatVndPerdaTempoServico(TDataSet &dados, const QString &titulo, bool animais);
};
