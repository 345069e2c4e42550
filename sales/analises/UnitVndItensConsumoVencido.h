// "Itens com Consumo Vencido": the parameters of the report of the customers
// whose purchase runs out on a reference date, and its print grouped by
// customer (and branch). The rules and the SQL are in ConsumoVencido.h.
#pragma once

#include "sales/documento/ConsumoVencido.h"

#include "frame/forms/FormConfRelat.h"
#include "frame/forms/ControlesTela.h"

class TFormVndItensConsumoVencido : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormVndItensConsumoVencido(QWidget *parent = nullptr);

    void BoxFiltroClick();
    void GetFiltroExit();

    TEditDate *edtData;
    QComboBox *BoxFiltro;
    QLabel *lblFiltro, *GetFiltroNome;
    QLineEdit *GetFiltro;
    QPushButton *btnCtrlL;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};
