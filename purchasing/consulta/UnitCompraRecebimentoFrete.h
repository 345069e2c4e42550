// "Lançamento da Nota Fiscal de Transporte (Frete).": the carrier's document
// of a received purchase, written into the entry book and linked to it.
#pragma once

#include "purchasing/documento/FreteCompra.h"

#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormConfRelat.h"

class TFormCompraRecebimentoFrete : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormCompraRecebimentoFrete(QWidget *parent = nullptr);
    void edtTranspExit();
    void edtModeloChange();
    void edtChaveCteExit();
    void edtBaseICMSExit();
    void btnRateiaDescClick();

    QComboBox *edtOP, *edtModelo;
    QLineEdit *edtTransp, *edtNumero, *edtSerie, *edtChaveCte;
    TEditNum *edtTotal, *edtBaseICMS, *edtAliqICMS;
    QLabel *edtNomeTransp, *edtUfTransp, *edtValorICMS, *lblEmitente, *lblNumeroCompra, *lblEmissao, *lblValor, *lblChaveCte;

protected:
    void FormShow() override;
    void ProcessarRelat() override;

private:
    tNotaFreteCompra nota_;
};
