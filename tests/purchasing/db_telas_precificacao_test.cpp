// The pricing screen driven offscreen: the note search, the suggestions
// applied with F7, the similar mark toggled by Enter, and the item dialog.
#include "common/BancoCompletoTest.h"
#include "common/Povoado.h"
#include "common/RelatoriosCapturados.h"

#include "purchasing/precificacao/UnitCompraPrecificacao.h"

#include "registers/produtos/UnitPrecificacaoItem.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Sql.h"
#include "frame/forms/Dialogos.h"

#include <QLineEdit>

namespace {

using P = ParametroSql;

// Each test starts from the same three products and one finished-looking purchase, number 10, and
// drives the form by calling its handlers directly. Prices are then checked in two places: the
// grid, which holds what is being edited, and the estoque table, which changes only on F7.
class TelaPrecificacaoTeste : public Povoado<BancoCompletoTest>
{
protected:
    void Povoa() override
    {
        // Products 1 and 2 share similar group 7 and product 3 has a null group. A sale price of 8
        // over a cost of 4 gives the 100,00% profit expected in the print, whatever the 30 stored
        // in lucro.
        for (int p = 1; p <= 3; ++p)
            SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, un, situacao, venda, lucro, custo, custoant, icms_sai, "
                                       "\"similar\") VALUES (:c, :n, 'UN', 'A', 8, 30, 4, 3, 'F', :s)"),
                        {P{"c", p}, P{"n", QStringLiteral("PRODUTO %1").arg(p)}, P{"s", p == 3 ? QVariant() : QVariant(7)}});
        SQL_Executa(QStringLiteral("INSERT INTO compra (codigo, refcia, posicao, fornec, valor, codfil) VALUES (10, '001234', 'F', 0, "
                                   "100, 1)"));
        // Product 1 comes in on two lines, so the screen has to add them up in units: 2 x 12 + 5 x
        // 1 = 29. Three purchase lines therefore make two grid rows.
        SQL_Executa(QStringLiteral("INSERT INTO icompra (codigo, seq, codprod, quant, fator, unitario) VALUES (10, 1, 1, 2, 12, 60), "
                                   "(10, 2, 1, 5, 1, 5), (10, 3, 3, 1, 1, 5)"));
    }
    void TearDown() override
    {
        // The dialog script is set through Dialogos and not through the form, so it is cleared
        // here to keep it from answering dialogs in a later test.
        Dialogos::SetRoteiro({});
        BancoCompletoTest::TearDown();
    }
    Currency venda(int p)
    {
        // Reads the stored price straight from the table, so a value that sits only in the grid
        // does not count as saved.
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT venda FROM estoque WHERE codigo = :c"), {P{"c", p}}, &q);
        return q.Fields(0).AsCurrency();
    }
};

}  // namespace

