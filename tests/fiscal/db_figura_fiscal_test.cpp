// The tax-classification integration: the exports for the review services,
// the revision readers and the F7 that writes the reviewed rows.
#include "FiscalTeste.h"

#include "fiscal/UnitFiguraFiscalIntegracao.h"

#include "frame/config/Pastas.h"
#include "frame/controls/Grade.h"

#include "common/ParteDoZip.h"
#include "common/Povoado.h"

#include <QDomDocument>
#include <QFile>
#include <QHash>

namespace {

// The first sheet's cells by reference ("A1"), numbers as stored, and its name.
struct Pasta
{
    // A cell missing from the sheet is missing here too, so looking it up gives the same empty
    // string as a blank cell.
    QHash<QString, QString> celulas;
    QString planilha;
    // Counts the header row as well: three data rows give 4.
    int linhas = 0;

    // Loads the workbook once and keeps a snapshot, so a test that exports again has to build a
    // new Pasta to see the new contents. The shared strings are read before the cells because text
    // cells hold only an index into that list.
    explicit Pasta(const QString &arquivo)
    {
        QDomDocument ss, sh, wb;
        ss.setContent(parteDoZip(arquivo, "xl/sharedStrings.xml"));
        sh.setContent(parteDoZip(arquivo, "xl/worksheets/sheet1.xml"));
        wb.setContent(parteDoZip(arquivo, "xl/workbook.xml"));
        planilha = wb.elementsByTagName(QStringLiteral("sheet")).at(0).toElement().attribute(QStringLiteral("name"));
        QStringList textos;
        const QDomNodeList sis = ss.elementsByTagName(QStringLiteral("si"));
        // One entry is added per string item, even an empty one, so that a position in textos
        // stays equal to the index the cells refer to.
        for (int i = 0; i < sis.size(); ++i) textos << sis.at(i).toElement().text();
        const QDomNodeList cs = sh.elementsByTagName(QStringLiteral("c"));
        for (int i = 0; i < cs.size(); ++i) {
            const QDomElement c = cs.at(i).toElement();
            const QString v = c.firstChildElement(QStringLiteral("v")).text();
            // A cell of type "s" stores an index: with v = "4" the text is textos[4]. Other cells
            // keep the stored characters, which is why the tests compare numbers as text such as
            // "1.65".
            celulas.insert(c.attribute(QStringLiteral("r")),
                           c.attribute(QStringLiteral("t")) == u"s" ? textos.value(v.toInt()) : v);
        }
        linhas = sh.elementsByTagName(QStringLiteral("row")).size();
    }
    QString operator()(const char *ref) const { return celulas.value(QString::fromLatin1(ref)); }
};

} // namespace

