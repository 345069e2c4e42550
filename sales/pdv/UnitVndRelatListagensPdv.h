// The point-of-sale audit listings of a date range: "Itens Cancelados em PDV"
// (items cancelled during a sale, with the supervisor who allowed it),
// "Relação de Cupons Não Finalizados" (coupons left unfinished or cancelled,
// with operator, supervisor and reason) and "Vendas Liberadas por
// Supervisão" (sales a supervisor released, or only those whose discount
// passed the limit), each with its printed form.
#pragma once

#include "frame/datareports/FormRelat.h"
#include "frame/db/DataSet.h"
#include "frame/forms/FormConfRelat.h"
#include "frame/forms/ControlesTela.h"

class TFormVndRelatItensCanceladosPDV : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormVndRelatItensCanceladosPDV(QWidget *parent = nullptr);

    TEditDate *edtDt1, *edtDt2;
    QLineEdit *edtCodSup, *edtResp;
    QLabel *edtNomeSup, *edtNomeResp;
    QComboBox *boxOrdem;
    TQuery dados;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};

class TFormVndRelatCupomNaoFinalizado : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormVndRelatCupomNaoFinalizado(QWidget *parent = nullptr);

    TEditDate *edtDt1, *edtDt2;
    QLineEdit *edtCodSup, *edtCodUser;
    QLabel *edtNomeSup, *edtNomeUser;
    QComboBox *boxOrdem;
    TQuery dados;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};

class TFormVndRelatVendaLiberadaPorSupervisor : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormVndRelatVendaLiberadaPorSupervisor(QWidget *parent = nullptr);

    TEditDate *edtD1, *edtD2;
    QLineEdit *edtCodUser, *edtResp;
    QLabel *edtNomeUser, *edtNomeResp;
    QComboBox *boxOp;
    TQuery dados;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};

class TFormRelatVndItensCanceladosPDV : public TFormRelat
{
public:
    TFormRelatVndItensCanceladosPDV(TDataSet &dados, const QString &titulo);
};

class TFormRelatVndVendaLiberadaPorSupervisor : public TFormRelat
{
public:
    TFormRelatVndVendaLiberadaPorSupervisor(TDataSet &dados, const QString &titulo);
};
