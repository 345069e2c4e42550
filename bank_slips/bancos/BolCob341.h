// Bank 341, "Banco Itaú SA": slip rules and CNAB 400.
#pragma once

#include <QDate>

#include "bank_slips/BolBancoClasse.h"
#include "bank_slips/BolTipos.h"

class TBolLinha;

class TBolBanco341 : public TBolBancoCompleto
{
public:
    TBolBanco341();

    QString GetCampoLivreCodigoBarra(const TBolTitulo &titulo) const override;
    QString CalcularDigitoNossoNumero(const TBolTitulo &titulo) const override;
    void FormatarBoleto(const TBolTitulo &titulo, QString &agenciaCodigo, QString &nossoNumero, QString &carteira,
                        QString &especie) const override;
    bool LerRetorno(TBolRemessa &remessa, const QStringList &linhas) const override;
    bool GerarRemessa(TBolRemessa &remessa, QStringList &linhas) const override;

    bool GerarRemessaCNAB400(const TBolRemessa &remessa, QStringList &linhas) const;
    bool LerRetornoCNAB400(TBolRemessa &remessa, const QStringList &linhas) const;
    static QString VerificaOcorrenciaOriginal(const QString &codigo);
    // Four two-character codes; the text of the last known one.
    static QString VerificaMotivoRejeicaoComando(const QString &codigos);

    // The pieces the generic bank "000" writes the same way (its slip and
    // remittance follow this bank's).
    // `carteirasDiretas`: the bank's wallets 126, 131, 146, 150 and 168
    // take the digit of wallet and number alone (the generic bank has no
    // such wallets).
    static QString DigitoNossoNumero(const TBolTitulo &titulo, bool carteirasDiretas = false);
    static QString CampoLivre(const TBolTitulo &titulo, bool carteirasDiretas = false);
    static void FormatarCampos(const TBolTitulo &titulo, QString &agenciaCodigo, QString &nossoNumero, QString &carteira,
                               QString &especie);
    // The CNAB 400 remittance; `codigo` and `nome` are checked against each
    // title's bank, `nomeCabecalho` goes into the file header.
    static void GerarRemessa400(const TBolRemessa &remessa, QStringList &linhas, const QString &codigo, const QString &nome,
                                const QString &nomeCabecalho);
    // The return's occurrence and document kind (blank, unknown or not a
    // number: edOutros), which 399 reads alike.
    static TTipoOcorrencia OcorrenciaRetorno(int codigo);
    static TEspecieDocumento EspecieRetorno(const QString &campo);
    // The kind of a return's kind code (edOutros for an unknown one), which
    // 000 reads strictly.
    static TEspecieDocumento EspecieDoCodigo(qint64 codigo);
    // The parts of a return detail that 000 reads alike: the assignor's
    // branch and account (also its code and digit); the firm's and the
    // bank's numbers, the wallet and the occurrence with its text; the
    // credit date (blank when it equals the occurrence date).
    static void LerContaRetorno400(const TBolLinha &detalhe, TBolTitulo &titulo);
    static void LerOcorrenciaRetorno400(const TBolLinha &detalhe, TBolTitulo &titulo);
    static QDate DataCreditoRetorno400(const TBolLinha &detalhe);
    // The text of one rejection code; empty for an unknown one.
    static QString TextoMotivo(int codigo);
};
