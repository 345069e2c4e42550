// Field kinds, checks and alert lines of the XML generator.
#include "nfe_xml/GeradorXml.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace nfe;

namespace {

// One row for GerarCampo(): its arguments, the expected text and the expected alert. A null xml
// skips the text check, and alerta may match any part of the alert line.
struct Campo {
    TnfTipoDado tipo;
    int min, max, ocorrencia;
    TValorCampo valor;
    const char *xml;
    const char *alerta; // end of the alert line, empty for none
};

} // namespace

TEST(NFeGerador, RegrasDeCadaTipoDeCampo)
{
    const QDateTime data(QDate(2012, 3, 5), QTime(14, 7, 9));
    // Day zero of Delphi's TDateTime, which the generator must treat as no date, just like a null
    // QDateTime.
    const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    // Occurrence 0 drops an empty value, while 1 writes an empty element. Integers are padded with
    // zeros to the minimum and keep their last digits at the maximum, so 1234 in two places gives
    // 34. Decimals round half away from zero, 2.005 to 2.01 and -2.005 to -2.01, and -0.004 loses
    // its sign as 0.00. A value that breaks a rule is still written, along with its alert.
    const Campo casos[] = {
        {tdTexto, 1, 60, 0, QString(), "", ""},
        {tdTexto, 1, 60, 1, QStringLiteral("  "), "<x/>", "Nenhum valor informado."},
        {tdTexto, 0, 14, 1, QString(), "<x/>", ""},
        {tdTexto, 2, 60, 1, QStringLiteral("A"), "<x>A</x>", ""},
        {tdTexto, 3, 60, 1, QStringLiteral("AB"), "<x>AB</x>", "Tamanho menor que o mínimo permitido [AB]."},
        {tdTexto, 1, 60, 1, QString(61, QLatin1Char('a')), nullptr, "Tamanho maior que o máximo permitido [aaaa"},
        {tdTexto, 1, 60, 1, QStringLiteral("Pão & <Cia>"), "<x>Pao &amp; &lt;Cia&gt;</x>", ""},
        {tdInteiro, 1, 9, 1, 0, "<x>0</x>", ""},
        {tdInteiro, 8, 8, 1, 0, "<x>00000000</x>", ""},
        {tdInteiro, 2, 2, 1, 1234, "<x>34</x>", ""},
        {tdInteiro, 1, 9, 0, 0, "", ""},
        {tdInteiro, 1, 9, 1, QStringLiteral("42"), "<x>42</x>", ""},
        {tdData, 10, 10, 1, data, "<x>2012-03-05</x>", ""},
        {tdData, 10, 10, 0, zero, "", ""},
        {tdData, 10, 10, 0, QDateTime(), "", ""},
        {tdData, 10, 10, 1, zero, "<x/>", "Nenhum valor informado."},
        {tdDataHora, 19, 19, 1, data, "<x>2012-03-05T14:07:09</x>", ""},
        {tdHora, 8, 8, 0, data, "<x>14:07:09</x>", ""},
        {tdHora, 8, 8, 0, QDateTime(QDate(2012, 3, 5), QTime(0, 0)), "", ""},
        {tdDigitos, 4, 4, 1, QStringLiteral("5102"), "<x>5102</x>", ""},
        {tdDigitos, 4, 4, 1, QStringLiteral("5.10"), "<x>5.10</x>", "Conteúdo inválido."},
        {tdDec2, 1, 15, 1, Currency(0), "<x>0.00</x>", ""},
        {tdDec2, 1, 15, 0, Currency(0), "", ""},
        {tdDec2, 1, 15, 1, Currency(1.2345), "<x>1.23</x>", "Numero máximo de casas decimais permitidas 2."},
        {tdDec2, 1, 15, 1, Currency(2.005), "<x>2.01</x>", "Numero máximo de casas decimais permitidas 2."},
        {tdDec2, 1, 15, 1, Currency(-2.005), "<x>-2.01</x>", "Numero máximo de casas decimais permitidas 2."},
        {tdDec2, 1, 15, 1, Currency(9.995), "<x>10.00</x>", "Numero máximo de casas decimais permitidas 2."},
        {tdDec2, 1, 15, 1, Currency(-0.004), "<x>0.00</x>", "Numero máximo de casas decimais permitidas 2."},
        {tdDec2, 1, 15, 0, Currency(-0.004), "<x>0.00</x>", "Numero máximo de casas decimais permitidas 2."},
        {tdDec3, 1, 15, 1, Currency(-0.0005), "<x>-0.001</x>", "Numero máximo de casas decimais permitidas 3."},
        {tdDec3, 1, 15, 1, Currency(1.5), "<x>1.500</x>", ""},
        {tdDec6, 1, 21, 1, Currency(-12.3456), "<x>-12.345600</x>", ""},
        {tdDec10, 1, 21, 1, Currency(1234567.8901), "<x>1234567.8901000000</x>", ""},
        {tdDec4, 1, 15, 1, Currency(1), "<x>1.0000</x>", ""},
        {tdDec10, 1, 21, 1, 2.5, "<x>2.5000000000</x>", ""},
        {tdDec6, 1, 21, 1, 0.1234567, "<x>0.123457</x>", "Numero máximo de casas decimais permitidas 6."},
        {tdDec2, 1, 5, 1, Currency(123456.0), "<x>123456.00</x>", "Tamanho maior que o máximo permitido [123456]."},
    };
    for (const Campo &c : casos) {
        // A new generator for each row, because text and alerts accumulate and the checks below
        // expect one field and at most one alert.
        TGeradorXml g;
        g.GerarCampo(c.tipo, "I01", "x", c.min, c.max, c.ocorrencia, c.valor, "Descrição");
        if (c.xml) {
            EXPECT_EQ(g.ArquivoFormatoXML, QString::fromUtf8(c.xml)) << c.xml;
        }
        const QString alerta = QString::fromUtf8(c.alerta);
        if (alerta.isEmpty()) {
            EXPECT_TRUE(g.ListaDeAlertas.isEmpty()) << c.xml << " " << qPrintable(g.ListaDeAlertas.join('\n'));
        } else {
            // Asserted rather than expected, because first() on an empty list is not allowed. A
            // failure here ends the whole test, not just this row.
            ASSERT_EQ(g.ListaDeAlertas.size(), 1) << c.alerta;
            const QString linha = g.ListaDeAlertas.first();
            EXPECT_TRUE(linha.startsWith(QStringLiteral("TAG: ID:I01/x(Descrição) - "))) << qPrintable(linha);
            EXPECT_TRUE(linha.contains(alerta)) << qPrintable(linha);
        }
    }
}

