// Portal page text to NF-e XML file.
#include "ValidacaoXsd.h"

#include "nfe_xml/ConverteHtmlNFe.h"
#include "nfe_xml/nfTipos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace nfe;

namespace {

// Fixture pages are kept with plain line ends; the screen hands CR LF.
QString pagina(const QString &nome)
{
    // A fixture that cannot be opened gives an empty text and no failure here, so the tests have
    // to notice it through their own checks.
    QFile f(QStringLiteral(NFE_FIXTURES_DIR "/") + nome);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QString t = QString::fromUtf8(f.readAll());
    // The fixtures must stay with bare LF. A file saved with CR LF would come out of this
    // replacement with CR CR LF.
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return t;
}

QString lerArquivo(const QString &nome)
{
    QFile f(nome);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// These are the 44 digits that the complete page shows with punctuation, as
// 35-1203-11.222.333/0001-81-55-001-000.000.123-100.000.001-6. The converter strips the
// punctuation and uses the digits for both the file name and the Id.
const QString kChave = QStringLiteral("35120311222333000181550010000001231000000016");

} // namespace

TEST(NFeConversor, PaginaCompletaViraOArquivoEsperado)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QString arquivo;
    ConverteHtmlNFeParaXml(pagina("portal_completo.txt"), arquivo, pasta.path());
    EXPECT_EQ(arquivo, pasta.path() + "/" + kChave + "-nfe.xml");
    const QString xml = lerArquivo(arquivo);
    const QString esperado = lerArquivo(QStringLiteral(NFE_FIXTURES_DIR "/portal_completo.xml"));
    // lerArquivo returns an empty text for a missing file, so without this check two missing files
    // would compare as equal.
    ASSERT_FALSE(esperado.isEmpty());
    EXPECT_EQ(xml, esperado);
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc"));
    EXPECT_TRUE(xml.contains("Id=\"NFe" + kChave + "\""));

    // What the purchasing import reads: with a signature added the note is
    // a schema-valid NF-e.
    const int ini = xml.indexOf("<NFe ");
    // The 6 is the length of "</NFe>", so the closing tag stays in the slice. The XML declaration
    // and the nfeProc wrapper around the note are left out of the validation.
    const int fim = xml.indexOf("</NFe>") + 6;
    // ErrosXsd gives back the messages as text, empty when there are none. Comparing with an empty
    // QString makes a failure print the schema errors themselves.
    EXPECT_EQ(ErrosXsd(ComAssinaturaFicticia(xml.mid(ini, fim - ini))), QString());
}

TEST(NFeConversor, PaginaComRotulosEmFalta)
{
    QTemporaryDir pasta;
    QString arquivo;
    ConverteHtmlNFeParaXml(pagina("portal_sem_rotulos.txt"), arquivo, pasta.path());
    const QString xml = lerArquivo(arquivo);
    EXPECT_EQ(xml, lerArquivo(QStringLiteral(NFE_FIXTURES_DIR "/portal_sem_rotulos.xml")));
    // In this case the file begins directly with NFe, with neither the XML declaration nor the
    // nfeProc wrapper seen in the complete page. Items and billing vanish when their labels are
    // absent, but the total is still written as zero.
    EXPECT_TRUE(xml.startsWith("<NFe xmlns="));
    EXPECT_FALSE(xml.contains("<det "));
    EXPECT_FALSE(xml.contains("<cobr>"));
    EXPECT_TRUE(xml.contains("<vNF>0.00</vNF>"));
}

