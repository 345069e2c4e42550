// "Funcionários": the employees who perform a service item of the current
// sale document, with the two stages of the service-order mode.
#pragma once

#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesTela.h"

class TFormVendaItem_Funcionario : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormVendaItem_Funcionario(QWidget *parent = nullptr);
    // The service-order mode (two stages per item): the setting
    // "ModoOrdemServico".
    static bool ModoOrdemServico();
    void SetId(int indice) { id_ = indice; }
    void PreencheedtFracao();
    void FormShow() override;
    void GradeAdd(const QString &funario, const QString &nome, const QString &dtFim2, const QString &dtIni2, const QString &dtFim,
                  const QString &dtIni, const QString &fracao2, const QString &nome2, const QString &funario2, const QString &fracao);
    void edtFunarioExit();
    void edtFunario2Exit();
    void btnOKClick();
    void btnF3Click() override;
    void processaF7() override;

    QLabel *lblItem, *edtNomeFunario, *edtNomeFunario2, *edtFracao, *edtFracao2;
    QLineEdit *edtFunario, *edtFunario2;
    QWidget *pnlFunario, *pnlFunario2;

private:
    int id_ = -1;
    bool os_ = false;
    // the employees whose stage has begun (locked in their edit)
    QString iniciado1_, iniciado2_;
};

// Opens the dialog for one item of the current document (the sale-document
// routines' hook).
void InformaFuncionariosItem(int indice);
