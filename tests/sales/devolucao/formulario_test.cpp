// The return form driven by its controls: a sale's lines requested one by one
// or all at once, free lines without a sale, the agreed value, a shown
// return and the return's print.
#include "DevolucaoTest.h"
#include "common/Povoado.h"
#include "common/RegistroTest.h"

#include "../dav/DavTest.h"

#include "sales/devolucao/UnitDevolucaoCli.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/datareports/FormRelat.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Transacao.h"
#include "frame/lookup/ModelosFrame.h"
#include "stock/posting/Locais.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Fills in the return form as a user would and checks the grid, the totals, the rows written and
// the printed page. The fixture prepares one sale of three items, number 555, and a test opens the
// form, enters the sale, requests items, sets the agreed amounts and finishes with F7. Loading and
// totals happen in the exit handlers, so the helpers call those by hand after setting a value. The
// search dialog, the print output and the mode without a sale are global and are replaced or set
// for a test, then put back in TearDown.
class FormDevolucaoTest : public Povoado<DevolucaoTest>
{
protected:
    void Povoa() override
    {
        RegistraModelosDoFrame(dados());
        // The search state is shared between tests, so each one starts from a fresh one.
        EstadoDaPesquisa() = EstadoPesquisa{};
        SetFabricaDialogoPesquisa([] { return std::make_unique<PesquisaDav>(); });
        // The lambda keeps a pointer to this fixture, so TearDown must remove it before the
        // fixture is destroyed.
        TFormRelat::DefineSaida([this](const RelDocumento &d, bool, const QString &) { paginas << d.textos(0).join(u'\n'); });
        SetImprimeDadosDevolucao([](const QString &t, TDataSet &ds, const QString &tot, const QString &ocultos) {
            SQL_Totaliza(t, ds, tot, QString(), ocultos);
        });
        // three items sold: 5 of ARROZ, 2 of FEIJAO, 1 of MILHO
        venda = Venda(Currency(80), Currency(0), QStringLiteral("CF"), 555);
        Vendido(venda, {.produto = 10, .quant = Currency(5), .unitario = Currency(10)});
        Vendido(venda, {.produto = 11, .quant = Currency(2), .unitario = Currency(10)});
        Vendido(venda, {.produto = 12, .quant = Currency(1), .unitario = Currency(10)});
    }
    void TearDown() override
    {
        TFormRelat::DefineSaida({});
        SetFabricaDialogoPesquisa(nullptr);
        tConfig::SetDev_SemCupom(false);
        DevolucaoTest::TearDown();
    }
    // A tag of 0 opens the form for a new return; a return's number opens that return for viewing.
    std::unique_ptr<TFormDevolucaoCli> Tela(int tag = 0) { return AbreTela<TFormDevolucaoCli>(tag); }
    void Sale(TFormDevolucaoCli &f, int numero)
    {
        f.edtNVenda->SetValor(Currency(numero));
        f.edtNVendaExit();
    }
    void Pede(TFormDevolucaoCli &f, int produto, Currency quant, Currency unitario = Currency(0))
    {
        f.edtCodprod->setText(QString::number(produto));
        // The product's exit handler runs before the quantity and price are set, so nothing it
        // fills in can overwrite them.
        f.edtCodprodExit();
        f.edtQuant->SetValor(quant);
        // A price of zero means none was given, and the one the form found for the sale's item
        // stays.
        if (!unitario.isZero()) f.edtUnitario->SetValor(unitario);
        f.btnIncluirClick();
    }
    // Gives the refusal's text, or an empty string when the return was finished.
    QString F7(TFormDevolucaoCli &f) { return Recusa([&] { f.btnF7Click(); }); }

    int venda = 0;
    QStringList paginas;
};

TEST_F(FormDevolucaoTest, UmDeTresItensPedidoGravaUmaLinhaEImprime)
{
    auto f = Tela();
    Sale(*f, 555);
    // Row 0 holds the headings, so the number of items is one less than RowCount.
    EXPECT_EQ(f->grid()->RowCount() - 1, 3);
    EXPECT_EQ(f->edtNomeResp->text(), QStringLiteral("CLIENTE"));
    Pede(*f, 10, Currency(2));
    EXPECT_EQ(f->grid()->Cells(8, 1), QStringLiteral("2"));
    // 2 x 10 = 20. The trailing space belongs to the control's text and has to be compared too.
    EXPECT_EQ(f->edtValor->text(), QStringLiteral("20,00 "));
    // leaving the sale box again with the same sale keeps the request
    Sale(*f, 555);
    EXPECT_EQ(f->grid()->Cells(8, 1), QStringLiteral("2"));
    // The amounts agreed must add up to the return's total, or F7 refuses.
    f->edtDinheiro->SetValor(Currency(20));
    ASSERT_EQ(F7(*f), QString());
    // Still the number of the return just saved, although the form is already back at a new one.
    const int dev = f->Numero();
    EXPECT_EQ(Soma(QStringLiteral("DV"), dev), Currency(2));
    // The two items that were not requested must leave no row behind, not even one of zero.
    EXPECT_EQ(Conta(QStringLiteral("razaloja WHERE movto = 'DV'")), 1);
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valor FROM devoluc")), Currency(20));
    // the print lists the one line; the next return starts empty
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas[0].contains(
        QStringLiteral("Devolução de Consumidor ao Estabelecimento - Nº %1").arg(dev, 6, 10, QLatin1Char('0'))))
        << qPrintable(paginas[0]);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Consumidor: 3 - CLIENTE"))) << qPrintable(paginas[0]);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Total: R$20,00    Desc./Acres.: 0,00"))) << qPrintable(paginas[0]);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("ARROZ"))) << qPrintable(paginas[0]);
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("FEIJAO"))) << qPrintable(paginas[0]);
    EXPECT_TRUE(f->grid()->Vazia());
    EXPECT_EQ(f->edtCodigo->text(), QStringLiteral("Inclusão "));
}

