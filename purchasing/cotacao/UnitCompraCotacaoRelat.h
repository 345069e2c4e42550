// The quotation reports opened from the quotation consult: the winning
// prices of two quotations side by side ("Comparativo de Preços") and a
// quotation's winners ("Relação de Ganhadores"), from which a supplier's
// purchase order is made.
#pragma once

#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormConfRelat.h"

#include <functional>

class TFormCompraCotacaoRelatComparativo : public TFormConfRelat
{
    Q_OBJECT
public:
    explicit TFormCompraCotacaoRelatComparativo(QWidget *parent = nullptr);
    void edtCotacaoExit(int qual);

    QLineEdit *edtCotacao1, *edtCotacao2;
    QLabel *pnlData1, *pnlObs1, *pnlData2, *pnlObs2;

protected:
    void ProcessarRelat() override;
};

// Tag: the quotation.
class TFormCompraCotacaoRelatGanhadores : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormCompraCotacaoRelatGanhadores(QWidget *parent = nullptr);
    // "F7 - Gerar Pedido de Compra".
    void btnF7Click();
    // The supplier chosen (0 for "::: GERAL :::").
    int Fornecedor() const;

    QLabel *pnlCotacao;
    QComboBox *boxFornecedor;
    QCheckBox *boxVendido, *boxEstoque, *boxCusto;
    TEditDate *edtDt1, *edtDt2;

    // The order form the winners turn into; the library installs it.
    static void SetAbrePedido(std::function<void(int cotacao, int fornecedor)> abre);

protected:
    void FormShow() override;
    void ProcessarRelat() override;

private:
    void checaFornecedor();
};
