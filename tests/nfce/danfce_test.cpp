// The DANFCE component: settings from the parameter text, the layout by the
// note's print format, the QR code content, and the printed roll itself:
// signed notes printed to PDF, their texts read back and their QR picture
// decoded to the note's own qrCode.
#include "NotaTeste.h"
#include "VerificaTeste.h"

#include "nfce/component/gov/nfcGovXml.h"
#include "nfce/component/nfcNFCeAssinatura.h"
#include "nfce/component/nfcNFCeDanfce.h"
#include "nfce/component/nfcNFCeException.h"
#include "nfce/component/nfcNFCeUtils.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace nfc;
using namespace nfcteste;

namespace {

// Written by SetUp into the servers file as the address for looking a note up by its key.
const QString kChaveHom = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/consulta");

QString Modelo(const char *nome) { return Fonte(QStringLiteral("nfce/component/Templates/vm60/Danfce/") + QLatin1String(nome)); }

// The program's output (its error output left aside).
QString Executa(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    // There is no time limit. The wait also fails when the program could not be started, and the
    // text returned then shows up in the failed comparison of the caller. The exit code is not
    // looked at.
    if (!p.waitForFinished(-1))
        return QStringLiteral("%1 não terminou").arg(programa);
    return QString::fromUtf8(p.readAll());
}

// The protocol takes its environment from the signed note, so a production note gets a production
// protocol. The result opens with an XML declaration, which has to go before it can be nested in
// another document.
QString Protocolada(const QString &assinada, const char *cStat = "100")
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") +
           assinada +
           QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>%3</tpAmb><verAplic>SP_NFCE_1.0</verAplic>"
                          "<chNFe>%1</chNFe><dhRecbto>2024-06-15T10:30:05-03:00</dhRecbto>"
                          "<nProt>135240000012345</nProt><digVal>AAAA</digVal><cStat>%2</cStat>"
                          "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>")
               .arg(ChaveDoId(assinada), QLatin1String(cStat), ExtrairTag(QStringLiteral("tpAmb"), assinada));
}

// Signs notes with one object and prints them with another, both set up for the same state, CSC
// and addresses. The viewer stores what would be shown in visto.
class DanfceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        // The sections and keys the component looks up: the QR address by state and manual
        // version, the consultation address by state alone.
        const QString servidores =
            QStringLiteral("[URLQRCODE]\nSP_6.0=%1\n[URLCONSULTACHAVE]\nSP=%2\n").arg(kQrHom, kChaveHom);
        Escreve(pasta.filePath(QStringLiteral("hom.ini")), servidores);
        // A reference to the signer's own settings: what is written here takes effect without
        // being handed back, and the tests change Ambiente in the same way.
        TnfcParametrosAssinatura &p = assinatura.Parametros();
        p.UF = QStringLiteral("SP");
        p.DiretorioTemplates = Fonte(QStringLiteral("nfce/component/Templates/vm60"));
        p.ArquivoServidoresHom = pasta.filePath(QStringLiteral("hom.ini"));
        // One file serves both environments, so a production note also gets these test addresses.
        p.ArquivoServidoresProd = p.ArquivoServidoresHom;
        p.CaminhoCertificado = Dados("certificado_teste.pfx");
        p.SenhaCertificado = QStringLiteral("teste1234");
        // The CSC and its id go into the QR code. Parametros gives the same pair to the printing
        // side, and the two must stay equal for the printed code to match the signed one.
        p.DanfceSettings.TokenNFCe = kCsc;
        p.DanfceSettings.IdTokenNFCe = QStringLiteral("000001");
        p.DiretorioLogErro = pasta.path();
        danfce.DiretorioLogErro = pasta.path();
        TnfcNFCeDanfce::DefinirVisualizador([this](const RelDocumento &doc, const QString &) { visto = doc; });
    }
    // The viewer belongs to the class and captures the fixture, so it is removed before the
    // fixture goes.
    void TearDown() override { TnfcNFCeDanfce::DefinirVisualizador({}); }

    QString Assinada(const OpcoesNota &o = {})
    {
        TnfcNFCeDataSets ds;
        ds.SetVersaoEsquema(pl_009);
        ds.SetXMLDicionario(Dicionario());
        return assinatura.AssinarNota(EscreverNota(ds, o));
    }
    // The settings as the text the component reads, one name=value per CRLF line. Extra lines are
    // added after arg has run, so percent signs in them are not touched; they should bring their
    // own CRLF.
    QString Parametros(const QString &extra = {}) const
    {
        return QStringLiteral("VersaoManual=6.0\r\nModeloDanfce=%1\r\nModeloDanfceMensagemEletronica=%2\r\n"
                              "URLSefazHom=%3\r\nURLSefazProd=%3\r\nTokenNFCe=%4\r\nIdTokenNFCe=000001\r\n")
                   .arg(Modelo("DanfceNormal.txt"), Modelo("DanfceMensagemEletronica.txt"), kQrHom, kCsc) +
               extra;
    }
    QString Falha()
    {
        try {
            danfce.Visualizar();
        } catch (const EnfcException &e) {
            return e.Message();
        }
        return {};
    }

    QTemporaryDir pasta;
    TnfcAssinaturaNFCe assinatura;
    TnfcNFCeDanfce danfce;
    RelDocumento visto;
};

} // namespace

