// The items sold report: its filter clauses, the search over a small month,
// the printed layout, the labels and the minimum stock set from it.
#include "AnaliseTest.h"
#include "FiltroItensTeste.h"

#include "common/AcoesMenuTest.h"
#include "common/RoteiroDialogos.h"

#include "sales/AcoesVendas.h"
#include "sales/analises/UnitRelatVndItensVendidos.h"
#include "sales/analises/UnitVndRelatItensVendidos.h"
#include "sales/analises/UnitVndRelatItensVendidos_ExportEstMinimo.h"
#include "sales/documento/RelatItensVendidos.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/lookup/ModelosFrame.h"
#include "frame/forms/Dialogos.h"
#include "registers/labels/UnitEtiq_Avulso.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// The fixture fills January 2024 with a few sales and returns whose net figures are easy to work
// out by hand, plus documents that must stay out of them. Tests without a database check the
// filter clauses, title, average days and minimum stock arithmetic. Those on RelatItensTest run
// the statement of PesquisaRelatItensVendidos and fold its rows per product. RelatItensTelaTest
// reuses the same data behind the real forms, catching the report or dialog through static hooks
// that have to be cleared after use. Both dates are inclusive, and the data sits on their edges to
// prove it.
const QDate Ini(2024, 1, 1), Fim(2024, 1, 31);

// The two amounts matter to the range kinds, such as the margins; the code and text kinds leave
// them at zero.
LinhaFiltroItens L(int posicao, const QString &descricao, Currency v1 = {}, Currency v2 = {})
{
    return LinhaFiltro(posicao, descricao, v1, v2);
}

// Totals of one product over all its result rows. The salesperson is not summed: the last row read
// wins.
struct Linha
{
    Currency qtv, vnd;
    QVariant vendor;
};

class RelatItensTest : public AnaliseTest
{
protected:
    void SetUp() override
    {
        // A fatal assertion in the base SetUp leaves just that function, so the failure is tested
        // before anything is written to the database.
        AnaliseTest::SetUp();
        if (HasFatalFailure()) return;
        Cliente(3, QStringLiteral("ANA"));
        Cliente(4, QStringLiteral("BETO"));
        Funario(7, QStringLiteral("VERA"));
        Produto(10, QStringLiteral("ARROZ"));
        Produto(11, QStringLiteral("D'AGUA"));
        Produto(12, QStringLiteral("MILHO"));
        // ARROZ: 10 sold with 10 % off, in an order of salesperson 7, to ANA
        const int a = Venda(QDateTime(Ini, QTime(0, 0)), 90, -10);
        Pedido(a, 7);
        // Gross 10 x 10 = 100 against a document value of 90, which is what makes the report scale
        // this line by 90 / (90 + 10) = 0.9.
        Razao(QStringLiteral("VE"), a, 10, -10, 10, 6);
        // ARROZ again: 2 at the counter, no order, to BETO, on the last day
        const int b = Venda(QDateTime(Fim, QTime(23, 59, 30)), 20, 0, {}, 4);
        // Thirty seconds before midnight: an end date compared as the start of its day would lose
        // this sale.
        Razao(QStringLiteral("VE"), b, 10, -2, 10, 6);
        // D'AGUA: a document whose value equals its own discount/surcharge
        const int c = Venda(QDateTime(Ini.addDays(3), QTime(9, 0)), 5, 5);
        // Value minus discount/surcharge is 5 - 5 = 0, so the usual proportion has no divisor
        // here.
        Razao(QStringLiteral("VE"), c, 11, -1, 5, 0);
        // not counted: a cancelled sale and one of February
        const int x = Venda(QDateTime(Ini.addDays(4), QTime(9, 0)), 10, 0, QStringLiteral("S"));
        Razao(QStringLiteral("VE"), x, 10, -100, 10, 6);
        const int y = Venda(QDateTime(Fim.addDays(1), QTime(0, 0)), 10, 0);
        // Midnight of 1 February is the first instant outside the period. The quantity of 100,
        // like that of the cancelled sale, would be plain to see if it were counted.
        Razao(QStringLiteral("VE"), y, 10, -100, 10, 6);
        // MILHO: 3 sold and all 3 returned on the last day in the afternoon; a second open return
        const int m = Venda(QDateTime(Ini.addDays(5), QTime(9, 0)), 30, 0);
        Razao(QStringLiteral("VE"), m, 12, -3, 10, 4);
        Devolucao(1, QStringLiteral("F"), 30, QDateTime(Fim, QTime(15, 0)));
        Razao(QStringLiteral("DV"), 1, 12, 3, 10, 4, {}, QDateTime(Fim, QTime(15, 0)));
        Devolucao(2, QStringLiteral("A"), 10, QDateTime(Fim, QTime(15, 0)));
        // This return still has status A, unlike the finished F above it. Netting it too would
        // take MILHO from 0 to -1.
        Razao(QStringLiteral("DV"), 2, 12, 1, 10, 4, {}, QDateTime(Fim, QTime(15, 0)));
        Saldo(10, Currency(4), 0, Currency(1));
    }

