/*
 * Tests the repricing of products tied to an indexer, where the new cost comes from the indexer's
 * value and the new sale price from that cost plus the profit percentage. The calculation is
 * checked alone on a table of cases, then through the screen, where a search fills the grid, rows
 * are marked or unmarked and posting writes the marked ones. A last test makes the database reject
 * one product and expects the whole batch to be undone.
 */
#include "EstoqueTest.h"
#include "common/Povoado.h"

#include "stock/posting/Indexador.h"
#include "stock/precificacao/UnitEstPrecificacaoIndexador.h"

#include "frame/controls/Grade.h"
#include "frame/db/Sql.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

class IndexadorTest : public Povoado<EstoqueTest>
{
protected:
    // At 12.50 with factor 2 the cost should be 25, and 30 percent of profit makes the sale price
    // 32.50. Product 1 is below that, and product 2 is there already.
    void Povoa() override
    {
        Exec("INSERT INTO indexador (codigo, nome, valor, pesol) VALUES (1, 'DOLAR', 12.50, '0')");
        // A: to be adjusted; B: already at the indexer's prices; C: inactive
        Produto(1, "A ITEM", "00", "UN", c("20"), c("26"));
        Produto(2, "B ITEM", "00", "UN", c("25"), c("32.50"));
        Produto(3, "C ITEM", "00", "UN", c("1"), c("1"));
        // There is no WHERE here, so the inactive product 3 gets the indexer as well, and its
        // status is the one thing that keeps it out of the search.
        Exec("UPDATE estoque SET indexador = 1, fatorcusto = 2, lucro = 30");
        Exec("UPDATE estoque SET situacao = 'I' WHERE codigo = 3");
    }

    // The exit handler is called by hand because setting the text moves no focus. It must run
    // before the search, as it does when a user leaves the field.
    void pesquisa(TFormEstPrecificacaoIndexador &f)
    {
        f.show();
        f.edtCodInd->setText("1");
        f.edtCodIndExit();
        f.btnOKClick();
    }
};

}  // namespace

