// Sending a signed note, consulting it and asking the service status against
// a loopback authority that requires the client certificate: the requests
// validate against their schemas, the envelopes carry the server list's
// actions and namespaces, and the recipient file follows the reply's cStat.
#include "AutoridadeTeste.h"

#include "nfce/component/gov/nfcGovSoap.h"
#include "nfce/component/gov/nfcGovXml.h"
#include "nfce/component/nfcNFCeException.h"
#include "nfce/component/nfcNFCeUtils.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace nfc;
using namespace nfcteste;

namespace {

// Base of the actions and envelope namespaces expected below, which add "/wsdl/" and the service
// name to it.
const QString NS = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

// The answer to the note sent, with status `cStat`.
QString RetornoEnvio(const QString &chave, const QString &cStat, const QString &digVal)
{
    // The qualified name is needed: this three-argument function hides the shared one of the same
    // name, which takes the reason text as a fourth argument.
    return nfcteste::RetornoEnvio(chave, cStat, digVal, QStringLiteral("Resposta ") + cStat);
}

// Gives the tests a configured component, a signed note and a loopback authority. The note's key
// and digest are kept because the simulated replies must quote them for the component to match
// reply and note.
class EnvioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        // Comes before the signing below, which works with the settings made here.
        Configurar(c, pasta, autoridade);
        // The layout and the dictionary are set before EscreverNota writes the note from this data
        // set.
        ds.SetVersaoEsquema(pl_009);
        ds.SetXMLDicionario(Dicionario());
        nota = c.AssinarNota(EscreverNota(ds));
        chave = ChaveDoId(nota);
        digest = ExtrairTag(QStringLiteral("DigestValue"), nota);
    }
    // Path in the recipient folder. The bare key names the marker of a note sent and not yet
    // settled; "-nfce.xml", "-den.xml" and the prefix "Erro-" name the outcomes.
    QString Destinatario(const QString &nome) const { return pasta.filePath(QStringLiteral("XmlDestinatario/") + nome); }

    // Declared first, so destroyed last: the folder outlives the authority and the component that
    // use it.
    QTemporaryDir pasta;
    AutoridadeTeste autoridade;
    TnfcNFCe c;
    TnfcNFCeDataSets ds;
    QString nota, chave, digest;
};

} // namespace

// Follows an accepted note both ways: the request as the authority received it, then the file
// written from its reply. Statuses 100 and 150 must give the same result.
TEST_F(EnvioTest, NotaAutorizadaGravaArquivoDoDestinatario)
{
    for (const char *cStat : {"100", "150"}) {
        // Drops the requests of the previous pass, so that the count of one below holds for the
        // second status too.
        autoridade.Limpar();
        autoridade.Responder([&](const PedidoHttp &) { return RespostaSoap(RetornoEnvio(chave, QLatin1String(cStat), digest)); });
        QStringList gravados;
        // Set again in each pass because it captures that pass's list by reference.
        c.OnXmlDestinatario = [&](const QString &f) { gravados += f; };
        const QString resposta = c.EnviarNFSincrono(QStringLiteral("1"), nota);
        EXPECT_TRUE(resposta.startsWith(QStringLiteral("<nfeResultMsg"))) << resposta.toStdString();
        EXPECT_TRUE(resposta.contains(QStringLiteral("<cStat>") + QLatin1String(cStat)));

        const QList<PedidoHttp> pedidos = autoridade.Pedidos();
        ASSERT_EQ(pedidos.size(), 1);
        EXPECT_TRUE(pedidos.first().comCertificado);
        EXPECT_EQ(pedidos.first().caminho, QByteArray("/NfeRecepcao4"));
        // The action travels as a parameter of the content type, so the whole header value is
        // compared.
        EXPECT_EQ(pedidos.first().tipo, QByteArray("application/soap+xml;charset=UTF-8;action=\"") + NS.toUtf8() +
                                            "/wsdl/NfeAutorizacao4/nfeAutorizacaoLote\"");
        EXPECT_TRUE(pedidos.first().corpo.contains("<nfeDadosMsg xmlns=\"" + NS.toUtf8() + "/wsdl/NfeAutorizacao4\">"));
        const QString lote = PedidoDoEnvelope(pedidos.first().corpo);
        EXPECT_TRUE(lote.contains(QStringLiteral("<idLote>1</idLote><indSinc>1</indSinc>")));
        EXPECT_EQ(gov::ValidarEsquema(lote, EsquemaNFe400("enviNFe_v4.00.xsd")), QStringList());
        // Checked on what arrived, not on the note before sending: wrapping it in the batch and
        // the envelope must leave the signed content intact.
        EXPECT_EQ(VerificaAssinatura(lote, QStringLiteral("infNFe")), QString());

        // The marker was consumed by the recipient file, which holds the note
        // unchanged with its protocol.
        EXPECT_FALSE(QFileInfo::exists(Destinatario(chave)));
        const QString arquivo = Destinatario(chave + QStringLiteral("-nfce.xml"));
        EXPECT_EQ(gravados, QStringList{arquivo});
        const QString proc = Le(arquivo);
        EXPECT_EQ(gov::ValidarEsquema(proc, EsquemaNFe400("procNFe_v4.00.xsd")), QStringList()) << proc.toStdString();
        EXPECT_EQ(VerificaAssinatura(proc, QStringLiteral("infNFe")), QString());
        EXPECT_TRUE(c.ValidarArquivoXmlDestinatario(proc));
        // Removed so that the second pass cannot succeed on the file left by the first.
        QFile::remove(arquivo);
    }
}

