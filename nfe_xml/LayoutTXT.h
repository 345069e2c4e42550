// Layout lines of the pipe-separated TXT rendition of an NF-e, by layout
// version ("2.00", "1.10"); any other version gives an empty text.
#pragma once

#include <QString>

namespace nfe {

QString LayoutTXTdaVersao(const QString &versao);

} // namespace nfe
