/*
 * Drives the wholesale forms by filling their fields and calling their click and exit handlers
 * directly, then checks the grids, the refusal texts, the database rows and the in-memory sale.
 * Modal dialogs are answered by a scripted callback, and yes/no questions by answers queued in
 * mensagens.respostas just before the click that asks. Some forms post to tables, while others
 * write back to the shared ve_Venda(), so a test has to prepare that sale before it opens the
 * form. Configuration, tags and globals are likewise set before the form is shown.
 */
#include "PedidosAtacadoTest.h"

#include "sales/wholesale/UnitAT_VendorAdicAFV.h"
#include "sales/wholesale/UnitAt_Consig.h"
#include "sales/wholesale/UnitFinancCtRegsitroVendaReg.h"
#include "sales/wholesale/UnitFuncoesVnd2_ChecaLiberacaoItensFinal.h"
#include "sales/wholesale/UnitRegItemSe.h"
#include "sales/wholesale/UnitVendaItem_Funcionario.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "frame/lookup/ModelosFrame.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

class FormulariosTest : public PedidosAtacadoTest
{
protected:
    // The dialog script and the supervisor validator are set through the classes, not through an
    // object, so they outlive the test that installed them. Both are emptied here so that a later
    // test doesn't get its dialogs answered by a leftover lambda.
    void TearDown() override
    {
        Dialogos::SetRoteiro({});
        TFormLiberacaoSupervisor::SetValidador({});
        PedidosAtacadoTest::TearDown();
    }
    // Releases every supervisor request as user 7.
    void Supervisor()
    {
        // Returning the typed code accepts whatever password is given and makes 7 the releasing
        // supervisor, which the stock test later finds in codSup.
        TFormLiberacaoSupervisor::SetValidador([](int cod, const QString &) { return cod; });
        Dialogos::SetRoteiro([](QDialog &d) {
            // Dialogs of another type are left alone, so a test using this helper has to answer
            // them in some other way.
            if (!dynamic_cast<TFormLiberacaoSupervisor *>(&d)) return;
            d.findChild<QLineEdit *>(QStringLiteral("edtUsuario"))->setText(QStringLiteral("7"));
            d.findChild<QLineEdit *>(QStringLiteral("edtSenha"))->setText(QStringLiteral("x"));
            static_cast<TFormLiberacaoSupervisor &>(d).btnOkClick();
        });
    }
    // Adds a line to the shared sale and returns its index in ve_Venda().itens, not the line's
    // seq. The same price is passed for both price arguments.
    int Item(int produto, Currency quant, Currency unitario)
    {
        return ve_IncluiItem(produto, QStringLiteral("PRODUTO %1").arg(produto), QStringLiteral("UN"), QStringLiteral("T"), quant,
                             Currency(1), 0, 0, unitario, unitario, QStringLiteral("$"), Currency(0), false, QString(), 0);
    }
};

// Builds a Currency from its raw integer, which carries four decimals: R(25000) is 2.5.
Currency R(int64_t v) { return Currency::fromRaw(v); }

} // namespace

