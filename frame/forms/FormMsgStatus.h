// TFormMsgStatus: the one-line, non-modal status window of long operations,
// and the program's message sink that shows real dialogs and drives it.
#pragma once

#include "frame/forms/ControlesTela.h"
#include "frame/messages/Mensagens.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

// The program's other windows waiting while a status window exists: it
// disables them, and enables again those still there when it goes.
class TJanelasEmEspera
{
public:
    TJanelasEmEspera() = default;
    TJanelasEmEspera(const TJanelasEmEspera &) = delete;
    TJanelasEmEspera &operator=(const TJanelasEmEspera &) = delete;
    ~TJanelasEmEspera();
    // Disables every visible, enabled top-level window but `dona`.
    void Desabilita(const QWidget *dona);

private:
    QList<QPointer<QWidget>> desabilitadas_;
};

class TFormMsgStatus : public QWidget
{
    Q_OBJECT
public:
    // Shows or updates the window (created on first use; the program's other
    // windows are disabled while it exists) and lets the screen repaint.
    // Progress 0 is a waiting animation, above 0 a bar at that percentage,
    // below 0 no bar. An empty text (or a single NUL) frees the window and
    // enables the other windows again.
    static void Atualiza(const QString &texto, int progresso = -1);
    // The open window, nullptr when there is none.
    static TFormMsgStatus *Instancia();

    QString Texto() const;
    int Progresso() const { return progresso_; }

private:
    TFormMsgStatus();
    ~TFormMsgStatus() override;
    void mostra(const QString &texto, int progresso);

    QLabel *texto_;
    QProgressBar *barra_;
    int progresso_ = -1;
    TJanelasEmEspera espera_;
};

// The progress log window of long operations that report step by step: one
// line per call and a blank line; its "OK" button closes it.
class TFormMsgStatusCompleto : public QWidget
{
    Q_OBJECT
public:
    // Shows the window (created on first use, the program's other windows
    // disabled while it exists) and adds `texto`, or `texto` + " . . . " +
    // `detalhe`, and a blank line. An empty text frees the window and enables
    // the other windows again.
    static void Atualiza(const QString &texto, const QString &detalhe = QString());
    static TFormMsgStatusCompleto *Instancia();

    QString Texto() const;
    void btnOkClick();

private:
    TFormMsgStatusCompleto();
    ~TFormMsgStatusCompleto() override;

    QPlainTextEdit *log_;
    TJanelasEmEspera espera_;
};

inline void MsgStatusCompleto(const QString &texto, const QString &detalhe = QString())
{
    TFormMsgStatusCompleto::Atualiza(texto, detalhe);
}

// The pop-up notifier: a small window at the foot of the screen that shows
// the text for a few seconds and goes away by itself. A hook (tests) takes
// the text instead; an empty hook restores the window.
void AloMSN(const QString &texto);
void SetNotificador(std::function<void(const QString &texto)> notificador);
// The notifier window on screen, nullptr when none.
QWidget *NotificadorAberto();

// The program's sink: Qt message boxes (Yes/No as "Sim"/"Nao") and the status
// window. The main window installs it at start-up.
class DialogoMessageSink : public MessageSink
{
public:
    void mostra(TipoMensagem tipo, const QString &titulo, const QString &texto) override;
    bool pergunta(const QString &titulo, const QString &texto) override { return pergunta(titulo, texto, true); }
    bool pergunta(const QString &titulo, const QString &texto, bool padraoSim) override;
    void status(const QString &texto, int progresso) override;
    bool entrada(const QString &titulo, const QString &rotulo, QString &valor) override;
    void notifica(const QString &texto) override { AloMSN(texto); }
};

// A sink that records like RecordingMessageSink and also drives the status
// window, so tests can look at the window itself.
class StatusRecordingSink : public RecordingMessageSink
{
public:
    void status(const QString &texto, int progresso) override
    {
        RecordingMessageSink::status(texto, progresso);
        TFormMsgStatus::Atualiza(texto, progresso);
    }
};
