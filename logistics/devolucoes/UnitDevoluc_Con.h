// "Devoluções": the returns of a period (customer returns and stock returns
// alike); F5 "Incluir" opens a new stock return, F6 "Visualizar" shows the
// selected one.
#pragma once

#include "frame/dataforms/FormConsultaModulos.h"

class TEditDate;

class TFormDevoluc_Con : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormDevoluc_Con(QWidget *parent = nullptr);

    void btnPesquisarClick();
    void btnF5Click();
    void btnF6Click();

    TEditDate *edtDt1, *edtDt2;

protected:
    void tQryAfterOpen() override;
};
