// Files already produced: the DANFCE found wherever the note lies, the move
// of the recipient and contingency files into the backup folder by month;
// the controller's text helpers; and the custody send, with the NF-e's hook.
#include "EmissaoTeste.h"
#include "common/Povoado.h"

#include "fiscal/nfe/EnvioNFe.h"
#include "frame/app/FormPrin.h"
#include "frame/config/Config.h"
#include "frame/config/Segredos.h"
#include "nfce/AcoesNFCe.h"
#include "nfce/component/nfcNFCeDanfce.h"
#include "nfce/documento/NotaSegura.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace nfcteste;

namespace {

// Gathers the text of the DANFCEs handed to the viewer, so a test can count them and read their
// words without opening a window.
class ArquivosTeste : public EmissaoTeste
{
protected:
    void SetUp() override
    {
        EmissaoTeste::SetUp();
        // A fatal assertion in the base SetUp leaves just that function; without this check the
        // controller would be built over a half-prepared installation.
        if (HasFatalFailure()) return;
        // The viewer is set on the class, not on an object, and the lambda holds this fixture. One
        // document adds one entry to vistos, the lines of textos(0) joined, so the size of the
        // list tells how many were drawn.
        nfc::TnfcNFCeDanfce::DefinirVisualizador([this](const RelDocumento &doc, const QString &) {
            vistos += doc.textos(0).join(QLatin1Char('\n'));
        });
        c = Controlador();
    }
    void TearDown() override
    {
        // Taken off while the fixture still exists: left in place, the viewer would point into a
        // destroyed object when a later test draws a DANFCE.
        nfc::TnfcNFCeDanfce::DefinirVisualizador({});
        EmissaoTeste::TearDown();
    }
    std::unique_ptr<tNFCeDao> c;
    QStringList vistos;
};

} // namespace

TEST_F(ArquivosTeste, TransferenciaPorMesSemSobrescrever)
{
    const QString dest = c->PastaDestinatario();
    QDir().mkpath(dest);
    // The month folder comes from the date inside the file: dhEmi files this note under 2024-06,
    // and dhRegEvento files the event below under 2024-07.
    Escreve(dest + QStringLiteral("A-nfce.xml"), QStringLiteral("<nfeProc><NFe><ide><dhEmi>2024-06-15T10:30:00-03:00</dhEmi></ide></NFe></nfeProc>"));
    Escreve(dest + QStringLiteral("B-caneve.xml"), QStringLiteral("<procEventoNFe><retEvento><infEvento><dhRegEvento>2024-07-01T08:00:00-03:00"
                                                                  "</dhRegEvento></infEvento></retEvento></procEventoNFe>"));
    Escreve(dest + QStringLiteral("C-nfce.xml"), QStringLiteral("<nfeProc>sem data</nfeProc>"));
    // The year and month are there, but with a slash where the folder name needs a dash.
    Escreve(dest + QStringLiteral("D-nfce.xml"), QStringLiteral("<nfeProc><dhEmi>2024/06/15</dhEmi></nfeProc>"));
    // Shares its name with a file already in 2024-06. The words NOVO and ANTIGO tell afterwards
    // which content survived.
    Escreve(dest + QStringLiteral("E-nfce.xml"), QStringLiteral("<nfeProc><dhEmi>2024-06-16T09:00:00-03:00</dhEmi>NOVO</nfeProc>"));
    QDir().mkpath(c->PastaBackup() + QStringLiteral("2024-06"));
    Escreve(c->PastaBackup() + QStringLiteral("2024-06/E-nfce.xml"), QStringLiteral("ANTIGO"));
    // A contingency file carries no date here and still moves: its backup is the fixed folder
    // Contingencia, not a month.
    Escreve(c->PastaContingencia() + QStringLiteral("F.xml"), QStringLiteral("<NFe/>"));

    c->TransferirXmls();
    const QString bak = c->PastaBackup();
    EXPECT_TRUE(QFileInfo::exists(bak + QStringLiteral("2024-06/A-nfce.xml")));
    // The backup receives a copy, and the source goes into "transferidos" beside its old place,
    // out of reach of the next transfer.
    EXPECT_TRUE(QFileInfo::exists(dest + QStringLiteral("transferidos/A-nfce.xml")));
    EXPECT_FALSE(QFileInfo::exists(dest + QStringLiteral("A-nfce.xml")));
    EXPECT_TRUE(QFileInfo::exists(bak + QStringLiteral("2024-07/B-caneve.xml")));
    // no date, or a date that is no "yyyy-mm": the file stays
    EXPECT_TRUE(QFileInfo::exists(dest + QStringLiteral("C-nfce.xml")));
    EXPECT_TRUE(QFileInfo::exists(dest + QStringLiteral("D-nfce.xml")));
    // never overwritten: the source stays
    EXPECT_EQ(Le(bak + QStringLiteral("2024-06/E-nfce.xml")), QStringLiteral("ANTIGO"));
    EXPECT_TRUE(QFileInfo::exists(dest + QStringLiteral("E-nfce.xml")));
    EXPECT_TRUE(QFileInfo::exists(bak + QStringLiteral("Contingencia/F.xml")));
    EXPECT_TRUE(QFileInfo::exists(c->PastaContingencia() + QStringLiteral("transferidos/F.xml")));
    EXPECT_FALSE(QFileInfo::exists(c->PastaContingencia() + QStringLiteral("F.xml")));
}

