// A failed statement whose text is the server's own (it may quote the row's
// values), and what an error box says of any failure.
#pragma once

#include "frame/db/SqlErro.h"

#include <exception>

class ESqlErroServidor : public ESqlErro
{
public:
    // `registrado`: sql.err already holds the text.
    ESqlErroServidor(const QString &texto, const QString &sql, const QString &erroBanco, bool registrado = false)
        : ESqlErro(texto, sql, erroBanco), registrado_(registrado) {}
    bool registrado() const { return registrado_; }

private:
    bool registrado_;
};

// For the server's text: the reason in Portuguese (the text itself goes to
// sql.err with its values masked, once); otherwise the exception's own text.
QString MensagemParaUsuario(const std::exception &e);
// The Portuguese reason of a server's error text: duplicate key, missing
// value, linked record, invalid or out-of-range value, busy database, or a
// general one.
QString MotivoErroBanco(const QString &erroBanco);
