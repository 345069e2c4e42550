// "Encerramento do Romaneio": when the truck comes back, what did not reach
// the customer or was brought back, line by line (manifest goods, delivery
// items, collected return items); F7 closes the load list with them, also
// with an empty grid.
#pragma once

#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesTela.h"
#include "logistics/documento/FechamentoRomaneio.h"

class TFormAt_RomaneioEncerramento : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormAt_RomaneioEncerramento(QWidget *parent = nullptr);

    void boxOpClick();
    void edtCodEntregaExit();
    void edtProdCodExit();
    void btnIncluirClick();
    void LimpaGets();

    const QList<LinhaEncerramento> &Linhas() const { return linhas_; }

    QComboBox *boxOp;
    QLabel *lblCodEntrega, *edtRespEntrega, *edtProdNome, *edtQuant, *edtSeq;
    QLineEdit *edtCodEntrega, *edtProdCod;
    TEditNum *edtProdQtDev;
    QPushButton *btnIncluir;

    void FormShow() override;

protected:
    void processaF7() override;
    void procDelete() override;

private:
    QChar letra() const;
    LinhaEncerramento atual_;   // the line chosen by the last product lookup
    QList<LinhaEncerramento> linhas_;
};
