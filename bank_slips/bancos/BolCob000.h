// The generic bank "000": accounts without a bank code, generic CNAB 400.
#pragma once

#include "bank_slips/BolBancoClasse.h"

// Holds no fields of its own: its methods are const or static and work on the title or file passed
// in. The CNAB 400 pair can also be called directly, without the choice of layout made by
// GerarRemessa and LerRetorno.
class TBolBanco000 : public TBolBancoCompleto
{
public:
    TBolBanco000();

    QString CalcularDigitoNossoNumero(const TBolTitulo &titulo) const override;
    // Throws instead of returning a field, so MontarCodigoBarra fails for this bank.
    QString GetCampoLivreCodigoBarra(const TBolTitulo &titulo) const override;
    void FormatarBoleto(const TBolTitulo &titulo, QString &agenciaCodigo, QString &nossoNumero, QString &carteira,
                        QString &especie) const override;
    bool GerarRemessa(TBolRemessa &remessa, QStringList &linhas) const override;
    bool LerRetorno(TBolRemessa &remessa, const QStringList &linhas) const override;

    // The 25 digits of the free field, whatever the account's bank.
    static QString ComporCampoLivre(const TBolTitulo &titulo);
    bool GerarRemessaCNAB400(const TBolRemessa &remessa, QStringList &linhas) const;
    bool LerRetornoCNAB400(TBolRemessa &remessa, const QStringList &linhas) const;
    static QString VerificaOcorrenciaOriginal(const QString &codigo);
    static QString VerificaMotivoRejeicaoComando(const QString &motivos);
};
