// TFormSuporteConfCorReg ("Configuração de Cores nos Registros de Consulta"):
// the colour conditions of one table's consult grids (confcor). A condition
// is a constant in double quotes or the name of another field of the table.
#pragma once

#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesDaTela.h"

class TFormSuporteConfCorReg : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormSuporteConfCorReg(QWidget *parent = nullptr);

    void novo() override;
    // Loads the chosen table's fields and its saved conditions.
    void boxTabelaClick();
    // "Incluir": one condition row.
    void btnOKClick();
    QString TabelaEscolhida() const;

    QComboBox *boxTabela, *boxCampo, *boxOperador, *boxCondicao, *boxCor;
    QPushButton *btnOK;

protected:
    void FormShow() override;
    void processaF7() override;
};
