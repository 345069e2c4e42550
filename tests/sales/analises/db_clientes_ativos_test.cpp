// The active customers ranking and its detail views over one small month.
#include "AnaliseTest.h"
#include "common/Povoado.h"
#include "common/RelatoriosCapturados.h"

#include "sales/documento/ClientesAtivos.h"

#include <gtest/gtest.h>

namespace {

// Reads an amount or a count through Currency, so the views' figures reach the assertions as plain
// doubles whatever type the column has. The field name is matched by case: QVariantMap keys are
// case-sensitive, which is why the tests ask for upper-case names.
double Num(const QVariantMap &m, const char *campo) { return Currency::fromVariant(m.value(QString::fromLatin1(campo))).toDouble(); }

// Ranking must run before Visao or the person listing, because it fills t_ and the others only
// read it. The sales in Povoa are picked so that each rule of the ranking changes some total or
// some position.
class ClientesAtivosTest : public Povoado<AnaliseTest>
{
protected:
    void Povoa() override
    {
        Exec(QStringLiteral("INSERT INTO cidades (codigo, nome, uf) VALUES (1, 'JOINVILLE', 'SC')"));
        for (int c = 1; c <= 9; ++c) Cliente(c, QStringLiteral("CLIENTE %1").arg(c), QStringLiteral("0000000000%1").arg(c));
        Cliente(999999, QStringLiteral("A VISTA"), QStringLiteral("99999999999"));
        // Puts every customer in a registered city, so that a test can later take the city from
        // one of them and see whether his place in the ranking depends on it.
        Exec(QStringLiteral("UPDATE cliente SET municipio = 1"));
        Subgrupo(1, QStringLiteral("GRAOS"), 1, QStringLiteral("ALIMENTOS"));
        Subgrupo(2, QStringLiteral("SABOES"), 2, QStringLiteral("LIMPEZA"));
        ProdutoDe(10, QStringLiteral("CAFE"), 1);
        // Holds "CAF" in the middle of its name, not at the start. Only customer 4 buys it, for
        // 90,00, so a filter matching anywhere in the name would put him second in the CAFE
        // ranking.
        ProdutoDe(11, QStringLiteral("DESCAFEINADO"), 1);
        ProdutoDe(12, QStringLiteral("SABAO"), 2);
        ProdutoDe(13, QStringLiteral("ARROZ"), 1);

        // customer 1: at 08:00 of the first day, 3 CAFE and 1 SABAO with 5,00 off;
        // 1 CAFE and the SABAO come back; two ARROZ sales; one ARROZ back from
        // a February sale
        vA_ = Venda(Dia(1, 8), 55, -5, {}, 1);
        // Sales enter the ledger with a negative quantity and returns with a positive one. This
        // sale is 3 x 10 + 1 x 30 = 60, less the 5,00 discount, which gives the 55 recorded on its
        // header.
        Razao(QStringLiteral("VE"), vA_, 10, -3, 10, 4);
        Razao(QStringLiteral("VE"), vA_, 12, -1, 30, 10);
        // The return is worth 10 + 30 = 40, the full price of the goods with no part of the 5,00
        // discount taken off. Net of it, the sale is worth 55 - 40 = 15.
        Devolucao(1, QStringLiteral("F"), 40, Dia(10, 0), 1, {}, vA_);
        Razao(QStringLiteral("DV"), 1, 10, 1, 10, 4, {}, Dia(10, 9));
        Razao(QStringLiteral("DV"), 1, 12, 1, 30, 10, {}, Dia(10, 9));
        vB_ = Venda(Dia(5, 9), 5, 0, {}, 1);
        Razao(QStringLiteral("VE"), vB_, 13, -1, 5, 2);
        vC_ = Venda(Dia(6, 9), 10, 0, {}, 1);
        Razao(QStringLiteral("VE"), vC_, 13, -2, 5, 2);
        const int fev = Venda(QDateTime(QDate(2024, 2, 20), QTime(9, 0)), 20, 0, {}, 1);
        Razao(QStringLiteral("VE"), fev, 13, -4, 5, 2);
        // A return dated in March for goods sold in February. The ranking and the items view
        // deduct it because of its own date, while the sales view and the demand analyses leave it
        // out because its sale is outside the period.
        Devolucao(2, QStringLiteral("F"), 5, Dia(12, 0), 1, {}, fev);
        Razao(QStringLiteral("DV"), 2, 13, 1, 5, 2, {}, Dia(12, 9));
        // customer 2: CAFE and SABAO with 5,00 off, 45,00
        const int d = Venda(Dia(7, 9), 45, -5, {}, 2);
        Razao(QStringLiteral("VE"), d, 10, -2, 10, 4);
        Razao(QStringLiteral("VE"), d, 12, -1, 30, 10);
        // customers 3 to 8: one sale each; 7 and 8 tie at 60,00
        Razao(QStringLiteral("VE"), Venda(Dia(8, 9), 100, 0, {}, 3), 10, -10, 10, 4);
        Razao(QStringLiteral("VE"), Venda(Dia(8, 9), 90, 0, {}, 4), 11, -9, 10, 4);
        // Customer 8 is entered before customer 7, so at 60,00 each the insertion order is the
        // reverse of the code order. A ranking that left ties in the order of entry would fail.
        const QList<QPair<int, int>> outros = {{5, 80}, {6, 70}, {8, 60}, {7, 60}};
        for (const auto &[cliente, valor] : outros) Razao(QStringLiteral("VE"), Venda(Dia(9, 9), valor, 0, {}, cliente), 12, -1, valor, 10);
        // customer 9 returned more than he bought
        Razao(QStringLiteral("VE"), Venda(Dia(9, 9), 10, 0, {}, 9), 13, -2, 5, 2);
        const int antiga = Venda(QDateTime(QDate(2024, 1, 9), QTime(9, 0)), 20, 0, {}, 9);
        Razao(QStringLiteral("VE"), antiga, 13, -4, 5, 2);
        // Returns 20,00 against 10,00 bought in the period, a net of -10. The customer must drop
        // out of the ranking instead of showing a negative value.
        Devolucao(3, QStringLiteral("F"), 20, Dia(11, 0), 9, {}, antiga);
        Razao(QStringLiteral("DV"), 3, 13, 4, 5, 2, {}, Dia(11, 9));
        // never counted: the walk-in customer, a cancelled sale, a sale of April
        Razao(QStringLiteral("VE"), Venda(Dia(9, 9), 500, 0, {}, 999999), 12, -1, 500, 10);
        // The cancelled sale and the April one belong to customer 8, whose true total is 60.
        // Counting either would add 1000 and lift him to first place, so a leak cannot go
        // unnoticed.
        Razao(QStringLiteral("VE"), Venda(Dia(9, 9), 1000, 0, QStringLiteral("S"), 8), 12, -1, 1000, 10);
        // Midnight of 1 April is the first instant after the period, so the upper limit has to
        // cover all of 31 March and still exclude this sale.
        Razao(QStringLiteral("VE"), Venda(QDateTime(QDate(2024, 4, 1), QTime(0, 0)), 1000, 0, {}, 8), 12, -1, 1000, 10);
    }

