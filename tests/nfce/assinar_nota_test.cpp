// Signing a lot of notes written by the writer: each verifies with the
// xmlsec1 program, validates against the 4.00 schema and carries its QR code
// supplement; events, voiding, the CSRT and the refusals around a signature.
#include "NotaTeste.h"
#include "VerificaTeste.h"

#include "nfce/component/gov/nfcGov.h"
#include "nfce/component/gov/nfcGovXml.h"
#include "nfce/component/nfcNFCeAssinatura.h"
#include "nfce/component/nfcNFCeException.h"
#include "nfce/component/nfcNFCeUtils.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace nfc;
using namespace nfcteste;

namespace {

// Holds an ampersand on purpose, so that the tests can see it escaped in urlChave.
const QString kChaveHom = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/consulta?x=1&y=2");

// Computes the hash with the openssl program, so the expected value does not come from the code
// under test. If the program cannot run, the result is empty and the comparison fails.
QString Sha1PeloOpenssl(const QString &texto)
{
    QProcess p;
    p.start(QStringLiteral("openssl"), {QStringLiteral("dgst"), QStringLiteral("-sha1")});
    p.write(texto.toUtf8());
    // Sends end of input. Without it openssl would keep reading and the unlimited wait below would
    // never return.
    p.closeWriteChannel();
    p.waitForFinished(-1);
    // The digest is what follows the last equals sign of the output, in lower case hex.
    return QString::fromUtf8(p.readAll()).section(QLatin1Char('='), -1).trimmed();
}

// GoogleTest builds a new fixture for each test, so parameters, server files and the lot changed
// by one test do not reach the next.
class AssinarNotaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running without a folder to write to.
        ASSERT_TRUE(pasta.isValid());
        // The QR code address is keyed by state and manual version, the key consult address by
        // state alone. Both placeholders are filled in a single arg call, so a percent sign inside
        // an address could not be taken for a placeholder.
        const QString servidores = QStringLiteral("[SP]\nNfeAutorizacao=https://exemplo/aut\n[URLQRCODE]\nSP_6.0=%1\n"
                                                  "[URLCONSULTACHAVE]\nSP=%2\n")
                                       .arg(kQrHom, kChaveHom);
        Escreve(pasta.filePath(QStringLiteral("nfceServidoresHom.ini")), servidores);
        Escreve(pasta.filePath(QStringLiteral("nfceServidoresProd.ini")), servidores);
        // A reference into the signer itself. Tests change parameters the same way between calls
        // and expect the next call to use them.
        TnfcParametrosAssinatura &p = assinatura.Parametros();
        p.UF = QStringLiteral("SP");
        p.DiretorioTemplates = Fonte(QStringLiteral("nfce/component/Templates/vm60"));
        p.ArquivoServidoresHom = pasta.filePath(QStringLiteral("nfceServidoresHom.ini"));
        p.ArquivoServidoresProd = pasta.filePath(QStringLiteral("nfceServidoresProd.ini"));
        p.CaminhoCertificado = Dados("certificado_teste.pfx");
        p.SenhaCertificado = QStringLiteral("teste1234");
        p.DanfceSettings.TokenNFCe = kCsc;
        p.DanfceSettings.IdTokenNFCe = QStringLiteral("000001");
        // Error logs go to the temporary folder and vanish with it.
        p.DiretorioLogErro = pasta.path();
        // The schema version and the dictionary are set once here, and the same writer then serves
        // each note the test creates.
        ds.SetVersaoEsquema(pl_009);
        ds.SetXMLDicionario(Dicionario());
    }
    // Joins the validation messages, so an empty string means a valid document and a failed
    // comparison prints the reasons.
    static QString Erros(const QString &assinada)
    {
        return gov::ValidarEsquema(assinada, EsquemaNFe()).join(QLatin1Char('\n'));
    }
    // Declared first and so destroyed last: the folder outlives the signer that is configured to
    // read and log there.
    QTemporaryDir pasta;
    TnfcAssinaturaNFCe assinatura;
    TnfcNFCeDataSets ds;
};

} // namespace

