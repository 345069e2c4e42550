// Service orders executed in fractions: the forecast, the goal prizes and
// the executed services against their forecast.
#include "AnaliseTest.h"
#include "common/Povoado.h"
#include "common/RelatoriosCapturados.h"

#include "sales/documento/RelatoriosServico.h"

#include <gtest/gtest.h>

namespace {

// The single day the tests report on. Orders meant to be listed are dated here, and orders that
// must stay out of the period are moved away by whole days.
const QDate kDia(2024, 5, 10);

// `dias` shifts the date in whole days, so as(0, 30, 1) is 00:30 on 11 May. That is needed where a
// forecast crosses midnight.
QDateTime as(int h, int m, int dias = 0) { return QDateTime(kDia.addDays(dias), QTime(h, m)); }

// Povoa seeds the customer, executors, goals and services that the tests share. A test then calls
// Os for an order and its sale, passes the returned sale number to Item, and reads the result
// through Comissoes or Executados as short text lines. Changing a seeded duration, goal quantity
// or prize shifts the expected lines of several tests at once.
class ServicosTest : public Povoado<AnaliseTest>
{
protected:
    void Povoa() override
    {
        Cliente(3);
        Funario(7, QStringLiteral("ANA"));
        Funario(8, QStringLiteral("BRUNO"));
        // Type A pays its value for every full block of `quant`: with 5 and 10, 12 services make
        // two blocks and pay 20. Type U on the next row pays its value once when `quant` is
        // reached, so 3 services or 40 both pay 25.
        Exec(QStringLiteral("INSERT INTO metasservico (codigo, nome, tipo, quant, valor) VALUES (1, 'LAVAGEM', 'A', 5, 10)"));
        Exec(QStringLiteral("INSERT INTO metasservico (codigo, nome, tipo, quant, valor) VALUES (2, 'POLIMENTO', 'U', 3, 25)"));
        // 40 is washing (an hour, goal 1; fraction 2 of half an hour, goal 2),
        // 41 polishing with fraction 1 only (goal 2)
        Servico(40, QStringLiteral("LAVAGEM"), QTime(1, 0), 1, QTime(0, 30), 2);
        // The invalid time and the goal 0 are stored as NULL, which leaves polishing without a
        // second fraction. The vehicle case of the executed services relies on that.
        Servico(41, QStringLiteral("POLIMENTO"), QTime(0, 45), 2, {}, 0);
        Exec(QStringLiteral("INSERT INTO itemse (codigo, modelo, placa) VALUES (1, 'GOL', 'ABC1234')"));
    }