    static QDateTime Dia(int dia, int hora) { return QDateTime(QDate(2024, 3, dia), QTime(hora, 0)); }

    // With the defaults there is no filter. The code serves filters that name a record, such as
    // Mercadoria or Grupo, and the description serves the one that searches by text.
    ParametrosClientesAtivos Par(int ranking, const QString &filtro = QStringLiteral("Nenhum"), qint64 codigo = 0,
                                 const QString &descricao = {})
    {
        ParametrosClientesAtivos p;
        // the times typed do not narrow the sales
        p.inicio = Dia(1, 10);
        p.fim = QDateTime(QDate(2024, 3, 31), QTime(10, 0));
        p.ranking = ranking;
        p.filtro = filtro;
        p.codigo = codigo;
        p.descricao = descricao;
        return p;
    }

    // The ranking as (customer, value) in the grid's order.
    QList<QPair<int, double>> Ranking(const ParametrosClientesAtivos &p)
    {
        // Each call replaces t_, so the views and the person listing that follow work on the
        // latest ranking, including its size and filter.
        t_ = MontaClientesAtivos(p);
        TQuery q;
        SQL_Consulta(ResultadoClientesAtivos(t_), &q);
        QList<QPair<int, double>> r;
        for (q.First(); !q.Eof(); q.Next())
            r.append({q.FieldByName(QStringLiteral("Codigo")).AsInteger(), q.FieldByName(QStringLiteral("Valor")).AsFloat()});
        return r;
    }

