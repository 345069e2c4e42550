// "Comissão": the parameters of the commission report and its print grouped
// by salesperson and kind. The rules and the SQL are in Comissao.h.
#pragma once

#include "sales/documento/Comissao.h"

#include "frame/forms/FormConfRelat.h"

class QComboBox;
class QLabel;
class QLineEdit;
class TEditDate;

class TFormVndComissao : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormVndComissao(QWidget *parent = nullptr);

    void edtVendorExit();
    // The work table of the last run.
    const QString &Tabela() const { return tabela_; }

    TEditDate *edtDt1, *edtDt2;
    QComboBox *boxModelo, *boxLayout;
    QLineEdit *edtVendor;
    QLabel *edtVendorNome;

protected:
    void FormShow() override;
    void ProcessarRelat() override;

private:
    QString tabela_;
};
