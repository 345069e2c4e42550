// "Relação de Pedidos Faturados": the parameters of the invoiced orders
// report and its print (TFormRelat_At_VndFaturada) with the position of the
// other orders. The rules and the SQL are in PedidosFaturados.h.
#pragma once

#include "sales/documento/PedidosFaturados.h"

#include "frame/datareports/FormRelat.h"
#include "frame/forms/FormConfRelat.h"
#include "frame/forms/ControlesTela.h"

class TDataSet;

// The print: the invoiced orders with their payment split, grouped by branch
// (`porFilial`) with its sums, the grand sums with the count, and the block
// "Posição de Outros Pedidos".
class TFormRelat_At_VndFaturada : public TFormRelat
{
public:
    TFormRelat_At_VndFaturada(const QString &titulo, TDataSet &ds, const PosicaoPedidos &posicao, bool porFilial);
};

class TFormAt_VndFaturada : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormAt_VndFaturada(QWidget *parent = nullptr);

    void boxFiltroClick();
    void edtCodigoExit();

    TEditDate *edtDt1, *edtDt2;
    QComboBox *boxFiltro;
    QLabel *lblCodigo, *edtNome;
    QLineEdit *edtCodigo;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};
