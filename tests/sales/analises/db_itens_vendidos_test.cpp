// The items sold search over a small day of sales and returns.
#include "AnaliseTest.h"
#include "common/Povoado.h"

#include "sales/documento/ItensVendidosSaidas.h"
#include "sales/analises/UnitRelatGraficos.h"
#include "sales/analises/UnitVndItensVendidos.h"
#include "sales/documento/VendasAnalise.h"

#include "frame/db/Sql.h"

#include "frame/config/Config.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/forms/Dialogos.h"
#include "frame/lookup/ModelosFrame.h"
#include "registers/labels/UnitEtiq_Avulso.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// The day nearly all the fixture's sales and returns fall on. The chart tests write the same day
// again as the text '2024-03-10' in their movpdv rows, so the two have to change together.
const QDate Dia(2024, 3, 10);

// One result row reduced to the values the tests compare. Pesquisa fills it by position, so the
// order of the fields must match the order of the braces there.
struct Item
{
    Currency qtv, vnd, custo, lucroC;
    // Kept as a QVariant because a product without a finished purchase has a null cost here, which
    // a Currency would turn into zero.
    QVariant custoCompra;
};

// The fixture behind every test here: one small set of sales, returns and purchases, plus a
// shortcut to the search itself and one to the screen. The expected figures are worked out from
// these rows, so a row added to Povoa changes the totals in many tests at once.
class ItensVendidosTest : public Povoado<AnaliseTest>
{
protected:
    // The sales get their codes in the order they are created: 101 for ARROZ at midnight, 102 for
    // FEIJAO at noon, 103 for FEIJAO at 13:00. The tests use these numbers as literals in orders,
    // movements and updates, so a new sale belongs after the existing ones.
    void Povoa() override
    {
        // Code 3 is also the supplier and the person in charge on the purchases that Compra
        // writes.
        Cliente(3);
        Produto(10, QStringLiteral("ARROZ"));
        Produto(11, QStringLiteral("FEIJAO"));
        Produto(12, QStringLiteral("MILHO"));
        // 10 % off: 100,00 of goods for 90,00; at midnight, the first minute of the day
        const int a = Venda(QDateTime(Dia, QTime(0, 0)), 90, -10);
        // Quantities in the ledger are signed by stock movement: a sale takes goods out and is
        // negative, a return is positive. The search turns the sign round, so these -10 are
        // reported as 10 sold. The goods are 10 x 10 = 100 and the document is worth 90, hence a
        // factor of 90 / (90 + 10) = 0,9.
        Razao(QStringLiteral("VE"), a, 10, -10, 10, 6);
        // no cost: left out of any margin range
        const int b = Venda(QDateTime(Dia, QTime(12, 0)), 50, 0);
        Razao(QStringLiteral("VE"), b, 11, -5, 10, 0);
        // a document whose value equals its own discount/surcharge counts its items as they are
        const int e = Venda(QDateTime(Dia, QTime(13, 0)), 5, 5);
        // Value 5 less surcharge 5 leaves 0 as the base of the factor. The factor must then be 1,
        // which keeps this item at 5,00 instead of dividing by zero.
        Razao(QStringLiteral("VE"), e, 11, -1, 5, 0);
        // not counted: a cancelled sale, a row marked "RET", a sale of the next day
        const int c = Venda(QDateTime(Dia, QTime(9, 0)), 10, 0, QStringLiteral("S"));
        Razao(QStringLiteral("VE"), c, 10, -1, 10, 6);
        const int d = Venda(QDateTime(Dia, QTime(9, 0)), 10, 0);
        Razao(QStringLiteral("VE"), d, 10, -1, 10, 6, QStringLiteral("RET"));
        // Midnight of the next day is one minute past the end of the searched period, while
        // midnight of the day itself is inside it; the pair pins down both ends.
        const int amanha = Venda(QDateTime(Dia.addDays(1), QTime(0, 0)), 10, 0);
        Razao(QStringLiteral("VE"), amanha, 10, -1, 10, 6);
        // a finished return of two MILHO, one still open
        Devolucao(1, QStringLiteral("F"), 20);
        // The ledger row carries the code of the return, 1, and the same 15:00 that Devolucao
        // gives the document. Return 2 differs by its open position "A", so MILHO ends at -2 and
        // not -3.
        Razao(QStringLiteral("DV"), 1, 12, 2, 10, 4, {}, QDateTime(Dia, QTime(15, 0)));
        Devolucao(2, QStringLiteral("A"), 10);
        Razao(QStringLiteral("DV"), 2, 12, 1, 10, 4, {}, QDateTime(Dia, QTime(15, 0)));
        // purchases: ARROZ's latest finished one has two lines of it; MILHO's highest line is in an older one
        Compra(1, QStringLiteral("F"), {{10, 1, 5}, {12, 3, 3}});
        Compra(2, QStringLiteral("F"), {{10, 1, 7}, {10, 2, 8}, {12, 1, 4}});
        // Still open, so it must not count: otherwise ARROZ would show 99 and FEIJAO, which has no
        // other purchase, would show 9 instead of null.
        Compra(3, QStringLiteral("A"), {{11, 1, 9}, {10, 1, 99}});
        // The 4 and the 1 are added up by the search: the size and colour test reads a stock of 5
        // for this product.
        Saldo(10, Currency(4), 0, Currency(1));
    }

    // Hides the base method of the same name and fixes the time at 15:00. The qualified call is
    // needed because the three-argument name declared here hides the longer one.
    void Devolucao(int codigo, const QString &posicao, double valor)
    {
        AnaliseTest::Devolucao(codigo, posicao, valor, QDateTime(Dia, QTime(15, 0)));
    }
    // One purchase line: product, line number within the purchase and unit cost. The quantity is
    // not part of it, as Compra writes 1 for every line.
    struct Linha { int produto, seq; double custo; };
    // Writes the purchase header first and then its lines, straight into the tables.
    void Compra(int codigo, const QString &posicao, std::initializer_list<Linha> linhas)
    {
        // The date goes back one day per code: purchase 1 is from 9 March, purchase 2 from 8
        // March, purchase 3 from 7 March. Codes and dates thus run in opposite directions, which
        // shows which of the two decides the latest purchase.
        SQL_Executa(QStringLiteral("INSERT INTO compra (codigo, emissao, codfil, resp, posicao, refcia, fornec, dtentrada) "
                                   "VALUES (:c, :d, 1, 3, :p, :r, 3, :d)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("d"), QDateTime(Dia.addDays(-codigo), QTime(8, 0))},
                     {QStringLiteral("p"), posicao}, {QStringLiteral("r"), QStringLiteral("NF%1").arg(codigo)}});
        for (const auto &l : linhas)
            SQL_Executa(QStringLiteral("INSERT INTO icompra (codigo, codprod, seq, quant, custo) VALUES (:c, :p, :s, 1, :u)"),
                        {{QStringLiteral("c"), codigo}, {QStringLiteral("p"), l.produto}, {QStringLiteral("s"), l.seq},
                         {QStringLiteral("u"), l.custo}});
    }