TEST(NFeConversor, ConversaoEstritaFalhaSemGravar)
{
    // de is a passage of the complete page and para is what replaces it, so each case differs from
    // a convertible page in a single respect.
    struct Caso { const char *nome; QString de, para; };
    const QString completo = pagina("portal_completo.txt");
    const Caso casos[] = {
        {"chave curta", "Chave de acesso35-1203-11.222.333/0001-81-55-001-000.000.123-100.000.001-6",
         "Chave de acesso3512031122233300018155"},
        {"data impossível", "Data de emissão05/03/2012", "Data de emissão31/02/2012"},
        {"dia que não é número", "Data de emissão05/03/2012", "Data de emissãoxx/03/2012"},
        {"ano do veículo", "Valor do Desconto0,00\r\nOutras despesas acessórias0,00\r\nOrigem da Mercadoria0 - Nacional\r\nTributação do ICMS00",
         "Valor do Desconto0,00\r\nOutras despesas acessórias0,00\r\nChassi do veículo9BWZZZ377VT004251\r\nAno Modelo de FabricaçãoDOIS\r\n"
         "Origem da Mercadoria0 - Nacional\r\nTributação do ICMS00"},
    };
    for (const Caso &c : casos) {
        QString texto = completo;
        // If the fixture changed and the passage were gone, replace would do nothing and the page
        // would convert. This check reports that cause directly.
        ASSERT_TRUE(texto.contains(c.de)) << c.nome;
        texto.replace(c.de, c.para);
        QTemporaryDir pasta;
        // The variable starts with an old name to show that a failed conversion clears it. A
        // caller could otherwise go on to open the file of an earlier conversion.
        QString arquivo = QStringLiteral("anterior");
        EXPECT_THROW(ConverteHtmlNFeParaXml(texto, arquivo, pasta.path()), ENFeErro) << c.nome;
        EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty()) << c.nome;
        EXPECT_TRUE(arquivo.isEmpty()) << c.nome;
    }
    // The loop above already demands the exception for this same text. This block looks at its
    // message, which must quote the offending value so the user can find it on the page.
    try {
        QString texto = completo;
        // The vehicle year case is picked by position, so inserting or reordering cases above
        // requires changing this index.
        texto.replace(casos[3].de, casos[3].para);
        QString arquivo;
        ConverteHtmlNFeParaXml(texto, arquivo, QDir::tempPath());
    } catch (const ENFeErro &e) {
        EXPECT_EQ(e.mensagem, QStringLiteral("Conteúdo inválido. DOIS"));
    }
    QString arquivo;
    // The page itself is good here. A folder that cannot be written to must surface as the same
    // exception type as bad content, so callers need one handler.
    EXPECT_THROW(ConverteHtmlNFeParaXml(completo, arquivo, "/nao/existe/pasta"), ENFeErro);
}

TEST(NFeConversor, TextoForaDoLatin1RecusaANotaNomeandoOCampo)
{
    // the layout's text takes Latin-1 only: a euro sign, a Polish letter or
    // an emoji would reach the file as a blank
    const QString completo = pagina("portal_completo.txt");
    const QString de = QStringLiteral("Nome / Razão socialCLIENTE ATACADISTA S/A");
    ASSERT_TRUE(completo.contains(de));
    // The first two signs are one UTF-16 unit each, while the emoji takes two. It therefore also
    // checks that the message quotes a surrogate pair whole and not half of it.
    for (const QString &sinal : {QStringLiteral("€"), QStringLiteral("Ł"), QStringLiteral("\U0001F600")}) {
        QString texto = completo;
        texto.replace(de, QStringLiteral("Nome / Razão socialCLIENTE ") + sinal + QStringLiteral(" S/A"));
        QTemporaryDir pasta;
        QString arquivo;
        try {
            ConverteHtmlNFeParaXml(texto, arquivo, pasta.path());
            // ADD_FAILURE records the error without leaving the test, so the remaining signs are
            // still tried.
            ADD_FAILURE() << "converted with " << sinal.toStdString();
        } catch (const ENFeErro &e) {
            EXPECT_TRUE(e.mensagem.contains(QStringLiteral("/xNome(")) && e.mensagem.contains(u'"' + sinal + u'"'))
                << e.mensagem.toStdString();
        }
        EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
    }
}

