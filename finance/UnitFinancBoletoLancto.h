// "Lançamento de Boleto": enters by hand one open receivable of a customer
// meant to be collected by bank slip ("NT-" + number), with its fee.
#pragma once

#include "frame/forms/ControlesFwd.h"
#include "frame/forms/FormConfRelat.h"

#include <QList>
#include <functional>

// The label print of the registers (source "R", the receivable codes, the
// chosen layout code); installed at start-up by the library that owns it.
using EmissorEtiquetas = std::function<void(const QString &fonte, const QList<int> &codigos, int layout)>;
void SetEmissorEtiquetas(EmissorEtiquetas f);
// The label layouts of the receivables ("codigo.nome", the code as data), the first chosen.
void PreencheLayoutsReceber(QComboBox *box);

class TFormFinancBoletoLancto : public TFormConfRelat
{
    Q_OBJECT
public:
    explicit TFormFinancBoletoLancto(QWidget *parent = nullptr);

    // Leaving the customer code: the customer's data, credit figures and due
    // date; leaving it unchanged keeps the due date the user typed.
    void edtRespExit();
    // Clears the screen for the next entry.
    void NovoLancamento();
    // The code of the receivable saved last (0 before any).
    int UltimoCodigo() const { return ultimo_; }

    QLineEdit *edtNumero = nullptr, *edtRefcia = nullptr, *edtResp = nullptr;
    TEditDate *edtEmissao = nullptr, *edtVencto = nullptr;
    TEditNum *edtTaxa = nullptr, *edtValor = nullptr;
    QLabel *lblNome = nullptr, *lblCpfCgc = nullptr, *lblEndereco = nullptr, *lblBairro = nullptr, *lblCidade = nullptr,
           *lblEstado = nullptr, *lblCep = nullptr;
    QLabel *lblLimite = nullptr, *lblVencido = nullptr, *lblVencer = nullptr, *lblTotal = nullptr, *lblDisponivel = nullptr;
    QComboBox *boxOp = nullptr;

protected:
    void FormShow() override;
    void ProcessarRelat() override;

private:
    bool eventFilter(QObject *o, QEvent *e) override;
    int ultimo_ = 0;
    // the customer whose data the screen shows (0: none)
    int respMostrado_ = 0;
};
