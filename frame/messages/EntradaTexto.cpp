/*
 * Asks for a line of text through the installed hook, or through the current message sink when no
 * hook is set.
 */
#include "frame/messages/EntradaTexto.h"

#include "frame/messages/Mensagens.h"

namespace {
Dialogos::EntradaTexto entradaTexto;
}

void Dialogos::SetEntradaTexto(EntradaTexto f) { entradaTexto = std::move(f); }

bool InputQuery(const QString &titulo, const QString &rotulo, QString &valor)
{
    if (entradaTexto)
        return entradaTexto(titulo, rotulo, valor);
    return CurrentMessageSink().entrada(titulo, rotulo, valor);
}

QString InputBox(const QString &titulo, const QString &rotulo, const QString &padrao)
{
    // Editing a copy keeps a cancelled dialog from altering the default.
    QString v = padrao;
    return InputQuery(titulo, rotulo, v) ? v : padrao;
}
