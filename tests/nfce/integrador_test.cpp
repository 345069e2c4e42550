// The Integrador's folder exchange, with a responder thread playing the
// Integrador: the document dropped into the input folder, the answer of the
// session picked from the output folder (others left), at least four
// readings, and the decoding of its seventh field.
#include "AutoridadeTeste.h"

#include "nfce/component/gov/nfcGov.h"
#include "nfce/component/gov/nfcGovXml.h"
#include "nfce/component/nfcNFCeException.h"
#include "nfce/component/nfcNFCeUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

using namespace nfc;
using namespace nfcteste;

namespace {

// The session is put in first and the content last, so a percent sign in the content is not taken
// for a placeholder. The content goes in unescaped and must hold no markup.
QString Resposta(int sessao, const QString &conteudo)
{
    return QStringLiteral("<?xml version=\"1.0\"?><Integrador><Identificador><Valor>%1</Valor></Identificador>"
                          "<Resposta><retorno>%2</retorno></Resposta></Integrador>")
        .arg(sessao)
        .arg(conteudo);
}

// The fields of the Integrador's answer: the authority's reply in the seventh.
QString Campos(int sessao, const QString &retorno)
{
    // Base64 keeps the tags of the reply out of the surrounding XML and leaves no bar in it that
    // would shift the fields.
    return QStringLiteral("1|%1|0|0|0|0|%2").arg(sessao).arg(gov::Base64(retorno.toUtf8()));
}

// Sets up a component with the exchange switched on, two empty folders and session 123456. A test
// that needs answers starts the responder thread through Atender; the others put files in the
// output folder themselves.
class IntegradorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        Configurar(c, pasta, autoridade);
        entrada = pasta.filePath(QStringLiteral("entrada"));
        saida = pasta.filePath(QStringLiteral("saida"));
        QDir().mkpath(entrada);
        QDir().mkpath(saida);
        c.Integrador.NumeroSessao = 123456;
        c.Integrador.SetDiretorioEntrada(entrada);
        c.Integrador.SetDiretorioSaida(saida);
        c.Integrador.Ativar = true;
        // A few milliseconds between readings keep the tests short, also when all the readings
        // find nothing.
        c.PausaIntegradorMs = 5;
    }
    void TearDown() override
    {
        // The thread uses the folders and the flag of this object, so it must end before they are
        // destroyed. Destroying a std::thread that is still joinable would also end the whole
        // program.
        parar = true;
        // A test that never called Atender has no thread, and joining it would throw.
        if (integrador.joinable())
            integrador.join();
    }
    // Answers each document of the input folder with `responder`(document).
    void Atender(std::function<QString(const QString &)> responder)
    {
        // The responder is copied into the thread, since the parameter is gone once Atender
        // returns.
        integrador = std::thread([this, responder] {
            while (!parar) {
                for (const QString &f : QDir(entrada).entryList(QDir::Files)) {
                    const QString doc = Le(entrada + QLatin1Char('/') + f);
                    // The document is removed before the answer is written, so the next pass over
                    // the folder does not answer it a second time.
                    QFile::remove(entrada + QLatin1Char('/') + f);
                    Escreve(saida + QStringLiteral("/resp-") + f, responder(doc));
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    QTemporaryDir pasta;
    AutoridadeTeste autoridade;
    TnfcNFCe c;
    QString entrada, saida;
    std::thread integrador;
    // Written by the test's thread and read by the responder's, hence atomic.
    std::atomic<bool> parar{false};
};

} // namespace

// Nobody answers in the first exchange, so it runs to its error. The second finds an answer
// already waiting.
TEST_F(IntegradorTest, SemRespostaQuatroLeiturasEOutraSessaoFica)
{
    // With no time allowed the exchange still reads the folder four times before it gives up,
    // which is the count checked below.
    c.Integrador.TimeOut = 0;
    // An answer of another session, to be read and passed over. It must survive both exchanges,
    // because its own requester still has to find it.
    Escreve(saida + QStringLiteral("/outra.xml"), Resposta(999999, QStringLiteral("1|999999|x")));
    try {
        c.TrocarComIntegrador(QStringLiteral("<doc/>"));
        FAIL();
    } catch (const EnfcNFCeIntegradorException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Ocorreu um problema ao comunicar com Integrador: Não obteve retorno do Integrador, "
                                              "verifique se o mesmo está executando na máquina ou se as propriedades "
                                              "DiretorioEntrada e DiretorioSaida foram configurados corretamente."));
    }
    EXPECT_EQ(c.UltimasPassagensIntegrador, 4);
    EXPECT_TRUE(QFileInfo::exists(saida + QStringLiteral("/outra.xml")));
    const QStringList deixados = QDir(entrada).entryList(QDir::Files);
    // With no responder running the request stays in the input folder, where its name, ending in
    // the session number, and its unchanged content can be checked.
    ASSERT_EQ(deixados.size(), 1);
    EXPECT_TRUE(deixados.first().endsWith(QStringLiteral("_123456.xml")));
    EXPECT_EQ(Le(entrada + QLatin1Char('/') + deixados.first()), QStringLiteral("<doc/>"));

    // The session's answer is taken and moved to the log folder.
    Escreve(saida + QStringLiteral("/minha.xml"), Resposta(123456, QStringLiteral("1|123456|ok")));
    // Just the text of the retorno element comes back, not the answer's envelope.
    EXPECT_EQ(c.TrocarComIntegrador(QStringLiteral("<doc/>")), QStringLiteral("1|123456|ok"));
    EXPECT_FALSE(QFileInfo::exists(saida + QStringLiteral("/minha.xml")));
    EXPECT_TRUE(QFileInfo::exists(c.PastaLog() + QStringLiteral("minha.xml")));
    EXPECT_TRUE(QFileInfo::exists(saida + QStringLiteral("/outra.xml")));
}

TEST_F(IntegradorTest, PastasVaziasRecusadasAntesDeGravar)
{
    // Replaces the fixture's settings as a whole, so the output folder is empty while the input
    // folder is valid. One missing folder is enough for a refusal, and the message ends right
    // after its label because the value is empty.
    TnfcIntegrador semPastas;
    semPastas.Ativar = true;
    semPastas.NumeroSessao = 1;
    semPastas.SetDiretorioEntrada(entrada);
    c.Integrador = semPastas;
    try {
        c.TrocarComIntegrador(QStringLiteral("<doc/>"));
        FAIL();
    } catch (const EnfcNFCeCheckParamsException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("As propriedades \"DiretorioEntrada\" ou \"DiretorioSaida\" não podem ser vazias se "
                                              "a propriedade \"Ativar\" estiver configurada como verdadeiro. DiretorioEntrada: ") +
                                   entrada + QStringLiteral(" DiretorioSaida: "));
    }
    // The check comes before the document is written: a request dropped here would be picked up
    // although its answer could never be read.
    EXPECT_TRUE(QDir(entrada).entryList(QDir::Files).isEmpty());
}

