// The freight carriers register.
#pragma once

#include "frame/dataforms/FormReg.h"

class QLabel;
class QLineEdit;
class TEditCPFCGC;

class TFormRegAtTransportadora : public TFormReg
{
    Q_OBJECT
public:
    explicit TFormRegAtTransportadora(QWidget *parent = nullptr);
    void cliDtSetAfterScroll() override;
    void edtMunicipioExit();

    QLabel *edtCODIGO, *edtCIDADE, *edtESTADO;
    QLineEdit *edtNOME, *edtENDERECO, *edtBAIRRO, *edtMUNICIPIO, *edtCEP, *edtINSCEST, *edtFONE1, *edtFONE2, *edtFAX, *edtEMAIL,
        *edtSITE, *edtCONTATO;
    TEditCPFCGC *edtCGCCPF;

protected:
    void FormShow() override;
    void ProcIns() override;
};
