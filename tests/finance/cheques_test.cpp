// Cheques received: the hand entry screen and the pending list's save,
// with a cheque typed twice refused.
#include "FinanceTest.h"
#include "common/Povoado.h"

#include "finance/UnitFinancChReg.h"
#include "finance/rotinas/UnitFuncoesFinanc_Cheque.h"
#include "finance/rotinas/u_CtrlFinanc.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Dialogos.h"
#include "frame/messages/Mensagens.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Enters cheques through the form, through the pending list and through a settlement, and checks
// what reaches receber and chrec. The form collects cheques in its grid and writes them on F7; the
// pending list is filled by AdicionarCheque and written by GravarCheques inside the caller's
// transaction; a settlement gets its cheques back in tCtrlCheque with nothing written. The pending
// list and the dialog hooks live outside the fixture, so they are emptied between tests.
class ChequesTest : public Povoado<FinanceTest>
{
protected:
    void Povoa() override
    {
        clienteJoao();
        // Default holder of new cheques; the tests expect 6 both in the saved receivable and in a
        // cheque just added to the list.
        Config(QStringLiteral("PORTCH"), QStringLiteral("6"));
    }
    void TearDown() override
    {
        Dialogos::SetEntradaTexto({});
        // The pending list belongs to the module, so cheques left by one test would be saved by
        // the next.
        UnitFuncoesFinanc_Cheque::LimparCheques();
        FinanceTest::TearDown();
    }
    // Fills the form with a valid cheque whose number and value alone vary. Account 12345 and
    // digit 6 are joined as 12345-6, and the tests break one field at a time after this call.
    void preenche(TFormFinancChReg &f, const QString &numero, const char *valor)
    {
        f.edtBanco->setText(QStringLiteral("341"));
        f.edtAgencia->setText(QStringLiteral("0012"));
        f.edtConta->setText(QStringLiteral("12345"));
        f.edtDigito->setText(QStringLiteral("6"));
        f.edtNumero->setText(numero);
        f.edtEmissao->SetData(QDate(2024, 3, 5));
        f.edtVencto->SetData(QDate(2024, 4, 5));
        f.edtValor->SetValor(R(valor));
        f.edtCpfCgc->SetDigitos(QStringLiteral("12345678909"));
        f.edtResp->setText(QStringLiteral("10"));
    }
};

