// The component's DANFCE operations: what it accepts to print (a note, a
// note and its cancellation), the layout by the DANFCE format, and the
// certificate queries.
#include "AutoridadeTeste.h"
#include "NotaTeste.h"

#include "nfce/component/gov/nfcGovAssinatura.h"
#include "nfce/component/nfcNFCe.h"
#include "nfce/component/nfcNFCeException.h"
#include "nfce/component/nfcNFCeUtils.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace nfc;
using namespace nfcteste;

namespace {

QString Modelo(const char *nome) { return Fonte(QStringLiteral("nfce/component/Templates/vm60/Danfce/") + QLatin1String(nome)); }

// Expects a note already signed and puts the protocol beside it, leaving the signed text
// untouched. The key comes from that same note, which lets Evento refer to it later.
QString Protocolada(const QString &assinada)
{
    return QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") + assinada +
           QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chNFe>%1</chNFe>"
                          "<dhRecbto>2024-06-15T10:30:05-03:00</dhRecbto><nProt>135240000012345</nProt>"
                          "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>")
               .arg(ChaveDoId(assinada));
}

// A registered event (status 135) for the note of the given key. The default type is the
// cancellation; another type makes an event that is authorised but cancels nothing. The key is
// written in both the request and the reply.
QString Evento(const QString &chave, const char *tipo = "110111")
{
    return QStringLiteral("<procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><evento versao=\"1.00\">"
                          "<infEvento Id=\"ID%2%101\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>12345678000195</CNPJ>"
                          "<chNFe>%1</chNFe><dhEvento>2024-06-15T11:00:00-03:00</dhEvento><tpEvento>%2</tpEvento>"
                          "<nSeqEvento>1</nSeqEvento></infEvento></evento><retEvento versao=\"1.00\"><infEvento>"
                          "<cStat>135</cStat><chNFe>%1</chNFe></infEvento></retEvento></procEventoNFe>")
        .arg(chave, QLatin1String(tipo));
}

// Drives the whole component, from signing to layout, with a viewer that keeps the document in
// visto instead of showing it. The tests then read the printed texts from there.
class DanfceImpressaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        Configurar(c, pasta, autoridade);
        c.DanfceSettings.ModeloDanfce = Modelo("DanfceNormal.txt");
        c.DanfceSettings.ModeloDanfceMensagemEletronica = Modelo("DanfceMensagemEletronica.txt");
        // The viewer is set on the class, not on an object, and the lambda holds this. TearDown
        // has to remove it, or a later test could call into a destroyed fixture.
        TnfcNFCeDanfce::DefinirVisualizador([this](const RelDocumento &doc, const QString &) { visto = doc; });
        TnfcNFCeDataSets ds;
        ds.SetVersaoEsquema(pl_009);
        ds.SetXMLDicionario(Dicionario());
        OpcoesNota o;
        // Signing comes first and the protocol after. The two notes differ in number, hence in
        // key, which the mismatch cases below depend on.
        nota = Protocolada(c.AssinarNota(EscreverNota(ds, o)));
        o.nNF = 124;
        outra = Protocolada(c.AssinarNota(EscreverNota(ds, o)));
    }
    void TearDown() override { TnfcNFCeDanfce::DefinirVisualizador({}); }
    QString Arquivo(const QString &nome, const QString &texto) const
    {
        const QString caminho = pasta.filePath(nome);
        Escreve(caminho, texto);
        return caminho;
    }
    // Takes whatever VisualizarDanfce takes: a path, paths parted by a comma, or the XML itself.
    // An empty result means it printed. After a refusal visto may still hold the document of an
    // earlier call, so read Texto only when this returns empty.
    QString Falha(const QString &entrada)
    {
        try {
            c.VisualizarDanfce(entrada);
        } catch (const EnfcException &e) {
            return e.Message();
        }
        return {};
    }
    // The pieces are joined with line breaks, so a search finds a phrase only if it lies within
    // one printed text.
    QString Texto() const { return visto.textos(0).join(QLatin1Char('\n')); }

    // Members are destroyed in reverse order, so the folder and the authority that Configurar gave
    // to c outlive it.
    QTemporaryDir pasta;
    AutoridadeTeste autoridade;
    TnfcNFCe c;
    QString nota, outra;
    RelDocumento visto;
};

} // namespace