    // The result by product code.
    QMap<int, Item> Pesquisa(const FiltroItensVendidos &f, Currency qtMinima = Currency(0))
    {
        // Builds the search without the screen, runs the SQL text it returns with its parameters
        // and collects the rows. The map holds one entry per product, so if a search gave several
        // rows for one product, as with sizes and colours, the last would replace the others.
        ParametrosItensVendidos par;
        par.inicio = QDateTime(Dia, QTime(0, 0));
        par.fim = QDateTime(Dia, QTime(23, 59));
        par.qtMinima = qtMinima;
        // The parameters hold a pointer to the caller's filter, not a copy. A temporary filter
        // passed to Pesquisa is still fine, as it lives until the end of the full expression that
        // contains the call.
        par.filtro = &f;
        const ItensVendidos iv = PesquisaItensVendidos(par);
        // Kept so that a test can look at the text of the search it has just run; the next call of
        // Pesquisa replaces it.
        sql_ = iv.resultado.texto;
        TQuery q;
        SQL_Consulta(iv.resultado.texto, iv.resultado.params, &q);
        QMap<int, Item> res;
        for (; !q.Eof(); q.Next())
            res[q.FieldByName(QStringLiteral("codprod")).AsInteger()] = {
                Currency::fromVariant(q.FieldByName(QStringLiteral("qtv")).Value()),
                Currency::fromVariant(q.FieldByName(QStringLiteral("vnd")).Value()),
                Currency::fromVariant(q.FieldByName(QStringLiteral("custo")).Value()),
                Currency::fromVariant(q.FieldByName(QStringLiteral("LucroC")).Value()),
                q.FieldByName(QStringLiteral("CustoCompra")).Value()};
        return res;
    }

    // The SQL text of the latest Pesquisa. Tests that read it must call Pesquisa first.
    QString sql_;
    // The screen shown, searching the day's sales.
    static void pesquisaDoDia(TFormVndItensVendidos &f)
    {
        f.show();
        // Both ends get the same day, and the search still takes in sales from midnight to the
        // afternoon.
        f.edtD1->SetData(Dia);
        f.edtD2->SetData(Dia);
        f.btnPesquisarClick();
    }
};

// Rounds to cents, because a factor such as 0,9 and the margin divisions can leave digits beyond
// the second place that would make an exact comparison fail.
Currency R2(Currency v) { return Currency::fromDouble(std::round(v.toDouble() * 100) / 100); }

} // namespace

// The plain search, with no filter and no minimum, checked against the figures of Povoa. ARROZ
// sells for 100 x 0,9 = 90 and costs 10 x 6 = 60, so its profit over cost is 30 / 60 = 50 %.
TEST_F(ItensVendidosTest, NetsSalesAndReturnsOfThePeriod)
{
    const FiltroItensVendidos f;
    const auto r = Pesquisa(f);
    // Stops here if a product is missing: reading an absent key of the map would give a default
    // Item, and the later failures would hide the cause.
    ASSERT_EQ(r.size(), 3);
    // the midnight sale counted, its 10 % spread over its item
    EXPECT_EQ(r[10].qtv, Currency(10));
    EXPECT_EQ(R2(r[10].vnd), Currency(90));
    EXPECT_EQ(R2(r[10].custo), Currency(60));
    EXPECT_EQ(R2(r[10].lucroC), Currency(50));
    // factor 1 for the document whose value equals its discount/surcharge
    EXPECT_EQ(r[11].qtv, Currency(6));
    EXPECT_EQ(R2(r[11].vnd), Currency(55));
    EXPECT_EQ(r[11].lucroC, Currency(0));
    // only returned: negative
    EXPECT_EQ(r[12].qtv, Currency(-2));
    // Two returned at 10 each, and 2 x 4 of cost, both with the sign of a return.
    EXPECT_EQ(R2(r[12].vnd), Currency(-20));
    EXPECT_EQ(R2(r[12].custo), Currency(-8));
    // the last purchase line: the highest of the product within its latest finished purchase
    EXPECT_EQ(R2(Currency::fromVariant(r[10].custoCompra)), Currency(8));
    EXPECT_EQ(R2(Currency::fromVariant(r[12].custoCompra)), Currency(4));
    EXPECT_TRUE(r[11].custoCompra.isNull());
    // Without a margin range or a minimum there is nothing to test on the totals, so the search
    // must not add a HAVING clause.
    EXPECT_FALSE(sql_.contains(QStringLiteral("HAVING")));
}