    // Runs the search for January and adds the rows up per product, since a grouping can split one
    // product over several rows. The period is set on a by-value copy, so the caller's parameters
    // keep their own dates. The map sorts by code and hides the order of the statement; a caller
    // that needs that order passes ordem, which receives one code per row.
    QMap<int, Linha> Pesquisa(ParametrosRelatItens par, QList<int> *ordem = nullptr)
    {
        par.inicio = Ini;
        par.fim = Fim;
        const RelatItensVendidos r = PesquisaRelatItensVendidos(par);
        TQuery q;
        SQL_Consulta(r.resultado.texto, r.resultado.params, &q);
        QMap<int, Linha> res;
        for (; !q.Eof(); q.Next()) {
            const int cod = q.FieldByName(QStringLiteral("codigo")).AsInteger();
            // operator[] creates a zeroed entry at the first row of a product, and later rows add
            // to it.
            Linha &l = res[cod];
            l.qtv += Currency::fromVariant(q.FieldByName(QStringLiteral("qtv")).Value());
            l.vnd += Currency::fromVariant(q.FieldByName(QStringLiteral("vnd")).Value());
            l.vendor = q.FieldByName(QStringLiteral("VENDOR")).Value();
            if (ordem) *ordem << cod;
        }
        return res;
    }
    FiltroItensVendidos Filtro() { return FiltroRelatItensVendidos(true, true, true, false); }
};

// Spreading a document discount over its items can leave digits past the cents, so values are
// rounded before they are compared.
Currency R2(Currency v) { return v.rounded(2); }

} // namespace

TEST(FiltroRelatItens, OptionsAndClausesOfTheReport)
{
    FiltroItensVendidos f = FiltroRelatItensVendidos(true, false, true, true);
    // The first nine options are skipped, so this list starts at position 9: Vendedor is 10 and
    // Fabricante 11.
    EXPECT_EQ(f.opcoes().mid(9), (QStringList{QStringLiteral("Cotação"), QStringLiteral("Vendedor"), QStringLiteral("Fabricante"),
                                               QStringLiteral("Mrg.Lucro"), QStringLiteral("Mrg.Venda"), QStringLiteral("Linha"),
                                               QStringLiteral("Artigo"), QStringLiteral("Coleção")}));
    // Positions depend on the flags given to FiltroRelatItensVendidos, so these kinds are looked
    // up by name.
    const int vendedor = f.posicao(QStringLiteral("Vendedor"));
    const int fabricante = f.posicao(QStringLiteral("Fabricante"));
    // the position of "Num. Caixa" in the analysis is the report's "Fabricante": a code, not a cash register
    ASSERT_EQ(f.inclui(L(fabricante, QStringLiteral("5.FABRICA"))), QString());
    ASSERT_EQ(f.inclui(L(FiltroMercadoria, QStringLiteral("10.ARROZ"))), QString());
    ASSERT_EQ(f.inclui(L(FiltroMercadoria, QStringLiteral("12.MILHO"))), QString());
    ASSERT_EQ(f.inclui(L(vendedor, QStringLiteral("7.VERA"))), QString());
    // Parameter names join the position of the kind and the index of the value, which keeps them
    // distinct when the clauses of several kinds share one statement: the second product of kind 3
    // is :f3_1.
    EXPECT_EQ(f.clausula(FiltroMercadoria).texto, QStringLiteral(" ( e.codigo IN ( :f3_0 , :f3_1 ) ) "));
    EXPECT_EQ(f.clausula(fabricante).texto, QStringLiteral(" ( e.fabric IN ( :f11_0 ) ) "));
    EXPECT_EQ(f.clausula(vendedor).texto, QStringLiteral(" ( p.funario IN ( :f10_0 ) ) "));

    const int lucro = f.posicao(QStringLiteral("Mrg.Lucro"));
    ASSERT_EQ(f.inclui(L(FiltroCotacao, QStringLiteral("4.COTACAO"))), QString());
    ASSERT_EQ(f.inclui(L(lucro, {}, Currency(10), Currency(20))), QString());
    // The quotation and the profit margin accept a single line, even when the new one differs from
    // the first. Products may repeat the kind but not the same code, and a range from 9 to 3 is
    // turned down as inverted.
    const struct { LinhaFiltroItens linha; QString recusa; } recusas[] = {
        {L(FiltroCotacao, QStringLiteral("5.OUTRA")), QStringLiteral("Não é possível mais de 1 ocorrência para esta opção de filtro.")},
        {L(lucro, {}, Currency(1), Currency(2)), QStringLiteral("Não é possível mais de 1 ocorrência para esta opção de filtro.")},
        {L(FiltroMercadoria, QStringLiteral("10.ARROZ")), QStringLiteral("Registro de filtro já declarado.")},
        {L(f.posicao(QStringLiteral("Mrg.Venda")), {}, Currency(9), Currency(3)),
         QStringLiteral("Faixa de valor inicial não pode ser maior que final.")},
    };
    const auto antes = f.linhas().size();
    for (const auto &r : recusas) EXPECT_EQ(f.inclui(r.linha), r.recusa) << r.linha.descricao.toStdString();
    // A refusal has to leave the list as it was. Six lines went in before the table, and the
    // quotation is still the fifth.
    EXPECT_EQ(f.linhas().size(), antes);
    EXPECT_EQ(f.linhas()[4].descricao, QStringLiteral("4.COTACAO"));
    // Title lines follow the order in which the kinds were first included, not their positions,
    // and the values of one kind share a line.
    EXPECT_EQ(LinhasTituloFiltro(f), (QStringList{QStringLiteral("Fabricante: 5.FABRICA"),
                                                 QStringLiteral("Mercadoria: 10.ARROZ / 12.MILHO"), QStringLiteral("Vendedor: 7.VERA"),
                                                 QStringLiteral("Cotação: 4.COTACAO"), QStringLiteral("Mrg.Lucro: 10,000 a 20,000%")}));
}