TEST_F(IntegradorTest, DecodificacaoDoSetimoCampo)
{
    // The line feed between the two elements comes back as a carriage return and line feed, while
    // the accented text passes through Base64 unchanged.
    const QString ret = QStringLiteral("<retConsStatServ><cStat>107</cStat>\n<xMotivo>Serviço em operação</xMotivo></retConsStatServ>");
    EXPECT_EQ(c.DecodificarRespostaIntegrador(Campos(1, ret)),
              QStringLiteral("<retConsStatServ><cStat>107</cStat>\r\n<xMotivo>Serviço em operação</xMotivo></retConsStatServ>"));
    // Six fields mean there is no seventh to decode, so the text is returned as it came.
    EXPECT_EQ(c.DecodificarRespostaIntegrador(QStringLiteral("1|2|3|4|5|6")), QStringLiteral("1|2|3|4|5|6"));
    try {
        // A seventh field that is plain text is reported as an error and quoted. Its line break is
        // dropped and the space after it kept, which gives "Internal Server Error" on one line.
        c.DecodificarRespostaIntegrador(QStringLiteral("1|2|3|4|5|6|Internal Server\r\n Error"));
        FAIL();
    } catch (const EnfcNFCeIntegradorException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Integrador não respondeu corretamente, resposta: Internal Server Error"));
    }
}