TEST_F(DanfceTest, ModeloPeloFormatoDeImpressao)
{
    const QString nota = Protocolada(Assinada());
    struct Caso
    {
        const char *de, *para;
        const char *modelo;
        const char *erro;
    };
    // Each case swaps the note's tpImp: 4 and a missing element both give the normal layout, 5 the
    // electronic message, and 2 is refused. The first case replaces the text with itself and so
    // leaves the note unchanged.
    const Caso casos[] = {
        {"<tpImp>4</tpImp>", "<tpImp>4</tpImp>", "DanfceNormal.txt", ""},
        {"<tpImp>4</tpImp>", "", "DanfceNormal.txt", ""},
        {"<tpImp>4</tpImp>", "<tpImp>5</tpImp>", "DanfceMensagemEletronica.txt", ""},
        {"<tpImp>4</tpImp>", "<tpImp>2</tpImp>", "",
         "Formato de DANFCE desconhecido [Utilizar: 4 - Normal ou 5 - Mensagem Eletrônica]"},
    };
    for (const Caso &c : casos) {
        // The cases edit a note that is already signed, so they run with the business checks
        // turned off.
        danfce.SetParams(Parametros(QStringLiteral("ValidarRegrasNegocio=False\r\n")));
        danfce.SetXML(QString(nota).replace(QLatin1String(c.de), QLatin1String(c.para)));
        EXPECT_EQ(Falha(), QString::fromUtf8(c.erro)) << c.para;
        // The refused case has an empty name here, there being no layout to compare.
        if (*c.modelo) {
            EXPECT_EQ(QFileInfo(danfce.Impressao().ArquivoModelo).fileName(), QLatin1String(c.modelo));
        }
    }
    danfce.SetXML(nota);
    // Renames the key so that the normal layout is not given. The equals sign is part of the
    // search, which leaves ModeloDanfceMensagemEletronica alone. The empty quotes in the message
    // are the missing path.
    danfce.SetParams(Parametros().replace(QStringLiteral("ModeloDanfce="), QStringLiteral("ModeloDanfceAntigo=")));
    EXPECT_EQ(Falha(), QStringLiteral("Arquivo \"\" não encontrado."));
    danfce.SetXML({});
    danfce.SetParams(Parametros());
    EXPECT_EQ(Falha(), QStringLiteral("XML para impressão da Danfce está vazio."));
}

TEST_F(DanfceTest, VersaoDoQrCodeEUmParDeLinhasBarcode)
{
    const QString nota = Protocolada(Assinada());
    danfce.SetXML(nota);
    // ModeloQrCode=100 asks for the older QR text, recognised by its named arguments (?chNFe=)
    // where the newer one has ?p=.
    danfce.SetParams(Parametros(QStringLiteral("ParamsAvancados=QRCodeLateral=1;ModeloQrCode=100\r\n")));
    danfce.Visualizar();
    EXPECT_TRUE(danfce.Params().contains(QStringLiteral("Barcode=") + kQrHom + QStringLiteral("?chNFe=")));
    danfce.Visualizar(); // the same parameter text again
    // Printing twice must replace the lines and not add a second pair. The two counts do not mix,
    // because "Barcode=" is not found inside "Barcode2=".
    EXPECT_EQ(danfce.Params().count(QStringLiteral("Barcode=")), 1);
    EXPECT_EQ(danfce.Params().count(QStringLiteral("Barcode2=")), 1);

    // ModeloQrCode is not given here, so the version follows from the manual alone.
    danfce.SetParams(Parametros().replace(QStringLiteral("VersaoManual=6.0"), QStringLiteral("VersaoManual=5.0b")));
    danfce.Visualizar();
    EXPECT_TRUE(danfce.Params().contains(QStringLiteral("&nVersao=100&"))); // vm50: always version 100

    danfce.SetParams(Parametros());
    danfce.Visualizar();
    // The qrCode element holds a CDATA section: mid(9) drops its opening of nine characters and
    // chopped(3) the closing three. The printed content must be the signed one, character for
    // character.
    EXPECT_TRUE(danfce.Params().contains(QStringLiteral("Barcode=") + ExtrairTag(QStringLiteral("qrCode"), nota).mid(9).chopped(3)));
    // The data the layouts read carry the same content.
    EXPECT_TRUE(danfce.Impressao().DadosRelatorio.contains(QStringLiteral("\"URLQRCode\"")));
}

