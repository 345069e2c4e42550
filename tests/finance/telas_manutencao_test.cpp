// The finance maintenance screens driven by control name: manual settlement,
// the automatic write-offs, the document edit and the bearer and ICMS-rate
// registers.
#include "FinanceTest.h"
#include "common/Povoado.h"

#include "finance/UnitFinancBaixaAutomatica.h"
#include "finance/UnitFinancBordero.h"
#include "finance/UnitFinancChPag.h"
#include "finance/UnitFinancEmissaoDocAvulso.h"
#include "finance/UnitFinancTransferencia.h"
#include "frame/controls/Grade.h"
#include "finance/UnitFinancEditarDocto.h"
#include "finance/UnitFinancQuitacaoManual.h"
#include "finance/UnitRegPortador.h"
#include "finance/rotinas/ManutencaoFinanc.h"
#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/forms/Dialogos.h"
#include "frame/lookup/ModelosFrame.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Fixture for the maintenance screens. It supplies client 10, a fixed date and the late-payment
// rates, and undoes the session rights and the state validator, both of which outlive a single
// test.
class TelasManutencaoTest : public Povoado<FinanceTest>
{
protected:
    void Povoa() override
    {
        cliente(10, QStringLiteral("JOAO DA SILVA"));
        // Read once per test, so that the rows inserted and the dates typed in the screens agree
        // even if midnight passes in between.
        hoje = QDate::currentDate();
        // Rates for late receivables: a fine of 2 percent, interest of 0,1 percent a day and no
        // days of grace. The values are text with a decimal comma, and the charge expected in the
        // settlement test depends on them.
        Config(QStringLiteral("RECMULTA"), QStringLiteral("2"));
        Config(QStringLiteral("RECJUROS"), QStringLiteral("0,1"));
        Config(QStringLiteral("RECCARENCIA"), QStringLiteral("0"));
    }
    void TearDown() override
    {
        // The rights sit in the shared session. Left as they are, a right denied in one test would
        // lock fields in the next.
        SessaoAtual().direitos.clear();
        SetValidadorUF({});
        FinanceTest::TearDown();
    }
    QDate hoje;
};