    // Produto creates the stock row first, because the update below only fills the service columns
    // of an existing row.
    void Servico(int codigo, const QString &nome, const QTime &tempo, int meta, const QTime &tempo2, int meta2)
    {
        Produto(codigo, nome, Currency(10), QStringLiteral("09"));
        // A duration is kept as a time of day on an arbitrary date, and an absent one as NULL. One
        // hour becomes 2000-01-01 01:00.
        auto t = [](const QTime &h) { return h.isValid() ? QVariant(QDateTime(QDate(2000, 1, 1), h)) : Nulo(); };
        auto m = [](int c) { return c > 0 ? QVariant(c) : Nulo(); };
        SQL_Executa(QStringLiteral("UPDATE estoque SET temposerv = :t, temposerv2 = :t2, metaserv = :m, metaserv2 = :m2 "
                                   "WHERE codigo = :c"),
                    {{QStringLiteral("t"), t(tempo)}, {QStringLiteral("t2"), t(tempo2)}, {QStringLiteral("m"), m(meta)},
                     {QStringLiteral("m2"), m(meta2)}, {QStringLiteral("c"), codigo}});
    }
    // A sale of its service order `os` (linked unless `vinculo` is false).
    int Os(int os, const QDateTime &quando, int codfil = 1, bool vinculo = true, const QString &cancelado = {})
    {
        // The sale comes first because its number goes into the order twice: in nvenda, the link
        // the reports need, and in ecfcoo. With `vinculo` false only ecfcoo keeps it, which is the
        // state the link repair starts from.
        const int venda = Venda(quando, 100, 0, cancelado, 3, codfil);
        SQL_Executa(QStringLiteral("INSERT INTO davpre (codigo, codoff, comanda, emissao, dtstatus, resp, posicao, operacao, "
                                   "condicao, descacres, total, coduser, codfil, itemse, nvenda, ecfcoo) VALUES (:c, :c, 77, :e, "
                                   ":e, 3, 'F', 'DAV', '1', 0, 100, 1, :f, 1, :v, :coo)"),
                    {{QStringLiteral("c"), os}, {QStringLiteral("e"), quando}, {QStringLiteral("f"), codfil},
                     {QStringLiteral("v"), vinculo ? QVariant(venda) : Nulo()}, {QStringLiteral("coo"), venda}});
        return venda;
    }
    // Item `seq` of sale `venda` and its execution.
    void Item(int venda, int os, int seq, int produto, double quant, int fun1, const QDateTime &ini1, const QDateTime &fim1,
              int fun2 = 0, const QDateTime &ini2 = {}, const QDateTime &fim2 = {})
    {
        // The same `seq` is written to the sale item and to the execution row, and it is what
        // pairs quantity and product with executors and times. `venda` and `os` must therefore
        // belong to the same Os call.
        SQL_Executa(QStringLiteral("INSERT INTO vendai (nvenda, seq, codprod, quant, unitario) VALUES (:v, :s, :p, :q, 10)"),
                    {{QStringLiteral("v"), venda}, {QStringLiteral("s"), seq}, {QStringLiteral("p"), produto},
                     {QStringLiteral("q"), quant}});
        // A date that is not valid is stored as NULL, so a fraction can be left unstarted or
        // unfinished by omitting its arguments.
        auto dh = [](const QDateTime &d) { return d.isValid() ? QVariant(d) : Nulo(); };
        SQL_Executa(QStringLiteral("INSERT INTO davpre_if (codigo, seq, funario, dtinifracao, dtfimfracao, funario2, dtinifracao2, "
                                   "dtfimfracao2) VALUES (:c, :s, :f1, :i1, :e1, :f2, :i2, :e2)"),
                    {{QStringLiteral("c"), os}, {QStringLiteral("s"), seq}, {QStringLiteral("f1"), fun1},
                     {QStringLiteral("i1"), dh(ini1)}, {QStringLiteral("e1"), dh(fim1)},
                     {QStringLiteral("f2"), fun2 > 0 ? QVariant(fun2) : Nulo()}, {QStringLiteral("i2"), dh(ini2)},
                     {QStringLiteral("e2"), dh(fim2)}});
    }

