// The load list consult, issue and closing screens driven offscreen by
// control name.
#include "RomaneioTest.h"
#include "TelasLogisticaTest.h"

#include "logistics/romaneio/UnitAt_RomaneioCon.h"
#include "logistics/romaneio/UnitAt_RomaneioEmissao.h"
#include "logistics/romaneio/UnitAt_RomaneioEncerramento.h"
#include "logistics/romaneio/UnitAt_RomaneioResumoCarga.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/datareports/FormRelat.h"
#include "frame/forms/Dialogos.h"
#include "frame/lookup/ModelosFrame.h"
#include "frame/reportengine/Relatorio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Drives the load list screens over the data of RomaneioTest. The consult is searched by a period
// relative to today, so a test that uses it first stamps dtstatus with the current time; the
// issue, closing and summary screens take the load list number through SetTag or as an argument.
class TelasFechamentoRomaneioTest : public TelasLogisticaTest<RomaneioTest>
{
protected:
    // A consult listing today's open load lists.
    static void pesquisa(TFormAt_RomaneioCon &c)
    {
        // Starting a day earlier keeps a row stamped just before midnight within the period when
        // the search runs just after it.
        c.edtDt1->SetData(QDate::currentDate().addDays(-1));
        c.edtDt2->SetData(QDate::currentDate());
        c.btnPesquisarClick();
    }
};

} // namespace

// Checks the consult's timer and then which closing form its button opens. The setting
// AtFechtoDurlo decides this, so one consult is used with it off and another is built after it is
// turned on.
TEST_F(TelasFechamentoRomaneioTest, ConsultaSemPesquisaNaoAtualizaEFechamentoSegueAConfiguracao)
{
    Romaneio(40, "A", {});
    Exec(QStringLiteral("UPDATE at_rneio SET dtstatus = CURRENT_TIMESTAMP"));
    {
        TFormAt_RomaneioCon c;
        c.Timer1Timer();   // nothing searched yet: no search, no message
        EXPECT_FALSE(c.tQry.Active());
        EXPECT_EQ(c.Timer1->interval(), 15000);
        EXPECT_TRUE(c.btnRelatFechto->isHidden());
        pesquisa(c);
        ASSERT_EQ(c.tQry.RecordCount(), 1);
        // The row is added to the table without the consult knowing, and the next tick takes the
        // list from 1 to 2 records. Once a search has been made, the timer repeats it.
        Exec(QStringLiteral("INSERT INTO at_rneio (codigo, posicao, valor, rota, transport, dtstatus) VALUES (41, 'A', 0, 2, 9, CURRENT_TIMESTAMP)"));
        c.Timer1Timer();
        EXPECT_EQ(c.tQry.RecordCount(), 2);
        c.tQry.First();
        // No script is queued, so the closing window is noted in abertos and left without being
        // saved. Load list 40 stays open for the second half of the test.
        c.btnFechtoClick();   // the plain closing, shown and left
        EXPECT_EQ(abertos, QStringList{QStringLiteral("TFormAt_RomaneioEncerramento")});
        c.btnAddOutroRomaneioClick();   // the transfer asks its target first, left here
        EXPECT_EQ(abertos.value(1), QStringLiteral("TFormVndEntregaEnviaRneio"));
        // The transfer's target dialog is taken off the list again, so that the later comparison
        // holds the two closing forms alone.
        abertos.removeLast();
    }
    Config(QStringLiteral("AtFechtoDurlo"), QStringLiteral("TRUE"));
    TFormAt_RomaneioCon c;
    EXPECT_FALSE(c.btnRelatFechto->isHidden());
    pesquisa(c);
    c.tQry.First();
    c.btnFechtoClick();   // the consignment-based closing instead
    EXPECT_EQ(abertos, (QStringList{QStringLiteral("TFormAt_RomaneioEncerramento"), QStringLiteral("TFormAt_RomaneioFeDurlo")}));
    // The manifest takes out 3 units and nothing of it was effected, so the closing report prints
    // with a total of 0,00.
    Posta(1, "MF", rom_Processo(40), -3);
    c.mRelatFechtoClick();
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(impressos[0].contains(QStringLiteral("Fechamento do Manifesto nº 0040"))) << qPrintable(impressos[0]);
    EXPECT_TRUE(impressos[0].contains(QStringLiteral("** Total Efetivado: R$ 0,00 **"))) << qPrintable(impressos[0]);
}

