// TFormPadrao: the base of every screen. It owns the key convention (F1-F11
// and Ctrl+letter click the button of that name, Esc closes, Enter moves to
// the next control), the common show step (upper-case "edt" edits, see EmMaiusculas, fitting
// into the main window's work area, first control focused) and the helpers
// every screen uses. Controls are found by object name, so a test drives a
// form by filling its controls and calling FormKeyDown.
#pragma once

#include "frame/core/Arquivos.h"
#include "frame/core/Conversoes.h"
#include "frame/forms/ControlesDaTela.h"
#include "frame/messages/Mensagens.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QRect>
#include <functional>

class QAbstractButton;
class TDataSet;
class TField;

class TFormPadrao : public QDialog
{
    Q_OBJECT
public:
    explicit TFormPadrao(QWidget *parent = nullptr);
    ~TFormPadrao() override;

    // The caller's mode, set by AbrirForm before the form is shown.
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    // ---- keys ---------------------------------------------------------------
    // The form's key preview: true when the key was used. F1-F11 click
    // "btnF<n>" (also an action or menu item "mF<n>"), Ctrl+letter clicks
    // "btnCtrl<letter>" (Ctrl+P also "btnPrint"), each only while visible and
    // enabled; F12 opens the calculator; Esc closes; Enter moves to the next control (clicks a focused
    // button; left alone in multi-line edits and grids).
    virtual bool FormKeyDown(int tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier);
    // Clicks the named button (or triggers the named action) when it is
    // visible and enabled; false otherwise.
    bool ClicaBotao(const QString &nome);

    // A child control by object name (case-insensitive), or nullptr.
    QWidget *Controle(const QString &nome) const;
    template <class T> T *Controle(const QString &nome) const { return qobject_cast<T *>(Controle(nome)); }

    // ---- show step ------------------------------------------------------------
    // Where the main window's work area is (in global coordinates); set by
    // the main window. Without it forms keep their own size.
    static void SetAreaDeTrabalho(std::function<QRect()> area);
    // The area the screens open in (invalid when none is set).
    static QRect AreaDeTrabalho();
    // The program's main window, parent of the forms AbrirForm opens.
    static void SetJanelaPrincipal(QWidget *janela);
    static QWidget *JanelaPrincipal();
    // Fill the whole work area (on) or only stay inside it (off, default).
    void SetAutoAjuste(bool ajusta) { autoAjuste_ = ajusta; }

    // True when the event is a control's exit: its focus going to another
    // control of the form. A look-up window or a message box taking the
    // focus for a moment is no exit (an exit that opens one would run again).
    static bool SaidaDoControle(const QEvent *evento);
    // Leaves and re-enters the control that has the input, so that its
    // typed value is taken and its exit step runs (a function key clicks a
    // button without moving the input).
    void ConfirmaControleAtivo();

    // ---- messages --------------------------------------------------------------
    [[noreturn]] static void Aviso(const QString &texto) { ::Aviso(texto); }
    static void Alo(const QString &texto) { ::Alo(texto); }
    // `padrao` "Nao" makes No the default button where the box shows one.
    static bool pergunta(const QString &texto, const QString &padrao = QStringLiteral("Sim"));

    // ---- controls ---------------------------------------------------------------
    // The first visible control of the list that is empty gets the focus and
    // a frame, and the action stops with "Favor informar o campo "<label>"."
    // (a trailing ":" of the label dropped). Hidden controls are skipped.
    void VerificaEdits(const QList<QWidget *> &controles, const QStringList &rotulos);
    // A search's period: both date edits filled (VerificaEdits, "Data
    // Inicial" and "Data Final", then the `outros` controls the search needs
    // with their captions) and the first date not after the second, else
    // "Data inicial não pode ser maior que final.".
    void VerificaPeriodo(TEditDate *inicial, TEditDate *final, const QList<QWidget *> &outros = {},
                         const QStringList &rotulosOutros = {});
    // True when the control counts as not filled in (VerificaEdits' rule).
    static bool ControleVazio(const QWidget *controle);
    // Frames a control that needs the user's attention; DesmarcaControles
    // takes the frames off again.
    void MarcaControle(QWidget *controle);
    void DesmarcaControles();

    // Upper case: an "edt" line edit turns what is typed into capitals, except
    // one that holds a folder, a file name, an e-mail address, a URL or a
    // password, which keeps the case it is typed in. Such an edit is one whose
    // echo mode hides the text, one marked with MantemCaixa, or one whose name
    // holds one of the words Arq, Arquivo, Caminho, Pasta, Path, Dir,
    // Diretorio, Email, Mail, Url, Site, Senha (words as the name is written:
    // "edtTefDirReq", "edtNovaSenha", "edtEMAIL"; "edtAcresItem" holds none).
    static void MantemCaixa(QLineEdit *edit);
    static bool EmMaiusculas(const QLineEdit *edit);

