// "Pré-Venda": one saved DAV or pre-sale shown read-only, header and items;
// opened with the document's key as Tag.
#pragma once

#include "frame/forms/FormPadrao.h"
#include "frame/forms/ControlesTela.h"

class TFormPreVndVendaReg : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormPreVndVendaReg(QWidget *parent = nullptr);
    tGrade *grid() const { return grid_; }
    QLabel *Painel(const QString &campo) const;

protected:
    void FormShow() override;

private:
    tGrade *grid_;
    QPlainTextEdit *obs_;
};