// Each block starts from a new filter, so lines included in one do not narrow the next. The
// database rows added in the first block do stay for the later ones.
TEST_F(ItensVendidosTest, FiltersOfTheResult)
{
    {
        // a load list filter deducts no returns
        SQL_Executa(QStringLiteral("INSERT INTO at_pedido (codigo, funario, posicao) VALUES (101, 1, 'F')"));
        // Puts order 101, which has the code of ARROZ's sale, on load list 7. The filter line
        // names that list by the number before the dot in "7.ROTA".
        SQL_Executa(QStringLiteral("INSERT INTO at_rneioi (codigo, tipo, pedido) VALUES (7, 'P', 101)"));
        FiltroItensVendidos f;
        LinhaFiltroItens l;
        l.posicao = FiltroRomaneio;
        l.descricao = QStringLiteral("7.ROTA");
        // An empty text means the line was accepted; a refusal comes back as its message.
        ASSERT_EQ(f.inclui(l), QString());
        const auto r = Pesquisa(f);
        // ARROZ alone: FEIJAO's sales are on no load list, and MILHO exists just as a return,
        // which this filter leaves out.
        ASSERT_EQ(r.keys(), QList<int>{10});
        // the same order on a second load list chosen counts once
        SQL_Executa(QStringLiteral("INSERT INTO at_rneioi (codigo, tipo, pedido) VALUES (8, 'P', 101)"));
        l.descricao = QStringLiteral("8.ROTA");
        // The line is added to the first one, so the filter now holds lists 7 and 8. A plain join
        // over both would find order 101 twice and give 20 instead of 10.
        ASSERT_EQ(f.inclui(l), QString());
        EXPECT_EQ(Pesquisa(f)[10].qtv, Currency(10));
    }
    {
        // a margin range leaves out the products without cost
        FiltroItensVendidos f;
        LinhaFiltroItens l;
        // adicionaOpcao returns the position of the new option, and the line uses it to say which
        // option it belongs to. This option is not among the fixed ones, so it has to be added
        // before a line can refer to it.
        l.posicao = f.adicionaOpcao(QStringLiteral("Mrg.Lucro"));
        l.valor1 = Currency(10);
        l.valor2 = Currency(60);
        ASSERT_EQ(f.inclui(l), QString());
        // ARROZ's 50 % lies between 10 and 60. FEIJAO has no cost. MILHO, reckoned the same way,
        // has -12 over -8, or 150 %, and falls outside the range.
        EXPECT_EQ(Pesquisa(f).keys(), QList<int>{10});
        EXPECT_TRUE(sql_.contains(QStringLiteral("HAVING  ( ")));
    }
    {
        // a minimum quantity and a typed description with a quote
        FiltroItensVendidos f;
        LinhaFiltroItens l;
        l.posicao = FiltroDescricao;
        // The quote has to reach the database as part of the text. If it ended the SQL string, the
        // search would fail instead of finding nothing.
        l.descricao = QStringLiteral("O'");
        ASSERT_EQ(f.inclui(l), QString());
        EXPECT_TRUE(Pesquisa(f).isEmpty());
        // The minimum is inclusive and tests the net quantity per product: FEIJAO with exactly 6
        // stays, MILHO with -2 goes.
        EXPECT_EQ(Pesquisa(FiltroItensVendidos{}, Currency(6)).keys(), (QList<int>{10, 11}));
    }
}

// Goes through the screen as a user would: declare a filter, search, read the fields and the grid,
// then change the saved layout and the choice of fields. The cost columns must stay hidden along
// every one of these ways, as the user of this test lacks the right to see them.
TEST_F(ItensVendidosTest, ScreenDeclaresFiltersAndShowsTheResult)
{
    RegistraModelosDoFrame(dados());
    TFormVndItensVendidos f;
    f.show();
    f.edtD1->SetData(Dia);
    f.edtD2->SetData(Dia);
    f.boxOp->setCurrentIndex(FiltroDescricao);
    f.edtDescricao->setText(QStringLiteral("ARR"));
    f.btnIncFiltroClick();
    ASSERT_EQ(f.gFiltro->rowCount(), 1);
    EXPECT_EQ(f.gFiltro->item(0, 1)->text(), QStringLiteral("ARR"));
    // The same option and text a second time is refused, so a repeated click does not add a second
    // line.
    EXPECT_EQ(Recusa([&] { f.btnIncFiltroClick(); }), QStringLiteral("Registro de filtro já declarado."));
    f.btnPesquisarClick();
    ASSERT_EQ(f.tQry.RecordCount(), 1);
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("codprod")).AsInteger(), 10);
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("qtv")).DisplayLabel(), QStringLiteral("Qt.Vendido"));
    EXPECT_FALSE(f.tQry.FieldByName(QStringLiteral("FORNEC")).Visible());
    // money, margin and quantity as the registers show them
    const auto texto = [&f](const char *campo) { return f.tQry.FieldByName(QString::fromLatin1(campo)).DisplayText(); };
    EXPECT_EQ(texto("vnd"), QStringLiteral("90,00"));
    // The average price is the net value over the quantity: 90 / 10.
    EXPECT_EQ(texto("vlMedio"), QStringLiteral("9,00"));
    EXPECT_EQ(texto("LucroC"), QStringLiteral("50,00%"));
    EXPECT_EQ(texto("qtv"), QStringLiteral("10"));
    // the grid shows what the fields show; cost only with the right, also under a saved layout listing it
    const auto oculta = [&f](const char *campo) { return f.dbGrid()->isColumnHidden(f.dbGrid()->Coluna(QString::fromLatin1(campo))); };
    EXPECT_TRUE(oculta("FORNEC"));
    EXPECT_TRUE(oculta("Grupo"));
    EXPECT_TRUE(oculta("custo"));
    EXPECT_FALSE(oculta("qtv"));
    f.Comecar();
    Exec(QStringLiteral("DELETE FROM dbGrid_pos"));
    // The layout is stored per form and user, with the form's class name in capitals as its id. It
    // must be in the table before the next search, which is when the grid takes it up. It lists
    // Grupo, hidden until now, and custo, so one column should appear and the other still not.
    Exec(QStringLiteral("INSERT INTO dbGrid_pos (id, coduser, fieldname, ind, width) VALUES "
                        "('TFORMVNDITENSVENDIDOS', 1, 'codprod', 0, 80), ('TFORMVNDITENSVENDIDOS', 1, 'Grupo', 1, 90), "
                        "('TFORMVNDITENSVENDIDOS', 1, 'custo', 2, 90)"));
    f.btnPesquisarClick();
    EXPECT_FALSE(oculta("Grupo"));
    EXPECT_TRUE(oculta("custo"));
    // nor does the field choice offer it, or marking every field show it
    {
        // Works directly on the fields of the result, so what it confirms shows up in f.tQry.
        TFormConsultaDispFields escolha(f.tQry);
        auto *lista = escolha.findChild<QListWidget *>(QStringLiteral("lstCampos"));
        ASSERT_NE(lista, nullptr);
        QStringList oferecidos;
        for (int i = 0; i < lista->count(); ++i) {
            // The item keeps the field name as its user data; its visible text may be the label
            // instead.
            oferecidos << lista->item(i)->data(Qt::UserRole).toString();
            lista->item(i)->setCheckState(Qt::Checked);
        }
        EXPECT_TRUE(oferecidos.contains(QStringLiteral("Grupo"), Qt::CaseInsensitive));
        for (const char *c : {"custo", "custoAtu", "CustoCompra", "LucroC"})
            EXPECT_FALSE(oferecidos.contains(QString::fromLatin1(c), Qt::CaseInsensitive)) << c;
        escolha.btnOkClick();
        // The dialog changes the fields, and the grid has to read them again before its columns
        // can be checked.
        f.dbGrid()->Recarrega();
        EXPECT_TRUE(oculta("custo"));
        EXPECT_FALSE(f.tQry.FieldByName(QStringLiteral("LucroC")).Visible());
    }

    f.Comecar();
    // The end date is still Dia from before Comecar, so the period now starts a day after it ends.
    f.edtD1->SetData(Dia.addDays(1));
    EXPECT_EQ(Recusa([&] { f.btnPesquisarClick(); }), QStringLiteral("Data/Hora inicial não pode ser maior que final."));
}

