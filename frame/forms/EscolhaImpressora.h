// The printer-setup dialog before a batch of prints: `impressora` comes in
// as the printer to start on (empty: the default) and goes out as the one
// chosen; false when cancelled. Tests and unattended runs answer it through
// SetEscolhaImpressora; nullptr restores the dialog.
#pragma once

#include <QString>
#include <functional>

using EscolhaImpressora = std::function<bool(QString &impressora)>;
void SetEscolhaImpressora(EscolhaImpressora f);
bool EscolheImpressora(QString &impressora);
