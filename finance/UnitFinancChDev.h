// "Lançamento Cheque Devolvido": cheques the bank returned, reopened with a
// fee and a new bearer; and the report "Relação de Cheque Devolvido".
#pragma once

#include "finance/rotinas/ChequesRecebidos.h"
#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesFwd.h"
#include "frame/forms/FormConfRelat.h"

// Entry form for returned cheques. The header holds one cheque at a time, and lancamento_ collects
// those already added until F7.
class TFormFinancChDev : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormFinancChDev(QWidget *parent = nullptr);

    // Sets codigo_ and posicao_; the other handlers rely on its having run for the number shown.
    void edtNumeroExit();
    void edtPortExit();
    void btnIncluirClick();
    void btnF3Click() override;

    QLineEdit *edtNumero = nullptr, *edtPort = nullptr;
    TEditNum *edtTaxa = nullptr;
    TEditDate *edtDevDt1 = nullptr, *edtDevDt2 = nullptr;
    QLabel *lblPort = nullptr, *lblEmissao = nullptr, *lblVencto = nullptr, *lblValor = nullptr, *lblBanco = nullptr,
           *lblAgencia = nullptr, *lblConta = nullptr, *lblNome = nullptr, *lblPosicao = nullptr, *lblBordero = nullptr;
    QPushButton *btnIncluir = nullptr;

protected:
    void FormShow() override;
    void processaF7() override;

private:
    void limpaCabecalho();
    // Code of the cheque in the header, or 0 when none is loaded.
    int codigo_ = 0;
    // Position code of the loaded cheque; AB changes the confirmation question.
    QString posicao_;
    // Cheques added but not yet saved, one for each code.
    tLancamentoChDev lancamento_;
};

// Filter form of the report; client 0 means all clients.
class TFormFinancRelatChequeDevoluc : public TFormConfRelat
{
    Q_OBJECT
public:
    explicit TFormFinancRelatChequeDevoluc(QWidget *parent = nullptr);
    void edtClienteExit();

    QComboBox *cbxPeriodo = nullptr, *cbxPosicao = nullptr, *cbxTipo = nullptr;
    TEditDate *edtDt1 = nullptr, *edtDt2 = nullptr;
    QLineEdit *edtCliente = nullptr;
    QLabel *lblCliente = nullptr;

protected:
    void ProcessarRelat() override;
};