    // Clears every control named "edt…" (combo boxes to their first item).
    void LimparCampos();
    // Empties one control as LimparCampos does; a combo box goes to its first
    // item, or to none without `comboNoPrimeiro`.
    static void LimpaControle(QWidget *controle, bool comboNoPrimeiro = true);
    // Fills every control named "edt" + field from the same-named field of
    // the dataset's current row.
    void PreencheFormulario(const TDataSet &dados);
    // One control from one field (the rules of PreencheFormulario).
    static void PreencheControle(QWidget *controle, const TField &campo);
    // A check box filled from a value it cannot show (NULL or another text)
    // shows unchecked; while the user leaves it so, this gives that value
    // back (true) so that saving writes what was read, not "0".
    static bool ValorLidoDaCaixa(const QCheckBox *caixa, QVariant *valor);

    // Saves / restores the form's input controls in its state file.
    void GuardarDadosInfo();
    void PegarDadosInfo();
    QString ArquivoDadosInfo() const;

    static void AcessarVisible(const QList<QWidget *> &controles, bool visivel);
    static void AcessarEnabled(const QList<QWidget *> &controles, bool habilitado);
    // Selects the first item that begins with the text; its index, -1 when none.
    static int ComboBoxLocate(QComboBox *combo, const QString &texto);
    // True when the focus is on one of the controls (or inside one).
    bool VerificaFoco(const QList<QWidget *> &controles) const;
    // Focus to the first enabled, visible control of the tab order.
    void FocusPrin();
    // Lays the labels out side by side, 6 pixels apart, "| " before each
    // visible one after the first.
    static void ajustarLabels(const QList<QLabel *> &rotulos);
    // Normalises an "hh:mm" text in the edit; "A hora informada é inválida."
    static void checkHora(QLineEdit *edit);
    // File-open dialog over the extensions ("xml", "*.txt"); empty when cancelled.
    static QString SelectArq(const QString &titulo, const QStringList &extensoes);
    // Opens the address with the desktop's browser; "Site não declarado." when blank.
    static void AcessarSite(const QString &endereco);
    static bool deleteFile2(const QString &caminho) { return ::deleteFile2(caminho); }
    // The calculator: the command of the setting CALCULADORA (program and
    // arguments, no shell), "gnome-calculator" when empty.
    static void AbreCalculadora();

    // Caption + " [Multi-Análises]" while the firm has several branches, the
    // user's multi-analysis is on and the form allows it.
    void AtuCaptionMultiAnalise();
    void SetPermiteMultiAnalise(bool permite) { permiteMultiAnalise_ = permite; }

    // ---- conversions (the core's routines) ------------------------------------
    static QString iif(bool c, const QString &a, const QString &b) { return ::iif(c, a, b); }
    static int iifn(bool c, int a, int b) { return ::iifn(c, a, b); }
    static Currency iifCurr(bool c, Currency a, Currency b) { return ::iifCurr(c, a, b); }
    static QString soNumero(const QString &t) { return ::soNumero(t); }
    static int StrToInt2(const QString &t) { return ::StrToInt2(t); }
    static Currency StrToCurr2(const QString &t) { return ::StrToCurr2(t); }
    static QString CurrToStr2(int decimais, Currency v) { return ::CurrToStr2(decimais, v); }
    static QString CurrToStr2(int decimais, bool exato, Currency v) { return ::CurrToStr2(decimais, exato, v); }
    static QString CurrToStr2(Currency v, int decimais = 2) { return ::CurrToStr2(v, decimais); }
    static QString fCurrStr(int decimais, Currency v) { return ::fCurrStr(decimais, v); }
    static Currency RoundTo(int decimais, Currency v) { return ::RoundTo(decimais, v); }
    static QString rStr(int largura, const QString &t, QChar p = u' ') { return ::rStr(largura, t, p); }
    static QString lStr(int largura, const QString &t, QChar p = u' ') { return ::lStr(largura, t, p); }
    static QString RetornarMes(int mes) { return ::RetornarMes(mes); }
    static QString RetornarSemana(int dia) { return ::RetornarSemana(dia); }

protected:
    // The common show step, run once on the first show; descendants call it
    // first from their own FormShow.
    virtual void FormShow();
    // Asked before the form closes; false keeps it open.
    virtual bool FormCloseQuery() { return true; }

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

public:
    void done(int resultado) override;

private:
    void aplicaMaiusculas();
    void ajustaAreaDeTrabalho();
    void ajustaAoConteudo();

    int tag_ = 0;
    bool ajustada_ = false;
    QPoint posicaoAjustada_;
    bool mostrado_ = false;
    QObject *previaDeTeclas_;
    bool filtroInstalado_ = false;
    bool autoAjuste_ = false;
    bool permiteMultiAnalise_ = true;
    QString captionOriginal_;
    QList<QPointer<QWidget>> marcados_;
};
