// Customer segments: the automatic-discount limit, the price tables a
// segment may buy with (cliSegto_TAB) and the e-mail export of its
// customers. No widgets here; the segment screens call these.
#pragma once

#include "frame/core/Currency.h"

#include <QList>
#include <QPair>
#include <QString>

// Stops with the message when the automatic discount is above the
// point-of-sale limit (setting PdvDescMaxVnd, empty 0).
void ValidaDescontoSegmento(Currency desconto);

// The segment's price tables: plan code and name, by code.
QList<QPair<int, QString>> CarregaTabelasSegmento(int segmento);
// Replaces the segment's list by these plans (an empty list leaves none);
// one transaction, joining the caller's.
void GravaTabelasSegmento(int segmento, const QList<int> &planos);

// The file the e-mail export writes: "emails_" + the segment's name +
// ".txt" in the program folder; the name keeps letters, digits, blanks and
// "-", any other character becomes "_", so it never leaves the folder.
QString ArquivoEmailsSegmento(const QString &nomeSegmento);
// Writes the e-mail addresses of the segment's customers, each followed by
// ";" on its own line (an empty file when there are none); the file's path.
QString ExportaEmailsSegmento(int segmento, const QString &nomeSegmento);