// Follows one note through the places where it may lie. Its steps build on each other: a failed
// rename shows as a missing entry in vistos at the next count.
TEST_F(ArquivosTeste, DanfceAchaANotaOndeEstiver)
{
    // An authorised sale: its recipient file feeds the DANFCE.
    Venda(50, 10, 123, 1, {{}});
    // Covers the sale exactly: the default item is 2 units at 10.
    Pagamento(50, "DN", 20);
    ASSERT_TRUE(c->ProcessarNFCe(50));
    const QString chave = c->ChaveAcesso();
    c->EmitirDanfce(chave);
    ASSERT_EQ(vistos.size(), 1);
    EXPECT_TRUE(vistos[0].contains(QStringLiteral("Protocolo de autorização: 135240000000001"))) << vistos[0].toStdString();
    EXPECT_TRUE(vistos[0].contains(QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO")));
    EXPECT_EQ(c->Componente().DanfceSettings.ParamsAvancados, QString());   // the issue sends with no change

    // Only in the backup month folder: found through the consult's date.
    c->TransferirXmls();
    dhConsulta = QStringLiteral("2024-06-15T10:31:00-03:00");
    QDir().mkpath(c->PastaBackup() + QStringLiteral("2024-06"));
    // The transfer filed the note under the current month, when the test issued it. Moving it to
    // 2024-06 makes the consult's date the one that leads to it.
    QFile::rename(c->PastaBackup() + QDate::currentDate().toString(QStringLiteral("yyyy-MM")) + QLatin1Char('/') + chave +
                      QStringLiteral("-nfce.xml"),
                  c->PastaBackup() + QStringLiteral("2024-06/") + chave + QStringLiteral("-nfce.xml"));
    c->EmitirDanfce(chave);
    EXPECT_EQ(vistos.size(), 2);
    // Authorised in a later month than issued (a contingency note sent after
    // the turn of the month): the backup keeps it under the month of issue
    // its key carries.
    const QString emissao = QStringLiteral("20") + chave.mid(2, 2) + QLatin1Char('-') + chave.mid(4, 2);
    // A key beginning 352406 would give the slices "24" and "06", so emissao would be "2024-06".
    QDir().mkpath(c->PastaBackup() + emissao);
    QFile::rename(c->PastaBackup() + QStringLiteral("2024-06/") + chave + QStringLiteral("-nfce.xml"),
                  c->PastaBackup() + emissao + QLatin1Char('/') + chave + QStringLiteral("-nfce.xml"));
    // No note was put under 2099-12, so a third drawing can come only from the folder of the key's
    // month.
    dhConsulta = QStringLiteral("2099-12-01T00:00:05-03:00");
    c->EmitirDanfce(chave);
    EXPECT_EQ(vistos.size(), 3);
    internet = false;
    // The file still lies where the last call found it, yet without the network nothing is drawn
    // and the message names the key.
    c->EmitirDanfce(chave);
    EXPECT_EQ(vistos.size(), 3);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("XML declarado para emissão do DANFE não encontrado.\n") + chave);

    // The change of a send feeds the advanced parameters; two copies once.
    tNFCe::ValorTroco = Currency(5);
    tNFCe::ValorRecebido = Currency(25);
    internet = true;
    c->ProduzirDanfce(chave, false, 2);
    // Amounts are written with a decimal comma and a blank after the equals sign, the pairs parted
    // by a semicolon.
    EXPECT_EQ(c->Componente().DanfceSettings.ParamsAvancados, QStringLiteral("ValorTroco= 5,00;ValorRecebido= 25,00"));
    EXPECT_EQ(c->Componente().DanfceSettings.QtdeCopias, 1);
    // These values are static and outlive the test; left set, they would enter the DANFCE
    // parameters of a later one.
    tNFCe::ValorTroco = tNFCe::ValorRecebido = Currency(0);
}

TEST_F(ArquivosTeste, AjudantesDeTexto)
{
    // The parts of the time are joined without padding: 9, 5, 7 and 45 give "95745", filled up to
    // eight digits with "123". The next case has nine digits, 235959999, and loses the last.
    EXPECT_EQ(tNFCe::GerarCodigoNumerico(QTime(9, 5, 7, 45)), QStringLiteral("95745123"));
    EXPECT_EQ(tNFCe::GerarCodigoNumerico(QTime(23, 59, 59, 999)), QStringLiteral("23595999"));
    struct
    {
        // The opening is given without its ">", so a tag with attributes is found too, and those
        // attributes stay in the result, as the third row shows. Letter case is ignored, and a
        // missing end gives an empty text.
        const char *texto, *abre, *fecha, *esperado;
    } tags[] = {
        {"<a><cStat>100</cStat></a>", "<cStat", "</cStat", "100"},
        {"  <x><CSTAT>135</CSTAT>", "<cstat", "</cstat", "135"},
        {"<infProt Id=\"P1\"><n>1</n></infProt>", "<infProt", "</infProt", "Id=\"P1\"><n>1</n>"},
        {"<a>sem fim", "<a", "</a", ""},
        {"nada", "<a", "</a", ""},
    };
    for (const auto &t : tags)
        EXPECT_EQ(tNFCe::TextoEntreTags(QString::fromUtf8(t.texto), QLatin1String(t.abre), QLatin1String(t.fecha)),
                  QString::fromUtf8(t.esperado))
            << t.texto;
    EXPECT_EQ(tNFCe::FormataValor(2, Currency::fromDouble(12.5)), QStringLiteral("12.50"));
    EXPECT_EQ(tNFCe::FormataValor(4, Currency::fromDouble(1.5)), QStringLiteral("1.5000"));
    // Zero decimals asked still gives two. The separator is a point, and thousands are not
    // grouped.
    EXPECT_EQ(tNFCe::FormataValor(0, Currency::fromDouble(1.5)), QStringLiteral("1.50"));
    EXPECT_EQ(tNFCe::FormataValor(2, Currency::fromDouble(1234567.891)), QStringLiteral("1234567.89"));
    // accented letters made plain, "&" kept for the writer to escape, other signs dropped
    EXPECT_EQ(tNFCe::FiltrarCaracteres(QStringLiteral(" Pão & Açúcar ç/Ç-1.0_x (ª)+ ")), QStringLiteral("Pao & Acucar c/C-1.0_x"));
    EXPECT_EQ(tNFCe::FiltrarCaracteres(QStringLiteral("   ")), QString());
    EXPECT_TRUE(tNFCe::CodigoNaLista(QStringLiteral("539"), QStringLiteral("100;150;539")));
    // "53" begins the entry "539", but an entry has to match whole.
    EXPECT_FALSE(tNFCe::CodigoNaLista(QStringLiteral("53"), QStringLiteral("100;150;539")));

    tDadosChaveNFe k;
    // The blanks around the key are dropped, then its 44 digits are cut into 2, 4, 14, 2, 3, 9, 1,
    // 8 and 1. The pieces stay text, so series "001" keeps its zeros.
    tNFCe::DecomporChave(QStringLiteral(" 35240612345678000195650010000001231000045679 "), k);
    EXPECT_EQ(QStringList({k.cUF, k.AAMM, k.CNPJ, k.mod, k.serie, k.nNF, k.tpEmis, k.cNF, k.cDV}),
              QStringList({"35", "2406", "12345678000195", "65", "001", "000000123", "1", "00004567", "9"}));
}

TEST_F(ArquivosTeste, AmbienteDoNfceIni)
{
    EXPECT_TRUE(c->EmHomologacao());
    c->AcessarNfceIni(QStringLiteral("Ambiente"), QStringLiteral("Produção"));
    // The name is found despite the blanks and the small initial.
    EXPECT_EQ(c->LerNfceIni(QStringLiteral(" ambiente ")), QStringLiteral("Produção"));
    EXPECT_TRUE(Controlador()->EmProducao());
    // Neither production nor homologation: no controller.
    c->AcessarNfceIni(QStringLiteral("Ambiente"), QStringLiteral("homologacao"));
    // The constructor itself refuses, and the spelling without accents does not count as
    // homologation.
    EXPECT_EQ(Recusa([] { tNFCeDao d; }), QStringLiteral("Ambiente de NFC-e não configurado."));
}

namespace {

// Adds a second loopback server that plays the custody service, with the settings that lead the
// sender to it.
class CustodiaTeste : public Povoado<ArquivosTeste>
{
protected:
    void Povoa() override
    {
        custodia = std::make_unique<AutoridadeTeste>(false);
        // The reply is read from the fixture at the time of the request, so a test changes the
        // answer by assigning resposta between sends.
        custodia->Responder([this](const PedidoHttp &) { return resposta; });
        GravaConfig(QStringLiteral("NotaSeguraServidor"), custodia->Endereco(QStringLiteral("api/invoices")));
        GravaConfig(QStringLiteral("NotaSeguraAutoridades"), Dados("servidor_teste.pem"));
        // Mixed case on purpose, here and in the password: the login test expects both in small
        // letters.
        GravaConfig(QStringLiteral("EmailNotaSegura"), QStringLiteral("Loja@Exemplo.COM"));
        GravaConfig(QStringLiteral("SenhaNotaSegura"), QStringLiteral("SeNhA"));
        GravaSegredo(QStringLiteral("NotaSeguraToken"), QStringLiteral("0123456789abcdef0123456789abcdef01234567"));
        arquivo = pastaNFCe + QStringLiteral("nota.xml");
        // Holds both kinds of line break, so the body received shows that either is removed.
        Escreve(arquivo, QStringLiteral("<nfeProc>\n<NFe>1</NFe>\r\n</nfeProc>\n"));
    }
    QByteArray resposta = "<retorno><message>Nota recebida</message></retorno>";
    std::unique_ptr<AutoridadeTeste> custodia;
    QString arquivo;
};

} // namespace

TEST_F(CustodiaTeste, EnvioDoXml)
{
    EXPECT_EQ(EnviarXmlNotaSegura(arquivo), QStringLiteral("Nota recebida"));
    const QList<PedidoHttp> pedidos = custodia->Pedidos();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].metodo, QByteArray("POST"));
    EXPECT_EQ(pedidos[0].caminho, QByteArray("/api/invoices"));
    EXPECT_EQ(pedidos[0].corpo, QByteArray("<nfeProc><NFe>1</NFe></nfeProc>"));   // one line

    // A reply without a message element gives an empty text, not an error.
    resposta = "<retorno><status>1</status></retorno>";
    EXPECT_EQ(EnviarXmlNotaSegura(arquivo), QString());
    EXPECT_EQ(EnviarXmlNotaSegura(pastaNFCe + QStringLiteral("outra.xml")),
              QStringLiteral("Arquivo não encontrado ao enviar para o ambiente de Nota Segura."));
    GravaConfig(QStringLiteral("SenhaNotaSegura"), QString());
    EXPECT_EQ(EnviarXmlNotaSegura(arquivo), QStringLiteral("Ambiente da Nota Segura NÃO CONFIGURADO"));
    // Just the first two sends reached the server; the absent file and the blank password were
    // answered before any request.
    EXPECT_EQ(custodia->Pedidos().size(), 2);
}