TEST_F(TelaPrecificacaoTeste, BuscaSugestoesEF7)
{
    TFormCompraPrecificacao f;
    f.show();
    // The search strips the letters and dash, and 1234 still finds the note stored as 001234.
    f.edtNotaManu->setText(QStringLiteral("NF-1234"));
    f.btnConsultarClick();
    EXPECT_EQ(f.edtNotaManu->text(), QStringLiteral("1234"));
    // RowCount includes the heading row, so 3 means two products, and data starts at row 1.
    ASSERT_EQ(f.grid()->RowCount(), 3);
    EXPECT_EQ(f.grid()->Cells(TFormCompraPrecificacao::cQtEntrada, 1), QStringLiteral("29,000"));
    EXPECT_EQ(f.grid()->Cells(TFormCompraPrecificacao::cSeuPreco, 1), QStringLiteral("0,00"));
    EXPECT_EQ(f.grid()->Cells(TFormCompraPrecificacao::cSituacao, 1), QStringLiteral("Ativo"));

    // Enter twice leaves the mark as it was.
    f.grid()->SetRow(1);
    // Enter is handled as a toggle here with the grid focused and a data row current.
    f.grid()->setFocus();
    EXPECT_TRUE(f.FormKeyDown(Qt::Key_Return));
    EXPECT_EQ(f.grid()->Cells(TFormCompraPrecificacao::cSimilar, 1), QStringLiteral("Sim"));
    EXPECT_TRUE(f.FormKeyDown(Qt::Key_Return));
    EXPECT_EQ(f.grid()->Cells(TFormCompraPrecificacao::cSimilar, 1), QString());

    f.btnAplicSugestaoClick();
    // The rows are copied before F7, because F7 empties the grid and the saved prices still have
    // to be compared with them.
    const QList<tLinhaPrecificacao> linhas = f.Linhas();
    ASSERT_EQ(linhas.size(), 2);
    ASSERT_GT(linhas[0].seuPreco, Currency());
    {
        // the print: the profit over cost with "%", the price left to be written by hand
        RelatoriosCapturados saida;
        f.btnPrintClick();
        ASSERT_EQ(saida.documentos.size(), 1);
        const QString t = saida.documentos[0].textos(0).join(u'\n');
        EXPECT_TRUE(t.contains(QStringLiteral("Precificação de Itens - 001234 | Valor:  100,00 -"))) << t.toStdString();
        for (const char *texto : {"Quant. Entrada", "Lucro Atual", "Seu Preço", "29,000", "100,00%", "2 Registro(s)."})
            EXPECT_TRUE(t.contains(QString::fromUtf8(texto))) << texto;
        // nothing printed after the suggestion: the box is empty
        EXPECT_TRUE(t.contains(QStringLiteral("\t") + CurrToStr2(linhas[0].sugestao, 2) + QStringLiteral("\n3\t"))) << t.toStdString();
    }
    f.btnF7Click();
    EXPECT_EQ(venda(1), linhas[0].seuPreco);
    EXPECT_EQ(venda(3), linhas[1].seuPreco);
    EXPECT_EQ(f.grid()->Vazia(), true);  // back to a new search

    f.edtNotaManu->setText(QStringLiteral("1234"));
    EXPECT_EQ(Recusa([&] { f.btnConsultarClick(); }), QStringLiteral("Nota já precificada."));
}

TEST_F(TelaPrecificacaoTeste, DialogoDoItemMarcaSimilaresEAbertaPelaCompra)
{
    TFormCompraPrecificacao f;
    // The tag carries the purchase code and is set before show, so the rows are already loaded
    // without a note search.
    f.SetTag(10);
    f.show();
    ASSERT_EQ(f.grid()->RowCount(), 3);
    Dialogos::SetRoteiro([](QDialog &d) {
        // The cast is to a reference, so any other kind of dialog throws instead of being quietly
        // accepted.
        auto &item = dynamic_cast<TFormPrecificacaoItem &>(d);
        // The raw value has four decimal places: 99000 is 9.90.
        item.edtVenda->SetValor(Currency::fromRaw(99000));
        item.btnOkClick();
    });
    mensagens.respostas << true;  // mark the similar products
    f.grid()->SetRow(1);
    f.btnF6Click();
    EXPECT_EQ(f.grid()->Cells(TFormCompraPrecificacao::cSeuPreco, 1), QStringLiteral("9,90"));
    EXPECT_EQ(f.grid()->Cells(TFormCompraPrecificacao::cSimilar, 1), QStringLiteral("Sim"));
    EXPECT_EQ(venda(1), Currency(8));  // the dialog does not save it

    // a double click prices the row as F6 does and finishes nothing
    f.grid()->SetRow(2);
    // The index sent points to the first model row while grid row 2 is current. The price lands on
    // row 2, so the current row decides, not the index.
    emit f.grid()->doubleClicked(f.grid()->model()->index(0, 0));
    EXPECT_EQ(f.grid()->Cells(TFormCompraPrecificacao::cSeuPreco, 2), QStringLiteral("9,90"));
    EXPECT_EQ(venda(3), Currency(8));
    TQuery q;
    // COALESCE turns a null into 0, so the check holds for a purchase that no user has been
    // recorded as pricing.
    SQL_Consulta(QStringLiteral("SELECT COALESCE(precificuser, 0) FROM compra WHERE codigo = 10"), {}, &q);
    EXPECT_EQ(q.Fields(0).AsInteger(), 0);
    EXPECT_TRUE(f.isVisible());
}