// A document of two notes: each note's page carries its own QR code, the QR
// lines of the parameters the last note's.
TEST_F(DanfceTest, CadaNotaComSeuQrCode)
{
    QStringList notas, qrs;
    for (int nNF : {301, 302}) {
        OpcoesNota o;
        o.nNF = nNF;
        const QString assinada = Assinada(o);
        qrs << ExtrairTag(QStringLiteral("qrCode"), assinada).mid(9).chopped(3);
        // A declaration is allowed only at the very start of a document, so each note loses its
        // own before going into the common root.
        notas << RemoverDeclaracaoXml(Protocolada(assinada));
    }
    danfce.SetXML(QStringLiteral("<lote>") + notas.join(QString()) + QStringLiteral("</lote>"));
    danfce.SetParams(Parametros());
    // The first two steps of printing, called by hand to look at the tables without a layout. The
    // parameters come first, as the data are prepared from them.
    danfce.AplicarParametros();
    danfce.PrepararDados();
    const TnfcDanfceTabela &t = danfce.Dados().Tabela(QStringLiteral("Dados"));
    ASSERT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(t.Valor(0, QStringLiteral("URLQRCode")), qrs[0]);
    EXPECT_EQ(t.Valor(1, QStringLiteral("URLQRCode")), qrs[1]);
    // Were the two codes equal, the checks above would pass even with one code used for both
    // notes.
    EXPECT_NE(qrs[0], qrs[1]);
    EXPECT_TRUE(danfce.Params().contains(QStringLiteral("Barcode=") + qrs[1]));
}