TEST_F(DanfceImpressaoTest, NotaOuNotaComSeuCancelamento)
{
    const QString arquivoNota = Arquivo(QStringLiteral("nota.xml"), nota);
    EXPECT_EQ(Falha(arquivoNota), QString());
    EXPECT_FALSE(Texto().contains(QStringLiteral("NOTA CANCELADA")));
    EXPECT_TRUE(Texto().contains(QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO")));

    const QString cancelamento = Arquivo(QStringLiteral("canc.xml"), Evento(ChaveDoId(nota)));
    // Blanks round the comma are accepted. The cancellation reaches the layout as a parameter,
    // checked two lines below, and not through the note's own data.
    EXPECT_EQ(Falha(arquivoNota + QStringLiteral(" , ") + cancelamento), QString());
    EXPECT_TRUE(Texto().contains(QStringLiteral("NOTA CANCELADA")));
    EXPECT_TRUE(c.Danfce().Params().contains(QStringLiteral("ImprimirTarjaCancelada=1")));

    const QString prefixo = QStringLiteral("Problema ao carregar lote de notas para impressão: ");
    // Two authorised notes are not a pair: the second document has to be a cancellation.
    EXPECT_EQ(Falha(arquivoNota + QLatin1Char(',') + Arquivo(QStringLiteral("outra.xml"), outra)),
              prefixo + QStringLiteral("Não foi informado um XML de autorização ou cancelamento válido."));
    // Here the XML texts are simply joined, with no files. Both documents are valid by themselves
    // but their keys differ, and this message comes without the prefix of the others.
    EXPECT_EQ(Falha(nota + Evento(ChaveDoId(outra))),
              QStringLiteral("Os XMLs de envio e cancelamento informados não pertencem a mesma NFC-e"));
    // The key matches and the event is registered, so only its type, 110110 instead of 110111,
    // makes it unfit.
    EXPECT_EQ(Falha(nota + Evento(ChaveDoId(nota), "110110")),
              prefixo + QStringLiteral("Não foi informado um XML de cancelamento autorizado válido."));
    // A cancellation alone has no note to print.
    EXPECT_EQ(Falha(Evento(ChaveDoId(nota))), prefixo + QStringLiteral("Não foi informado um XML de autorização válido."));
}

TEST_F(DanfceImpressaoTest, ModeloPeloFormatoDoDanfce)
{
    c.DanfceSettings.FormatoDanfce = fdMensagemEletronica;
    EXPECT_EQ(Falha(nota), QString());
    // The model chosen is written to both rows, so the note's tpImp 4 takes it.
    EXPECT_EQ(QFileInfo(c.Danfce().Impressao().ArquivoModelo).fileName(), QStringLiteral("DanfceMensagemEletronica.txt"));
    EXPECT_FALSE(Texto().contains(QStringLiteral("CAMISETA 1"))); // no item lines
    c.DanfceSettings.FormatoDanfce = fdNormal;
    EXPECT_EQ(Falha(nota), QString());
    EXPECT_TRUE(Texto().contains(QStringLiteral("CAMISETA 1")));
    // A number that is neither of the formats used above is refused with a message instead of
    // falling back to a layout. The blank at the end of the message is part of it.
    c.DanfceSettings.FormatoDanfce = TFormatoDanfce(7);
    EXPECT_EQ(Falha(nota), QStringLiteral("Formato do DANFCE inválido para NFCe. "));
}

TEST_F(DanfceImpressaoTest, ConsultasDoCertificado)
{
    EXPECT_TRUE(c.GetVencimentoCertificado().isValid());
    QStringList lista;
    c.ListarCertificados(&lista);
    ASSERT_EQ(lista.size(), 1);
    EXPECT_FALSE(lista.first().isEmpty());
    try {
        // A null list must raise the parameter exception; reaching the next line means that
        // nothing was thrown.
        c.ListarCertificados(nullptr);
        ADD_FAILURE();
    } catch (const EnfcNFCeCheckParamsException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("A lista do certificado não foi instanciada. "));
    }
    // The thumbprint is a SHA-1: 20 bytes, two hexadecimal digits each.
    EXPECT_EQ(c.HashCertificado().size(), 40);

    // A folder of two certificates: the hash chooses one, for signing too.
    const QString pastaCertificados = pasta.filePath(QStringLiteral("certificados"));
    QDir().mkpath(pastaCertificados);
    // The results of the copies are not tested here; the count of two below fails if one did not
    // arrive. Both files must open with the same password.
    QFile::copy(Dados("certificado_teste.pfx"), pastaCertificados + QStringLiteral("/loja.pfx"));
    QFile::copy(Dados("certificado_outro.pfx"), pastaCertificados + QStringLiteral("/outra.pfx"));
    const auto naPasta = gov::ListarCertificadosA1(pastaCertificados, c.SenhaCertificado);
    ASSERT_EQ(naPasta.size(), 2);
    // The single path is cleared so that the folder is what gets searched.
    c.CaminhoCertificado.clear();
    c.PastaCertificados = pastaCertificados;
    c.ListarCertificados(&lista);
    // The list still held the one entry of the first query, so an exact match shows that it is
    // refilled and not added to.
    EXPECT_EQ(lista, (QStringList{naPasta[0].titular, naPasta[1].titular}));
    TnfcNFCeDataSets ds;
    ds.SetVersaoEsquema(pl_009);
    ds.SetXMLDicionario(Dicionario());
    OpcoesNota o;
    o.nNF = 777;
    // An unsigned note, hiding the fixture's member of the same name, which is signed already.
    const QString nota = EscreverNota(ds, o);
    for (const gov::InfoCertificado &escolhido : naPasta) {
        // Written as a thumbprint is often shown: lower case, in pairs.
        QString mostrado;
        // Builds colons between the pairs and a blank after the last: A1B2C3 becomes "a1:b2:c3 ".
        // The component must give back the plain form of the list.
        for (int i = 0; i < escolhido.hash.size(); i += 2)
            mostrado += escolhido.hash.mid(i, 2).toLower() + QLatin1Char(i + 2 < escolhido.hash.size() ? ':' : ' ');
        c.SetHashCertificado(mostrado);
        EXPECT_EQ(c.HashCertificado(), escolhido.hash);
        EXPECT_EQ(c.GetVencimentoCertificado(), escolhido.validade);
        // The signature carries its certificate in Base64, so finding the chosen file's text there
        // proves which one signed.
        const QString certificado = gov::CertificadoDigital::DoArquivo(escolhido.arquivo, c.SenhaCertificado).CertificadoBase64();
        EXPECT_TRUE(c.AssinarNota(nota).contains(QStringLiteral("<X509Certificate>%1</X509Certificate>").arg(certificado)))
            << escolhido.titular.toStdString();
    }
    // A hash of the right length that neither file has. Setting it raises nothing; the search, and
    // the error, come with the first use.
    c.SetHashCertificado(QString(40, QLatin1Char('0')));
    try {
        c.HashCertificado();
        ADD_FAILURE();
    } catch (const EnfcCertStoreException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Certificado digital de hash %1 não encontrado na pasta %2.")
                                   .arg(QString(40, QLatin1Char('0')), pastaCertificados));
    }
    // Signing must fail as well, and not fall back to another certificate of the folder.
    EXPECT_THROW(c.AssinarNota(nota), EnfcCertStoreException);

    // A fresh component, since c now points to the folder and to a hash that is not there. Only
    // the password is wrong.
    TnfcNFCe outro;
    Configurar(outro, pasta, autoridade);
    outro.SenhaCertificado = QStringLiteral("errada");
    EXPECT_THROW(outro.GetVencimentoCertificado(), EnfcCertStoreException);
}