namespace {

// The arguments of one print and what was visible in its data at that moment. The values are
// copied because the data set belongs to the caller and moves on afterwards.
struct Impresso
{
    QString titulo, totais, grupos, ocultos;
    int linhas = 0;
    QStringList campos;
};

// The generic print replaced for the test: what it was given.
struct Impressoes
{
    QList<Impresso> feitas;
    Impressoes()
    {
        // The hook belongs to the class and not to one form, so it catches the prints of every
        // form while this object lives. The function holds this, so the object must not be copied
        // or moved; the tests declare it before the form, which makes it outlive the form.
        TFormConsultaModulos::SetImpressao([this](const QString &t, TDataSet &ds, const QString &tot, const QString &g, const QString &o) {
            Impresso i{t, tot, g, o, ds.RecordCount(), {}};
            for (int k = 0; k < ds.FieldCount(); ++k)
                if (ds.Fields(k).Visible()) i.campos << ds.Fields(k).FieldName().toUpper();
            // For a single-row listing, also notes the first and the fourth field by position. The
            // labels "qtv=" and "vnd=" fit the cost of goods sold listing; in another listing with
            // one row those positions may hold other fields.
            if (ds.RecordCount() == 1) {
                ds.First();
                i.campos << QStringLiteral("qtv=") + ds.Fields(0).AsString() << QStringLiteral("vnd=") + QString::number(ds.Fields(3).AsFloat(), 'f', 2);
            }
            feitas << i;
        });
    }
    // Puts the hook back to empty, so that a later print does not call into an object that is
    // gone.
    ~Impressoes() { TFormConsultaModulos::SetImpressao({}); }
};

} // namespace

// Runs the prints of the screen's menu over the day's result. One form serves for several
// searches, with Comecar before each new one; the dates are set once and stay.
TEST_F(ItensVendidosTest, GroupedListingsCmvAndDepositFile)
{
    // ARROZ's sale by a registered salesperson, FEIJAO's by one without a register row
    Funario(7, QStringLiteral("ANA"));
    Pedido(101, 7);
    // Salesperson 9 has no Funario row, so FEIJAO's sale must drop out of the listing by
    // salesperson.
    Pedido(102, 9);
    Impressoes imp;
    TFormVndItensVendidos f;
    pesquisaDoDia(f);
    ASSERT_EQ(f.tQry.RecordCount(), 3);

    f.RelatGroup(QStringLiteral("VENDOR"));
    ASSERT_EQ(imp.feitas.size(), 1);
    // ARROZ alone: sale 102's salesperson is unregistered, and neither sale 103 nor the return has
    // one.
    EXPECT_EQ(imp.feitas[0].linhas, 1);
    EXPECT_TRUE(imp.feitas[0].titulo.endsWith(QStringLiteral("\nAgrupado por Vendedor (2)"))) << imp.feitas[0].titulo.toStdString();
    EXPECT_EQ(imp.feitas[0].grupos, QStringLiteral("VENDOR|VENDOR + '.' + VENDORNOME;"));
    EXPECT_EQ(imp.feitas[0].ocultos, QStringLiteral("VENDOR;VENDORNOME"));
    EXPECT_TRUE(imp.feitas[0].campos.contains(QStringLiteral("VENDORNOME")));
    EXPECT_FALSE(imp.feitas[0].campos.contains(QStringLiteral("FORNEC")));
    f.RelatGroup(QStringLiteral("GRUPO"));
    EXPECT_EQ(imp.feitas.last().linhas, 3);
    EXPECT_EQ(Recusa([&] { f.RelatGroup(QStringLiteral("COR")); }), QStringLiteral("Parâmetro inválido em RelatGroup: 'COR'"));

    // a minimum leaves MILHO out of the result, not out of the cost of goods sold
    f.Comecar();
    // Leaves ARROZ with 10 and FEIJAO with 6 on the screen.
    f.edtQuant->setValue(6);
    f.btnPesquisarClick();
    ASSERT_EQ(f.tQry.RecordCount(), 2);
    EXPECT_TRUE(f.TituloRelatorio().contains(QStringLiteral(" - Qt. Mínima em Venda: 6")));
    f.EmitirCMV1Click();
    ASSERT_EQ(imp.feitas.last().linhas, 1);
    EXPECT_TRUE(imp.feitas.last().titulo.startsWith(QStringLiteral(" Relatório de CMV entre ")));
    // 10 + 6 - 2 = 14, and the value 90 + 55 - 20 = 125. Had the minimum been applied, they would
    // be 16 and 145.
    EXPECT_TRUE(imp.feitas.last().campos.contains(QStringLiteral("qtv=14"))) << imp.feitas.last().campos.join(u',').toStdString();
    EXPECT_TRUE(imp.feitas.last().campos.contains(QStringLiteral("vnd=125.00"))) << imp.feitas.last().campos.join(u',').toStdString();

    // returns only: negative quantities in the deposit file
    f.Comecar();
    // Back to zero, as a minimum of 6 would leave out MILHO and its -2.
    f.edtQuant->setValue(0);
    f.boxOp->setCurrentIndex(FiltroMercadoria);
    f.edtCod->setText(QStringLiteral("12"));
    f.btnIncFiltroClick();
    f.btnPesquisarClick();
    // The code was typed without leaving the box, so no name was looked up and nothing follows the
    // dot.
    EXPECT_TRUE(f.TituloRelatorio().endsWith(QStringLiteral("\nFiltro Mercadoria - 12.")));
    QTemporaryDir dir;
    // The click returns the path of the file it wrote in the given folder. The folder object is
    // declared before the file, so the file is closed before the folder is removed.
    QFile arq(f.mCsvItensDepoClick(dir.path()));
    ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(arq.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0], QStringLiteral("CODIGO;QUANT;CUSTO"));
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("12;-2;"))) << linhas[1].toStdString();
}

