// "Relatório de Venda Analítica por Serviço": the period, customer,
// executor, service, model and status of the analytic list of the service
// orders' items, printed through the generic dataset report. The rules and
// the SQL are in sales/documento/AnaliticoServicos.h.
#pragma once

#include "frame/forms/FormConfRelat.h"

class QComboBox;
class QLabel;
class QLineEdit;
class TEditDate;

class TFormVndRelatAnaliticoServicos : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormVndRelatAnaliticoServicos(QWidget *parent = nullptr);

    void edtCodClienteExit();
    void edtCodFunarioExit();
    void edtCodServicoExit();
    void edtCodModeloExit();

    TEditDate *edtD1, *edtD2;
    QLineEdit *edtCodCliente, *edtCodFunario, *edtCodServico, *edtCodModelo;
    QLabel *lblCliente, *lblFunario, *lblServico, *lblModelo;
    QLabel *lblNomeCliente, *lblNomeFunario, *lblNomeServico, *lblNomeModelo;
    QComboBox *boxStatus;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};