TEST_F(FormulariosTest, CardSaleSplitsWithTheFeeAndPostsEachInstalment)
{
    Cliente(50);
    // The fee applied below is the 3, not the 4: 3% of 33.33 is 0.9999, shown as 1,00.
    Exec(QStringLiteral("INSERT INTO admc (codigo, nome, resp, ndias, taxa, taxap) VALUES (1, 'CARTAO', 50, 30, 3, 4)"));
    TFormFinancCtRegsitroVendaReg f;
    f.edtData->SetData(QDate::currentDate());
    f.edtAutorizacao->setText(QStringLiteral("123456"));
    f.edtValor->SetValor(Currency(100));
    f.edtParcela->setText(QStringLiteral("3"));
    f.edtAdm->setText(QStringLiteral("1"));
    // Setting text moves no focus, so the exit handler is called by hand. It comes after date,
    // value and instalment count, which the split needs.
    f.edtAdmExit();
    ASSERT_EQ(f.grid->RowCount(), 4);
    // Columns 0 and 1 are skipped; the rest are gross, fee and net. 100 over 3 gives 33.33 twice,
    // and the last instalment takes the spare cent as 33.34.
    EXPECT_EQ(f.grid->Linha(1).mid(2), (QStringList{QStringLiteral("33,33"), QStringLiteral("1,00"), QStringLiteral("32,33")}));
    EXPECT_EQ(f.grid->Linha(3).mid(2), (QStringList{QStringLiteral("33,34"), QStringLiteral("1,00"), QStringLiteral("32,34")}));
    // Cells takes the column first, then the row. Instalment 2 falls due after 2 x 30 days.
    EXPECT_EQ(f.grid->Cells(1, 2), QDate::currentDate().addDays(60).toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(f.TotalTaxa(), Currency(3));

    // one instalment edited alone: the sum no longer matches
    Dialogos::SetRoteiro([](QDialog &d) {
        // The cast is unchecked: this script expects the instalment editor to be the dialog that
        // opens.
        auto &i = static_cast<TFormFinancCtRegistroVendaRegI &>(d);
        i.edtValor->SetValor(Currency(40));
        i.btnSalvarClick();
    });
    f.grid->SetRow(1);
    f.btnF4Click();
    // The fee follows the edited value: 3% of 40 is 1.20. The sum is now 40 + 33.33 + 33.34 =
    // 106.67 against a declared 100.
    EXPECT_EQ(f.grid->Cells(3, 1), QStringLiteral("1,20"));
    EXPECT_EQ(Recusa([&] { f.ProcessarRelat(); }), QStringLiteral("Os valores declarados não conferem com valor total da transação."));
    // F5 drops the manual edit, so the totals match again and the date check can be reached.
    f.btnF5Click();
    f.edtData->SetData(QDate::currentDate().addDays(1));
    EXPECT_EQ(Recusa([&] { f.ProcessarRelat(); }), QStringLiteral("A data da transação não pode ser maior que data atual."));
    f.edtData->SetData(QDate::currentDate());
    f.ProcessarRelat();
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM icartao WHERE condicao = '1' AND posicao = 'F' AND admc = 1")), 3);
    EXPECT_EQ(Moeda(QStringLiteral("SELECT SUM(valor) FROM icartao")), Currency(100));
    // The join keeps all three instalments, so each one points to an existing receivable.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM receber r JOIN icartao i ON i.codreceber = r.codigo")), 3);
    EXPECT_TRUE(f.grid->Vazia());
}

TEST_F(FormulariosTest, ConsignmentPostsCsLinesAndShowsThemReadOnly)
{
    Cliente(10);
    Produto(100);
    Exec(QStringLiteral("UPDATE estoque SET un = 'KG' WHERE codigo = 100"));
    TFormAt_Consig f;
    // Tag -1 opens the form for a new consignment; the saved code, used further down, opens it for
    // viewing.
    f.SetTag(-1);
    f.show();
    f.edtResp->setText(QStringLiteral("10"));
    f.edtRespExit();
    f.edtCodProd->setText(QStringLiteral("100"));
    f.edtCodProdExit();
    f.edtQuant->SetValor(R(25000));
    f.edtUnitario->SetValor(Currency(10));
    // The subtotal is worked out on leaving the quantity, so the price has to be in place first:
    // 2.5 x 10 = 25.
    f.edtQuantExit();
    EXPECT_EQ(f.edtSubtotal->Valor(), Currency(25));
    f.btnIncluirItemClick();
    f.edtCodProd->setText(QStringLiteral("100"));
    f.edtCodProdExit();
    f.edtQuant->SetValor(Currency(1));
    // A product may appear once per consignment. The refused line adds nothing, so the saved value
    // stays 25.
    EXPECT_EQ(Recusa([&] { f.btnIncluirItemClick(); }), QStringLiteral("Item já informado."));
    f.btnF7Click();
    const int codigo = Int(QStringLiteral("SELECT codigo FROM at_consig"));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valor FROM at_consig")), Currency(25));
    // The ledger entry is negative because the goods leave the store. The process number is bound
    // as text.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT SUM(quant) FROM razaloja WHERE movto = 'CS' AND processo = :p"),
                    {{QStringLiteral("p"), QString::number(codigo)}}),
              R(-25000));

    TFormAt_Consig v;
    v.SetTag(codigo);
    v.show();
    ASSERT_EQ(v.grid()->RowCount(), 2);
    EXPECT_EQ(v.grid()->Cells(3, 1), QStringLiteral("2,500"));
    EXPECT_FALSE(v.pnlCabecalho->isEnabled());
}

TEST_F(FormulariosTest, ItemAgeCountsWholeYears)
{
    const QDate hoje(2024, 5, 10);
    // One day short of the third anniversary still counts 2; the anniversary itself counts 3. Less
    // than a full year, or a null date, gives an empty text.
    EXPECT_EQ(TextoIdadeItemSe(QDate(2021, 5, 11), hoje), QStringLiteral("Idade: 2"));
    EXPECT_EQ(TextoIdadeItemSe(QDate(2021, 5, 10), hoje), QStringLiteral("Idade: 3"));
    EXPECT_EQ(TextoIdadeItemSe(QDate(2024, 1, 1), hoje), QString());
    EXPECT_EQ(TextoIdadeItemSe(QDate(), hoje), QString());
}