// Cancels a load list with a manifest and then tries again on the cancelled one. The consult lists
// by position, so the load list has to be searched for under another position to be reached the
// second time.
TEST_F(TelasFechamentoRomaneioTest, ConsultaCancelaERecusaOQueNaoEstaAberto)
{
    Romaneio(40, "A", {});
    Posta(2, "MF", rom_Processo(40), -5);
    Exec(QStringLiteral("UPDATE at_rneio SET dtstatus = CURRENT_TIMESTAMP"));
    TFormAt_RomaneioCon c;
    pesquisa(c);
    c.tQry.First();
    // Answering No has to leave the position at 'A'. The queue holds one answer, so a new one is
    // set before the second attempt.
    mensagens.respostas = {false};
    c.btnCancelarClick();
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM at_rneio WHERE codigo = 40")), QStringLiteral("A"));
    mensagens.respostas = {true};
    c.btnCancelarClick();
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM at_rneio WHERE codigo = 40")), QStringLiteral("C"));
    EXPECT_EQ(c.tQry.RecordCount(), 0);   // refreshed: no longer open
    // The cancelled load list left the refreshed list of open ones. Changing the position and
    // searching again brings it back as the current record for the refusals.
    c.boxPosicao->setCurrentText(QStringLiteral("Cancelado"));
    c.btnPesquisarClick();
    c.tQry.First();
    EXPECT_EQ(Recusa([&] { c.btnCancelarClick(); }), QStringLiteral("Cancelamento disponível para romaneio em posição Aberto."));
    EXPECT_EQ(Recusa([&] { c.btnFechtoClick(); }), QStringLiteral("Disponível somente para romaneios em posição \"Aberto\"."));
    EXPECT_EQ(Recusa([&] { c.btnAddOutroRomaneioClick(); }), QStringLiteral("Função disponível apenas para romaneios Abertos."));
    // Cancelling writes one 'MF-' row for the one manifest posting. Neither the No before it nor
    // the refused second attempt adds another.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'MF-'")), 1);
}

TEST_F(TelasFechamentoRomaneioTest, EmissaoMostraTituloEPagamentos)
{
    Pedido(1000, 501, "A", "100", {{1, 4}});
    // The two flags set on the order come out in the report as the words Dinheiro and Boleto, in
    // that order.
    Exec(QStringLiteral("UPDATE at_pedido SET pagtodn = '1', pagtobo = '1' WHERE codigo = 1000"));
    Romaneio(40, "A", {{1000, "P"}});
    // A load list with no documents is issued as well, to check that it still prints its title.
    Romaneio(42, "A", {});
    TFormAt_RomaneioEmissao e;
    // The payments are printed on request, so the box is ticked before the report is made.
    e.boxFormasRecebimento->setChecked(true);
    e.SetTag(40);
    e.at_RelatRomaneio(40);
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(impressos[0].contains(QStringLiteral("Romaneio de Entrega nº 0040 | Emissão: 04/05/2026"))) << qPrintable(impressos[0]);
    EXPECT_TRUE(impressos[0].contains(QStringLiteral("Pagamento: Dinheiro Boleto"))) << qPrintable(impressos[0]);
    e.at_RelatRomaneio(42);
    ASSERT_EQ(impressos.size(), 2);
    EXPECT_TRUE(impressos[1].contains(QStringLiteral("Romaneio de Entrega nº 0042 | Emissão: \n")) ||
                impressos[1].contains(QStringLiteral("Romaneio de Entrega nº 0042 | Emissão:")))
        << qPrintable(impressos[1]);
}

// Closes a load list that has both a manifest and a delivery. The returned quantities are entered
// as lines on the screen first, and F7 then posts them together and closes the load list.
TEST_F(TelasFechamentoRomaneioTest, EncerramentoLancaManifestoEEntregaEFecha)
{
    // The delivery has 6 units, of which 4 are scheduled on load list 40. The 4 are what this
    // closing can act on.
    Gravada(60, QStringLiteral("T"), {{1, "6", "6", "0", false}}, {{1, "4", "A", 40}});
    Romaneio(40, "A", {{60, "E"}});
    Posta(2, "MF", rom_Processo(40), -5);
    TFormAt_RomaneioEncerramento f;
    f.SetTag(40);
    f.FormShow();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Encerramento do Romaneio nº 000040"));
    // The form starts on the manifest, which needs no delivery number. The field appears when the
    // operation changes to Entrega.
    EXPECT_TRUE(f.edtCodEntrega->isHidden());
    f.edtProdCod->setText(QStringLiteral("2"));
    f.edtProdCodExit();
    EXPECT_EQ(f.edtQuant->text(), QStringLiteral("5,000 "));
    // 5 units went out on the manifest, so a return of 6 is refused and a return of 2 is taken.
    f.edtProdQtDev->SetValor(Currency(6));
    EXPECT_EQ(Recusa([&] { f.btnIncluirClick(); }), QStringLiteral("Quantidade devolvida está acima da processada."));
    f.edtProdQtDev->SetValor(Currency(2));
    f.btnIncluirClick();
    f.boxOp->setCurrentText(QStringLiteral("Entrega"));
    EXPECT_FALSE(f.edtCodEntrega->isHidden());
    f.edtProdCod->setText(QStringLiteral("1"));
    // The same product may be on several deliveries, so with the operation Entrega the number has
    // to be given before the product.
    EXPECT_EQ(Recusa([&] { f.edtProdCodExit(); }), QStringLiteral("Informe o Número."));
    f.edtCodEntrega->setText(QStringLiteral("60"));
    f.edtCodEntregaExit();
    f.edtProdCod->setText(QStringLiteral("1"));
    f.edtProdCodExit();
    f.edtProdQtDev->SetValor(Currency(1));
    f.btnIncluirClick();
    ASSERT_EQ(f.Linhas().size(), 2);
    // Row 0 is the heading and row 1 the manifest return, which puts the delivery return on row 2.
    EXPECT_EQ(f.grid()->Cells(0, 2), QStringLiteral("Entrega nº 60"));
    EXPECT_EQ(f.grid()->Cells(5, 2), QStringLiteral("E"));
    f.btnF7Click();
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM at_rneio WHERE codigo = 40")), QStringLiteral("F"));
    // The manifest return is posted to the ledger as an 'MD' movement with the 2 units, positive
    // because they come back.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT quant FROM razaloja WHERE movto = 'MD'")), Currency(2));
    // Of the 4 units scheduled, 1 came back, so the schedule is reduced to the 3 delivered and
    // closed as 'F'.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT qt FROM entrega_p WHERE codigo = 60")), Currency(3));
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM entrega_p WHERE codigo = 60")), QStringLiteral("F"));
}