TEST_F(IntegradorTest, EnvioPeloIntegradorGravaArquivoDoDestinatario)
{
    TnfcNFCeDataSets ds;
    ds.SetVersaoEsquema(pl_009);
    ds.SetXMLDicionario(Dicionario());
    // The note is signed first because the key and digest for the simulated protocol are taken
    // from the signed text. With other values the protocol would not belong to this note.
    const QString nota = c.AssinarNota(EscreverNota(ds));
    const QString chave = ChaveDoId(nota);
    const QString digest = ExtrairTag(QStringLiteral("DigestValue"), nota);
    QString documento;
    c.Integrador.TimeOut = 10;
    // Runs on the responder's thread. The document is stored before the answer is returned, and
    // the sending call ends after that answer is read, so the checks below see the stored text.
    Atender([&](const QString &doc) {
        documento = doc;
        const QString retorno = QString::fromUtf8(RespostaSoap(
            QStringLiteral("<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>CE</verAplic>"
                           "<cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF><dhRecbto>2024-06-15T10:31:00-03:00</dhRecbto>"
                           "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>CE</verAplic><chNFe>%1</chNFe>"
                           "<dhRecbto>2024-06-15T10:31:00-03:00</dhRecbto><nProt>123240000000001</nProt><digVal>%2</digVal>"
                           "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></retEnviNFe>")
                .arg(chave, digest)));
        return Resposta(123456, Campos(123456, retorno));
    });
    const QString resposta = c.EnviarNFSincrono(QStringLiteral("1"), nota);
    EXPECT_TRUE(resposta.contains(QStringLiteral("<cStat>100</cStat>")));
    // With the exchange active the request goes through the folders alone, and the simulated
    // authority receives nothing.
    EXPECT_TRUE(autoridade.Pedidos().isEmpty());

    const QStringList v = gov::ValoresPorCaminho(documento, {QStringLiteral("Integrador/Identificador/Valor"),
                                                             QStringLiteral("Integrador/Componente/Metodo/@Nome")});
    // The values come back in the order of the paths asked for, here the session and then the
    // method name.
    EXPECT_EQ(v, (QStringList{QStringLiteral("123456"), QStringLiteral("HNfeAutorizacaoLote12")}));
    EXPECT_TRUE(documento.contains(QStringLiteral("<Valor>20240615103000</Valor>")));
    EXPECT_TRUE(documento.contains(QStringLiteral("<Valor>") + chave + QStringLiteral("</Valor>")));
    EXPECT_TRUE(documento.contains(QStringLiteral("<Valor>40.00</Valor>")));

    // The recipient's file joins the note and the protocol. It must match the schema of the
    // processed note, and the signature must still verify, so the signed part may not be altered
    // when it is placed inside.
    const QString proc = Le(c.PastaXmlDestinatario() + chave + QStringLiteral("-nfce.xml"));
    EXPECT_EQ(gov::ValidarEsquema(proc, EsquemaNFe400("procNFe_v4.00.xsd")), QStringList()) << proc.toStdString();
    EXPECT_EQ(VerificaAssinatura(proc, QStringLiteral("infNFe")), QString());
}

