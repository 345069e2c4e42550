// TFormPrin: the main window. Its menu is built from the action registry
// (one QAction per action name, found and executed by name); after login it
// hides what the user's rights deny, rebuilds the shortcut bar "Barra de
// Atalhos" from table `atalho`, and shows user and branch in the status bar.
#pragma once

#include "frame/forms/ControlesDaTela.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

class QToolBar;

class TFormPrin : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFormPrin(QWidget *parent = nullptr);
    ~TFormPrin() override;

    static TFormPrin *Instancia();

    // Builds the menu from the registry (again after registrations).
    void MontaMenu();
    QAction *Acao(const QString &nome) const;
    // Executes the named action when it exists, is visible and enabled.
    bool ExecutaAcao(const QString &nome);
    QStringList NomesDasAcoes() const { return acoes_.keys(); }

    // After login: every action the rights string denies is hidden (user 1
    // sees everything; Tag 99 is never denied); "Scripts" only for user 1;
    // menus left without visible items are hidden too.
    void AtuDisposicaoMenu();
    // Rebuilds the shortcut bar from `atalho` for the current user.
    void AjustaBarraAtalho();
    QToolBar *BarraAtalho() const { return barraAtalho_; }
    // Status bar: user, branch, multi-analysis mark.
    void AtualizaStatus();
    // The NFC-e contingency mark of the status bar ("NFC-e em contingência"
    // while the NFC-e controller works off-line).
    void SetContingenciaNFCe(bool ligada);
    QString TextoContingencia() const;
    QString TextoStatus() const;

    // The login action: false when no login was confirmed (the program ends).
    // After it the database must be at the program's version and build.
    bool nUtlLoginExecute();
    // The login menu entry: true when the program must end, i.e. the login
    // failed with nobody logged in, or the new login found the database at
    // another version. A cancelled re-login keeps the user who was in.
    bool ReloginEncerra();
    // The branch choice ("Filiais").
    void nUtlFilExecute();
    // The first show: database flags, then the login.
    // Returns false when the program must end.
    bool PrimeiraExibicao();

    // Replaces the login dialog (tests): returns whether a user logged in.
    static void SetDialogoLogin(std::function<bool(QWidget *)> f);
    // Replaces the branch choice dialog (tests and the maintenance screens):
    // returns the chosen branch code, 0 when cancelled.
    static void SetEscolhaFilial(std::function<int(QWidget *)> f);
    // Work done at the first show before the login (the users' rights
    // conversion, the working branch), set by the program.
    static void SetAoExibir(std::function<void()> f);
    // The update of the users' credentials that the first show runs while
    // the database flag ASSATU is not "1" (installed by the maintenance
    // scripts); a failure is shown and the start-up goes on.
    static void SetAtualizaCredenciais(std::function<void()> f);

protected:
    void showEvent(QShowEvent *e) override;

private:
    void adicionaNivel(QMenu *menu, const QString &pai, int nivel);
    QRect areaDeTrabalho() const;

    QHash<QString, QAction *> acoes_;   // upper-cased name
    QHash<QString, QMenu *> menus_;     // upper-cased name of a menu action
    QToolBar *barraAtalho_ = nullptr;
    QFrame *BvlPrin = nullptr;
    QLabel *lblUsuario_ = nullptr;
    QLabel *lblFilial_ = nullptr;
    QLabel *pnlInContingencia = nullptr;
    bool exibida_ = false;
};

// The frame's own actions: the top-level menus and the Utilitários entries
// (login, branch choice, exit). Safe to call more than once.
void RegistraAcoesDoFrame();
