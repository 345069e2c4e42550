// The inventory consult on today's balances and on a past date, its
// filters and the inventory file.
#include "EstoqueTest.h"
#include "common/Povoado.h"

#include "stock/inventario/UnitEstInventario.h"
#include "stock/posting/AtuEstoque.h"
#include "stock/posting/ConsultaInventario.h"

#include "frame/app/FormPrin.h"
#include "frame/controls/Edits.h"
#include "frame/datareports/FormRelat.h"
#include "frame/db/Sql.h"

#include <QPushButton>
#include <iostream>
#include "frame/lookup/ModelosFrame.h"
#include "frame/session/Sessao.h"

namespace {

// Checks the inventory consult, first as a query and then through its form, XML file and print.
// The fixture posts stock for three products, splitting product 1 between the two places 'L' and
// 'D', and each product sits in its own group. The helper consulta passes the parameters to
// est_PreparaInventario, runs the SQL it returns and sums one column by product. Form tests have
// to set the date and call EfetuaConsulta before they print, export or read totals. Session values
// and static hooks are shared with the form, so the tests set them before the step that depends on
// them.
class ConsultaInventarioTest : public Povoado<EstoqueTest>
{
protected:
    void Povoa() override
    {
        RegistraModelosDoFrame(dados());
        Exec(QStringLiteral("INSERT INTO grupo (codigo, nome) VALUES (1, 'G1'), (2, 'G2'), (3, 'G3')"));
        Exec(QStringLiteral("INSERT INTO subgrupo (codigo, nome, grupo) VALUES (1, 'S1', 1), (2, 'S2', 2), (3, 'S3', 3)"));
        Produto(1, QStringLiteral("ARROZ"), QStringLiteral("00"), QStringLiteral("KG"), Currency(2), Currency(3));
        Produto(2, QStringLiteral("FEIJAO"), QStringLiteral("00"), QStringLiteral("KG"), Currency(4), Currency(5));
        Produto(3, QStringLiteral("SAL"), QStringLiteral("00"), QStringLiteral("UN"), Currency(1), Currency(1));
        // Product n goes to subgroup n, which belongs to group n, so a filter on one group picks
        // exactly one product.
        Exec(QStringLiteral("UPDATE estoque SET subgrupo = codigo"));
        Exec(QStringLiteral("INSERT INTO cliente (codigo, nome) VALUES (50, 'FORNECEDOR')"));
        // Only product 2 has a supplier, which lets a supplier filter narrow a result that a group
        // filter left wider.
        Exec(QStringLiteral("UPDATE estoque SET fornec = 50 WHERE codigo = 2"));
        // Product 1 ends with 3 + 4 = 7 over both places, product 2 with 10 and product 3 with 1,
        // or 18 in all.
        posta(1, Currency(3), QStringLiteral("L"));
        posta(1, Currency(4), QStringLiteral("D"));
        posta(2, Currency(10), QStringLiteral("L"));
        posta(3, Currency(1), QStringLiteral("L"));
    }
    void TearDown() override
    {
        // When a test has failed, the messages shown to the user are printed, as they often hold
        // the reason; they are read before the base class tears down.
        if (HasFailure()) std::cerr << qPrintable(mensagens.textos().join(QStringLiteral(" | "))) << std::endl;
        EstoqueTest::TearDown();
    }
    // Each posting is dated now, which is why a consult on an earlier date must not see it.
    void posta(int codigo, Currency q, const QString &local, int lote = 0)
    {
        est_AtuEstoque(codigo, QStringLiteral("MI"), QStringLiteral("1"), QDateTime::currentDateTime(), q, 0, 0, lote, Currency(0), Currency(0),
                       local, 1, QString());
    }
    // product code -> QUANT of the result
    QMap<int, Currency> consulta(const ParametrosInventario &p, const char *coluna = "QUANT")
    {
        const ConsultaInventario c = est_PreparaInventario(p);
        TQuery q;
        SQL_Consulta(c.sql, c.params, &q);
        QMap<int, Currency> r;
        // Values are added up, not assigned, because a product may come in several rows, for
        // example one for each lot.
        for (q.First(); !q.Eof(); q.Next())
            r[q.FieldByName(QStringLiteral("CODPROD")).AsInteger()] += q.FieldByName(QString::fromLatin1(coluna)).AsCurrency();
        return r;
    }
    // Sets only the date, leaving the other parameters at their defaults; each test then changes
    // the one it is about.
    ParametrosInventario hoje()
    {
        ParametrosInventario p;
        p.data = QDate::currentDate();
        return p;
    }
};

} // namespace