TEST_F(CustodiaTeste, LoginESenhaEmMinusculasEONfeUsaOGancho)
{
    // An authorised NF-e goes through the hook the NFC-e start-up installs.
    RegistraAcoesNFCe();
    // Fatal because the next line calls the hook, and calling an empty one would throw.
    ASSERT_TRUE(EnviaXmlNotaSeguraNFe());
    EXPECT_EQ(EnviaXmlNotaSeguraNFe()(arquivo), QStringLiteral("Nota recebida"));
    // The hook is global. It is emptied before the assertion on the number of requests, which
    // could end the test early and leave it installed.
    EnviaXmlNotaSeguraNFe() = {};
    const QList<PedidoHttp> pedidos = custodia->Pedidos();
    ASSERT_EQ(pedidos.size(), 1);
    // Login and password are lowered before the Base64 encoding; lowering the encoded text would
    // change what it decodes to.
    EXPECT_TRUE(pedidos[0].cabecalhos.contains("Authorization: Basic " + QByteArray("loja@exemplo.com:senha").toBase64()))
        << pedidos[0].cabecalhos.toStdString();
    EXPECT_TRUE(pedidos[0].cabecalhos.contains("Token: 0123456789abcdef0123456789abcdef01234567"));
    // Only https: a plain address is refused before anything is sent.
    GravaConfig(QStringLiteral("NotaSeguraServidor"), QStringLiteral("http://127.0.0.1:1/api/invoices"));
    // An exception here, unlike the blank password, which comes back as a text.
    EXPECT_THROW(EnviarXmlNotaSegura(arquivo), std::runtime_error);
}

TEST_F(ArquivosTeste, MarcaDeContingenciaNaBarraDeStatus)
{
    TFormPrin prin;
    RegistraAcoesNFCe();
    EXPECT_EQ(prin.TextoContingencia(), QString());
    internet = false;
    // The failed service check does more than answer false: it puts the controller in contingency,
    // and the main form's text follows.
    EXPECT_FALSE(c->VerificarServico());
    EXPECT_TRUE(c->EmContingencia());
    EXPECT_EQ(prin.TextoContingencia(), QStringLiteral("NFC-e em contingência"));
    // Registering the actions for the status bar also installed the custody hook, which must not
    // reach later tests.
    EnviaXmlNotaSeguraNFe() = {};
}
