// The login: who may enter, with which password, and what the session then
// knows about the user. tLogin holds the rules (callable without a window);
// TFormLogin and TFormLogin_AlteraSenha are the dialogs over them.
#pragma once

#include "frame/forms/ControlesDaTela.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

class tLogin
{
public:
    // Users for the login list: code and trimmed name, in code order.
    static QList<QPair<int, QString>> Usuarios();
    // The plain rights string of a user (usuario.cod1 unscrambled and
    // upper-cased); empty when the user does not exist.
    static QString DireitosDoUsuario(int codUsuario);
    // Checks code and password. On success the session takes the user
    // (ConfirmaLogin) and true is returned; otherwise `motivo` says why.
    static bool Entra(int codUsuario, const QString &senha, QString *motivo);
    // Sets the session's user from the database row.
    static void ConfirmaLogin(int codUsuario);
    // Changes a user's password. The new one must be confirmed, must not be
    // empty and must not be the default password.
    static bool AlteraSenha(int codUsuario, const QString &atual, const QString &nova,
                            const QString &confirmacao, QString *motivo);
    // Writes the rights string of a user in its stored form.
    static void GravaDireitos(int codUsuario, const QString &direitosPlanos);
    // A supervisor's release: the user code when the password matches and
    // the user is a supervisor (rights parameter SUPVND "S"; user 1 always),
    // not inactive; 0 otherwise.
    static int ValidaSupervisor(int codUsuario, const QString &senha);
    // Installs the login side's services in the frame: reading another
    // user's rights and validating supervisor releases.
    static void InstalaServicos();
    // After login: the database must be at the program's version and build.
    // False with the message (to be shown before the program ends).
    static bool VersaoConfere(QString *mensagem);
};

class TFormLogin : public QDialog
{
    Q_OBJECT
public:
    explicit TFormLogin(QWidget *parent = nullptr);

    QComboBox *cbUsuario = nullptr;
    QLineEdit *edtSenha = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnAlteraSenha = nullptr;

    // The chosen user's code (0 when none).
    int UsuarioEscolhido() const;
    // OK: checks the login; on success the dialog is accepted, else the
    // reason is shown and the password cleared. Returns the outcome.
    bool btnOKClick();
    void btnAlteraSenhaClick();
    bool LoginConfirmado() const { return confirmado_; }

private:
    bool confirmado_ = false;
};

class TFormLogin_AlteraSenha : public QDialog
{
    Q_OBJECT
public:
    explicit TFormLogin_AlteraSenha(int codUsuario, QWidget *parent = nullptr);

    QLineEdit *edtSenhaAtual = nullptr;
    QLineEdit *edtNovaSenha = nullptr;
    QLineEdit *edtConfirma = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;

    bool btnOKClick();

private:
    int codUsuario_;
};
