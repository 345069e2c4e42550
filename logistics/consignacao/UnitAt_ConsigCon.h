// "Consignações": the consignments of the branch by date, position,
// customer or route; from the list the entry, the print (one or all), the
// consigned items, the closing, the cancellation and the price update.
#pragma once

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/ControlesTela.h"
#include "logistics/documento/Consignacao.h"

class TFormAt_ConsigCon : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormAt_ConsigCon(QWidget *parent = nullptr);

    void boxFiltroClick();
    void edtCodigoExit();
    void btnPesquisarClick();
    void btnF5Click();
    void btnF6Click();
    void btnEmitClick();
    void mEmitLoteClick();
    void btnAnaliticoClick();
    void btnFechtoClick();
    void btnCancelarClick();
    void btnAtualizaPrecoClick();

    FiltroConsig Filtro() const;

    TEditDate *edtDt1, *edtDt2;
    QComboBox *boxPosicao, *boxFiltro;
    QLabel *lblFiltro, *pnlNome;
    QLineEdit *edtCodigo;
    QPushButton *btnPesquisar, *btnEmit, *btnEmitLote, *btnAnalitico, *btnFechto, *btnCancelar, *btnAtualizaPreco;

protected:
    void tQryAfterOpen() override;
    void novo() override {}

private:
    int codigoSelecionado() const;
    FiltroConsig pesquisado_;   // of the last search: the items and the batch print
};
