// Bank 104, "Caixa Econ. Federal": slip rules of the wallet-1, SIGCB and
// plain forms, CNAB 400 and CNAB 240 remittance and return.
#pragma once

#include "bank_slips/BolBancoClasse.h"

class TBolBanco104 : public TBolBancoCompleto
{
public:
    TBolBanco104();

    QString GetCampoLivreCodigoBarra(const TBolTitulo &titulo) const override;
    QString CalcularDigitoNossoNumero(const TBolTitulo &titulo) const override;
    void FormatarBoleto(const TBolTitulo &titulo, QString &agenciaCodigo, QString &nossoNumero, QString &carteira,
                        QString &especie) const override;
    bool LerRetorno(TBolRemessa &remessa, const QStringList &linhas) const override;
    bool GerarRemessa(TBolRemessa &remessa, QStringList &linhas) const override;

    // The nosso número of a SIGCB slip as the bank knows it, the one the
    // slip, both remittances and both returns carry: 17 digits, the
    // modality in the first two (registered "1" or not "2", then issued by
    // the bank "1" or by the firm "4") and the number in the other fifteen.
    // A number of up to fifteen digits (how slips are numbered here, and
    // stored) gets the modality "14", registered and issued by the firm,
    // which remittances have always sent; one of seventeen carries its own.
    // Sixteen digits, or more than seventeen, fail (EBolNumeroLongo).
    static QString NossoNumeroSIGCB(const QString &nossoNumero);

private:
    bool GerarRemessaCNAB400(const TBolRemessa &remessa, QStringList &linhas) const;
    bool LerRetornoCNAB400(TBolRemessa &remessa, const QStringList &linhas) const;
    bool GerarRemessaCNAB240(const TBolRemessa &remessa, QStringList &linhas) const;   // BolCob104Cnab240.cpp
    bool LerRetornoCNAB240(TBolRemessa &remessa, const QStringList &linhas) const;     // BolCob104Cnab240.cpp
};
