// TFormFuncoesEstPesquisa_Filtro ("Parâmetros de Pesquisa"): restricts every
// later product search to a group, a subgroup or a price range, to one
// manufacturer and to items with a positive balance (est_FiltroPesquisa).
#pragma once

#include "frame/forms/FormConfRelat.h"

#include "frame/forms/ControlesTela.h"

class TFormFuncoesEstPesquisa_Filtro : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFuncoesEstPesquisa_Filtro(QWidget *parent = nullptr);

    void boxOp1Change();
    void SaiCodigo();
    void SaiFabricante();
    void btnF8Click();

protected:
    void FormShow() override;
    void ProcessarRelat() override;

private:
    QComboBox *boxOp1_;
    QLabel *lblCod1_, *edtNome1_, *edtFabricNome_, *lblFabric_;
    QLineEdit *edtCod1_, *edtFabric_;
    TEditNum *edtValor1_, *edtValor2_;
    QCheckBox *boxEstPositivo_;
};
