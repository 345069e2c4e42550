/*
 * Checks how a promotion is saved, listed, extended and cancelled, and how the price checker file
 * is made from it. A promotion is written to the register of promotions and also to the place that
 * holds the price: the product, its branch row or its rows in the plan tables, depending on the
 * settings and the plan given. Some tests call the posting functions directly, others work through
 * the entry and consult screens. Settings and dialog scripts have to be in place before the call
 * that uses them. The consult tests build on the first fixture's products and plans.
 */
#include "EstoqueTest.h"
#include "common/Povoado.h"

#include "PesquisaPorCodigo.h"

#include "stock/posting/Promocao.h"
#include "stock/precificacao/UnitEstPromocao.h"
#include "stock/precificacao/UnitEstRelatItensPromocao.h"

#include "frame/config/Pastas.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "frame/lookup/ModelosFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Takes day, month, year as the dates are spoken here, while QDate wants year, month, day.
QDateTime dh(int d, int m, int a, int h, int mi) { return QDateTime(QDate(a, m, d), QTime(h, mi)); }

// Shared by the posting and entry screen tests, and the base of the consult fixture, which adds
// saved promotions to these products and plans.
class PromocaoTest : public EstoqueTest
{
protected:
    void SetUp() override
    {
        EstoqueTest::SetUp();
        // A failed ASSERT in the base only leaves that function, so without this check the seeding
        // would go on over a broken setup.
        if (HasFatalFailure()) return;
        RegistraModelosDoFrame(dados());
        // Paired with the removal in TearDown, which also runs when a test fails.
        PesquisaPorCodigo::Instala();
        Produto(1, "CAFE", "00", "UN", c("5"), c("9.99"));
        Produto(2, "LEITE", "00", "UN", c("3"), c("4.50"));
        Exec("INSERT INTO at_planove (codigo, nome, modalidade, descacresi) VALUES (1, 'VAREJO', 'V', 0), (2, 'ATACADO', 'V', 10), "
             "(3, 'PRAZO', 'V', 0)");
    }
    void TearDown() override
    {
        Dialogos::SetRoteiro(nullptr);
        PesquisaPorCodigo::Remove();
        EstoqueTest::TearDown();
    }
    // The plan picks where the price goes: -1 works without price tables, 0 means all plans and a
    // positive number is one plan. The default period runs from 1 August 2018 08:00 to 10 August
    // 18:30, so two calls with the defaults concern the same period.
    Promocao promocao(int plano, std::initializer_list<ItemPromocao> itens, const QDateTime &ini = dh(1, 8, 2018, 8, 0),
                      const QDateTime &fim = dh(10, 8, 2018, 18, 30))
    {
        Promocao p;
        p.inicio = ini;
        p.fim = fim;
        p.plano = plano;
        p.itens = itens;
        return p;
    }
};

}  // namespace

TEST_F(PromocaoTest, SemTabelasOMesmoProdutoEPeriodoAtualizaSeuRegistro)
{
    GravaPromocao(promocao(-1, {{1, c("10"), c("8.50")}}));
    GravaPromocao(promocao(-1, {{1, c("12"), c("8.40")}}));
    // Product, period and plan match the first save, so the second one overwrites quantity and
    // price instead of adding a row.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM ipromoc WHERE codprod = 1"), 1);
    EXPECT_EQ(Moeda("SELECT quant FROM ipromoc WHERE codprod = 1"), c("12"));
    EXPECT_EQ(Moeda("SELECT promocv FROM ipromoc WHERE codprod = 1"), c("8.40"));
    EXPECT_EQ(Int("SELECT cod_atpreco FROM ipromoc WHERE codprod = 1"), -1);
    EXPECT_EQ(Moeda("SELECT quantvnd FROM ipromoc WHERE codprod = 1"), c("0"));
    EXPECT_EQ(Valor("SELECT flag_promo FROM ipromoc WHERE codprod = 1").toString().trimmed(), "0");
    EXPECT_EQ(Int("SELECT coduser FROM ipromoc WHERE codprod = 1"), 1);
    EXPECT_FALSE(Valor("SELECT dtlancto FROM ipromoc WHERE codprod = 1").isNull());
    // Without tables or branch prices the promotion is also copied to the product, with its period
    // and the user who saved it.
    EXPECT_EQ(Moeda("SELECT promocv FROM estoque WHERE codigo = 1"), c("8.40"));
    EXPECT_EQ(Valor("SELECT promocdt2 FROM estoque WHERE codigo = 1").toDateTime(), dh(10, 8, 2018, 18, 30));
    EXPECT_EQ(Int("SELECT useratu FROM estoque WHERE codigo = 1"), 1);
    // another period is another register row
    GravaPromocao(promocao(-1, {{1, c("1"), c("8")}}, dh(11, 8, 2018, 0, 0), dh(12, 8, 2018, 0, 0)));
    EXPECT_EQ(Int("SELECT COUNT(*) FROM ipromoc WHERE codprod = 1"), 2);
}

