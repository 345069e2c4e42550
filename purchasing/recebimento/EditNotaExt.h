// TEditNotaExt: a fiscal document reference (a two-character model or
// series, "-", nine digits); leaving it writes the number with nine digits.
#pragma once

#include "frame/controls/Edits.h"

class TEditNotaExt : public TEditNota
{
    Q_OBJECT
public:
    explicit TEditNotaExt(QWidget *parent = nullptr);
};