TEST(NFeConversor, LeituraDaPagina)
{
    QString resto = "abc|&|Dados do TRANSPORTE|&|x", secao;
    // resto is passed as the source and as the remainder at once, so the function must cope with
    // its output overwriting its input. The title is found despite the outer spaces and the
    // different case, and |&| stands for the end of a page line.
    SepararSecao("  dados do transporte ", resto, resto, secao);
    EXPECT_EQ(secao, "abc|&|");
    EXPECT_EQ(resto, "Dados do TRANSPORTE|&|x");
    // A title that is not found empties secao, which still held "abc|&|", and leaves the remaining
    // text as it was, so the next section can still be searched.
    SepararSecao("inexistente", resto, resto, secao);
    EXPECT_EQ(secao, "");
    EXPECT_EQ(resto, "Dados do TRANSPORTE|&|x");

    QString v;
    // The label is matched as a plain prefix, with no check of where it ends. "CNPJ" therefore
    // hits "CNPJ/CPF" first and the rest of that line becomes the value, so the order and exact
    // wording of labels matter.
    ValorDoRotulo("CNPJ/CPF12.345|&|CNPJ99|&|", "CNPJ", 0, v);
    EXPECT_EQ(v, "/CPF12.345");
    // Case is ignored for unaccented letters alone. "RAZãO" matches "Razão" because the ã is
    // identical, while the "Ã" in the next call does not match and gives an empty value.
    ValorDoRotulo(QStringLiteral("RAZãO SOCIALACME|&|"), QStringLiteral("Razão Social"), 0, v);
    EXPECT_EQ(v, "ACME");
    ValorDoRotulo(QStringLiteral("RAZÃO SOCIALACME|&|"), QStringLiteral("Razão Social"), 0, v);
    EXPECT_EQ(v, "");
    // The third argument limits the length of the value: 7 keeps the municipality code and drops "
    // - SAO PAULO". With 0, as in the other calls, the value runs to the end of the line.
    ValorDoRotulo("Município3550308 - SAO PAULO|&|", QStringLiteral("Município"), 7, v);
    EXPECT_EQ(v, "3550308");
    // A value counts only when the end mark follows it, so a last line without the mark reads as
    // empty.
    ValorDoRotulo("Rótulo sem fim de linha", QStringLiteral("Rótulo"), 0, v);
    EXPECT_EQ(v, "");

    // Without a locale the point groups thousands and the comma starts the decimals, as on the
    // page. Text that is no number gives 0 and does not throw.
    EXPECT_DOUBLE_EQ(TextoParaNumero("1.234,56"), 1234.56);
    EXPECT_DOUBLE_EQ(TextoParaNumero("abc"), 0);
    EXPECT_DOUBLE_EQ(TextoParaNumero("1,234.56", QLocale(QLocale::English, QLocale::UnitedStates)), 1234.56);
}

TEST(NFeConversor, PaginaDeVersaoAntigaLeUmItem)
{
    QString texto = pagina("portal_completo.txt");
    // The version printed on the page selects how the products are read. The rest of the fixture
    // is kept, so the product section has to be rewritten to the older form below.
    texto.replace("Versão2.00", "Versão1.10");
    const int ini = texto.indexOf("Dados dos Produtos e Serviços");
    const int fim = texto.indexOf("Dados do Transporte");
    // The range stops just before the transport title, which must survive because it marks where
    // the products end.
    texto.replace(ini, fim - ini,
                  "Dados dos Produtos e Serviços\r\nNum.1\r\nDescriçãoPRODUTO ANTIGO\r\nQtd.3,0000\r\nUnidade ComercialUN\r\n"
                  "Valor(R$)30,00\r\nCódigo do ProdutoA1\r\nCFOP5102\r\nQuantidade Comercial3,0000\r\nValor dos Produtos30,00\r\n");
    QTemporaryDir pasta;
    QString arquivo;
    ConverteHtmlNFeParaXml(texto, arquivo, pasta.path());
    const QString xml = lerArquivo(arquivo);
    EXPECT_EQ(xml.count("<det "), 1);
    // The old page has no EAN label, yet the tag is still written, empty, between the code and the
    // description.
    EXPECT_TRUE(xml.contains("<det nItem=\"1\"><prod><cProd>A1</cProd><cEAN/><xProd>PRODUTO ANTIGO</xProd>"));
    EXPECT_TRUE(xml.contains("<qCom>3.0000</qCom>"));
    EXPECT_TRUE(xml.contains("<vProd>30.00</vProd><vFrete>")) << qPrintable(xml);
}