    // One view as code -> {field -> value}.
    QMap<qint64, QVariantMap> Visao(VisaoClienteAtivo v, const ParametrosClientesAtivos &p, qint64 cliente)
    {
        // Reads t_ as the last Ranking call left it. The label is fixed because each test here
        // asks for customer 1.
        const DetalheClienteAtivo d = DetalheClientesAtivos(v, p, t_, cliente, QStringLiteral("1.CLIENTE 1"));
        TQuery q;
        SQL_Consulta(d.consulta.texto, d.consulta.params, &q);
        QMap<qint64, QVariantMap> r;
        // The map sorts by code, so keys() comes out ascending whatever order the query uses, and
        // a repeated code would keep only its last row. These tests therefore check the content of
        // a view, not its row order.
        for (q.First(); !q.Eof(); q.Next()) r.insert(q.FieldByName(QStringLiteral("codigo")).AsInteger(), LinhaAtual(q));
        return r;
    }

    int vA_ = 0, vB_ = 0, vC_ = 0;
    ClientesAtivos t_;
};

TEST_F(ClientesAtivosTest, RankingKeepsTheBestAndBreaksTiesByCode)
{
    // 1 counts its 08:00 sale though the period starts at 10:00: 55 - 40 + 5 + 10 - 5
    const QList<QPair<int, double>> todos = {{3, 100}, {4, 90}, {5, 80}, {6, 70}, {7, 60}, {8, 60}, {2, 45}, {1, 25}};
    // A limit of 20 exceeds the eight customers with a positive total, so everyone who qualifies
    // is listed. The walk-in customer and customer 9 are missing.
    EXPECT_EQ(Ranking(Par(20)), todos);
    EXPECT_EQ(Ranking(Par(5)), todos.mid(0, 5));
    // a customer whose city is not registered keeps his place
    Exec(QStringLiteral("UPDATE cliente SET municipio = 0 WHERE codigo = 4"));
    // Code 0 has no row in cidades, so a plain inner join to the city would lose customer 4 and
    // move customer 2 up into fifth place.
    EXPECT_EQ(Ranking(Par(5)), todos.mid(0, 5));
    Exec(QStringLiteral("UPDATE cliente SET municipio = 1 WHERE codigo = 4"));
    // only 3 bought CAFE: a ranking of 5 lists them; the sale's discount comes in full
    const QList<QPair<int, double>> cafe = {{3, 100}, {1, 15}, {2, 15}};
    // Customer 1 has 30 of CAFE, less 10 returned, less the whole 5,00 discount = 15, although
    // SABAO was in the same sale. Customer 2 has 20 - 5 = 15, and the tie goes to the lower code.
    EXPECT_EQ(Ranking(Par(5, QStringLiteral("Mercadoria"), 10)), cafe);
    // "CAF" is the name's beginning: DESCAFEINADO stays out
    EXPECT_EQ(Ranking(Par(5, QStringLiteral("Descrição"), 0, QStringLiteral("CAF"))), cafe);
}

TEST_F(ClientesAtivosTest, GroupFilterCountsItsItemsAndTheWholeSaleDiscount)
{
    // Group 1 holds CAFE, DESCAFEINADO and ARROZ. Customer 9 is still left out, because his
    // purchases and returns are all ARROZ: 10 bought against 20 returned.
    const auto r = Ranking(Par(20, QStringLiteral("Grupo"), 1));
    QMap<int, double> valor;
    for (const auto &[c, v] : r) valor.insert(c, v);
    EXPECT_DOUBLE_EQ(valor.value(2), 15.0);  // 20,00 of CAFE - 5,00
    EXPECT_FALSE(valor.contains(5));          // bought only SABAO
    EXPECT_FALSE(valor.contains(9));          // returns above purchases
    EXPECT_EQ(r.first().first, 3);
}

TEST_F(ClientesAtivosTest, SalesViewNetsReturnsAndTakesTheSaleDate)
{
    const auto p = Par(20);
    Ranking(p);
    const auto v = Visao(VisaoClienteAtivo::Vendas, p, 1);
    // The expected list is in order of creation and keys() is ascending, so this relies on Venda
    // handing out growing codes. The assertion is fatal because the values read below mean nothing
    // if a sale is missing.
    ASSERT_EQ(v.keys(), (QList<qint64>{vA_, vB_, vC_}));  // the February sale's return stays out
    // 55 of the sale less the 40 returned. The return came on the 10th but is charged to the sale
    // it belongs to.
    EXPECT_DOUBLE_EQ(Num(v[vA_], "VALOR"), 15.0);
    EXPECT_DOUBLE_EQ(Num(v[vC_], "VALOR"), 10.0);
}

TEST_F(ClientesAtivosTest, ItemsViewNetsEveryReturnOfThePeriod)
{
    const auto p = Par(20);
    Ranking(p);
    const auto v = Visao(VisaoClienteAtivo::Itens, p, 1);
    // 3 - 1 CAFE; SABAO wholly returned; ARROZ 1 + 2 - 1 of the February sale
    ASSERT_EQ(v.keys(), (QList<qint64>{10, 13}));
    EXPECT_DOUBLE_EQ(Num(v[10], "QUANT"), 2.0);
    // 2 x 10 at the item price: the 5,00 discount of the sale is not spread over the items in this
    // view.
    EXPECT_DOUBLE_EQ(Num(v[10], "TOTAL"), 20.0);
    EXPECT_DOUBLE_EQ(Num(v[13], "QUANT"), 2.0);
}

TEST_F(ClientesAtivosTest, DemandAnalysesCountSalesOfThePeriod)
{
    // A ranking of one holds only customer 3, yet the analyses are asked for customer 1. The
    // individual view must answer for the customer given, ranked or not.
    const auto p = Par(1);
    ASSERT_EQ(Ranking(p).size(), 1);
    const auto ind = Visao(VisaoClienteAtivo::ProcuraIndividual, p, 1);
    ASSERT_EQ(ind.keys(), (QList<qint64>{10, 13}));
    // ARROZ: two sales of the period; the February sale's return is not one of them
    EXPECT_DOUBLE_EQ(Num(ind[13], "QUANT"), 3.0);
    EXPECT_EQ(int(Num(ind[13], "NCUPONS")), 2);
    EXPECT_EQ(int(Num(ind[10], "NCUPONS")), 1);
    // the general analysis reaches beyond the one ranked customer
    const auto geral = Visao(VisaoClienteAtivo::ProcuraGeral, p, 1);
    EXPECT_DOUBLE_EQ(Num(geral.value(11), "QUANT"), 9.0);
    EXPECT_DOUBLE_EQ(Num(geral.value(10), "QUANT"), 14.0);  // 2 + 2 + 10
    // Customer 1 also bought SABAO but returned all of it, so his sale does not count. The
    // walk-in, cancelled and April sales of SABAO stay out as well.
    EXPECT_EQ(int(Num(geral.value(12), "NCUPONS")), 5);            // 2 and the four of 5 to 8
}

TEST_F(ClientesAtivosTest, TitlesAndPersonListing)
{
    auto p = Par(5, QStringLiteral("Grupo"), 1);
    p.nomeFiltro = QStringLiteral("ALIMENTOS");
    // The title shows the times as typed although they do not narrow the sales. Its spacing,
    // doubled blanks and "\n\r" included, is compared character by character.
    EXPECT_EQ(TituloClientesAtivos(p), QStringLiteral(" Relatório de Clientes Ativos \n\r    Período : 01/03/2024 10:00 a "
                                                      "31/03/2024  10:00     Filtro: Grupo1.ALIMENTOS"));
    EXPECT_EQ(Titulo2PessoasClientesAtivos(p), QStringLiteral("Filtro - Grupo: 1.ALIMENTOS"));
    EXPECT_TRUE(TituloClientesAtivos(Par(5)).endsWith(QStringLiteral("Filtro: Nenhum.")));
    EXPECT_EQ(Titulo2PessoasClientesAtivos(Par(5)), QStringLiteral("Filtro - Nenhum"));
    EXPECT_EQ(ValidaPeriodoClientesAtivos(Dia(2, 0), Dia(1, 0)), QStringLiteral("Data/Hora inicial não pode ser maior que final."));

    Ranking(Par(2));
    // The address is changed after the ranking was built and still shows up below, so the listing
    // reads the customer's record when it is queried, not a copy kept in t_.
    Exec(QStringLiteral("UPDATE cliente SET endereco = 'RUA A', numero = 12, fone1 = '4733', fone2 = '4734' WHERE codigo = 4"));
    TQuery q;
    ASSERT_EQ(SQL_Consulta(PessoasClientesAtivos(t_), &q), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO")).AsInteger(), 3);
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("ENDERECO")).AsString().trimmed(), QStringLiteral("RUA A 12"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("FONE")).AsString(), QStringLiteral("4733 / 4734"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("CIDADE")).AsString(), QStringLiteral("JOINVILLE"));
}

} // namespace

