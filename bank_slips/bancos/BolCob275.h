// Bank 275, "Banco Real S.A.": slip rules and CNAB 400.
#pragma once

#include "bank_slips/BolBancoClasse.h"

class TBolBanco275 : public TBolBancoCompleto
{
public:
    TBolBanco275();

    QString GetCampoLivreCodigoBarra(const TBolTitulo &titulo) const override;
    QString CalcularDigitoNossoNumero(const TBolTitulo &titulo) const override;
    void FormatarBoleto(const TBolTitulo &titulo, QString &agenciaCodigo, QString &nossoNumero, QString &carteira,
                        QString &especie) const override;
    bool LerRetorno(TBolRemessa &remessa, const QStringList &linhas) const override;
    bool GerarRemessa(TBolRemessa &remessa, QStringList &linhas) const override;

    // The same bank under its later name (356) keeps this layout; these are
    // the places where its files differ.
    struct TVariante {
        QString Codigo;
        QString Nome;
        // A CPF padded as one 14-digit number instead of piece by piece.
        bool InscricaoCorrida = false;
        // The document number (positions 111-120) zero-filled on the left.
        bool DocumentoComZeros = false;
        // The trailer's total summed unrounded and rounded once, instead
        // of the sum of each title's cents.
        bool TotalArredondadoNoFim = false;
    };
    static QString DigitoNossoNumero(const TBolTitulo &titulo);
    // Clears `linhas`, then appends the records one by one.
    static void GerarRemessa400(const TVariante &variante, const TBolRemessa &remessa, QStringList &linhas);
    static bool LerRetorno400(const TVariante &variante, TBolRemessa &remessa, const QStringList &linhas);
};
