// "Devolução": a customer gives back goods of a sale (or, with returns
// without a sale, free lines for a customer). The sale's lines show what was
// sold and returned before; the person requests quantities, states how the
// agreed value goes back (cash, customer credit, a discount or surcharge, a
// reference) and finishes with F7, one transaction. Opened with Tag 0 for a
// new return, or a return number to show it read-only.
#pragma once

#include "frame/core/Currency.h"
#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesTela.h"

class TFormDevolucaoCli : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormDevolucaoCli(QWidget *parent = nullptr);

    // The returns consult finds the sale of a shown return even when it was
    // cancelled while this is set.
    static bool IncluiVendaCancelada;

    // Prints a return by its number (no state of an open form).
    static void relat(int devolucao);

    void atuGrid();
    Currency totalizar();
    void limparGets();
    void edtNVendaExit();
    void edtVendorExit();
    void edtCodprodExit();
    void edtUnitarioExit();
    void edtDescAcresExit();
    void btnIncluirClick();
    void btnDevolveTudoClick();
    void btnF3Click() override;
    // The return number: the Tag, then the one the finish wrote.
    int Numero() const { return numero_; }

    QLabel *edtCodigo, *edtPosicao, *edtEmissao, *edtNomeResp, *edtVendorNome, *edtValor, *edtValorTotal, *lblNVenda;
    QLabel *lblPkVenda, *lblResp, *lblCodVendor, *lblDevCodFil, *lblDebReceber;
    TEditNum *edtNVenda, *edtVendor, *edtRefcia, *edtDescAcres, *edtDinheiro, *edtCredito;
    QLineEdit *edtCodprod, *edtNomeProd, *edtUnProd;
    TEditNum *edtQuant, *edtUnitario;
    QLabel *edtSubtotal;
    QCheckBox *boxRecolher;
    QPushButton *btnIncluir, *btnDevolveTudo;
    QWidget *pnlCabecalho, *pnlItens;

protected:
    void FormShow() override;
    void ProcAfterNovo() override;
    void processaF7() override;
    void ImprimirRelatorio() override;

private:
    bool semVenda() const;
    int colunaPedida() const;
    void layoutGrade();
    void mostraDevolucao();
    void mostraLayoutNovo();

    int numero_ = 0;
    int ultimaVenda_ = 0;
    bool vendedor_ = false;
};
