/*
 * Drives the price table screen and the two functions beneath it, which load the selected products
 * and save the new prices. The fixture seeds plans, products and table prices. A test then names a
 * base and a target plan, loads the rows, works out or types results and saves, or leaves by
 * closing. Search windows and dialogs are answered by one shared script, so it has to be set
 * before the call that opens them. The results are checked both in the grid and in the database.
 */
#include "EstoqueTest.h"
#include "common/Povoado.h"

#include "stock/posting/PrecificacaoTabela.h"
#include "stock/precificacao/UnitEstPrecificacaoTabela.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/forms/Dialogos.h"
#include "frame/lookup/Browser.h"
#include "frame/lookup/ModelosFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class PrecificacaoTabelaTest : public Povoado<EstoqueTest>
{
protected:
    // Plan 1 prices products 1 and 2 below or away from their register prices (9,99 against 10,
    // 12,34 against 20), so a test can tell which source was read. Plan 2 has no rows and a 5 %
    // increase, which leaves it to the register price.
    void Povoa() override
    {
        RegistraModelosDoFrame(dados());
        Config(QStringLiteral("AtTabPreco"), QStringLiteral("TRUE"));
        Exec("INSERT INTO at_planove (codigo, nome, modalidade, descacresi) VALUES (1, 'VAREJO', 'V', 0), (2, 'ATACADO', 'V', 5)");
        Produto(1, "ARROZ", "00", "UN", c("5"), c("10"));
        Produto(2, "FEIJAO", "00", "UN", c("5"), c("20"));
        Produto(3, "MILHO", "00", "UN", c("5"), c("30"));
        Exec("UPDATE estoque SET situacao = 'I' WHERE codigo = 3");
        Exec("INSERT INTO at_preco (codprod, planove, venda) VALUES (1, 1, 9.99), (2, 1, 12.34)");
    }
    void TearDown() override
    {
        // The script is shared by the whole program, so it is dropped here or it would go on
        // answering dialogs in the next test.
        Dialogos::SetRoteiro(nullptr);
        EstoqueTest::TearDown();
    }

    // the whole register chosen in the frame's search window
    void escolheTudo()
    {
        // The script is handed whatever dialog opens; the pointer cast gives null for other kinds,
        // which are then left unanswered.
        Dialogos::SetRoteiro([](QDialog &d) {
            if (auto *b = dynamic_cast<TFormBrowser *>(&d)) b->Escolhe();
        });
    }
    void planos(TFormEstPrecificacaoTabela &f, const char *base, const char *alvo)
    {
        // Setting the text from code does not make the field lose focus, so the exit handlers are
        // called by hand. Both plans must be in place before the products are selected.
        f.show();
        f.edtPlano1->setText(QString::fromLatin1(base));
        f.edtPlano1Exit();
        f.edtPlano2->setText(QString::fromLatin1(alvo));
        f.edtPlano2Exit();
    }
};

}  // namespace

TEST_F(PrecificacaoTabelaTest, SelecaoPeloPlanoBaseEPercentualNaMesmaTabela)
{
    escolheTudo();
    TFormEstPrecificacaoTabela f;
    planos(f, "1", "1");
    EXPECT_EQ(f.edtNomePlano1->text().trimmed(), "VAREJO");
    f.btnSelectItemClick();
    tGrade &g = *f.grid;
    // Row 0 holds the titles, so three rows mean two products.
    ASSERT_EQ(g.RowCount(), 3);   // the inactive product is left out
    EXPECT_EQ(g.Linha(1).mid(0, 7), QStringList({"1", "ARROZ", "UN", "", "9,99", "0,00", "Sim"}));
    EXPECT_EQ(g.Cells(TFormEstPrecificacaoTabela::cVenda, 2), "12,34");
    // In the second stage the plans and the selection button are locked, so the loaded rows keep
    // belonging to the plans they were read for.
    EXPECT_TRUE(f.SegundaEtapa());
    EXPECT_FALSE(f.edtPlano1->isEnabled());
    EXPECT_FALSE(f.btnSelectItem->isVisibleTo(&f));

    // 10 %: 9,99 + 1,00 and 12,34 + 1,23, the increase to the cent
    f.edtAplic->SetValor(c("10"));
    f.btnAplicClick();
    EXPECT_EQ(g.Cells(TFormEstPrecificacaoTabela::cResultado, 1), "10,99");
    EXPECT_EQ(g.Cells(TFormEstPrecificacaoTabela::cResultado, 2), "13,57");
    f.btnOkClick();
    EXPECT_EQ(Moeda("SELECT venda FROM at_preco WHERE codprod = 1 AND planove = 1"), c("10.99"));
    EXPECT_EQ(Moeda("SELECT venda FROM at_preco WHERE codprod = 2 AND planove = 1"), c("13.57"));
    // Base and target are the same plan, so the two seeded rows are updated in place and no row is
    // added.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM at_preco"), 2);
    EXPECT_FALSE(f.SegundaEtapa());
    EXPECT_TRUE(f.grid->Vazia());
}

