// "Nota Fiscal Eletrônica": the correction letter (CC-e) of one note (Tag =
// note code): the note shown, the text of its last letter offered, the
// letter sent and printed; "Emitir Últ. CCE Válida" prints the last one.
#pragma once

#include "frame/forms/ControlesFwd.h"
#include "frame/forms/FormConfRelat.h"

class TFormFisco_NfCCe : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFisco_NfCCe(QWidget *parent = nullptr);

    void btnEmiteUltCCEClick();
    // True when the letter was registered (the dialog then closes).
    bool Concluido() const { return concluido_; }

    QLabel *edtNumero = nullptr, *edtEmissao = nullptr, *edtPessoa = nullptr, *edtValor = nullptr, *edtChaveNfe = nullptr;
    QPlainTextEdit *edtXCorrecao = nullptr, *edtCondicoes = nullptr;
    QPushButton *btnEmiteUltCCE = nullptr;

protected:
    void FormShow() override;
    void ProcessarRelat() override;

private:
    bool concluido_ = false;
};
