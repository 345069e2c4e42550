// "Cancelamento de Cartão por Transação": cancels one registered card
// transaction with all its instalments.
#pragma once

#include "frame/forms/ControlesFwd.h"
#include "frame/forms/FormConfRelat.h"

// Declares a report window whose inputs are an issue date, an authorization and a modality, with
// separate handlers for searching and printing. It plugs into TFormConfRelat2 by overriding
// ProcessarRelat(), and its widget pointers are null until they are assigned.
class TFormFinancCtCancTransacao : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFinancCtCancTransacao(QWidget *parent = nullptr);

    void btnPesquisarClick();
    void btnImprimirClick();
    void edtModalidadeExit();

    TEditDate *edtEmissao = nullptr;
    QLineEdit *edtAutorizacao = nullptr, *edtModalidade = nullptr;
    QLabel *lblModalidade = nullptr;
    QPushButton *btnPesquisar = nullptr, *btnImprimir = nullptr;
    TDbGrid *dbGrid = nullptr;

protected:
    void ProcessarRelat() override;

private:
    bool eventFilter(QObject *o, QEvent *e) override;
    void reinicia();
};
