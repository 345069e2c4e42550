// "Resumo Diário de Vendas": a period's sales per day split by fiscal
// document and by cash or term, with the species, returns, cancelled and
// unfinished sales and optionally the card administrators and sale plans;
// ticked "Análise Sintética", the one-page synthetic analysis; grouped by
// salesperson or branch, the day-by-day list.
#pragma once

#include "sales/documento/ResumoDiario.h"

#include "frame/datareports/FormRelat.h"
#include "frame/db/DataSet.h"
#include "frame/forms/FormConfRelat.h"
#include "frame/forms/ControlesTela.h"

class TFormVndRelatResumoDiario : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormVndRelatResumoDiario(QWidget *parent = nullptr);

    void cbxTipoChange();
    void chk_sinteticoClick();
    void edtVendorExit();
    void relatVendasintetica();
    void resumoDiario();
    void resumoPorVendedor();
    void resumoTotaisAdmc(ResumoDiario &r);
    void resumoPorPlano(ResumoDiario &r);

    TEditDate *edtDt1, *edtDt2;
    QCheckBox *chk_sintetico, *chkTotPlanos;
    QLabel *lblTipo, *lblVendor, *edtVendorNome;
    QComboBox *cbxTipo;
    QLineEdit *edtVendor;
    QPushButton *btnCtrlL;
    TDataSet lista;   // the day-by-day list last printed

protected:
    void FormShow() override;
    void ProcessarRelat() override;

private:
    ParametrosResumoDiario parametros() const;
    QString dt1_, dt2_;
};

// The printed daily summary.
class TFormRelatVndResumoDiario2 : public TFormRelat
{
public:
    TFormRelatVndResumoDiario2(const ResumoDiario &r, const QString &inicio, const QString &fim);

private:
    RelFonteMemoria fonte_;
};

// The printed synthetic analysis.
class TFormRelatVndAnaliseSintetica : public TFormRelat
{
public:
    TFormRelatVndAnaliseSintetica(const AnaliseSintetica &a, const QString &titulo, bool naoFinalizadas);

private:
    RelFonteMemoria fonte_;
};
