// One operation, one transaction: `f` runs inside a transaction committed at
// its end. A refusal (EAbort: its message already shown) rolls back quietly;
// any other failure rolls back with "Falha no processamento da transação
// atual." and is raised again. Inside a caller's transaction it joins it.
#pragma once

#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"

#include <utility>

template <class F> void EmTransacao(F &&f)
{
    TransacaoSql t;
    try {
        std::forward<F>(f)();
        t.Confirma();
    } catch (const EAbort &) {
        throw;
    } catch (...) {
        t.Cancela(true);
        throw;
    }
}