TEST_F(AssinarNotaTest, NotasAssinadasVerificamEValidam)
{
    // One writer and one signer serve all cases in turn, so a field left over from an earlier note
    // would show up as a failure here.
    for (const CasoNota &c : CasosDeNota()) {
        const QString nota = EscreverNota(ds, c.opcoes);
        const QString assinada = assinatura.AssinarNota(nota);
        // Both helpers return an empty string on success; on failure their text appears in the
        // test output beside the case name.
        EXPECT_EQ(VerificaAssinatura(assinada, QStringLiteral("infNFe")), QString()) << c.nome;
        EXPECT_EQ(Erros(assinada), QString()) << c.nome << "\n" << assinada.toStdString();
        // The supplement sits between infNFe and the signature. It is outside the signed element,
        // so adding it does not alter the digest.
        EXPECT_TRUE(assinada.contains(QStringLiteral("</infNFe><infNFeSupl><qrCode><![CDATA[") + kQrHom + QStringLiteral("?p=")))
            << c.nome;
        // In plain element text the ampersand of the address must appear as an entity, unlike in
        // the CDATA section of the QR code.
        EXPECT_TRUE(assinada.contains(QStringLiteral("<urlChave>https://www.homologacao.nfce.fazenda.sp.gov.br/consulta?x=1&amp;y=2"
                                                     "</urlChave></infNFeSupl><Signature")))
            << c.nome;
        EXPECT_FALSE(assinada.contains(QLatin1Char('\n')));

        // The QR code's hash: SHA-1 of its parameters followed by the CSC.
        const QString link = ExtrairTag(QStringLiteral("qrCode"), assinada).mid(9).chopped(3);
        // The link was freed of its 9 character CDATA opening and 3 character closing above. This
        // takes what follows ?p= and drops the last field, the hash: key|2|2|1|HASH becomes
        // key|2|2|1.
        const QString parametros = link.section(QStringLiteral("?p="), 1).section(QLatin1Char('|'), 0, -2);
        const QString chave = ChaveDoId(assinada);
        if (c.opcoes.tpEmis == QLatin1String("1")) {
            // After the key come the QR code version 2, the environment 2 and the token
            // identifier, where 000001 is written as 1.
            EXPECT_EQ(parametros, chave + QStringLiteral("|2|2|1")) << c.nome;
        } else {
            // An off-line note adds the day of issue, 15 from 2024-06-15, the total and the digest
            // in hex before the token identifier. The digest exists only once infNFe is signed, so
            // the QR code has to be built after the signature.
            const QString digest = ExtrairTag(QStringLiteral("DigestValue"), assinada);
            EXPECT_EQ(parametros, chave + QStringLiteral("|2|2|15|") + ExtrairTag(QStringLiteral("vNF"), assinada) + QLatin1Char('|') +
                                      TextoParaHex(digest) + QStringLiteral("|1"));
        }
        // The hash is lowered before the comparison because openssl prints lower case. The CSC
        // enters the hash but is not part of the link's parameters.
        EXPECT_EQ(link.section(QLatin1Char('|'), -1).toLower(), Sha1PeloOpenssl(parametros + kCsc)) << c.nome;
    }
}

