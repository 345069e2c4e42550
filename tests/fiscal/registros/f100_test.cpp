// The other PIS/COFINS operations: the entry form and the consult, driven
// as the fiscal office uses them.
#include "fiscal/FiscalTeste.h"
#include "common/LinhasConsulta.h"

#include "common/AcoesMenuTest.h"
#include "fiscal/escrituracao/OperacoesF100.h"
#include "fiscal/registros/AcoesRegistrosFiscais.h"
#include "fiscal/registros/UnitFisco_F100.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Works on fc_f100 from both ends: through the two forms, and through GravaOperacaoF100 when a
// test just needs rows to exist. Results are read back by SQL rather than from the form that wrote
// them.
class F100Teste : public FiscalTeste
{
protected:
    void TearDown() override
    {
        // The print hook belongs to the class, not to one form, and the consult test installs a
        // lambda holding references to its own locals. Left in place, it would outlive those
        // variables.
        TFormConsultaModulos::SetImpressao({});
        FiscalTeste::TearDown();
    }
    // Fills the entry form; `base` is the index in the base-of-credit list.
    static void preenche(TFormFisco_F100Reg &f, int resp, int item, const QDate &data, int valor, int base)
    {
        f.edtResp->setText(QString::number(resp));
        // Setting text from code does not move the focus, so the exit handlers are called by hand.
        // They look up the code and fill the name panels that the tests read.
        f.edtRespExit();
        f.edtItem->setText(QString::number(item));
        f.edtItemExit();
        f.edtDT_OPER->SetData(data);
        f.edtVL_OPER->SetValor(Currency(valor));
        f.edtNAT_BC_CRED->setCurrentIndex(base);
    }
    // Gives the stored row as one text with "|" between the columns, in the order of the SELECT,
    // so a single comparison covers the whole row. A missing seq gives an empty string.
    QString linha(int seq)
    {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT resp, item, vl_oper, tipoop, nat_bc_cred, ind_orig_cred, posicao, coduser, codfil FROM "
                                    "fc_f100 WHERE seq = :s"),
                     {{QStringLiteral("s"), seq}}, &q);
        return q.Eof() ? QString() : LinhaEmTexto(q);
    }
    // Trims the value, so padding from the database does not decide a comparison.
    QString texto(const QString &sql) { return valor(sql).toString().trimmed(); }
    // Takes the highest seq as the operation just saved, which holds while a test saves one
    // operation through the form.
    int ultimaSeq() { return conta(QStringLiteral("SELECT MAX(seq) FROM fc_f100")); }
};

}  // namespace

TEST_F(F100Teste, NovaOperacaoGravaOsCodigosEEdicaoMantemAChave)
{
    TFormFisco_F100Reg f;
    f.show();
    EXPECT_EQ(f.edtNAT_BC_CRED->count(), 18);
    // List positions start at 0 and codes at 1, so position 9 is code 10. The tests pass positions
    // to the combo and expect codes in the table.
    EXPECT_EQ(f.edtNAT_BC_CRED->itemText(9).left(5), QStringLiteral("10 - "));
    EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("Favor informar o campo \"Pessoa\"."));

    preenche(f, 10, 1, QDate(2024, 3, 5), 150, 9);
    EXPECT_EQ(f.pnlResp->text().trimmed(), QStringLiteral("CLIENTE SP"));
    EXPECT_EQ(f.pnlItem->text().trimmed(), QStringLiteral("CANETA"));
    // Position 1 is stored as D and position 0 as C, as the two row checks in this test show.
    f.edtTipoOp->setCurrentIndex(1);
    f.edtIND_ORIG_CRED->setCurrentIndex(1);
    f.btnOkClick();
    const int seq = ultimaSeq();
    ASSERT_GT(seq, 0);
    // Reads as person 10, item 1, value 150, type D, base 10, origin 1, then position F, user 1
    // and branch 1, which the test never typed.
    EXPECT_EQ(linha(seq), QStringLiteral("10|1|150|D|10|1|F|1|1"));
    // a new operation leaves the form open and empty for the next one
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.edtResp->text().isEmpty());
    EXPECT_TRUE(f.pnlResp->text().trimmed().isEmpty());

    TFormFisco_F100Reg e;
    // The tag carries the seq to edit and is set before show(), after which the fields hold the
    // stored row. Without a tag, as in the first form, the save creates a new operation.
    e.SetTag(seq);
    e.show();
    EXPECT_EQ(e.edtResp->text(), QStringLiteral("10"));
    EXPECT_EQ(e.pnlItem->text().trimmed(), QStringLiteral("CANETA"));
    EXPECT_EQ(e.edtDT_OPER->Data(), QDate(2024, 3, 5));
    // The code is read from the item's text, so "10 - ..." gives 10 while the combo's index is 9.
    EXPECT_EQ(CodigoDoItemF100(e.edtNAT_BC_CRED->currentText()), 10);
    EXPECT_EQ(e.edtTipoOp->currentIndex(), 1);
    EXPECT_EQ(e.edtIND_ORIG_CRED->currentIndex(), 1);
    e.edtNAT_BC_CRED->setCurrentIndex(0);
    e.edtTipoOp->setCurrentIndex(0);
    e.edtVL_OPER->SetValor(Currency(200));
    e.btnOkClick();
    // An edit ends the dialog as accepted, unlike a new operation, which keeps the form open.
    EXPECT_EQ(e.result(), QDialog::Accepted);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_f100")), 1);
    // The same seq now holds value 200, type C and base 1, and the count above stays at 1: the
    // edit neither adds a row nor changes the key. The origin was left alone and is still 1.
    EXPECT_EQ(linha(seq), QStringLiteral("10|1|200|C|1|1|F|1|1"));
}

