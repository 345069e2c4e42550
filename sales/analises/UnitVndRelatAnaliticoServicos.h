// "Relatório de Venda Analítica por Serviço": the period, customer,
// executor, service, model and status of the analytic list of the service
// orders' items, printed through the generic dataset report. The rules and
// the SQL are in sales/documento/AnaliticoServicos.h.
#pragma once

#include "sales/analises/UnitVndRelatServicos.h"
#include "frame/forms/ControlesTela.h"

// On the period and executor of the service reports.
class TFormVndRelatAnaliticoServicos : public TFormVndRelatServicosPeriodo
{
    Q_OBJECT
public:
    explicit TFormVndRelatAnaliticoServicos(QWidget *parent = nullptr);

    void edtCodClienteExit();
    void edtCodServicoExit();
    void edtCodModeloExit();

    QLineEdit *edtCodCliente, *edtCodServico, *edtCodModelo;
    QLabel *lblCliente, *lblServico, *lblModelo;
    QLabel *lblNomeCliente, *lblNomeServico, *lblNomeModelo;
    QComboBox *boxStatus;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};