TEST_F(PromocaoTest, PrecoPorFilialGravaNaLinhaDaFilialMesmoSemElaAinda)
{
    Config("CompraCustoPorFilial", "TRUE");
    // Product 2 already has a row for branch 1 with its own price of 4,80, which the promotion
    // must not change; product 1 has none.
    Exec("INSERT INTO estoque_aux (codigo, codfil, venda) VALUES (2, 1, 4.80)");
    GravaPromocao(promocao(-1, {{1, c("10"), c("8.50")}, {2, c("5"), c("4.20")}}));
    // product 1 had no row of this branch: it gets one carrying the promotion
    EXPECT_EQ(Moeda("SELECT promocv FROM estoque_aux WHERE codigo = 1 AND codfil = 1"), c("8.50"));
    EXPECT_EQ(Valor("SELECT promocdt2 FROM estoque_aux WHERE codigo = 1 AND codfil = 1").toDateTime(), dh(10, 8, 2018, 18, 30));
    EXPECT_EQ(Moeda("SELECT promocv FROM estoque_aux WHERE codigo = 2 AND codfil = 1"), c("4.20"));
    EXPECT_EQ(Moeda("SELECT venda FROM estoque_aux WHERE codigo = 2 AND codfil = 1"), c("4.80"));
    // One row was there and one was added, for product 1; product 2 reused its own.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM estoque_aux"), 2);
    // The product's field may be null when nothing was ever promoted, so null and zero are both
    // taken as no promotion.
    EXPECT_EQ(Moeda("SELECT COALESCE(promocv, 0) FROM estoque WHERE codigo = 1"), c("0"));
}

TEST_F(PromocaoTest, TodosOsPlanosSobreLinhaDoPlanoUmMantemSeuPreco)
{
    Config(QStringLiteral("AtTabPreco"), QStringLiteral("TRUE"));
    // Only plan 1 has a row beforehand, so the save for all plans has to update one row and create
    // two.
    Exec("INSERT INTO at_preco (codprod, planove, venda) VALUES (1, 1, 9.50)");
    GravaPromocao(promocao(0, {{1, c("0"), c("7.99")}}));
    EXPECT_EQ(Int("SELECT COUNT(*) FROM at_preco WHERE codprod = 1"), 3);
    EXPECT_EQ(Moeda("SELECT venda FROM at_preco WHERE codprod = 1 AND planove = 1"), c("9.50"));
    // A row created just to carry a promotion has a sale price of 0. The consult does not take
    // that 0 as a price: it falls back to the product's price with the plan's percentage.
    EXPECT_EQ(Moeda("SELECT venda FROM at_preco WHERE codprod = 1 AND planove = 2"), c("0"));
    EXPECT_EQ(Int("SELECT COUNT(*) FROM at_preco WHERE codprod = 1 AND promocv = 7.99"), 3);
    // The three plan rows share a single register row, with 0 as its plan.
    EXPECT_EQ(Int("SELECT cod_atpreco FROM ipromoc WHERE codprod = 1"), 0);
    EXPECT_TRUE(Valor("SELECT promocv FROM estoque WHERE codigo = 1").isNull());   // the register is left alone
    // again for all plans: the rows are updated, none added; one register row
    GravaPromocao(promocao(0, {{1, c("0"), c("7.89")}}));
    EXPECT_EQ(Int("SELECT COUNT(*) FROM at_preco WHERE codprod = 1"), 3);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM ipromoc WHERE codprod = 1"), 1);
    // one plan only
    GravaPromocao(promocao(2, {{2, c("0"), c("4")}}));
    EXPECT_EQ(Int("SELECT COUNT(*) FROM at_preco WHERE codprod = 2"), 1);
    // For a single plan the register keeps that plan's number, not 0.
    EXPECT_EQ(Int("SELECT cod_atpreco FROM ipromoc WHERE codprod = 2"), 2);
}

