// The consignment closing and consult screens and the load list closing
// along a route of consignment customers, driven offscreen by control name,
// and the menu action.
#include "ConsignacaoTest.h"
#include "TelasLogisticaTest.h"

#include "logistics/AcoesLogistica.h"
#include "logistics/consignacao/UnitAt_ConsigCon.h"
#include "logistics/consignacao/UnitAt_ConsigFE.h"
#include "logistics/romaneio/UnitAt_RomaneioFeDurlo.h"

#include "common/AcoesMenuTest.h"
#include "common/Povoado.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/datareports/FormRelat.h"
#include "frame/forms/Dialogos.h"
#include "frame/lookup/ModelosFrame.h"
#include "frame/messages/EntradaTexto.h"
#include "frame/reportengine/Relatorio.h"
#include "sales/documento/RotinasVendas.h"
#include "sales/documento/Venda.h"
#include "sales/wholesale/UnitAt_PedLancto.h"
#include "stock/pesquisa/FuncoesEstPesquisa.h"
#include "stock/posting/RotinasEstoque.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Screens are driven here without a user: functions queued in roteiros act on the dialogs that
// open, mensagens.respostas answers the questions, abertos records the class of a dialog that
// opened, and impressos and direto record the printouts. A click returns after its dialogs have
// closed, so a script or answer has to be queued before the click that needs it, and what a script
// saw is checked afterwards.
class TelasConsignacaoTest : public Povoado<TelasLogisticaTest<ConsignacaoTest>>
{
protected:
    void Povoa() override
    {
        RegistraRotinasEstoque();
        RegistraRotinasVendas();
        RegistraPesquisaEstoque();
    }
    void TearDown() override
    {
        // The text entry handler is set through a static call, so it would outlive the test. The
        // batch print test installs one that holds a reference to a local counter, and an ASSERT
        // may end that test early; clearing it here keeps a later prompt from reaching a dead
        // variable.
        Dialogos::SetEntradaTexto({});
        TelasLogisticaTest::TearDown();
    }
    // The period is fixed rather than relative to today because the consignments carry a fixed
    // date, 04/05/2026. tQry has rows to work on after this search, so call it before moving the
    // cursor or clicking an action.
    static void pesquisa(TFormAt_ConsigCon &c)
    {
        c.edtDt1->SetData(QDate(2026, 5, 1));
        c.edtDt2->SetData(QDate(2026, 5, 31));
        c.btnPesquisarClick();
    }
};

} // namespace

