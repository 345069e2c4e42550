// The stock returns: the register typed line by line (from a customer or to
// a supplier), its consult, and the change of a return's customer or
// salesperson with its log, driven by control name.
#include "sales/dav/DavTest.h"
#include "common/Povoado.h"

#include "logistics/AcoesLogistica.h"
#include "logistics/devolucoes/UnitDevolucAlteraCliVendor.h"
#include "logistics/devolucoes/UnitDevoluc_Con.h"
#include "logistics/devolucoes/UnitDevoluc_Reg.h"
#include "logistics/documento/DevolucaoEstoque.h"
#include "sales/devolucao/AcoesDevolucao.h"

#include "frame/app/Acoes.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/forms/Dialogos.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

// The register, consult and change forms are driven by calling their handlers directly, and the
// outcome is then read back from the tables. The extra customer 4 and salesperson 8 are the values
// that the change tests switch to.
class DevolucoesEstoqueTest : public Povoado<DavTest>
{
protected:
    void Povoa() override
    {
        Exec(QStringLiteral("INSERT INTO cliente (codigo, nome, posicao) VALUES (4, 'OUTRO', 'A')"));
        Exec(QStringLiteral("INSERT INTO at_funario (codigo, nome, inativo) VALUES (8, 'PAULO', '0')"));
    }
    void TearDown() override
    {
        // The dialog scripts capture local variables of the tests by reference, so the script is
        // removed here before another dialog could call it with those variables gone.
        Dialogos::SetRoteiro({});
        DavTest::TearDown();
    }
    // Adds up qtl over every branch and lot of the product. COALESCE turns the missing sum of a
    // product without stock rows into 0, so that differences can still be taken.
    Currency Saldo(int produto) { return Moeda(QStringLiteral("SELECT COALESCE(SUM(qtl), 0) FROM estqt WHERE codprod = %1").arg(produto)); }
    // A register with one line of 2 x the product at 4,00.
    std::unique_ptr<TFormDevoluc_Reg> Registro(int operacao, int tag = 0)
    {
        auto f = std::make_unique<TFormDevoluc_Reg>();
        // The tag goes in before the form is shown, because a tag above 0 makes it open that
        // existing return.
        f->SetTag(tag);
        f->show();
        // An existing return is handed back as loaded: nothing is typed, and the operation
        // argument is not used.
        if (tag > 0) return f;
        // Index 0 is the return from a customer, saved as op \"C\"; index 1 is the return to a
        // supplier, saved as \"F\".
        f->cbxOperacao->setCurrentIndex(operacao);
        f->edtResp->setText(QStringLiteral("3"));
        // Setting the text from code does not move the focus, so the exit handlers are called by
        // hand for the person and for the product.
        f->edtRespExit();
        f->edtItem->setText(QStringLiteral("1"));
        f->edtItemExit();
        f->edtQuantidade->SetValor(Currency(2));
        f->edtUnitario->SetValor(Currency(4));
        f->btnIncluirClick();
        return f;
    }
    // Writes a closed return straight into the tables, together with its open credit of 10, and
    // gives back its number. A funario of 0 stands for a return without salesperson.
    int Devolucao(int resp, int funario)
    {
        const int n = SQL_PegaNumero(QStringLiteral("DEVOLUC"));
        Exec(QStringLiteral("INSERT INTO devoluc (codigo, emissao, dtstatus, posicao, codfil, nvenda, resp, funario, valor, "
                            "recolher) VALUES (%1, '2026-05-04', '2026-05-04', 'F', 1, -1, %2, %3, 10, 'N')")
                 .arg(n)
                 .arg(resp)
                 .arg(funario));
        // The credit points to its return through processo, padded with zeros to six digits:
        // return 12 gives 'DV-000012'. Without that form the change of customer could not be
        // checked on the credit.
        Exec(QStringLiteral("INSERT INTO credito (codigo, processo, data, posicao, resp, valor, valorab, coduser) VALUES "
                            "(%1, 'DV-%2', '2026-05-04', 'AB', %3, 10, 10, 1)")
                 .arg(n)
                 .arg(n, 6, 10, QLatin1Char('0'))
                 .arg(resp));
        return n;
    }
    // As in the register, the tag has to be set before the form is shown, as it tells which return
    // to load.
    std::unique_ptr<TFormDevolucAlteraCliVendor> Alteracao(int devolucao)
    {
        auto f = std::make_unique<TFormDevolucAlteraCliVendor>();
        f->SetTag(devolucao);
        f->show();
        return f;
    }
};

