// The quotation entry driven by its controls: line arithmetic, the plan's
// limits, a change of plan, removing lines, saving and loading again.
#include "../VendaTest.h"
#include "common/Povoado.h"

#include "sales/documento/Venda.h"
#include "sales/pedidos/UnitAt_OrcPedLancto.h"

#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/controls/Grade.h"
#include "frame/datareports/FormRelat.h"
#include "frame/db/Sql.h"
#include "frame/forms/Dialogos.h"
#include "frame/lookup/ModelosFrame.h"
#include "stock/pesquisa/FuncoesEstPesquisa.h"
#include "stock/posting/Coletor.h"
#include "stock/posting/Pesquisa.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
using F = TFormAt_OrcPedLancto;
} // namespace

// Drives the real form against a seeded database: the helpers type into a control and then call
// its exit handler by hand, since setting a value in code moves no focus. A form gets its tag
// before it is shown, -1 for a new quotation or a saved code to load one. Lines go through the
// product, quantity and include handlers into the grid, F7 writes them, and the tests then read
// the tables or open a second form on the code. Output and text prompts go through global hooks,
// which TearDown clears.
class OrcamentoTest : public Povoado<VendaTest>
{
protected:
    // The tests name these rows by number and their expected totals rest on the prices 10,00 and
    // 4,00. A test that needs another price or limit updates the row itself.
    void Povoa() override
    {
        RegistraModelosDoFrame(dados());
        RegistraPesquisaEstoque();
        Produto(1, QStringLiteral("CANETA"), Currency(10));
        Produto(2, QStringLiteral("LAPIS"), Currency(4));
        Exec(QStringLiteral("INSERT INTO cliente (codigo, nome, posicao, tpcad) VALUES (3, 'JOAO', 'L', 'C')"));
        Exec(QStringLiteral("INSERT INTO at_funario (codigo, nome) VALUES (5, 'PEDRO')"));
        // plan 7 allows 20 % off, plan 8 no discount at all
        Exec(QStringLiteral("INSERT INTO at_planove (codigo, nome, modalidade, descmaxp, descmaxi, descacresi, nparcelas) "
                            "VALUES (7, 'VINTE', 'V', 20, 20, 0, 1), (8, 'SEM DESCONTO', 'V', 0, 0, 0, 1)"));
        // Reports are counted instead of printed. The lambda holds this, so it must not outlive
        // the fixture.
        TFormRelat::DefineSaida([this](const RelDocumento &, bool, const QString &) { ++impressos; });
    }
    void TearDown() override
    {
        // The collected messages are printed when a check has failed, so that an unexpected
        // message can be read beside the failure.
        if (HasFailure()) fprintf(stderr, "MSGS: %s\n", qPrintable(mensagens.textos().join(QStringLiteral(" | "))));
        TFormRelat::DefineSaida({});
        Dialogos::SetEntradaTexto({});
        SetFabricaDialogoPesquisa(nullptr);
        VendaTest::TearDown();
    }
    // Fills the customer, the employee and then the plan. The default plan 7 leaves room for
    // discounts up to 20 %.
    void cabecalho(F &f, const char *plano = "7")
    {
        f.edtResp->setText(QStringLiteral("3"));
        f.edtRespExit();
        f.edtFunario->setText(QStringLiteral("5"));
        f.edtFunarioExit();
        plano_(f, plano);
    }
    // Kept apart from cabecalho so that a test can change the plan on a form that already has
    // lines; the reaction to the change comes from the exit handler.
    void plano_(F &f, const char *plano)
    {
        f.edtPlanove->setText(QString::fromLatin1(plano));
        f.edtPlanoveExit();
    }
    // A negative ajuste is a discount and a positive one a surcharge. The product's exit handler
    // runs before quantity and adjustment are filled in, in the order a person would go through
    // the fields.
    void linha(F &f, int produto, Currency q, Currency ajuste = Currency(0), bool percentual = false)
    {
        f.edtCodProd->setText(QString::number(produto));
        f.edtCodProdExit();
        f.edtQuantProd->SetValor(q);
        // Index 1 reads the adjustment as a percentage, index 0 as an amount: -10 at index 1 takes
        // 10,00 off 100,00, while -3 at index 0 takes 3,00 off 30,00.
        f.boxDescAcresItem->setCurrentIndex(percentual ? 1 : 0);
        f.edtDescAcresItem->SetValor(ajuste);
        f.edtQuantProdExit();
        f.btnIncluirClick();
    }
    // Row 0 holds the headings, so the first line of the quotation is row 1.
    QString cel(F &f, int col, int lin = 1) { return f.grid()->Cells(col, lin); }