TEST_F(ChequesTest, LancamentoGravaReceberEChequeERecusaRepetido)
{
    TFormFinancChReg f;
    f.show();
    preenche(f, QStringLiteral("123"), "100");
    // Puts the due date four days before the issue date of the 5th, which is the one invalid
    // field.
    f.edtVencto->SetData(QDate(2024, 3, 1));
    EXPECT_THROW(f.btnIncluirClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Emissão não pode ser maior que vencimento."));
    f.edtVencto->SetData(QDate(2024, 4, 5));
    f.btnIncluirClick();
    EXPECT_EQ(f.grid()->Cells(2, 1), QStringLiteral("12345-6"));
    EXPECT_EQ(f.grid()->Cells(9, 1), QStringLiteral("10.JOAO DA SILVA"));
    EXPECT_EQ(f.TextoTotal(), QStringLiteral("R$ 100,00 em 1 Lançamento."));
    // The same cheque again while the first is still only in the grid: the form compares with its
    // own rows, before anything is in the database.
    preenche(f, QStringLiteral("123"), "100");
    EXPECT_THROW(f.btnIncluirClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Cheque já incluído neste lançamento."));
    preenche(f, QStringLiteral("124"), "50");
    f.btnIncluirClick();
    EXPECT_EQ(f.TextoTotal(), QStringLiteral("R$ 150,00 em 2 Lançamentos."));

    f.btnF7Click();
    TQuery q;
    // Each cheque is a receivable plus a chrec row pointing to it by codreceber; the inner join
    // returns a row only where both were written.
    SQL_Consulta(QStringLiteral("SELECT r.docto, r.resp, r.valor, r.valorab, r.portador, r.posicao, c.banco, c.agencia, c.conta, "
                                "c.cpfcgc, c.devoluc FROM receber r JOIN chrec c ON c.codreceber = r.codigo ORDER BY r.docto"), &q);
    ASSERT_EQ(q.RecordCount(), 2);
    // The document is CH- and the cheque number filled to six digits, so 123 gives CH-000123.
    EXPECT_EQ(q.FieldByName(QStringLiteral("docto")).AsString().trimmed(), QStringLiteral("CH-000123"));
    // The branch typed as 0012 is compared as a number, while the account keeps its text with the
    // digit.
    EXPECT_EQ(q.FieldByName(QStringLiteral("agencia")).AsInteger(), 12);
    EXPECT_EQ(q.FieldByName(QStringLiteral("conta")).AsString().trimmed(), QStringLiteral("12345-6"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("valorab")).AsCurrency(), R("100"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("portador")).AsInteger(), 6);
    EXPECT_EQ(q.FieldByName(QStringLiteral("resp")).AsInteger(), 10);
    EXPECT_EQ(q.FieldByName(QStringLiteral("devoluc")).AsString().trimmed(), QStringLiteral("N"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("cpfcgc")).AsString().trimmed(), QStringLiteral("123.456.789-09"));

    // the same cheque in a later entry
    TFormFinancChReg g;
    preenche(g, QStringLiteral("123"), "100");
    EXPECT_THROW(g.btnIncluirClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Cheque já cadastrado."));
}

TEST_F(ChequesTest, GravarChequesRecusaChequeJaCadastradoEDesfaz)
{
    using namespace UnitFuncoesFinanc_Cheque;
    LimparCheques();
    // The third cheque repeats the first, so the save fails after two good ones and shows whether
    // those are undone.
    for (int n : {7, 8, 7}) {
        UnitFuncoesFinanc_Cheque::tCheque &c = AdicionarCheque();
        c.Banco = QStringLiteral("1");
        c.Agencia = QStringLiteral("0001");
        c.Conta = QStringLiteral("999-1");
        c.Numero = n;
        c.Valor = R("10");
        c.Resp = 10;
        // Neither field was set here: AdicionarCheque fills in the configured holder and today's
        // date.
        EXPECT_EQ(c.Portador, 6);
        EXPECT_EQ(c.Emissao, QDate::currentDate());
    }
    {
        // The transaction goes out of scope without Confirma, so the receivables written before
        // the repeat are rolled back and the count stays 0.
        TransacaoSql t;
        EXPECT_THROW(GravarCheques(), EAbort);
    }
    EXPECT_TRUE(mensagens.ultimo().startsWith(QStringLiteral("Cheque já cadastrado: banco 1, agência 0001, conta 999-1, número 7")));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM receber")), 0);
    // A failed save keeps the pending list, so dropping the repeated cheque is enough to save the
    // other two.
    ListaCheques().removeLast();
    {
        TransacaoSql t;
        GravarCheques();
        t.Confirma();
    }
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM chrec")), 2);
    // Bank and branch are matched by number: saved as 1 and 0001, the cheque is found as 001 and
    // 1. The next line changes the branch alone and finds nothing.
    EXPECT_TRUE(ChequeCadastrado(QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("999-1"), 8));
    EXPECT_FALSE(ChequeCadastrado(QStringLiteral("001"), QStringLiteral("2"), QStringLiteral("999-1"), 8));
}

TEST_F(ChequesTest, ChequesDeUmaQuitacaoVaoParaALista)
{
    // Connects the settlement control to the cheque form; the hook is static, so it is cleared
    // below for later tests.
    tCtrlCheque::SetDialogo(LancaChequesQuitacao);
    tCtrlCheque ctrl;
    Dialogos::SetRoteiro([this](QDialog &d) {
        auto &f = static_cast<TFormFinancChReg &>(d);
        EXPECT_TRUE(f.windowTitle().startsWith(QStringLiteral("Lançamento de Cheque")));
        preenche(f, QStringLiteral("321"), "150");
        f.btnIncluirClick();
        f.btnF7Click();
    });
    // Asks for cheques worth 150, which the scripted form supplies with one cheque before F7 hands
    // it back.
    EXPECT_TRUE(ctrl.LancaCheques(R("150")));
    Dialogos::SetRoteiro({});
    tCtrlCheque::SetDialogo({});
    ASSERT_EQ(ctrl.cheques.size(), 1);
    EXPECT_EQ(ctrl.cheques[0].Banco, 341);
    EXPECT_EQ(ctrl.cheques[0].Numero, 321);
    EXPECT_EQ(ctrl.cheques[0].Conta, QStringLiteral("12345-6"));
    EXPECT_EQ(ctrl.TotalCheques(), R("150"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM receber")), 0);   // the settlement writes them
}

TEST_F(ChequesTest, Cmc7PreencheOsCampos)
{
    TFormFinancChReg f;
    Dialogos::SetEntradaTexto([](const QString &, const QString &, QString &v) {
        // Read in pieces, this is 341, 0012 and 9; then 018, 000021 and 5; then 2, 0012345678 and
        // 9. The bank, branch, cheque number, account and account digit are picked from these, and
        // the remaining digits fill no field checked here.
        v = QStringLiteral("<34100129<0180000215>200123456789:");
        return true;
    });
    f.btnCMC7Click();
    EXPECT_EQ(f.edtBanco->text(), QStringLiteral("341"));
    EXPECT_EQ(f.edtAgencia->text(), QStringLiteral("0012"));
    EXPECT_EQ(f.edtNumero->text(), QStringLiteral("000021"));
    EXPECT_EQ(f.edtConta->text(), QStringLiteral("0012345678"));
    EXPECT_EQ(f.edtDigito->text(), QStringLiteral("9"));
}

}  // namespace