TEST_F(AssinarNotaTest, LoteDeVariasNotasELimites)
{
    QString lote;
    // The two notes are simply joined, with no enclosing element, which is the form of lot that
    // AssinarNota accepts.
    for (int n = 1; n <= 2; ++n) {
        OpcoesNota o;
        o.nNF = n;
        o.itens = 1;
        lote += EscreverNota(ds, o);
    }
    const QString assinadas = assinatura.AssinarNota(lote);
    EXPECT_EQ(assinadas.count(QStringLiteral("<NFe xmlns")), 2);
    EXPECT_EQ(assinadas.count(QStringLiteral("<infNFeSupl>")), 2);

    // Filled with 51 copies of one note, the smallest lot above the limit of 50.
    QString grande;
    for (int n = 0; n < 51; ++n)
        grande += ds.LoteNFCe().first();
    try {
        assinatura.AssinarNota(grande);
        // Reached only when nothing was thrown. FAIL records the failure and returns from the
        // test.
        FAIL();
    } catch (const EnfcNFCeMaxSizeException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("O Lote não pode possuir mais de 50 notas."));
    }
    try {
        // An NFe element with no infNFe inside counts as no note at all.
        assinatura.AssinarNota(QStringLiteral("<NFe><outra/></NFe>"));
        FAIL();
    } catch (const EnfcNFCeMaxSizeException &) {
        // Rejects the size exception separately, so the general handler below proves that the
        // error is of another type.
        FAIL();
    } catch (const EnfcNFCeException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Não foi possível encontrar notas fiscais no arquivo"));
    }
}

TEST_F(AssinarNotaTest, SuplementoPorVersaoDoManual)
{
    OpcoesNota o;
    o.itens = 1;
    // Gives the note its own QR code and address, so the writer already emits a supplement before
    // any signing.
    o.nota = [](TnfcNFCeDataSets &ds) {
        Define(ds, "qrCode_ZX02", QStringLiteral("https://ja.existe/qr?p=1"));
        Define(ds, "urlChave_ZX03", QStringLiteral("https://ja.existe/chave"));
    };
    const QString nota = EscreverNota(ds, o);
    // Fatal, because the cases below mean nothing unless the unsigned note carries a supplement.
    ASSERT_TRUE(nota.contains(QStringLiteral("</infNFe><infNFeSupl><qrCode>")));
    struct Caso
    {
        // The same unsigned text is signed under each manual version. Versions vm50 and vm50a must
        // drop the supplement even though the note brings one; vm50b and vm60 must keep it.
        TVersaoManual versao;
        bool suplemento;
    } casos[] = {{vm50, false}, {vm50a, false}, {vm50b, true}, {vm60, true}};
    for (const Caso &c : casos) {
        assinatura.Parametros().VersaoManual = c.versao;
        const QString assinada = assinatura.AssinarNota(nota);
        EXPECT_EQ(assinada.contains(QStringLiteral("infNFeSupl")), c.suplemento) << int(c.versao);
        if (c.suplemento) {
            // The note's own QR code and address are kept, never doubled.
            EXPECT_EQ(assinada.count(QStringLiteral("<qrCode>"), Qt::CaseInsensitive), 1);
            EXPECT_EQ(assinada.count(QStringLiteral("<urlChave>")), 1);
            // The existing QR code is kept as written, without being wrapped in CDATA or rebuilt
            // from the server file.
            EXPECT_TRUE(assinada.contains(QStringLiteral("<qrCode>https://ja.existe/qr?p=1</qrCode>")));
        }
        // Holds with and without the supplement, since the signature covers infNFe alone.
        EXPECT_EQ(VerificaAssinatura(assinada, QStringLiteral("infNFe")), QString());
    }
}

