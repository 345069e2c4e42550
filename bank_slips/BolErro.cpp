/*
 * Keeps a UTF-8 copy of the message, so the pointer from what() lives as long as the error.
 */
#include "bank_slips/BolErro.h"

EBolErro::EBolErro(QString mensagem)
    : m_mensagem(std::move(mensagem)), m_utf8(m_mensagem.toUtf8())
{
}
