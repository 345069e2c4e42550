// The recipient files built from the send and reply logs: which file each
// protocol gives, the marker's life, the protocol chosen by the note's key,
// the receipt path, and the cancellation event's file.
#include "AutoridadeTeste.h"

#include "nfce/component/nfcNFCeException.h"
#include "nfce/component/nfcNFCeXmlDestinatario.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace nfc;
using namespace nfcteste;

namespace {

// Two 44-digit access keys that differ only in the note number, 123 against 124, and in the last
// digit. Sharing everything else, they make sure that a note is picked by its whole key.
const QString kA = QStringLiteral("35240612345678000195650010000001231000045679");
const QString kB = QStringLiteral("35240612345678000195650010000001241000045670");

// A minimal note as it stands in a send log. The digest is plain text, not a computed hash,
// because the code under test compares it with the protocol's digVal as a string. The key fills
// both the Id and the Reference URI.
QString Nota(const QString &chave, const QString &digest)
{
    return QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe%1\" versao=\"4.00\"><ide/></infNFe>"
                          "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><Reference URI=\"#NFe%1\">"
                          "<DigestValue>%2</DigestValue></Reference></SignedInfo></Signature></NFe>")
        .arg(chave, digest);
}

// The placeholders are not in argument order: digVal takes the third argument and comes before
// cStat, which takes the second. The attributes on protNFe and infProt are there on purpose, since
// the recipient file is expected without them.
QString Prot(const QString &chave, const QString &cStat, const QString &digVal)
{
    return QStringLiteral("<protNFe versao=\"4.00\"><infProt Id=\"ID1\"><tpAmb>2</tpAmb><verAplic>SP</verAplic><chNFe>%1</chNFe>"
                          "<dhRecbto>2024-06-15T10:31:00-03:00</dhRecbto><nProt>135240000000001</nProt><digVal>%3</digVal>"
                          "<cStat>%2</cStat><xMotivo>x</xMotivo></infProt></protNFe>")
        .arg(chave, cStat, digVal);
}

// The batch has a cStat of its own, 104, ahead of the protocols. Code that took the first cStat of
// the log would read this one instead of the note's.
QString Retorno(const QString &protocolos)
{
    return QStringLiteral("<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><cStat>104</cStat>") + protocolos +
           QStringLiteral("</retEnviNFe>");
}

// Sets up an XML folder and a log folder, one send log with both notes and a marker for the first.
// Tests then choose the reply with Responder, call Gerar and look at which files remain.
class DestinatarioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        // The trailing slash is needed because file names are simply appended to these folders.
        xml = pasta.filePath(QStringLiteral("xml/"));
        log = pasta.filePath(QStringLiteral("log/"));
        QDir().mkpath(xml);
        QDir().mkpath(log);
        Escreve(log + QStringLiteral("envio.xml"),
                QStringLiteral("<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><idLote>1</idLote>") +
                    Nota(kA, QStringLiteral("DA=")) + Nota(kB, QStringLiteral("DB=")) + QStringLiteral("</enviNFe>"));
        Marcar(kA);
        d.DiretorioXml = xml;
        d.DiretorioLog = log;
        // The first %s receives the note and the second the content of the protocol, so their
        // order in the template matters.
        d.Template = QStringLiteral("<nfeProc>%s<protNFe>%s</protNFe></nfeProc>");
        // Collects the name announced for each file, so a test can tell whether the event fired
        // and with which path.
        d.OnXmlDestinatario = [this](const QString &f) { gravados += f; };
    }
    // A marker is a file named exactly after the key or receipt, without an extension. Its content
    // names the send log, which lies in the log folder.
    void Marcar(const QString &nome) { Escreve(xml + nome, QStringLiteral("env-lot=envio.xml")); }
    // Replaces the previous reply log and points the generator at it, so it can be called several
    // times in one test.
    void Responder(const QString &protocolos)
    {
        Escreve(log + QStringLiteral("retorno.xml"), Retorno(protocolos));
        d.ArquivoLogRetorno = log + QStringLiteral("retorno.xml");
    }
    // QDir sorts by name unless told otherwise, so comparisons with a fixed list are stable.
    QStringList Arquivos() const { return QDir(xml).entryList(QDir::Files); }

    QTemporaryDir pasta;
    QString xml, log;
    TnfcNFCeXmlDestinatario d;
    QStringList gravados;
};

} // namespace