TEST_F(DevolucoesEstoqueTest, ClienteDevolveParaOEstoqueEFornecedorLeva)
{
    // Balances are checked against this starting value, so the test does not depend on how much
    // stock the base fixture creates.
    const Currency antes = Saldo(1);
    auto cliente = Registro(0);
    EXPECT_EQ(cliente->edtNomeResp->text(), QStringLiteral("JOAO DA SILVA"));
    // 2 x 4,00 = 8,00; the blank at the end is part of the field's format.
    EXPECT_EQ(cliente->edtTotal->text(), QStringLiteral("8,00 "));
    // the same product twice is refused
    cliente->edtItem->setText(QStringLiteral("1"));
    cliente->edtItemExit();
    cliente->edtQuantidade->SetValor(Currency(1));
    EXPECT_EQ(Recusa([&] { cliente->btnIncluirClick(); }), QStringLiteral("Item já informado."));
    // An empty text means that nothing was refused. It is asserted, since the checks below need
    // the saved return and its number.
    ASSERT_EQ(Recusa([&] { cliente->btnF7Click(); }), QString());
    const int n = cliente->Numero();
    // The customer's 2 units come in. The supplier's return of the same 2 units further down takes
    // them out again, which brings the balance back to the starting value.
    EXPECT_EQ(Saldo(1), antes + Currency(2));
    EXPECT_EQ(Txt(QStringLiteral("SELECT op FROM devoluc WHERE codigo = %1").arg(n)), QStringLiteral("C"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM devoluc WHERE codigo = %1").arg(n)), QStringLiteral("F"));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valor FROM devoluc WHERE codigo = %1").arg(n)), Currency(8));
    EXPECT_EQ(Int(QStringLiteral("SELECT resp FROM devoluc WHERE codigo = %1").arg(n)), 3);
    EXPECT_EQ(Moeda(QStringLiteral("SELECT unitario FROM razaloja WHERE movto = 'DV' AND processo = '%1'").arg(n)), Currency(4));
    // Saving leaves the grid empty, while Numero() still gives the return just written.
    EXPECT_TRUE(cliente->grid()->Vazia());

    auto fornecedor = Registro(1);
    ASSERT_EQ(Recusa([&] { fornecedor->btnF7Click(); }), QString());
    EXPECT_EQ(Saldo(1), antes);
    EXPECT_EQ(Txt(QStringLiteral("SELECT op FROM devoluc WHERE codigo = %1").arg(fornecedor->Numero())), QStringLiteral("F"));
    // The ledger keeps the direction in the sign: goods going to the supplier are booked as -2.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT quant FROM razaloja WHERE movto = 'DV' AND processo = '%1'").arg(fornecedor->Numero())),
              Currency(-2));

    // no lines: refused, nothing written
    auto vazio = std::make_unique<TFormDevoluc_Reg>();
    vazio->show();
    vazio->edtResp->setText(QStringLiteral("3"));
    EXPECT_EQ(Recusa([&] { vazio->btnF7Click(); }), QStringLiteral("Não é possível finalizar.\nNenhum item foi lançado no documento."));
    // The two returns saved above are the whole table, so a header written before the refusal
    // would make this 3.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM devoluc")), 2);

    // shown by its number: read-only, never saved again
    auto visto = Registro(0, n);
    EXPECT_EQ(visto->grid()->Cells(0, 1), QStringLiteral("1"));
    EXPECT_EQ(visto->grid()->Cells(3, 1), QStringLiteral("2,000"));
    EXPECT_FALSE(visto->pnlCabecalho->isEnabled());
    EXPECT_FALSE(visto->Controle<QPushButton>(QStringLiteral("btnF7"))->isVisible());
    // The handler is called although its button is hidden. Whether it refuses or does nothing is
    // left open; what counts is that the table still holds 2 returns.
    Recusa([&] { visto->btnF7Click(); });
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM devoluc")), 2);
}

TEST_F(DevolucoesEstoqueTest, ConsultaListaOPeriodoEAbreADevolucao)
{
    const int n = Devolucao(3, 0);
    // A second return, dated in January 2025, lies outside the period searched below and must not
    // appear.
    Exec(QStringLiteral("INSERT INTO devoluc (codigo, emissao, dtstatus, posicao, codfil, resp, valor, op) VALUES "
                        "(900, '2025-01-01', '2025-01-01', 'F', 1, 3, 5, 'F')"));
    TFormDevoluc_Con f;
    f.show();
    f.edtDt1->SetData(QDate(2026, 5, 1));
    f.edtDt2->SetData(QDate(2026, 5, 31));
    f.btnPesquisarClick();
    ASSERT_TRUE(f.EmResultado());
    EXPECT_EQ(f.tQry.RecordCount(), 1);
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("codigo")).AsInteger(), n);
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("pessoa")).AsString(), QStringLiteral("3.JOAO DA SILVA"));
    // The table holds the letter 'F'; the display text of the field turns it into the word shown
    // to the user.
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("posicao")).DisplayText(), QStringLiteral("Fechado"));
    int visto = -1;
    // The script has to be in place before the button is pressed. It notes which return the
    // register was opened with and then rejects the dialog, so that control comes back to the
    // test.
    Dialogos::SetRoteiro([&](QDialog &d) {
        if (auto *r = qobject_cast<TFormDevoluc_Reg *>(&d)) {
            visto = r->Tag();
            r->reject();
        }
    });
    f.btnF6Click();
    EXPECT_EQ(visto, n);
    f.Comecar();
    // The form is back at its search page, and the start of 1 June is now later than the end of 31
    // May.
    f.edtDt1->SetData(QDate(2026, 6, 1));
    EXPECT_EQ(Recusa([&] { f.btnPesquisarClick(); }), QStringLiteral("Data inicial não pode ser maior que final."));
}

