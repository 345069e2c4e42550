// The branch's UniNFe folders, the request writer and the answer readers.
#include "TrocaNFeTeste.h"

#include <stdexcept>

using AmbienteNFeTeste = TrocaNFeTeste;

// Covers the folder placeholder and the one-time notice. The configured folder /envio/#cnpj has to
// become /envio/11222333000181/, with the punctuation of the CNPJ dropped and a closing slash
// added.
TEST_F(AmbienteNFeTeste, PlaceholderEmMinusculasRecebeOCnpjDaFilialEAvisoSaiUmaVez)
{
    // The folder must exist before the load, since a missing one is refused, as the next test
    // shows.
    QDir(pasta()).mkpath(QStringLiteral("envio/11222333000181"));
    Config(QStringLiteral("NfeEnvio"), pasta() + QStringLiteral("/envio/#cnpj"));
    // Undoes the fixture's setting so that the notice can appear.
    AmbienteNFe().AmbienteAvisado = false;
    CarregaAmbienteNFe(1);
    const tNFeAmbiente &a = AmbienteNFe();
    EXPECT_EQ(a.PastaEnvio, pasta() + QStringLiteral("/envio/11222333000181/"));
    EXPECT_EQ(a.PastaRetorno, pasta() + QStringLiteral("/retorno/"));
    EXPECT_EQ(a.CnpjFilial, QStringLiteral("11222333000181"));
    EXPECT_EQ(a.UFFilial, QStringLiteral("SP"));
    EXPECT_EQ(a.Ambiente, 2);
    // The second load must stay silent: the count below is still 1 after both calls.
    CarregaAmbienteNFe(0);
    ASSERT_EQ(mensagens.textos().size(), 1);
    EXPECT_TRUE(mensagens.textos().at(0).endsWith(QStringLiteral("Ambiente:  HOMOLOGAÇÃO")));
}

TEST_F(AmbienteNFeTeste, PastaInexistenteDizQualERecusa)
{
    const struct
    {
        const char *chave, *mensagem;
    } casos[] = {
        {"NfeInstal", "Diretório de instalação Uninfe não configurado ou inválido.\n"},
        {"NfeEnvio", "Diretório de envio do NF-e Unimake não configurado ou inválido.\n"},
        {"NfeRetorno", "Diretório de retorno do NF-e Unimake não configurado ou inválido.\n"},
        {"NfeBackup", "Diretório de backup do NF-e Unimake não configurado ou inválido.\n"},
    };
    // Each round breaks one folder setting and expects two messages, first the one naming the
    // folder, then the general one. The old value is put back at the end, or the next round could
    // stop at the folder broken before it.
    for (const auto &c : casos) {
        const QString chave = QString::fromLatin1(c.chave);
        const QString antes = LeConfig(chave);
        Config(chave, pasta() + QStringLiteral("/nao-existe"));
        mensagens.limpa();
        EXPECT_THROW(CarregaAmbienteNFe(1), EAbort) << c.chave;
        ASSERT_EQ(mensagens.textos().size(), 2) << c.chave;
        EXPECT_EQ(mensagens.textos().at(0), QString::fromUtf8(c.mensagem) + QLatin1Char('"') + pasta() + QStringLiteral("/nao-existe\""));
        EXPECT_EQ(mensagens.textos().at(1), QStringLiteral("Não foi possível carregar o ambiente para emissão da Nota Fiscal Eletrônica.\n"));
        Config(chave, antes);
    }
}

// Tags are found by name without regard to case, and the number picks the occurrence. Here cStat
// occurs twice, 104 and then 100; asking for a third gives empty text because cStatus is a
// different tag.
TEST_F(AmbienteNFeTeste, LeituraDeTags)
{
    const QString xml = QStringLiteral("<retConsReciNFe><cStat>104</cStat><protNFe versao=\"4.00\"><infProt Id=\"x\">"
                                       "<cStat>100</cStat><xMotivo>Autorizado</xMotivo></infProt></protNFe><cStatus>9</cStatus>");
    EXPECT_EQ(LeTagTexto(xml, QStringLiteral("cStat")), QStringLiteral("104"));
    // The name may also come with angle brackets and blanks around it.
    EXPECT_EQ(LeTagTexto(xml, QStringLiteral(" <CSTAT> "), 2), QStringLiteral("100"));
    EXPECT_EQ(LeTagTexto(xml, QStringLiteral("cStat"), 3), QString());
    // Attributes in the opening tag do not hinder the match, and nested tags come back as raw
    // text.
    EXPECT_EQ(LeTagTexto(xml, QStringLiteral("infProt")).left(7), QStringLiteral("<cStat>"));
    EXPECT_EQ(LeTagTexto(xml, QStringLiteral("XMOTIVO")), QStringLiteral("Autorizado"));
    EXPECT_EQ(LeTagTexto(xml, QStringLiteral("nProt")), QString());

    const QString arquivo = retorno(QStringLiteral("a-sit.xml"));
    grava(arquivo, "<a>\r\n<nRec>\r\n 351000 </nRec>\n<nRec>2</nRec></a>");
    // Line breaks inside the value are dropped but blanks are kept, so the break before 351000
    // goes and the spaces stay.
    EXPECT_EQ(LeTagArquivo(arquivo, QStringLiteral("NREC")), QStringLiteral(" 351000 "));
    // The file is gone after this call even though there is no third nRec to return.
    EXPECT_EQ(LeTagArquivo(arquivo, QStringLiteral("nRec"), true, 3), QString());
    EXPECT_FALSE(QFileInfo::exists(arquivo));
}

