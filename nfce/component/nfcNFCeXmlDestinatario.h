// The recipient XML files built from the component's request and reply
// logs: the authorised note with its protocol (key + "-nfce.xml"), a denied
// note (key + "-den.xml"), the error file of a digest mismatch ("Erro-" +
// key), and the text of a cancellation event's file.
#pragma once

#include "nfce/component/nfcNFCeType.h"

#include <QString>
#include <QStringList>

namespace nfc {

class TnfcNFCeXMLLogs
{
public:
    // A name with a folder must exist; a bare name is sought in `pasta`;
    // otherwise the name itself is the log's content.
    static QString CarregarLog(const QString &nome, const QString &pasta, const QString &pastaLogErro = {});
    static QString ObterNFeDoLog(const QString &chave, const QString &nome, const QString &pasta,
                                 const QString &pastaLogErro = {});
    // The log's infProt whose chNFe is `chave` (empty: none).
    static QString ObterInfProt(const QString &chave, const QString &nome, const QString &pasta,
                                const QString &pastaLogErro = {});
    static void ListarChavesPorCStat(const QString &nome, int cStat, const QString &pasta, QStringList *lista,
                                     const QString &pastaLogErro = {});
    static void ListarChaves(const QString &nome, QStringList *lista, const QString &pasta,
                             const QString &pastaLogErro = {});
};

class TnfcNFCeXmlDestinatario
{
public:
    QString ArquivoLogEnvio() const { return FArquivoLogEnvio; }
    QString ArquivoDestino;
    QString ArquivoLogRetorno;
    QString DiretorioXml; // ends with "/"
    QString DiretorioLog; // ends with "/"
    QString Chave;
    QString Template;
    QString PastaLogErro;
    TOnXmlDestinatarioEvent OnXmlDestinatario;
    bool Salvar = true;

    // A 44-character key or a 15-character receipt number.
    void Gerar(const QString &numero);

private:
    void GerarPorChave(const QString &chave);
    void GerarPorRecibo(const QString &recibo);
    QString Montar();
    void Gravar(const QString &resultado);
    QString FArquivoLogEnvio;
};

class TnfcNFCeEventoXmlCancelamentoDestinatario
{
public:
    QString Id; // "110111" + key + sequence, with or without "ID"
    QString Template;
    QString PastaLogErro;
    const QString &XmlPedido() const { return FXmlPedido; }
    const QString &XmlRetorno() const { return FXmlRetorno; }
    void SetXmlPedido(const QString &xml);
    void SetXmlRetorno(const QString &xml);
    QString Gerar();

private:
    QString FXmlPedido;
    QString FXmlRetorno;
};

} // namespace nfc