// The chart takes sales that have a point-of-sale movement and adds up their items by hour. Sale
// 103 falls out by its species, leaving 90 at 0h and 50 + 30 = 80 at 12h.
TEST_F(ItensVendidosTest, HourlyChartCountsEachSaleOncePerHour)
{
    // at 12:30 a sale of two items; each sale has its point-of-sale movement, 13:00's of species "NN"
    const int g = Venda(QDateTime(Dia, QTime(12, 30)), 30, 0);
    Razao(QStringLiteral("VE"), g, 10, -1, 10, 6);
    Razao(QStringLiteral("VE"), g, 11, -2, 10, 0);
    // The movements are worth 1 each, far from the sales' own values, so a total taken from this
    // table instead of from the items would show at once.
    for (const auto &[venda, especie] : {std::pair{101, "DI"}, std::pair{102, "DI"}, std::pair{103, "NN"}, std::pair{g, "CH"}})
        Exec(QStringLiteral("INSERT INTO movpdv (processo, movto, valor, data, especie, codfil) VALUES ('%1', 'VE', 1, '2024-03-10', '%2', 1)")
                 .arg(venda)
                 .arg(QString::fromLatin1(especie)));
    TFormVndItensVendidos f;
    pesquisaDoDia(f);
    const auto w = f.GraficoHoras();
    ASSERT_EQ(w->tQry.RecordCount(), 2);
    EXPECT_EQ(w->edtTotalVendas->text(), QStringLiteral("170,00"));
    // Three sales, although the 12:30 one has two item rows: counting rows would give four.
    EXPECT_EQ(w->edtTotalQuantidadeVendas->text(), QStringLiteral("3"));
    EXPECT_EQ(w->edtMaiorPico->text(), QStringLiteral("0h - 90,00 | 1 venda(s)"));
    EXPECT_EQ(w->edtMenorPico->text(), QStringLiteral("12h - 80,00 | 2 venda(s)"));
    // 170 over two hours is 85,00, and three sales over two hours is 1,50. Hours without sales do
    // not enter the average.
    EXPECT_EQ(w->edtMediaVendas->text(), QStringLiteral("85,00 | 1,50 vendas"));

    // a period without sales shows zeros
    EXPECT_EQ(ResumeHoras({}).media, QStringLiteral("0,00 | 0,00 vendas"));
    EXPECT_EQ(ResumeHoras({}).valor, QStringLiteral("0,00"));
}

namespace {

// The settings that offer every option of the screen.
void TodasAsOpcoes()
{
    for (const char *c : {"MODATACADO", "Est_InfoFornecItem", "Est_InfoFabricItem", "AtPedInfoRep", "Est_Artigo", "Servico",
                          "Est_GradeCor"})
        GravaConfig(QString::fromLatin1(c), QStringLiteral("TRUE"));
    GravaConfig(QStringLiteral("ServCtrl"), QStringLiteral("1"));
}

// The texts of a menu in their order, without separators, so that moving a separator does not
// break a comparison.
QStringList Entradas(QMenu *m)
{
    QStringList r;
    for (QAction *a : m->actions())
        if (!a->isSeparator()) r << a->text();
    return r;
}

} // namespace

// Compares a form under the default settings with one created after the settings are written. The
// first lives in its own block, so it is gone before the second is built.
TEST_F(ItensVendidosTest, OptionsAndPrintsFollowTheSettings)
{
    {
        TFormVndItensVendidos f;
        // Skips the options present under any settings, which stand at the start of the list, and
        // compares the rest with their order.
        EXPECT_EQ(f.Filtro().opcoes().mid(FiltrosFixos),
                  (QStringList{QStringLiteral("Mrg.Lucro"), QStringLiteral("Mrg.Venda"), QStringLiteral("Grade"), QStringLiteral("Cor")}));
        EXPECT_EQ(Entradas(f.popupOp),
                  (QStringList{QStringLiteral("Emitir Listagem"), QStringLiteral("Agrupado por Grupo/Subgrupo"),
                               QStringLiteral("Agrupado por Cliente"), QStringLiteral("Agrupado por Funcionário (Serviço)"),
                               QStringLiteral("Emitir CMV sintético"), QStringLiteral("Gerar arquivo de itens para Depósito"),
                               QStringLiteral("Etiquetas")}));
        f.show();
        for (const char *c : {"boxRegItem", "boxOrigemVnd", "boxNatureza", "boxAgrupGradeCor"})
            EXPECT_TRUE(f.findChild<QWidget *>(QString::fromLatin1(c))->isHidden()) << c;
    }
    TodasAsOpcoes();
    TFormVndItensVendidos f;
    EXPECT_EQ(f.Filtro().opcoes().mid(FiltrosFixos),
              (QStringList{QStringLiteral("Vendedor"), QStringLiteral("Fornecedor"), QStringLiteral("Fabricante"),
                           QStringLiteral("Representante"), QStringLiteral("Linha"), QStringLiteral("Artigo"), QStringLiteral("Coleção"),
                           QStringLiteral("Mrg.Lucro"), QStringLiteral("Mrg.Venda"), QStringLiteral("Grade"), QStringLiteral("Cor"),
                           QStringLiteral("Rota"), QStringLiteral("Funcionário Serv."), QStringLiteral("Veículo")}));
    // Starts after "Emitir Listagem" and takes the nine groupings.
    EXPECT_EQ(Entradas(f.popupOp).mid(1, 9),
              (QStringList{QStringLiteral("Agrupado por Grupo/Subgrupo"), QStringLiteral("Agrupado por Fabricante"),
                           QStringLiteral("Agrupado por Fornecedor"), QStringLiteral("Agrupado por Cliente"),
                           QStringLiteral("Agrupado por Vendedor"), QStringLiteral("Agrupado por Funcionário (Serviço)"),
                           QStringLiteral("Agrupado por Linha"), QStringLiteral("Agrupado por Coleção"),
                           QStringLiteral("Agrupado por Artigo")}));
    f.show();
    EXPECT_FALSE(f.boxRegItem->isHidden());
    EXPECT_FALSE(f.boxAgrupGradeCor->isHidden());
    // the nature of the order only for wholesale
    EXPECT_TRUE(f.boxNatureza->isHidden());
    f.boxOrigemVnd->setCurrentText(QStringLiteral("Atacado"));
    EXPECT_FALSE(f.boxNatureza->isHidden());
    f.boxOrigemVnd->setCurrentText(QStringLiteral("Varejo"));
    EXPECT_TRUE(f.boxNatureza->isHidden());
}