#include "sales/analises/UnitVndRelatClientesAtivos.h"

#include "frame/app/FormPrin.h"
#include "frame/controls/Edits.h"
#include "frame/datareports/FormRelat.h"

#include "common/RoteiroDialogos.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

TEST_F(ClientesAtivosTest, ScreenRanksShowsTheDetailAndListsThePersons)
{
    // Set before the form is built. With this setting the sales popup must not offer its items
    // entry.
    Config(QStringLiteral("Dev_SemCupom"), QStringLiteral("TRUE"));
    RelatoriosCapturados saida;
    QList<RelDocumento> &impressos = saida.documentos;
    {
        TFormVndRelatClientesAtivos f;
        f.show();
        // Starts as true so that the check also fails when no action has the expected name,
        // instead of passing because nothing was found.
        bool itens = true;
        for (QAction *a : f.popupVendas->actions())
            if (a->objectName() == u"mExibiritens1") itens = a->isVisible();
        EXPECT_FALSE(itens);

        f.edtDt1->SetData(QDate(2024, 3, 1));
        f.edtDt2->SetData(QDate(2024, 3, 31));
        f.edtH1->setText(QStringLiteral("10:00"));
        f.edtH2->setText(QStringLiteral("10:00"));
        EXPECT_EQ(Recusa([&] { f.btnPesquisarClick(); }), QStringLiteral("Favor informar o campo \"Ranking\"."));
        f.edtRanking->setText(QStringLiteral("2"));
        f.btnPesquisarClick();
        ASSERT_EQ(f.tQry.RecordCount(), 2);
        EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("Codigo")).AsInteger(), 3);

        f.mExibirVendas1Click();
        EXPECT_EQ(f.VisaoAtual(), VisaoClienteAtivo::Vendas);
        ASSERT_EQ(f.tQry2.RecordCount(), 1);
        EXPECT_DOUBLE_EQ(f.tQry2.FieldByName(QStringLiteral("valor")).AsFloat(), 100.0);
        // another customer: the same view again for him
        f.tQry.SetRecNo(2);
        // The grid moved to customer 4, and the double click repeats the sales view that was open,
        // now with his single sale of 90,00.
        f.dbGridDblClick();
        EXPECT_DOUBLE_EQ(f.tQry2.FieldByName(QStringLiteral("valor")).AsFloat(), 90.0);
        f.mAnalisedeProcuraClick();
        EXPECT_EQ(f.tQry2.FieldByName(QStringLiteral("codigo")).AsInteger(), 11);
        EXPECT_EQ(f.btnPrintRelat->toolTip(), QStringLiteral("Imprimir Análise da Procura Individual."));
        f.btnPrintRelatClick();
        f.btnListPessoaClick();
        ASSERT_EQ(impressos.size(), 2);

        // One click closes both the detail view and the ranking, and returns the screen to its
        // filter state.
        f.btnFecharClick();
        EXPECT_EQ(f.VisaoAtual(), VisaoClienteAtivo::Nenhuma);
        EXPECT_FALSE(f.EmResultado());
    }
}

