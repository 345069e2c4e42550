// The message of the NFC-e component's exceptions, for tests.
#pragma once

#include "nfce/component/nfcNFCeException.h"

#include <QString>

// The message of the component exception `E` that `f` raises, or
// "<nada lançado>" when it raises none.
template <typename E = nfc::EnfcException, typename F> QString MensagemDe(F f)
{
    try {
        f();
    } catch (const E &e) {
        return e.Message();
    }
    return QStringLiteral("<nada lançado>");
}
