// "Enviar Entrega para Romaneio": whether a new load list is made or an
// open one receives the documents; the chosen number ("0" for a new one) in
// edtRneio. In transfer mode the source load list, given in edtRneio, cannot
// be chosen.
#pragma once

#include "frame/forms/FormConfRelat.h"
#include "frame/forms/ControlesTela.h"

class TFormVndEntregaEnviaRneio : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormVndEntregaEnviaRneio(QWidget *parent = nullptr);

    void optClick();
    void edtNumeroExit();
    // The number chosen (after a confirmation), 0 for a new load list.
    int Numero() const;

    bool ModoTransferencia = false;
    bool Confirmado = false;

    QRadioButton *opt1, *opt2;
    QLabel *edtRneio, *lblNumero, *lblEmissao, *lblTransport, *lblRota;
    QLabel *edtEmissao, *edtTransport, *edtRota;
    QLineEdit *edtNumero;

protected:
    void ProcessarRelat() override;

private:
    int origem() const;
    void limpa();
};