// Seeds three products in different states (sold and unreviewed, sold long ago, sold and already
// reviewed) so that one set of data serves the exports, the revision readers and F7. The helpers
// below write sales and files and read the review flags back.
class FiguraFiscalTeste : public Povoado<FiscalTeste>
{
protected:
    void Povoa() override
    {
        // product 1 sold this year under two barcodes (plus an "F" code and
        // a short one, both left out); product 3 reviewed already; product 2
        // sold two years ago only
        exec("INSERT INTO estcod (codigo, ean) VALUES (1, '7891000100103'), (1, '17891000100100'), (1, 'F1234567'), (1, '12345'),"
             " (2, '7891000200209'), (3, '7894900011517')");
        // This touches the whole table and must come before the next update; run after it, it
        // would set product 3's cesta_basica back to '0' and the VERDADEIRO cells expected in the
        // sheet would be lost.
        exec("UPDATE estoque SET situacao = 'A', balanca = '0', cesta_basica = '0', natrecpiscof = NULL, codcest = '0300700'");
        exec("UPDATE estoque SET flagtribut = 'R', cesta_basica = '1' WHERE codigo = 3");
        // Sale dates are counted back from now, not fixed, so the sales stay inside or outside the
        // export's one-year window whenever the tests run.
        const QDateTime agora = QDateTime::currentDateTime();
        venda(1, agora.addDays(-10), -2, 4);
        venda(1, agora.addDays(-40), -3, 6);
        venda(3, agora.addDays(-5), -1, 2);
        venda(2, agora.addYears(-2), -7, 1);
    }
    void TearDown() override
    {
        // The selector is static and the tests give it lambdas that capture their own local
        // variables by reference. Left in place, it would point at dead variables once the test
        // body has ended.
        Dialogos::SetSeletorArquivo({});
        FiscalTeste::TearDown();
    }
    // Writes one stock movement of type 'VE' for branch 1. The quantity is stored with the sign
    // given, so a sale has to be passed as a negative number.
    void venda(int codigo, const QDateTime &data, int quant, int custo)
    {
        exec("INSERT INTO razaloja (codigo, data, movto, processo, quant, custo, codfil) VALUES (:c, :d, 'VE', '1', :q, :u, 1)",
             {{QStringLiteral("c"), codigo}, {QStringLiteral("d"), data}, {QStringLiteral("q"), quant}, {QStringLiteral("u"), custo}});
    }
    QString texto(const QString &sql) { return valor(sql).toString().trimmed(); }
    // Joins the flags of products 1, 2 and 3 in that order, with "-" for a null flag. "P|-|R"
    // therefore means 1 pending, 2 never marked, 3 reviewed.
    QString flags() { return texto("SELECT COALESCE(TRIM(flagtribut), '-') FROM estoque WHERE codigo = 1") + u'|' +
                             texto("SELECT COALESCE(TRIM(flagtribut), '-') FROM estoque WHERE codigo = 2") + u'|' +
                             texto("SELECT COALESCE(TRIM(flagtribut), '-') FROM estoque WHERE codigo = 3"); }
    // Writes the bytes untouched, so the caller decides encoding and line ends. The file is closed
    // when f goes out of scope on return, before the importer opens it; a repeated name overwrites
    // the earlier file.
    QString arquivo(const char *nome, const QByteArray &conteudo)
    {
        const QString caminho = pasta() + u'/' + QString::fromLatin1(nome);
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(conteudo);
        return caminho;
    }
    // One revision segment of the XML file.
    static QByteArray segmento(const char *codigo, const char *ncm, const char *pis, const char *cofins, const char *cstSaida,
                               const char *cstEntrada, const char *icms, const char *cstIcms, const char *cest)
    {
        // The first literal is wrapped in a QByteArray because two char pointers cannot be added.
        // The name carries an escaped ampersand to check that it is decoded, and the nature of
        // revenue is left empty, so that column comes out blank in the grid rows expected from
        // XML.
        return QByteArray("  <segmento>\n    <codigoInterno>") + codigo + "</codigoInterno>\n" +
               "    <descricaoProduto>PRODUTO &amp; CIA</descricaoProduto>\n    <ncm>" + ncm + "</ncm>\n" +
               "    <pisSaida>" + pis + "</pisSaida>\n    <cofinsSaida>" + cofins + "</cofinsSaida>\n" +
               "    <piscofinsCstSaida>" + cstSaida + "</piscofinsCstSaida>\n    <piscofinsCstEntrada>" + cstEntrada +
               "</piscofinsCstEntrada>\n    <piscofinsNatRec></piscofinsNatRec>\n    <icmsSaida>" + icms + "</icmsSaida>\n" +
               "    <icmsCstSaida>" + cstIcms + "</icmsCstSaida>\n    <codCest>" + cest + "</codCest>\n  </segmento>\n";
    }
    static QByteArray xml(const QByteArray &segmentos) { return "<?xml version=\"1.0\"?>\n<produtos>\n" + segmentos + "</produtos>\n"; }
};

