// "Fale com a Equipe de Desenvolvimento": the about box with the program's
// version, its build number and how to reach the development team.
#pragma once

#include "frame/forms/FormPadrao.h"

class QLabel;

class TFormSobre : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormSobre(QWidget *parent = nullptr);
    void lblSiteClick();

    QLabel *lblFone, *lblMail, *lblSite, *lblEndereco;

protected:
    void FormShow() override;
};
