// Bank 748, "BANSICREDI": slip rules and CNAB 400.
#pragma once

#include "bank_slips/BolBancoClasse.h"

class TBolBanco748 : public TBolBancoCompleto
{
public:
    TBolBanco748();

    QString GetCampoLivreCodigoBarra(const TBolTitulo &titulo) const override;
    QString CalcularDigitoNossoNumero(const TBolTitulo &titulo) const override;
    void FormatarBoleto(const TBolTitulo &titulo, QString &agenciaCodigo, QString &nossoNumero, QString &carteira,
                        QString &especie) const override;
    bool LerRetorno(TBolRemessa &remessa, const QStringList &linhas) const override;
    bool GerarRemessa(TBolRemessa &remessa, QStringList &linhas) const override;

    bool GerarRemessaCNAB400(const TBolRemessa &remessa, QStringList &linhas) const;
    bool LerRetornoCNAB400(TBolRemessa &remessa, const QStringList &linhas) const;
    static QString VerificaOcorrenciaOriginal(const QString &codigo);
    static QString VerificaMotivoRejeicaoComando(const QString &codigo);
    // Weights 2 to 9 from the right; 0 for a remainder of 0 or 1.
    static QString Modulo11CampoLivre(const QString &numero);
};
