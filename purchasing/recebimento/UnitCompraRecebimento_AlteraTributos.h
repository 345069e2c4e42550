// "Recebimento de Compras - Definição de Tributos": a product's sale taxes
// set in the register at once (a transaction of its own) and the entry-book
// destination the receipt item takes.
#pragma once

#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormConfRelat.h"

class TFormCompraRecebimento_AlteraTributos : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormCompraRecebimento_AlteraTributos(QWidget *parent = nullptr);
    void SetCodItem(int codigo);
    void boxICMS_SAIClick();
    void edtAliqExit();
    void edtPisCofExit();
    bool Confirmado() const { return confirmado_; }
    // 0 "Tributado", 1 "Isento", 2 "Outros", 3 "Sistema"
    int Destino() const;

    QLabel *lblTitle1, *edtAliqValor, *edtPisCofNome, *lblAliq;
    QComboBox *boxICMS_SAI;
    QLineEdit *edtAliq, *edtPisCof;
    QButtonGroup *boxEscrituracao;

protected:
    void ProcessarRelat() override;

private:
    int codigo_ = 0;
    bool confirmado_ = false;
};