// Tells apart two kinds of refusal. A denied note (110, 301, 302) is final and gets its own file
// with the protocol; a duplicate (204, 539) writes nothing, so a later consultation can still
// complete the note.
TEST_F(EnvioTest, RespostasSemProtocoloAceitoNaoGravamONotaDoDestinatario)
{
    struct Caso
    {
        const char *cStat;
        const char *arquivo; // empty: nothing written, the marker kept
    } casos[] = {{"110", "-den.xml"}, {"301", "-den.xml"}, {"302", "-den.xml"}, {"204", ""}, {"539", ""}};
    for (const Caso &caso : casos) {
        autoridade.Responder([&](const PedidoHttp &) { return RespostaSoap(RetornoEnvio(chave, QLatin1String(caso.cStat), digest)); });
        c.EnviarNFSincrono(QStringLiteral("1"), nota);
        const QStringList arquivos = QDir(pasta.filePath(QStringLiteral("XmlDestinatario"))).entryList(QDir::Files);
        if (*caso.arquivo) {
            EXPECT_EQ(arquivos, QStringList{chave + QLatin1String(caso.arquivo)}) << caso.cStat;
            EXPECT_EQ(gov::ValidarEsquema(Le(Destinatario(chave + QLatin1String(caso.arquivo))), EsquemaNFe400("procNFe_v4.00.xsd")),
                      QStringList());
        } else {
            // The marker is the file named by the key alone, with no extension.
            EXPECT_EQ(arquivos, QStringList{chave}) << caso.cStat;
        }
        // The folder is listed whole in each case, so a file left behind would break the next
        // comparison.
        for (const QString &a : arquivos)
            QFile::remove(Destinatario(a));
    }
}

// Status 100 is not enough: the digest in the protocol must be that of the note sent. Here
// "OUTRO=" comes back instead, and the folder ends with the error file alone, neither recipient
// file nor marker.
TEST_F(EnvioTest, DigestDiferenteGravaArquivoDeErro)
{
    autoridade.Responder([&](const PedidoHttp &) { return RespostaSoap(RetornoEnvio(chave, QStringLiteral("100"), QStringLiteral("OUTRO="))); });
    c.EnviarNFSincrono(QStringLiteral("1"), nota);
    EXPECT_EQ(QDir(pasta.filePath(QStringLiteral("XmlDestinatario"))).entryList(QDir::Files),
              QStringList{QStringLiteral("Erro-") + chave});
    EXPECT_EQ(Le(Destinatario(QStringLiteral("Erro-") + chave)),
              QStringLiteral("O digVal encontrado no Xml de Envio %1 difere do digVal de processamento OUTRO=").arg(digest));
}

