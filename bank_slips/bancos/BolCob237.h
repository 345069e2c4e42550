// Bank 237, "BRADESCO": slip rules, CNAB 400 remittance and return (the
// bank has no CNAB 240 layout here).
#pragma once

#include "bank_slips/BolBancoClasse.h"

class TBolBanco237 : public TBolBancoCompleto
{
public:
    TBolBanco237();

    QString GetCampoLivreCodigoBarra(const TBolTitulo &titulo) const override;
    QString CalcularDigitoNossoNumero(const TBolTitulo &titulo) const override;
    // Also replaces the title's default place of payment by the bank's own.
    void FormatarBoleto(const TBolTitulo &titulo, QString &agenciaCodigo, QString &nossoNumero, QString &carteira,
                        QString &especie) const override;
    bool LerRetorno(TBolRemessa &remessa, const QStringList &linhas) const override;
    bool GerarRemessa(TBolRemessa &remessa, QStringList &linhas) const override;

private:
    bool GerarRemessaCNAB400(const TBolRemessa &remessa, QStringList &linhas) const;
    bool LerRetornoCNAB400(TBolRemessa &remessa, const QStringList &linhas) const;
};