    int impressos = 0;
};

// The amounts build on one another: 10 × 10,00 less 10 % is 90,00, then 5 × 4,00 less 2,00 is
// 18,00, together 108,00, and 10 % off the whole leaves 97,20.
TEST_F(OrcamentoTest, LinhaComPercentualEDocumentoDentroDoPlano)
{
    F f;
    f.SetTag(-1);
    f.show();
    cabecalho(f);
    EXPECT_EQ(f.lblDisponibilidade->text(), QStringLiteral("A V  |  Desc.Máx.: 20,00%"));
    linha(f, 1, Currency(10), Currency(-10), true);
    EXPECT_EQ(cel(f, F::cSubtotal), QStringLiteral("90,00"));
    EXPECT_EQ(cel(f, F::cBruto), QStringLiteral("100,00"));
    EXPECT_EQ(cel(f, F::cUnitLiq), QStringLiteral("9,00"));
    EXPECT_EQ(cel(f, F::cDescAcres), QStringLiteral("-10,00 [10,00%]"));
    EXPECT_EQ(f.TotalItens(), Currency(90));
    // a typed price away from the list price turns into a value adjustment
    f.edtCodProd->setText(QStringLiteral("2"));
    f.edtCodProdExit();
    f.edtQuantProd->SetValor(Currency(5));
    // 3,60 against the list price of 4,00 over 5 units is 5 × -0,40 = -2,00. The price field
    // returns to 4,00 and the difference moves into the adjustment.
    f.edtPrecoProd->SetValor(C(3.6));
    f.edtQuantProdExit();
    EXPECT_EQ(f.edtPrecoProd->Valor(), Currency(4));
    EXPECT_EQ(f.edtDescAcresItem->Valor(), Currency(-2));
    f.btnIncluirClick();
    EXPECT_EQ(f.TotalItens(), Currency(108));

    // 25 % off the whole is beyond the plan's 20 %; 10 % passes
    f.boxDescAcres->setCurrentIndex(1);
    // 25 % of 108,00 would be 27,00, while the plan's 20 % stops at 21,60.
    f.edtDescAcres->SetValor(Currency(-25));
    EXPECT_EQ(Recusa([&] { f.edtDescAcresExit(); }), QStringLiteral("Desconto informado ultrapassa o permitido para o plano informado."));
    f.edtDescAcres->SetValor(Currency(-10));
    f.edtDescAcresExit();
    EXPECT_EQ(f.TotalFinal(), C(97.2));

    // F7 saves, prints once and clears the form, so the code has to be taken from CodigoSalvo
    // afterwards.
    f.btnF7Click();
    const int c = f.CodigoSalvo();
    ASSERT_GT(c, 0);
    EXPECT_EQ(impressos, 1);
    EXPECT_EQ(Moeda(QStringLiteral("SELECT total FROM at_orcped WHERE codigo = %1").arg(c)), C(97.2));
    // The table keeps the discount as an amount: the 10 % typed is stored as -10,80.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT descacres FROM at_orcped WHERE codigo = %1").arg(c)), C(-10.8));
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM at_orcped WHERE codigo = %1").arg(c)), QStringLiteral("A"));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT descacres FROM at_orcpedi WHERE codigo = %1 AND seq = 1").arg(c)), Currency(-10));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_orcpedi WHERE codigo = %1").arg(c)), 2);
    // a new quotation starts over
    EXPECT_TRUE(f.grid()->Vazia());
}

