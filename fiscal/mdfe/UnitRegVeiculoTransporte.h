// "Cadastro de Veículo para Transporte": the traction vehicle and the
// trailer that an MDF-e names (VEICULOTRANSPORTE).
#pragma once

#include "frame/dataforms/FormReg.h"
#include "frame/forms/ControlesFwd.h"

class TFormRegVeiculoTransporte : public TFormReg
{
    Q_OBJECT
public:
    explicit TFormRegVeiculoTransporte(QWidget *parent = nullptr);

    void cliDtSetAfterScroll() override;

    QLabel *edtCODIGO = nullptr;
    QLineEdit *edtMODELO = nullptr, *edtPLACAVEICULO = nullptr, *edtRNTRCVEICULO = nullptr, *edtUFVEICULO = nullptr;
    TEditNum *edtTARAVEICULO = nullptr, *edtCAPACIDADEVEICULO = nullptr;
    QComboBox *boxCarroceriaVeiculo = nullptr, *boxRodadoVeiculo = nullptr, *boxTipoProprietarioNaoPropVeiculo = nullptr;
    QCheckBox *edtFLAGNAOPROPVEICULO = nullptr;
    TEditCPFCGC *edtCPFCNPJNAOPROPVEICULO = nullptr;
    QLineEdit *edtNOMENAOPROPVEICULO = nullptr, *edtIENAOPROPVEICULO = nullptr;

    QLineEdit *edtPLACAREBOQUE = nullptr, *edtRNTRCREBOQUE = nullptr, *edtUFREBOQUE = nullptr;
    TEditNum *edtTARAREBOQUE = nullptr, *edtCAPACIDADEREBOQUE = nullptr;
    QComboBox *boxCarroceriaReboque = nullptr, *boxTipoProprietarioNaoPropReboque = nullptr;
    QCheckBox *edtFLAGNAOPROPREBOQUE = nullptr;
    TEditCPFCGC *edtCPFCNPJNAOPROPREBOQUE = nullptr;
    QLineEdit *edtNOMENAOPROPREBOQUE = nullptr, *edtIENAOPROPREBOQUE = nullptr;

protected:
    void FormShow() override;
    void ProcIns() override;
    void ProcSetValueFields() override;
};
