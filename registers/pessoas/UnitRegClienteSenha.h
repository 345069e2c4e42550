// TFormRegClienteSenha: "Senha de Liberação de Compra do Cliente", the dialog
// that takes a customer's current and new purchase-release password. It
// compares stored forms only; the caller stores the new one.
#pragma once

#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormPadrao.h"

class TFormRegClienteSenha : public TFormPadrao
{
    Q_OBJECT
public:
    // `armazenada`: the customer's stored form, trimmed (empty when none).
    explicit TFormRegClienteSenha(const QString &armazenada, QWidget *parent = nullptr);

    // "Salvar": the checks in order, then "Confirma procedimento?".
    void btnSalvarClick();
    bool Confirmado() const { return confirmado_; }
    QString NovaSenha() const;

    QLineEdit *edtSenhaAtual;
    QLineEdit *edtNovaSenha;
    QLineEdit *edtConfirmacao;
    QPushButton *btnSalvar;
    QPushButton *btnCancelar;

private:
    QString armazenada_;
    bool confirmado_ = false;
};
