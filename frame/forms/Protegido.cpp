/*
 * Turns an action's outcome into a bool: a silent abort and a reported std::exception both give
 * false, while EEncerraPrograma passes through.
 */
#include "frame/forms/Protegido.h"

#include "frame/db/ErroBanco.h"
#include "frame/messages/Mensagens.h"

#include <QString>
#include <exception>

bool ExecutaProtegido(const std::function<void()> &acao)
{
    try {
        acao();
        return true;
    } catch (const EAbort &) {
    } catch (const EEncerraPrograma &) {
        throw;   // the program entry ends the run
    } catch (const std::exception &e) {
        MsgErro(MensagemParaUsuario(e));
    }
    return false;
}