TEST_F(FormulariosTest, ServiceEmployeesOneOutsideTheServiceOrderModeAndLockedOnceStarted)
{
    Produto(300);
    Vendedor(1);
    Vendedor(2);
    const int k = Item(300, Currency(1), Currency(50));
    {
        TFormVendaItem_Funcionario f;
        f.SetId(k);
        f.show();
        f.edtFunario->setText(QStringLiteral("1"));
        f.btnOKClick();
        f.edtFunario->setText(QStringLiteral("2"));
        // Employee 2 is a different person, yet is refused: outside the service order mode the
        // line takes a single employee.
        EXPECT_EQ(Recusa([&] { f.btnOKClick(); }), QStringLiteral("Funcionário já informado."));
        // F7 hands the list to the sale line, where the checks below look for it.
        f.processaF7();
    }
    ASSERT_EQ(ve_Venda().itens[k].funcionarios.size(), 1);
    EXPECT_EQ(ve_Venda().itens[k].funcionarios[0].nome, QStringLiteral("VENDEDOR 1"));

    // The started service is found by sale code and line seq, so the sale needs the same code as
    // the inserted row.
    ve_Venda().codigo = 77;
    Exec(QStringLiteral("INSERT INTO davpre_if (codigo, seq, funario, dtinifracao) VALUES (77, :s, 1, :d)"),
         {{QStringLiteral("s"), ve_Venda().itens[k].seq}, {QStringLiteral("d"), QDateTime::currentDateTime()}});
    TFormVendaItem_Funcionario f;
    f.SetId(k);
    f.show();
    f.grid()->SetRow(1);
    EXPECT_EQ(Recusa([&] { f.btnF3Click(); }), QStringLiteral("Não é possível editar um serviço iniciado."));
    // The same open form accepts the removal once the row is gone, so the start is looked up at
    // the click and not remembered from show().
    Exec(QStringLiteral("DELETE FROM davpre_if"));
    mensagens.respostas = {true};
    f.btnF3Click();
    f.processaF7();
    EXPECT_TRUE(ve_Venda().itens[k].funcionarios.isEmpty());
}

TEST_F(FormulariosTest, InsufficientStockApplyDropAndFinish)
{
    // With this setting the balance takes in both stock columns: 4 + 3 = 7.
    Config(QStringLiteral("EST_ESTOQUEDEPOSITO"), QStringLiteral("TRUE"));
    Produto(100);
    Produto(200);
    Produto(300);
    // Type 09 makes this product a service, so its 9 units without stock raise no shortage.
    Exec(QStringLiteral("UPDATE estoque SET tipo = '09' WHERE codigo = 300"));
    Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, grade, cor, qtl, qtd) VALUES (100, 1, 0, 0, 4, 3)"));
    ve_Venda().cliente.codigo = 10;
    const int a = Item(100, Currency(10), Currency(5));
    Item(200, Currency(2), Currency(5));
    Item(300, Currency(9), Currency(5));
    ve_AtualizaTotais();
    Supervisor();
    TFormFuncoesVnd2_ChecaLiberacaoItensFinal f(true, true);
    f.show();
    ASSERT_EQ(f.Linhas(), 2);   // the service is never listed
    EXPECT_EQ(f.grid()->Cells(7, 1), QStringLiteral("7,000"));
    // Finishing is refused until something has been done about the listed lines.
    EXPECT_EQ(Recusa([&] { f.btnFinalizarClick(); }), QStringLiteral("Nenhuma ação foi executada."));
    f.grid()->SetRow(1);
    mensagens.respostas = {true};
    // Cuts the line to the available balance, 10 down to 7, which makes its total 7 x 5 = 35 once
    // finished.
    f.btnAplicarSaldoClick();
    EXPECT_EQ(f.grid()->Cells(8, 1), QStringLiteral("Sim"));
    f.grid()->SetRow(2);
    mensagens.respostas = {true};
    f.btnF3Click();
    f.btnFinalizarClick();
    EXPECT_TRUE(ItensAlteradosLiberacao);
    EXPECT_EQ(ve_Venda().itens[a].quant, Currency(7));
    EXPECT_EQ(ve_Venda().itens[a].total, Currency(35));
    // Product 200 was added right after product 100, hence a + 1. The dropped line stays in the
    // list, marked as cancelled.
    EXPECT_TRUE(ve_Venda().itens[a + 1].cancelado);
    EXPECT_EQ(ve_Venda().itens[a].codSup, 7);
}