TEST(FiltroRelatItens, TitleAndDaysOfTheAverage)
{
    // The average divides by the distance between the dates, so 1 to 31 January is 30 days and not
    // 31. A single day would give 0 and counts as 1.
    EXPECT_EQ(DiasMediaRelatItens(Ini, Fim), 30);
    EXPECT_EQ(DiasMediaRelatItens(Ini, Ini), 1);
    // The general grouping leaves no trace in the title, while the minimum quantity is appended
    // with the text passed in.
    EXPECT_EQ(TituloRelatItensVendidos(Ini, Fim, QStringLiteral("Valor"), QStringLiteral("Geral"), QStringLiteral("1.NORMAL"),
                                       Currency(5), QStringLiteral("5,000")),
              QStringLiteral("Relação de Itens Vendidos entre 01/01/2024 a 31/01/2024 - Ordenado por Valor - PIS/Cofins: 1.NORMAL"
                             " :: Qt.Mínima : 5,000"));
}

// Raw values carry four decimals, so 125000 is 12.5. At a factor of 100 % the unit alone decides
// the result: UN and U drop the fraction, with spaces and case ignored, whereas KG and UNID keep
// it. The cut goes towards zero, as 2.999 gives 2 and -12.5 gives -12. The text follows the same
// split, with no decimals for whole units and three for the others.
TEST(MinimoRelatItens, FactorUnitsAndSigns)
{
    const struct { Currency vendido; const char *un; Currency minimo; const char *texto; } casos[] = {
        {Currency::fromRaw(125000), "KG", Currency::fromRaw(125000), "12,500"},
        {Currency::fromRaw(125000), "UN", Currency(12), "12"},
        {Currency::fromRaw(125000), " un ", Currency(12), "12"},
        {Currency::fromRaw(125000), "UNID", Currency::fromRaw(125000), "12,500"},
        {Currency::fromRaw(29990), "U", Currency(2), "2"},
        {Currency::fromRaw(-125000), "UN", Currency(-12), "-12"},
        {Currency(2000), "KG", Currency(2000), "2.000,000"},
    };
    for (const auto &c : casos) {
        const Currency m = MinimoDoVendido(c.vendido, Currency(100), QString::fromLatin1(c.un));
        EXPECT_EQ(m, c.minimo) << c.un;
        EXPECT_EQ(TextoMinimo(m, QString::fromLatin1(c.un)), QString::fromLatin1(c.texto)) << c.un;
    }
    // 3 x 33.3333 % is 0.999999, which rounds to 1.0000 at the fourth decimal; cutting it there
    // would give 0.9999.
    EXPECT_EQ(MinimoDoVendido(Currency(3), Currency::fromRaw(333333), QStringLiteral("KG")), Currency(1));
}

