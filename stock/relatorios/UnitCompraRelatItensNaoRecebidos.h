// "Itens não Recebidos de Pedidos.": the items of the purchase orders of a
// period that have not arrived in full, grouped by order.
#pragma once

#include "frame/datareports/FormRelat.h"
#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormConfRelat.h"

class TFormCompraRelatItensNaoRecebidos : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormCompraRelatItensNaoRecebidos(QWidget *parent = nullptr);

    void BoxFiltroClick();
    void GetFiltroExit();

    TEditDate *edtDt1, *edtDt2;
    QComboBox *boxOp, *BoxFiltro;
    QLabel *lblFiltro;
    QLineEdit *GetFiltro, *GetFiltroNome;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};

class TFormRelatCompraItensNaoRecebidos : public TFormRelat
{
public:
    // `geral`: the description of a partly received item prints red.
    TFormRelatCompraItensNaoRecebidos(const QString &titulo, bool geral, TDataSet &dados);
};
