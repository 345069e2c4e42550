// The invoice-custody send: one authorised XML document posted over HTTPS
// to the custody service configured in the settings, giving back the
// service's message text (the callers show it in the status window).
#pragma once

#include <QString>

// Not configured: "Ambiente da Nota Segura NÃO CONFIGURADO"; a missing file:
// "Arquivo não encontrado ao enviar para o ambiente de Nota Segura."; else the
// reply's <message> text (empty when the reply has none). A transport
// failure raises. The login, password and token are never logged.
QString EnviarXmlNotaSegura(const QString &arquivo);
