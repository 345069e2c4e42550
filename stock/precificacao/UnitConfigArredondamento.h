// "Config.  Arredondamento de Preços": the target digit of each last cent digit.
#pragma once

#include "frame/forms/ControlesTela.h"
#include "frame/forms/FormConfRelat.h"

#include <QList>

class TFormConfigArredondamento : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormConfigArredondamento(QWidget *parent = nullptr);

    // The exit step of row `digito` (1 to 9).
    void edtNValorExit(int digito);
    // The help texts of "?" (the rounding) and "(?)" (the last digit 9).
    static QString AjudaArredondamento();
    static QString AjudaArredondamentoNove();

    QList<QLineEdit *> edtValor, edtNValor;   // index 0: digit 1
    QList<QLabel *> lblExemplo;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};