// Typing a code and leaving the box looks up its name in the register that belongs to the chosen
// option. A code that is not found opens the lookup window, which the test counts and closes.
TEST_F(ItensVendidosTest, CodesAreLookedUpInTheRegisterOfTheirOption)
{
    TodasAsOpcoes();
    RegistraModelosDoFrame(dados());
    Cliente(4, QStringLiteral("FORNECEDORA"));
    // This is what makes 4 a supplier. Customer 3 stands as supplier on purchases 1 and 3 and is
    // still not accepted below, so a purchase naming someone is not enough.
    Exec(QStringLiteral("UPDATE estoque SET fornec = 4 WHERE codigo = 10"));
    Exec(QStringLiteral("INSERT INTO grade (codigo, nome) VALUES (2, 'M')"));
    Exec(QStringLiteral("INSERT INTO itemse (codigo, modelo) VALUES (8, 'GOL')"));
    Exec(QStringLiteral("INSERT INTO cotacao (codigo, obs) VALUES (6, 'COTACAO DE MARCO')"));
    Exec(QStringLiteral("INSERT INTO at_rneio (codigo, posicao, obs) VALUES (5, 'A', 'ROTA NORTE'), (9, 'F', 'FECHADO')"));
    // The reference holds two parts separated by "::", and the number has leading zeros. The test
    // later finds it by typing just 456.
    Exec(QStringLiteral("UPDATE compra SET refcia = '12::000456', fornec = 4 WHERE codigo = 2"));
    TFormVndItensVendidos f;
    f.show();
    int janelas = 0;
    // Replaces the user for every dialog opened from here on. The function refers to the local
    // janelas, so it must be taken out again before the test ends; rejecting leaves the code
    // without a name.
    Dialogos::SetRoteiro([&](QDialog &d) {
        ++janelas;
        d.reject();
    });
    const struct { const char *opcao, *codigo, *nome; int janelas; } casos[] = {
        {"Fornecedor", "4", "FORNECEDORA", 0},
        {"Fornecedor", "3", "", 1},           // a customer who supplies nothing: the lookup window
        {"Grade", "2", "M", 0},
        {"Veículo", "8", "GOL", 0},           // named by its model
        {"Cotação", "6", "COTACAO DE MARCO", 0},
        {"Romaneio", "5", "ROTA NORTE", 0},
        {"Romaneio", "9", "", 1},             // closed load lists are not offered
        {"Mercadoria", "11", "FEIJAO", 0},
    };
    for (const auto &c : casos) {
        // Back to zero for each case, so a window opened by the previous one is not counted again.
        janelas = 0;
        f.boxOp->setCurrentText(QString::fromUtf8(c.opcao));
        f.edtCod->setText(QString::fromLatin1(c.codigo));
        f.edtCodExit();
        EXPECT_EQ(f.edtNome->text().trimmed(), QString::fromUtf8(c.nome)) << c.opcao << " " << c.codigo;
        EXPECT_EQ(janelas, c.janelas) << c.opcao << " " << c.codigo;
    }
    Dialogos::SetRoteiro({});
    // the purchase by its note number: its code is the filter's key, the box keeps the number after "::"
    f.boxOp->setCurrentIndex(FiltroNfCompra);
    f.edtCod->setText(QStringLiteral("456"));
    f.edtCodExit();
    // pkCod holds the purchase code while edtCod shows the note number, and the filter line takes
    // its key from the first and its description from the second.
    EXPECT_EQ(f.pkCod->text(), QStringLiteral("2"));
    EXPECT_EQ(f.edtCod->text(), QStringLiteral("000456"));
    EXPECT_EQ(f.edtNome->text(), QStringLiteral("FORNECEDORA"));
    f.btnIncFiltroClick();
    ASSERT_EQ(f.Filtro().linhas().size(), 1);
    EXPECT_EQ(f.Filtro().linhas()[0].descricao, QStringLiteral("000456.FORNECEDORA"));
    EXPECT_EQ(f.Filtro().linhas()[0].chave, QStringLiteral("2"));
    f.edtD1->SetData(Dia);
    f.edtD2->SetData(Dia);
    f.btnPesquisarClick();
    // the products of purchase 2 that were sold or returned
    EXPECT_EQ(f.tQry.RecordCount(), 2);
}

