// The composition screen (replace, undo, the register's hand-over) and the
// production order (save closed with its postings, reopen read-only).
#include "TelaEstoqueTest.h"
#include "common/Povoado.h"

#include "stock/posting/Producao.h"
#include "stock/producao/UnitProducaoIndustrial.h"
#include "stock/producao/UnitProducaoReg.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/forms/Dialogos.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// The tests call the screens' handlers directly, as the user's keys and buttons would, and check
// both what the screen shows and what the database holds afterwards. Two things they touch outlive
// a form: the dialog script and the list of items to produce. Cleanup therefore belongs to the
// fixture, not to each test.
class ProducaoTelasTest : public Povoado<TelaEstoqueTest>
{
protected:
    void Povoa() override
    {
        // The last argument is the cost that the composition screen later multiplies by recipe
        // quantities. The two finished products cost 0, while flour costs 4, eggs 1 and sugar 3.
        Produto(10, QStringLiteral("BOLO"), QStringLiteral("00"), QStringLiteral("UN"), Currency(0));
        Produto(20, QStringLiteral("PAO"), QStringLiteral("00"), QStringLiteral("UN"), Currency(0));
        Produto(11, QStringLiteral("FARINHA"), QStringLiteral("00"), QStringLiteral("KG"), Currency(4));
        Produto(12, QStringLiteral("OVOS"), QStringLiteral("00"), QStringLiteral("UN"), Currency(1));
        Produto(13, QStringLiteral("ACUCAR"), QStringLiteral("00"), QStringLiteral("KG"), Currency(3));
    }
    void TearDown() override
    {
        // A script may hold references to a test's local variables, so it has to be gone before
        // another dialog can run it. Both resets come before the base teardown.
        Dialogos::SetRoteiro({});
        itensAProduzir().clear();
        TelaEstoqueTest::TearDown();
    }
    // Setting text or a value from code does not stand for leaving the field, so the exit handlers
    // are called by hand, in the order a user would tab through. A refusal leaves btnIncluirClick
    // as EAbort and passes through this helper to the caller's EXPECT_THROW.
    void Material(TFormProducaoIndustrial &f, int codigo, int quant)
    {
        f.edtCodItem->setText(QString::number(codigo));
        f.SaiCodItem();
        f.edtQuantItem->SetValor(Currency(quant));
        f.SaiQuantItem();
        f.btnIncluirClick();
    }
};

