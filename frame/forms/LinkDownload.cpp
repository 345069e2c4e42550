/*
 * Fetches the support settings anew on each call, then looks up one link and hands it to the
 * desktop's browser.
 */
#include "frame/forms/LinkDownload.h"

#include "frame/config/Config.h"
#include "frame/forms/FormPadrao.h"
#include "frame/messages/Mensagens.h"
#include "frame/net/Ftp.h"

#include <stdexcept>

void AbrirLinkDownload(const QString &chave)
{
    MsgStatus(QStringLiteral("Aguarde..."));
    const bool baixou = BaixaRegistroIni();
    // Runs before the result is tested, so the wait message also ends when the fetch returned
    // false.
    MsgStatus();
    if (!baixou)
        throw std::runtime_error(QStringLiteral("Não foi possível acessar as informações on-line.\n"
                                                "Verifique a conexão com Internet.").toStdString());
    const QString link = LeRegistroIni(chave.trimmed().toUpper()).trimmed();
    // A link of only spaces is already trimmed to empty, so it stops here, before AcessarSite's
    // own blank-address message.
    if (link.isEmpty()) throw std::runtime_error(QStringLiteral("Link para download não configurado.").toStdString());
    TFormPadrao::AcessarSite(link);
}
