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

private:
    bool GerarRemessaCNAB400(const TBolRemessa &remessa, QStringList &linhas) const;
    bool LerRetornoCNAB400(TBolRemessa &remessa, const QStringList &linhas) const;
    bool GerarRemessaCNAB240(const TBolRemessa &remessa, QStringList &linhas) const;   // BolCob104Cnab240.cpp
    bool LerRetornoCNAB240(TBolRemessa &remessa, const QStringList &linhas) const;     // BolCob104Cnab240.cpp
};
