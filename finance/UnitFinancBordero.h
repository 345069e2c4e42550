// The payables bordereaux ("Borderô de Pagamento"): the consult of a period
// with the print and the payment of one, and the entry that gathers open
// payables into a new bordereau (Tag 0) or changes bordereau Tag.
#pragma once

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesFwd.h"

class TFormFinancBorderoLancto : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormFinancBorderoLancto(QWidget *parent = nullptr);

    void btnProcessarClick();
    void boxFiltro1Change();
    // The bordereau saved last (0 before any).
    int UltimoBordero() const { return ultimo_; }

    QComboBox *boxOpData = nullptr, *boxFiltro1 = nullptr;
    TEditDate *edtDt1 = nullptr, *edtDt2 = nullptr;
    QLineEdit *edtCodigo = nullptr, *edtObs = nullptr;
    QLabel *lblFiltro = nullptr, *lblNomeFiltro = nullptr;
    QPushButton *btnProcessar = nullptr;

protected:
    void FormShow() override;
    void processaF7() override;
    void ProcAfterNovo() override;

private:
    int ultimo_ = 0;
};

class TFormFinancBorderoConsulta : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormFinancBorderoConsulta(QWidget *parent = nullptr);

    void btnPesquisarClick();
    void btnEmitirClick();
    void btnPagarClick();

    TEditDate *edtDt1 = nullptr, *edtDt2 = nullptr;
    QPushButton *btnPesquisar = nullptr, *btnEmitir = nullptr, *btnPagar = nullptr;

protected:
    void tQryAfterOpen() override;
};
