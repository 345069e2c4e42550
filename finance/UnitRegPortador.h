// The bearer register ("Portadores") and the ICMS-rate register ("Alíquotas").
#pragma once

#include "registers/produtos/RegSimples.h"

#include "frame/forms/ControlesTela.h"

class TFormRegPortador : public TFormRegSimples
{
    Q_OBJECT
public:
    explicit TFormRegPortador(QWidget *parent = nullptr);
    QCheckBox *edtRELANCPAG = nullptr;
};

class TFormRegAliquota : public TFormRegSimples
{
    Q_OBJECT
public:
    explicit TFormRegAliquota(QWidget *parent = nullptr);
    // Leaving the state: an abbreviation no state has keeps the input there.
    bool edtESTADOExit();
    QLineEdit *edtESTADO = nullptr;

protected:
    void FormShow() override;

private:
    bool eventFilter(QObject *o, QEvent *e) override;
};