TEST_F(RelatItensTest, NetsSalesAndFinishedReturnsOfThePeriod)
{
    ParametrosRelatItens par;
    auto r = Pesquisa(par);
    ASSERT_EQ(r.keys(), (QList<int>{10, 11, 12}));
    // the cancelled sale and the February one are left out; 10 % spread over the first sale
    EXPECT_EQ(r[10].qtv, Currency(12));
    // 100 x 0.9 from the first sale plus 20 from the counter sale.
    EXPECT_EQ(R2(r[10].vnd), Currency(110));
    // factor 1 for the document whose value equals its own discount/surcharge
    EXPECT_EQ(R2(r[11].vnd), Currency(5));
    // sold and fully returned (the finished return of the last afternoon); the open one not netted
    EXPECT_EQ(r[12].qtv, Currency(0));
    EXPECT_EQ(R2(r[12].vnd), Currency(0));
    // returns not considered: the sale alone
    par.devolucoes = false;
    // With returns ignored, the three sold stay at 3 instead of netting to 0.
    EXPECT_EQ(Pesquisa(par)[12].qtv, Currency(3));
    // a minimum drops the product sold and returned
    par.devolucoes = true;
    par.qtMinima = Currency(1);
    // The minimum is inclusive and applies to the net quantity: D'AGUA with exactly 1 stays, MILHO
    // with 3 - 3 = 0 goes.
    EXPECT_EQ(Pesquisa(par).keys(), (QList<int>{10, 11}));
}

TEST_F(RelatItensTest, SalespersonGroupsAndFilters)
{
    ParametrosRelatItens par;
    par.agrupamento = AgrupamentoRelatItens::Vendedor;
    // The search is called directly because Pesquisa would merge the two ARROZ groups into one
    // entry. The lambda fills the period on a copy.
    const RelatItensVendidos rv = PesquisaRelatItensVendidos([&] { auto p = par; p.inicio = Ini; p.fim = Fim; return p; }());
    TQuery q;
    SQL_Consulta(rv.resultado.texto, rv.resultado.params, &q);
    QList<QPair<QVariant, Currency>> arroz;
    for (; !q.Eof(); q.Next())
        if (q.FieldByName(QStringLiteral("codigo")).AsInteger() == 10)
            arroz << qMakePair(q.FieldByName(QStringLiteral("VENDOR")).Value(),
                               Currency::fromVariant(q.FieldByName(QStringLiteral("qtv")).Value()));
    // the counter sale without an order is its own group, with no salesperson
    ASSERT_EQ(arroz.size(), 2);
    // The group without a salesperson comes first in the result, so the checks by index rely on
    // the order of the statement.
    EXPECT_TRUE(arroz[0].first.isNull());
    EXPECT_EQ(arroz[0].second, Currency(2));
    EXPECT_EQ(arroz[1].first.toInt(), 7);
    EXPECT_EQ(arroz[1].second, Currency(10));

    // a "Vendedor" filter leaves it out; kinds are joined by AND, codes of one kind by OR
    FiltroItensVendidos f = Filtro();
    ASSERT_EQ(f.inclui(L(f.posicao(QStringLiteral("Vendedor")), QStringLiteral("7.VERA"))), QString());
    ParametrosRelatItens pf;
    // The parameters hold a pointer to f, so lines added or cleared later take effect in the next
    // search, and f must outlive pf.
    pf.filtro = &f;
    auto r = Pesquisa(pf);
    ASSERT_EQ(r.keys(), QList<int>{10});
    EXPECT_EQ(r[10].qtv, Currency(10));
    ASSERT_EQ(f.inclui(L(FiltroMercadoria, QStringLiteral("11.D'AGUA"))), QString());
    // D'AGUA was sold without an order, so no row meets both the product and the salesperson
    // condition.
    EXPECT_TRUE(Pesquisa(pf).isEmpty());
    f.limpa();
    ASSERT_EQ(f.inclui(L(FiltroMercadoria, QStringLiteral("11.D'AGUA"))), QString());
    ASSERT_EQ(f.inclui(L(FiltroMercadoria, QStringLiteral("12.MILHO"))), QString());
    // MILHO is listed although its net quantity is 0, because no minimum was asked for.
    EXPECT_EQ(Pesquisa(pf).keys(), (QList<int>{11, 12}));

    // a quote in "Descrição" is a value: it finds the product and the statement keeps its text
    f.limpa();
    ASSERT_EQ(f.inclui(L(FiltroDescricao, QStringLiteral("D'AG"))), QString());
    // Two fragments of the description are alternatives, just like two codes: each brings in its
    // own product.
    ASSERT_EQ(f.inclui(L(FiltroDescricao, QStringLiteral("MIL"))), QString());
    // The direct call below needs the dates, which Pesquisa had been setting on its own copy.
    pf.inicio = Ini;
    pf.fim = Fim;
    const RelatItensVendidos rd = PesquisaRelatItensVendidos(pf);
    // The typed text travels as a bound parameter, so its quote cannot end a literal in the
    // statement.
    EXPECT_FALSE(rd.resultado.texto.contains(QStringLiteral("D'AG")));
    EXPECT_EQ(Pesquisa(pf).keys(), (QList<int>{11, 12}));

    // ordered by value, descending
    QList<int> ordem;
    ParametrosRelatItens po;
    po.ordem = OrdemRelatItens::Valor;
    Pesquisa(po, &ordem);
    // The net values are 110, 5 and 0.
    EXPECT_EQ(ordem, (QList<int>{10, 11, 12}));
}

