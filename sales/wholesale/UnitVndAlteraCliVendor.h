// Corrections of a saved sale or order without reopening it: its customer
// and salesperson (each change logged in logvnd1, open receivables follow),
// and the delivery date of an open wholesale order.
#pragma once

#include "frame/forms/FormConfRelat.h"
#include "frame/forms/ControlesTela.h"

class TFormVndAlteraCliVendor : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormVndAlteraCliVendor(QWidget *parent = nullptr);
    void FormShow() override;
    void edtRespExit();
    void edtVendorExit();
    void ProcessarRelat() override;

    QLineEdit *edtResp, *edtVendor;
    QLabel *edtNomeResp, *edtNomeVendor, *lblVendor;
    QTabWidget *pgcLog;
    tGrade *GradeCli, *GradeVendor;

private:
    int resp_ = 0, vendor_ = 0;
};

class TFormAt_PedDataEntrega : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormAt_PedDataEntrega(QWidget *parent = nullptr);
    void FormShow() override;
    void ProcessarRelat() override;

    TEditDate *edtDt;
};
