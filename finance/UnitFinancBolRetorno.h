// "Importar Arquivo de Retorno de Boleto": a bank's return file (".RET" or
// ".BBT") settles the paid slips' receivables in one operation.
#pragma once

#include "frame/forms/FormConfRelat.h"

class QLineEdit;

class TFormFinancBoletoRetorno : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFinancBoletoRetorno(QWidget *parent = nullptr);
    void btnArquivoClick();

    QLineEdit *edtArquivo = nullptr;

protected:
    void ProcessarRelat() override;
};