TEST_F(ProducaoTelasTest, ComposicaoSubstituiDesfazEProdutoPreDefinido)
{
    {
        TFormProducaoIndustrial f;
        f.show();
        f.edtCodigo->setText(QStringLiteral("10"));
        f.SaiCodigo();
        f.btnAcessarClick();
        // A product without composition gives this message but does not stop the user: the screen
        // still moves on to the materials, so the first recipe can be typed in.
        EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Itens de composição não encontrado."));
        ASSERT_TRUE(f.EmMateriais());
        Material(f, 11, 2);
        Material(f, 12, 3);
        // Both refusals leave the list as it was. The cost check below still finds two materials,
        // with 12 at quantity 3.
        EXPECT_THROW(Material(f, 12, 1), EAbort);
        EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Item já informado."));
        EXPECT_THROW(Material(f, 10, 1), EAbort);
        EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Código de Matéria Prima não pode ser igual a código de Produto Acabado."));
        f.edtCustoOp->SetValor(Currency(5));
        f.SaiCustoOp();
        // 2 x 4 for flour plus 3 x 1 for eggs gives 11, and the operating cost of 5 brings the
        // total to 16.
        EXPECT_EQ(f.lblCustoMat->text(), QStringLiteral("11,00 "));
        EXPECT_EQ(f.lblCustoTotal->text(), QStringLiteral("16,00 "));
        f.edtRendimento->SetValor(Currency(4));
        f.btnF7Click();
        EXPECT_FALSE(f.EmMateriais());
    }
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM prodcad WHERE codigo = 10")), 2);
    // The yield is kept in estout, one value per product, apart from the prodcad rows that hold
    // one material each.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT rendprod FROM estout WHERE codigo = 10")), Currency(4));

    // the cost follows the materials' current cost; a line taken out is deleted on save
    Exec(QStringLiteral("UPDATE estoque SET custo = 6 WHERE codigo = 11"));
    {
        TFormProducaoIndustrial f;
        f.show();
        f.edtCodigo->setText(QStringLiteral("10"));
        f.btnAcessarClick();
        EXPECT_EQ(f.edtRendimento->Valor(), Currency(4));
        // Flour now costs 6, so 2 x 6 + 3 x 1 = 15. The total is worked out again when the
        // composition is opened, not read back from the last save.
        EXPECT_EQ(f.lblCustoMat->text(), QStringLiteral("15,00 "));
        ASSERT_TRUE(f.grid()->Locate(TFormProducaoIndustrial::ColCodigo, QStringLiteral("12")));
        // The answer must be queued before F3, which asks for confirmation and deletes the line
        // Locate has just made current.
        mensagens.respostas = {true};
        f.btnF3Click();
        Material(f, 13, 1);
        f.btnF7Click();
    }
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM prodcad WHERE codigo = 10 AND codmat IN (11, 13)")), 2);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM prodcad WHERE codmat = 12")), 0);

    {
        TFormProducaoIndustrial f;
        f.show();
        f.edtCodigo->setText(QStringLiteral("10"));
        f.btnAcessarClick();
        // Answering no must leave both rows in prodcad. The same button on the same open form then
        // gets a yes, which removes the composition and leaves the materials step.
        mensagens.respostas = {false};
        f.btnDesfazerClick();
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM prodcad")), 2);
        mensagens.respostas = {true};
        f.btnDesfazerClick();
        EXPECT_FALSE(f.EmMateriais());
    }
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM prodcad")), 0);
    // Undo also takes back the yield, which was 4 until here. Checking prodcad alone would not
    // show that.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT rendprod FROM estout WHERE codigo = 10")), Currency(0));

    // the register's button: a product without composition is not left on screen
    bool materiais = true;
    // Both variables start with values the assertions reject, so a dialog that never opened, and
    // so never ran the script, would fail the test. The cast to a reference throws if some other
    // dialog comes up.
    QString codigo = QStringLiteral("?");
    Dialogos::SetRoteiro([&](QDialog &d) {
        auto &f = dynamic_cast<TFormProducaoIndustrial &>(d);
        materiais = f.EmMateriais();
        codigo = f.edtCodigo->text();
    });
    TFormProducaoIndustrial::AbreComposicao(10);
    EXPECT_FALSE(materiais);
    EXPECT_EQ(codigo, QString());
    // The product handed over by the register must be back at 0 once the dialog has closed, or the
    // next opening of the screen would start with product 10.
    EXPECT_EQ(TFormProducaoIndustrial::ProdutoPreDefinido(), 0);
}