TEST_F(DestinatarioTest, ArquivoPeloCStatDoProtocoloDaNota)
{
    struct Caso
    {
        const char *cStat, *arquivo;
    } casos[] = {{"150", "-nfce.xml"}, {"110", "-den.xml"}, {"301", "-den.xml"}, {"302", "-den.xml"}, {"539", nullptr}};
    // 150 gives the authorised file, 110, 301 and 302 give the denied one, and 539 gives no file
    // at all.
    for (const Caso &k : casos) {
        // Removes what the previous case produced, so that the listing after Gerar shows this case
        // alone.
        for (const QString &f : Arquivos())
            QFile::remove(xml + f);
        Marcar(kA);
        gravados.clear();
        // The first protocol of the log is another note's: the note's own one is taken.
        Responder(Prot(kB, QStringLiteral("100"), QStringLiteral("DB=")) + Prot(kA, QLatin1String(k.cStat), QStringLiteral("DA=")));
        // The same generator object serves all the cases, so the destination is emptied before
        // each of them.
        d.ArquivoDestino.clear();
        d.Gerar(kA);
        if (!k.arquivo) {
            // With no file produced, the marker is still there and no event has fired.
            EXPECT_EQ(Arquivos(), QStringList{kA}) << k.cStat;
            EXPECT_TRUE(gravados.isEmpty());
            continue;
        }
        // An exact match of the listing also proves that the marker was removed once the file was
        // written.
        EXPECT_EQ(Arquivos(), QStringList{kA + QLatin1String(k.arquivo)}) << k.cStat;
        EXPECT_EQ(gravados, QStringList{xml + kA + QLatin1String(k.arquivo)});
        const QString texto = Le(xml + kA + QLatin1String(k.arquivo));
        // The NFe element has lost the xmlns it carries in the send log, while the Id of infNFe is
        // kept.
        EXPECT_TRUE(texto.startsWith(QStringLiteral("<nfeProc><NFe><infNFe Id=\"NFe") + kA)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("<protNFe><infProt><tpAmb>2</tpAmb><verAplic>SP</verAplic><chNFe>") + kA +
                                   QStringLiteral("</chNFe><dhRecbto>2024-06-15T10:31:00-03:00</dhRecbto><nProt>135240000000001</nProt>"
                                                  "<digVal>DA=</digVal><cStat>") + QLatin1String(k.cStat) +
                                   QStringLiteral("</cStat><xMotivo>x</xMotivo></infProt></protNFe></nfeProc>")));
    }
}

TEST_F(DestinatarioTest, MarcadorDigestESalvar)
{
    // No marker: nothing, and no error.
    QFile::remove(xml + kA);
    Responder(Prot(kA, QStringLiteral("100"), QStringLiteral("DA=")));
    // The logs alone are not enough: without the marker Gerar returns quietly.
    d.Gerar(kA);
    EXPECT_TRUE(Arquivos().isEmpty());

    // Salvar off: nothing written, no event, the marker stays.
    Marcar(kA);
    d.Salvar = false;
    d.Gerar(kA);
    // The marker still being there lets the same key be processed again once Salvar is on.
    EXPECT_EQ(Arquivos(), QStringList{kA});
    EXPECT_TRUE(gravados.isEmpty());

    // Digests differ: the error file, and the marker goes.
    d.Salvar = true;
    Responder(Prot(kA, QStringLiteral("100"), QStringLiteral("OUTRO=")));
    d.Gerar(kA);
    // The protocol says 100, yet no "-nfce.xml" file appears: a digest mismatch takes precedence
    // over the status.
    EXPECT_EQ(Arquivos(), QStringList{QStringLiteral("Erro-") + kA});
    EXPECT_EQ(Le(xml + QStringLiteral("Erro-") + kA),
              QStringLiteral("O digVal encontrado no Xml de Envio DA= difere do digVal de processamento OUTRO="));

    // No protocol of this note in the reply log.
    Marcar(kA);
    // The reply is valid but concerns the other note. That is an exception, unlike the missing
    // marker, which is silent.
    Responder(Prot(kB, QStringLiteral("100"), QStringLiteral("DB=")));
    try {
        d.Gerar(kA);
        FAIL();
    } catch (const EnfcNFCeXmlDestinatarioException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("NFce Id: %1 não encontrada no Log : %2retorno.xml ").arg(kA, log));
    }
}

TEST_F(DestinatarioTest, NumeroDeReciboEOutrosTamanhos)
{
    // Fifteen digits are taken as a receipt number. Gerar then goes through the protocols of the
    // reply and writes one file for each note, named after the note's key and not after the
    // receipt.
    const QString recibo = QStringLiteral("351000012345678");
    Marcar(recibo);
    Responder(Prot(kA, QStringLiteral("100"), QStringLiteral("DA=")) + Prot(kB, QStringLiteral("302"), QStringLiteral("DB=")));
    d.Gerar(recibo);
    // The list is in name order, like the listing, and has no marker, because the receipt's marker
    // is removed as well.
    QStringList esperados = {kA + QStringLiteral("-nfce.xml"), kB + QStringLiteral("-den.xml")};
    EXPECT_EQ(Arquivos(), esperados);

    try {
        // Twenty digits match neither a receipt (15) nor a key (44).
        d.Gerar(QStringLiteral("12345678901234567890"));
        FAIL();
    } catch (const EnfcNFCeXmlDestinatarioException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("O Número informado: 12345678901234567890 não se refere nem a um Recibo e nem a uma Chave de NFce"));
    }
    // "NFe" and 41 digits add up to 44 characters, so the length is right but the content is not
    // all digits.
    EXPECT_THROW(TnfcNFCeXMLLogs::ObterNFeDoLog(QStringLiteral("NFe") + kA.left(41), QStringLiteral("envio.xml"), log),
                 std::runtime_error);
    // A well-formed key that is absent from the XML given raises the parameter exception instead.
    EXPECT_THROW(TnfcNFCeXMLLogs::ObterNFeDoLog(kA, QStringLiteral("<a/>"), log), EnfcNFCeCheckParamsException);
}

