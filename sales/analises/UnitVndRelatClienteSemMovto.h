// "Clientes sem Movimentação": customers who bought in an active period and
// not in the period under evaluation, listed plainly or, with their contact
// data, on the detail report. The statement is in
// sales/documento/ClientesSemMovimento.h.
#pragma once

#include "sales/documento/ClientesSemMovimento.h"

#include "frame/datareports/FormRelat.h"
#include "frame/forms/FormConfRelat.h"
#include "frame/forms/ControlesTela.h"

class TDataSet;

class TFormVndRelatClienteSemMovtoDetalhe : public TFormRelat
{
public:
    // One group per customer with its contact lines; `semVendedor` leaves
    // the salesperson out (one was chosen).
    TFormVndRelatClienteSemMovtoDetalhe(TDataSet &dados, const QString &titulo, bool semVendedor);
};

class TFormVndRelatClienteSemMovto : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormVndRelatClienteSemMovto(QWidget *parent = nullptr);

    ParametrosClientesSemMovto Parametros() const;

    TEditDate *edtDt1, *edtDt2, *edtDt3, *edtDt4;
    QComboBox *boxOrdem;
    QCheckBox *flagDetalhes;
    QLineEdit *edtCod, *edtCodCidade, *edtSubgrupo, *edtProduto;
    QLabel *edtNome, *edtCidade, *edtSubGrupoNome, *edtProdutoNome;
    TQuery tQry;

protected:
    void ProcessarRelat() override;
};