// Covers the size limit and the refusals made before anything is sent. A batch over the limit is
// not refused by EnviarNFSincrono but goes compressed, through the Zip action and its own envelope
// element.
TEST_F(EnvioTest, LoteGrandeVaiCompactadoEDuasNotasSaoRecusadas)
{
    // A note of 820 items: over 600 000 characters against the default
    // limit of 500 KB.
    OpcoesNota grande;
    grande.itens = 820;
    const QString notaGrande = c.AssinarNota(EscreverNota(ds, grande));
    ASSERT_GT(notaGrande.size(), 600000);
    const QString chaveGrande = ChaveDoId(notaGrande);
    const QString digestGrande = ExtrairTag(QStringLiteral("DigestValue"), notaGrande);
    // The reply must quote the large note's key and digest; those of the fixture's note would not
    // match.
    autoridade.Responder([&](const PedidoHttp &) { return RespostaSoap(RetornoEnvio(chaveGrande, QStringLiteral("100"), digestGrande)); });
    // With this on, the large note must also pass the component's own schema check before it
    // leaves.
    c.ValidarEsquemaAntesEnvio = true;
    c.EnviarNFSincrono(QStringLiteral("1"), notaGrande);
    const PedidoHttp p = autoridade.Pedidos().value(0);
    EXPECT_TRUE(p.tipo.endsWith("/wsdl/NfeAutorizacao4/nfeAutorizacaoLoteZip\""));
    EXPECT_TRUE(p.corpo.contains("<nfeDadosMsgZip xmlns=\"" + NS.toUtf8() + "/wsdl/NfeAutorizacao4\">"));
    // The text of over 600 000 characters must arrive as a body under 200 000 bytes, which shows
    // that it really was compressed and not just labelled so.
    EXPECT_LT(p.corpo.size(), 200000);
    const QString lote = PedidoDoEnvelope(p.corpo);
    // PedidoDoEnvelope gives back the expanded batch, so the note can be compared character by
    // character.
    EXPECT_TRUE(lote.contains(notaGrande));
    EXPECT_TRUE(lote.contains(QStringLiteral("<indSinc>1</indSinc>")));
    EXPECT_EQ(gov::ValidarEsquema(lote, EsquemaNFe400("enviNFe_v4.00.xsd")), QStringList());
    EXPECT_EQ(gov::ValidarEsquema(Le(Destinatario(chaveGrande + QStringLiteral("-nfce.xml"))), EsquemaNFe400("procNFe_v4.00.xsd")),
              QStringList());

    try {
        // Called directly, the size check throws instead of compressing. The message counts a KB
        // as 1000: 600000 characters are reported as 600 KB, where 1024 would give about 586.
        c.ValidarTamanhoArquivoEnvio(QString(600000, QLatin1Char('x')));
        FAIL();
    } catch (const EnfcNFCeMaxSizeException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("O Lote de NFCes possui 600 KB ultrapassando o limite de 500 KB."));
    }

    try {
        // Two signed notes joined in one text: the synchronous service takes a single note per
        // batch.
        c.EnviarNFSincrono(QStringLiteral("1"), nota + nota);
        FAIL();
    } catch (const EnfcNFCeQuantidadeNotasEnviarSincronoException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("O lote de notas para envio síncrono deve conter somente uma NFCe"));
    }
    try {
        // The same note straight from EscreverNota, without passing through AssinarNota.
        c.EnviarNFSincrono(QStringLiteral("1"), EscreverNota(ds));
        FAIL();
    } catch (const EnfcSignatureException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("A nota não possui assinatura"));
    }
    // Still the one request of the large note: the refusals above happened before the transport.
    EXPECT_EQ(autoridade.Pedidos().size(), 1);
}

