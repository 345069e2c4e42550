// "Listagem de Itens de Balança": the active scale items with their barcodes.
#pragma once

#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormConfRelat.h"

class TFormEstItensBalanca : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormEstItensBalanca(QWidget *parent = nullptr);

    void boxFiltroClick();
    void edtFiltroExit();

    QComboBox *boxOrdem, *boxFiltro;
    QCheckBox *boxVnd;
    QLabel *LblFiltro, *edtFiltroNome;
    QLineEdit *edtFiltro;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};
