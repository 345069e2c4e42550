// "Relação de Clientes em Atraso - Modelo Simplificado": per customer what
// falls due in a period, what fell due before it, optionally what falls due
// after it, against the credit limit; and "Registro de Pessoas em SPC": the
// customers registered with the credit bureau, with their debt and last
// payment.
#pragma once

#include "frame/datareports/FormRelat.h"
#include "frame/db/DataSet.h"
#include "frame/forms/ControlesFwd.h"
#include "frame/forms/FormConfRelat.h"

class TFormFinancRelatClienteAtrasoSimples : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFinancRelatClienteAtrasoSimples(QWidget *parent = nullptr);

    void boxFiltroChange();
    void edtCodigoExit();

    TEditDate *edtDt1, *edtDt2;
    QComboBox *boxFiltro;
    QLabel *lblCodigo, *lblNome;
    QLineEdit *edtCodigo;
    QCheckBox *boxIgnoraAVencer;
    TDataSet resultado;

protected:
    void ProcessarRelat() override;
};

class TFormRelatFinancClienteAtrasoSimples : public TFormRelat
{
public:
    TFormRelatFinancClienteAtrasoSimples(TDataSet &ds, const QString &titulo, bool ignoraAVencer);
};

class TFormClienteRelatSPC : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormClienteRelatSPC(QWidget *parent = nullptr);

    QComboBox *boxOpcao;
    TDataSet resultado;

protected:
    void ProcessarRelat() override;
};