// Follows a closing from the entered lines to the order and then to the saved consignment. Product
// 1 is settled in full, 6 effected and 4 returned, while product 2 is left untouched so that the
// last checks can tell the two apart.
TEST_F(TelasConsignacaoTest, FechamentoLancaGeraPedidoEFinaliza)
{
    // Each triple is product, quantity and unit price, so the consignment starts with 10 x 5 = 50
    // for product 1 and 4 x 8 = 32 for product 2.
    Consignacao(70, {{1, 10, 5}, {2, 4, 8}});
    Exec(QStringLiteral("UPDATE estoque SET venda = 5 WHERE codigo = 1"));   // the order's own price checks pass
    TFormAt_ConsigFE f;
    f.SetTag(70);
    f.FormShow();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Consignação nº 0070"));
    EXPECT_EQ(f.lblSubTitulo->text(), QStringLiteral("Efetivado em 04/05/2026 para CLIENTE"));
    EXPECT_EQ(f.edtObs->toPlainText(), QStringLiteral("NOTA"));
    // Row 0 is the heading, so two products give three rows and the first product is row 1. Cells
    // takes the column first and the row second.
    ASSERT_EQ(f.tgrid->RowCount(), 3);
    EXPECT_TRUE(f.tgrid->isColumnHidden(8));
    EXPECT_FALSE(f.btnF6->isVisibleTo(&f));
    // Enters one line as a user would. setText does not leave the field, so the exit handler is
    // called by hand to load the product before the quantity is typed. The result is the refusal
    // message, or an empty string when there was no refusal, which includes a question answered
    // No.
    const auto inclui = [&](int op, const char *produto, int quant) {
        f.boxOp->setCurrentIndex(op);
        f.edtCodigo->setText(QString::fromLatin1(produto));
        f.edtCodigoExit();
        f.edtQuant->SetValor(Currency(quant));
        return Recusa([&] { f.btnIncluirClick(); });
    };
    // This one answer is used up by the first call. The second call finds no queued answer and its
    // line goes in, as the balance check below confirms.
    mensagens.respostas = {false};
    EXPECT_EQ(inclui(0, "1", 6), QString());   // "Dados OK?" answered No: nothing written
    EXPECT_EQ(f.tgrid->Cells(4, 1), QStringLiteral("0,000"));
    EXPECT_EQ(inclui(0, "1", 6), QString());
    // With 6 of the 10 effected, 4 are left: 5 would make 11 and is refused, while 4 makes exactly
    // 10 and is accepted. The limit itself is allowed.
    EXPECT_EQ(inclui(1, "1", 5), QStringLiteral("Quantidade informada supera o total consignado."));
    EXPECT_EQ(inclui(1, "1", 4), QString());
    EXPECT_EQ(f.tgrid->Cells(7, 1), QStringLiteral("0,000"));
    EXPECT_TRUE(f.btnF6->isVisibleTo(&f));
    // the order gets the customer and the effected quantities at their prices
    QList<QPair<int, Currency>> itensPedido;
    QString clientePedido;
    // The sale is read while the order window is still open, and reject then leaves that window
    // without saving, so the closing goes on with no order written.
    roteiros << [&](QDialog &d) {
        auto &p = static_cast<TFormAt_PedLancto &>(d);
        clientePedido = p.edtResp->text();
        for (const tve_Itens &i : ve_Venda().itens) itensPedido << qMakePair(i.codProd, i.quant);
        d.reject();
    };
    f.btnF6Click();
    EXPECT_EQ(abertos, QStringList{QStringLiteral("TFormAt_PedLancto")});
    EXPECT_EQ(clientePedido, QStringLiteral("3"));
    // Product 1 goes with its 6 effected units and not with the 4 returned ones. Product 2 is
    // absent because nothing of it was effected.
    EXPECT_EQ(itensPedido, (QList<QPair<int, Currency>>{{1, Currency(6)}}));
    // The inactivation works on the current grid row, so product 1 has to be selected first.
    f.tgrid->SetRow(1);
    f.btnInativaClick();
    EXPECT_TRUE(f.tgrid->Cells(1, 1).startsWith(QStringLiteral("\"inativo\" ")));
    f.edtObs->setPlainText(QStringLiteral("ACERTO"));
    mensagens.respostas = {true};
    f.btnOkClick();
    // The consignment is still 'A' after OK; product 2 has its 4 units neither effected nor
    // returned at this point.
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM at_consig WHERE codigo = 70")), QStringLiteral("A"));
    // What remains is product 2 alone, 4 x 8 = 32. The 50 of product 1 left the value when the
    // product was made inactive.
    EXPECT_EQ(Soma(QStringLiteral("SELECT valor FROM at_consig WHERE codigo = 70")), Currency(32));
    EXPECT_EQ(Txt(QStringLiteral("SELECT obs FROM at_consig WHERE codigo = 70")), QStringLiteral("ACERTO"));
    // Inactivating blanks the unit price and keeps the ledger rows. The three rows match the 10
    // consigned, the 6 effected and the 4 returned; the refused 5 and the entry answered No left
    // none.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE processo = '70' AND codigo = 1 AND unitario IS NULL")), 3);
}