// A missing file reads as empty text. Each line comes back ending in a single line feed, including
// the last one, which has no line end in the file. With true as second argument the file is
// deleted after reading.
TEST_F(AmbienteNFeTeste, ArquivoTextoLinhaALinha)
{
    EXPECT_EQ(LeArquivoTexto(retorno(QStringLiteral("nenhum.txt"))), QString());
    const QString arquivo = retorno(QStringLiteral("r.txt"));
    grava(arquivo, "cStat=01\r\nChaveNFe=NFe35");
    EXPECT_EQ(LeArquivoTexto(arquivo), QStringLiteral("cStat=01\nChaveNFe=NFe35\n"));
    EXPECT_TRUE(QFileInfo::exists(arquivo));
    EXPECT_EQ(LeArquivoTexto(arquivo, true), QStringLiteral("cStat=01\nChaveNFe=NFe35\n"));
    EXPECT_FALSE(QFileInfo::exists(arquivo));
}

TEST_F(AmbienteNFeTeste, PedidoChegaInteiroSobONomeFinal)
{
    const QString arquivo = envio(QStringLiteral("20261230T101500-ped-sta.txt"));
    GravaPedidoNFe(arquivo, {QStringLiteral("tpAmb|2"), QStringLiteral("cUF|35")});
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("tpAmb|2\r\ncUF|35\r\n"));
    // No temporary file may remain beside the finished request.
    EXPECT_FALSE(QFileInfo::exists(envio(QStringLiteral("20261230T101500-ped-sta.tmp"))));

    mensagens.limpa();
    EXPECT_THROW(GravaPedidoNFe(pasta() + QStringLiteral("/nao-existe/x-ped-sta.txt"), {QStringLiteral("a")}), EAbort);
    EXPECT_TRUE(mensagens.ultimo().startsWith(QStringLiteral("Não foi possível gravar o arquivo de solicitação ao UniNFe")));
}

TEST_F(AmbienteNFeTeste, NomesDosArquivosDaTroca)
{
    // The number is padded to six digits and the CNPJ reduced to its digits. The name ends in a
    // dot, ready for an extension.
    EXPECT_EQ(BaseArquivoNFe(42, QStringLiteral("11.222.333/0001-81"), emissao()),
              QStringLiteral("000042_11222333000181_001_30_12_2026-nfe."));
    EXPECT_EQ(NumeroArquivoNFe(QStringLiteral("1234")), QStringLiteral("000000000001234"));
    EXPECT_EQ(CarimboNFe(emissao()), QStringLiteral("20261230T101500"));
    // SetUp leaves the environment blank, so it is loaded before a path that depends on the backup
    // folder is asked for.
    CarregaAmbienteNFe(1);
    // The month folder comes from the date given: 5 December 2026 leads to 202612.
    EXPECT_EQ(ArquivoAutorizadoNFe(chave(123), QDate(2026, 12, 5)),
              pasta() + QStringLiteral("/backup/Autorizados/202612/") + chave(123) + QStringLiteral("-procNFe.xml"));
}

TEST_F(AmbienteNFeTeste, EsperaSemRespostaTemLimite)
{
    SetEsperaMaximaNFe(150);
    EXPECT_EQ(AguardaArquivosNFe({retorno(QStringLiteral("nunca.xml"))}), QString());
    // The limit in force is 150 ms, yet the message says 1 second rather than 0.
    EXPECT_EQ(SemRespostaNFe(), QStringLiteral("O UniNFe não respondeu em 1 segundos."));
    // With the fixed limit at zero the setting applies, given in seconds and returned in
    // milliseconds: 45 becomes 45000.
    SetEsperaMaximaNFe(0);
    Config(QStringLiteral("NfeTempoEspera"), QStringLiteral("45"));
    EXPECT_EQ(EsperaMaximaNFe(), 45000);
}
