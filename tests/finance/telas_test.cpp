// The finance screens driven by control name: the automatic block of
// customers, the slip entry and the cancel of a card transaction.
#include "FinanceTest.h"
#include "common/Povoado.h"

#include "finance/AcoesFinanceiro.h"
#include "finance/UnitFinancBloqueioAutoCliente.h"
#include "finance/UnitFinancBoletoLancto.h"
#include "finance/UnitFinancCtCancTransacao.h"
#include "finance/rotinas/UnitFuncoesFinanc.h"
#include "frame/controls/Edits.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Dialogos.h"
#include "frame/lookup/ModelosFrame.h"
#include "frame/messages/Mensagens.h"
#include "registers/labels/Etiq.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Drives three finance screens by filling their fields, calling their handlers and then reading
// the database back. The customers seeded here, one of them already blocked, are shared by the
// tests, while each test adds its own receivables, settings or card sales. Refusals surface as
// EAbort, with the text for the user found in the last recorded message. Prompts and modal windows
// are answered by hooks in Dialogos, which have to be installed before the action that opens them.
// One further test sends focus events straight to a field to check when its look-up runs.
class TelasFinancTest : public Povoado<FinanceTest>
{
protected:
    void Povoa() override
    {
        clienteJoao();
        cliente(11, QStringLiteral("MARIA SOUZA"));
        cliente(12, QStringLiteral("JA BLOQUEADO"));
        // Position B means blocked; the automatic block is expected to skip this customer.
        exec(QStringLiteral("UPDATE cliente SET posicao = 'B' WHERE codigo = 12"));
    }
    void TearDown() override
    {
        // The text prompt hook outlives the test that set it, so it is cleared here, or the next
        // test would be answered by an old lambda.
        Dialogos::SetEntradaTexto({});
        FinanceTest::TearDown();
    }
    QString posicaoCliente(int c) { return texto(QStringLiteral("SELECT posicao FROM cliente WHERE codigo = :c"), {{QStringLiteral("c"), c}}); }
};

// The limit is inclusive: a receivable due on the reference date itself blocks its customer, one
// due a day later does not.
TEST_F(TelasFinancTest, BloqueioAutomaticoAteAData)
{
    const QDate d(2024, 3, 10);
    receber(1, QStringLiteral("NT-1"), 10, d, R("10"));                       // due on the day: blocked
    receber(2, QStringLiteral("NT-2"), 11, d.addDays(1), R("10"));            // due after it
    // Five days overdue but settled, so it must not block customer 11.
    receber(3, QStringLiteral("NT-3"), 11, d.addDays(-5), R("10"), R("0"), QStringLiteral("PG"));
    receber(4, QStringLiteral("NT-4"), 12, d.addDays(-5), R("10"));           // already blocked: not counted

    TFormFinancBloqueioAutoCliente f;
    // The date is still empty, and the handler aborts after naming the missing field.
    EXPECT_THROW(f.btnOkClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Favor informar o campo \"Data Referência\"."));

    // Thirty days back is 9 February 2024, earlier than the oldest due date of 5 March. Nothing is
    // found, and this ends in a message rather than an exception.
    f.edtData->SetData(d.addDays(-30));
    f.btnOkClick();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Não foi possível processar a solicitação.\nRegistro não encontrado."));

    TFormFinancBloqueioAutoCliente g;
    g.edtData->SetData(d);
    g.btnOkClick();
    // One customer is counted, number 10. Customer 11 has only a later and a settled document, and
    // 12 was blocked before.
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Solicitação processada em 1 registro(s)."));
    EXPECT_EQ(posicaoCliente(10), QStringLiteral("B"));
    EXPECT_EQ(posicaoCliente(11), QStringLiteral("A"));
}

