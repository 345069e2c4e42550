// "Borderô de Cheque" (the register of one bordereau) and "Borderô de
// Cheques" (the consult that closes, cancels and prints them).
#pragma once

#include "finance/rotinas/ChequesRecebidos.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesFwd.h"

// Tag selects the mode: above 0 it is the bordereau to edit, otherwise a new one is entered.
class TFormFinancChBordReg : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormFinancChBordReg(QWidget *parent = nullptr);

    void edtBancoExit();
    void btnIncluirClick();
    void btnF3Click() override;
    // Refers to the live member: showing the form replaces its content, and so does saving a new
    // bordereau. Copy it if the values are needed later.
    const tBorderoCheque &Bordero() const { return bordero_; }

    TEditDate *edtEmissao = nullptr;
    QLineEdit *edtBanco = nullptr, *edtNumero = nullptr;
    QLabel *lblBanco = nullptr, *lblPosicao = nullptr, *lblTotal = nullptr, *lblCheque = nullptr;
    QPushButton *btnIncluir = nullptr;

protected:
    void FormShow() override;
    void processaF7() override;

private:
    void mostraCheques();
    // Holds additions and removals in memory until processaF7 passes them to Grava; change the
    // cheques here and then redraw, not the other way round.
    tBorderoCheque bordero_;
};

class TFormFinancChBordCon : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormFinancChBordCon(QWidget *parent = nullptr);

    void btnPesquisarClick();
    void btnF6Click();
    void btnEmiteClick();
    void btnFechaClick();
    void btnCancelaClick();

    TEditDate *edtDt1 = nullptr, *edtDt2 = nullptr;
    QComboBox *cbxPosicao = nullptr;
    QPushButton *btnPesquisar = nullptr, *btnEmite = nullptr, *btnFecha = nullptr, *btnCancela = nullptr;

protected:
    void tQryAfterOpen() override;

private:
    // Code of the current row, or 0 when there is none.
    int selecionado() const;
};