// --- the screen and the print ---------------------------------------------------------

namespace {

// What the callback reads from the report, kept so that a test can check it after the click has
// returned. The row heights follow the order of the source rows, and the texts run over all the
// pages.
struct Impresso
{
    QStringList colunas;
    bool paisagem = false, linhaProduto = true;
    QList<int> alturas;
    QStringList textos;
};

} // namespace

class RelatItensTelaTest : public RelatItensTest
{
protected:
    // Clicks the print button with the report diverted to a callback. The lambda writes into the
    // local res and the destination is static, so it is cleared right after the click. A click
    // that never reaches the callback leaves the defaults, with no columns and no texts.
    Impresso Imprime(TFormVndRelatItensVendidos &f)
    {
        Impresso res;
        TFormVndRelatItensVendidos::SetDestinoRelatorio([&](TFormRelatVndItensVendidos &r) {
            res.colunas = r.Colunas();
            res.linhaProduto = r.LinhaProduto();
            const RelDocumento doc = r.Gera();
            res.paisagem = r.papel.paisagem;
            for (int l = 0; l < r.Fonte()->linhas(); ++l) res.alturas << r.AlturaLinhaProduto(l);
            for (int p = 0; p < doc.quantidadePaginas(); ++p) res.textos += doc.textos(p);
        });
        f.btnOkClick();
        TFormVndRelatItensVendidos::SetDestinoRelatorio({});
        return res;
    }
    // The line break between texts means that a fragment has to lie within one printed text to
    // match.
    bool Contem(const QStringList &textos, const QString &t) { return textos.join(u'\n').contains(t); }

    void Periodo(TFormVndRelatItensVendidos &f)
    {
        f.edtDt1->SetData(Ini);
        f.edtDt2->SetData(Fim);
    }
};

TEST_F(RelatItensTelaTest, LayoutFollowsTheOptions)
{
    RegistraModelosDoFrame(dados());
    TFormVndRelatItensVendidos f;
    f.show();
    Periodo(f);
    // as the screen opens: the totalizers and margins fit the portrait page
    Impresso p = Imprime(f);
    EXPECT_EQ(p.colunas.size(), 7);
    EXPECT_FALSE(p.paisagem);
    // nothing ticked: code, description, quantity and stock, portrait
    f.boxTotalizador->setChecked(false);
    p = Imprime(f);
    // Code and description are printed but are not part of the column list, which names just the
    // figures beside them.
    EXPECT_EQ(p.colunas, (QStringList{QStringLiteral("qtv"), QStringLiteral("estoque")}));
    EXPECT_FALSE(p.paisagem);
    for (const char *t : {"Código/EAN", "Descrição", "Quantidade", "Estoque", "ARROZ"}) EXPECT_TRUE(Contem(p.textos, QString::fromUtf8(t))) << t;
    EXPECT_FALSE(Contem(p.textos, QStringLiteral("Vendas")));
    EXPECT_TRUE(Contem(p.textos, QStringLiteral("Total de Itens: 3")));

    // every column and the last purchase: a taller line where a purchase exists
    SQL_Executa(QStringLiteral("INSERT INTO compra (codigo, emissao, codfil, resp, posicao, refcia, fornec, dtentrada) "
                               "VALUES (1, :d, 1, 3, 'F', 'NF000123', 3, :d)"),
                {{QStringLiteral("d"), QDateTime(Ini, QTime(8, 0))}});
    // The purchase has one item, of ARROZ, so the other two products have no last purchase to
    // show.
    SQL_Executa(QStringLiteral("INSERT INTO icompra (codigo, codprod, seq, quant, custo) VALUES (1, 10, 1, 1, 5)"));
    f.boxTotalizador->setChecked(true);
    f.boxPreco->setChecked(true);
    f.BoxMedQt->setChecked(true);
    f.boxUltCompra->setChecked(true);
    // The heights are compared row by row, so the sort order is fixed here to have ARROZ first.
    f.boxOrdem->setCurrentIndex(0);
    p = Imprime(f);
    // Seven columns still fit in portrait; these ten turn the page to landscape.
    EXPECT_EQ(p.colunas.size(), 10);
    EXPECT_TRUE(p.paisagem);
    // The row with a purchase needs 30, the two without one keep the plain 17.
    EXPECT_EQ(p.alturas, (QList<int>{30, 17, 17}));
    for (const char *t : {"T O T A L I Z A D O R E S - R$", "M A R G E N S - %", "A T U A L", "Méd.Diária", "NF000123", "--"})
        EXPECT_TRUE(Contem(p.textos, QString::fromUtf8(t))) << t;
    // ARROZ: 12 over 30 days
    EXPECT_TRUE(Contem(p.textos, QStringLiteral("0,4000")));

    // grouped by customer, synthetic: the customers' headers and sums, no product line
    f.boxUltCompra->setChecked(false);
    f.boxAgrup->setCurrentIndex(f.boxAgrup->findText(QStringLiteral("Cliente")));
    f.boxSintetico->setChecked(true);
    p = Imprime(f);
    EXPECT_FALSE(p.linhaProduto);
    EXPECT_TRUE(Contem(p.textos, QStringLiteral("ANA")));
    EXPECT_TRUE(Contem(p.textos, QStringLiteral("BETO")));
    EXPECT_FALSE(Contem(p.textos, QStringLiteral("ARROZ")));
    // The count is of result rows, not of distinct products: three for ANA and one for BETO, with
    // ARROZ under both.
    EXPECT_TRUE(Contem(p.textos, QStringLiteral("Total de Itens: 4")));

    // synthetic without a grouping is refused
    f.boxAgrup->setCurrentIndex(0);
    EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("A Visualização Sintética está disponível apenas com Agrupamento."));
    // The synthetic option is still ticked without a grouping, so this also shows that the dates
    // are checked before it.
    f.edtDt1->SetData(Fim.addDays(1));
    EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("Data inicial não pode ser maior que final."));
}