// Checks where the action and namespace of a request come from: the server list when it has the
// keys, otherwise defaults that depend on the layout version.
TEST_F(EnvioTest, AcoesENamespacesDaListaDeServidores)
{
    // Keys of the server list replace the defaults.
    Escreve(c.ArquivoServidoresHom,
            ListaServidores(autoridade, QStringLiteral("SoapActionStatus=urn:acao-status\nTargetNamespaceStatus=urn:ns-status\n")));
    // One reply serves both halves of the test; the second looks at the request alone.
    autoridade.Responder([](const PedidoHttp &) {
        return RespostaSoap(QStringLiteral("<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                                           "<verAplic>SP</verAplic><cStat>107</cStat><xMotivo>Servico em Operacao</xMotivo>"
                                           "<cUF>35</cUF><dhRecbto>2024-06-15T10:31:00-03:00</dhRecbto></retConsStatServ>"));
    });
    const QString resposta = c.StatusDoServico();
    EXPECT_TRUE(resposta.contains(QStringLiteral("<cStat>107</cStat>")));
    PedidoHttp p = autoridade.Pedidos().value(0);
    EXPECT_EQ(p.caminho, QByteArray("/NfeStatusServico4"));
    // The values of the list are used as written, with nothing added to them.
    EXPECT_TRUE(p.tipo.endsWith(";action=\"urn:acao-status\""));
    EXPECT_TRUE(p.corpo.contains("<nfeDadosMsg xmlns=\"urn:ns-status\"><consStatServ"));
    EXPECT_EQ(gov::ValidarEsquema(PedidoDoEnvelope(p.corpo), EsquemaNFe400("consStatServ_v4.00.xsd")), QStringList());

    // Version 3: the older services, the state in the header.
    autoridade.Limpar();
    // Writing the list again without the extra keys brings the defaults back. The component is not
    // configured anew, so it must take up the changed file by itself.
    Escreve(c.ArquivoServidoresHom, ListaServidores(autoridade));
    // Moves the same component to the 3.10 layout for the second half.
    c.SetVersaoManual(vm50b);
    c.StatusDoServico();
    p = autoridade.Pedidos().value(0);
    EXPECT_EQ(p.caminho, QByteArray("/NfeStatusServico3"));
    // The numbers differ on purpose: the address asked is NfeStatusServico3, while the action and
    // namespace are those of NfeStatusServico2.
    EXPECT_TRUE(p.tipo.endsWith(";action=\"" + NS.toUtf8() + "/wsdl/NfeStatusServico2/nfeStatusServicoNF2\""));
    EXPECT_TRUE(p.corpo.contains("<nfeCabecMsg xmlns=\"" + NS.toUtf8() + "/wsdl/NfeStatusServico2\"><cUF>35</cUF>"));
    EXPECT_TRUE(p.corpo.contains("versao=\"3.10\"><tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ>"));
}

// Shows how a note left pending is completed: a send answered with 204 keeps the marker, and a
// later consultation that finds the note authorised writes the recipient file and removes the
// marker.
TEST_F(EnvioTest, ConsultaDaNotaGravaOArquivoQuandoHaMarcador)
{
    autoridade.Responder([&](const PedidoHttp &) { return RespostaSoap(RetornoEnvio(chave, QStringLiteral("204"), digest)); });
    c.EnviarNFSincrono(QStringLiteral("1"), nota); // 204: nothing written, the marker stays
    ASSERT_TRUE(QFileInfo::exists(Destinatario(chave)));

    autoridade.Limpar();
    autoridade.Responder([&](const PedidoHttp &) {
        // Status 100 appears twice, for the consultation and inside the protocol. The protocol
        // also carries the digest of the note sent, as in a reply to a send.
        return RespostaSoap(QStringLiteral("<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                                           "<verAplic>SP</verAplic><cStat>100</cStat><xMotivo>Autorizado</xMotivo><cUF>35</cUF>"
                                           "<dhRecbto>2024-06-15T10:40:00-03:00</dhRecbto><chNFe>%1</chNFe><protNFe versao=\"4.00\">"
                                           "<infProt><tpAmb>2</tpAmb><verAplic>SP</verAplic><chNFe>%1</chNFe>"
                                           "<dhRecbto>2024-06-15T10:31:00-03:00</dhRecbto><nProt>135240000000001</nProt>"
                                           "<digVal>%2</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
                                           "</infProt></protNFe></retConsSitNFe>")
                               .arg(chave, digest));
    });
    // Only the key is passed, yet the file checked below is valid as procNFe, which takes the note
    // and its protocol together.
    const QString resposta = c.ConsultarNF(chave);
    EXPECT_TRUE(resposta.contains(QStringLiteral("<retConsSitNFe")));
    const PedidoHttp p = autoridade.Pedidos().value(0);
    EXPECT_TRUE(p.tipo.endsWith(";action=\"" + NS.toUtf8() + "/wsdl/NfeConsulta4/nfceConsultaNF4\""));
    EXPECT_EQ(gov::ValidarEsquema(PedidoDoEnvelope(p.corpo), EsquemaNFe400("consSitNFe_v4.00.xsd")), QStringList());
    EXPECT_EQ(gov::ValidarEsquema(Le(Destinatario(chave + QStringLiteral("-nfce.xml"))), EsquemaNFe400("procNFe_v4.00.xsd")),
              QStringList());
    EXPECT_FALSE(QFileInfo::exists(Destinatario(chave)));

    try {
        // A key with accented letters is refused as a bad parameter, before the consultation is
        // made.
        c.ConsultarNF(QStringLiteral("3524061234567800019565001000000123ção"));
        FAIL();
    } catch (const EnfcNFCeCheckParamsException &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("ID da Nota não pode conter acentos: ")));
    }
}

