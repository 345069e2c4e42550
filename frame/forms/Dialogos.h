// The small standard dialogs (file, folder; the text input is
// frame/messages/EntradaTexto.h). Each goes through a
// replaceable hook so that tests and unattended runs answer them without a
// person; without a hook the Qt dialog is shown.
#pragma once

#include "frame/messages/EntradaTexto.h"

#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

namespace Dialogos {

// title, filter ("Arquivos (*.xml *.txt)"), start folder -> chosen file or empty
using SeletorArquivo = std::function<QString(const QString &titulo, const QString &filtro, const QString &pasta)>;
// title, start folder -> chosen folder or empty
using SeletorPasta = std::function<QString(const QString &titulo, const QString &pasta)>;

// A script that plays the person at a modal dialog: it gets the dialog shown
// (not modal), fills controls and clicks buttons; the dialog's result is what
// the script left. Tests and unattended runs set it; nullptr restores exec().
using Roteiro = std::function<void(QDialog &dialogo)>;
void SetRoteiro(Roteiro r);
// exec(), or the script when one is set; a status window still open is
// closed first.
int Executa(QDialog &dialogo);

void SetSeletorArquivo(SeletorArquivo f);
void SetSeletorPasta(SeletorPasta f);

QString SelecionaArquivo(const QString &titulo, const QString &filtro, const QString &pasta = QString());
QString SelecionaPasta(const QString &titulo, const QString &pasta = QString());
// The file to write: the file selector's hook answers it too; the Qt dialog
// leaves the question about an existing file to the caller.
QString SelecionaArquivoSalvar(const QString &titulo, const QString &filtro, const QString &pasta = QString());

} // namespace Dialogos

// The folder choice; empty when cancelled.
QString SelecionaPasta(const QString &titulo, const QString &pastaInicial = QString());