TEST_F(IndexadorTest, SugestaoPorFatorOuPesoESelecao)
{
    // By factor, 12.50 x 2 = 25 and 25 x 1.30 = 32.50, and the zero weight plays no part. By
    // weight, 10 x 1.1 x 0.5 = 5.50, which is also the sale price since the profit is 0. A cent of
    // difference in the cost is enough to select a row, but an indexer worth nothing suggests zero
    // and selects nothing, though the current prices differ.
    struct Caso
    {
        const char *nome;
        bool porPeso;
        Currency valor, variacao, peso, lucro, custo, venda;
        Currency custoSugerido, vendaSugerida;
        bool selecionado;
    } casos[] = {
        {"fator", false, c("12.50"), c("2"), c("0"), c("30"), c("0"), c("0"), c("25"), c("32.50"), true},
        {"peso", true, c("10"), c("1.1"), c("0.5"), c("0"), c("1"), c("1"), c("5.50"), c("5.50"), true},
        {"iguais", false, c("12.50"), c("2"), c("0"), c("30"), c("25"), c("32.50"), c("25"), c("32.50"), false},
        {"so o custo difere", false, c("12.50"), c("2"), c("0"), c("30"), c("24.99"), c("32.50"), c("25"), c("32.50"), true},
        {"indexador sem valor", false, c("0"), c("2"), c("0"), c("30"), c("5"), c("5"), c("0"), c("0"), false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        LinhaReajusteIndexador l;
        l.variacao = k.variacao;
        l.pesoLiquido = k.peso;
        l.lucro = k.lucro;
        l.custo = k.custo;
        l.venda = k.venda;
        // Reads the five fields set above and fills in the two suggestions and the selection in
        // the same row.
        CalculaSugestaoIndexador(l, k.valor, k.porPeso);
        EXPECT_EQ(l.custoSugerido, k.custoSugerido);
        EXPECT_EQ(l.vendaSugerida, k.vendaSugerida);
        EXPECT_EQ(l.selecionado, k.selecionado);
    }
}

TEST_F(IndexadorTest, PesquisaMostraSugestoesEPostaAsSelecionadas)
{
    TFormEstPrecificacaoIndexador f;
    pesquisa(f);
    EXPECT_EQ(f.edtValorInd->text().trimmed(), "12,50");
    tGrade &g = *f.grid();
    ASSERT_EQ(g.RowCount(), 3);   // titles, A and B; C is inactive
    EXPECT_EQ(g.Linha(1), QStringList({"1", "A ITEM", "0,000", "2,000", "20,00", "30,00", "26,00", "25,00", "32,50", "   Sim"}));
    EXPECT_EQ(g.Cells(9, 2), "   Não");
    // Column 2 holds the net weight, which has no use for this indexer because its pesol is 0.
    EXPECT_TRUE(g.isColumnHidden(2));
    // The code stays locked while a search is on the grid and is released after posting.
    EXPECT_FALSE(f.edtCodInd->isEnabled());

    // F6 switches the current row; selecting all marks B as well
    g.SetRow(2);
    f.btnF6Click();
    EXPECT_EQ(g.Cells(9, 2), "   Sim");
    f.btnF6Click();
    EXPECT_EQ(g.Cells(9, 2), "   Não");
    // Enter on the grid does the same
    g.setFocus();
    EXPECT_TRUE(f.FormKeyDown(Qt::Key_Return));
    EXPECT_EQ(g.Cells(9, 2), "   Sim");
    EXPECT_TRUE(f.FormKeyDown(Qt::Key_Return));
    EXPECT_EQ(g.Cells(9, 2), "   Não");
    // and a double click, which posts nothing
    emit g.doubleClicked(g.model()->index(0, 0));
    EXPECT_EQ(g.Cells(9, 2), "   Sim");
    EXPECT_EQ(Moeda("SELECT custo FROM estoque WHERE codigo = 1"), c("20"));
    EXPECT_EQ(g.RowCount(), 3);
    emit g.doubleClicked(g.model()->index(0, 0));
    // B must be unmarked again before F7, since the absence of a log entry for it is checked
    // below.
    EXPECT_EQ(g.Cells(9, 2), "   Não");

    f.btnF7Click();
    // Both boxes were left as the form opens them, and cost and sale price are both written.
    EXPECT_EQ(Moeda("SELECT custo FROM estoque WHERE codigo = 1"), c("25"));
    EXPECT_EQ(Moeda("SELECT venda FROM estoque WHERE codigo = 1"), c("32.50"));
    EXPECT_EQ(Moeda("SELECT custo FROM estoque WHERE codigo = 2"), c("25"));
    EXPECT_EQ(Int("SELECT COUNT(*) FROM logcad WHERE tabela = 'ESTOQUE' AND pk = '2'"), 0);
    EXPECT_TRUE(f.grid()->Vazia());
    EXPECT_TRUE(f.edtCodInd->isEnabled());
}

TEST_F(IndexadorTest, SemCaixasMarcadasNadaMudaESemProdutosRecusa)
{
    {
        TFormEstPrecificacaoIndexador f;
        pesquisa(f);
        f.boxCusto->setChecked(false);
        f.boxVenda->setChecked(false);
        f.btnF7Click();
        // With both boxes cleared, posting still ends with the success message, so the prices have
        // to be read back to see that nothing was written.
        EXPECT_EQ(mensagens.ultimo(), "Processo de finalização concluído com êxito.");
    }
    EXPECT_EQ(Moeda("SELECT custo FROM estoque WHERE codigo = 1"), c("20"));
    EXPECT_EQ(Moeda("SELECT venda FROM estoque WHERE codigo = 1"), c("26"));

    TFormEstPrecificacaoIndexador f;
    f.show();
    f.edtCodInd->setText("1");
    f.edtCodIndExit();
    // No seeded product matches Z, so the search finds nothing and aborts after its message.
    f.edtDescricao->setText("Z");
    EXPECT_THROW(f.btnOKClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Registro não encontrado.");
}

TEST_F(IndexadorTest, FalhaNumProdutoNaoMudaNenhum)
{
    if (postgres()) {
        // PostgreSQL needs a function behind the trigger. RETURN NEW lets the other products
        // through, because a BEFORE row trigger that returned null would silently skip their
        // update.
        dados().ExecutaDireto("CREATE FUNCTION recusa_b() RETURNS trigger AS $$ BEGIN IF NEW.codigo = 2 THEN RAISE EXCEPTION 'recusado'; "
             "END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        dados().ExecutaDireto("CREATE TRIGGER tr_recusa_b BEFORE UPDATE ON estoque FOR EACH ROW EXECUTE FUNCTION recusa_b()");
    } else {
        // SQLite takes the condition and the error in the trigger itself.
        dados().ExecutaDireto("CREATE TRIGGER tr_recusa_b BEFORE UPDATE ON estoque WHEN NEW.codigo = 2 "
             "BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    }
    ReajusteIndexador r = CarregaReajusteIndexador(1, c("12.50"), QString());
    ASSERT_EQ(r.linhas.size(), 2);
    // Product 2 is already at the suggested prices and so comes unselected. Unless it is marked
    // here, no update reaches the trigger and nothing fails.
    r.linhas[1].selecionado = true;
    EXPECT_ANY_THROW(AplicaReajusteIndexador(r.linhas, true, true));
    // Product 1 was selected too and would have gone to 25 and 32.50. Finding 20 and 26 shows that
    // its change didn't survive the failure of the other.
    EXPECT_EQ(Moeda("SELECT custo FROM estoque WHERE codigo = 1"), c("20"));
    EXPECT_EQ(Moeda("SELECT venda FROM estoque WHERE codigo = 1"), c("26"));
}
