// Bank 275, "Banco Real S.A.": slip rules and CNAB 400.
#pragma once

#include "bank_slips/BolBancoClasse.h"

class TBolBanco275 : public TBolBancoClasse
{
public:
    TBolBanco275();

    QString GetNomeBanco() const override;
    quint8 GetImagem() const override;
    QString GetCampoLivreCodigoBarra(const TBolTitulo &titulo) const override;
    QString CalcularDigitoNossoNumero(const TBolTitulo &titulo) const override;
    void FormatarBoleto(const TBolTitulo &titulo, QString &agenciaCodigo, QString &nossoNumero, QString &carteira,
                        QString &especie) const override;
    bool LerRetorno(TBolRemessa &remessa, const QStringList &linhas) const override;
    bool GerarRemessa(TBolRemessa &remessa, QStringList &linhas) const override;
};
