// An NF-e authorised through UniNFe with the custody switch on: its
// "-procNFe.xml" goes to the custody service through the hook the NFC-e
// start-up installs, and the service's message is shown.
#include "fiscal/nfe/TrocaNFeTeste.h"
#include "nfce/AutoridadeTeste.h"

#include "fiscal/nfe/EnvioNFe.h"
#include "frame/config/Segredos.h"
#include "nfce/AcoesNFCe.h"

using namespace nfcteste;

// Runs the whole path from text file to custody: EnviarNFe hands the file to the simulated UniNFe,
// follows its answers to an authorised status, and the stored "-procNFe.xml" is then posted to the
// loopback server.
TEST_F(TrocaNFeTeste, NFeAutorizadaVaiParaACustodia)
{
    AutoridadeTeste custodia(false);
    custodia.Responder([](const PedidoHttp &) { return QByteArray("<retorno><message>Nota guardada</message></retorno>"); });
    Config(QStringLiteral("NotaSeguraNFe"), QStringLiteral("TRUE"));
    Config(QStringLiteral("NotaSeguraServidor"), custodia.Endereco(QStringLiteral("api/invoices")));
    // The file the loopback server is trusted by; the HTTPS call fails when the authority file
    // does not match the server's certificate.
    Config(QStringLiteral("NotaSeguraAutoridades"), Dados("servidor_teste.pem"));
    Config(QStringLiteral("EmailNotaSegura"), QStringLiteral("loja@exemplo.com"));
    Config(QStringLiteral("SenhaNotaSegura"), QStringLiteral("senha"));
    GravaSegredo(QStringLiteral("NotaSeguraToken"), QStringLiteral("0123456789abcdef0123456789abcdef01234567"));
    // Must run before EnviarNFe, since the custody hook has to be in place when the note is
    // authorised.
    RegistraAcoesNFCe();

    // UniNFe answers every stage; the authorised note is in its backup.
    const QString base = QStringLiteral("000002_11222333000181_001_30_12_2026-nfe.");
    const QString k = chave(124), recibo = QStringLiteral("351000012345678");
    // The answers form a chain, each naming the next file: the key in the txt reply leads to
    // "-num-lot.xml", batch 321 padded to fifteen digits leads to "000000000000321-rec.xml", and
    // its receipt number leads to "-pro-rec.xml" with status 100.
    servico->responde(base + QStringLiteral("txt"),
                      {{base + QStringLiteral("txt"), "cStat=01\r\nxMotivo=Convertido com sucesso\r\nChaveNFe=NFe" + k.toLatin1() + "\r\nnNF=124\r\n"},
                       {k + QStringLiteral("-num-lot.xml"), "<DadosLoteNfe><NumeroLoteGerado>321</NumeroLoteGerado></DadosLoteNfe>"},
                       {QStringLiteral("000000000000321-rec.xml"), ("<retEnviNFe><cStat>103</cStat><infRec><nRec>" + recibo + "</nRec></infRec></retEnviNFe>").toLatin1()},
                       {recibo + QStringLiteral("-pro-rec.xml"), "<retConsReciNFe><cStat>104</cStat><protNFe><infProt><cStat>100</cStat><xMotivo>Autorizado"
                                                                 "</xMotivo><nProt>135260000055555</nProt></infProt></protNFe></retConsReciNFe>"}});
    // Authorised notes are filed by month, so the folder is built from today's date.
    const QString autorizado = pasta() + QStringLiteral("/backup/Autorizados/") + QDate::currentDate().toString(QStringLiteral("yyyyMM")) +
                               QLatin1Char('/') + k + QStringLiteral("-procNFe.xml");
    QDir().mkpath(QFileInfo(autorizado).absolutePath());
    // The line breaks are deliberate: the body expected below has none, so they are dropped before
    // posting.
    grava(autorizado, "<nfeProc>\r\n<NFe/>\r\n</nfeProc>");
    const QString arquivo = pasta() + QStringLiteral("/nfe.txt");
    grava(arquivo, "NOTA FISCAL|1|\r\n");

    EXPECT_TRUE(EnviarNFe(2, arquivo, true));
    const QList<PedidoHttp> pedidos = custodia.Pedidos();
    // Stops here on a wrong count, because the next line indexes the first request; the status
    // texts tell how far the sending got.
    ASSERT_EQ(pedidos.size(), 1) << mensagens.statusTextos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(pedidos[0].corpo, QByteArray("<nfeProc><NFe/></nfeProc>"));
    EXPECT_TRUE(mensagens.statusTextos().contains(QStringLiteral("Nota guardada")));
    // The hook outlives the test, so it is emptied to keep later tests from posting to a server
    // that is gone.
    EnviaXmlNotaSeguraNFe() = {};
}
