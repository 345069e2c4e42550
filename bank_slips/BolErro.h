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
