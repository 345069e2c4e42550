// TFormAt_PedFechto ("Finalização do Pedido"): the payment terms of a
// wholesale order, asked at F7 before the save: payment kinds with the
// plan, segment, minimum-value and nature restrictions, instalments, down
// payment, delivery, header discount and freight. "Processar" writes them
// into the current sale document and sets `confirmado`.
#pragma once

#include "frame/core/Currency.h"
#include "frame/forms/FormConfRelat.h"
#include "frame/forms/ControlesTela.h"

class TFormAt_PedFechto : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormAt_PedFechto(QWidget *parent = nullptr);

    bool confirmado = false;

    // Runs the show steps (also from the first show).
    void Prepara();
    void edtDescAcresExit();
    void boxDescAcresChange();

    TEditNum *edtTotalBruto, *edtTotalItens, *edtDescAcres, *edtEntrada, *edtFrete, *edtVTotal;
    QLineEdit *edtParc;
    TEditDate *edtDtEntrega;
    QComboBox *boxDescAcres;
    QLabel *edtTratPagto, *lblTotalBruto, *lblEntrada, *lblParc, *lblInfoFechamento;
    QCheckBox *boxDn, *boxCh, *boxCc, *boxBo, *boxCt, *boxCr, *boxEntrega, *boxFechto, *boxConfirmaPedExterno;
    QLabel *lblWarnCh, *lblWarnCc, *lblWarnBo, *lblWarnCt;
    QLabel *lblLogCh, *lblLogCc, *lblLogBo, *lblLogCt;

protected:
    void showEvent(QShowEvent *e) override;
    void ProcessarRelat() override;

private:
    bool preparado_ = false;
};