// Text that cannot be converted to the field's type throws, unlike a value that merely breaks a
// rule, which only adds an alert.
TEST(NFeGerador, ValorInconversivelInterrompe)
{
    TGeradorXml g;
    EXPECT_THROW(g.GerarCampo(tdInteiro, "B08", "nNF", 1, 9, 1, QStringLiteral("12a"), ""), ENFeErro);
    EXPECT_THROW(g.GerarCampo(tdDec2, "I11", "vProd", 1, 15, 1, QStringLiteral("x"), ""), ENFeErro);
}

TEST(NFeGerador, AlertaComCaminhoDoGrupo)
{
    TGeradorXml g;
    // Groups named between the bars are left out of the path in alerts, so the open NFe does not
    // appear before ide below.
    g.GruposForaDoCaminho = QStringLiteral("|?xml version|NFe xmlns|infNFe versao|obsCont|obsFisco|");
    g.GerarGrupo("NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"", "");
    g.GerarGrupo("ide", "B01");
    // The trailing blank in the field name must be gone from the alert.
    g.GerarCampo(tdTexto, "B04", "natOp ", 1, 60, 1, QString(), "Descrição da Natureza da Operação");
    ASSERT_EQ(g.ListaDeAlertas.size(), 1);
    EXPECT_EQ(g.ListaDeAlertas.first(),
              "TAG:<ide> ID:B04/natOp(Descrição da Natureza da Operação) - Nenhum valor informado.");
    // A name starting with a slash closes the group and takes it off the path. Without this, det
    // would show up under ide.
    g.GerarGrupo("/ide", "");
    g.GerarGrupo("det nItem=\"1\"", "H01");
    g.GerarGrupo("prod", "I01");
    // The path keeps the attributes, so an alert tells which item it concerns.
    EXPECT_EQ(g.caminhoGrupos(), "<det nItem=\"1\"><prod>");
    g.GerarGrupo("/prod", "");
    g.GerarGrupo("/det", "");
    EXPECT_EQ(g.caminhoGrupos(), "");
}

// Punctuation is removed first; then 11 digits make a CPF and 14 a CNPJ. A wrong check digit is
// written with an alert, and 13 digits write nothing and raise an alert naming both fields.
// Country 2496 gives an empty CNPJ without any alert, even for a valid number.
TEST(NFeGerador, CNPJouCPF)
{
    struct Caso { const char *doc; int pais; const char *xml; const char *alerta; };
    const Caso casos[] = {
        {"111.444.777-35", 1058, "<CPF>11144477735</CPF>", nullptr},
        {"11.222.333/0001-81", 1058, "<CNPJ>11222333000181</CNPJ>", nullptr},
        {"11.222.333/0001-82", 1058, "<CNPJ>11222333000182</CNPJ>", "ID:C02/CNPJ(CNPJ) - Conteúdo inválido."},
        {"1122233300018", 1058, "", "ID:C02-C02a/CNPJ-CPF(CNPJ/CPF) - Nenhum valor informado."},
        {"11222333000181", 2496, "<CNPJ/>", nullptr},
    };
    for (const Caso &c : casos) {
        TGeradorXml g;
        g.GerarCNPJouCPF("C02", "C02a", c.doc, c.pais);
        EXPECT_EQ(g.ArquivoFormatoXML, c.xml) << c.doc;
        if (c.alerta) {
            ASSERT_EQ(g.ListaDeAlertas.size(), 1) << c.doc;
            EXPECT_TRUE(g.ListaDeAlertas.first().endsWith(QString::fromUtf8(c.alerta))) << qPrintable(g.ListaDeAlertas.first());
        } else {
            EXPECT_TRUE(g.ListaDeAlertas.isEmpty()) << c.doc;
        }
    }
}

// Uses a separate generator for each group of options, so that neither settings nor text carry
// over.
TEST(NFeGerador, OpcoesDeSaida)
{
    TGeradorXml g;
    g.Opcoes.IdentarXML = true;
    g.GerarGrupo("a", "");
    g.GerarGrupo("b", "");
    g.GerarCampo(tdTexto, "", "c", 1, 9, 1, "x", "");
    g.GerarGrupo("/b", "");
    g.GerarGrupo("/a", "");
    // Three spaces per level, and a CRLF after each line, the last one included.
    EXPECT_EQ(g.ArquivoFormatoXML, "<a>\r\n   <b>\r\n      <c>x</c>\r\n   </b>\r\n</a>\r\n");

    TGeradorXml v;
    // Fields are checked but not written in this mode, while groups still are. The one alert comes
    // from the empty d; a single character under a minimum of 2 raises none, as in the table
    // above.
    v.Opcoes.SomenteValidar = true;
    v.GerarGrupo("a", "");
    v.GerarCampo(tdTexto, "A1", "c", 2, 9, 1, "x", "");
    v.GerarCampo(tdTexto, "A2", "d", 1, 9, 1, "", "");
    v.GerarGrupo("/a", "");
    EXPECT_EQ(v.ArquivoFormatoXML, "<a></a>");
    EXPECT_EQ(v.ListaDeAlertas.size(), 1);

    TGeradorXml s;
    // Decimals are dropped only when they are all zero: 12 is written bare, but 12.5 keeps both
    // places as 12.50.
    s.Opcoes.SuprimirDecimais = true;
    // Turned off, an empty field is written as an opening and a closing tag instead of the short
    // form.
    s.Opcoes.TagVaziaNoFormatoResumido = false;
    s.GerarCampo(tdDec2, "", "v", 1, 15, 1, Currency(12), "");
    s.GerarCampo(tdDec2, "", "w", 1, 15, 1, Currency(12.5), "");
    s.GerarCampo(tdTexto, "", "t", 0, 15, 1, "", "");
    EXPECT_EQ(s.ArquivoFormatoXML, "<v>12</v><w>12.50</w><t></t>");

    TGeradorXml r;
    // With both options off, the accent and the double space must survive; the field table above
    // shows the accent removed by default.
    r.Opcoes.RetirarAcentos = false;
    r.Opcoes.RetirarEspacos = false;
    r.GerarCampo(tdTexto, "", "t", 1, 60, 1, QStringLiteral("São  Paulo"), "");
    EXPECT_EQ(r.ArquivoFormatoXML, QStringLiteral("<t>São  Paulo</t>"));
}

TEST(NFeGerador, GravarArquivoSubstitui)
{
    // The process id in the name keeps test runs at the same time from sharing a file.
    const QString nome = QDir::tempPath() + QStringLiteral("/orvan-gerador-%1.xml").arg(QCoreApplication::applicationPid());
    TGeradorXml g;
    g.GerarTexto("<a>é</a>");
    EXPECT_TRUE(g.GravarArquivo(nome));
    // Shorter than the first text, so anything left over from the earlier save would show up in
    // the comparison below.
    g.ArquivoFormatoXML = "<b/>";
    EXPECT_TRUE(g.GravarArquivo(nome));
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Saving adds a final CRLF that is not part of ArquivoFormatoXML.
    EXPECT_EQ(f.readAll(), QByteArray("<b/>\r\n"));
    f.remove();
    // A path that cannot be opened throws instead of returning false.
    EXPECT_THROW(g.GravarArquivo("/nao/existe/pasta/x.xml"), ENFeErro);
}