// Consignment 71 is created before 70 so that the print order can be told from the insertion
// order. The same consult then serves the batch print, the single print, the cancelling and the
// refusals that follow it.
TEST_F(TelasConsignacaoTest, ConsultaCancelaEImprimeEmLoteNaOrdemDaLista)
{
    Consignacao(71, {{1, 3, 5}});
    Consignacao(70, {{2, 4, 8}});
    // Customer 5 is not on route 2, so filtering by that route has to leave this consignment out:
    // two records of the three.
    Consignacao(72, {{2, 1, 8}}, 5);
    Exec(QStringLiteral("INSERT INTO obs (codigo, obs) VALUES (30, 'LEVAR NOTA')"));
    {
        // This consult goes out of scope before the setting changes, and a new one is built
        // afterwards to show the button. isHidden is used because the form is never shown, and
        // isVisible would be false for any child of it.
        TFormAt_ConsigCon c;
        EXPECT_TRUE(c.btnEmitLote->isHidden());
    }
    Config(QStringLiteral("AtFechtoDurlo"), QStringLiteral("TRUE"));
    TFormAt_ConsigCon c;
    EXPECT_FALSE(c.btnEmitLote->isHidden());
    c.boxFiltro->setCurrentIndex(2);
    EXPECT_EQ(c.lblFiltro->text(), QStringLiteral("Rota:"));
    c.edtCodigo->setText(QStringLiteral("2"));
    c.edtCodigoExit();
    EXPECT_EQ(c.pnlNome->text().trimmed(), QStringLiteral("NORTE"));
    pesquisa(c);
    ASSERT_EQ(c.tQry.RecordCount(), 2);
    // a route without a note pointer prints without asking
    int perguntas = 0;
    // The handler counts the prompts and returns true with a new text, which stands for a user who
    // edits the note and confirms. It holds perguntas by reference.
    Dialogos::SetEntradaTexto([&](const QString &, const QString &rotulo, QString &v) {
        ++perguntas;
        EXPECT_EQ(rotulo, QStringLiteral("Nota de Observação:"));
        v = QStringLiteral("NOTA EDITADA");
        return true;
    });
    mensagens.respostas = {true};
    c.mEmitLoteClick();
    // Note 30 already exists, but route 2 does not point to it until the UPDATE further down, so
    // there is nothing to ask about.
    EXPECT_EQ(perguntas, 0);
    ASSERT_EQ(impressos.size(), 2);
    EXPECT_TRUE(impressos[0].contains(QStringLiteral("Número: 000070"))) << qPrintable(impressos[0]);
    EXPECT_TRUE(impressos[1].contains(QStringLiteral("Número: 000071")));
    // One flag is kept per printout: true for the batch, which goes straight to the printer, and
    // false for the single print later on, which previews.
    EXPECT_EQ(direto, (QList<bool>{true, true}));
    // With the route linked to note 30, the same batch asks once for both documents, not once per
    // document. The edited text is stored back in the note, and the printouts go from 2 to 4.
    Exec(QStringLiteral("UPDATE at_rota SET obs = 30 WHERE codigo = 2"));
    mensagens.respostas = {true};
    c.mEmitLoteClick();
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(Txt(QStringLiteral("SELECT obs FROM obs WHERE codigo = 30")), QStringLiteral("NOTA EDITADA"));
    EXPECT_EQ(impressos.size(), 4);
    // Returning false is a cancelled prompt. The batch stops before its first document, so the
    // count of printouts stays at 4.
    Dialogos::SetEntradaTexto([](const QString &, const QString &, QString &) { return false; });
    mensagens.respostas = {true};
    EXPECT_EQ(Recusa([&] { c.mEmitLoteClick(); }),
              QStringLiteral("Nota de observação cancelada.\nNão é possível concluir com a solicitação."));
    EXPECT_EQ(impressos.size(), 4);
    // a single print previews again
    c.tQry.First();
    c.btnEmitClick();
    EXPECT_EQ(direto.last(), false);

    // Cancelling works on the current record, so the cursor goes back to the first row,
    // consignment 70, before each attempt.
    c.tQry.First();
    mensagens.respostas = {true};
    c.btnCancelarClick();
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM at_consig WHERE codigo = 70")), QStringLiteral("C"));
    c.tQry.First();
    // The refreshed list still contains the cancelled consignment as its first row, which lets the
    // same record be used to check both refusals.
    EXPECT_EQ(Recusa([&] { c.btnCancelarClick(); }), QStringLiteral("Cancelamento disponível apenas para Consignação em Aberto."));
    EXPECT_EQ(Recusa([&] { c.btnFechtoClick(); }), QStringLiteral("Consignação cancelada não pode ser fechada."));
    // The closing is refused before its window is created, not after.
    EXPECT_TRUE(abertos.isEmpty());
}

TEST_F(TelasConsignacaoTest, ConsultaAbreOFechamentoEAtualizaPrecos)
{
    Consignacao(70, {{1, 10, 5}});
    // The consignment was made at 5 and the product now sells at 7, so updating prices takes 10
    // units from 50 to 70. The value is checked in the table and again in the consult's own
    // record, which must have been read anew.
    Exec(QStringLiteral("UPDATE estoque SET venda = 7 WHERE codigo = 1"));
    TFormAt_ConsigCon c;
    pesquisa(c);
    ASSERT_EQ(c.tQry.RecordCount(), 1);
    mensagens.respostas = {true};
    c.btnAtualizaPrecoClick();
    EXPECT_EQ(Soma(QStringLiteral("SELECT valor FROM at_consig WHERE codigo = 70")), Currency(70));
    EXPECT_EQ(c.tQry.FieldByName(QStringLiteral("valor")).AsCurrency(), Currency(70));   // refreshed
    // No script is queued for the closing screen: it is noted in abertos and left again, which is
    // enough to know which form the button opens.
    c.btnFechtoClick();
    EXPECT_EQ(abertos, QStringList{QStringLiteral("TFormAt_ConsigFE")});
}

TEST_F(TelasConsignacaoTest, MenuAtacadoAbreConsignacoesERomaneios)
{
    // Povoa of this fixture does not register the logistics actions, so the test does it before
    // looking them up. The triples give the action, its parent entry in the menu and the form it
    // should open.
    RegistraAcoesLogistica();
    TelasAbertas telas;
    ConfereAcoesAbremTelas(telas, {{"nAtcConsig", "nAtc", "FormAt_ConsigCon"}, {"nAtcRom", "nAtc", "FormAt_RomaneioCon"}});
}

