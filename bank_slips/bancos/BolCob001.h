// Bank 001, "BANCO DO BRASIL": slip rules, CNAB 400 and CNAB 240.
#pragma once

#include "bank_slips/BolBancoClasse.h"
#include "bank_slips/BolTipos.h"

// The overrides are what a caller reaches through TBolBancoCompleto; each CNAB function below them
// handles one file format in one direction. Apart from the constructor every member function is
// const or static, so no call leaves anything behind in the object.
class TBolBanco001 : public TBolBancoCompleto
{
public:
    TBolBanco001();

    QString GetCampoLivreCodigoBarra(const TBolTitulo &titulo) const override;
    QString CalcularDigitoNossoNumero(const TBolTitulo &titulo) const override;
    void FormatarBoleto(const TBolTitulo &titulo, QString &agenciaCodigo, QString &nossoNumero, QString &carteira,
                        QString &especie) const override;
    bool LerRetorno(TBolRemessa &remessa, const QStringList &linhas) const override;
    bool GerarRemessa(TBolRemessa &remessa, QStringList &linhas) const override;

    bool GerarRemessaCNAB400(const TBolRemessa &remessa, QStringList &linhas) const;
    bool LerRetornoCNAB400(TBolRemessa &remessa, const QStringList &linhas) const;
    bool GerarRemessaCNAB240(const TBolRemessa &remessa, QStringList &linhas) const;   // BolCob001Cnab240.cpp
    bool LerRetornoCNAB240(TBolRemessa &remessa, const QStringList &linhas) const;     // BolCob001Cnab240.cpp
    // Static because bank 033 borrows this text and the rejection text below for its own CNAB 400
    // codes, without an object of this class: wording changed here changes there too.
    static QString VerificaOcorrenciaOriginal(const QString &codigo);
    static QString VerificaMotivoRejeicaoComando(const QString &codigo);
    // The CNAB 400 command and kind codes, which 748 and 756 write too.
    static QString CodigoOcorrencia400(const TBolTitulo &titulo);
    static QString CodigoEspecie400(TEspecieDocumento especie);
};
