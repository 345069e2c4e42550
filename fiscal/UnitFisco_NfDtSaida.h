// "NF-e :: Data de Saída": the exit date and time of one note (Tag = note
// code), never earlier than its emission.
#pragma once

#include "frame/forms/FormConfRelat.h"

#include <QDateTime>

#include "frame/forms/ControlesTela.h"

class TFormFisco_NfDtSaida : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFisco_NfDtSaida(QWidget *parent = nullptr);

    QDateTime Emissao;   // the note's emission, set by the caller
    TEditDate *edtDt = nullptr;
    QLineEdit *edtHora = nullptr;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};