TEST_F(FormulariosTest, ExtraSalespeopleListIsReplaced)
{
    Cliente(10);
    Vendedor(1);
    Vendedor(2);
    Vendedor(3);
    Exec(QStringLiteral("INSERT INTO at_funario_vendoradicafv (codvendor, codcliente) VALUES (3, 10)"));
    VendorPrincipalAFV = 1;
    TFormAT_VendorAdicAFV f;
    f.SetTag(10);
    f.FormShow();
    EXPECT_EQ(f.grid->Cells(0, 1), QStringLiteral("3"));
    f.edtVendor->setText(QStringLiteral("1"));   // the main one is not offered
    // Checks that a refusal is raised without fixing its wording.
    EXPECT_EQ(Recusa([&] { f.btnIncluirClick(); }).isEmpty(), false);
    f.edtVendor->setText(QStringLiteral("2"));
    f.btnIncluirClick();
    f.edtVendor->setText(QStringLiteral("2"));
    // The duplicate is reported as a message and not raised as a refusal, so the call returns
    // normally.
    f.btnIncluirClick();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Registro já lançado."));
    f.grid->SetRow(1);
    mensagens.respostas = {true};
    f.btnF3Click();
    // The removal reaches the table at once, while salesperson 2 waits in the grid until
    // ProcessarRelat.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_funario_vendoradicafv")), 0);
    f.ProcessarRelat();
    EXPECT_EQ(Txt(QStringLiteral("SELECT CAST(codvendor AS VARCHAR(6)) || '/' || CAST(codcliente AS VARCHAR(6)) FROM "
                                 "at_funario_vendoradicafv")),
              QStringLiteral("2/10"));
    // This is a global, so it is put back for the tests that follow.
    VendorPrincipalAFV = 0;
}

TEST_F(FormulariosTest, ServiceItemRegistersSizeAndRequiredPlate)
{
    Exec(QStringLiteral("INSERT INTO itemsetipo (codigo, nome, tamanho) VALUES (1, 'SEDAN', 'M'), (2, 'OUTRO', 'X')"));
    RegistraModelosDoFrame(dados());
    TFormRegItemSeTipo t;
    t.show();
    ASSERT_TRUE(t.CarregaRegistro(1));
    EXPECT_EQ(t.edtTAMANHO->currentText(), QStringLiteral("Médio"));
    ASSERT_TRUE(t.CarregaRegistro(2));
    // A size code outside the list leaves the combo without a selection instead of keeping the
    // previous record's.
    EXPECT_EQ(t.edtTAMANHO->currentIndex(), -1);

    // Mode 1 titles the form as cars and makes the plate mandatory; the next test uses mode 2,
    // where neither plate nor owner is needed.
    Config(QStringLiteral("ServCtrl"), QStringLiteral("1"));
    Config(QStringLiteral("OsVincularModeloCadastro"), QStringLiteral("TRUE"));
    Cliente(10);
    TFormRegItemSe v;
    v.show();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Automóveis"));
    v.mF5Click();
    EXPECT_EQ(v.edtCODFIL->text(), QStringLiteral("1"));
    v.edtCODITEMSETIPO->setText(QStringLiteral("1"));
    // Leaving the type code copies the type's name into the model, which is why SEDAN is saved
    // without being typed.
    v.edtCODITEMSETIPOExit();
    v.edtPESSOA->setText(QStringLiteral("10"));
    EXPECT_EQ(Recusa([&] { v.mF7Click(); }), QStringLiteral("A placa é obrigatória!"));
    v.edtPLACA->setText(QStringLiteral("ABC-1234"));
    mensagens.respostas = {true};
    v.mF7Click();
    EXPECT_EQ(Txt(QStringLiteral("SELECT modelo || '|' || placa FROM itemse")), QStringLiteral("SEDAN|ABC-1234"));
}

TEST_F(FormulariosTest, ObjectWithoutOwnerIsSaved)
{
    RegistraModelosDoFrame(dados());
    Config(QStringLiteral("ServCtrl"), QStringLiteral("2"));
    TFormRegItemSe v;
    v.show();
    v.mF5Click();
    v.edtMODELO->setText(QStringLiteral("REX"));
    mensagens.respostas = {true};
    v.mF7Click();
    // The missing owner is stored as NULL. COALESCE is needed because joining text with NULL would
    // make the whole result NULL.
    EXPECT_EQ(Txt(QStringLiteral("SELECT modelo || '|' || COALESCE(pessoa, -1) FROM itemse")), QStringLiteral("REX|-1"));
}