// The fixtures printed to PDF: each note signed, taken by the schema and its
// signature verified by xmlsec1; each page's texts and its QR picture.
TEST_F(DanfceTest, PdfDoDanfceComTextosEQrCode)
{
    // One printed note: options for writing it, extra parameters, and the texts that must and must
    // not appear. Cases that leave out the last members search for no absent text and run in the
    // test environment.
    struct Caso
    {
        const char *nome;
        OpcoesNota opcoes;
        QString extra;
        QStringList textos;
        QStringList ausentes = {};
        TAmbienteKind ambiente = akHomologacao;
    };
    const QString homologacao = QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
    std::vector<Caso> casos;
    casos.push_back({"produção", {}, {}, {"DANFE NFC-e - Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica",
                                        "CONSUMIDOR NÃO IDENTIFICADO", "Protocolo de autorização: 135240000012345",
                                        "CAMISETA 1"},
                     {homologacao, "EMITIDA EM CONTINGÊNCIA", "NOTA CANCELADA"}, akProducao});
    // The environment is set twice, in the note's tpAmb by this callback and in the signer by the
    // case's ambiente. Both must say production, as the QR check compares the code's environment
    // field with the second.
    casos.back().opcoes.nota = [](TnfcNFCeDataSets &ds) { Define(ds, "tpAmb_B24", QStringLiteral("1")); };
    casos.push_back({"homologação", {}, {}, {"DANFE NFC-e - Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica",
                                          homologacao, "CONSUMIDOR NÃO IDENTIFICADO",
                                          "Protocolo de autorização: 135240000012345"},
                     {"EMITIDA EM CONTINGÊNCIA", "NOTA CANCELADA"}});
    casos.push_back({"contingência", {}, {}, {"EMITIDA EM CONTINGÊNCIA", "Sem conexao com Internet."}, {"NOTA CANCELADA"}});
    // Emission type 9 is the off line contingency, which changes three things below: no protocol,
    // a longer QR text and the notice on the page.
    casos.back().opcoes.tpEmis = QStringLiteral("9");
    // The band comes from the parameter alone; the note itself is an ordinary authorised one.
    casos.push_back({"cancelada", {}, QStringLiteral("ImprimirTarjaCancelada=1\r\n"), {"NOTA CANCELADA"}});
    for (std::size_t i = 0; i < casos.size(); ++i) {
        Caso &c = casos[i];
        SCOPED_TRACE(c.nome);
        c.opcoes.nNF = 500 + int(i);
        // Must come before Assinada, since signing also writes the QR code.
        assinatura.Parametros().Ambiente = c.ambiente;
        const QString assinada = Assinada(c.opcoes);
        const QString pdf = pasta.filePath(QStringLiteral("danfce%1.pdf").arg(i));
        const bool contingencia = c.opcoes.tpEmis == QLatin1String("9");
        // An off line note is printed before it has been authorised, so it goes in bare.
        const QString xml = contingencia ? assinada : Protocolada(assinada);
        if (c.ambiente == akProducao) {
            EXPECT_FALSE(xml.contains(QStringLiteral("<tpAmb>2</tpAmb>")));
        }
        // The schema is that of the note, so the signed text is checked without its wrapper. The
        // signature is then verified in the document as printed, showing that the wrapping did not
        // disturb it.
        const QStringList erros = gov::ValidarEsquema(assinada, EsquemaNFe());
        EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(VerificaAssinatura(xml, QStringLiteral("infNFe")), QString());
        // The QR text of the published rules, version 2: the key, "2", the
        // environment, (off line: day, total and digest,) the CSC id, the hash.
        const QString qr = ExtrairTag(QStringLiteral("qrCode"), assinada).mid(9).chopped(3);
        // The fields start after the three characters of ?p=. On line there are five; the day,
        // total and digest of a contingency make eight and move the CSC id from index 3 to 6.
        const QStringList campos = qr.mid(qr.indexOf(QStringLiteral("?p=")) + 3).split(QLatin1Char('|'));
        ASSERT_EQ(campos.size(), contingencia ? 8 : 5) << qr.toStdString();
        EXPECT_EQ(campos[0], ChaveDoId(assinada));
        EXPECT_EQ(campos[1], QStringLiteral("2"));
        EXPECT_EQ(campos[2], c.ambiente == akProducao ? QStringLiteral("1") : QStringLiteral("2"));
        EXPECT_EQ(campos[contingencia ? 6 : 3], QStringLiteral("1")); // the CSC id without its zeros
        // The hash is a SHA-1 in hexadecimal, 40 digits.
        EXPECT_EQ(campos.last().size(), 40);

        danfce.SetXML(xml);
        danfce.SetParams(Parametros(QStringLiteral("SalvarComo=%1\r\n").arg(pdf) + c.extra));
        danfce.Imprimir();
        // Stops here if nothing was written, as the programs below would only report a missing
        // file.
        ASSERT_TRUE(QFileInfo::exists(pdf));
        // The page's words, lines joined: a long text wraps on the roll.
        const QString texto =
            Executa(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).simplified();
        for (const QString &esperado : c.textos)
            EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
        for (const QString &ausente : c.ausentes)
            EXPECT_FALSE(texto.contains(ausente)) << ausente.toStdString();
        // The note's number is 500 + i, printed with nine digits: for i = 2 the fixed 0000005 and
        // the padded 02 give 000000502.
        EXPECT_TRUE(texto.contains(QStringLiteral("NFC-e nº 0000005%1 Série 1").arg(i, 2, 10, QLatin1Char('0'))))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Valor a Pagar R$")));
        // Draws the page as a picture for the QR reader. The program adds .png to the name given,
        // and each case overwrites the last picture; one left over from an earlier case would not
        // match, as each note has its own key.
        Executa(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                             QStringLiteral("-singlefile"), pdf, pasta.filePath(QStringLiteral("pagina"))});
        // The raw option leaves out the symbol type before the text, and trimmed drops the final
        // line break, so what was read can be compared directly with the signed code.
        const QString lido = Executa(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"),
                                                                 pasta.filePath(QStringLiteral("pagina.png"))})
                                 .trimmed();
        EXPECT_EQ(lido, qr);
    }
}