TEST_F(PromocaoTest, PedidoComPrecoZeroDesfazTudo)
{
    // The zero price sits in the second item, so a partial save of the first one would show up in
    // the counts below.
    Promocao p = promocao(-1, {{1, c("0"), c("8.50")}, {2, c("0"), c("0")}});
    p.solicitacao = true;
    EXPECT_EQ(Recusa([&] { GravaPromocao(p); }),
              "Valor não informado na solicitação para arquivamento do processo.\nNão é possível continuar.");
    EXPECT_EQ(Int("SELECT COUNT(*) FROM estarq"), 0);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM ipromoc"), 0);
    // With the unpriced item gone the same request goes through.
    p.itens.removeLast();
    GravaPromocao(p);
    EXPECT_EQ(Moeda("SELECT valor FROM estarq WHERE codprod = 1 AND flagop = 'P'"), c("8.50"));
    // A request leaves the product's price alone; the new price waits in the request row.
    EXPECT_TRUE(Valor("SELECT promocv FROM estoque WHERE codigo = 1").isNull());
    EXPECT_EQ(Int("SELECT COUNT(*) FROM ipromoc WHERE codprod = 1"), 1);   // the register row in every case
}

TEST_F(PromocaoTest, ArquivoDoVerificadorDePreco)
{
    // The file depends on the present moment, so the periods are set around the current time
    // rather than on fixed dates.
    const QDateTime agora = QDateTime::currentDateTime();
    // Product 1 has three barcodes, but the expected file carries just the one with 13 digits.
    // Product 3 has a barcode here before it is created below.
    Exec("INSERT INTO estcod (codigo, ean) VALUES (1, '7891000100103'), (1, 'F7891000100'), (1, '123456'), (2, '7891000200200'), "
         "(3, '7891000300300')");
    Produto(3, "ACUCAR", "00", "UN", c("2"), c("1234.5"));
    // 1 in promotion now; 2 only with an expired promotion: in neither list
    GravaPromocao(promocao(-1, {{1, c("0"), c("8.5")}}, agora.addDays(-1), agora.addDays(1)));
    GravaPromocao(promocao(-1, {{2, c("0"), c("4")}}, agora.addDays(-10), agora.addDays(-5)));
    // The promoted product comes first, then the one at its normal price. Prices have a decimal
    // comma, two places and no thousands separator, so 1234.5 becomes 1234,50, and lines end in CR
    // LF.
    EXPECT_EQ(ArquivoVerificadorPreco(), QByteArray("7891000100103;CAFE;8,50\r\n7891000300300;ACUCAR;1234,50\r\n"));

    Config(QStringLiteral("EcfArqElgin"), QStringLiteral("TRUE"));
    const QString online = pasta() + QStringLiteral("/online");
    // The folder has to exist and be set before the save, because with this setting saving a
    // promotion writes the file by itself.
    QDir().mkpath(online);
    Pastas().online = online;
    // The same saved moment gives the same period as the first promotion, so this changes its
    // price to 8,40 rather than adding a second one.
    GravaPromocao(promocao(-1, {{1, c("0"), c("8.4")}}, agora.addDays(-1), agora.addDays(1)));
    QFile f(online + QStringLiteral("/elginbp.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("7891000100103;CAFE;8,40\r\n7891000300300;ACUCAR;1234,50\r\n"));
}

TEST_F(PromocaoTest, TelaIncluiItensFiltraPorDescricaoEGrava)
{
    TFormEstPromocao f;
    f.show();
    f.edtCodigo->setText("1");
    // The exit handler does the product lookup and fills in name, price and promotion state;
    // setting the text alone would not run it.
    f.edtCodigoExit();
    EXPECT_EQ(f.edtNomeProd->text(), "CAFE");
    EXPECT_EQ(f.edtVenda->text(), "9,99");
    EXPECT_EQ(f.edtPromocao->text(), "  Item não se encontra em promoção.");
    f.edtPreco->SetValor(c("9.99"));
    f.btnIncluirClick();
    EXPECT_EQ(mensagens.ultimo(), "O preço informado é maior que o preço de venda.");
    // The message is only a warning: the item is still added. The count includes the title row.
    ASSERT_EQ(f.grid()->RowCount(), 2);
    EXPECT_EQ(f.grid()->Linha(1), QStringList({"1", "CAFE", "0,000", "9,99", "9,99"}));

    // 10 % off every product named "CAFE": 9,99 gives 8,99, replacing the row typed
    Dialogos::SetRoteiro([](QDialog &d) {
        // The filter window is worked in the order a user would: search, tick the rows found,
        // choose the kind of discount, give the value and apply it.
        auto &s = dynamic_cast<TFormEstPromocaoFiltroDescricao &>(d);
        // The text may occur anywhere in the name: AF finds CAFE but not LEITE.
        s.edtNome->setText("AF");
        s.btnPesquisarClick();
        ASSERT_EQ(s.gridFiltro->RowCount(), 2);
        s.btnSelecTodosClick();
        // With this choice the value typed is a percentage to take off: 9,99 less 0,999 is 8,991,
        // rounded to 8,99.
        s.boxDescItem->setCurrentIndex(1);
        s.edtValorPromoc->SetValor(c("10"));
        s.btnProcessarClick();
    });
    f.ToolButton1Click();
    // A product appears once in the grid, so the filter's row takes the place of the typed one.
    ASSERT_EQ(f.grid()->RowCount(), 2);
    EXPECT_EQ(f.grid()->Cells(TFormEstPromocao::cPromocao, 1), "8,99");

    f.edtD1->SetData(QDate(2018, 8, 1));
    f.edtH1->setText("8: 0");
    // The exit handler fills out a loosely typed hour to hours, minutes and seconds.
    f.edtHoraExit(f.edtH1);
    EXPECT_EQ(f.edtH1->text(), "08:00:00");
    f.edtD2->SetData(QDate(2018, 8, 10));
    f.edtH2->setText("1830");
    // The end hour 1830 never went through its exit handler, so saving has to read it as 18:30 by
    // itself.
    f.btnF7Click();
    EXPECT_EQ(Moeda("SELECT promocv FROM estoque WHERE codigo = 1"), c("8.99"));
    EXPECT_EQ(Valor("SELECT promocdt1 FROM estoque WHERE codigo = 1").toDateTime(), dh(1, 8, 2018, 8, 0));
    EXPECT_EQ(Valor("SELECT promocdt2 FROM estoque WHERE codigo = 1").toDateTime(), dh(10, 8, 2018, 18, 30));
    EXPECT_TRUE(f.grid()->Vazia());

    f.edtH1->setText("25:99");
    // The message quotes the hour as it was typed, not a corrected form.
    EXPECT_EQ(Recusa([&] { f.edtHoraExit(f.edtH1); }), "Hora informada está inválida: '25:99'.\nVerifique e tente novamente.");
}

namespace {

// The promotions are saved on top of products 1 and 2 from the base fixture, so its SetUp must
// have run before this seeding.
class ConsultaPromocaoTest : public Povoado<PromocaoTest>
{
protected:
    void Povoa() override
    {
        // two ending on 10/08/2018 (one late that day), one the day after
        GravaPromocao(promocao(-1, {{1, c("5"), c("8.50")}}, dh(1, 8, 2018, 8, 0), dh(10, 8, 2018, 23, 59)));
        GravaPromocao(promocao(-1, {{2, c("5"), c("4")}}, dh(1, 8, 2018, 8, 0), dh(10, 8, 2018, 0, 0)));
        Produto(3, "ARROZ", "00", "UN", c("2"), c("6"));
        // Midnight on the 11th is the first moment outside the 10th, the edge the final date
        // search has to respect.
        GravaPromocao(promocao(-1, {{3, c("5"), c("5")}}, dh(1, 8, 2018, 8, 0), dh(11, 8, 2018, 0, 0)));
    }
    // Brings the screen to its result stage for the final date of 10 August, where the extend and
    // cancel buttons can be used.
    void dataFinal(TFormEstRelatItensPromocao &f)
    {
        f.show();
        f.boxOp->setCurrentIndex(PromocaoDataFinal);
        f.edtDt2->SetData(QDate(2018, 8, 10));
        f.btnProcessarClick();
    }
    // Walks the whole result and puts the cursor back on the first row, so checks made after it
    // read from there.
    QList<int> codigos(TFormEstRelatItensPromocao &f)
    {
        QList<int> r;
        for (f.tQry.First(); !f.tQry.Eof(); f.tQry.Next()) r << f.tQry.FieldByName("CODIGO").AsInteger();
        f.tQry.First();
        return r;
    }
};

}  // namespace

TEST_F(ConsultaPromocaoTest, DataFinalListaODiaEProrrogaExatamenteEssasLinhas)
{
    TFormEstRelatItensPromocao f;
    dataFinal(f);
    // The search covers the whole day, from 00:00 to 23:59, and leaves out the one ending at the
    // next midnight.
    EXPECT_EQ(codigos(f), QList<int>({1, 2}));
    EXPECT_TRUE(f.btnF2->isVisibleTo(&f));
    EXPECT_EQ(f.lblRegistro->text(), "2 Registros.");
    EXPECT_FALSE(f.boxOp->isEnabled());
    Dialogos::SetRoteiro([](QDialog &d) {
        // One script serves both windows of the extension and tells them apart by type: one asks
        // for the new end, the other offers a choice of options.
        if (auto *p = dynamic_cast<TFormEstPromocao_Prorrogacao *>(&d)) {
            p->edtDt->SetData(QDate(2018, 8, 20));
            p->edtHora->setText("20:00");
            p->btnOkClick();
        } else if (auto *e = dynamic_cast<TFormEscolheOpcao *>(&d)) {
            e->Marca(1);
            d.accept();
        }
    });
    f.btnF2Click();
    EXPECT_EQ(Int("SELECT COUNT(*) FROM ipromoc WHERE data2 = '2018-08-20 20:00:00'"), 2);
    // Product 3 was not in the list, so its end stays where it was.
    EXPECT_EQ(Valor("SELECT data2 FROM ipromoc WHERE codprod = 3").toDateTime(), dh(11, 8, 2018, 0, 0));
    // only the register: the product keeps its own end
    EXPECT_EQ(Valor("SELECT promocdt2 FROM estoque WHERE codigo = 1").toDateTime(), dh(10, 8, 2018, 23, 59));
    EXPECT_FALSE(f.EtapaResultado());
}

TEST_F(ConsultaPromocaoTest, CancelarLimpaOProdutoEApenasOPeriodo)
{
    // Gives product 1 a second register row, in September, which the August search does not list
    // but the cancellation could wrongly take along.
    GravaPromocao(promocao(-1, {{1, c("1"), c("7")}}, dh(1, 9, 2018, 0, 0), dh(2, 9, 2018, 0, 0)));
    TFormEstRelatItensPromocao f;
    dataFinal(f);
    f.tQry.First();
    ASSERT_EQ(f.tQry.FieldByName("CODIGO").AsInteger(), 1);
    f.btnF3Click();
    EXPECT_TRUE(Valor("SELECT promocdt1 FROM estoque WHERE codigo = 1").isNull());
    // Cancelling empties the product's dates but sets its promotional price to zero, not null.
    EXPECT_EQ(Moeda("SELECT promocv FROM estoque WHERE codigo = 1"), c("0"));
    EXPECT_EQ(Int("SELECT COUNT(*) FROM ipromoc WHERE codprod = 1"), 1);   // September's stays
    // The list is read again after the cancellation, so the cancelled row is gone from the screen.
    EXPECT_EQ(codigos(f), QList<int>({2}));
}

TEST_F(ConsultaPromocaoTest, ComTabelasPrecoDoPlanoOuCadastroMaisAcrescimo)
{
    Config(QStringLiteral("AtTabPreco"), QStringLiteral("TRUE"));
    // Plan 2 has a real price for product 1 and a zero for product 2, one case for each source of
    // the price shown.
    Exec("INSERT INTO at_preco (codprod, planove, venda) VALUES (1, 2, 8.50), (2, 2, 0)");
    GravaPromocao(promocao(2, {{1, c("0"), c("8")}, {2, c("0"), c("4")}}, dh(1, 8, 2018, 8, 0), dh(10, 8, 2018, 12, 0)));
    TFormEstRelatItensPromocao f;
    f.show();
    f.boxTabela->setCurrentIndex(1);
    // The position in the box is not the plan's code: position 1 is plan 2.
    ASSERT_EQ(f.PlanoEscolhido(), 2);
    f.boxOp->setCurrentIndex(PromocaoPeriodo);
    f.edtDt1->SetData(QDate(2018, 8, 1));
    f.edtHr1->setText("00:00");
    f.edtDt2->SetData(QDate(2018, 8, 31));
    f.edtHr2->setText("23:59");
    f.btnProcessarClick();
    // The promotions seeded without a plan are filtered out, so product 3 is not listed although
    // its period overlaps August.
    ASSERT_EQ(codigos(f), QList<int>({1, 2}));
    EXPECT_EQ(f.tQry.FieldByName("VENDA").AsCurrency(), c("8.50"));
    f.tQry.Next();
    EXPECT_EQ(f.tQry.FieldByName("VENDA").AsCurrency(), c("4.95"));   // 4,50 + 10 %
    EXPECT_EQ(f.tQry.FieldByName("QUANT").AsCurrency(), c("0"));

    // extending with tables moves the plan's row
    EXPECT_EQ(ProrrogaPromocoes(true, 2, QDate(2018, 8, 10), dh(15, 8, 2018, 12, 0), 1), 1);
    // The last argument limits the extension to product 1; product 2 keeps its end on the 10th,
    // and the function counts one promotion extended.
    EXPECT_EQ(Valor("SELECT promocdt2 FROM at_preco WHERE codprod = 1 AND planove = 2").toDateTime(), dh(15, 8, 2018, 12, 0));
    EXPECT_EQ(Valor("SELECT promocdt2 FROM at_preco WHERE codprod = 2 AND planove = 2").toDateTime(), dh(10, 8, 2018, 12, 0));
    // and cancelling clears the plan's row and that period's register rows
    CancelaPromocao(true, 2, 2, dh(1, 8, 2018, 8, 0), dh(10, 8, 2018, 12, 0));
    EXPECT_EQ(Moeda("SELECT promocv FROM at_preco WHERE codprod = 2 AND planove = 2"), c("0"));
    // The plan is part of the condition because product 2 also has a register row without a plan,
    // saved by the fixture.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM ipromoc WHERE codprod = 2 AND cod_atpreco = 2"), 0);
}