// Closes a manifest customer by customer. F7 saves the lines of one customer and frees the screen
// for the next, and btnEncerra then closes the whole load list and prints the result.
TEST_F(TelasConsignacaoTest, FinalizacaoDoManifestoPorClienteEEncerramento)
{
    Romaneio(40, "A", {});
    Exec(QStringLiteral("UPDATE at_rneio SET emissao = '2026-05-04 08:00:00' WHERE codigo = 40"));
    // The ledger holds what leaves the stock as a negative quantity. The -10 at a price of 5
    // appears on the screen as 10,000 in the manifest column, beside the 5,000 the customer has on
    // consignment.
    Posta(1, "MF", rom_Processo(40), -10, "", 5);
    Consignacao(70, {{1, 5, 5}});
    Exec(QStringLiteral("UPDATE estoque SET venda = 5 WHERE codigo = 1"));
    // Plan 4 is inserted before plan 2, so finding plan 2 in the order shows that the lowest code
    // was taken and not the first row inserted.
    Exec(QStringLiteral("INSERT INTO at_planove (codigo, nome) VALUES (4, 'A VISTA'), (2, 'PRAZO')"));
    TFormAt_RomaneioFeDurlo f;
    f.SetTag(40);
    f.FormShow();
    EXPECT_EQ(f.lblSubTitulo->text(), QStringLiteral("Manifesto nº 0040 emitido em 04/05/2026 :: Rota: 2.NORTE"));
    // a customer of another route is not looked up
    f.edtResp->setText(QStringLiteral("5"));
    roteiros << [](QDialog &d) { d.reject(); };   // the lookup window, left
    f.edtRespExit();
    EXPECT_TRUE(f.edtResp->text().isEmpty());
    f.edtResp->setText(QStringLiteral("3"));
    f.edtRespExit();
    ASSERT_EQ(f.tgrid->RowCount(), 2);
    EXPECT_EQ(f.tgrid->Cells(3, 1), QStringLiteral("5,000"));
    EXPECT_EQ(f.tgrid->Cells(4, 1), QStringLiteral("10,000"));
    EXPECT_TRUE(f.tgrid->isColumnHidden(10) && f.tgrid->isColumnHidden(11));
    EXPECT_FALSE(f.btnF6->isVisibleTo(&f));
    f.edtCodprod->setText(QStringLiteral("1"));
    f.edtCodprodExit();
    f.edtEfetivado->SetValor(Currency(4));
    f.edtDevolvido->SetValor(Currency(2));
    f.btnIncluirClick();
    // The customer is locked while there are lines on the screen, since those lines belong to that
    // customer. It is freed again after the save.
    EXPECT_FALSE(f.edtResp->isEnabled());
    EXPECT_EQ(f.tgrid->Cells(4, 1), QStringLiteral("8,000"));
    // 4 effected at 5 make 20; the 2 returned units add nothing to the total.
    EXPECT_EQ(f.edtTot->Valor(), Currency(20));
    EXPECT_TRUE(f.btnF6->isVisibleTo(&f));
    // the order: the customer, the lowest plan, the effected items
    QList<QPair<int, Currency>> itensPedido;
    QString plano;
    roteiros << [&](QDialog &d) {
        plano = static_cast<TFormAt_PedLancto &>(d).edtPlanove->text();
        for (const tve_Itens &i : ve_Venda().itens) itensPedido << qMakePair(i.codProd, i.quant);
        d.reject();
    };
    f.btnF6Click();
    EXPECT_EQ(plano, QStringLiteral("2"));
    EXPECT_EQ(itensPedido, (QList<QPair<int, Currency>>{{1, Currency(4)}}));
    // leaving with lines asks; Yes clears and stays
    mensagens.respostas = {true};
    // A first close with lines pending asks, and Yes discards the lines but still returns false.
    // The second close finds no lines and is let through without an answer being queued.
    EXPECT_FALSE(f.FormCloseQuery());
    EXPECT_TRUE(f.Itens().isEmpty());
    EXPECT_TRUE(f.FormCloseQuery());
    f.edtResp->setText(QStringLiteral("3"));
    f.edtRespExit();
    f.edtCodprod->setText(QStringLiteral("1"));
    f.edtEfetivado->SetValor(Currency(4));
    f.btnIncluirClick();
    mensagens.respostas = {true};
    f.btnOkClick();   // F7: "Dados OK?", the customer saved
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'MF' AND info = 'E'")), 1);
    EXPECT_TRUE(f.Itens().isEmpty());
    EXPECT_TRUE(f.edtResp->isEnabled());
    mensagens.respostas = {true};
    f.btnEncerraClick();
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM at_rneio WHERE codigo = 40")), QStringLiteral("F"));
    ASSERT_EQ(impressos.size(), 1);
    // After the discarded attempt, the 4 units saved with F7 are the ones that count: 4 x 5 =
    // 20,00.
    EXPECT_TRUE(impressos[0].contains(QStringLiteral("** Total Efetivado: R$ 20,00 **"))) << qPrintable(impressos[0]);
}
