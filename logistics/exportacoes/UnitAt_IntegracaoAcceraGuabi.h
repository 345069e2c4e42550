// "Integração Accera Guabi": the sell-out files of one manufacturer for the
// outside data firm, for a date range (logistics/trocas/SellOutAccera).
#pragma once

#include "frame/forms/FormConfRelat.h"
#include "frame/forms/ControlesTela.h"

class TFormAt_IntegracaoAcceraGuabi : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormAt_IntegracaoAcceraGuabi(QWidget *parent = nullptr);
    void FormShow() override;

    TEditDate *edtData1, *edtData2;
    QPlainTextEdit *mStatus;

protected:
    void ProcessarRelat() override;

private:
    void status(const QString &texto, const QString &detalhe);
};
