// Download links kept in the support settings file on the FTP server.
#pragma once

#include <QString>

// Shows "Aguarde..." while it fetches the on-line copy of the support
// settings, reads the link kept under the trimmed, upper-cased `chave` and
// opens it (TFormPadrao::AcessarSite). Raises (std::runtime_error) when the
// copy cannot be fetched or the link is empty.
void AbrirLinkDownload(const QString &chave);
