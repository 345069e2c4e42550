// TFormEstMovInternaFechto: the closing dialog of one internal movement
// (number in Tag): shows the movement and its remarks, and on OK closes it
// with the remarks in one transaction.
#pragma once

#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormConfRelat.h"

class TFormEstMovInternaFechto : public TFormConfRelat
{
    Q_OBJECT
public:
    explicit TFormEstMovInternaFechto(QWidget *parent = nullptr);
    // True once the movement was closed.
    bool Encerrado() const { return encerrado_; }

protected:
    void FormShow() override;
    void ProcessarRelat() override;

private:
    QLabel *titulo_, *numero_, *data_, *pessoa_;
    QPlainTextEdit *obs_;
    int limiteObs_ = 0;
    bool encerrado_ = false;
};