TEST_F(RelatItensTelaTest, SizesAndColoursUnderTheirProduct)
{
    GravaConfig(QStringLiteral("Est_GradeCor"), QStringLiteral("TRUE"));
    Exec(QStringLiteral("INSERT INTO grade (codigo, nome) VALUES (1, 'P'), (2, 'M')"));
    Exec(QStringLiteral("INSERT INTO cor (codigo, nome) VALUES (5, 'AZUL')"));
    // ARROZ's ten of the first sale: 6 in P and 4 in M
    Exec(QStringLiteral("UPDATE razaloja SET grade = 1, cor = 5 WHERE codigo = 10"));
    // The counter sale of 2 keeps size P, so P adds up to 6 + 2 = 8 and the new line of 4 becomes
    // M.
    Exec(QStringLiteral("UPDATE razaloja SET quant = -6 WHERE codigo = 10 AND quant = -10"));
    // The lowest sale code is taken as the first sale of SetUp, the one whose line was just cut
    // from 10 to 6.
    const int v = Int(QStringLiteral("SELECT MIN(codigo) FROM venda"));
    Razao(QStringLiteral("VE"), v, 10, -4, 10, 6);
    Exec(QStringLiteral("UPDATE razaloja SET grade = 2, cor = 5 WHERE codigo = 10 AND quant = -4"));
    ParametrosRelatItens par;
    par.inicio = Ini;
    par.fim = Fim;
    par.gradeCor = true;
    const RelatItensVendidos r = PesquisaRelatItensVendidos(par);
    TQuery q;
    SQL_Consulta(r.resultado.texto, r.resultado.params, &q);
    QStringList linhas;
    for (; !q.Eof(); q.Next())
        if (q.FieldByName(QStringLiteral("codigo")).AsInteger() == 10)
            linhas << q.FieldByName(QStringLiteral("grade")).AsString().trimmed() + u'/' +
                          Currency::fromVariant(q.FieldByName(QStringLiteral("qtv")).Value()).toDecimalText(0);
    // Sizes come out by name rather than by code: M has code 2 and still precedes P with code 1.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("M/4"), QStringLiteral("P/8")}));

    RegistraModelosDoFrame(dados());
    TFormVndRelatItensVendidos f;
    f.show();
    Periodo(f);
    // The size and colour option has to be on show with the setting written above; the setting
    // goes in before the form is built.
    ASSERT_TRUE(f.boxAgrupGradeCor->isVisible());
    f.boxAgrupGradeCor->setChecked(true);
    const Impresso p = Imprime(f);
    EXPECT_FALSE(p.paisagem);
    // the product line holds code and name; the size lines their quantities, the footer the product's total
    for (const char *t : {"(M/AZUL)   4,000", "(P/AZUL)   8,000", "Total:  12,000"})
        EXPECT_TRUE(Contem(p.textos, QString::fromUtf8(t))) << t << "\n" << p.textos.join(u'\n').toStdString();
}

