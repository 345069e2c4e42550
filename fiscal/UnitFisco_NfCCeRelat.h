// TFormFisco_NfCCeRelat: the printed correction letter (CC-e) of a note:
// the issuer, the note and recipient boxes, the letter's protocol and the
// text of the correction, with the conditions of use of the letter.
#pragma once

#include "frame/datareports/FormRelat.h"

#include <memory>

class RelFonteMemoria;

class TFormFisco_NfCCeRelat : public TFormRelat
{
public:
    TFormFisco_NfCCeRelat();
    ~TFormFisco_NfCCeRelat() override;

    // Fills the letter of the note's highest batch and shows it; aborts
    // with "Registro da Carta de Correção Eletrônica não encontrado." when
    // the note has none.
    void processaConsulta(int codigoNota);
    // The same without showing it (the filled bands stay for Gera()).
    void preenche(int codigoNota);

    // The conditions of use printed under the letter.
    static QString CondicoesDeUso();

private:
    void caixa(const char *nome, const QString &rotulo, const QRectF &ret);
    void valor(const char *nome, const QString &texto);

    std::unique_ptr<RelFonteMemoria> linha_;
};

// Installs the letter's print as the one the NF-e services use.
void InstalaImpressaoCCe();