// Saves a slip and checks that the label print receives its document number.
TEST_F(TelasFinancTest, LancamentoDeBoletoImprimeAsEtiquetasDoLayoutEscolhido)
{
    // the finance registration installs the label print of the registers
    RegistraAcoesFinanceiro();
    RegistraModelosDoFrame(dados());
    Config(QStringLiteral("PORTCC"), QStringLiteral("3"));
    exec(QStringLiteral("UPDATE cliente SET limite = 1000 WHERE codigo = 10"));
    // Label layout 8, one column wide. The component row inserted next belongs to the same code 8
    // and prints the DOCTO field, the text searched for at the end.
    exec(QStringLiteral("INSERT INTO etiq_cad (codigo, nome, tabela, trat, pleftmargin, prightmargin, ptopmargin, pbottonmargin, "
                        "plength, pwidth, pcolumns, pcolumnspace, porientation, qsizeheight, flagsqlperso, cabecalho, rodape, "
                        "sumario, relatcabec, flagbloqpreview) VALUES (8, 'BOLETO', 'R', 'R', 1, 1, 1, 1, 27.94, 21.59, 1, 0.3, "
                        "'R', 2.5, '0', 0, 0, '0', '0', '0')"));
    exec(QStringLiteral("INSERT INTO etiq_comp (codigo, etiq, comp, ctop, cleft, cwidth, cheight, fonte, tamanho, alinhamento, "
                        "estilo, comando, posicao, cor, autostretch) VALUES (8, 1, '1', 0, 0, 400, 1, 'Arial', 8, 'E', '1', "
                        "'DOCTO', '', 'clBlack', '0')"));
    QList<RelDocumento> etiquetas;
    // The labels go to this list instead of a printer. The lambda holds a reference to the local
    // list, so the destination is reset right after the save.
    SetDestinoEtiquetas([&](const RelDocumento &d, const SaidaEtiqueta &) { etiquetas << d; });
    TFormFinancBoletoLancto f;
    f.show();
    f.edtResp->setText(QStringLiteral("10"));
    // setText moves no focus, so the exit handler that loads the customer is called by hand.
    f.edtRespExit();
    f.edtNumero->setText(QStringLiteral("43"));
    f.edtEmissao->SetData(QDate(2024, 3, 5));
    f.edtVencto->SetData(QDate(2024, 4, 5));
    f.edtValor->SetValor(R("50"));
    // Answers the prompt of the save: v receives the typed text, and true stands for a confirmed
    // entry.
    Dialogos::SetEntradaTexto([](const QString &, const QString &, QString &v) { v = QStringLiteral("REF1"); return true; });
    f.btnOkClick();
    SetDestinoEtiquetas({});
    ASSERT_GT(f.UltimoCodigo(), 0);
    ASSERT_EQ(etiquetas.size(), 1);
    // The typed 43 becomes the document NT-000043, padded to six digits.
    EXPECT_TRUE(etiquetas[0].textos(0).contains(QStringLiteral("NT-000043"))) << etiquetas[0].textos(0).join(u'|').toStdString();
}

