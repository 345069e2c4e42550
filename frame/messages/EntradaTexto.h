// The text input (a reason, an access key): through a replaceable hook that
// tests and unattended runs set, otherwise through the message sink (the
// program's shows the Qt dialog).
#pragma once

#include <QString>
#include <functional>

namespace Dialogos {

// title, prompt, value in/out -> confirmed
using EntradaTexto = std::function<bool(const QString &titulo, const QString &rotulo, QString &valor)>;
void SetEntradaTexto(EntradaTexto f);

} // namespace Dialogos

// The text input dialog: true when confirmed, `valor` then holds the text.
bool InputQuery(const QString &titulo, const QString &rotulo, QString &valor);
// The same, giving the default back when cancelled.
QString InputBox(const QString &titulo, const QString &rotulo, const QString &padrao);