    // One day at branch 1. Executor 0 means everyone, as the tests without an argument show by
    // getting both ANA and BRUNO.
    static ParametrosRelatServicos Dia(int funario = 0)
    {
        ParametrosRelatServicos p;
        p.inicio = p.fim = kDia;
        p.funario = funario;
        p.codFilial = 1;
        return p;
    }
    // "name/goal realized prize" per line
    static QStringList Comissoes(const ParametrosRelatServicos &p)
    {
        QStringList r;
        // The amounts are printed as plain doubles, so a whole prize reads 20 and not 20,00. The
        // expected strings depend on this form.
        for (const ComissaoMetaServico &c : ComissaoMetasServicos(p))
            r << QStringLiteral("%1/%2 %3 %4").arg(c.nomeFunario, c.meta.nome).arg(c.realizado).arg(c.premio.toDouble());
        return r;
    }
    // "name os.fraction start-forecast-end" per line
    static QStringList Executados(FiltroPrevisto filtro, int servCtrl = 2, const ParametrosRelatServicos &p = Dia())
    {
        QStringList r;
        // `servCtrl` selects the kind of service control: 2 also lists services with a single
        // fraction, while 1 keeps those that have a second one.
        for (const FracaoServico &f : ServicosExecutados(p, filtro, servCtrl))
            r << QStringLiteral("%1 %2.%3 %4-%5-%6")
                     .arg(f.nomeFunario)
                     .arg(f.codOs)
                     .arg(f.fracao)
                     .arg(f.inicio.toString(QStringLiteral("hh:mm")), f.previsto.toString(QStringLiteral("hh:mm")),
                          f.fim.toString(QStringLiteral("hh:mm")));
        return r;
    }
};

TEST(ServicosPrevisao, ForecastIsADateTimeAndTheEndIsComparedToTheMinute)
{
    // Just the time of day counts, whatever the date: 01:30 gives 90 minutes. Text from the
    // database is accepted as well, and a NULL duration gives 0.
    EXPECT_EQ(MinutosTempoServico(QVariant(QDateTime(QDate(2000, 1, 1), QTime(1, 30)))), 90);
    EXPECT_EQ(MinutosTempoServico(QVariant(QStringLiteral("2000-01-01 00:45:00"))), 45);
    EXPECT_EQ(MinutosTempoServico(QVariant()), 0);
    // 23:30 + 1 h is 00:30 of the next day: an end at 23:50 is before it
    const QDateTime previsto = PrevisaoFracao(as(23, 30), 60);
    EXPECT_EQ(previsto, as(0, 30, 1));
    EXPECT_EQ(ComparaComPrevisto(previsto, as(23, 50)), FimFracao::Antes);
    // Seconds are dropped before comparing: an end at 00:30:30 is still on a forecast of 00:30,
    // and only 00:31 is after it.
    EXPECT_EQ(ComparaComPrevisto(previsto, previsto.addSecs(30)), FimFracao::NoPrevisto);
    EXPECT_EQ(ComparaComPrevisto(previsto, as(0, 31, 1)), FimFracao::Depois);
    // Without a duration there is no forecast to compare with, and without an end there is nothing
    // to compare. Both cases give Indefinido instead of counting as early or late.
    EXPECT_EQ(ComparaComPrevisto(PrevisaoFracao(as(9, 0), 0), as(9, 10)), FimFracao::Indefinido);
    EXPECT_EQ(ComparaComPrevisto(previsto, {}), FimFracao::Indefinido);
}

TEST(ServicosPrevisao, PrizeOfAGoal)
{
    const MetaServico acumulativo{1, QStringLiteral("L"), QStringLiteral("A"), 5, Currency(10)};
    const MetaServico unico{2, QStringLiteral("P"), QStringLiteral("U"), 5, Currency(25)};
    // The table refers to the two goals above by reference, so they have to outlive it.
    // Accumulative: 12 / 5 gives 2 full blocks and 20, 5 gives 10, and 4 gives nothing. Single: 5
    // and 40 both pay 25, while 4.9 is not rounded up to 5.
    const struct { const MetaServico &meta; double realizado; int premio; } casos[] = {
        {acumulativo, 12, 20}, {acumulativo, 4, 0}, {acumulativo, 5, 10}, {unico, 5, 25}, {unico, 40, 25}, {unico, 4.9, 0},
    };
    for (const auto &c : casos)
        EXPECT_EQ(PremioMetaServico(c.meta, c.realizado), Currency(c.premio)) << c.meta.tipo.toStdString() << " " << c.realizado;
    // A goal of 0 services pays nothing; a block count taken from it would divide by zero.
    EXPECT_EQ(PremioMetaServico({3, {}, QStringLiteral("A"), 0, Currency(10)}, 3), Currency());
    // The type letter is read in either case, and an unknown letter gives an empty text.
    EXPECT_EQ(TextoTipoMetaServico(QStringLiteral("a")), QStringLiteral("Acumulativo"));
    EXPECT_EQ(TextoTipoMetaServico(QStringLiteral("X")), QString());
}

TEST_F(ServicosTest, GoalCommissionCountsFractionsFinishedBeforeTheirForecast)
{
    // ANA: 12 washings in time (one of them from 23:30 to 23:50), 3 late
    int v = Os(500, as(8, 0));
    // Realized services are the sum of item quantities, not of rows: 7 here and 5 on the next item
    // make ANA's 12.
    Item(v, 500, 1, 40, 7, 7, as(9, 0), as(9, 50));
    Item(v, 500, 2, 40, 5, 7, as(23, 30), as(23, 50));
    // 10:00 plus one hour is 11:00, so the end at 11:05 is late and these 3 are left out.
    Item(v, 500, 3, 40, 3, 7, as(10, 0), as(11, 5));
    // BRUNO: 4 washings in time; his polishing as fraction 2 of the washing
    // (goal 2) and as polishing (goal 2): 4 + 2 in time, 5 exactly on the
    // forecast, which never counts
    v = Os(501, as(9, 0));
    // One item feeds two goals. Fraction 1 ends at 09:30 against 10:00 and adds 4 to washing;
    // fraction 2 is due at 10:00, ends at 09:50 and adds 4 to polishing.
    Item(v, 501, 1, 40, 4, 8, as(9, 0), as(9, 30), 8, as(9, 30), as(9, 50));
    Item(v, 501, 2, 41, 2, 8, as(10, 0), as(10, 40));
    Item(v, 501, 3, 41, 5, 8, as(11, 0), as(11, 45));
    // never: a cancelled sale, another branch's order
    v = Os(502, as(9, 0), 1, true, QStringLiteral("S"));
    Item(v, 502, 1, 40, 50, 8, as(9, 0), as(9, 10));
    v = Os(503, as(9, 0), 2);
    Item(v, 503, 1, 40, 50, 8, as(9, 0), as(9, 10));
    // A goal that was not reached still gets its line with prize 0, as BRUNO's 4 washings of 5 do.
    // His 6 polishings pass the goal of 3, but the single prize stays at 25.
    EXPECT_EQ(Comissoes(Dia()), (QStringList{"ANA/LAVAGEM 12 20", "BRUNO/LAVAGEM 4 0", "BRUNO/POLIMENTO 6 25"}));
    EXPECT_EQ(Comissoes(Dia(7)), (QStringList{"ANA/LAVAGEM 12 20"}));
    ParametrosRelatServicos todas = Dia(8);
    todas.todasFiliais = true;
    // With all branches, the 50 washings of order 503 join the 4 of branch 1: 54 holds ten blocks
    // of 5 and pays 100. The cancelled sale of order 502 stays out here too, otherwise the count
    // would be 104.
    EXPECT_EQ(Comissoes(todas), (QStringList{"BRUNO/LAVAGEM 54 100", "BRUNO/POLIMENTO 6 25"}));
    EXPECT_TRUE(Comissoes(Dia(9)).isEmpty());
}

TEST_F(ServicosTest, ExecutedServicesFilteredByForecast)
{
    int v = Os(500, as(8, 0));
    // fraction 1 on its forecast, fraction 2 on its forecast, both by ANA
    Item(v, 500, 1, 40, 1, 7, as(9, 0), as(10, 0), 7, as(10, 0), as(10, 30));
    // BRUNO: 23:30 + 1 h ended 23:50, within
    Item(v, 500, 2, 40, 1, 8, as(23, 30), as(23, 50));
    // BRUNO late on the polishing (no fraction 2 duration)
    v = Os(501, as(7, 0));
    Item(v, 501, 1, 41, 1, 8, as(8, 0), as(9, 0));
    // Each fraction is its own line, grouped by executor. BRUNO's order 501 comes before 500, so
    // the lines do not follow the order number.
    EXPECT_EQ(Executados(FiltroPrevisto::Todos), (QStringList{"ANA 500.1 09:00-10:00-10:00", "ANA 500.2 10:00-10:30-10:30",
                                                              "BRUNO 501.1 08:00-08:45-09:00", "BRUNO 500.1 23:30-00:30-23:50"}));
    EXPECT_EQ(Executados(FiltroPrevisto::Dentro), (QStringList{"ANA 500.1 09:00-10:00-10:00", "BRUNO 500.1 23:30-00:30-23:50"}));
    // The polishing was due at 08:45 and ended at 09:00. The one ending at 23:50 is not late,
    // because its forecast falls on the next day.
    EXPECT_EQ(Executados(FiltroPrevisto::Fora), (QStringList{"BRUNO 501.1 08:00-08:45-09:00"}));
    // vehicles: only services with a second fraction
    EXPECT_EQ(Executados(FiltroPrevisto::Fora, 1), QStringList());
    // the executor filter applies per fraction
    EXPECT_EQ(Executados(FiltroPrevisto::Todos, 2, Dia(7)).size(), 2);
    // Once fraction 2 belongs to BRUNO, ANA keeps just fraction 1 of the same item. Filtering by
    // item instead of by fraction would still return both.
    Exec(QStringLiteral("UPDATE davpre_if SET funario2 = 8 WHERE codigo = 500 AND seq = 1"));
    EXPECT_EQ(Executados(FiltroPrevisto::Todos, 2, Dia(7)), (QStringList{"ANA 500.1 09:00-10:00-10:00"}));
}

TEST_F(ServicosTest, FinishedOrdersGetTheirLostSaleBack)
{
    // The order is finished and has an item, but nvenda is NULL. Only the number in ecfcoo still
    // leads to its sale.
    const int v = Os(500, as(8, 0), 1, false);
    Item(v, 500, 1, 41, 1, 8, as(8, 0), as(9, 0));
    // the same point-of-sale number in another branch: that branch's order
    // takes that branch's sale
    const int outra = Os(510, as(8, 0), 2, false);
    // Orders 500 and 510 now carry the same number v, and the sale of branch 2 gets v as its
    // codoff. A repair that ignored the branch could link either order to the wrong sale.
    Exec(QStringLiteral("UPDATE davpre SET ecfcoo = %1 WHERE codigo = 510").arg(v));
    Exec(QStringLiteral("UPDATE venda SET codoff = %1 WHERE codigo = %2").arg(v).arg(outra));
    // open orders and orders outside the period stay as they are
    Os(520, as(8, 0, -3), 1, false);
    Os(530, as(8, 0), 1, false);
    Exec(QStringLiteral("UPDATE davpre SET posicao = 'A' WHERE codigo = 530"));
    // Run before the repair to show that an order without its sale is left out of the report, even
    // with finished work.
    EXPECT_TRUE(Executados(FiltroPrevisto::Todos).isEmpty());
    // The count is of orders linked again, 500 and 510. One call covers both branches.
    EXPECT_EQ(ReparaVinculoVendaServicos(kDia, kDia), 2);
    EXPECT_EQ(Int(QStringLiteral("SELECT nvenda FROM davpre WHERE codigo = 500")), v);
    EXPECT_EQ(Int(QStringLiteral("SELECT nvenda FROM davpre WHERE codigo = 510")), outra);
    // The two left are 520, outside the period, and 530, still open.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM davpre WHERE nvenda IS NULL")), 2);
    EXPECT_EQ(Executados(FiltroPrevisto::Todos), (QStringList{"BRUNO 500.1 08:00-08:45-09:00"}));
}

} // namespace