// Follows the first service's sheet from the seeded sales to the cells, then exports again with
// the flags swapped to show that marking leaves a flag that is already set alone.
TEST_F(FiguraFiscalTeste, PlanilhaDoServico1ListaVendasDoAnoEMarcaPendentesSemRepetir)
{
    Config(QStringLiteral("TipoIntegracaoFiscal"), QStringLiteral("1"));
    QString caminho;
    GeraPlanilhaIntegradorFiscal(caminho);
    EXPECT_EQ(caminho, DiretorioAplicacao() + QStringLiteral("/alertafiscal/alertafiscal.xlsx"));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Processo concluído com êxito em ") + caminho);
    const Pasta p(caminho);
    EXPECT_EQ(p.planilha, QStringLiteral("Plan1"));
    EXPECT_EQ(p("A1"), QStringLiteral("CodigoInterno"));
    EXPECT_EQ(p("C1"), QStringLiteral("CodigoEan_Inteno"));
    EXPECT_EQ(p("O1"), QStringLiteral("aliquota_icms_saida"));
    EXPECT_EQ(p("W1"), QStringLiteral("flag"));
    // product 1 twice (its long barcodes, the longer one first), product 3; not product 2
    ASSERT_EQ(p.linhas, 4);
    // Row 2 carries the 13-digit barcode of product 1 and row 3 its 14-digit one. Column A repeats
    // the product code, so a product takes one row per barcode sent.
    EXPECT_EQ(p("A2") + u'|' + p("B2") + u'|' + p("A3") + u'|' + p("B3") + u'|' + p("A4"),
              QStringLiteral("1|7891000100103|1|17891000100100|3"));
    // Numbers come with a point and without trailing zeros, and booleans as the words FALSO and
    // VERDADEIRO. The CST has two digits here ("00"), while the CSV of the third service writes
    // the same product's as "000".
    EXPECT_EQ(QStringList({p("C2"), p("E2"), p("F2"), p("G2"), p("H2"), p("I2"), p("J2"), p("K2"), p("L2"), p("M2"), p("O2"),
                           p("P2"), p("Q2"), p("R2"), p("T2"), p("V2")})
                  .join(u'|'),
              QStringLiteral("FALSO|CANETA|5|5|0|21069090|1.65|7.6|01|50|18|00|FALSO|FALSO|FALSO|0300700"))
        << p.celulas.value("G2").toStdString() << " " << p.celulas.value("O2").toStdString();
    // Row 4 is product 3, the one seeded with cesta_basica '1' and flag 'R', so the columns that
    // were FALSO for product 1 turn to VERDADEIRO and the review flag is carried into the sheet.
    EXPECT_EQ(p("P4") + u'|' + p("Q4") + u'|' + p("R4") + u'|' + p("W4"), QStringLiteral("60|VERDADEIRO|VERDADEIRO|R"));
    // Product 1 goes from null to pending because it was exported, product 2 stays null because it
    // was not, and product 3 keeps its 'R' although it was exported.
    EXPECT_EQ(flags(), QStringLiteral("P|-|R"));

    // again: nothing is marked twice, the reviewed product stays reviewed
    exec("UPDATE estoque SET flagtribut = 'R' WHERE codigo = 1");
    // The two flags are now the reverse of what the first run left. A run that marked regardless
    // of the current value would turn product 1 back to 'P', and one that reset flags would change
    // product 3.
    exec("UPDATE estoque SET flagtribut = 'P' WHERE codigo = 3");
    GeraPlanilhaIntegradorFiscal(caminho);
    EXPECT_EQ(flags(), QStringLiteral("R|-|P"));
    // The file is read afresh, since p still holds the first export. The new sheet shows the flag
    // as it stands in the register, not the one from the earlier run.
    EXPECT_EQ(Pasta(caminho)("W2"), QStringLiteral("R"));
}

TEST_F(FiguraFiscalTeste, PlanilhaDoServico2LevaOCnpjEOutrosServicosSaoRecusados)
{
    Config(QStringLiteral("TipoIntegracaoFiscal"), QStringLiteral("2"));
    QString caminho;
    GeraPlanilhaIntegradorFiscal(caminho);
    // The file name starts with the company's CNPJ, digits only, and the path is handed back
    // through the argument.
    EXPECT_EQ(caminho, DiretorioAplicacao() + QStringLiteral("/taxpertise/11222333000181_taxpertise.xlsx"));
    EXPECT_TRUE(QFile::exists(caminho));
    EXPECT_EQ(flags(), QStringLiteral("-|-|R"));   // only the first service marks

    Config(QStringLiteral("TipoIntegracaoFiscal"), QStringLiteral("0"));
    EXPECT_EQ(Recusa([&] { GeraPlanilhaIntegradorFiscal(caminho); }), QStringLiteral("Não existe integrador fiscal definido!"));
    // nothing sold in the year: silently nothing
    exec("DELETE FROM razaloja");
    // A valid service is set again so that the abort below can come only from the empty sales
    // table and not from the refusal just tested.
    Config(QStringLiteral("TipoIntegracaoFiscal"), QStringLiteral("1"));
    mensagens.limpa();
    // EAbort ends the operation without a text of its own. The messages were cleared just before,
    // so the empty list proves that the user is told nothing.
    EXPECT_THROW(GeraPlanilhaIntegradorFiscal(caminho), EAbort);
    EXPECT_TRUE(mensagens.textos().isEmpty());
}

