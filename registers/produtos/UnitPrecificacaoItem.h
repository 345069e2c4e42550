// TFormPrecificacaoItem ("Precificação de Item"): the pricing of one product
// from its last purchase. It shows the current, suggested and least price
// compositions, takes the chosen sale price in edtVenda and, unless told
// not to, stores it as the product's sale price.
#pragma once

#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormPadrao.h"
#include "registers/dados/Precificacao.h"

class TFormPrecificacaoItem : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormPrecificacaoItem(QWidget *parent = nullptr);

    void SetProduto(int codigo) { produto_ = codigo; }
    // Only show and hand back the price; the product is not changed.
    void SetNaoSalvarVenda(bool naoSalvar = true) { naoSalvar_ = naoSalvar; }
    bool isOk() const { return ok_; }
    tPrecificacao &Precificacao() { return precificacao_; }

    // Recomputes the compositions from the fields (cost, fixed cost, taxes, profit).
    void btnCalcularClick();
    // The suggested price becomes the chosen one.
    void btnSugeridoClick();
    // Confirms the chosen price (and stores it unless SetNaoSalvarVenda).
    void btnOkClick();

    TEditNum *edtCusto, *edtCustoFixo, *edtIcms, *edtPis, *edtCofins, *edtLucro, *edtVenda;
    tGrade *grid;

protected:
    void FormShow() override;

private:
    void mostra();

    int produto_ = 0;
    bool naoSalvar_ = false;
    bool ok_ = false;
    tPrecificacao precificacao_;
};