TEST_F(TelasManutencaoTest, QuitacaoManualComDireitoNegadoEEscDuasVezes)
{
    receber(1, QStringLiteral("NT-000123"), 10, hoje.addDays(-10), R("100"));
    // Set before the form is built, so the screen sees the denial from the start.
    SessaoAtual().direitos = QStringLiteral("nFinancDescAcresNaQuitacao");   // denied
    TFormFinancQuitacaoManual f;
    // Tag 1 puts the screen on the receivable side, as the window title confirms. It has to be set
    // before show.
    f.SetTag(1);
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Contas a Receber"));
    EXPECT_FALSE(f.Controle<QPushButton>("btnOK")->isVisible());
    // The number without prefix or zeros is enough: 123 finds NT-000123.
    f.edtRefcia->setText(QStringLiteral("123"));
    f.edtDtQuitacao->SetData(hoje);
    f.btnBuscarClick();
    ASSERT_TRUE(f.Carregado());
    EXPECT_EQ(f.pnlDocto->text(), QStringLiteral("NT-000123/1"));
    EXPECT_EQ(f.pnlAberto->text(), QStringLiteral("100,00 "));
    // 100 overdue by 10 days: the fine is 2,00 and the interest 10 x 0,10 = 1,00, so the charge is
    // 3 and the total 103.
    EXPECT_EQ(f.edtDescAcres->Valor(), R("3"));
    EXPECT_EQ(f.edtTotal->Valor(), R("103"));
    EXPECT_FALSE(f.edtDescAcres->isEnabled());   // the right is denied: the charge stays in the total
    EXPECT_TRUE(f.edtTotal->isEnabled());
    // The button was hidden while nothing was loaded and appears only now that there is a document
    // to settle.
    EXPECT_TRUE(f.Controle<QPushButton>("btnOK")->isVisible());

    // Esc with a document loaded goes back to the search; a second one closes
    f.FormKeyDown(Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.Carregado());
    EXPECT_TRUE(f.edtRefcia->text().isEmpty());
    f.FormKeyDown(Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(TelasManutencaoTest, QuitacaoManualPagaEVoltaParaAPesquisa)
{
    receber(1, QStringLiteral("NT-000123"), 10, hoje.addDays(-10), R("100"));
    TFormFinancQuitacaoManual f;
    f.SetTag(1);
    f.show();
    f.edtRefcia->setText(QStringLiteral("999"));
    f.edtDtQuitacao->SetData(hoje);
    // A failed search shows its message and aborts. The form stays usable and keeps the settlement
    // date, so only the reference is typed again.
    EXPECT_THROW(f.btnBuscarClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Registro não encontrado."));
    f.edtRefcia->setText(QStringLiteral("123"));
    f.btnBuscarClick();
    EXPECT_TRUE(f.edtDescAcres->isEnabled());
    // A negative value is a discount. It replaces the charge of 3 proposed for the delay, so the
    // total becomes 100 - 5 = 95.
    f.edtDescAcres->SetValor(R("-5"));
    // SetValor alone does not recalculate here; the total follows when the field is left, so the
    // handler is called as the focus change would.
    f.edtDescAcresExit();
    EXPECT_EQ(f.edtTotal->Valor(), R("95"));
    f.btnOkClick();
    // A number above zero shows that an operation was recorded. The form has already returned to
    // the search by then, so the number must survive the reset.
    ASSERT_GT(f.UltimaOperacao(), 0);
    EXPECT_FALSE(f.Carregado());
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM receber WHERE codigo = 1")), QStringLiteral("PG"));
    // The discount keeps its sign in the receipt, so discounts and charges share one column.
    EXPECT_EQ(moeda(QStringLiteral("SELECT descacres FROM recebido WHERE codigo = 1")), R("-5"));
}

TEST_F(TelasManutencaoTest, BaixaAutomaticaRespondendoNaoNadaGrava)
{
    cliente(20, QStringLiteral("FORNECEDOR"));
    pagar(1, QStringLiteral("DP-000001"), 20, hoje, R("10"));
    TFormFinancBaixaAutomatica f;
    f.show();
    f.edtDt1->SetData(hoje);
    f.edtDt2->SetData(hoje);
    // Zero in the two code fields means no restriction: the document of supplier 20 is still
    // picked up by the second run.
    f.edtResp->setText(QStringLiteral("0"));
    f.edtPort->setText(QStringLiteral("0"));
    mensagens.respostas = {true, false};   // "Dados OK?" yes, the write-off no
    f.btnOkClick();
    EXPECT_EQ(f.UltimaOperacao(), 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM pagar WHERE codigo = 1")), QStringLiteral("AB"));
    // The operation header must be missing too, not just the settlement: a No may not leave an
    // empty operation behind.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM pagop")), 0);
    // The same form is run again without retyping anything, which shows that the refusal left the
    // filters in place.
    mensagens.respostas = {true, true};
    f.btnOkClick();
    EXPECT_GT(f.UltimaOperacao(), 0);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Concluído."));
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM pagar WHERE codigo = 1")), QStringLiteral("PG"));
}

TEST_F(TelasManutencaoTest, EdicaoSemMudarValorEManterDados)
{
    receber(1, QStringLiteral("NT-000001"), 10, hoje, R("100"));
    // Second instalment of the same document, thirty days later. The last argument is the
    // instalment, and the open amount ends up equal to the full value, as the final check reads
    // 100.
    receber(2, QStringLiteral("NT-000001"), 10, hoje.addDays(30), R("100"), Currency::fromRaw(-1), QStringLiteral("AB"),
            QStringLiteral("2"));
    TFormFinancEditarDocto f;
    f.SetTag(1);
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Contas a Receber - Alteração do Registro"));
    // With this box ticked the form keeps the document and the client after saving and clears just
    // the instalment, ready for the next one.
    f.boxOutrasParc->setChecked(true);
    f.edtDocto->setText(QStringLiteral("NT-000001"));
    f.edtParcela->setText(QStringLiteral("1"));
    f.edtResp->setText(QStringLiteral("10"));
    f.btnProcessaClick();
    ASSERT_TRUE(f.Carregado());
    EXPECT_EQ(f.edtValorNovo->Valor(), R("100"));
    f.edtVencto->SetData(hoje.addDays(3));
    // unchanged value: only "Dados OK?" is asked, no user confirmation
    int janelas = 0;
    // Any dialog that opens is counted and rejected. If the save asked for a user here, the count
    // would rise and the new due date would not be written.
    Dialogos::SetRoteiro([&](QDialog &d) { ++janelas; d.reject(); });
    f.btnSalvarClick();
    Dialogos::SetRoteiro({});
    EXPECT_EQ(janelas, 0);
    EXPECT_FALSE(f.Carregado());
    EXPECT_EQ(valor(QStringLiteral("SELECT vencto FROM receber WHERE codigo = 1")).toDate(), hoje.addDays(3));
    EXPECT_EQ(moeda(QStringLiteral("SELECT valor FROM receber WHERE codigo = 1")), R("100"));
    // only the instalment was cleared for the next one
    EXPECT_EQ(f.edtDocto->text(), QStringLiteral("NT-000001"));
    EXPECT_EQ(f.edtResp->text(), QStringLiteral("10"));
    EXPECT_TRUE(f.edtParcela->text().isEmpty());

    // a changed value needs the confirmation: refused, nothing written
    f.edtParcela->setText(QStringLiteral("2"));
    f.btnProcessaClick();
    // Going from 100 to 80 is a change of value, so the save now opens the confirmation dialog,
    // which the script rejects.
    f.edtValorNovo->SetValor(R("80"));
    Dialogos::SetRoteiro([&](QDialog &d) { ++janelas; d.reject(); });
    EXPECT_THROW(f.btnSalvarClick(), EAbort);
    Dialogos::SetRoteiro({});
    EXPECT_EQ(janelas, 1);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Solicitação não confirmada."));
    // The edit is dropped as a whole: the open amount of instalment 2 stays at 100.
    EXPECT_EQ(moeda(QStringLiteral("SELECT valorab FROM receber WHERE codigo = 2")), R("100"));
}

TEST_F(TelasManutencaoTest, PortadorSemRelancarGravaZero)
{
    RegistraModelosDoFrame(dados());
    TFormRegPortador f;
    f.show();
    EXPECT_TRUE(f.FormKeyDown(Qt::Key_F5));
    f.Controle<QLineEdit>("edtNOME")->setText(QStringLiteral("CARTEIRA"));
    f.edtRELANCPAG->setChecked(false);
    EXPECT_TRUE(f.FormKeyDown(Qt::Key_F7));
    // An unticked box is stored as '0' and not left NULL.
    EXPECT_EQ(texto(QStringLiteral("SELECT relancpag FROM portador WHERE nome = 'CARTEIRA'")), QStringLiteral("0"));
    // kept out of the lists, the flag is still saved from its box (the save
    // of a new bearer opens the next one)
    f.Controle<QLineEdit>("edtNOME")->setText(QStringLiteral("BANCO"));
    f.edtRELANCPAG->setChecked(true);
    EXPECT_TRUE(f.FormKeyDown(Qt::Key_F7));
    EXPECT_EQ(texto(QStringLiteral("SELECT relancpag FROM portador WHERE nome = 'BANCO'")), QStringLiteral("1"));
}

TEST_F(TelasManutencaoTest, EstadoDesconhecidoFicaNoCampo)
{
    // The validator is supplied by the test. Any result other than 0 accepts the state, and 0
    // refuses it after the alert has been shown.
    SetValidadorUF([](const QString &uf) {
        if (uf == QLatin1String("SC")) return 42;
        MsgAlerta(QStringLiteral("Estado desconhecido na tabela interna do IBGE: '") + uf + QStringLiteral("'."));
        return 0;
    });
    RegistraModelosDoFrame(dados());
    TFormRegAliquota f;
    f.show();
    f.edtESTADO->setText(QStringLiteral("XX"));
    // False means the field may not be left. The wrong text stays there for the user to correct
    // instead of being wiped.
    EXPECT_FALSE(f.edtESTADOExit());
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Estado desconhecido na tabela interna do IBGE: 'XX'."));
    EXPECT_EQ(f.edtESTADO->text(), QStringLiteral("XX"));
    f.edtESTADO->setText(QStringLiteral("SC"));
    EXPECT_TRUE(f.edtESTADOExit());
    // An empty state is let through without being refused, so a user can leave the field blank and
    // move on.
    f.edtESTADO->clear();
    EXPECT_TRUE(f.edtESTADOExit());
}

TEST_F(TelasManutencaoTest, ChequeEmitidoPerguntaPelaDiferencaEAnexaUmaVez)
{
    cliente(20, QStringLiteral("FORNECEDOR"));
    exec(QStringLiteral("INSERT INTO chpagb (codigo, nome, nbanco, agencia, conta) VALUES (2, 'BANCO X', '341', '0123', '45678-9')"));
    pagar(1, QStringLiteral("DP-000001"), 20, hoje, R("120"));
    pagar(2, QStringLiteral("DP-000002"), 20, hoje, R("180"));
    TFormFinancChPagLancto f;
    f.show();
    // The third pass repeats the first document and instalment. It must be refused, leaving two
    // attachments.
    for (const char *d : {"DP-000001", "DP-000002", "DP-000001"}) {
        f.edtDoctoAnexo->setText(QString::fromLatin1(d));
        f.edtParcAnexo->setText(QStringLiteral("1"));
        f.edtCredor->setText(QStringLiteral("20"));
        f.btnAnexarClick();
    }
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Documento já lançado."));
    ASSERT_EQ(f.Anexos().size(), 2);
    // 120 + 180 = 300, the amount the cheque is compared with below.
    EXPECT_TRUE(f.pnlVinculado->text().endsWith(QStringLiteral("300,00")));
    f.edtBanco->setText(QStringLiteral("2"));
    f.edtBancoExit();
    EXPECT_EQ(f.lblNomeBanco->text(), QStringLiteral("BANCO X"));
    f.edtNumero->setText(QStringLiteral("123"));
    f.edtEmissao->SetData(hoje);
    f.edtVencto->SetData(hoje.addDays(5));
    // 290 is 10 short of the attached documents, which is what raises the second question.
    f.edtValor->SetValor(R("290"));
    f.edtPortador->setText(QStringLiteral("1"));
    f.edtResp->setText(QStringLiteral("20"));
    mensagens.respostas = {true, false};   // "Dados OK?", then No to the difference
    f.btnOkClick();
    // Zero says that no cheque was created, and the empty table confirms that the No came before
    // any write.
    EXPECT_EQ(f.UltimoCodigo(), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM chpag")), 0);
    // Reading the last entry of an empty list is not allowed in Qt, so the list is checked first
    // and the test stops if it is empty.
    ASSERT_FALSE(mensagens.registros_.isEmpty());
    EXPECT_EQ(mensagens.registros_.last().titulo, QStringLiteral("Lançamento de Cheque A Pagar"));
    f.edtValor->SetValor(R("300"));
    // One answer is enough now: the cheque equals the 300 attached and there is no difference to
    // ask about.
    mensagens.respostas = {true};
    f.btnOkClick();
    ASSERT_GT(f.UltimoCodigo(), 0);
    // The cheque becomes a payable of its own, with its number padded to six digits after CH-: 123
    // gives CH-000123. The two documents it covers move to position CH.
    EXPECT_EQ(texto(QStringLiteral("SELECT docto FROM pagar WHERE codigo = :c"), {{QStringLiteral("c"), f.UltimoCodigo()}}),
              QStringLiteral("CH-000123"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM pagar WHERE posicao = 'CH'")), 2);
    EXPECT_TRUE(f.Anexos().isEmpty());   // a new entry
}

TEST_F(TelasManutencaoTest, BorderoPelaTela)
{
    cliente(20, QStringLiteral("FORNECEDOR"));
    pagar(1, QStringLiteral("DP-000001"), 20, hoje, R("100"));
    pagar(2, QStringLiteral("DP-000002"), 20, hoje, R("50"));
    TFormFinancBorderoLancto f;
    f.show();
    f.boxOpData->setCurrentIndex(1);
    f.edtDt1->SetData(hoje);
    f.edtDt2->SetData(hoje);
    f.btnProcessarClick();
    f.btnProcessarClick();   // documents already listed are not added again
    // Two documents plus the heading row. Running the search twice without the duplicate check
    // would give five.
    EXPECT_EQ(f.grid()->RowCount(), 3);
    f.btnF7Click();
    ASSERT_GT(f.UltimoBordero(), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM pagar WHERE bordero = :n"), {{QStringLiteral("n"), f.UltimoBordero()}}), 2);

    TFormFinancBorderoConsulta c;
    c.show();
    c.edtDt1->SetData(hoje);
    c.edtDt2->SetData(hoje);
    c.btnPesquisarClick();
    // The consult must be standing on the bordereau just saved, because the pay button acts on the
    // current row.
    ASSERT_EQ(c.CodigoDaLinha(), f.UltimoBordero());
    mensagens.respostas = {true};
    c.btnPagarClick();
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM pagar WHERE posicao = 'PG'")), 2);
    // 100 + 50 = 150, read from the open query: after paying, the screen has to show fresh
    // figures, not those from before.
    EXPECT_EQ(c.tQry.FieldByName(QStringLiteral("pago")).AsCurrency(), R("150"));
}

TEST_F(TelasManutencaoTest, TransferenciaPelaTela)
{
    receber(1, QStringLiteral("NT-000001"), 10, hoje, R("50"));
    receber(2, QStringLiteral("NT-000002"), 10, hoje, R("70"));
    TFormFinancTransferencia f;
    f.SetTag(1);
    f.show();
    f.edtCodigo->setText(QStringLiteral("10"));
    // The start button opens the transfer for client 10; the origins and destinations below are
    // added to it.
    f.btnIniciarClick();
    for (const char *d : {"NT-000001", "NT-000002"}) {
        f.edtDocto1->setText(QString::fromLatin1(d));
        f.edtParc1->setText(QStringLiteral("1"));
        f.btnIncluirOrigemClick();
    }
    // 50 + 70 = 120 from the two origins.
    EXPECT_EQ(f.lblSubtotal->text(), QStringLiteral("120,00"));
    f.edtDescAcres->SetValor(R("10"));
    f.btnSeguinteClick();
    // The addition of 10 goes on top of the origins: 120 + 10 = 130, offered as the value of the
    // first destination.
    EXPECT_EQ(f.edtValorDestino->Valor(), R("130"));
    // Two destinations of 65 make up the 130. Including the second one leaves nothing to
    // distribute, and that alone completes the transfer; no other button is pressed.
    for (const char *d : {"NT-000101", "NT-000102"}) {
        f.edtDoctoDestino->setText(QString::fromLatin1(d));
        f.edtVenctoDestino->SetData(hoje.addDays(30));
        f.edtValorDestino->SetValor(R("65"));
        f.edtPortDestino->setText(QStringLiteral("1"));
        f.btnIncluirDestinoClick();
    }
    EXPECT_TRUE(f.UltimaReferencia().startsWith(QStringLiteral("TR-")));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM receber WHERE posicao = 'TR'")), 2);
    // The new receivables are open and share the reference of the operation, which is what ties
    // them to the origins now marked TR.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM receber WHERE posicao = 'AB' AND refcia = :r"),
                      {{QStringLiteral("r"), f.UltimaReferencia()}}),
              2);
    EXPECT_EQ(f.Transferencia(), nullptr);   // back to the start
}

// A final step refused (an origin settled meanwhile) writes nothing and gives
// the last destination back, so that it can be included again.
TEST_F(TelasManutencaoTest, TransferenciaRecusadaDevolveOUltimoDestino)
{
    receber(1, QStringLiteral("NT-000001"), 10, hoje, R("50"));
    TFormFinancTransferencia f;
    f.SetTag(1);
    f.show();
    f.edtCodigo->setText(QStringLiteral("10"));
    f.btnIniciarClick();
    f.edtDocto1->setText(QStringLiteral("NT-000001"));
    f.edtParc1->setText(QStringLiteral("1"));
    f.btnIncluirOrigemClick();
    f.btnSeguinteClick();
    // The origin is changed directly in the table after the form has read it. The form still
    // counts on 50 while only 20 remains open, so the final step has to check again.
    exec(QStringLiteral("UPDATE receber SET valorab = 20 WHERE codigo = 1"));
    f.edtDoctoDestino->setText(QStringLiteral("NT-000101"));
    f.edtVenctoDestino->SetData(hoje.addDays(30));
    f.edtPortDestino->setText(QStringLiteral("1"));
    // The value is not typed: the field already offers the whole 50. This single destination
    // therefore completes the distribution and triggers the write, which is refused.
    EXPECT_THROW(f.btnIncluirDestinoClick(), EAbort);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM receber")), 1);
    // The transfer must still be there. It becomes null only after a successful end, and the next
    // line goes through the pointer.
    ASSERT_NE(f.Transferencia(), nullptr);
    EXPECT_TRUE(f.Transferencia()->destinos.isEmpty());
    EXPECT_TRUE(f.grdDestino->Vazia());
    // The full 50 is offered again, as if the destination had never been included.
    EXPECT_EQ(f.edtValorDestino->Valor(), R("50"));
}

TEST_F(TelasManutencaoTest, EmissaoAvulsaSemSelecaoEnviaListaVazia)
{
    receber(1, QStringLiteral("NT-000001"), 10, hoje, R("100"));
    TFormFinancEmissaoDocAvulso f;
    f.show();
    // The answer is Yes, so the refusal that follows comes from the empty selection and not from
    // the user.
    mensagens.respostas = {true};
    EXPECT_THROW(f.btnF7Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Documento não selecionado."));
    f.edtResp->setText(QStringLiteral("10"));
    f.btnPesquisarClick();
    // F6 switches the current row: the first press selects receivable 1, the second takes it out
    // again.
    f.btnF6Click();
    EXPECT_EQ(f.Selecionados(), (QList<int>{1}));
    f.btnF6Click();
    EXPECT_TRUE(f.Selecionados().isEmpty());
    // Enter on the row toggles it too
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The key is sent straight to the grid, so the test does not depend on which control has the
    // focus. sendEvent returns after the event is handled and does not take it over, so a local
    // event is enough.
    QApplication::sendEvent(f.grdDoctos, &enter);
    EXPECT_EQ(f.Selecionados(), (QList<int>{1}));
}

}  // namespace