TEST_F(ConsultaInventarioTest, DepositoZeraALojaEFiltrosCombinam)
{
    ParametrosInventario p = hoje();
    EXPECT_EQ(consulta(p)[1], Currency(7));
    // With 2 the consult counts only what was posted under 'D', so product 1 falls from 7 to 4.
    p.estoque = 2;
    EXPECT_EQ(consulta(p)[1], Currency(4));
    EXPECT_EQ(consulta(p, "CUSTOL")[1], Currency(0));
    // The 4 units at a cost of 2 make 8, and the other place's cost column stays at 0 and does not
    // keep the value of its 3 units.
    EXPECT_EQ(consulta(p, "CUSTOD")[1], Currency(8));

    // two group rows: either group; a group and a supplier: both
    ParametrosInventario f = hoje();
    f.filtros = {{QStringLiteral("Grupo"), QStringLiteral("1.G1")}, {QStringLiteral("Grupo"), QStringLiteral("2.G2")}};
    EXPECT_EQ(consulta(f).keys(), QList<int>({1, 2}));
    // The two group rows stay in the list, so the condition becomes group 1 or 2, and supplier 50,
    // which leaves product 2.
    f.filtros << qMakePair(QStringLiteral("Fornecedor"), QStringLiteral("50.FORNECEDOR"));
    EXPECT_EQ(consulta(f).keys(), QList<int>({2}));
    // The text is found in the middle of FEIJAO, so a description filter need not start at the
    // beginning of the name.
    f.filtros = {{QStringLiteral("Descrição"), QStringLiteral("EIJ")}};
    EXPECT_EQ(consulta(f).keys(), QList<int>({2}));
}

TEST_F(ConsultaInventarioTest, SaldoPositivoPorLoteEFatorDeCompra)
{
    Config(QStringLiteral("EST_LOTE"), QStringLiteral("TRUE"));
    Exec(QStringLiteral("INSERT INTO estlote (codigo, nome, dtultalt, useralt) VALUES (7, 'L7', '2026-01-01', 1), (8, 'L8', '2026-01-01', 1)"));
    Produto(4, QStringLiteral("OLEO"));
    // The two lots net to 3, but the balance filter looks at each lot by itself: positive only
    // gives 5 and negative only gives −2, never 3.
    posta(4, Currency(5), QStringLiteral("L"), 7);
    posta(4, Currency(-2), QStringLiteral("L"), 8);
    ParametrosInventario p = hoje();
    p.saldo = 1;
    EXPECT_EQ(consulta(p)[4], Currency(5));
    p.saldo = 2;
    EXPECT_EQ(consulta(p)[4], Currency(-2));

    // a type "01" item is shown in purchase units; a factor 0 divides nothing
    Produto(5, QStringLiteral("CAIXA"), QStringLiteral("01"));
    Produto(6, QStringLiteral("FARDO"), QStringLiteral("01"));
    Exec(QStringLiteral("UPDATE estoque SET fatorc = 12 WHERE codigo = 5"));
    Exec(QStringLiteral("UPDATE estoque SET fatorc = 0 WHERE codigo = 6"));
    posta(5, Currency(24), QStringLiteral("L"));
    posta(6, Currency(24), QStringLiteral("L"));
    const QMap<int, Currency> r = consulta(hoje());
    // 24 units with a factor of 12 are shown as 2; with a factor of 0 the 24 stays as it is.
    EXPECT_EQ(r[5], Currency(2));
    EXPECT_EQ(r[6], Currency(24));
}