TEST_F(AssinarNotaTest, ModeloDoQrCodeComOuSemCdata)
{
    const QString modelos = pasta.filePath(QStringLiteral("modelos"));
    // QFile::copy does not create folders, so the whole path is made first.
    QDir().mkpath(modelos + QStringLiteral("/SP"));
    QFile::copy(Fonte(QStringLiteral("nfce/component/Templates/vm60/assinar_nota.xml")), modelos + QStringLiteral("/assinar_nota.xml"));
    // The state's own template leaves out the CDATA section, which is the one difference this test
    // is about.
    Escreve(modelos + QStringLiteral("/SP/qrcode.xml"), QStringLiteral("<qrCode>%s</qrCode>"));
    // The version 1 link (model 100) joins its parameters with "&".
    assinatura.Parametros().DanfceSettings.ParamsAvancados = QStringLiteral("Outro=1;ModeloQrCode=100");
    OpcoesNota o;
    o.itens = 1;
    const QString nota = EscreverNota(ds, o);
    // First signed with the templates set in SetUp, where CDATA lets the ampersands stand as they
    // are.
    const QString comCdata = assinatura.AssinarNota(nota);
    EXPECT_TRUE(comCdata.contains(QStringLiteral("?chNFe=")));
    EXPECT_TRUE(comCdata.contains(QStringLiteral("&nVersao=100&tpAmb=2&dhEmi=")));
    // Only the template folder changes between the two signatures, so any difference in the result
    // comes from it.
    assinatura.Parametros().DiretorioTemplates = modelos;
    const QString semCdata = assinatura.AssinarNota(nota);
    // Without CDATA a bare ampersand would make the document malformed, so the signer has to
    // escape it; the schema check that follows confirms the result.
    EXPECT_TRUE(semCdata.contains(QStringLiteral("&amp;nVersao=100&amp;tpAmb=2&amp;dhEmi=")));
    EXPECT_EQ(Erros(semCdata), QString());

    assinatura.Parametros().DiretorioTemplates = pasta.filePath(QStringLiteral("nenhum"));
    try {
        assinatura.AssinarNota(nota);
        FAIL();
    } catch (const EnfcTemplateNotFoundException &e) {
        // Only the beginning is compared, as the rest of the message is not fixed by the test.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Arquivo de template não encontrado: ")));
    }
}

TEST_F(AssinarNotaTest, JustificativaDaContingencia)
{
    OpcoesNota o;
    o.itens = 1;
    const QString normal = EscreverNota(ds, o);
    o.tpEmis = QStringLiteral("9");
    const QString contingencia = EscreverNota(ds, o);
    // Each case edits a copy of a written note to break one rule: contingency data in a normal
    // note, none in a contingency note, a justification of 14 characters where 15 are required,
    // and an emission type outside the accepted list. Copies are needed because replace and remove
    // change the string in place.
    struct Caso
    {
        QString nota;
        QString mensagem;
    } casos[] = {
        {QString(normal).replace(QStringLiteral("</tpAmb>"), QStringLiteral("</tpAmb><dhCont>x</dhCont>")),
         QStringLiteral("556 - Rejeição: Justificativa de entrada em contingência não deve ser informada para tipo de emissão normal")},
        {QString(contingencia).remove(QRegularExpression(QStringLiteral("<dhCont>.*</xJust>"))),
         QStringLiteral("557 - Rejeição: A Justificativa de entrada em contingência deve ser informada")},
        {QString(contingencia).replace(QStringLiteral("Sem conexao com Internet."), QStringLiteral("Sem internet h")),
         QStringLiteral("A justificativa para entrada em contingência deve ter no mínimo 15 dígitos.")},
        {QString(normal).replace(QStringLiteral("<tpEmis>1</tpEmis>"), QStringLiteral("<tpEmis>8</tpEmis>")),
         QStringLiteral("Tipo de Emissão 8 é inválido. Utilize (1,2,3,4,5,6,7 e 9)")},
    };
    for (const Caso &c : casos) {
        try {
            assinatura.AssinarNota(c.nota);
            // Unlike FAIL, this does not return, so the remaining cases still run.
            ADD_FAILURE() << c.mensagem.toStdString();
        } catch (const EnfcNFCeRegraDeNegocioException &e) {
            EXPECT_EQ(e.Message(), c.mensagem);
        }
    }
}

