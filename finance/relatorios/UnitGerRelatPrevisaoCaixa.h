// "Previsão de Caixa": day by day over a coming period, the receivables and
// payables that fall due, an optional forecast of daily cash sales from a
// past period, the difference and the running balance.
#pragma once

#include "finance/rotinas/RelatoriosFinanc.h"
#include "frame/datareports/FormRelat.h"
#include "frame/forms/FormConfRelat.h"

#include "frame/forms/ControlesTela.h"

class TFormGerRelatPrevisaoCaixa : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormGerRelatPrevisaoCaixa(QWidget *parent = nullptr);

    void boxPrevisaoClick();

    TEditDate *edtDt1, *edtDt2, *edtDtVnd1, *edtDtVnd2;
    QCheckBox *boxPrevisao;

protected:
    void ProcessarRelat() override;
};

class TFormRelatGerPrevisaoCaixa : public TFormRelat
{
public:
    TFormRelatGerPrevisaoCaixa(const QList<relatfinanc::LinhaPrevisao> &linhas, const QString &titulo, bool comPrevisao);

private:
    RelFonteMemoria fonte_;
};