// With both limits at 0 even 1,00 off is refused, on the line at inclusion and on the whole at the
// field's exit. Surcharges pass: 2 × 10,00 + 3,00 is 23,00, and 2,00 more makes 25,00.
TEST_F(OrcamentoTest, PlanoSemDescontoRecusaDescontoMasNaoAcrescimo)
{
    F f;
    f.SetTag(-1);
    f.show();
    cabecalho(f, "8");
    f.edtCodProd->setText(QStringLiteral("1"));
    f.edtCodProdExit();
    f.edtQuantProd->SetValor(Currency(2));
    f.edtDescAcresItem->SetValor(Currency(-1));
    EXPECT_EQ(Recusa([&] { f.btnIncluirClick(); }), QStringLiteral("Desconto atribuído em item ultrapassa o permitido."));
    // linha fills all the entry fields again, so the refused -1 does not linger. A total of 23,00
    // also shows that the refused line never reached the grid.
    linha(f, 1, Currency(2), Currency(3));
    EXPECT_EQ(f.TotalItens(), Currency(23));
    f.edtDescAcres->SetValor(Currency(-1));
    EXPECT_EQ(Recusa([&] { f.edtDescAcresExit(); }), QStringLiteral("Desconto informado ultrapassa o permitido para o plano informado."));
    f.edtDescAcres->SetValor(Currency(2));
    f.edtDescAcresExit();
    EXPECT_EQ(f.TotalFinal(), Currency(25));
}

// The line keeps its ratio, not its amount: 27,00 / 30,00 is 0,9, so at the new price 3 × 20,00 =
// 60,00 becomes 54,00. The discount on the whole is dropped.
TEST_F(OrcamentoTest, MudancaDePlanoTiraODescontoEMantemAProporcaoAteARecarga)
{
    F f;
    f.SetTag(-1);
    f.show();
    cabecalho(f);
    linha(f, 1, Currency(3), Currency(-3));   // 27,00 of 30,00: ratio 0,9
    f.edtDescAcres->SetValor(Currency(-1));
    f.edtDescAcresExit();
    // The price changes in the table while the form is open, so the grid can show 20,00 only if
    // the change of plan reads it again.
    Exec(QStringLiteral("UPDATE estoque SET venda = 20 WHERE codigo = 1"));
    Exec(QStringLiteral("UPDATE at_planove SET descmaxi = 15 WHERE codigo = 8"));
    // With descmaxp still at 0, F7 would refuse the 10 % that the line carries over.
    Exec(QStringLiteral("UPDATE at_planove SET descmaxp = 20 WHERE codigo = 8"));
    // Cleared here because the next check compares the whole list of messages.
    mensagens.limpa();
    plano_(f, "8");
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Com a mudança do Plano de Venda, o desconto/acréscimo foi retirado.")});
    EXPECT_TRUE(f.edtDescAcres->Valor().isZero());
    EXPECT_EQ(cel(f, F::cUnitario), QStringLiteral("20,00"));
    EXPECT_EQ(cel(f, F::cBruto), QStringLiteral("60,00"));
    EXPECT_EQ(cel(f, F::cSubtotal), QStringLiteral("54,00"));
    EXPECT_EQ(f.TotalFinal(), Currency(54));

    f.btnF7Click();
    const int c = f.CodigoSalvo();
    // A second form reads the quotation back from the tables, so nothing left in the first one can
    // hide a value that was not saved.
    F g;
    g.SetTag(c);
    g.show();
    EXPECT_EQ(g.TotalItens(), Currency(54));
    EXPECT_EQ(g.TotalFinal(), Currency(54));
    EXPECT_EQ(g.grid()->Cells(F::cSubtotal, 1), QStringLiteral("54,00"));
    // The loaded code is shown with a blank after it, and the comparison is exact.
    EXPECT_EQ(g.edtCodigo->text(), QString::number(c) + QStringLiteral(" "));
    EXPECT_TRUE(g.Controle(QStringLiteral("btnF7"))->isVisibleTo(&g));
    // a closed quotation opens read-only
    Exec(QStringLiteral("UPDATE at_orcped SET posicao = 'F' WHERE codigo = %1").arg(c));
    F h;
    h.SetTag(c);
    h.show();
    EXPECT_FALSE(h.Controle(QStringLiteral("btnF7"))->isVisibleTo(&h));
    EXPECT_FALSE(h.btnIncluir->isEnabled());
}

