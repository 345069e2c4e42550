// The exception of a failed statement. `what()` carries the text that the
// caller shows (the driver's message, or the layer's own wording such as
// "Instrução SQL - ..."); the statement and the driver's message travel along
// so that a handler can log them.
#pragma once

#include <QString>
#include <stdexcept>

class ESqlErro : public std::runtime_error
{
public:
    ESqlErro(const QString &texto, const QString &sql = QString(), const QString &erroBanco = QString())
        : std::runtime_error(texto.toStdString()), texto_(texto), sql_(sql), erroBanco_(erroBanco.isEmpty() ? texto : erroBanco) {}

    const QString &texto() const { return texto_; }
    const QString &sql() const { return sql_; }
    const QString &erroBanco() const { return erroBanco_; }

private:
    QString texto_;
    QString sql_;
    QString erroBanco_;
};

// A bound value that cannot be stored as it is: refused before the driver.
// Not an ESqlErro: no statement failed, and the handlers show its text as it
// is.
class EValorNaoGravavel : public std::runtime_error
{
public:
    explicit EValorNaoGravavel(const QString &texto) : std::runtime_error(texto.toStdString()) {}
};

// A text holding U+0000 or half of a UTF-16 pair, refused on both engines.
class ETextoNaoGravavel : public EValorNaoGravavel
{
public:
    using EValorNaoGravavel::EValorNaoGravavel;
};

// An amount with more significant digits than SQLite keeps exactly.
class EMoedaNaoGravavel : public EValorNaoGravavel
{
public:
    using EValorNaoGravavel::EValorNaoGravavel;
};
