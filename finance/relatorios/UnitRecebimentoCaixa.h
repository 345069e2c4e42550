// "Movimentação por Espécie": the cash-desk movements of one kind (receipts,
// sales or returns) by species in a window of dates and times, per cash desk.
#pragma once

#include "frame/db/DataSet.h"
#include "frame/forms/ControlesFwd.h"
#include "frame/forms/FormConfRelat.h"

class TFormRecebimentoCaixa : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormRecebimentoCaixa(QWidget *parent = nullptr);

    void boxCaixaChange();
    void boxMovimentoChange();
    void edtHoraExit(QLineEdit *hora, const QString &vazio);

    TEditDate *edtDt1, *edtDt2;
    QLineEdit *edtHr1, *edtHr2, *edtCaixa;
    QLabel *lblCaixa;
    QComboBox *boxCaixa, *boxMovimento, *boxEspecie;
    TDataSet resultado;

protected:
    void ProcessarRelat() override;

private:
    QString movto() const;
};
