// The supplier's note file a receipt was filled from, after the receipt is
// finished: a copy kept in the shared archive and, when the firm keeps its
// notes in custody, the send to the custody service.
#pragma once

#include <QString>

// The archive folder of a month (1 to 12) of entry: the on-line folder +
// "XmlsCompras/" + the current branch's CNPJ digits + "/" + the month; empty
// when the on-line folder is not configured.
QString PastaXmlsCompras(int mes);
// Copies the file into the month's folder (creating what is missing) under
// its own name; a file of that name already there is kept as it is. True
// when the folder holds the file afterwards.
bool ArquivarXmlCompra(const QString &arquivo, int mes);
// The archive (a failed copy is not reported), then with NotaSeguraCompras
// the custody send, the service's answer in the status window. Nothing for
// an empty file name.
void ArquivaEEnviaXmlCompra(const QString &arquivo, int mes);