TEST_F(PrecificacaoTabelaTest, LinhaSemResultadoOuDesmarcadaNaoGravaENovaLinhaSoComPreco)
{
    escolheTudo();
    TFormEstPrecificacaoTabela f;
    // Plan 0 stands for the product register, on either side.
    planos(f, "0", "2");
    EXPECT_EQ(f.edtNomePlano1->text(), " Cadastro");
    f.btnSelectItemClick();
    tGrade &g = *f.grid;
    ASSERT_EQ(g.RowCount(), 3);
    EXPECT_EQ(g.Cells(TFormEstPrecificacaoTabela::cVenda, 1), "10,00");   // the register price
    // row 1 never computed; row 2 priced by hand, then its twin unticked
    g.SetRow(2);
    // Qt counts data rows from 0 while the grid's own numbering gives 0 to the titles, so this is
    // the same row 2.
    g.setCurrentCell(1, TFormEstPrecificacaoTabela::cVenda);
    // Replaces the search script before the price dialog opens. The reference cast throws if
    // another kind of dialog turns up, so a wrong window cannot pass unnoticed.
    Dialogos::SetRoteiro([](QDialog &d) {
        auto &m = dynamic_cast<TFormEstPrecificacaoTabelaManu &>(d);
        EXPECT_EQ(m.edtUnitario->Valor(), c("20"));
        m.edtUnitario->SetValor(c("21.50"));
        m.btnOkClick();
    });
    f.gridEnter();
    EXPECT_EQ(g.Cells(TFormEstPrecificacaoTabela::cResultado, 2), "21,50");
    f.btnOkClick();
    // Row 1 is ticked but its result is still zero, so it is skipped; the one row found is the
    // hand-priced product 2.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM at_preco WHERE planove = 2"), 1);
    EXPECT_EQ(Moeda("SELECT venda FROM at_preco WHERE codprod = 2 AND planove = 2"), c("21.50"));
    EXPECT_TRUE(Valor("SELECT promocv FROM at_preco WHERE codprod = 2 AND planove = 2").isNull());

    // unticked rows are left alone
    QList<LinhaPrecificacaoTabela> l{{1, c("11"), false}, {2, c("22"), true}};
    // The return value counts the rows written. Product 2 goes from 21,50 to 22 on its existing
    // row, so the plan still has one.
    EXPECT_EQ(SalvaPrecificacaoTabela(l, 2), 1);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM at_preco WHERE planove = 2"), 1);
    EXPECT_EQ(Moeda("SELECT venda FROM at_preco WHERE codprod = 2 AND planove = 2"), c("22"));
}

TEST_F(PrecificacaoTabelaTest, AlvoZeroGravaOCadastroComOLogEPlanoSemLinhaTomaOAcrescimo)
{
    // plan 2 has no price for product 1: the register price plus its 5 %
    const auto itens = CarregaItensPrecificacaoTabela(QStringLiteral("SELECT codigo, situacao FROM estoque ORDER BY codigo DESC"), {}, 2);
    // Product 3 comes back as inactive from the statement and is dropped.
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[0].codigo, 2);   // in the statement's order
    EXPECT_EQ(itens[1].venda, c("10.50"));

    // With target 0 the price goes to the product itself, and the change log keeps the old price
    // as text.
    EXPECT_EQ(SalvaPrecificacaoTabela({{1, c("10.50"), true}}, 0), 1);
    EXPECT_EQ(Moeda("SELECT venda FROM estoque WHERE codigo = 1"), c("10.50"));
    EXPECT_EQ(Valor("SELECT vant FROM logcad WHERE tabela = 'ESTOQUE' AND campo = 'VENDA' AND pk = '1'").toString(), "10,00");
    EXPECT_EQ(Int("SELECT COUNT(*) FROM at_preco WHERE planove = 0"), 0);
}

TEST_F(PrecificacaoTabelaTest, MaisDeCincoMilRecusaSemTocarNaGrade)
{
    escolheTudo();
    TFormEstPrecificacaoTabela f;
    planos(f, "1", "1");
    f.btnSelectItemClick();
    ASSERT_EQ(f.grid->RowCount(), 3);
    // Makes codes from 1 up to the given number, all marked active, to hit the limit without
    // creating thousands of products.
    const QString muitos = QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) "
                                          "SELECT x AS codigo, 'A' AS situacao FROM n");
    EXPECT_EQ(Recusa([&] { f.CarregaSelecao(muitos.arg(5001), {}); }),
              "A quantidade de registros selecionados torna-se inviável ao momento.");
    EXPECT_EQ(f.grid->RowCount(), 3);
    // The limit counts the rows selected, not the products found. Product 3 is inactive in the
    // register yet is loaded here, because the status is taken from the statement.
    EXPECT_EQ(CarregaItensPrecificacaoTabela(muitos.arg(5000), {}, 0).size(), 3);   // 5000 pass; of them only 1 to 3 exist
}

TEST_F(PrecificacaoTabelaTest, ExigeOsPlanosEBuscaNaoConfirmadaRecusa)
{
    TFormEstPrecificacaoTabela f;
    f.show();
    EXPECT_EQ(Recusa([&] { f.btnSelectItemClick(); }), "Favor informar o campo \"Plano Base\".");
    // A script that does nothing leaves the search window unconfirmed.
    Dialogos::SetRoteiro([](QDialog &) {});
    planos(f, "1", "0");
    EXPECT_EQ(Recusa([&] { f.btnSelectItemClick(); }), "Solicitação não confirmada.");
    EXPECT_FALSE(f.SegundaEtapa());
}

TEST_F(PrecificacaoTabelaTest, FecharNaSegundaEtapaVoltaAPrimeira)
{
    escolheTudo();
    TFormEstPrecificacaoTabela f;
    planos(f, "1", "1");
    f.btnSelectItemClick();
    // One answer is queued, for the question the first close asks; the second close happens in the
    // first stage and needs none.
    mensagens.respostas = {true};
    f.close();
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.SegundaEtapa());
    EXPECT_TRUE(f.grid->Vazia());
    f.close();
    EXPECT_FALSE(f.isVisible());
}
