// "Entregas do Caixa": the home deliveries the point of sale registered with
// its sales (venda_ent); opens the sale or the delivery utility and marks a
// delivery as done with its deliverer.
#pragma once

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/ControlesTela.h"

#include <functional>

// The delivery utility of the deliveries side (sale code); installed by its
// library, until then "Função indisponível neste momento.".
void SetUtilitarioEntregaCaixa(std::function<void(int venda)> abre);
void AbreUtilitarioEntregaCaixa(int venda);

class TFormVndEntregasCaixa : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormVndEntregasCaixa(QWidget *parent = nullptr);

    void cbxFiltroChange();
    void edtCodigoExit();
    void btnPesquisarClick();
    void btnF6Click();
    void btnVisualizarVendaClick();
    void btnFinalizarClick();

    TEditDate *edtData1, *edtData2;
    QComboBox *cbxSituacao, *cbxFiltro;
    QLabel *lblFiltro, *lblNome;
    QLineEdit *edtCodigo;

protected:
    void tQryAfterOpen() override;
};