#include "sales/analises/UnitRegMetasServico.h"
#include "sales/analises/UnitVndRelatServicos.h"

#include "frame/controls/Edits.h"
#include "frame/datareports/FormRelat.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

TEST_F(ServicosTest, GoalRegisterStoresTheTypeLetterAndRefusesNoServices)
{
    {
        // The inner block closes this form before the table is emptied below. Tag 2 loads goal 2,
        // whose stored letter U must come up as the text "Unico".
        TFormRegMetasServico f;
        f.SetTag(2);
        f.show();
        EXPECT_EQ(f.edtTIPO->currentText(), QStringLiteral("Unico"));
        EXPECT_EQ(f.edtQUANT->text().trimmed(), QStringLiteral("3"));
    }
    Exec(QStringLiteral("DELETE FROM metasservico"));
    TFormRegMetasServico f;
    // Tag -1 opens the form on a new record, so F7 inserts a row.
    f.SetTag(-1);
    f.show();
    f.edtNOME->setText(QStringLiteral("HIGIENIZACAO"));
    f.edtVALOR->SetValor(Currency(15));
    f.edtTIPO->setCurrentIndex(1);
    f.edtQUANT->setText(QStringLiteral("0"));
    // A goal of zero is refused before anything is written, which the empty table confirms. The
    // same form then saves once the quantity is corrected, so a refusal must leave it usable.
    EXPECT_EQ(Recusa([&] { f.mF7Click(); }), QStringLiteral("A quantidade de serviços da meta deve ser maior que zero."));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM metasservico")), 0);
    f.edtQUANT->setText(QStringLiteral("4"));
    EXPECT_EQ(Recusa([&] { f.mF7Click(); }), QString());
    EXPECT_EQ(Txt(QStringLiteral("SELECT tipo FROM metasservico WHERE nome = 'HIGIENIZACAO' AND quant = 4")), QStringLiteral("A"));
}

