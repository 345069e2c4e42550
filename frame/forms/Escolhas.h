// Small modal choices: an option among radio buttons, a supervisor's release,
// the user's deliberate confirmation. Each runs through Dialogos::Executa,
// so a script can answer it.
#pragma once

#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormPadrao.h"

#include <functional>

// One radio button per option; the option `opcaoComEdit` carries an edit box
// ("Nº de vias.") that starts with `texto` and whose final content is kept in
// the session text.
class TFormEscolheOpcao : public TFormPadrao
{
    Q_OBJECT
public:
    TFormEscolheOpcao(const QString &titulo, const QStringList &opcoes, int padrao, const QString &texto = QString(),
                      int opcaoComEdit = -1, QWidget *parent = nullptr);
    void Marca(int indice);
    int Escolhida() const;
    QLineEdit *edtTexto() const { return edit_; }
    void btnOkClick();

private:
    QButtonGroup *grupo_;
    QLineEdit *edit_ = nullptr;
};

// The chosen index (from 0), -1 when the window was closed without a choice.
// `ultimo` limits the options to 0..ultimo (-1: all).
int EscolheOpcao(const QString &titulo, const QStringList &opcoes, int ultimo, const QString &texto, int opcaoComEdit,
                 int padrao);
int EscolheOpcao(const QString &titulo, const QStringList &opcoes, int padrao = 0);

// "Descrição Auxiliar": a free text of up to 8000 characters.
class TFormObsAuxiliar : public TFormPadrao
{
    Q_OBJECT
public:
    static constexpr int kTamanhoMaximo = 8000;
    explicit TFormObsAuxiliar(const QString &texto, QWidget *parent = nullptr);
    QPlainTextEdit *edtObs() const { return obs_; }
    QString Texto() const;
    void btnOkClick();

private:
    QPlainTextEdit *obs_;
};

// Edits the session text (SessaoAtual().textoSessao, set by the caller) in
// the "Descrição Auxiliar" window; confirmed, the edited text is kept in the
// session text too. Returns the session text after the window.
QString InformaObsAuxiliar();

// The supervisor release: the message's lines are the titles, a part after
// "|" the detail line; a supervisor types the user code and password.
class TFormLiberacaoSupervisor : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormLiberacaoSupervisor(const QString &mensagem, QWidget *parent = nullptr);
    // Checks the typed user and password; accepts with the supervisor's code.
    void btnOkClick();
    int Supervisor() const { return supervisor_; }
    QString Titulo() const;
    QString Detalhe() const;

    // Who may release: returns the supervisor's user code for a valid user
    // and password, 0 otherwise. The login side installs it; without it no
    // one can release.
    using Validador = std::function<int(int codUsuario, const QString &senha)>;
    static void SetValidador(Validador v);

private:
    QLabel *titulo_;
    QLabel *detalhe_;
    QLineEdit *usuario_;
    QLineEdit *senha_;
    int supervisor_ = 0;
};

// The releasing supervisor's user code; 0 when nobody released.
int LiberacaoSupervisor(const QString &mensagem);

// The user must type the code shown to confirm a grave operation.
class TFormConfirmaOperacaoUsuario : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormConfirmaOperacaoUsuario(QWidget *parent = nullptr);
    QString Codigo() const { return codigo_; }
    void btnOkClick();

private:
    QString codigo_;
    QLineEdit *edit_;
};

bool ConfirmaOperacaoUsuario();

// The support password of a locked area of the main menu (area key such as
// "REGRAFISCO1" or "SENHAFTP"): true when the password was accepted. The
// support password window of the registers installs the check; without it
// every locked area stays locked.
using VerificadorSenhaSuporte = std::function<bool(const QString &area)>;
void SetVerificadorSenhaSuporte(VerificadorSenhaSuporte v);
bool SolicitaSenhaSuporte(const QString &area);
