// "Transferência do Estoque entre Filiais": the current branch's side of a
// transfer to or from another branch. An exit leaves the stock at once, an
// entry comes in at once (kind "TF"); the document stays open until the
// consult confirms or cancels it. A product held by an open exit to the
// same branch cannot be added. Opened with a number it shows that transfer
// read-only.
#pragma once

#include "frame/dataforms/FormRegLancto.h"

#include "frame/core/Currency.h"
#include "frame/forms/ControlesTela.h"

class TFormEstTransfLoja : public TFormRegLancto
{
    Q_OBJECT
public:
    enum Coluna { ColCodigo, ColDescricao, ColUn, ColQuant, ColLocal };

    explicit TFormEstTransfLoja(QWidget *parent = nullptr);

    void boxOpClick();
    void edtCodFilExit();
    void edtCodprodExit();
    void btnF2Click();
    void btnIncluirClick();
    void btnF3Click() override;
    void totaliza();
    void imgEscClick();

    QLineEdit *edtCodigo, *edtEmissao, *edtPosicao, *edtCodFil, *edtFilNome, *edtRequerente, *edtObs;
    QLineEdit *edtCodprod, *edtNomeProd, *edtUnProd;
    TEditNum *edtQuantProd;
    QComboBox *boxOp, *boxEstoque, *boxEstLocal;
    QLabel *lblFil, *lblQtLoja, *lblQtDeposito, *lblEstMinimo, *lblMultiplo, *lblTitMultiplo;
    QPushButton *btnIncluir, *btnF2, *imgEsc;
    QWidget *pnlTop, *pnlItensAb;
    tGrade *tGridAb;

protected:
    void FormShow() override;
    void ProcAfterNovo() override;
    void processaF7() override;
    void ImprimirRelatorio() override;

private:
    void carrega(int numero);
    void limpaItem();
    QString localDoItem() const;

    bool local_ = false;
    int numero_ = 0;
    int produto_ = 0;   // the product the item line was filled from
    Currency qtLoja_, qtDeposito_, multiplo_;
};
