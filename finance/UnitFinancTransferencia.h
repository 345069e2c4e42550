// "Transferência de Documentos": open documents of one person closed as
// transferred into new open documents for their total plus a discount or
// addition; receivables (Tag 1) or payables (Tag 0).
#pragma once

#include "finance/rotinas/ManutencaoFinanc.h"
#include "frame/forms/ControlesFwd.h"
#include "frame/forms/FormPadrao.h"

#include <memory>

// The state of the screen is carried by transf_: null in the first stage, set from btnIniciarClick
// until Comecar. The handlers are public and can be called directly, but they expect the order
// start, sources, next, destinations.
class TFormFinancTransferencia : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormFinancTransferencia(QWidget *parent = nullptr);

    // Any Tag other than 1 counts as payables.
    bool Receber() const { return Tag() == 1; }
    void btnIniciarClick();
    void btnIncluirOrigemClick();
    void btnLancarClick();
    void btnApagarClick();
    void btnSeguinteClick();
    void edtDoctoDestinoExit();
    void btnIncluirDestinoClick();
    void Comecar();
    // The reference of the last transfer ("" before any).
    QString UltimaReferencia() const { return ultimaRef_; }
    // The form keeps ownership. The pointer is null while no transfer is running and becomes
    // invalid when Comecar runs, including after a successful save, so do not hold on to it.
    tTransferencia *Transferencia() const { return transf_.get(); }

    QLineEdit *edtCodigo = nullptr, *edtDocto1 = nullptr, *edtParc1 = nullptr, *edtPortOrigem = nullptr,
              *edtDoctoDestino = nullptr, *edtPortDestino = nullptr, *edtBanco = nullptr, *edtAgencia = nullptr,
              *edtConta = nullptr, *edtDigito = nullptr, *edtVendorCod = nullptr, *edtObs = nullptr;
    QComboBox *boxModo = nullptr, *boxOpData = nullptr;
    TEditDate *edtDt1 = nullptr, *edtDt2 = nullptr, *edtVenctoDestino = nullptr;
    TEditNum *edtDescAcres = nullptr, *edtValorDestino = nullptr;
    TEditCPFCGC *edtCpfCgc = nullptr;
    QLabel *lblNome = nullptr, *lblSubtotal = nullptr, *lblNomePortOrigem = nullptr, *lblNomePortDestino = nullptr,
           *lblNomeVendor = nullptr;
    QWidget *pnlTop = nullptr, *pnlManual = nullptr, *pnlAuto = nullptr, *pnlDesc = nullptr, *pnlBanco = nullptr;
    QGroupBox *grpOrigem = nullptr, *grpDestino = nullptr;
    QPushButton *btnApagar = nullptr;
    tGrade *grdOrigem = nullptr, *grdDestino = nullptr;

protected:
    void FormShow() override;
    // Returns false, keeping the form open, when there was a transfer to cancel.
    bool FormCloseQuery() override;

private:
    void mostraOrigens();
    bool mostraVendedor() const;
    std::unique_ptr<tTransferencia> transf_;
    // Set only after Grava succeeds; a failed or cancelled transfer leaves the earlier reference
    // in place.
    QString ultimaRef_;
};