TEST_F(IntegradorTest, CancelamentoEInutilizacaoPeloIntegrador)
{
    c.Integrador.TimeOut = 10;
    QString documento, retorno;
    // Both operations share this responder, which reads `retorno` when a document arrives. Each
    // reply must therefore be set before the call that will receive it.
    Atender([&](const QString &doc) {
        documento = doc;
        return Resposta(123456, Campos(123456, QString::fromUtf8(RespostaSoap(retorno))));
    });
    const QStringList caminhos = {QStringLiteral("Integrador/Componente/Metodo/@Nome"),
                                  QStringLiteral("Integrador/Identificador/Valor")};

    retorno = RetornoEvento(QStringLiteral("135"));
    c.CancelarNF(kChaveTeste, QStringLiteral("135240000000001"), QStringLiteral("Venda cancelada a pedido"), {}, 1);
    EXPECT_EQ(gov::ValoresPorCaminho(documento, caminhos),
              (QStringList{QStringLiteral("HnfceCancelamentoSefaz"), QStringLiteral("123456")}));
    EXPECT_TRUE(documento.contains(QStringLiteral("<Nome>cUF</Nome><Valor>35</Valor>")));
    // The cancellation travels as plain XML inside the value, unlike the voiding below, whose
    // envelope is encoded.
    EXPECT_TRUE(documento.contains(QStringLiteral("<Valor><envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\">")));
    const QString canc = Le(c.PastaXmlDestinatario() + kChaveTeste + QStringLiteral("-caneve.xml"));
    EXPECT_EQ(gov::ValidarEsquema(canc, EsquemaNFe400("procEventoCancNFe_v1.00.xsd")), QStringList()) << canc.toStdString();

    retorno = RetornoInutilizacao(QStringLiteral("102"));
    // Changed after the cancellation, so the first half runs with the environment left by
    // Configurar.
    c.Ambiente = akProducao;
    const QString resposta = c.InutilizarNF({}, QStringLiteral("24"), c.CNPJ, QStringLiteral("65"), QStringLiteral("1"),
                                            QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("Numeracao pulada no caixa"));
    EXPECT_TRUE(resposta.startsWith(QStringLiteral("<retInutNFe")));
    // State 35, year 24, the 14-digit CNPJ, model 65, series 001 and the range 000000010 to
    // 000000020: 41 digits. The series and numbers passed as 1, 10 and 20 are filled with zeros.
    const QString id = QStringLiteral("35241234567800019565001000000010000000020");
    EXPECT_EQ(gov::ValoresPorCaminho(documento, caminhos), (QStringList{QStringLiteral("NfeInutilizacao2Soap12"), QStringLiteral("123456")}));
    EXPECT_TRUE(documento.contains(QStringLiteral("<Nome>chave</Nome><Valor>") + id + QStringLiteral("</Valor>")));
    EXPECT_TRUE(documento.contains(QStringLiteral("<Nome>valor</Nome><Valor>0.00</Valor>")));
    // The envelope travels in Base64: the signed request inside it.
    const auto dados = QRegularExpression(QStringLiteral("<Nome>dados</Nome><Valor>([^<]+)</Valor>")).match(documento);
    // Base64 holds no angle bracket, so the pattern above captures the whole value up to its
    // closing tag.
    const QString envelope = QString::fromUtf8(gov::DeBase64(dados.captured(1)));
    EXPECT_TRUE(envelope.contains(QStringLiteral("<soap12:Body><nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NfeInutilizacao4\">"
                                                 "<inutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infInut Id=\"ID") + id))
        << envelope.toStdString();
    const QString inut = Le(c.PastaXmlDestinatario() + id + QStringLiteral("-inut.xml"));
    EXPECT_EQ(gov::ValidarEsquema(inut, EsquemaNFe400("procInutNFe_v4.00.xsd")), QStringList()) << inut.toStdString();
    // the decoded answer of the exchange is logged as "ret-inu", the voiding's reply as "inu"
    const QString chaveLog = QStringLiteral("24") + c.CNPJ + QStringLiteral("65") + QStringLiteral("11020");
    // The log name uses the values as passed, without the state and without zeros: series 1, first
    // 10 and last 20 give 11020, unlike the padded identifier above.
    for (const char *tipo : {"-ret-inu-nfce.xml", "-inu-nfce.xml"}) {
        // The wildcard covers the changing start of the name. The key stands right before the
        // type, so the pattern for "-inu" does not also match the "-ret-inu" log, and each must be
        // found exactly once.
        const QStringList logs = QDir(c.PastaLog()).entryList({QStringLiteral("*-") + chaveLog + QLatin1String(tipo)});
        ASSERT_EQ(logs.size(), 1) << tipo;
        EXPECT_TRUE(Le(c.PastaLog() + logs.first()).startsWith(QStringLiteral("<retInutNFe"))) << tipo;
    }
}