// Sets up the data so that FEIJAO differs from the others in each property filtered, then runs one
// search per row of the table of cases.
TEST_F(ItensVendidosTest, TaxOriginAndItemKindRestrictTheResult)
{
    TodasAsOpcoes();
    Exec(QStringLiteral("INSERT INTO piscof (codigo, descricao) VALUES (1, 'TRIBUTADO'), (2, 'MONOFASICO')"));
    // The update of every product comes first; the next one then changes FEIJAO. In reverse order
    // this one would undo it.
    Exec(QStringLiteral("UPDATE estoque SET icms_sai = 'T', piscof = 1"));
    Exec(QStringLiteral("UPDATE estoque SET icms_sai = 'F', piscof = 2, tipo = '09' WHERE codigo = 11"));
    // FEIJAO's second sale is a wholesale order of bonus goods
    Exec(QStringLiteral("UPDATE venda SET flagvnd = 'PE' WHERE codigo = 103"));
    Pedido(103, {}, {}, QStringLiteral("F"), QStringLiteral("B"));
    TFormVndItensVendidos f;
    f.show();
    f.edtD1->SetData(Dia);
    f.edtD2->SetData(Dia);
    ASSERT_EQ(f.BoxTribPis->count(), 3);
    // the hourly chart only for retail sales: with the origin offered, when it is "Varejo"
    EXPECT_EQ(f.BoxTribPis->itemText(2), QStringLiteral("2.MONOFASICO"));
    // Each row gives the five choices, the products expected, FEIJAO's quantity and whether the
    // chart button shows. FEIJAO has 5 from retail sale 102 and 1 from wholesale order 103.
    // MILHO's return appears under "Varejo" but not under "Atacado". Where FEIJAO is not expected,
    // its quantity stays at the default of zero.
    const struct { const char *icms, *pis, *registro, *origem, *natureza; QList<int> produtos; Currency feijao; bool grafico; } casos[] = {
        {"Geral", "Geral", "Geral", "Geral", "Geral", {10, 11, 12}, Currency(6), false},
        {"Subst. Tributária", "Geral", "Geral", "Geral", "Geral", {11}, Currency(6), false},
        {"Geral", "1.TRIBUTADO", "Geral", "Geral", "Geral", {10, 12}, {}, false},
        {"Geral", "Geral", "Serviços", "Geral", "Geral", {11}, Currency(6), false},
        {"Geral", "Geral", "Itens", "Geral", "Geral", {10, 12}, {}, false},
        {"Geral", "Geral", "Geral", "Atacado", "Bonificação ", {11}, Currency(1), false},
        {"Geral", "Geral", "Geral", "Atacado", "Faturamento", {}, {}, false},
        {"Geral", "Geral", "Geral", "Varejo", "Geral", {10, 11, 12}, Currency(5), true},
    };
    for (const auto &c : casos) {
        f.Comecar();
        // All five boxes are set in each round, as the choices of the previous case would
        // otherwise narrow this one.
        f.BoxTribICM->setCurrentText(QString::fromUtf8(c.icms));
        f.BoxTribPis->setCurrentText(QString::fromUtf8(c.pis));
        f.boxRegItem->setCurrentText(QString::fromUtf8(c.registro));
        f.boxOrigemVnd->setCurrentText(QString::fromUtf8(c.origem));
        f.boxNatureza->setCurrentText(QString::fromUtf8(c.natureza));
        QList<int> produtos;
        Currency feijao;
        if (c.produtos.isEmpty()) {
            // A search without rows is refused with a message instead of showing an empty grid.
            EXPECT_EQ(Recusa([&] { f.btnPesquisarClick(); }), QStringLiteral("Registro não encontrado.")) << c.icms << c.pis << c.origem;
        } else {
            f.btnPesquisarClick();
            for (f.tQry.First(); !f.tQry.Eof(); f.tQry.Next()) {
                produtos << f.tQry.FieldByName(QStringLiteral("codprod")).AsInteger();
                if (produtos.last() == 11) feijao = Currency::fromVariant(f.tQry.FieldByName(QStringLiteral("qtv")).Value());
            }
        }
        // Sorted by code here, so the comparison does not depend on the order of the result.
        std::sort(produtos.begin(), produtos.end());
        EXPECT_EQ(produtos, c.produtos) << c.icms << " " << c.pis << " " << c.registro << " " << c.origem;
        EXPECT_EQ(feijao, c.feijao) << c.icms << " " << c.pis << " " << c.registro << " " << c.origem;
        EXPECT_EQ(!f.btnGrafico->isHidden(), c.grafico) << c.origem;
    }
    f.Comecar();
    f.BoxTribICM->setCurrentText(QStringLiteral("Subst. Tributária"));
    f.BoxTribPis->setCurrentText(QStringLiteral("2.MONOFASICO"));
    f.boxRegItem->setCurrentText(QStringLiteral("Serviços"));
    // The last case left this at "Varejo".
    f.boxOrigemVnd->setCurrentText(QStringLiteral("Geral"));
    f.btnPesquisarClick();
    EXPECT_TRUE(f.TituloRelatorio().contains(
        QStringLiteral(" - Tributação ICMS: Subst. Tributária - PIS/Cofins: 2.MONOFASICO - Registro de Item: Serviços")))
        << f.TituloRelatorio().toStdString();
}

// With sizes and colours told apart, a product gives one row for each combination sold, with the
// stock of that combination. ARROZ's sale of ten is split into two ledger rows to show it.
TEST_F(ItensVendidosTest, SizesAndColoursGiveARowAndALabelEach)
{
    GravaConfig(QStringLiteral("Est_GradeCor"), QStringLiteral("TRUE"));
    Exec(QStringLiteral("INSERT INTO grade (codigo, nome) VALUES (1, 'P'), (2, 'M')"));
    Exec(QStringLiteral("INSERT INTO cor (codigo, nome) VALUES (5, 'AZUL')"));
    // ARROZ's ten: 6 in P and 4 in M, each size with its own stock
    Exec(QStringLiteral("UPDATE razaloja SET grade = 1, cor = 5, quant = -6 WHERE codigo = 10 AND processo = '101'"));
    Razao(QStringLiteral("VE"), 101, 10, -4, 10, 6, {}, QDateTime(Dia, QTime(0, 0)));
    // The new row is found by its quantity of -4, which no other ARROZ row has.
    Exec(QStringLiteral("UPDATE razaloja SET grade = 2, cor = 5 WHERE codigo = 10 AND quant = -4"));
    Exec(QStringLiteral("UPDATE estqt SET grade = 1, cor = 5 WHERE codprod = 10"));
    Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd, grade, cor) VALUES (10, 1, 7, 0, 2, 5)"));
    TFormVndItensVendidos f;
    f.show();
    f.edtD1->SetData(Dia);
    f.edtD2->SetData(Dia);
    // Walks the whole result each time it is called and moves its current row to the end. Each
    // text reads size/colour, quantity sold, quantity in stock.
    const auto linhas = [&f] {
        QStringList r;
        for (f.tQry.First(); !f.tQry.Eof(); f.tQry.Next())
            if (f.tQry.FieldByName(QStringLiteral("codprod")).AsInteger() == 10)
                r << f.tQry.FieldByName(QStringLiteral("grade")).AsString().trimmed() + u'/' +
                         f.tQry.FieldByName(QStringLiteral("cor")).AsString().trimmed() + u' ' +
                         Currency::fromVariant(f.tQry.FieldByName(QStringLiteral("qtv")).Value()).toDecimalText(0) + u' ' +
                         Currency::fromVariant(f.tQry.FieldByName(QStringLiteral("QUANT")).Value()).toDecimalText(0);
        return r;
    };
    f.boxAgrupGradeCor->setChecked(true);
    f.btnPesquisarClick();
    // Two rows of ARROZ, one of FEIJAO and one of MILHO.
    EXPECT_EQ(f.tQry.RecordCount(), 4);
    // Size P comes before M, following the size codes 1 and 2 and not the names.
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("P/AZUL 6 5"), QStringLiteral("M/AZUL 4 7")}));
    // two rows of the product: two labels of it
    QStringList etiquetas;
    Dialogos::SetRoteiro([&](QDialog &d) {
        // The cast to a reference throws if some other dialog opens here, so a wrong window ends
        // the test instead of being read as labels.
        auto &e = dynamic_cast<TFormEtiq_Avulso &>(d);
        // Starts at 1 because row 0 is the heading. Column 0 has the code padded to six digits and
        // column 2 the number of labels.
        for (int l = 1; l < e.grid->RowCount(); ++l) etiquetas << e.grid->Cells(0, l) + u'|' + e.grid->Cells(2, l);
        d.reject();
    });
    f.Etiquetas1Click();
    Dialogos::SetRoteiro({});
    // The number of labels follows the rows of the result and not the units sold: ARROZ gets 2,
    // not 10.
    EXPECT_EQ(etiquetas, (QStringList{QStringLiteral("000010|2"), QStringLiteral("000011|1"), QStringLiteral("000012|1")}));

    // a size filter discriminates by itself and keeps that size's rows
    f.Comecar();
    // Switched off on purpose, to see the search switch it on again for the size filter.
    f.boxAgrupGradeCor->setChecked(false);
    f.boxOp->setCurrentText(QStringLiteral("Grade"));
    f.edtCod->setText(QStringLiteral("2"));
    f.btnIncFiltroClick();
    f.btnPesquisarClick();
    EXPECT_TRUE(f.boxAgrupGradeCor->isChecked());
    // FEIJAO and MILHO have no size 2, so neither the other sales nor the return remain.
    EXPECT_EQ(f.tQry.RecordCount(), 1);
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("M/AZUL 4 7")});
    // and the chart takes the same rows
    for (const QString &venda : {QStringLiteral("101"), QStringLiteral("102")})
        Exec(QStringLiteral("INSERT INTO movpdv (processo, movto, valor, data, especie, codfil) VALUES ('%1', 'VE', 1, '2024-03-10', 'DI', 1)")
                 .arg(venda));
    const auto w = f.GraficoHoras();
    // Four of size M at 10 with the 10 % off: 40 x 0,9 = 36. Sale 102 has a movement too, but
    // FEIJAO does not pass the filter.
    EXPECT_EQ(w->edtTotalVendas->text(), QStringLiteral("36,00"));
}

