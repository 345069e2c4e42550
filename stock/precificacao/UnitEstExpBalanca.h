// "Exportação para Balanças": the item file of the chosen scale model.
#pragma once

#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormConfRelat.h"

class TFormEstExpBalanca : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormEstExpBalanca(QWidget *parent = nullptr);

    void boxModeloClick();
    void edtCodTabelaExit();

    QComboBox *boxModelo;
    QLabel *lblCodTabela;
    QLineEdit *edtCodTabela;
    QLabel *edtArq;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};
