// The status window for as long as a scope lives.
#pragma once

#include "frame/messages/Mensagens.h"

// Shows the text (when not empty) and closes the status window when it ends,
// whatever ends the scope.
class MsgStatusEscopo
{
public:
    explicit MsgStatusEscopo(const QString &texto = QString())
    {
        if (!texto.isEmpty()) MsgStatus(texto);
    }
    ~MsgStatusEscopo() { MsgStatus(); }
    MsgStatusEscopo(const MsgStatusEscopo &) = delete;
    MsgStatusEscopo &operator=(const MsgStatusEscopo &) = delete;
};