TEST(DestinatarioCancelamento, EventoHomologadoEChecagens)
{
    // The final arg call applies only to the last literal, because a member call binds before "+".
    // The key inside the Id is therefore concatenated, and %1 stands only in that last piece.
    const QString pedido = QStringLiteral("<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>1</idLote>"
                                          "<evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><infEvento Id=\"ID110111") + kA +
                           QStringLiteral("01\"><chNFe>%1</chNFe><tpEvento>110111</tpEvento></infEvento></evento></envEvento>").arg(kA);
    auto retorno = [](const char *cStat) {
        return QStringLiteral("<retEnvEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\"><retEvento versao=\"1.00\"><infEvento>"
                              "<cStat>%1</cStat><chNFe>%2</chNFe></infEvento></retEvento></retEnvEvento>")
            .arg(QLatin1String(cStat), kA);
    };
    TnfcNFCeEventoXmlCancelamentoDestinatario c;
    c.SetXmlPedido(pedido);
    c.SetXmlRetorno(retorno("135"));
    // The event goes into the first %s and its reply into the second.
    c.Template = QStringLiteral("<procEventoNFe>%s%s</procEventoNFe>");
    // Event type, note key and sequence number, which is the request's Id without its "ID" prefix.
    c.Id = QStringLiteral("110111") + kA + QStringLiteral("01");
    const QString texto = c.Gerar();
    // The event keeps its xmlns here, unlike the note in the recipient file.
    EXPECT_TRUE(texto.startsWith(QStringLiteral("<procEventoNFe><evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\">")));
    EXPECT_TRUE(texto.endsWith(QStringLiteral("</evento><retEvento versao=\"1.00\"><infEvento><cStat>135</cStat><chNFe>") + kA +
                               QStringLiteral("</chNFe></infEvento></retEvento></procEventoNFe>")));

    // The setter accepts a reply with another status; the refusal comes only from Gerar.
    c.SetXmlRetorno(retorno("573"));
    try {
        c.Gerar();
        FAIL();
    } catch (const EnfcNFCeCheckParamsException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Não se trata de cancelamento de NF-e homologado."));
    }
    // Restores the accepted status, so that the Id of the other note is the only thing left to
    // fail.
    c.SetXmlRetorno(retorno("135"));
    c.Id = QStringLiteral("110111") + kB + QStringLiteral("01");
    EXPECT_THROW(c.Gerar(), EnfcNFCeCheckParamsException);

    // Event 110112 is accepted, whatever the case of the tag.
    EXPECT_NO_THROW(c.SetXmlPedido(QStringLiteral("<infEvento><TPEVENTO>110112</TPEVENTO></infEvento>")));
    // The event type is checked as soon as the request is set, before Gerar is called.
    EXPECT_THROW(c.SetXmlPedido(QStringLiteral("<infEvento><tpEvento>110110</tpEvento></infEvento>")), EnfcNFCeXmlDestinatarioException);
    EXPECT_THROW(c.SetXmlRetorno(QStringLiteral("<retorno/>")), EnfcNFCeXmlDestinatarioException);
}

TEST(ValidarXmlDestinatario, DigestDiferenteEAssinaturaAusente)
{
    QTemporaryDir pasta;
    AutoridadeTeste autoridade;
    TnfcNFCe c;
    Configurar(c, pasta, autoridade);
    // Empty input raises an exception, while a document with faults returns false and fills the
    // list.
    EXPECT_THROW(c.ValidarArquivoXmlDestinatario(QString()), EnfcNFCeValidarArquivoXmlDestinatarioException);
    // The note is signed with DA= and the protocol reports OUTRO=, which is the mismatch looked
    // for below.
    const QString proc = QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") + Nota(kA, QStringLiteral("DA=")) +
                         Prot(kA, QStringLiteral("100"), QStringLiteral("OUTRO=")) + QStringLiteral("</nfeProc>");
    QStringList erros;
    EXPECT_FALSE(c.ValidarArquivoXmlDestinatario(proc, &erros));
    // Only the presence of the message is tested, since this minimal document may have other
    // errors listed too.
    EXPECT_TRUE(erros.contains(QStringLiteral("O DigestValue da nota assinada, difere do digVal do protocolo processado")));
    QString semAssinatura = proc;
    // The dot does not match line breaks by default, which is enough here because the document is
    // a single line. The match runs to the last closing tag, and there is just one signature.
    semAssinatura.replace(QRegularExpression(QStringLiteral("<Signature.*</Signature>")), QString());
    EXPECT_FALSE(c.ValidarArquivoXmlDestinatario(semAssinatura, &erros));
    EXPECT_TRUE(erros.contains(QStringLiteral("A nota não possui assinatura")));
}
