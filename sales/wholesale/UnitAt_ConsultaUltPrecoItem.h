// TFormAt_ConsultaUltPrecoItem ("Últimas Negociações por Item"): the prices
// one product was sold at to one customer in its closed orders, newest
// first, with their print.
#pragma once

#include "frame/db/DataSet.h"
#include "frame/forms/FormConfRelat.h"
#include "frame/forms/ControlesTela.h"

class TFormAt_ConsultaUltPrecoItem : public TFormConfRelat
{
    Q_OBJECT
public:
    explicit TFormAt_ConsultaUltPrecoItem(QWidget *parent = nullptr);

    int cliente = 0;
    void SetProduto(int codigo);
    void edtCodProdExit();
    void btnPesquisarClick();
    void btnImprimirClick();

    QLineEdit *edtCodProd;
    QLabel *lblNomeProd, *lblCliente;
    TDbGrid *grid;
    TQuery resultado;

protected:
    void showEvent(QShowEvent *e) override;
};