TEST_F(RelatItensTelaTest, FilterListOnTheScreen)
{
    RegistraModelosDoFrame(dados());
    TFormVndRelatItensVendidos f;
    f.show();
    // The index in the combo box is the filter kind itself, and it decides which edit is shown.
    f.boxOp->setCurrentIndex(FiltroDescricao);
    EXPECT_TRUE(f.edtDescricao->isVisible());
    EXPECT_FALSE(f.edtCod->isVisible());
    f.edtDescricao->setText(QStringLiteral("ARR"));
    f.btnIncFiltroClick();
    EXPECT_EQ(f.gFiltro->Cells(1, 1), QStringLiteral("ARR"));
    // Row 0 of the grid is its heading. Column 1 holds the description and column 2 the kind
    // number of the line.
    EXPECT_EQ(f.gFiltro->Cells(2, 1), QString::number(FiltroDescricao));
    EXPECT_EQ(Recusa([&] { f.btnIncFiltroClick(); }), QStringLiteral("Registro de filtro já declarado."));
    f.boxOp->setCurrentIndex(FiltroMercadoria);
    f.edtCod->setText(QStringLiteral("10"));
    // Leaving the code field looks up the name, and the line added next is built from both as
    // 10.ARROZ.
    f.edtCodExit();
    f.btnIncFiltroClick();
    EXPECT_EQ(f.gFiltro->Cells(1, 2), QStringLiteral("10.ARROZ"));
    EXPECT_EQ(f.montaTitle().filtros, (QStringList{QStringLiteral("Descrição: ARR"), QStringLiteral("Mercadoria: 10.ARROZ")}));
    // Clearing asks for confirmation, so the answer has to be queued before the click.
    mensagens.respostas = {true};
    f.btlLimpaFiltroClick();
    EXPECT_TRUE(f.Filtro().linhas().isEmpty());
}

// The lookups of the filter kinds: a quotation by its note, a supplier only
// among the persons registered as suppliers; a code not found opens the lookup.
TEST_F(RelatItensTelaTest, FilterLookupsByKind)
{
    RegistraModelosDoFrame(dados());
    Exec(QStringLiteral("INSERT INTO cotacao (codigo, obs) VALUES (5, 'COTACAO DE MARCO')"));
    // Two persons that differ in their registration type: F for the supplier, C for the one that
    // is just a customer.
    Exec(QStringLiteral("INSERT INTO cliente (codigo, nome, tpcad) VALUES (20, 'FORNECEDOR SA', 'F'), (21, 'SO CLIENTE', 'C')"));
    Config(QStringLiteral("Est_InfoFornecItem"), QStringLiteral("TRUE"));
    TFormVndRelatItensVendidos f;
    f.show();
    f.boxOp->setCurrentIndex(FiltroCotacao);
    f.edtCod->setText(QStringLiteral("5"));
    f.edtCodExit();
    EXPECT_EQ(f.edtNome->text().trimmed(), QStringLiteral("COTACAO DE MARCO"));
    const int fornecedor = f.boxOp->findText(QStringLiteral("Fornecedor"));
    // findText gives -1 when the kind is not offered, and selecting that would leave the combo box
    // without a choice.
    ASSERT_GT(fornecedor, 0);
    f.boxOp->setCurrentIndex(fornecedor);
    f.edtCod->setText(QStringLiteral("20"));
    f.edtCodExit();
    EXPECT_EQ(f.edtNome->text().trimmed(), QStringLiteral("FORNECEDOR SA"));
    // From here on the dialogs that open are recorded. The earlier lookups found their codes and
    // needed none.
    RoteiroDialogos roteiro;
    f.edtCod->setText(QStringLiteral("21"));
    f.edtCodExit();
    // Person 21 exists but is not a supplier, so the code counts as not found: the lookup opens
    // and the name stays empty.
    EXPECT_EQ(roteiro.abertos.size(), 1);
    EXPECT_TRUE(f.edtNome->text().trimmed().isEmpty());
    f.boxOp->setCurrentIndex(FiltroCotacao);
    f.edtCod->setText(QStringLiteral("99"));
    f.edtCodExit();
    // The record is cumulative: one lookup for the person and one for the unknown quotation 99.
    EXPECT_EQ(roteiro.abertos.size(), 2);
}

TEST_F(RelatItensTelaTest, LabelsTakeTheProductsSold)
{
    TFormVndRelatItensVendidos f;
    f.show();
    Periodo(f);
    f.boxEtiq->setChecked(true);
    QStringList linhas;
    // The click opens the label dialog, and the script stands in for the user: it copies code and
    // quantity from each row below the heading and then rejects the dialog. The cast to a
    // reference throws if another dialog appears.
    Dialogos::SetRoteiro([&](QDialog &d) {
        auto &e = dynamic_cast<TFormEtiq_Avulso &>(d);
        for (int l = 1; l < e.grid->RowCount(); ++l) linhas << e.grid->Cells(0, l) + u'|' + e.grid->Cells(2, l);
        d.reject();
    });
    f.btnOkClick();
    Dialogos::SetRoteiro({});
    // one label per product sold
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("000010|1"), QStringLiteral("000011|1"), QStringLiteral("000012|1")}));
}

