// "Utilitário de Apoio": imports the movement of an ECF from its detail
// memory file and posts the stock of the imported sales.
#pragma once

#include "frame/forms/FormConfRelat.h"

#include "frame/forms/ControlesTela.h"

class TFormSupImportMovEcfMFD : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormSupImportMovEcfMFD(QWidget *parent = nullptr);

    QLineEdit *edtArq = nullptr;
    QPushButton *btnArq = nullptr;
    QPushButton *btnAtuEstoqueTDM = nullptr;

    void btnArqClick();
    void btnAtuEstoqueTDMClick();

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};
