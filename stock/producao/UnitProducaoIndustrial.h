// "Composição": the raw materials of a finished product (prodcad), its
// production yield and operational cost (estout), with the resulting
// material and total cost.
#pragma once

#include "frame/dataforms/FormRegLancto.h"

#include "frame/core/Currency.h"
#include "frame/forms/ControlesDaTela.h"

class TFormProducaoIndustrial : public TFormRegLancto
{
    Q_OBJECT
public:
    enum Coluna { ColCodigo, ColDescricao, ColUn, ColQuant, ColCusto };

    explicit TFormProducaoIndustrial(QWidget *parent = nullptr);

    // The product the register's "Composição" button hands over (0: none);
    // the screen accesses it at once when it shows.
    static void SetProdutoPreDefinido(int codigo);
    static int ProdutoPreDefinido();
    // Opens the screen for a product (the register's button).
    static void AbreComposicao(int produto);

    void SaiCodigo();
    void btnAcessarClick();
    void SaiCodItem();
    void SaiQuantItem();
    void btnIncluirClick();
    void btnDesfazerClick();
    void SaiCustoOp();
    void btnF3Click() override;
    void btnF7Click() override;
    void novo() override;
    bool EmMateriais() const;

    QLineEdit *edtCodigo, *edtCodItem;
    TEditNum *edtRendimento, *edtCustoOp, *edtQuantItem;
    QLabel *lblDescricao, *lblUn, *lblGrade, *lblCor, *lblCustoMat, *lblCustoTotal;
    QLabel *lblDescItem, *lblUnItem, *lblCustoItem;
    QPushButton *btnAcessar, *btnDesfazer, *btnIncluir;
    QWidget *pnlMaterial;

protected:
    void FormShow() override;
    void processaF7() override;
    bool FormCloseQuery() override;

private:
    void totais();
    void limpaMaterial();
    void estadoMaterial(bool material);
    int codigo() const;
    Currency custoItem_;
};