// Follows the names joined to each product and the employees who serviced a ledger row. These
// employees are in a table of their own, with possibly several per row, so the quantities must not
// grow with them.
TEST_F(ItensVendidosTest, ServiceEmployeeAndLineListings)
{
    TodasAsOpcoes();
    Funario(7, QStringLiteral("ANA"));
    Funario(8, QStringLiteral("BIA"));
    Exec(QStringLiteral("INSERT INTO linha (codigo, nome) VALUES (3, 'LIMPEZA')"));
    Exec(QStringLiteral("INSERT INTO colecao (codigo, nome) VALUES (4, 'VERAO')"));
    Exec(QStringLiteral("UPDATE estoque SET linha = 3, colecao = 4 WHERE codigo = 10"));
    // ARROZ serviced by two employees: counted once, under the higher code; FEIJAO's 12:00 row by ANA
    const int arroz = Int(QStringLiteral("SELECT chavepri FROM razaloja WHERE codigo = 10 AND processo = '101'"));
    const int feijao = Int(QStringLiteral("SELECT chavepri FROM razaloja WHERE codigo = 11 AND processo = '102'"));
    Exec(QStringLiteral("INSERT INTO razaloja_fu (razaloja, funario) VALUES (%1, 7), (%1, 8), (%2, 7)").arg(arroz).arg(feijao));
    Exec(QStringLiteral("INSERT INTO itemse (codigo, modelo) VALUES (8, 'GOL')"));
    // An order without a salesperson, there to tie sale 101 to vehicle 8 through the next update.
    Pedido(101, {});
    Exec(QStringLiteral("UPDATE at_pedido SET itemse = 8 WHERE codigo = 101"));
    Impressoes imp;
    TFormVndItensVendidos f;
    pesquisaDoDia(f);
    ASSERT_EQ(f.tQry.RecordCount(), 3);
    f.tQry.First();
    // Still 10 and not 20, although two employees are linked to this row.
    EXPECT_EQ(Currency::fromVariant(f.tQry.FieldByName(QStringLiteral("qtv")).Value()), Currency(10));
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("NomeLinha")).AsString(), QStringLiteral("LIMPEZA"));
    // A product without this entry gets a fixed text, which keeps it in the listing grouped by it
    // below.
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("NomeArtigo")).AsString(), QStringLiteral("Sem Artigo"));
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("MODELO")).AsString(), QStringLiteral("GOL"));
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("CODITEMSE")).DisplayLabel(), QStringLiteral("Cód. Veículo"));
    EXPECT_FALSE(f.tQry.FieldByName(QStringLiteral("NomeLinha")).Visible());

    f.RelatGroup(QStringLiteral("FUNARIO_SERV"));
    ASSERT_EQ(imp.feitas.size(), 1);
    EXPECT_TRUE(imp.feitas[0].titulo.endsWith(QStringLiteral("\nAgrupado por Funcionário"))) << imp.feitas[0].titulo.toStdString();
    EXPECT_EQ(imp.feitas[0].grupos, QStringLiteral("funario|funario + '.' + funarioNome;"));
    EXPECT_EQ(imp.feitas[0].ocultos, QStringLiteral("funario;funarioNome"));
    EXPECT_EQ(imp.feitas[0].linhas, 2);   // ARROZ under BIA, FEIJAO under ANA; nothing unserviced
    for (const auto &[chave, grupos, ocultos] :
         {std::tuple{"LINHA", "NomeLinha|linha + '.' + NomeLinha;", "LINHA;NOMELINHA"},
          std::tuple{"COLECAO", "NomeColecao|colecao + '.' + NomeColecao;", "COLECAO;NOMECOLECAO"},
          std::tuple{"ARTIGO", "NomeArtigo|artigo + '.' + NomeArtigo;", "ARTIGO;NOMEARTIGO"}}) {
        f.RelatGroup(QString::fromLatin1(chave));
        // All three products stay, with or without a line, collection or article, unlike the
        // listing by employee, which drops what nobody serviced.
        EXPECT_EQ(imp.feitas.last().linhas, 3) << chave;
        EXPECT_EQ(imp.feitas.last().grupos, QString::fromLatin1(grupos));
        EXPECT_EQ(imp.feitas.last().ocultos, QString::fromLatin1(ocultos));
    }
    EXPECT_TRUE(imp.feitas.last().campos.contains(QStringLiteral("NOMEARTIGO")));

    // the employee filter keeps the rows that employee serviced, each once
    f.Comecar();
    f.boxOp->setCurrentText(QStringLiteral("Funcionário Serv."));
    f.edtCod->setText(QStringLiteral("7"));
    f.btnIncFiltroClick();
    f.btnPesquisarClick();
    QMap<int, Currency> qtv;
    for (f.tQry.First(); !f.tQry.Eof(); f.tQry.Next())
        qtv[f.tQry.FieldByName(QStringLiteral("codprod")).AsInteger()] = Currency::fromVariant(f.tQry.FieldByName(QStringLiteral("qtv")).Value());
    // its returns are not filtered: MILHO's return stays
    EXPECT_EQ(qtv, (QMap<int, Currency>{{10, Currency(10)}, {11, Currency(5)}, {12, Currency(-2)}}));
}