TEST_F(ProducaoTelasTest, OrdemGravadaFechadaPostaEstoqueEReabreSomenteLeitura)
{
    Exec(QStringLiteral("INSERT INTO cliente (codigo, nome) VALUES (5, 'PADARIA')"));
    // Product 10 takes 2 of material 11 and 3 of 12, and product 20 takes 1 of 11. No yield is
    // stored here, so these quantities apply to one unit produced.
    Exec(QStringLiteral("INSERT INTO prodcad (codigo, codmat, quant) VALUES (10, 11, 2), (10, 12, 3), (20, 11, 1)"));
    int numero = 0;
    {
        TFormProducaoReg f;
        f.show();
        EXPECT_EQ(f.lblPosicao->text(), QStringLiteral("Inclusão"));
        f.edtCodprod->setText(QStringLiteral("10"));
        f.SaiCodprod();
        // Product 10 is counted in UN, and leaving the code field sets the quantity field to whole
        // numbers.
        EXPECT_EQ(f.edtQuant->Decimais(), 0);
        f.edtQuant->SetValor(Currency(2));
        f.btnIncluirClick();
        f.edtCodprod->setText(QStringLiteral("10"));
        f.SaiCodprod();
        f.edtQuant->SetValor(Currency(1));
        // The second launch of product 10 is refused even with another quantity; it is not added
        // to the first line.
        EXPECT_THROW(f.btnIncluirClick(), EAbort);
        EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Item já informado."));
        f.edtCodprod->setText(QStringLiteral("13"));
        f.edtQuant->SetValor(Currency(1));
        EXPECT_THROW(f.btnIncluirClick(), EAbort);
        EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Item informado não contém base de produção cadastrada."));
        f.edtCodprod->setText(QStringLiteral("20"));
        f.edtQuant->SetValor(Currency(3));
        f.btnIncluirClick();
        // the composition of an item not yet saved comes from the list being built
        ASSERT_TRUE(f.grid()->Locate(TFormProducaoReg::ColCodigo, QStringLiteral("10")));
        f.btnComposicaoClick();
        // The grid's row count includes the heading, so 3 means the two materials of product 10.
        EXPECT_EQ(f.gridComposicao->RowCount(), 3);
        f.FechaComposicao();

        // Saving without a person stops before anything is written, and the lines stay in the
        // list, so the same form can save once the field is filled.
        EXPECT_THROW(f.btnF7Click(), EAbort);
        EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Favor informar o campo \"Pessoa\"."));
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM producao")), 0);
        f.edtResp->setText(QStringLiteral("5"));
        f.edtObs->setPlainText(QStringLiteral("LOTE DA MANHA"));
        f.btnF7Click();
        // The save empties the grid for the next order, so the number has to be asked of the form.
        // It is kept outside the block because the reopening below needs it.
        numero = f.UltimaOrdem();
        EXPECT_TRUE(f.grid()->Vazia());
    }
    ASSERT_GT(numero, 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT posicao FROM producao WHERE codigo = %1").arg(numero)).toString(), QStringLiteral("F"));
    // raw materials leave even without balance; products enter the store
    EXPECT_EQ(Moeda(QStringLiteral("SELECT SUM(qtl + COALESCE(qtd, 0)) FROM estqt WHERE codprod = 11")), Currency(-7));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT qtl FROM estqt WHERE codprod = 10")), Currency(2));
    // The printed number is padded with zeros to six digits, so order 1 appears as 000001.
    EXPECT_FALSE(impresso.filter(QStringLiteral("ORDEM DE PRODUÇÃO Nº %1").arg(numero, 6, 10, QLatin1Char('0'))).isEmpty());
    EXPECT_FALSE(impresso.filter(QStringLiteral("PADARIA")).isEmpty());

    TFormProducaoReg v;
    // The tag carries the order number and must be set before show, which then loads that order
    // instead of starting a new one.
    v.SetTag(numero);
    v.show();
    EXPECT_FALSE(v.Controle<QPushButton>(QStringLiteral("btnF7"))->isVisible());
    ASSERT_EQ(v.grid()->RowCount(), 3);
    EXPECT_EQ(v.grid()->Cells(TFormProducaoReg::ColCodigo, 1), QStringLiteral("10"));
    EXPECT_EQ(v.grid()->Cells(TFormProducaoReg::ColQuant, 2), QStringLiteral("3"));
    // Row 0 is the heading, so row 2 is the second line saved: product 20, quantity 3.
    v.grid()->SetRow(2);
    v.btnComposicaoClick();
    ASSERT_EQ(v.gridComposicao->RowCount(), 2);
    EXPECT_EQ(v.gridComposicao->Cells(0, 1), QStringLiteral("11"));
    // The composition shows the quantity for the whole line: 1 of flour per unit x 3 units = 3.
    EXPECT_EQ(v.gridComposicao->Cells(3, 1), QStringLiteral("3"));
}

TEST_F(ProducaoTelasTest, LinhaApagadaNaoEntraNaProducao)
{
    // a line deleted before the save is neither produced nor consumed, and may be launched again
    Exec(QStringLiteral("INSERT INTO cliente (codigo, nome) VALUES (5, 'PADARIA')"));
    Exec(QStringLiteral("INSERT INTO prodcad (codigo, codmat, quant) VALUES (10, 11, 2), (20, 11, 1)"));
    TFormProducaoReg f;
    f.show();
    // Launches one line the way the user does, including the exit handler of the code field. The
    // form is shared between calls, so the lines pile up in the same order.
    auto lanca = [&](int codigo, int quant) {
        f.edtCodprod->setText(QString::number(codigo));
        f.SaiCodprod();
        f.edtQuant->SetValor(Currency(quant));
        f.btnIncluirClick();
    };
    lanca(10, 2);
    lanca(20, 3);
    ASSERT_TRUE(f.grid()->Locate(TFormProducaoReg::ColCodigo, QStringLiteral("20")));
    mensagens.respostas = {true};
    f.btnF3Click();
    // The duplicate check must skip the deleted line; otherwise this launch would end in EAbort.
    lanca(20, 1);
    f.edtResp->setText(QStringLiteral("5"));
    f.btnF7Click();
    // Only the new line counts: 1, not the deleted 3 nor their sum of 4.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT qtl FROM estqt WHERE codprod = 20")), Currency(1));
    // 2 x 2 for product 10 plus 1 x 1 for the new line of product 20 makes 5. Had the deleted line
    // still been consumed, the balance would be -8.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT SUM(qtl + COALESCE(qtd, 0)) FROM estqt WHERE codprod = 11")), Currency(-5));
}
