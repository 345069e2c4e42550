// Bank 033, "SANTANDER": slip rules, CNAB 400 remittance, CNAB 240
// remittance and return (the bank sends its returns in CNAB 240 only).
#pragma once

#include "bank_slips/BolBancoClasse.h"
#include "bank_slips/BolTipos.h"

class TBolBanco033 : public TBolBancoCompleto
{
public:
    TBolBanco033();

    QString GetCampoLivreCodigoBarra(const TBolTitulo &titulo) const override;
    QString CalcularDigitoNossoNumero(const TBolTitulo &titulo) const override;
    void FormatarBoleto(const TBolTitulo &titulo, QString &agenciaCodigo, QString &nossoNumero, QString &carteira,
                        QString &especie) const override;
    bool LerRetorno(TBolRemessa &remessa, const QStringList &linhas) const override;
    bool GerarRemessa(TBolRemessa &remessa, QStringList &linhas) const override;

    bool GerarRemessaCNAB400(const TBolRemessa &remessa, QStringList &linhas) const;
    bool GerarRemessaCNAB240(const TBolRemessa &remessa, QStringList &linhas) const;   // BolCob033Cnab240.cpp
    bool LerRetornoCNAB240(TBolRemessa &remessa, const QStringList &linhas) const;     // BolCob033Cnab240.cpp
    // Texts of the return's occurrence and rejection codes, by file layout.
    static QString VerificaOcorrenciaOriginal(const QString &codigo, TLayoutArquivo layout);
    static QString VerificaMotivoRejeicaoComando(const QString &ocorrencia, const QString &motivo, TLayoutArquivo layout);
};