TEST_F(AssinarNotaTest, ResponsavelTecnicoRecebeCsrt)
{
    OpcoesNota o;
    o.itens = 1;
    // Fills the technical contact without any CSRT field. The signer is expected to add the
    // identifier and the hash itself.
    o.nota = [](TnfcNFCeDataSets &ds) {
        DefineVarios(ds, {{"CNPJ_ZD02", "11222333000181"}, {"xContato_ZD04", "SUPORTE"}, {"email_ZD05", "suporte@exemplo.com.br"},
                          {"fone_ZD06", "1133330000"}});
    };
    const QString nota = EscreverNota(ds, o);
    // Set after the note was written, so the two values can only reach the document through the
    // signer.
    assinatura.Parametros().IdCSRT = QStringLiteral("01");
    assinatura.Parametros().CSRT = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
    const QString assinada = assinatura.AssinarNota(nota);
    // The hash depends on the access key as well as on the CSRT, so the expected value is computed
    // from the key of the signed note.
    const QString chave = ChaveDoId(assinada);
    EXPECT_TRUE(assinada.contains(QStringLiteral("<fone>1133330000</fone><idCSRT>01</idCSRT><hashCSRT>") +
                                  CalcularHashCSRT(chave, assinatura.Parametros().CSRT) +
                                  QStringLiteral("</hashCSRT></infRespTec>")));
    // The added fields lie inside infNFe, so they must be in place before the digest is taken;
    // inserted later, they would break this check.
    EXPECT_EQ(VerificaAssinatura(assinada, QStringLiteral("infNFe")), QString());
    EXPECT_EQ(Erros(assinada), QString());

    // Shortens the CSRT from 36 to 35 characters, which must be refused rather than hashed.
    assinatura.Parametros().CSRT.chop(1);
    try {
        assinatura.AssinarNota(nota);
        FAIL();
    } catch (const EnfcNFCeSignatureException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("aCSRT inválida para gerar a HashCSRT."));
    }
}

TEST_F(AssinarNotaTest, EventosEInutilizacao)
{
    // The key of the default note: state 35, 2406 for June 2024, the emitter's CNPJ, model 65,
    // series 001, number 000000123, emission type 1, code 00004567 and a check digit, 44 digits in
    // all.
    const QString chave = QStringLiteral("35240612345678000195650010000001231000045679");
    QString lote;
    // The Id is made of the event type, the key and the sequence padded to two digits, so sequence
    // 1 ends in 01, while nSeqEvento carries it unpadded.
    for (int seq = 1; seq <= 2; ++seq)
        lote += QStringLiteral("<evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><infEvento Id=\"ID110111%1%2\">"
                               "<cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>12345678000195</CNPJ><chNFe>%1</chNFe>"
                               "<dhEvento>2024-06-15T11:00:00-03:00</dhEvento><tpEvento>110111</tpEvento><nSeqEvento>%3</nSeqEvento>"
                               "<verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Cancelamento</descEvento>"
                               "<nProt>135240000000001</nProt><xJust>Nota emitida por engano º</xJust></detEvento></infEvento></evento>")
                    .arg(chave, QStringLiteral("%1").arg(seq, 2, 10, QLatin1Char('0')))
                    .arg(seq);
    const QString eventos = assinatura.AssinarEventos(lote);
    EXPECT_EQ(eventos.count(QStringLiteral("<Signature ")), 2);
    // The ordinal sign is turned into a plain letter. As the signatures below verify, this must
    // happen before signing.
    EXPECT_TRUE(eventos.contains(QStringLiteral("engano o</xJust>")));
    // The search starts at 1 to pass over the first event at position 0.
    const int segundo = int(eventos.indexOf(QStringLiteral("<evento "), 1));
    // The events are checked one at a time, because two root elements in one file are not a
    // well-formed XML document.
    EXPECT_EQ(VerificaAssinatura(eventos.left(segundo), QStringLiteral("infEvento")), QString());
    EXPECT_EQ(VerificaAssinatura(eventos.mid(segundo), QStringLiteral("infEvento")), QString());

    // Only the inner infInut is given; the signer must add the enclosing inutNFe with its
    // namespace and version.
    const QString inutilizacao = assinatura.AssinarInutilizacao(QStringLiteral(
        "<infInut Id=\"ID35241234567800019565001000000001000000009\"><tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ>"
        "<cUF>35</cUF><ano>24</ano><CNPJ>12345678000195</CNPJ><mod>65</mod><serie>1</serie><nNFIni>1</nNFIni>"
        "<nNFFin>9</nNFFin><xJust>Numeração pulada por falha</xJust></infInut>"));
    EXPECT_TRUE(inutilizacao.startsWith(QStringLiteral("<inutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infInut")));
    // Accents are removed here just as in the events.
    EXPECT_TRUE(inutilizacao.contains(QStringLiteral("Numeracao pulada")));
    EXPECT_EQ(VerificaAssinatura(inutilizacao, QStringLiteral("infInut")), QString());
    EXPECT_EQ(gov::ValidarEsquema(inutilizacao, Fonte(QStringLiteral("schemas/nfe-4.00/inutNFe_v4.00.xsd"))).join(QLatin1Char('\n')).toStdString(),
              std::string());

    // Text without any evento element raises an exception instead of coming back unsigned.
    EXPECT_THROW(assinatura.AssinarEventos(QStringLiteral("<envEvento/>")), EnfcSignatureException);
    // An element without its Id cannot be signed.
    try {
        assinatura.AssinarInutilizacao(QStringLiteral("<infInut><tpAmb>2</tpAmb></infInut>"));
        FAIL();
    } catch (const EnfcSignatureException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Campo Id não encontrado para nota fiscal"));
    }
}

