// Bank 356, "Banco Real ABN AMRO": slip rules and CNAB 400.
#pragma once

#include "bank_slips/BolBancoClasse.h"

// Slip rules written for this bank on top of file handling borrowed from TBolBanco275. The class
// adds no data members, so what a method needs comes from the title or remittance passed in.
class TBolBanco356 : public TBolBancoCompleto
{
public:
    TBolBanco356();

    QString GetCampoLivreCodigoBarra(const TBolTitulo &titulo) const override;
    QString CalcularDigitoNossoNumero(const TBolTitulo &titulo) const override;
    void FormatarBoleto(const TBolTitulo &titulo, QString &agenciaCodigo, QString &nossoNumero, QString &carteira,
                        QString &especie) const override;
    bool LerRetorno(TBolRemessa &remessa, const QStringList &linhas) const override;
    bool GerarRemessa(TBolRemessa &remessa, QStringList &linhas) const override;
};
