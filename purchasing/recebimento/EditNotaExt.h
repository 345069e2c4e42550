// TEditNotaExt: a fiscal document reference (a two-character model or
// series, "-", nine digits); leaving it writes the number with nine digits.
#pragma once

#include <QLineEdit>

class TEditNotaExt : public QLineEdit
{
    Q_OBJECT
public:
    explicit TEditNotaExt(QWidget *parent = nullptr);

protected:
    void focusOutEvent(QFocusEvent *event) override;
};