TEST_F(FiguraFiscalTeste, CsvDoServico3TemCabecalhoEUmaLinhaPorProdutoECodigo)
{
    // The semicolon is the field separator of the CSV. The export has to replace it, here with a
    // space, or the name would split and push the later columns one place to the right.
    exec("UPDATE estoque SET nome = 'CANETA;AZUL' WHERE codigo = 1");
    exec("UPDATE estoque SET balanca = '1' WHERE codigo = 2");   // scale items are not sent
    QString caminho;
    GeraCsvComoTributar(caminho);
    EXPECT_EQ(caminho, DiretorioAplicacao() + QStringLiteral("/comotributar/comotributar.csv"));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Arquivo gerado com sucesso!\n") + caminho);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Lines end in CR LF; skipping empty parts keeps the line end after the last record from
    // counting as a seventh line.
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 6);   // header, product 1 under four codes, product 3
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("id_produto;ean;descricao;ncm;cest;aliquota_icms_saida;cst_icms_saida;")));
    EXPECT_TRUE(linhas[0].endsWith(QStringLiteral(";aliqPisEntrada;aliqCofinsEntrada;")));
    // The "F" code, which the sheet leaves out, is sent here, and it comes first although it was
    // inserted third, so the rows do not follow insertion order. Header and data lines both end
    // with a semicolon.
    EXPECT_EQ(linhas[1], QStringLiteral("1;F1234567;CANETA AZUL;21069090;0300700;18;000;1.65;01;7.6;01;;0;0;0;50;50;1.65;7.6;"))
        << linhas[1].toStdString() << "\n" << linhas[5].toStdString();
    EXPECT_TRUE(linhas[5].startsWith(QStringLiteral("3;7894900011517;REFRIGERANTE;21069090;0300700;18;060;")));

    // With no active product left the CSV export refuses aloud, unlike the sheet export with no
    // sales, and it uses the same text that the sheet export gives for service 0.
    exec("UPDATE estoque SET situacao = 'I'");
    EXPECT_EQ(Recusa([&] { GeraCsvComoTributar(caminho); }), QStringLiteral("Não existe integrador fiscal definido!"));
}

// Plain TEST without the fixture: both functions work on their argument alone and need no
// database.
TEST(FiguraFiscalRegras, DecimaisELetrasDoCst)
{
    // Trailing zeros go, and the point goes with them when nothing follows it: "18.0000" becomes
    // "18", while "1.0500" keeps its inner zero as "1.05". A text without a point and an empty
    // text come back as they were.
    const QList<std::pair<const char *, const char *>> decimais = {
        {"0.6500", "0.65"}, {"1.0500", "1.05"}, {"18.0000", "18"}, {"0.0000", "0"}, {"12", "12"}, {"", ""}};
    for (const auto &[de, para] : decimais) EXPECT_EQ(DecimalRevisao(QString::fromLatin1(de)), QString::fromLatin1(para)) << de;
    // The code is passed as a number, so leading zeros do not matter. An empty letter is a regular
    // answer for 20 and 90, and F7 stores it by clearing the product's letter.
    const QList<std::pair<int, const char *>> letras = {{0, "T"}, {51, "T"}, {101, "T"}, {102, "T"}, {40, "I"}, {50, "I"}, {300, "I"},
                                                        {41, "N"}, {400, "N"}, {60, "F"}, {500, "F"}, {20, ""}, {90, ""}};
    for (const auto &[cst, letra] : letras) EXPECT_EQ(LetraIcmsDoCst(cst), QString::fromLatin1(letra)) << cst;
}

