// "Precificação Avulsa por Código de Barras": one product at a time, its
// new cost and/or sale price applied now or filed as requests.
#pragma once

#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormConfRelat.h"

class TFormEstPrecificacaoManualCodbar : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormEstPrecificacaoManualCodbar(QWidget *parent = nullptr);

    void edtCodbarExit();
    void edtCodigoExit();
    void LimparLancto();

    QLineEdit *edtCodbar, *edtCodigo;
    QLabel *edtNome, *edtSituacao, *edtCustoAtu, *edtVendaAtu;
    TEditNum *edtCusto, *edtVenda;
    QCheckBox *boxArquivo;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};
