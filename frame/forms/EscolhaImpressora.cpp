/*
 * Asks for a printer through the installed function or, without one, through Qt's print dialog,
 * and writes the name back only when that dialog is accepted.
 */
#include "frame/forms/EscolhaImpressora.h"

#include "frame/forms/Dialogos.h"
#include "frame/forms/FormPadrao.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {
EscolhaImpressora &escolhaImpressora()
{
    // Built on first use, so a setter called during another file's static initialisation finds it
    // ready.
    static EscolhaImpressora f;
    return f;
}
} // namespace

void SetEscolhaImpressora(EscolhaImpressora f) { escolhaImpressora() = std::move(f); }

bool EscolheImpressora(QString &impressora)
{
    if (escolhaImpressora()) return escolhaImpressora()(impressora);
    QPrinter printer(QPrinter::HighResolution);
    if (!impressora.trimmed().isEmpty()) printer.setPrinterName(impressora.trimmed());
    QPrintDialog dlg(&printer, TFormPadrao::JanelaPrincipal());
    dlg.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (Dialogos::Executa(dlg) != QDialog::Accepted) return false;
    impressora = printer.printerName();
    return true;
}