TEST_F(FiguraFiscalTeste, RevisaoXmlTrazSoOQueMudou)
{
    Config(QStringLiteral("TipoIntegracaoFiscal"), QStringLiteral("1"));
    // The same form is used for the three imports of this test, because part of what is checked is
    // how grid rows build up from one import to the next.
    TFormFiguraFiscalIntegracao f;
    // the register as it is: nothing to change
    QString escolhido = arquivo("igual.xml", xml(segmento("1", "2106.90.90", "1.6500", "7.6000", "01", "50", "18.0000", "00", "03.007.00") +
                                                  segmento("3", "21069090", "1.65", "7.60", "1", "50", "18", "60", "0300700")));
    // escolhido is captured by reference, so assigning it a new path further down changes the file
    // picked without registering the selector again.
    Dialogos::SetSeletorArquivo([&](const QString &titulo, const QString &, const QString &) {
        EXPECT_EQ(titulo, QStringLiteral("Selecione o arquivo analisado pela Alerta Fiscal (.XLS)"));
        return escolhido;
    });
    // The file writes the registered values in other forms: "2106.90.90", "1.6500", "03.007.00",
    // and CST "1" for "01". Both sides have to be normalised before they are compared, or each
    // product would count as changed.
    EXPECT_EQ(Recusa([&] { f.btnImportaXLSClick(); }),
              QStringLiteral("Não houve alterações da parte da Alerta Fiscal no arquivo gerado anteriormente."));
    EXPECT_TRUE(f.grid()->Vazia());
    EXPECT_EQ(f.grid()->Cells(TFormFiguraFiscalIntegracao::ColNatReceita, 0), QStringLiteral("Nat. de Receita"));

    // new rates for product 1; an unknown product is said and left out
    escolhido = arquivo("nova.xml", xml(segmento("1", "21069090", "0.6500", "3.0000", "01", "50", "12.0000", "00", "0300700") +
                                        segmento("3", "21069090", "1.65", "7.6", "01", "50", "18", "60", "0300700") +
                                        segmento("99", "21069090", "1.65", "7.6", "01", "50", "18", "60", "")));
    mensagens.limpa();
    // An import that succeeds also ends in EAbort, after its closing message. The exception alone
    // therefore does not mean failure; the grid and the messages tell the outcome.
    EXPECT_THROW(f.btnImportaXLSClick(), EAbort);
    // The notice about product 99 comes first and does not stop the reading; the closing message
    // still follows.
    EXPECT_EQ(mensagens.textos(),
              QStringList({QStringLiteral("Há inconsistência no cadastro do código: 99, alguns campos estão incorretos ou faltando "
                                          "preencher.\nProduto não encontrado."),
                           QStringLiteral("Finalizado arquivo.")}));
    // Header plus product 1. Product 3 matches the register and product 99 does not exist, so
    // neither gets a row.
    ASSERT_EQ(f.grid()->RowCount(), 2);
    // Rates are stored shortened ("0.6500" as "0.65", "3.0000" as "3"), and the description is the
    // one from the file, not the registered CANETA. The blank between 00 and the CEST is the
    // nature of revenue.
    EXPECT_EQ(f.grid()->Linha(1).join(u'|'), QStringLiteral("1|PRODUTO & CIA|21069090|0.65|3|01|50|12|00||0300700"));

    // a second revision before applying goes below the first
    escolhido = arquivo("mais.xml", xml(segmento("3", "22021000", "1.65", "7.6", "01", "50", "18", "60", "0300700")));
    EXPECT_THROW(f.btnImportaXLSClick(), EAbort);
    ASSERT_EQ(f.grid()->RowCount(), 3);
    // The product codes of rows 1 and 2 are joined: "1" and "3" give "13", so the earlier row kept
    // its place.
    EXPECT_EQ(f.grid()->Cells(0, 1) + f.grid()->Cells(0, 2), QStringLiteral("13"));
}