// Prints the load summary with most options on. The load has product 1 from the order and product
// 2 from a ledger row moved to branch 2, which gives the grouping two branches to separate.
TEST_F(TelasFechamentoRomaneioTest, ResumoDeCargaImprimeOpcoesGruposEPedidos)
{
    Exec(QStringLiteral("INSERT INTO filiais (codigo, nome) VALUES (2, 'FILIAL DOIS')"));
    Pedido(1000, 501, "A", "100", {{1, 4}});
    // Posta returns the key of the ledger row, which the next statement uses to change the branch
    // of that row and no other.
    const qint64 k = Posta(2, "VE", QStringLiteral("1000"), -2);
    Exec(QStringLiteral("UPDATE razaloja SET codfil = 2 WHERE chavepri = %1").arg(k));
    Romaneio(40, "A", {{1000, "P"}});
    Exec(QStringLiteral("UPDATE at_rneio SET obs = 'CUIDADO FRAGIL' WHERE codigo = 40"));
    // These fill the optional columns: the auxiliary code shows up as AUX-9, and the packaging
    // multiple is what the volume is based on.
    Exec(QStringLiteral("UPDATE estoque SET codaux1 = 'AUX-9', multiplo = 2 WHERE codigo = 1"));
    {
        TFormAt_RomaneioResumoCarga f;
        f.SetTag(40);
        f.FormShow();
        EXPECT_FALSE(f.boxVolume->isEnabled());   // without the packaging multiple
        EXPECT_FALSE(f.boxCodAux->isEnabled());
    }
    // The options are enabled according to these settings, so the form is built again after they
    // change. The earlier one went out of scope with both boxes disabled.
    Config(QStringLiteral("EstCodAux"), QStringLiteral("TRUE"));
    Config(QStringLiteral("Est_FatorMultiplo"), QStringLiteral("TRUE"));
    TFormAt_RomaneioResumoCarga f;
    f.SetTag(40);
    f.FormShow();
    // The simplified report and the note exclude each other. It is unticked again so that the note
    // can be asked for below.
    f.boxRelatSimp->setChecked(true);
    EXPECT_FALSE(f.boxOBS->isEnabled());
    f.boxRelatSimp->setChecked(false);
    f.boxCodAux->setChecked(true);
    f.boxVolume->setChecked(true);
    f.boxAgrupaQt->setChecked(true);
    f.boxOBS->setChecked(true);
    f.boxListaPed->setChecked(true);
    f.boxPrecoMedido->setChecked(true);
    f.boxAgrup->setCurrentIndex(2);
    mensagens.respostas = {true};
    f.btnOkClick();
    ASSERT_EQ(impressos.size(), 1) << mensagens.textos().join(u'|').toStdString();
    // A reference into the list, not a copy: it holds while nothing else is printed.
    const QString &t = impressos[0];
    // '1 Registro(s).' is the count within a branch and '2 Registro(s).' the count of the whole
    // load. The loop does not stop at a missing text, and each failure names it and shows the
    // printout.
    for (const char *esperado : {"Resumo de Carga do Romaneio de Entrega  nº 0040", "Transportadora:  9.TRANSPORTES RAPIDO", " | Rota:  2.NORTE",
                                 "Observação:  CUIDADO FRAGIL", "Pedido", "Preço Médio", "2.FILIAL DOIS", "1 Registro(s).", "2 Registro(s).",
                                 "Carga referente aos pedidos: ", "1000 - 3.CLIENTE", "AUX-9", "Volume"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << qPrintable(t);
    EXPECT_FALSE(t.contains(QStringLiteral("Últ. Compra")));
}
