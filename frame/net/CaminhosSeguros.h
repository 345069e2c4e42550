// Checks for names that come from outside (remote listings, archive
// entries, callers' folder names) before they become a path.
#pragma once

#include <QString>
#include <QStringList>

// Splits a path given relative to some base ("a/b", "a\\b\\", "/a") into its
// segments, dropping empty and "." ones. False when a segment is "..", holds
// a control character (a line break would end an FTP command) or carries a
// drive letter.
bool SegmentosRelativos(const QString &caminho, QStringList &segmentos);

// A bare file name: not empty, no separator, not "." or "..", no control
// character.
bool NomeSimples(const QString &nome);

// True when `caminho` (absolute, cleaned) is `base` itself or lies below it.
bool DentroDe(const QString &base, const QString &caminho);
