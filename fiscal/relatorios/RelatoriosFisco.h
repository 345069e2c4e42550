// Four small fiscal reports: products whose NCM the IBPT table does not know,
// items sold in fiscal coupons, the fiscal inventory (model P7) and the
// entry-book documents not linked to a purchase.
#pragma once

#include "frame/datareports/FormRelat.h"
#include "frame/forms/ControlesFwd.h"
#include "frame/forms/FormConfRelat.h"

class TFormFisco_ItensSemNcmIBPT : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFisco_ItensSemNcmIBPT(QWidget *parent = nullptr);
    void BoxFiltroClick();
    void GetFiltroExit();
    QComboBox *BoxFiltro;
    QLabel *lblFiltro, *GetFiltroNome;
    QLineEdit *GetFiltro;
    TEditDate *EditDate1, *EditDate2;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};

class TFormFisco_VndCupom : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFisco_VndCupom(QWidget *parent = nullptr);
    TEditDate *edtDt1, *edtDt2;
    TEditNum *edtTributo;

protected:
    void ProcessarRelat() override;
};

// The coupon items by subgroup.
class TFormFisco_VndCupomRelat : public TFormRelat
{
public:
    TFormFisco_VndCupomRelat();
};

class TFormFisco_InventarioFisco : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFisco_InventarioFisco(QWidget *parent = nullptr);
    TEditDate *edtDate;
    QComboBox *boxOrdem;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};

// "REGISTRO DE INVENTÁRIO" of the branch at a date.
class TFormRelatFisco_Inventario : public TFormRelat
{
public:
    TFormRelatFisco_Inventario(const QDate &referencia);
};

class TFormFisco_RelatNaoVinculado : public TFormConfRelat
{
    Q_OBJECT
public:
    explicit TFormFisco_RelatNaoVinculado(QWidget *parent = nullptr);
    TEditDate *edtDt1, *edtDt2;

protected:
    void ProcessarRelat() override;
};
