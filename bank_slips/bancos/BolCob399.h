// Bank 399, "HSBC": slip rules of its CSB and CNR titles, CNAB 400.
#pragma once

#include "bank_slips/BolBancoClasse.h"

class TBolBanco399 : public TBolBancoCompleto
{
public:
    TBolBanco399();

    QString GetCampoLivreCodigoBarra(const TBolTitulo &titulo) const override;
    // One digit for a CSB title, a group of three for a CNR title.
    QString CalcularDigitoNossoNumero(const TBolTitulo &titulo) const override;
    void FormatarBoleto(const TBolTitulo &titulo, QString &agenciaCodigo, QString &nossoNumero, QString &carteira,
                        QString &especie) const override;
    bool LerRetorno(TBolRemessa &remessa, const QStringList &linhas) const override;
    bool GerarRemessa(TBolRemessa &remessa, QStringList &linhas) const override;

    bool LerRetornoCNAB400(TBolRemessa &remessa, const QStringList &linhas) const;
    static QString VerificaOcorrenciaOriginal(const QString &codigo);
    static QString VerificaMotivoRejeicaoComando(const QString &codigo);
    // Wallet "CSB" or "00", compared trimmed; every other wallet is CNR.
    static bool TituloCSB(const TBolTitulo &titulo);
};
