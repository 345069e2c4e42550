// Bank 756, "BANCOOB": slip rules, CNAB 400 and CNAB 240.
#pragma once

#include "bank_slips/BolBancoClasse.h"
#include "bank_slips/BolTipos.h"

// Declares one bank's slip rules as overrides of TBolBancoCompleto, with no fields of its own, so
// results depend on the title, remittance or lines passed in. Generating takes the remittance as
// const and fills the line list, while reading takes the lines and fills the remittance. The code
// tables are static, so they can be used without a bank object.
class TBolBanco756 : public TBolBancoCompleto
{
public:
    TBolBanco756();

    QString GetCampoLivreCodigoBarra(const TBolTitulo &titulo) const override;
    QString CalcularDigitoNossoNumero(const TBolTitulo &titulo) const override;
    void FormatarBoleto(const TBolTitulo &titulo, QString &agenciaCodigo, QString &nossoNumero, QString &carteira,
                        QString &especie) const override;
    bool LerRetorno(TBolRemessa &remessa, const QStringList &linhas) const override;
    bool GerarRemessa(TBolRemessa &remessa, QStringList &linhas) const override;

    bool GerarRemessaCNAB400(const TBolRemessa &remessa, QStringList &linhas) const;
    bool LerRetornoCNAB400(TBolRemessa &remessa, const QStringList &linhas) const;
    // Wraps this bank in a temporary writer, which calls back CalcularDigitoNossoNumero for each P
    // segment.
    bool GerarRemessaCNAB240(const TBolRemessa &remessa, QStringList &linhas) const;   // BolCob756Cnab240.cpp
    bool LerRetornoCNAB240(TBolRemessa &remessa, const QStringList &linhas) const;     // BolCob756Cnab240.cpp
    static QString VerificaOcorrenciaOriginal(const QString &codigo);
    static QString VerificaMotivoRejeicaoComando(const QString &codigo);

    // The occurrence of a CNAB 400 return code; bank 748 reads its returns
    // with the same table.
    static TTipoOcorrencia OcorrenciaRetorno400(int codigo);
};