TEST_F(DevolucoesEstoqueTest, TrocaSoDoVendedorRegistraUmaLinhaEMoveOCredito)
{
    // The return begins with customer 3 and salesperson 7, so both can be changed one after the
    // other.
    const int n = Devolucao(3, 7);
    {
        auto f = Alteracao(n);
        EXPECT_FALSE(f->edtVendor->isHidden());
        EXPECT_EQ(f->lblNomeResp->text(), QStringLiteral("JOAO DA SILVA"));
        f->edtVendor->SetValor(Currency(8));
        f->btnOkClick();
        EXPECT_TRUE(f->Alterado());
    }
    // Changing the salesperson leaves one log row of kind 'V', with 7 as the old and 8 as the new
    // value. The customer was left alone, so the credit must still belong to 3.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM logdevoluc")), 1);
    EXPECT_EQ(Txt(QStringLiteral("SELECT registro FROM logdevoluc")), QStringLiteral("V"));
    EXPECT_EQ(Int(QStringLiteral("SELECT anterior FROM logdevoluc")), 7);
    EXPECT_EQ(Int(QStringLiteral("SELECT atual FROM logdevoluc")), 8);
    EXPECT_EQ(Int(QStringLiteral("SELECT funario FROM devoluc")), 8);
    EXPECT_EQ(Int(QStringLiteral("SELECT resp FROM credito")), 3);
    // the customer then: its own log row, and the credit follows
    {
        // A new form on the same return has to load the log written by the first one: column 1
        // shows the former salesperson, and column 3 the user who made the change.
        auto f = Alteracao(n);
        EXPECT_EQ(f->gridVendedor->Cells(1, 1), QStringLiteral("7"));
        EXPECT_EQ(f->gridVendedor->Cells(3, 1), QStringLiteral("1.ADMIN"));
        f->edtResp->SetValor(Currency(4));
        f->btnOkClick();
    }
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM logdevoluc WHERE registro = 'C'")), 1);
    // The credit follows the return's new customer from 3 to 4; otherwise it would stay with the
    // former one.
    EXPECT_EQ(Int(QStringLiteral("SELECT resp FROM credito")), 4);
    // nothing changed: nothing written
    {
        auto f = Alteracao(n);
        // Confirming without a change must add no log row: the total remains 2, one of kind 'V'
        // and one of kind 'C'.
        f->btnOkClick();
        EXPECT_FALSE(f->Alterado());
    }
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM logdevoluc")), 2);
}

TEST_F(DevolucoesEstoqueTest, SemVendedorSoOClienteMuda)
{
    // A salesperson of 0 hides the field, its label and the second log page, so the customer is
    // the one value left to change.
    const int n = Devolucao(3, 0);
    auto f = Alteracao(n);
    EXPECT_TRUE(f->edtVendor->isHidden());
    EXPECT_TRUE(f->lblVendor->isHidden());
    EXPECT_FALSE(f->pgcLog->isTabVisible(1));
    // The value 0 counts as no customer and is refused; the form stays usable, and the same
    // instance then accepts 4.
    f->edtResp->SetValor(Currency(0));
    EXPECT_EQ(Recusa([&] { f->btnOkClick(); }), QStringLiteral("Favor informar o campo \"Cliente\"."));
    f->edtResp->SetValor(Currency(4));
    f->btnOkClick();
    // The hidden salesperson field must not be taken for a change, so no row of kind 'V' may
    // appear.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM logdevoluc WHERE registro = 'V'")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT resp FROM devoluc")), 4);
}

// The stock returns stand in no menu: the shortcut bar reaches them by name;
// the returns consult of the sales side opens the change dialog.
TEST_F(DevolucoesEstoqueTest, AcaoForaDoMenuEAbridorInstalados)
{
    // Registers the action and also installs the opener on which the call further down depends.
    RegistraAcoesLogistica();
    const AcaoMenu *a = RegistroAcoes::instancia().busca(QStringLiteral("nEstDevoluc"));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->foraDoMenu);
    EXPECT_EQ(a->caption, QStringLiteral("Devolução"));
    // An empty parent name asks for the top-level entries. The action can be found by name above
    // and yet must be missing from this list.
    for (const AcaoMenu *f : RegistroAcoes::instancia().filhos(QString()))
        EXPECT_NE(f->nome, QStringLiteral("nEstDevoluc"));
    const int n = Devolucao(3, 0);
    int aberta = 0;
    Dialogos::SetRoteiro([&](QDialog &d) {
        if (auto *f = qobject_cast<TFormDevolucAlteraCliVendor *>(&d)) {
            aberta = f->Tag();
            f->reject();
        }
    });
    // Called the way the sales side does it, without naming the form. The script notes the tag and
    // rejects the dialog, which shows that the return number got through.
    AbrirAlteraCliVendorDevolucao(n);
    EXPECT_EQ(aberta, n);
    // The opener is global and would outlive this test, so it is cleared again.
    SetAbridorAlteraCliVendorDevolucao({});
}
