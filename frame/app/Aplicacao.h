// The program's application object and message sink: message boxes as Qt
// dialogs, the status window as a small non-modal window, and the event loop
// that swallows the silent abort (EAbort) and shows any other failure.
#pragma once

#include "frame/messages/Mensagens.h"

#include <QApplication>
#include <QPointer>

class QLabel;
class QProgressBar;
class QWidget;

class MessageSinkQt : public MessageSink
{
public:
    ~MessageSinkQt() override;
    void mostra(TipoMensagem tipo, const QString &titulo, const QString &texto) override;
    bool pergunta(const QString &titulo, const QString &texto) override;
    void status(const QString &texto, int progresso) override;

private:
    QPointer<QWidget> janela_;
    QLabel *texto_ = nullptr;
    QProgressBar *barra_ = nullptr;
};

class TAplicacao : public QApplication
{
public:
    TAplicacao(int &argc, char **argv);
    bool notify(QObject *receptor, QEvent *evento) override;
};

// Runs the program: main window, start-up, login, event loop. The hooks of
// the subsystems (schema creation and update) are installed before.
int ExecutaOrvan(TAplicacao &app);