TEST_F(ConsultaInventarioTest, DataPassadaRefazPeloRazao)
{
    ParametrosInventario p;
    p.data = QDate::currentDate().addDays(-1);
    const QMap<int, Currency> r = consulta(p);
    // Every posting is dated today, so yesterday's balance is zero. value() also gives zero for a
    // missing key, so the check holds whether or not the product is listed.
    EXPECT_EQ(r.value(1), Currency(0));
    ParametrosInventario futuro;
    futuro.data = QDate::currentDate().addDays(1);
    // A date after today is refused while the query is being prepared, before any SQL is run.
    EXPECT_THROW(est_PreparaInventario(futuro), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Data base não pode ser maior que data atual."));
}

TEST_F(ConsultaInventarioTest, ArquivoComTodasAsLinhas)
{
    // The number is stored with its punctuation, while the file is expected to carry its digits
    // alone.
    SessaoAtual().cnpjEmpresa = QStringLiteral("12.345.678/0001-99");
    TFormEstInventario f;
    f.show();
    // prints and file before a search: nothing to give
    EXPECT_THROW(f.btnXmlIventarioClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Registro não encontrado."));
    f.edtData->SetData(QDate::currentDate());
    f.EfetuaConsulta();
    // Quantity is 7 + 10 + 1 = 18 and cost is 7 × 2 + 10 × 4 + 1 × 1 = 55.
    EXPECT_TRUE(f.Totais().startsWith(QStringLiteral(" Registros:  3  |  Quantidade:  18  |  Custo:  55,00"))) << qPrintable(f.Totais());
    // the totals are what the status bar's first panel shows
    EXPECT_EQ(f.StatusTexto(), f.Totais());
    f.tQry.Next();   // a row in the middle
    // The export has to begin at the first row wherever the cursor stands, or product 1 would be
    // lost here. The date in the file is the one passed in, not the date of the search.
    const QByteArray xml = est_XmlInventario(f.tQry, SessaoAtual().cnpjEmpresa, QDate(2026, 12, 30), QStringLiteral("urn:teste"));
    EXPECT_EQ(xml, QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                              "<XmlInventario xmlns=\"urn:teste\" versao=\"1.00\"><infInventario cnpj=\"12345678000199\" dtinventario=\"30/12/2026\">"
                              "<item><CodInterno>1</CodInterno><Un>KG</Un><Quant>7,000</Quant><Custo>2,00</Custo></item>"
                              "<item><CodInterno>2</CodInterno><Un>KG</Un><Quant>10,000</Quant><Custo>4,00</Custo></item>"
                              "<item><CodInterno>3</CodInterno><Un>UN</Un><Quant>1,000</Quant><Custo>1,00</Custo></item>"
                              "</infInventario></XmlInventario>\n"));
    f.btnXmlIventarioClick();
    EXPECT_TRUE(mensagens.ultimo().startsWith(QStringLiteral("Xml de Inventário criado em ")));
}

TEST_F(ConsultaInventarioTest, ImpressaoTotalizaAsMargensDoConjunto)
{
    QStringList impressos;
    // The print output is replaced by a function that collects the text of the first page, so the
    // test can read what was printed.
    TFormRelat::DefineSaida([&](const RelDocumento &d, bool, const QString &) { impressos << d.textos(0).join(u'\n'); });
    // The output function refers to a local list, so it must be removed before that list is gone.
    // A destructor does it even when an ASSERT leaves the test early.
    struct Remove { ~Remove() { TFormRelat::DefineSaida({}); } } remove;
    TFormEstInventario f;
    f.show();
    f.edtData->SetData(QDate::currentDate());
    f.EfetuaConsulta();
    // The margin columns are made visible first, since the print is to show them with a figure for
    // the whole set.
    for (const char *c : {"LUCROV", "LUCROC"}) f.tQry.FieldByName(QString::fromLatin1(c)).SetVisible(true);
    f.Print(0);
    ASSERT_EQ(impressos.size(), 1);
    // sale 72 and cost 55 over the three products: (72 - 55) / 72 and / 55
    EXPECT_TRUE(impressos[0].contains(QStringLiteral("23,6111%"))) << qPrintable(impressos[0]);
    // The margins come from the summed values, 17 / 72 and 17 / 55. Averaging the products' own
    // sale margins of 33.3, 20 and 0 would give about 17.8 instead.
    EXPECT_TRUE(impressos[0].contains(QStringLiteral("30,9091%")));
}

TEST_F(ConsultaInventarioTest, PisCofinsLinhaArtigoColecaoDoProduto)
{
    Config(QStringLiteral("Est_Artigo"), QStringLiteral("TRUE"));
    Exec(QStringLiteral("INSERT INTO piscof (codigo, descricao, saida, aliqpis, aliqcofins) VALUES (7, 'OUTRAS', '01', 1.65, 7.60)"));
    Exec(QStringLiteral("INSERT INTO linha (codigo, nome) VALUES (1, 'VERAO')"));
    Exec(QStringLiteral("INSERT INTO artigo (codigo, nome) VALUES (2, 'CAMISA')"));
    Exec(QStringLiteral("INSERT INTO colecao (codigo, nome) VALUES (3, '2026')"));
    Exec(QStringLiteral("UPDATE estoque SET piscof = 7, natrecpiscof = 101, linha = 1, artigo = 2, colecao = 3 WHERE codigo = 2"));
    TFormEstInventario f;
    f.show();
    f.edtData->SetData(QDate::currentDate());
    f.EfetuaConsulta();
    ASSERT_EQ(f.tQry.RecordCount(), 3);   // products without a table or line stay in
    // Moves the cursor to product 2, the only one given these codes, as the checks below read the
    // current row.
    for (f.tQry.First(); f.tQry.FieldByName(QStringLiteral("CODPROD")).AsInteger() != 2; f.tQry.Next()) {}
    // the text columns, then the numbers
    const struct { const char *campo, *rotulo, *texto; double numero; } casos[] = {
        {"CST_PIS", "CST Pis/Cofins", "01", 0}, {"LINHA", nullptr, "VERAO", 0}, {"ARTIGO", nullptr, "CAMISA", 0},
        {"COLECAO", nullptr, "2026", 0},        {"ALIQPIS", "Aliq.PIS", nullptr, 1.65}, {"ALIQCOFINS", "Aliq.Cofins", nullptr, 7.6},
        {"NATUREZAPIS", "Nat. Pis/Cofins", nullptr, 101}, {"CODLINHA", "Cód.Linha", nullptr, 1},
        {"CODARTIGO", "Cód.Artigo", nullptr, 2}, {"CODCOLECAO", "Cód.Coleção", nullptr, 3},
    };
    // A null texto marks a column compared as a number, and a null rotulo one whose label is not
    // checked.
    for (const auto &c : casos) {
        TField &campo = f.tQry.FieldByName(QString::fromLatin1(c.campo));
        if (c.texto) {
            EXPECT_EQ(campo.AsString().trimmed(), QString::fromUtf8(c.texto)) << c.campo;
        } else {
            EXPECT_EQ(campo.AsCurrency(), Currency::fromDouble(c.numero)) << c.campo;
        }
        if (c.rotulo) {
            EXPECT_EQ(campo.DisplayLabel(), QString::fromUtf8(c.rotulo)) << c.campo;
        }
    }
}

TEST_F(ConsultaInventarioTest, FilialTrocaAFilialERefazAPesquisa)
{
    Exec(QStringLiteral("INSERT INTO filiais (codigo, nome) VALUES (2, 'CENTRO')"));
    // The 9 units are posted while the session is on branch 2, so they are the only stock that
    // branch has; the session then returns to branch 1.
    SessaoAtual().codFilial = 2;
    posta(1, Currency(9), QStringLiteral("L"));
    SessaoAtual().codFilial = 1;
    SessaoAtual().variasFiliais = true;
    SessaoAtual().multiAnalise = false;
    TFormPrin prin;
    // The hook answers in place of the branch dialog, so the button can be pressed without anyone
    // choosing.
    TFormPrin::SetEscolhaFilial([](QWidget *) { return 2; });
    TFormEstInventario f;
    f.show();
    EXPECT_TRUE(f.btnCtrlL->isVisible());
    // a switch before any search searches nothing
    f.btnCtrlLClick();
    EXPECT_FALSE(f.EmResultado());
    EXPECT_EQ(SessaoAtual().codFilial, 2);
    TFormPrin::SetEscolhaFilial([](QWidget *) { return 1; });
    f.btnCtrlLClick();
    f.edtData->SetData(QDate::currentDate());
    f.EfetuaConsulta();
    // Back on branch 1 the search finds the three products of the fixture.
    EXPECT_EQ(f.tQry.RecordCount(), 3);
    EXPECT_TRUE(f.btnSaldoItens->isVisible());
    TFormPrin::SetEscolhaFilial([](QWidget *) { return 2; });
    f.btnCtrlLClick();
    // The hook is static and would stay in place for later tests if it were not cleared.
    TFormPrin::SetEscolhaFilial({});
    EXPECT_TRUE(f.EmResultado());
    // The switch alone ran the search again: the row count goes from 3 to the one product held by
    // branch 2.
    EXPECT_EQ(f.tQry.RecordCount(), 1);
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("QUANT")).AsCurrency(), Currency(9));
}