TEST_F(FormDevolucaoTest, DevolverTudoPulaItemJaDevolvidoEF3CancelaOPedido)
{
    // All 2 of product 11 went back earlier, so returning everything has nothing left to take from
    // that line.
    DevolucaoAnterior(venda, {{.produto = 11, .quant = Currency(2)}});
    auto f = Tela();
    Sale(*f, 555);
    mensagens.respostas = {true};
    f->btnDevolveTudoClick();
    EXPECT_EQ(f->grid()->Cells(8, 1), QStringLiteral("5,000"));
    EXPECT_EQ(f->grid()->Cells(8, 2), QStringLiteral("0,000"));
    // 5 x 10 for ARROZ, 0 for FEIJAO and 1 x 10 for MILHO make 60.
    EXPECT_EQ(f->edtValor->text(), QStringLiteral("60,00 "));
    // F3 takes one request back
    f->grid()->SetRow(3);
    mensagens.respostas = {true};
    f->btnF3Click();
    EXPECT_EQ(f->grid()->Cells(8, 3), QStringLiteral("0,000"));
    // The request on this row is already zero, so there is nothing more to take back.
    EXPECT_EQ(Recusa([&] { f->btnF3Click(); }), QStringLiteral("Não há solicitação para devolução do item selecionado."));
    f->edtCredito->SetValor(Currency(50));
    ASSERT_EQ(F7(*f), QString());
    const int dev = f->Numero();
    // The earlier return has a 'DV' row too, so the count is limited to the number of this one.
    EXPECT_EQ(Conta(QStringLiteral("razaloja WHERE movto = 'DV' AND processo = '%1'").arg(dev)), 1);
    EXPECT_EQ(Soma(QStringLiteral("DV"), dev), Currency(5));
}

TEST_F(FormDevolucaoTest, SemVendaLinhasLivresEOAcordo)
{
    // Set before the form is created, so that it opens with its labels and buttons for this mode.
    tConfig::SetDev_SemCupom(true);
    auto f = Tela();
    EXPECT_EQ(f->lblNVenda->text(), QStringLiteral("Cliente:"));
    EXPECT_FALSE(f->btnDevolveTudo->isVisible());
    // In this mode the same box takes the customer's code, not a sale number.
    Sale(*f, 3);
    EXPECT_EQ(f->edtNomeResp->text(), QStringLiteral("CLIENTE"));
    // There is no sale to take a price from, so each line brings its own: 1 x 10 + 2 x 5 = 20.
    Pede(*f, 10, Currency(1), Currency(10));
    Pede(*f, 11, Currency(2), Currency(5));
    EXPECT_EQ(f->grid()->Cells(3, 2), QStringLiteral("2"));
    EXPECT_EQ(f->edtValor->text(), QStringLiteral("20,00 "));
    // the value agreed must be met to the cent
    f->edtDinheiro->SetValor(C(19.99));
    EXPECT_TRUE(F7(*f).startsWith(QStringLiteral("O valor do acordo estabelecido não confere com o valor da devolução.")));
    EXPECT_EQ(Conta(QStringLiteral("devoluc")), 0);
    // a discount of 2,00 makes 18,00
    f->edtDescAcres->SetValor(Currency(-2));
    f->edtDescAcresExit();
    EXPECT_EQ(f->edtValorTotal->text(), QStringLiteral("18,00 "));
    f->edtDinheiro->SetValor(Currency(18));
    ASSERT_EQ(F7(*f), QString());
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valor FROM devoluc")), Currency(18));
    EXPECT_EQ(Int(QStringLiteral("SELECT resp FROM devoluc")), 3);
    // A return without a sale is stored with -1 as its sale number.
    EXPECT_EQ(Int(QStringLiteral("SELECT nvenda FROM devoluc")), -1);
}