// Failures surface as exceptions and never as an empty reply: a plain runtime_error from
// ChamarSoap12, the component's own types from its methods.
TEST_F(EnvioTest, FalhasDoTransporteChegamAoChamador)
{
    // Without the client certificate the authority refuses the handshake.
    gov::ConfiguracaoHttp cfg;
    // The server is trusted here, so the missing client certificate is the one thing wrong.
    cfg.arquivoAutoridades = Dados("servidor_teste.pem");
    EXPECT_THROW(gov::ChamarSoap12(cfg, autoridade.Endereco(QStringLiteral("NfeStatusServico4")), QStringLiteral("<a/>"), {}),
                 std::runtime_error);
    // A server whose certificate the installation does not trust.
    cfg.certificadoPfx = Dados("certificado_teste.pfx");
    cfg.senhaCertificado = QStringLiteral("teste1234");
    // Now the client certificate is given and the authority file is the wrong one, which makes the
    // client side refuse.
    cfg.arquivoAutoridades = Dados("certificado_teste.pem");
    EXPECT_THROW(gov::ChamarSoap12(cfg, autoridade.Endereco(QStringLiteral("x")), QStringLiteral("<a/>"), {}), std::runtime_error);
    // The same port addressed by plain http instead of https fails as well.
    EXPECT_THROW(gov::ChamarSoap12(cfg, QStringLiteral("http://127.0.0.1:%1/x").arg(autoridade.porta), QStringLiteral("<a/>"), {}),
                 std::runtime_error);
    // The three calls broke off before the authority could record a request.
    EXPECT_TRUE(autoridade.Pedidos().isEmpty());

    // An empty certificate path is reported as a certificate error, not as a communication
    // failure.
    c.CaminhoCertificado.clear();
    EXPECT_THROW(c.StatusDoServico(), EnfcCertStoreException);
    c.CaminhoCertificado = Dados("certificado_teste.pfx");
    try {
        // The certificate is back and only the trust is wrong, so the transport error arrives
        // wrapped: the consultation's own text first, then the cause with the address.
        c.ArquivoAutoridades = Dados("certificado_teste.pem");
        c.ConsultarNF(chave);
        FAIL();
    } catch (const EnfcNFCeConsultaException &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erro ao enviar pedido de consulta: Falha na comunicação com https://")))
            << e.Message().toStdString();
    }
}

// DesembrulharResposta turns a SOAP reply into the text callers read. It is static, so no
// configured component is needed.
TEST(Resposta, DesembrulharPeloCorpoDoEnvelope)
{
    const QString ret = QStringLiteral("<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><cStat>107</cStat></retConsStatServ>");
    // The content of the envelope's body comes out inside an nfeResultMsg of one fixed namespace,
    // whichever service answered.
    EXPECT_EQ(TnfcNFCe::DesembrulharResposta(QString::fromUtf8(RespostaSoap(ret))),
              QStringLiteral("<nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/resultado\">") + ret + QStringLiteral("</nfeResultMsg>"));
    // A reply without an envelope comes back unchanged, whether it is XML or, as in the next
    // check, plain text.
    EXPECT_EQ(TnfcNFCe::DesembrulharResposta(ret), ret);
    EXPECT_EQ(TnfcNFCe::DesembrulharResposta(QStringLiteral("texto qualquer")), QStringLiteral("texto qualquer"));
    const QString inut = QStringLiteral("<retInutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><x/></retInutNFe>");
    // The voiding reply is the exception: it is returned bare, without the nfeResultMsg around it.
    EXPECT_EQ(TnfcNFCe::DesembrulharResposta(QString::fromUtf8(RespostaSoap(inut))), inut);
}
