// "Consignação": goods handed to a customer on consignment, a header in
// at_consig and one stock posting of kind "CS" per item; an existing
// consignment is shown read-only.
#pragma once

#include "frame/core/Currency.h"
#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesTela.h"

#include <functional>

// The consignment print of the sales side; until installed it says
// "Função indisponível neste momento.".
void SetImpressaoConsignacao(std::function<void(int codigo)> f);

class TFormAt_Consig : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormAt_Consig(QWidget *parent = nullptr);
    void FormShow() override;
    void novo() override;
    void edtRespExit();
    void edtCodProdExit();
    void edtQuantExit();
    void btnIncluirItemClick();
    void gridInc(int codigo, const QString &nome, Currency unitario, Currency quant, const QString &un);
    void totalizar();
    void btnF3Click() override;
    void processaF7() override;
    void ImprimirRelatorio() override;
    int Codigo() const { return codigo_; }

    QLabel *edtCodigo, *edtNomeResp;
    TEditDate *edtData;
    QLineEdit *edtResp, *edtCodProd, *edtNome, *edtUn;
    TEditNum *edtValor, *edtQuant, *edtUnitario, *edtSubtotal;
    QPlainTextEdit *edtObs;
    QPushButton *btnIncluir;
    QWidget *pnlCabecalho;

private:
    int codigo_ = 0;
    Currency multiplo_;
};