TEST_F(AssinarNotaTest, CertificadoDaPastaPeloTitular)
{
    const QString pastaCertificados = pasta.filePath(QStringLiteral("certificados"));
    QDir().mkpath(pastaCertificados);
    QFile::copy(Dados("certificado_teste.pfx"), pastaCertificados + QStringLiteral("/loja.pfx"));
    // A file with a certificate's extension but unreadable content. The listing must skip it
    // rather than fail, so one certificate is expected.
    Escreve(pastaCertificados + QStringLiteral("/outro.p12"), QStringLiteral("não é um certificado"));
    const auto lista = gov::ListarCertificadosA1(pastaCertificados, QStringLiteral("teste1234"));
    // Fatal, since first() below needs a list that is not empty.
    ASSERT_EQ(lista.size(), 1);
    EXPECT_TRUE(lista.first().arquivo.endsWith(QStringLiteral("/loja.pfx")));
    EXPECT_EQ(lista.first().titular, QStringLiteral("LOJA TESTE LTDA:12345678000195"));
    EXPECT_EQ(lista.first().hash.size(), 40);
    // Compared with the current clock, so the test certificate has to be within its validity
    // whenever the test runs.
    EXPECT_GT(lista.first().validade, QDateTime::currentDateTimeUtc());

    TnfcParametrosAssinatura &p = assinatura.Parametros();
    // With the direct path cleared, the certificate must come from the folder, chosen by its
    // holder.
    p.CaminhoCertificado.clear();
    p.PastaCertificados = pastaCertificados;
    // Written in lower case and without the CNPJ suffix, yet it must match the holder LOJA TESTE
    // LTDA:12345678000195.
    p.NomeCertificado = QStringLiteral("loja teste ltda");
    OpcoesNota o;
    o.itens = 1;
    EXPECT_EQ(VerificaAssinatura(assinatura.AssinarNota(EscreverNota(ds, o)), QStringLiteral("infNFe")), QString());
    p.NomeCertificado = QStringLiteral("OUTRA EMPRESA");
    try {
        // Signs the note already in the lot again, so the holder's name is the only thing that
        // changed since the success above.
        assinatura.AssinarNota(ds.LoteNFCe().last());
        FAIL();
    } catch (const EnfcCertStoreException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Certificado digital \"OUTRA EMPRESA\" não encontrado na pasta %1.").arg(pastaCertificados));
    }
}

