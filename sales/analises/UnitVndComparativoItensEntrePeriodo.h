// "Comparativo de Vendas por Período": the list of periods, the option and
// the layout, and the prints: the periods summary ("Sintético") or the
// products period by period with the summary under them ("Analítico",
// TFormRelatVndComparativoEntreItens). The rules and the SQL are in
// ComparativoPeriodos.h.
#pragma once

#include "sales/documento/ComparativoPeriodos.h"

#include "frame/datareports/FormRelat.h"
#include "frame/forms/FormConfRelat.h"
#include "frame/forms/ControlesTela.h"

class TDataSet;

// The analytic print: the product rows period by period under their product,
// with its sums and current cost, price and stock; under "Totalizadores:"
// one line per period row aligned under the columns, then the grand sums.
class TFormRelatVndComparativoEntreItens : public TFormRelat
{
public:
    TFormRelatVndComparativoEntreItens(const QString &titulo, TDataSet &produtos, TDataSet &periodos);
};

class TFormVndComparativoItensEntrePeriodo : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormVndComparativoItensEntrePeriodo(QWidget *parent = nullptr);

    void boxOpClick();
    void edtCodExit();
    void btnIncluirDataClick();
    void btnApagarClick();
    void btnLimpaGridClick();
    QList<PeriodoComparativo> Periodos() const;

    TEditDate *edtDt1, *edtDt2;
    QComboBox *boxOp, *boxModelo;
    QLabel *lblCod, *edtNome;
    QLineEdit *edtCod, *edtDesc;
    QTableWidget *gPeriodos;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};
