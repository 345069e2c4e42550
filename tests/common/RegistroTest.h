// A screen driven by a test: opened, and a register saved with F7.
#pragma once

#include "frame/dataforms/FormReg.h"
#include "frame/messages/Mensagens.h"

#include <memory>

// A new screen `F` for the record `tag` (-1: a new one), shown.
template <class F> std::unique_ptr<F> AbreTela(int tag = 0)
{
    auto f = std::make_unique<F>();
    f->SetTag(tag);
    f->show();
    return f;
}

// F7 with its confirmation answered yes: the refusal's text as `mensagens`
// recorded it, or empty when the record was saved.
inline QString SalvaRegistro(TFormReg &f, RecordingMessageSink &mensagens)
{
    mensagens.limpa();
    f.FormKeyDown(Qt::Key_F7);
    const QString u = mensagens.ultimo();
    return u == QStringLiteral("Confirma operação realizada neste registro?") ? QString() : u;
}