TEST_F(F100Teste, OperacaoQueSumiuNaoAbreParaEdicao)
{
    TFormFisco_F100Reg e;
    // The table is empty in this test, so this seq cannot be found.
    e.SetTag(4321);
    e.show();
    // Lets events queued by show() run before the message, the result and the visibility are
    // checked.
    QApplication::processEvents();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Registro não encontrado."));
    EXPECT_EQ(e.result(), QDialog::Rejected);
    EXPECT_FALSE(e.isVisible());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_f100")), 0);
}

TEST_F(F100Teste, FalhaAoGravarMantemAOperacao)
{
    tOperacaoF100 op{0, 10, 1, QDate(2024, 3, 5), Currency(150), QStringLiteral("C"), 1, QStringLiteral("0"), QString(), QString()};
    // Saved before the trigger exists, because the trigger would refuse this insert too. Seq 0
    // asks for a new operation and the call returns the seq it was given.
    const int seq = GravaOperacaoF100(op);
    // PostgreSQL needs a function for the trigger to call, while the other branch puts the body in
    // the trigger itself. Both refuse inserts on fc_f100 and leave updates and deletes alone.
    if (postgres()) {
        dados().ExecutaDireto("CREATE FUNCTION recusa_f100() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'recusado'; END $$ LANGUAGE plpgsql");
        dados().ExecutaDireto("CREATE TRIGGER tr_recusa_f100 BEFORE INSERT ON fc_f100 FOR EACH ROW EXECUTE FUNCTION recusa_f100()");
    } else {
        dados().ExecutaDireto("CREATE TRIGGER tr_recusa_f100 BEFORE INSERT ON fc_f100 BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    }
    TFormFisco_F100Reg e;
    e.SetTag(seq);
    e.show();
    e.edtVL_OPER->SetValor(Currency(999));
    // The edit fails on an insert trigger, so saving an existing operation also inserts a row. The
    // failure must undo the whole save: the old row is still there with value 150, not 999, and
    // the dialog is not accepted.
    const QString falha = Recusa([&] { e.btnOkClick(); });
    EXPECT_TRUE(falha.startsWith(QStringLiteral("Falha no processamento da transação atual."))) << falha.toStdString();
    EXPECT_NE(e.result(), QDialog::Accepted);
    EXPECT_EQ(linha(seq), QStringLiteral("10|1|150|C|1|0|F|1|1"));
}

TEST_F(F100Teste, ConsultaCancelaEListaPorPosicao)
{
    const auto grava = [](int resp, const QDate &d, int valor) {
        return GravaOperacaoF100({0, resp, 1, d, Currency(valor), QStringLiteral("C"), 1, QStringLiteral("0"), QString(), QString()});
    };
    // Of the three operations, the one of 1500 is meant to be found. The one of 20 is moved to
    // branch 3 and the one of 30 falls in April, outside the searched month.
    const int a = grava(10, QDate(2024, 3, 5), 1500);
    grava(30, QDate(2024, 3, 6), 20);
    grava(10, QDate(2024, 4, 1), 30);
    // another branch's operation stays out
    exec("UPDATE fc_f100 SET codfil = 3 WHERE vl_oper = 20");

    TFormFisco_F100Con c;
    c.show();
    // The dates are reversed on purpose: the search refuses a start later than the end before the
    // valid range is tried.
    c.edtDt1->SetData(QDate(2024, 3, 31));
    c.edtDt2->SetData(QDate(2024, 3, 1));
    EXPECT_EQ(Recusa([&] { c.btnPesquisarClick(); }), QStringLiteral("Data inicial não pode ser maior que final."));
    c.edtDt1->SetData(QDate(2024, 3, 1));
    c.edtDt2->SetData(QDate(2024, 3, 31));
    c.btnPesquisarClick();
    ASSERT_EQ(c.tQry.RecordCount(), 1);
    EXPECT_EQ(c.tQry.FieldByName(QStringLiteral("pessoa")).AsString().trimmed(), QStringLiteral("10.CLIENTE SP"));
    EXPECT_EQ(c.tQry.FieldByName(QStringLiteral("usuario")).DisplayLabel(), QStringLiteral("Usuário"));
    // The query still carries seq, but the grid hides it from the user.
    EXPECT_TRUE(c.dbGrid()->isColumnHidden(c.dbGrid()->Coluna(QStringLiteral("seq"))));
    EXPECT_FALSE(c.dbGrid()->isColumnHidden(c.dbGrid()->Coluna(QStringLiteral("pessoa"))));

    QString titulo, ocultos, totais;
    // Stands in for the printer and keeps the title, the columns to total and the columns to leave
    // out, so btnPrintClick can be checked without printing.
    TFormConsultaModulos::SetImpressao([&](const QString &t, TDataSet &, const QString &tot, const QString &, const QString &oc) {
        titulo = t;
        totais = tot;
        ocultos = oc;
    });
    c.btnPrintClick();
    EXPECT_EQ(titulo, QStringLiteral("Listagem de Registros F100 entre 01/03/2024 a 31/03/2024"));
    EXPECT_EQ(totais, QStringLiteral("VL_OPER"));
    EXPECT_EQ(ocultos, QStringLiteral("USUARIO;POSICAO;NAT_BC_CRED;IND_ORIG_CRED"));

    // No keeps it; Yes cancels it
    mensagens.respostas = {false};
    c.btnF3Click();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Confirma cancelamento do registro?\n\n    Data:  05/03/2024\n    Valor:  1.500,00"));
    EXPECT_EQ(c.tQry.RecordCount(), 1);
    // the key cancels it; the row leaves the list without a failure
    mensagens.respostas = {true};
    EXPECT_TRUE(c.FormKeyDown(Qt::Key_F3));
    // Cancelling marks the row with C and does not delete it, which is why it can still be found
    // by position below.
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM fc_f100 WHERE seq = %1").arg(a)), QStringLiteral("C"));
    EXPECT_EQ(c.tQry.RecordCount(), 0);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Confirma cancelamento do registro?\n\n    Data:  05/03/2024\n    Valor:  1.500,00"));

    c.Comecar();
    // Position 1 of the box lists the cancelled operations, so the row that left the default list
    // shows up again.
    c.boxPosicao->setCurrentIndex(1);
    c.btnPesquisarClick();
    ASSERT_EQ(c.tQry.RecordCount(), 1);
    EXPECT_EQ(c.tQry.FieldByName(QStringLiteral("vl_oper")).AsCurrency(), Currency(1500));
    EXPECT_EQ(c.tQry.FieldByName(QStringLiteral("posicao")).AsString().trimmed(), QStringLiteral("C"));
}

TEST_F(F100Teste, AcaoAbreAConsulta)
{
    // The actions must be registered before they can be checked. The entry then pairs the action's
    // name with the form it has to open.
    RegistraAcoesRegistrosFiscais();
    TelasAbertas telas;
    ConfereAcoesAbremTelas(telas, {{"nFisOutrosCredPisCof", "nFis", "FormFisco_F100Con"}});
}
