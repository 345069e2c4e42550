// The one error kind of the slip module: a Portuguese message for the screen.
#pragma once

#include <QString>
#include <exception>

class EBolErro : public std::exception
{
public:
    explicit EBolErro(QString mensagem);
    const QString &Mensagem() const { return m_mensagem; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_mensagem;
    QByteArray m_utf8;
};

// A number or amount longer than its fixed-width field: refused rather than
// cut. `Valor` is the text as given, so that the caller can name the field.
class EBolNumeroLongo : public EBolErro
{
public:
    EBolNumeroLongo(QString mensagem, QString valor) : EBolErro(std::move(mensagem)), m_valor(std::move(valor)) {}
    const QString &Valor() const { return m_valor; }

private:
    QString m_valor;
};
