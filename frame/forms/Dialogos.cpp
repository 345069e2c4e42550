/*
 * Runs modal dialogs and file or folder choices, either through Qt or through functions held in
 * the variables below. Each setter replaces its function for the whole program. Each call tests
 * the function anew, so setting an empty one brings the Qt dialog back from the next call on.
 */
#include "frame/forms/Dialogos.h"

#include "frame/forms/FormMsgStatus.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>

namespace Dialogos {

namespace {
Roteiro roteiro;
SeletorArquivo seletorArquivo;
SeletorPasta seletorPasta;
}

void SetRoteiro(Roteiro r) { roteiro = std::move(r); }

int Executa(QDialog &d)
{
    // The dialog waits for the user: a status window left open by the work
    // before it would cover it and keep the windows below disabled.
    TFormMsgStatus::Atualiza(QString());
    if (!roteiro)
        return d.exec();
    // A script that closes nothing must count as a cancel: the result starts at Rejected, and a
    // dialog still visible afterwards is rejected.
    d.setResult(QDialog::Rejected);
    d.show();
    roteiro(d);
    if (d.isVisible())
        d.reject();
    return d.result();
}

void SetSeletorArquivo(SeletorArquivo f) { seletorArquivo = std::move(f); }
void SetSeletorPasta(SeletorPasta f) { seletorPasta = std::move(f); }

QString SelecionaArquivo(const QString &titulo, const QString &filtro, const QString &pasta)
{
    if (seletorArquivo)
        return seletorArquivo(titulo, filtro, pasta);
    // Qt takes the folder before the filter, the reverse of the hook's order.
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), titulo, pasta, filtro);
}

QString SelecionaArquivoSalvar(const QString &titulo, const QString &filtro, const QString &pasta)
{
    if (seletorArquivo)
        return seletorArquivo(titulo, filtro, pasta);
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), titulo, pasta, filtro, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString SelecionaPasta(const QString &titulo, const QString &pasta)
{
    if (seletorPasta)
        return seletorPasta(titulo, pasta);
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), titulo, pasta);
}

} // namespace Dialogos

QString SelecionaPasta(const QString &titulo, const QString &pastaInicial)
{
    // Without the qualifier this would call itself without end.
    return Dialogos::SelecionaPasta(titulo, pastaInicial);
}
