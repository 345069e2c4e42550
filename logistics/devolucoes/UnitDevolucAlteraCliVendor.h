// "Alteração de Cliente Vendedor": a return's customer and salesperson
// changed, each change logged, the return's credit moved with the
// customer. Opened with Tag = the return number.
#pragma once

#include "frame/forms/FormConfRelat.h"
#include "frame/forms/ControlesTela.h"

class TFormDevolucAlteraCliVendor : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormDevolucAlteraCliVendor(QWidget *parent = nullptr);

    void edtRespExit();
    void edtVendorExit();
    // True once "Processar" wrote a change.
    bool Alterado() const { return alterado_; }

    TEditNum *edtResp, *edtVendor;
    QLabel *lblNomeResp, *lblNomeVendor, *lblVendor;
    QTabWidget *pgcLog;
    tGrade *gridCliente, *gridVendedor;

protected:
    void FormShow() override;
    void ProcessarRelat() override;

private:
    int resp_ = 0, funario_ = 0;
    bool alterado_ = false;
};
