// "Bloqueio Automático de Clientes": blocks every customer who owes an open
// receivable due up to the reference date.
#pragma once

#include "frame/forms/FormConfRelat.h"

#include <QDate>

class TEditDate;

// Sets position "B" on the customers not yet blocked who owe an open
// receivable due up to `data` (the whole day); the number of customers changed.
int BloqueiaClientesEmDebito(const QDate &data);

class TFormFinancBloqueioAutoCliente : public TFormConfRelat
{
    Q_OBJECT
public:
    explicit TFormFinancBloqueioAutoCliente(QWidget *parent = nullptr);
    TEditDate *edtData = nullptr;

protected:
    void ProcessarRelat() override;
};
