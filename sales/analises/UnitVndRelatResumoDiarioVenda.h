// "Resumo Diário de Vendas" of the management menu: the daily management
// summary of a period, read by sales/documento/ResumoDiarioGerencial.h and
// printed on the daily summary's layout.
#pragma once

#include "frame/db/DataSet.h"
#include "frame/forms/FormConfRelat.h"

class TEditDate;
class TFormRelat;

class TFormVndRelatResumoDiarioVenda : public TFormConfRelat
{
    Q_OBJECT
public:
    explicit TFormVndRelatResumoDiarioVenda(QWidget *parent = nullptr);


    TEditDate *edtDt1, *edtDt2;

protected:
    void ProcessarRelat() override;
};
