// "Formulario de Monitoramento de Serviços": the period (or, projecting, the
// month with its planned value and working days) of the daily service
// monitoring and its print. The rules and the SQL are in
// sales/documento/MonitoramentoServicos.h.
#pragma once

#include "frame/forms/FormConfRelat.h"
#include "frame/forms/ControlesTela.h"

class TFormVndRelatMonitoramentoServicos : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormVndRelatMonitoramentoServicos(QWidget *parent = nullptr);

    // Ticked: the month and the projection panel instead of the dates;
    // unticked: the dates again, working days and planned value cleared.
    void boxProjecaoClick();

    QLabel *lblPeriodo, *lblMes;
    TEditDate *edtD1, *edtD2;
    QCheckBox *boxProjecao;
    QComboBox *boxMes;
    QWidget *pnlProjecao;
    TEditNum *edtValorPlanejado;
    QLineEdit *edtDiasUteis;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};