TEST_F(AssinarNotaTest, CertificadoAusenteOuSemToken)
{
    OpcoesNota o;
    o.itens = 1;
    const QString nota = EscreverNota(ds, o);
    // The note is written beforehand, so the wrong password can only show up while signing.
    assinatura.Parametros().SenhaCertificado = QStringLiteral("errada");
    try {
        assinatura.AssinarNota(nota);
        FAIL();
    } catch (const EnfcCertStoreException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Certificado digital inválido ou senha incorreta."));
    }
    // A card or token through PKCS#11, none connected.
    assinatura.Parametros().TipoCertificado = ckSmartCard;
    // The wrong file password is still set, yet the error must be the one for a missing token:
    // this certificate type does not fall back to the file. The test expects a machine with no
    // card or token connected.
    try {
        assinatura.AssinarNota(nota);
        FAIL();
    } catch (const EnfcCertStoreException &e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8(gov::CertificadoDigital::kSemToken));
    }
}

TEST_F(AssinarNotaTest, ParametrosDoDanfce)
{
    TnfcParametrosAssinatura &p = assinatura.Parametros();
    // Replaces the production file with one keyed by the state alone, while the homologation file
    // keeps its key of state and manual version. Both ways of finding the address are thus tested
    // in one call.
    Escreve(p.ArquivoServidoresProd, QStringLiteral("[URLQRCODE]\nSP=https://prod/qr\n"));
    p.DanfceSettings.ExibirDetalhamento = true;
    const QStringList linhas = assinatura.ParametrosDanfce();
    QStringList nomes;
    // Keeps the part before the first equals sign, so values that contain one, such as addresses,
    // do not disturb the names.
    for (const QString &l : linhas)
        nomes << l.section(QLatin1Char('='), 0, 0);
    // Compares lists, so the order of the parameters is checked as well as their presence.
    EXPECT_EQ(nomes, (QStringList{"QtdeCopias", "Versao", "LogotipoEmitente", "FraseContingencia", "FraseHomologacao",
                                  "VersaoManual", "LineDelimiter", "InfCplMaxCol", "InfCplMaxRow", "ModeloDanfce",
                                  "ModeloDanfceMensagemEletronica", "URLSefazProd", "URLSefazHom", "ExibirDetalhamento",
                                  "TokenNFCe", "IdTokenNFCe", "ParamsAvancados"}));
    EXPECT_TRUE(linhas.contains(QStringLiteral("Versao=6.0")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("URLSefazProd=https://prod/qr")));  // by UF alone
    EXPECT_TRUE(linhas.contains(QStringLiteral("URLSefazHom=") + kQrHom));          // by UF and manual
    // A true flag is written as -1, not as 1 or a word.
    EXPECT_TRUE(linhas.contains(QStringLiteral("ExibirDetalhamento=-1")));

    // From here on the production server file is missing, which the remaining checks rely on.
    QFile::remove(p.ArquivoServidoresProd);
    EXPECT_THROW(assinatura.ParametrosDanfce(), EnfcFileNotFoundException);
    try {
        // Empty text is refused with its own message, even though the server file is missing too.
        assinatura.GetLinkQRCode(QString());
        FAIL();
    } catch (const EnfcNFCeGetLinkQRCodeException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Arquivo xml informado vazio"));
    }
    try {
        // With text that is not empty, the missing server file is what fails, and its message must
        // arrive wrapped in the QR code exception.
        assinatura.GetLinkQRCode(QStringLiteral("<NFe/>"));
        FAIL();
    } catch (const EnfcNFCeGetLinkQRCodeException &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Ocorreu um erro na geração do link do QRCode com a seguinte mensagem: O arquivo de servidores")));
    }
}