TEST_F(FiguraFiscalTeste, RevisaoCsvTrazCadaLinha)
{
    Config(QStringLiteral("TipoIntegracaoFiscal"), QStringLiteral("3"));
    TFormFiguraFiscalIntegracao f;
    // The last record has no line end and must still be read. The decimal comma and point are
    // mixed on purpose, even within one record.
    const QString escolhido = arquivo(
        "revisao.csv", "id;ean;descricao;ncm;cest;icms;cst;pis;cstpis;cofins;cstcofins;nat;a;b;c;entrada\r\n"
                       "1;789;CANETA;2106.90.90;03.007.00;18;102;0,65;01;3,00;01;101;0;0;0;50\r\n"
                       "2;790;SERVICO;21069090;;4,50;20;1.65;1;7.6;1;;0;0;0;50\r\n"
                       "3;791;REFRIGERANTE;22021000;0300700;18,00;060;1,65;01;7,6;01;;0;0;0;70");
    Dialogos::SetSeletorArquivo([&](const QString &, const QString &, const QString &) { return escolhido; });
    EXPECT_EQ(Recusa([&] { f.btnImportaXLSClick(); }), QStringLiteral("Finalizado arquivo."));
    ASSERT_EQ(f.grid()->RowCount(), 4);
    // File order is not grid order: the entry CST is the file's 16th field but sits right after
    // the exit CST here, and the EAN is dropped. "3,00" only changes its comma and stays "3.00",
    // whereas the ICMS rate is shortened too, as in "4,50" to "4.5" in the next row.
    EXPECT_EQ(f.grid()->Linha(1).join(u'|'), QStringLiteral("1|CANETA|21069090|0.65|3.00|01|50|18|102|101|0300700"));
    EXPECT_EQ(f.grid()->Linha(2).join(u'|'), QStringLiteral("2|SERVICO|21069090|1.65|7.6|1|50|4.5|20||"));
    EXPECT_EQ(f.grid()->Linha(3).join(u'|'), QStringLiteral("3|REFRIGERANTE|22021000|1.65|7.6|01|70|18|060||0300700"));

    // a short line: the file is refused whole
    const QString curto = arquivo("curta.csv", "cabecalho\n4;1;X;1;1;18;00;1;1;1;1;1\n");
    Dialogos::SetSeletorArquivo([&](const QString &, const QString &, const QString &) { return curto; });
    EXPECT_EQ(Recusa([&] { f.btnImportaXLSClick(); }),
              QStringLiteral("A linha 2 do arquivo tem 12 campos; são esperados ao menos 16.\nNenhuma linha do arquivo foi incluída."));
    // The three rows of the previous import and the header are still there; a refused file neither
    // adds rows nor clears the grid.
    EXPECT_EQ(f.grid()->RowCount(), 4);
}

