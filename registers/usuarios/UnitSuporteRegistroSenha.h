// TFormSuporteRegistroSenha ("Segurança"): unlocks an area of the support
// menu with the password the support service keeps in the support settings
// file "Registro.ini" on the support FTP server. The file is fetched for the
// check only and never left behind.
#pragma once

#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormPadrao.h"

class TFormSuporteRegistroSenha : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormSuporteRegistroSenha(QWidget *parent = nullptr);

    void SetLogRegistro(const QString &area) { area_ = area.trimmed().toUpper(); }
    void btnOKClick();
    void btnCancelarClick() { reject(); }
    bool Aceito() const { return aceito_; }

    QLineEdit *edtSenha = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;

private:
    QString area_;
    bool aceito_ = false;
};

// The check behind SolicitaSenhaSuporte: shows the dialog for the area and
// tells whether the password was accepted.
bool SolicitaSenhaSuporteRegistro(const QString &area);
// Installs it as the frame's support password check.
void InstalaSenhaSuporte();
