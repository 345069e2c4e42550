// One operation, one transaction: `f` runs inside a transaction committed at
// its end. A refusal (the message already shown) rolls back quietly; any
// other failure rolls back with "Falha no processamento da transação
// atual." and is raised again. Inside a caller's transaction it joins it.
#pragma once

#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"

template <class F> void est_EmTransacao(F &&f)
{
    TransacaoSql t;
    try {
        f();
        t.Confirma();
    } catch (const EAbort &) {
        throw;
    } catch (...) {
        t.Cancela(true);
        throw;
    }
}
