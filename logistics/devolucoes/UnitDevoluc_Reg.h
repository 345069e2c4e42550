// "Devolução": a stock return typed line by line, without a sale behind it,
// from a customer (goods back into the store) or to a supplier (goods
// out). F7 posts each line and writes the return in one transaction. Opened
// with a return number it shows that return and never saves.
#pragma once

#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesTela.h"

class TFormDevoluc_Reg : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormDevoluc_Reg(QWidget *parent = nullptr);

    void btnIncluirClick();
    void tot();
    void limparGets();
    void edtItemExit();
    void edtUnitarioExit();
    void edtRespExit();
    int Numero() const { return numero_; }

    QLabel *edtCodigo, *edtEmissao, *edtNomeResp, *edtTotal, *edtSubtotal;
    QComboBox *cbxOperacao;
    QLineEdit *edtResp, *edtItem, *edtDescricao, *edtUn;
    TEditNum *edtQuantidade, *edtUnitario;
    QPushButton *btnIncluir;
    QWidget *pnlCabecalho, *pnlItens;

protected:
    void FormShow() override;
    void ProcAfterNovo() override;
    void processaF7() override;

private:
    int numero_ = 0;
};