// Two packages of 12 are 24 base units. 100,00 / 12 rounds to 8,33 and 24 × 8,33 is 199,92, so the
// missing 0,08 is stored as the line's adjustment.
TEST_F(OrcamentoTest, FatorDoCodigoDeBarrasGuardaPrecoPorUnidadeBaseComADiferenca)
{
    F f;
    f.SetTag(-1);
    f.show();
    cabecalho(f);
    // one package of 12 at 100,00, as the barcode look-up leaves it
    f.grid()->Adicionar({QStringLiteral("1"), QStringLiteral("7890000000012"), QStringLiteral("CANETA CX"), QStringLiteral("CX"),
                         QStringLiteral("2"), QStringLiteral("100,00"), QStringLiteral("0,00"), QStringLiteral("100,00"),
                         QStringLiteral("200,00"), QStringLiteral("200,00"), QStringLiteral("12"), QStringLiteral("A"), QString()});
    // The row went straight into the grid, past btnIncluirClick, so the totals must be brought up
    // to date before the save.
    f.AtuTot();
    f.btnF7Click();
    const int c = f.CodigoSalvo();
    const QString w = QStringLiteral(" FROM at_orcpedi WHERE codigo = %1").arg(c);
    EXPECT_EQ(Moeda(QStringLiteral("SELECT quant") + w), Currency(24));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT unitario") + w), C(8.33));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT descacres") + w), C(0.08));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT fatorean") + w), Currency(12));
    // 24 × 8,33 + 0,08 is the 200,00 of the line
    F g;
    g.SetTag(c);
    g.show();
    EXPECT_EQ(g.TotalItens(), Currency(200));
}

// The quantity that decides the price is the sum over the product's lines: 3 + 2 reaches 5 and
// reprices the line already there. A removal lowers the sum again, but an answer of no must leave
// the prices alone.
TEST_F(OrcamentoTest, RemocaoPedeMotivoEReprecaSoQuandoRemove)
{
    Config(QStringLiteral("ECFPRECODIFERENCIADO"), QStringLiteral("TRUE"));
    // from 5 units product 1 costs 9,00
    Exec(QStringLiteral("INSERT INTO est_precoporquant (codprod, quant, valor, percdesc) VALUES (1, 5, 9, 0)"));
    F f;
    f.SetTag(-1);
    f.show();
    cabecalho(f);
    linha(f, 1, Currency(3));
    linha(f, 1, Currency(2));   // together 5: both lines at 9,00
    EXPECT_EQ(cel(f, F::cSubtotal, 1), QStringLiteral("27,00"));
    EXPECT_EQ(cel(f, F::cSubtotal, 2), QStringLiteral("18,00"));

    // No line has been picked with a click yet, so F3 is refused before it asks anything.
    EXPECT_EQ(Recusa([&] { f.btnF3Click(); }), QStringLiteral("Processo não autorizado"));
    f.grid()->SetRow(2);
    f.gridClick();
    // The answer is queued before the click that asks the question.
    mensagens.respostas = {false};
    f.btnF3Click();
    EXPECT_EQ(cel(f, F::cSubtotal, 1), QStringLiteral("27,00"));
    EXPECT_FALSE(f.grid2()->isVisibleTo(&f));

    QStringList pedidos;
    // 71 characters is one over the limit, so the first reason is rejected and the second prompt
    // takes the next text.
    QStringList motivos = {QString(71, QLatin1Char('X')), QStringLiteral("CLIENTE DESISTIU")};
    Dialogos::SetEntradaTexto([&](const QString &, const QString &rotulo, QString &valor) {
        pedidos << rotulo;
        valor = motivos.takeFirst();
        return true;
    });
    mensagens.respostas = {true};
    f.btnF3Click();
    EXPECT_EQ(pedidos, (QStringList{QStringLiteral(" Informe o motivo do cancelamento "),
                                    QStringLiteral(" Informe novamente o motivo do cancelamento ")}));
    EXPECT_TRUE(mensagens.textos().contains(QStringLiteral("Caracteres do motivo excedido. Máximo: 70 Caracteres.")));
    EXPECT_EQ(cel(f, F::cSubtotal, 1), QStringLiteral("30,00"));   // 3 units alone: list price again
    EXPECT_EQ(f.grid2()->Cells(F::cMotivo, 1), QStringLiteral("CLIENTE DESISTIU"));
    EXPECT_EQ(f.grid2()->Cells(F::cStatus, 1), QStringLiteral("C"));
    EXPECT_TRUE(f.grid2()->isVisibleTo(&f));

    f.btnF7Click();
    const int c = f.CodigoSalvo();
    // Cancelled and active lines are numbered separately. Both are seq 1 here, so seq without
    // posicao does not identify a line.
    EXPECT_EQ(Int(QStringLiteral("SELECT seq FROM at_orcpedi WHERE codigo = %1 AND posicao = 'C'").arg(c)), 1);
    EXPECT_EQ(Txt(QStringLiteral("SELECT motivo FROM at_orcpedi WHERE codigo = %1 AND posicao = 'C'").arg(c)),
              QStringLiteral("CLIENTE DESISTIU"));
    EXPECT_EQ(Int(QStringLiteral("SELECT seq FROM at_orcpedi WHERE codigo = %1 AND posicao = 'A'").arg(c)), 1);
}