TEST_F(FormDevolucaoTest, FinalRecusaTotalZeradoESemVenda)
{
    auto f = Tela();
    // Neither a sale nor an item is present, and the missing items are reported first.
    EXPECT_EQ(F7(*f), QStringLiteral("Não é possível finalizar.\nNenhum item foi lançado no documento."));
    Sale(*f, 555);
    // The three lines are loaded but none is requested, so the total is still zero.
    EXPECT_EQ(F7(*f), QStringLiteral("Não é possível finalizar a devolução com total zerado."));
    // The exit handler is not called, so the lines stay in the grid while the sale number is gone.
    // The total is zero as well, so this message shows that the sale is checked before the total.
    f->edtNVenda->SetValor(Currency(0));
    EXPECT_EQ(F7(*f), QStringLiteral("Favor informar o campo \"Número da Venda\"."));
    EXPECT_EQ(Conta(QStringLiteral("devoluc")), 0);
}

TEST_F(FormDevolucaoTest, DevolucaoMostradaSomenteLeitura)
{
    CarregaItensVendaDevolucao(venda);
    IncluiItemDevolucao(11, 0, 0, Currency(2), {}, {}, false, {}, {}, QStringLiteral("Não"));
    const int dev = [&] {
        TransacaoSql tr;
        // 2 x 10 = 20 less a discount of 1 gives the 19 agreed.
        const int n = FinalizaDevolucao(false, Currency(0), Currency(19), Currency(-1), QDate::currentDate());
        tr.Confirma();
        return n;
    }();
    // Emptied so that the lines shown below come from the saved return and not from the list left
    // in memory.
    Devolucao().ItensDev.clear();
    auto f = Tela(dev);
    EXPECT_FALSE(f->Controle<QPushButton>(QStringLiteral("btnF7"))->isVisible());
    EXPECT_FALSE(f->Controle<QPushButton>(QStringLiteral("btnF3"))->isVisible());
    EXPECT_FALSE(f->btnDevolveTudo->isVisible());
    EXPECT_FALSE(f->pnlCabecalho->isEnabled());
    EXPECT_FALSE(f->pnlItens->isEnabled());
    EXPECT_EQ(f->edtNVenda->Valor(), Currency(555));
    EXPECT_EQ(f->edtPosicao->text(), QStringLiteral("Fechado"));
    EXPECT_EQ(f->grid()->RowCount() - 1, 1);
    EXPECT_EQ(f->grid()->Cells(3, 1), QStringLiteral("2"));
    EXPECT_EQ(f->edtValor->text(), QStringLiteral("20,00 "));
    EXPECT_EQ(f->edtValorTotal->text(), QStringLiteral("19,00 "));
    // the form never saves a shown return
    EXPECT_NE(Recusa([&] { f->btnF7Click(); }), QStringLiteral("Processo de finalização concluído com êxito."));
    EXPECT_EQ(Conta(QStringLiteral("devoluc")), 1);
}

// In deposit-location mode the request takes the location of its row and the
// goods go back to that location.
TEST_F(FormDevolucaoTest, ModoDeLocalDeDepositoUsaOLocalDaLinha)
{
    Config(QStringLiteral("EST_QUANTLOC"), QStringLiteral("TRUE"));
    // The mode needs both the stored setting and this switch of the session.
    SessaoAtual().inicio.localPorPedido = true;
    Exec(QStringLiteral("INSERT INTO estloc (codigo, nome, codfil) VALUES (4, 'PRATELEIRA', 1)"));
    // Locations are cached, so the one just inserted might not be seen without this; the call at
    // the end keeps it from reaching later tests.
    est_LimpaCacheLocais();
    const int pedido = Venda(Currency(30), Currency(0), QStringLiteral("PE"), 777);
    Vendido(pedido, {.produto = 10, .quant = Currency(3), .unitario = Currency(10), .tipo = QStringLiteral("D"), .locdep = 4});
    auto f = Tela();
    Sale(*f, 777);
    ASSERT_EQ(f->grid()->RowCount() - 1, 1);
    // The code is shown with two digits, then a dot and the name.
    EXPECT_EQ(f->grid()->Cells(12, 1), QStringLiteral("04.PRATELEIRA"));
    Pede(*f, 10, Currency(2));
    EXPECT_EQ(f->grid()->Cells(8, 1), QStringLiteral("2"));
    f->edtDinheiro->SetValor(Currency(20));
    ASSERT_EQ(F7(*f), QString());
    // The location is kept in razalocdep and tied to the ledger row by chavepri; a return posted
    // without one would give no row here.
    EXPECT_EQ(Int(QStringLiteral("SELECT c.locdep FROM razaloja r JOIN razalocdep c ON c.chavepri = r.chavepri "
                                 "WHERE r.movto = 'DV'")),
              4);
    est_LimpaCacheLocais();
}
