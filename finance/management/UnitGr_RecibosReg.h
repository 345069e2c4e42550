// Receipts: the register dialog ("Recibo") that writes one and prints it,
// and the printed receipt with its delivery stub.
#pragma once

#include "finance/management/razao/Recibos.h"
#include "frame/forms/ControlesFwd.h"
#include "frame/forms/FormConfRelat.h"
#include "frame/reportengine/Relatorio.h"

// Tag 0: a new receipt; a receipt number: that receipt, shown.
class TFormGr_RecibosReg : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormGr_RecibosReg(QWidget *parent = nullptr);

    void boxOpClick();
    void edtRespExit();
    // Prints one receipt (works without the dialog).
    static void emiteReciboRec(int numero);
    // Opened by the movement entry form: the operation ("Receber" or
    // "Pagar"), person, history, value and date of the line.
    void ChamadaPeloMovimento(const QString &operacao, int resp, const QString &historico, Currency valor, const QDate &data);

    bool ChamadoPeloMovimento = false;
    int CodigoRecibo = 0;

    QLineEdit *edtCodigo, *edtResp, *edtHistorico;
    TEditDate *edtData;
    QComboBox *boxOp;
    QLabel *lblResp, *lblNomeResp;
    TEditNum *edtValor;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};

// The receipt ("RECIBO DE PAGAMENTO") and its stub ("COMPROVANTE DE ENTREGA
// DE RECIBO") on one sheet; the picture of LogoRecibos when that file exists.
class TFormRelat_Gr_ComprovanteRecibo
{
public:
    explicit TFormRelat_Gr_ComprovanteRecibo(const gerencial::TextosRecibo &t);
    const RelDocumento &Documento() const { return doc_; }
    void Visualizar() const;

private:
    RelDocumento doc_;
};