// With this setting on, a product already in the grid is refused; the removal test above enters
// product 1 twice without it.
TEST_F(OrcamentoTest, ItemDuplicadoEFinalizacaoForaDoPlano)
{
    Config(QStringLiteral("AtPedItemDuplicadoGrid"), QStringLiteral("TRUE"));
    F f;
    f.SetTag(-1);
    f.show();
    cabecalho(f);
    linha(f, 1, Currency(2), Currency(-2));
    f.edtCodProd->setText(QStringLiteral("1"));
    f.edtCodProdExit();
    f.edtQuantProd->SetValor(Currency(1));
    EXPECT_EQ(Recusa([&] { f.btnIncluirClick(); }), QStringLiteral("Item já lançado."));
    // the plan without discount refuses the line's discount at F7
    Exec(QStringLiteral("UPDATE at_planove SET descmaxi = 20 WHERE codigo = 8"));
    // Changing the plan goes through although the line carries 10 % off; the limit is enforced at
    // the save. descmaxi is raised to 20 but descmaxp stays at 0.
    plano_(f, "8");
    EXPECT_EQ(Recusa([&] { f.btnF7Click(); }), QStringLiteral("Descontos em item acima do permitido."));
    // The refusal comes before anything is written.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_orcped")), 0);
}

// "Importar de Coletor de Dados.": the lines typed so far give way to one
// line per code the collector read; a code no product has is listed and,
// once the person agrees, left out.
TEST_F(OrcamentoTest, ColetorDeDadosTrocaAsLinhasPelasLidas)
{
    const QString arquivo = pasta() + QStringLiteral("/coletor.txt");
    {
        // The inner block closes the file, so its contents are on disk before the form reads it.
        QFile a(arquivo);
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        // A row is code, quantity. The unknown 999 stands in the middle, so the row after it must
        // still be read.
        a.write("1,3\r\n999,1\r\n2,2\r\n");
    }
    Dialogos::SetSeletorArquivo([&](const QString &, const QString &, const QString &) { return arquivo; });
    QStringList mostrados;
    SetAbreArquivoTexto([&](const QString &caminho) { mostrados << caminho; });
    F f;
    f.SetTag(-1);
    f.show();
    cabecalho(f);
    linha(f, 2, Currency(9));
    mensagens.respostas = {true};   // go on without the code not found
    f.ToolButton1Click();
    // TearDown above does not clear these two hooks, and they refer to locals of this test. They
    // are reset ahead of the ASSERT, which would leave the test early.
    Dialogos::SetSeletorArquivo({});
    SetAbreArquivoTexto({});
    // The headings plus two lines. The 9 units of product 2 typed earlier are gone; it comes back
    // with the 2 that the file gives.
    ASSERT_EQ(f.grid()->RowCount(), 3);
    EXPECT_EQ(cel(f, F::cCodigo, 1).toInt(), 1);
    EXPECT_EQ(StrToCurr2(cel(f, F::cQuant, 1)), Currency(3));
    EXPECT_EQ(cel(f, F::cCodigo, 2).toInt(), 2);
    EXPECT_EQ(StrToCurr2(cel(f, F::cQuant, 2)), Currency(2));
    EXPECT_EQ(mostrados, QStringList{est_ArquivoItensNaoEncontrados()});
}
