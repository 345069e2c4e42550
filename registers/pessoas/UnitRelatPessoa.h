// TFormRelatPessoa: the printed list of persons over a query that gives
// CODIGO, NOME, ENDERECO, CIDADE, UF, CEP, CPFCGC, FONE, NASCIMENTO, EMAIL,
// POSICAO and, when shown, DTULTVND and DEBITO. The caller sets the two
// title lines (lblTitleRelat, lblTitleRelat2) and may remove the debt.
#pragma once

#include "frame/datareports/FormRelat.h"

class TFormRelatPessoa : public TFormRelat
{
public:
    TFormRelatPessoa();
};
