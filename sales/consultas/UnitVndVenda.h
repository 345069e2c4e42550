// "Venda": one counter sale shown read-only — header, totals, items, items
// taken out, receivables, payments, observation and cancellation. A sale
// without a fiscal document can have one item replaced by another product
// ("F3 - Substituir ítem").
#pragma once

#include "frame/db/DataSet.h"
#include "frame/forms/FormPadrao.h"
#include "frame/forms/ControlesTela.h"

struct b_CheckCadEstoque;

class TFormVndVenda : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormVndVenda(QWidget *parent = nullptr);
    ~TFormVndVenda() override;

    // Opens the view of a sale modally (the opener of a sale that is not an order).
    static void Abrir(int venda);

    int CodVenda = 0;

    void mFieldClick(QAction *item);
    void btnF3Click();
    // Steps after the release and the product search: the unit check, the
    // question, the replacement; closes the form when done.
    void SubstituiItem(int supervisor, const b_CheckCadEstoque &novo);
    void btnPrintClick();

    TQuery tVenda, tItens, tItensCa, tRec, tMovto;
    QLabel *edtNome, *lblCodOff, *edtCodOff, *lblSerialECF, *edtSerialECF, *pnlTotalGeral, *lblDescAcresItem, *pnlTotal,
        *lblVendaCancelada1, *lblVendaCancelada2, *lblObs, *lblItensCa;
    TDbGrid *gridItens, *gridItensCa, *gridRec, *gridMovto;
    QPlainTextEdit *edtObs;
    QPushButton *btnF3, *btnPrint, *btnFechar;
    QMenu *popupFields;

protected:
    void FormShow() override;

private:
    void tItensAfterOpen();
    QLabel *painel(const char *campo) const;
};
