// "Fechamento/Finalização" of a wholesale consignment: per product what the
// customer bought, gave back or took more; the effected quantities may
// become a wholesale order; "Finalizar" posts the settlement, closing the
// consignment when nothing remains at the customer's. Tag = the
// consignment.
#pragma once

#include "frame/forms/FormConfRelat.h"
#include "frame/forms/ControlesTela.h"
#include "logistics/documento/Consignacao.h"

class TFormAt_ConsigFE : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormAt_ConsigFE(QWidget *parent = nullptr);

    void FormShow() override;
    void edtCodigoExit();
    void btnIncluirClick();
    void atuTotal();
    void btnInativaClick();
    void btnHistoricoItemClick();
    void btnF6Click();

    const QList<ItemConsig> &Itens() const { return itens_; }
    bool Quitada() const { return quitada_; }

    QPlainTextEdit *edtObs;
    QLineEdit *edtCodigo, *edtDescricao, *edtUn;
    QLabel *edtVenda, *lblSubTitulo;
    TEditNum *edtQuant;
    QComboBox *boxOp;
    QPushButton *btnIncluir, *btnF6, *btnInativa, *btnHistoricoItem;
    tGrade *tgrid;

protected:
    void ProcessarRelat() override;

private:
    void mostraGrade();
    CabecalhoConsig cab_;
    QList<ItemConsig> itens_;
    bool quitada_ = false;
};
