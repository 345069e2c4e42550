// The program's application object: its event loop swallows the silent
// abort (EAbort) and shows any other failure.
#pragma once

#include "frame/messages/Mensagens.h"

#include <QApplication>

class TAplicacao : public QApplication
{
public:
    TAplicacao(int &argc, char **argv);
    bool notify(QObject *receptor, QEvent *evento) override;
};

// From main, before the application object: without a graphical session
// (no display, or one that cannot be reached) the program says so in
// Portuguese on the terminal and ends with exit code 1, instead of Qt's own
// English text and an abort. The check ends once the application object is
// built (SemTelaConcluido).
void InstalaAvisoSemTela();
void SemTelaConcluido();
// The text said then.
QString MensagemSemTela();

// Loads Qt's own Brazilian Portuguese texts (standard buttons, dialogs) into
// the application; false when the translation files are not installed.
bool InstalaTraducoesQt();

// Runs the program: main window, start-up, login, event loop. The hooks of
// the subsystems (schema creation and update) are installed before.
int ExecutaOrvan(TAplicacao &app);
