// "Mapas Resumo": the consult of the ECF summary maps of a period, with the
// entry form (F5 new, F6 the selected map), cancellation, the list print and
// the analytic report.
#pragma once

#include "fiscal/escrituracao/MapaResumo.h"

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/datareports/FormRelat.h"
#include "frame/forms/ControlesFwd.h"

class TFormFisco_MapaResumoEcfConsulta : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormFisco_MapaResumoEcfConsulta(QWidget *parent = nullptr);

    void boxOpClick();
    void edtFiltroExit();
    void btnPesquisarClick();
    void btnF5Click();
    void btnF6Click();
    void btnCancelarClick();
    void btnPrintClickMapas();
    void btnAnaliticoClick();

    TEditDate *edtDt1, *edtDt2;
    QComboBox *boxOp;
    QLabel *lblFiltro, *lblFiltroNome;
    QLineEdit *edtFiltro;
    QPushButton *btnPesquisar, *btnCancelar, *btnAnalitico, *btnImprimir;

    tFiltroMapas Filtro() const;

protected:
    void FormShow() override;
    void tQryAfterOpen() override;
};

// The analytic report: one group per map with its totalizer lines.
class TFormRelatContabilMapaResumo : public TFormRelat
{
public:
    // `totais`: the one row of the period's totals.
    TFormRelatContabilMapaResumo(const QString &titulo, const TDataSet &totais);
};
