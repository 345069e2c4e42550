// "Atualização do Estoque Mínimo com Base na Quantidade de Itens Vendidos":
// the rows of the items sold result left in the shared query, a factor in
// percent, "Calcular" for each row's minimum and F7 to write them all in one
// transaction. Nothing is written before "Calcular".
#pragma once

#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesTela.h"

class TFormVndRelatItensVendidos_ExportEstMinimo : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormVndRelatItensVendidos_ExportEstMinimo(QWidget *parent = nullptr);

    // "Calcular".
    void btnOKClick();
    void btnF7Click() override;

    TEditNum *edtFator;
    QPushButton *btnOK;

protected:
    void FormShow() override;
    void processaF7() override;

private:
    bool calculado_ = false;
};