TEST_F(ServicosTest, GoalCommissionScreenPrintsPerExecutor)
{
    int v = Os(500, as(8, 0));
    // 12 washings finished before 10:00 make two blocks of 5, hence the prize of 20,00 expected in
    // the printed text.
    Item(v, 500, 1, 40, 12, 7, as(9, 0), as(9, 50));
    // Has to exist before the run that prints, since the document is read back from it.
    RelatoriosCapturados saida;
    TFormVndRelatComissaoMetaServicos f;
    f.show();
    EXPECT_EQ(f.edtCodFunario->text(), QStringLiteral("0"));
    EXPECT_EQ(f.lblNomeFunario->text(), QStringLiteral(" Geral"));
    // An emptied executor code turns back into 0, meaning all executors, when the field is left.
    f.edtCodFunario->clear();
    f.edtCodFunarioExit();
    EXPECT_EQ(f.edtCodFunario->text(), QStringLiteral("0"));
    f.edtDataIni->SetData(kDia.addDays(1));
    f.edtDataFim->SetData(kDia);
    EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("Data inicial não pode ser maior que final."));
    // A valid period without services gives its own message and no document, which is why exactly
    // one is captured after the successful run.
    f.edtDataIni->SetData(kDia.addDays(1));
    f.edtDataFim->SetData(kDia.addDays(1));
    EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("Não foram encontrados dados."));
    f.edtDataIni->SetData(kDia);
    f.edtDataFim->SetData(kDia);
    f.btnOkClick();
    ASSERT_EQ(saida.size(), 1);
    const QString t = saida.documentos.last().textos(0).join(u'\n');
    EXPECT_TRUE(t.contains(QStringLiteral("Relatório de Comissão de Serviços entre 10/05/2024 a 10/05/2024"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Funcionário: ANA"))) << t.toStdString();
    // The second column is goal quantity over realized services, followed by the prize earned, the
    // goal type and the value of one block.
    EXPECT_TRUE(t.contains(QStringLiteral("LAVAGEM\t5/12\t20,00\tAcumulativo\t10,00"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Total em 12 serviços: \t20,00"))) << t.toStdString();
}

TEST_F(ServicosTest, ExecutedServicesScreenRepairsLinksAndFollowsTheServiceKind)
{
    // the order lost its sale: the run links it again and lists it
    const int v = Os(500, as(8, 0), 1, false);
    Item(v, 500, 1, 41, 1, 8, as(8, 0), as(9, 0));
    // Kind 2 is needed for this item to be listed: polishing has one fraction, and kind 1 would
    // leave it out.
    Config(QStringLiteral("ServCtrl"), QStringLiteral("2"));
    RelatoriosCapturados saida;
    TFormVndRelatPerdaTempoServicos f;
    f.show();
    f.edtDataIni->SetData(kDia);
    f.edtDataFim->SetData(kDia);
    // Index 1 keeps services within the forecast. The only one is late, so the run finds no data,
    // yet the link must already be repaired by then, as the nvenda check shows.
    f.BoxFiltro->setCurrentIndex(1);
    EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("Não foram encontrados dados."));
    EXPECT_EQ(Int(QStringLiteral("SELECT nvenda FROM davpre WHERE codigo = 500")), v);
    // Index 2 asks for the late ones: due at 08:45, ended at 09:00.
    f.BoxFiltro->setCurrentIndex(2);
    f.btnOkClick();
    ASSERT_EQ(saida.size(), 1);
    const QString t = saida.documentos.last().textos(0).join(u'\n');
    EXPECT_TRUE(t.contains(QStringLiteral("Filtro: Fora do Previsto"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Cód. OS\tComanda\tAnimal\tEmissão\tServiço\tInício\tPrevisto\tFim"))) << t.toStdString();
    // The vehicle model from itemse is printed under the heading "Animal", which belongs to kind
    // 2. 77 is the comanda that Os writes on each order.
    EXPECT_TRUE(t.contains(QStringLiteral("500\t77\tGOL\t10/05/2024\tPOLIMENTO\t08:00\t08:45\t09:00"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Total de Registros: 1"))) << t.toStdString();
}

} // namespace