TEST_F(FiguraFiscalTeste, F7GravaTudoOuNada)
{
    // F7 finds this row by both rates and both CSTs together. It is the only one here with 0.65,
    // 3, 70 and 04, and its code 2 is what product 1 must end up with.
    exec("INSERT INTO piscof (codigo, descricao, entrada, saida, aliqpis, aliqcofins) VALUES (2, 'MONOFASICO', '70', '04', 0.65, 3)");
    exec("INSERT INTO aliquota (codigo, nome, valor, estado) VALUES (2, 'T12', 12, 'SP')");
    exec("UPDATE estoque SET natrecpiscof = 101 WHERE codigo = 2");
    TFormFiguraFiscalIntegracao f;
    EXPECT_EQ(Recusa([&] { f.btnF7Click(); }), QStringLiteral("Não existem acertos para serem processados!"));

    // the second row's rate is not registered: the first row is undone too
    f.grid()->Adicionar({"1", "CANETA", "22021000", "0.65", "3", "4", "70", "12", "102", "", "1234567"});
    f.grid()->Adicionar({"3", "REFRIGERANTE", "", "1.65", "7.6", "01", "50", "7", "20", "", ""});
    EXPECT_EQ(Recusa([&] { f.btnF7Click(); }),
              QStringLiteral("Não existe a aliquota 7% cadastrada no sistema. Favor providencie o cadastro e importe o arquivo novamente."));
    // Row 1 was valid and came before the failing row, so finding the old values here shows that
    // its update was rolled back and not merely skipped.
    EXPECT_EQ(texto("SELECT TRIM(codncm) || '|' || TRIM(icms_sai) || '|' || aliquota || '|' || piscof FROM estoque WHERE codigo = 1"),
              QStringLiteral("21069090|T|1|1"));
    // The rows stay in the grid after a failure, so they can be corrected and F7 pressed again,
    // which is what the next steps do.
    EXPECT_EQ(f.grid()->RowCount(), 3);

    // a PIS/COFINS row that does not exist
    f.grid()->SetCells(TFormFiguraFiscalIntegracao::ColAliqIcms, 2, QStringLiteral("18"));
    // The rate of row 2 was corrected just before, so processing now gets past the rate lookup and
    // fails on the PIS/COFINS one.
    f.grid()->SetCells(TFormFiguraFiscalIntegracao::ColCstPisCofinsEntrada, 2, QStringLiteral("99"));
    EXPECT_EQ(Recusa([&] { f.btnF7Click(); }),
              QStringLiteral("Não existem registros corretos na tabela de cadastro de PISCOFINS. Aliq.PIS: 1.65 | Aliq. COFINS: 7.6 | "
                             "Entrada: 99 | Saída: 01"));
    EXPECT_EQ(texto("SELECT TRIM(codncm) FROM estoque WHERE codigo = 1"), QStringLiteral("21069090"));

    // both registered: CST 102 gives "T", CST 20 clears the letter; a missing
    // nature of revenue becomes 999, a given one replaces the stored one
    f.grid()->SetCells(TFormFiguraFiscalIntegracao::ColCstPisCofinsEntrada, 2, QStringLiteral("50"));
    f.grid()->Adicionar({"2", "SERVICO", "21069090", "1.65", "7.6", "1", "50", "18", "60", "202", ""});
    mensagens.limpa();
    // Called without a guard: unlike the import, a successful F7 returns normally.
    f.btnF7Click();
    EXPECT_TRUE(mensagens.textos().contains(QStringLiteral("Processo finalizao.")));
    // The grid is emptied once the rows are saved, so pressing F7 again cannot apply them twice.
    EXPECT_TRUE(f.grid()->Vazia());
    // Returns NCM, ICMS letter, rate code, PIS/COFINS code, CEST and nature of revenue. The letter
    // needs COALESCE because in SQL one null operand makes the whole concatenation null, and CST
    // 20 leaves no letter.
    const auto produto = [&](int c) {
        return texto(QStringLiteral("SELECT TRIM(codncm) || '|' || COALESCE(TRIM(icms_sai), '') || '|' || aliquota || '|' || piscof || "
                                    "'|' || TRIM(codcest) || '|' || natrecpiscof FROM estoque WHERE codigo = %1")
                         .arg(c));
    };
    // The 12 % rate resolves to aliquota 2, and the exit CST "4" matches the registered '04',
    // giving piscof 2.
    EXPECT_EQ(produto(1), QStringLiteral("22021000|T|2|2|1234567|999"));
    // The grid row had an empty NCM and an empty CEST; the registered values are kept, not
    // blanked.
    EXPECT_EQ(produto(3), QStringLiteral("21069090||1|1|0300700|999"));
    EXPECT_EQ(produto(2), QStringLiteral("21069090|F|1|1|0300700|202"));

    // a row for a product that is not registered changes nothing
    f.grid()->Adicionar({"2", "SERVICO", "11111111", "1.65", "7.6", "1", "50", "18", "60", "", ""});
    f.grid()->Adicionar({"77", "SUMIU", "21069090", "1.65", "7.6", "1", "50", "18", "60", "", ""});
    // Product 2 came first with a new NCM and no nature of revenue. The check below shows it with
    // the old NCM and still 202, so that update was undone with the rest.
    EXPECT_EQ(Recusa([&] { f.btnF7Click(); }), QStringLiteral("Produto 77 não encontrado no cadastro.\nNenhuma alteração foi gravada."));
    EXPECT_EQ(produto(2), QStringLiteral("21069090|F|1|1|0300700|202"));
}