TEST_F(ClientesAtivosTest, SupplierAndMakerCodesAreLookedUpAmongPersonsOfThatKind)
{
    Exec(QStringLiteral("UPDATE cliente SET tpcad = 'F' WHERE codigo = 5"));
    Exec(QStringLiteral("UPDATE cliente SET tpcad = 'B' WHERE codigo = 6"));
    RoteiroDialogos roteiro;   // the search window of a code not found: given up
    TFormVndRelatClientesAtivos f;
    f.show();
    // Customer 5 is a supplier and customer 6 a maker. Each code is tried under both filters, so a
    // lookup that ignored the kind would return a name where an empty one is expected.
    const struct { const char *filtro, *codigo, *nome; } casos[] = {
        {"Fornecedor", "5", "CLIENTE 5"}, {"Fornecedor", "6", ""}, {"Fabricante", "6", "CLIENTE 6"}, {"Fabricante", "5", ""},
    };
    for (const auto &c : casos) {
        f.boxFiltro->setCurrentText(QString::fromLatin1(c.filtro));
        f.edtCodFiltro->setText(QString::fromLatin1(c.codigo));
        // Calls the exit handler directly, since setting the text does not move the focus. The
        // filter has to be chosen first, because it decides which kind of person is searched.
        f.edtCodFiltroExit();
        EXPECT_EQ(f.edtNome->text().trimmed(), QString::fromLatin1(c.nome)) << c.filtro << " " << c.codigo;
    }
}

