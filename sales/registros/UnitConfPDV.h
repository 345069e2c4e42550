// The workstation's point-of-sale settings: section PDV of prn_conf.ini in
// the program folder, one key per "edt" control (the name without "edt",
// upper-cased). The receipt-printer keys of the same section are left as
// they are.
#pragma once

#include "frame/forms/FormPadrao.h"
#include "frame/forms/ControlesTela.h"

#include <QList>

class TFormConfPDV : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormConfPDV(QWidget *parent = nullptr);

    // The key a control is kept under (empty for controls not named "edt").
    static QString ChaveDoControle(const QWidget *controle);

    void edtBalancaDllClick();
    void btnTefConfigPadraoClick();
    void btnSalvarClick();

    QComboBox *edtBalancaDll, *edtBitsSegundoBalanca, *edtBitsDadosBalanca, *edtParidadeBalanca;
    QComboBox *edtPrintNaoFisco;
    QLineEdit *edtTefDirReq, *edtTefDirResp;

protected:
    void FormShow() override;

private:
    void carrega();
    QList<QWidget *> controles_;   // the "edt" controls in the order they are saved
};
