// TFormUsuario ("Usuário"): creates users and rewrites their rights string
// (usuario.cod1, scrambled): the password entry, the salesperson link, the
// access flags of the "box" check boxes and one entry per denied menu
// action of the rights tree. Equivalence copies another user's rights,
// shortcut bar and grid layouts onto the edited user.
#pragma once

#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormPadrao.h"

#include <QList>

class TFormUsuario : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormUsuario(QWidget *parent = nullptr);

    void novo();
    void carregaUsuario();
    void btnAcessarClick();
    void DisporConfig(int codUsuario);
    void btnF6Click();
    void btnF8Click();
    void btnEquivalenciaClick();
    void btnSalvarClick();
    void btnFecharClick() { close(); }

    // The plain rights string the screen would save now (entries 1 to 12).
    QString MontaDireitos() const;
    // The edited user: -1 none open, 0 a new one.
    int UsuarioAberto() const { return codUsuario_; }
    int Equivalencia() const { return codEquivalencia_; }

    QWidget *pnlTop = nullptr;
    QComboBox *cbUsuarios = nullptr;
    QPushButton *btnAcessar = nullptr;
    tGrade *grid = nullptr;
    QLineEdit *edtVendor = nullptr;
    QCheckBox *bxSenhaPadrao = nullptr;
    QPushButton *btnEquivalencia = nullptr;
    QPushButton *btnF6 = nullptr;
    QPushButton *btnF8 = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnFechar = nullptr;
    // The access flags in form order (boxOrvan ... boxDelivery).
    QList<QCheckBox *> caixas;

protected:
    void FormShow() override;
    bool FormCloseQuery() override;

private:
    QString entradaSenha() const;
    void mostraEdicao(bool editando);

    int codUsuario_ = -1;
    int codEquivalencia_ = 0;
    QString guardado_;   // the edited user's stored rights string, plain
};
