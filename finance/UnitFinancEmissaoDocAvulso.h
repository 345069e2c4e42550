// "Emissão de Documentos - Boleto/Carnê.": open receivables printed on
// pre-printed forms through a label layout, optionally with a service fee.
#pragma once

#include "frame/forms/ControlesTela.h"
#include "frame/forms/FormConfRelat.h"

class TFormFinancEmissaoDocAvulso : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFinancEmissaoDocAvulso(QWidget *parent = nullptr);

    void btnPesquisarClick();
    void btnF5Click();
    // Toggles the current row between "Selecionado" and empty.
    void btnF6Click();
    void btnF7Click();
    // The codes of the selected rows.
    QList<int> Selecionados() const;

    QLineEdit *edtDocto = nullptr, *edtResp = nullptr;
    QLabel *edtNome = nullptr;
    QComboBox *boxOp = nullptr;
    TEditNum *edtTaxa = nullptr;
    tGrade *grdDoctos = nullptr;

protected:
    void FormShow() override;
    bool eventFilter(QObject *o, QEvent *e) override;
};