TEST_F(RelatItensTelaTest, MinimumStockFromTheResult)
{
    // 99 marks rows not yet written, so a later count of them shows whether a refused action
    // touched the stock. Product 11 is then moved to KG to have one result with decimals.
    SQL_Executa(QStringLiteral("UPDATE estoque SET un = 'UN', quantm = 99"));
    SQL_Executa(QStringLiteral("UPDATE estoque SET un = 'KG' WHERE codigo = 11"));
    // grouped by customer: ARROZ on two rows (10 to ANA, 2 to BETO)
    ParametrosRelatItens par;
    par.inicio = Ini;
    par.fim = Fim;
    par.agrupamento = AgrupamentoRelatItens::Cliente;
    const RelatItensVendidos r = PesquisaRelatItensVendidos(par);
    // The form takes its rows from this shared query, so the search has to be loaded before the
    // form is created.
    SQL_Consulta(r.resultado.texto, r.resultado.params, &Dados().tQry1);

    TFormVndRelatItensVendidos_ExportEstMinimo m;
    m.show();
    tGrade *g = m.grid();
    // Four result rows plus the heading.
    ASSERT_EQ(g->RowCount(), 5);
    // F7 before "Calcular" would write 0 everywhere: refused, nothing written
    EXPECT_EQ(Recusa([&] { m.btnF7Click(); }), QStringLiteral("Favor informar o fator percentual para aplicação do cálculo."));
    EXPECT_EQ(Recusa([&] { m.btnOKClick(); }), QStringLiteral("Favor informar o fator percentual para aplicação do cálculo."));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM estoque WHERE quantm = 99")), 3);

    m.edtFator->SetValor(Currency(150));
    m.btnOKClick();
    // ARROZ fills two rows, so the key joins the code with the quantity sold; the value is the
    // computed minimum.
    QMap<QString, QString> porLinha;
    for (int l = 1; l < g->RowCount(); ++l) porLinha[g->Cells(0, l) + u'/' + g->Cells(3, l)] = g->Cells(4, l);
    // At 150 % the 10 sold give 15 and the 2 give 3, both without decimals for UN, while 1 in KG
    // gives 1,500.
    EXPECT_EQ(porLinha.value(QStringLiteral("10/10,000")), QStringLiteral("15"));
    EXPECT_EQ(porLinha.value(QStringLiteral("10/2,000")), QStringLiteral("3"));
    EXPECT_EQ(porLinha.value(QStringLiteral("11/1,000")), QStringLiteral("1,500"));
    EXPECT_EQ(porLinha.value(QStringLiteral("12/0,000")), QStringLiteral("0"));
    m.btnF7Click();
    // the last row of a product decides: ARROZ's row of BETO comes after ANA's
    EXPECT_EQ(Moeda(QStringLiteral("SELECT quantm FROM estoque WHERE codigo = 10")), Currency(3));
    // Raw 15000 is 1.5: the fraction of the KG product survives the write.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT quantm FROM estoque WHERE codigo = 11")), Currency::fromRaw(15000));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT quantm FROM estoque WHERE codigo = 12")), Currency(0));
    // The write also stamps the change date and the user on each of the three products.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM estoque WHERE alterado IS NOT NULL AND useratu = 1")), 3);
}

TEST_F(RelatItensTelaTest, MenuOpensTheReportWhenTheSettingAsks)
{
    RegistraModelosDoFrame(dados());
    RegistraAcoesVendas();
    // The setting is stored before any menu action runs, so that the items sold entry opens this
    // form.
    GravaConfig(QStringLiteral("InterfaceRetroItensVendidos"), QStringLiteral("TRUE"));
    TelasAbertas telas;
    // Each entry names an action, the menu it belongs to and the form expected to open.
    ConfereAcoesAbremTelas(telas, {{"nVndItensVnd", "nVnd", "FormVndRelatItensVendidos"},
                                   {"nVndCliSemMov", "nVnd", "FormVndRelatClienteSemMovto"},
                                   {"nVndPercentual", "nVnd", "FormVndRelatPercentualContribuicao"},
                                   {"nVndItensPro", "nVnd", "FormVndRelatItensProcurados"},
                                   {"nEstAnItem", "nEst", "FormEstAnaliseProcuraPorItem"},
                                   {"nGerDiario", "nGer", "FormVndRelatResumoDiarioVenda"}});
}