TEST_F(ClientesAtivosTest, FilialRanksAgainAtTheChosenBranch)
{
    Exec(QStringLiteral("INSERT INTO filiais (codigo, nome) VALUES (2, 'CENTRO')"));
    // Set before the form is built, as the branch button is expected to be visible once the form
    // is shown.
    SessaoAtual().variasFiliais = true;
    SessaoAtual().multiAnalise = false;
    TFormPrin prin;
    TFormVndRelatClientesAtivos f;
    f.show();
    ASSERT_TRUE(f.btnCtrlL->isVisible());
    f.edtDt1->SetData(QDate(2024, 3, 1));
    f.edtDt2->SetData(QDate(2024, 3, 31));
    f.edtH1->setText(QStringLiteral("00:00"));
    f.edtH2->setText(QStringLiteral("23:59"));
    f.edtRanking->setText(QStringLiteral("3"));
    f.btnPesquisarClick();
    ASSERT_EQ(f.tQry.RecordCount(), 3);
    // every sale is at branch 1: the ranking at branch 2 finds nobody and leaves the filter state
    TFormPrin::SetEscolhaFilial([](QWidget *) { return 2; });
    // The refusal does not undo the choice: the session stays at branch 2, and the earlier result
    // of three customers is closed.
    EXPECT_EQ(Recusa([&] { f.btnCtrlLClick(); }), QStringLiteral("Registro não encontrado."));
    // The chooser is a static hook and outlives this test, so it is cleared to keep a later test
    // from silently getting branch 2.
    TFormPrin::SetEscolhaFilial({});
    EXPECT_EQ(SessaoAtual().codFilial, 2);
    EXPECT_FALSE(f.EmResultado());
}

} // namespace
