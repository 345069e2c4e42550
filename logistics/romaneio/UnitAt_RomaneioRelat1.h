// "Romaneio de Entrega": the load list the driver signs, one block per
// document (number, customer, value, weight, kind, the receipt boxes; the
// address; salesperson, phones and payment), the totals and the driver's
// signature. The caller attaches the rows (fields NUMERO, NOME, VALOR,
// ENDERECO, BAIRRO, CIDADE, VENDEDOR, Fone1, Fone2, FormaPagto, PLANOVENDA,
// PESOBRUTO), fills getTransport, getRota and getObs and chooses the
// optional parts.
#pragma once

#include "frame/datareports/FormRelat.h"

class TFormAt_RomaneioRelat1 : public TFormRelat
{
public:
    TFormAt_RomaneioRelat1();

    void SetTransportadora(const QString &texto);
    void SetRota(const QString &texto);
    void SetObs(const QString &texto);
    // The value column, the receipt block and the weight column.
    void MostraValor(bool mostra);
    void MostraRecebimento(bool mostra);
    void MostraPeso(bool mostra);
};