// Follows one entry from the customer look-up to the stored row, then tries a duplicate number and
// an empty amount.
TEST_F(TelasFinancTest, LancamentoDeBoleto)
{
    Config(QStringLiteral("PORTCC"), QStringLiteral("3"));
    Config(QStringLiteral("PdvNDias"), QStringLiteral("30"));
    // A sale term of 0 days makes the screen fall back on the PdvNDias setting, here 30.
    exec(QStringLiteral("UPDATE cliente SET limite = 1000, diasvnd = 0 WHERE codigo = 10"));
    // Forty days overdue, so the whole 200 counts as overdue and nothing as still to fall due. The
    // available credit is 1000 - 200 = 800.
    receber(1, QStringLiteral("NT-000007"), 10, QDate::currentDate().addDays(-40), R("200"));
    RegistraModelosDoFrame(dados());
    TFormFinancBoletoLancto f;
    f.show();
    // an unknown code opens the look-up; closing it leaves nothing filled
    int janelas = 0;
    // Closes whatever modal window opens and counts it; without this the look-up would wait for a
    // user.
    Dialogos::SetRoteiro([&](QDialog &d) { ++janelas; d.reject(); });
    f.edtResp->setText(QStringLiteral("77"));
    EXPECT_THROW(f.edtRespExit(), EAbort);
    EXPECT_EQ(janelas, 1);
    EXPECT_TRUE(f.lblNome->text().isEmpty());
    // Removed before the valid code is entered, so that later windows are not rejected by this
    // script.
    Dialogos::SetRoteiro({});
    f.edtResp->setText(QStringLiteral("10"));
    f.edtRespExit();
    EXPECT_EQ(f.lblNome->text(), QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(f.lblVencido->text(), QStringLiteral("200,00"));
    EXPECT_EQ(f.lblVencer->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f.lblDisponivel->text(), QStringLiteral("800,00"));
    EXPECT_EQ(f.edtVencto->Data(), QDate::currentDate().addDays(30));   // sale term 0: PdvNDias

    f.edtNumero->setText(QStringLiteral("42"));
    f.edtEmissao->SetData(QDate(2024, 3, 5));
    f.edtVencto->SetData(QDate(2024, 4, 5));
    f.edtTaxa->SetValor(R("2.5"));
    f.edtValor->SetValor(R("100"));
    // Eleven characters are typed, and the stored reference keeps the last eight, 12345678.
    Dialogos::SetEntradaTexto([](const QString &, const QString &, QString &v) { v = QStringLiteral("REF12345678"); return true; });
    f.btnOkClick();
    const int cod = f.UltimoCodigo();
    ASSERT_GT(cod, 0);
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT * FROM receber WHERE codigo = :c"), {{QStringLiteral("c"), cod}}, &q);
    EXPECT_EQ(q.FieldByName(QStringLiteral("docto")).AsString().trimmed(), QStringLiteral("NT-000042"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("parcela")).AsString().trimmed(), QStringLiteral("1"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("valor")).AsCurrency(), R("100"));
    // The open amount includes the charge, 100 + 2.5 = 102.5, while valor stays at the 100 typed.
    EXPECT_EQ(q.FieldByName(QStringLiteral("valorab")).AsCurrency(), R("102.5"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("taxa")).AsCurrency(), R("2.5"));
    // The bearer comes from the PORTCC setting made at the start, not from a field of the screen.
    EXPECT_EQ(q.FieldByName(QStringLiteral("portador")).AsInteger(), 3);
    EXPECT_EQ(q.FieldByName(QStringLiteral("vencto")).AsDate(), QDate(2024, 4, 5));
    EXPECT_EQ(q.FieldByName(QStringLiteral("refcia")).AsString().trimmed(), QStringLiteral("12345678"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("processo")).AsInteger(), 0);
    // After a successful save the fields are cleared, so the customer has to be filled in again
    // for the next attempt.
    EXPECT_TRUE(f.edtResp->text().isEmpty());   // a new entry

    // the same number for the same customer while the first is open
    f.edtResp->setText(QStringLiteral("10"));
    f.edtNumero->setText(QStringLiteral("42"));
    f.edtEmissao->SetData(QDate(2024, 3, 5));
    f.edtVencto->SetData(QDate(2024, 4, 5));
    f.edtValor->SetValor(R("10"));
    EXPECT_THROW(f.btnOkClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Documento já cadastrado."));
    // Still one row: the refused attempt stored nothing.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM receber WHERE docto = 'NT-000042'")), 1);

    // A default Currency is zero, and a zero amount is refused as a field not filled in.
    f.edtValor->SetValor(Currency());
    EXPECT_THROW(f.btnOkClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Favor informar o campo \"Valor\"."));
    f.close();
}

// Leaving the customer field proposes a due date from the sale term, which could overwrite the one
// the user typed. The test saves with the focus on each of six fields, by mouse and by key, and
// expects the typed date to survive in all twelve cases.
TEST_F(TelasFinancTest, LancamentoDeBoletoGuardaOVencimentoDigitadoComOFocoEmQualquerCampo)
{
    Config(QStringLiteral("PdvNDias"), QStringLiteral("30"));
    exec(QStringLiteral("UPDATE cliente SET limite = 1000, diasvnd = 0 WHERE codigo = 10"));
    RegistraModelosDoFrame(dados());
    Dialogos::SetEntradaTexto([](const QString &, const QString &, QString &v) { v = QStringLiteral("REF"); return true; });
    TFormFinancBoletoLancto f;
    f.show();
    f.activateWindow();
    // hasFocus() is true only inside the active window, so the form is made active before any
    // focus is moved.
    QApplication::setActiveWindow(&f);
    auto *ok = f.findChild<QPushButton *>(QStringLiteral("btnOK"));
    ASSERT_TRUE(ok);
    // Takes the focus before writing, so the field left behind runs its exit handling just as it
    // does for a user.
    auto digita = [](QLineEdit *e, const QString &t) {
        e->setFocus(Qt::TabFocusReason);
        e->setText(t);
    };
    // Raised before each use, giving 101 to 112. A repeated number for the same customer would be
    // refused as already registered.
    int numero = 100;
    for (const bool peloMouse : {true, false}) {
        for (QLineEdit *ultimo : std::initializer_list<QLineEdit *>{f.edtResp, f.edtNumero, f.edtEmissao, f.edtVencto, f.edtTaxa, f.edtValor}) {
            const std::string caso = ultimo->objectName().toStdString() + (peloMouse ? " mouse" : " key");
            // Starts each round from an empty entry, so no value from the previous round can make
            // a check pass.
            f.NovoLancamento();
            digita(f.edtResp, QStringLiteral("10"));
            digita(f.edtNumero, QString::number(++numero));
            digita(f.edtEmissao, QStringLiteral("05/03/2024"));
            digita(f.edtVencto, QStringLiteral("05/04/2024"));
            digita(f.edtTaxa, QStringLiteral("1,50"));
            digita(f.edtValor, QStringLiteral("100,00"));
            ultimo->setFocus(Qt::BacktabFocusReason);   // Tab after "Valor" lands on "Cliente"
            ASSERT_TRUE(ultimo->hasFocus()) << caso;
            // Remembered so that a new code proves this round was really saved.
            const int antes = f.UltimoCodigo();
            // The mouse path moves the focus to the button and so leaves the last field first. The
            // key path triggers the button by name with the focus still in that field.
            if (peloMouse) {
                ok->setFocus(Qt::MouseFocusReason);
                ok->click();
            } else {
                ASSERT_TRUE(f.ClicaBotao(QStringLiteral("btnOK"))) << caso;
            }
            ASSERT_NE(f.UltimoCodigo(), antes) << caso << ": " << mensagens.textos().join(u'|').toStdString();
            TQuery q;
            SQL_Consulta(QStringLiteral("SELECT vencto, valor, taxa FROM receber WHERE codigo = :c"),
                         {{QStringLiteral("c"), f.UltimoCodigo()}}, &q);
            // Today plus 30 days here would mean the proposed date had replaced the typed one.
            EXPECT_EQ(q.FieldByName(QStringLiteral("vencto")).AsDate(), QDate(2024, 4, 5)) << caso;
            EXPECT_EQ(q.FieldByName(QStringLiteral("valor")).AsCurrency(), R("100")) << caso;
            // "1,50" is typed with a decimal comma and must be stored as 1.5.
            EXPECT_EQ(q.FieldByName(QStringLiteral("taxa")).AsCurrency(), R("1.5")) << caso;
        }
    }
    f.close();
}

// Two card sales share the receivable of instalment 1. Cancelling one of them must lower that
// receivable, close those that reach zero and leave the other sale alone.
TEST_F(TelasFinancTest, CancelamentoPorTransacaoFechaOReceberZerado)
{
    administradoraVisa();
    const QDate venda = QDate::currentDate().addDays(-2);
    {
        // Both sales are registered in one transaction, confirmed before the block ends and t is
        // destroyed.
        TransacaoSql t;
        // The 90 is spread over instalments 1 to 3; the 10 of the next sale joins instalment 1.
        RegistrarVendaCartao(77, 0, QStringLiteral("123456"), venda, 3, R("90"), QStringLiteral("2"), 3, 0, 1);
        RegistrarVendaCartao(78, 0, QStringLiteral("555"), venda, 3, R("10"), QStringLiteral("1"), 1, 0, 1);
        t.Confirma();
    }
    TFormFinancCtCancTransacao f;
    // Tomorrow is refused before any search is made for the transaction.
    f.edtEmissao->SetData(QDate::currentDate().addDays(1));
    f.edtAutorizacao->setText(QStringLiteral("123456"));
    f.edtModalidade->setText(QStringLiteral("3"));
    EXPECT_THROW(f.btnPesquisarClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Emissão não pode ser maior que data atual."));
    f.edtEmissao->SetData(venda.addDays(-1));   // not the receivables' issue date
    EXPECT_THROW(f.btnPesquisarClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Registro não encontrado."));

    f.edtEmissao->SetData(venda);
    // EAbort alone would not tell why the search failed, so the recorded messages are added to the
    // failure before it is thrown on.
    try { f.btnPesquisarClick(); } catch (...) { ADD_FAILURE() << mensagens.textos().join(u'|').toStdString(); throw; }
    // The form is never shown, so isVisible() would be false in any case. isVisibleTo asks whether
    // the button would appear if the form did.
    EXPECT_TRUE(f.btnImprimir->isVisibleTo(&f));
    EXPECT_EQ(f.lblModalidade->text(), QStringLiteral("VISA CREDITO"));
    // an instalment cancelled at another workstation after the search: the
    // whole cancel is refused and no receivable is lowered twice
    exec(QStringLiteral("UPDATE icartao SET posicao = 'C' WHERE autorizacao = '123456' AND codreceber = "
                        "(SELECT MAX(codreceber) FROM icartao WHERE autorizacao = '123456')"));
    // The total open amount is taken before the refused cancel, to prove afterwards that no
    // receivable was touched.
    const Currency abertoAntes = moeda(QStringLiteral("SELECT SUM(valorab) FROM receber"));
    EXPECT_THROW(f.btnOkClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(),
              QStringLiteral("A transação foi alterada por outra estação depois da pesquisa.\nPesquise-a novamente."));
    EXPECT_EQ(moeda(QStringLiteral("SELECT SUM(valorab) FROM receber")), abertoAntes);
    // Two of the three instalments are still F; the third is the one changed from outside, and the
    // refusal did not cancel the rest.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM icartao WHERE autorizacao = '123456' AND posicao = 'F'")), 2);
    // Puts the changed instalment back as the search saw it, so the same form can now cancel
    // without searching again.
    exec(QStringLiteral("UPDATE icartao SET posicao = 'F' WHERE autorizacao = '123456'"));
    f.btnOkClick();
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM icartao WHERE autorizacao = '123456' AND posicao = 'C'")), 3);
    // The other authorisation keeps its single instalment in position F.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM icartao WHERE autorizacao = '555' AND posicao = 'F'")), 1);
    // instalment 1 still holds the other sale's 10,00; 2 and 3 reach 0 and are closed
    EXPECT_EQ(moeda(QStringLiteral("SELECT valorab FROM receber WHERE docto LIKE 'CT-%' AND parcela = '1'")), R("10"));
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM receber WHERE docto LIKE 'CT-%' AND parcela = '1'")), QStringLiteral("AB"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM receber WHERE docto LIKE 'CT-%' AND parcela IN ('2', '3') "
                                     "AND posicao = 'CA' AND valorab = 0")), 2);
    // After the cancel the print button is hidden again.
    EXPECT_FALSE(f.btnImprimir->isVisibleTo(&f));

    // the same transaction again: nothing left in position "F"
    f.edtEmissao->SetData(venda);
    f.edtAutorizacao->setText(QStringLiteral("123456"));
    f.edtModalidade->setText(QStringLiteral("3"));
    EXPECT_THROW(f.btnPesquisarClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Registro não encontrado."));
}

}  // namespace

// Leaving the modality for another control looks it up; a message box or a
// look-up window taking the focus for a moment runs no second look-up.
TEST_F(TelasFinancTest, ModalidadeSoEConsultadaAoSairDoControle)
{
    TFormFinancCtCancTransacao f;
    f.show();
    f.edtModalidade->setText(QStringLiteral("99"));
    // The count is compared, not the last text, so that any message at all from the two events is
    // noticed.
    const qsizetype antes = mensagens.textos().size();
    for (Qt::FocusReason r : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        // sendEvent delivers the event at once and with the chosen reason, without a real change
        // of focus.
        QFocusEvent e(QEvent::FocusOut, r);
        QApplication::sendEvent(f.edtModalidade, &e);
    }
    EXPECT_EQ(mensagens.textos().size(), antes);
    QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
    // A real exit by Tab looks up modality 99, which does not exist, and the message proves the
    // look-up ran.
    QApplication::sendEvent(f.edtModalidade, &tab);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Registro não encontrado."));
}
