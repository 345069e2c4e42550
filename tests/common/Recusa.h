// What a routine refused with, for tests.
#pragma once

#include "frame/messages/Mensagens.h"

#include <QString>

// Runs f and gives the text of the message it aborted with, as `mensagens`
// recorded it (empty when it ran to the end).
template <typename F> QString RecusaRegistrada(RecordingMessageSink &mensagens, F &&f)
{
    mensagens.limpa();
    try {
        f();
    } catch (const EAbort &) {
        return mensagens.ultimo();
    }
    return QString();
}
