/*
 * Tests a nine-entry table that replaces the last digit of a price. The form edits and saves the
 * table, CarregaArredondamento reads it back and tPrecificacao::Arredonda applies it. Entry i
 * holds the new ending for digit i+1, and 0 carries the price up to the next ten cents.
 */
#include "EstoqueTest.h"

#include "stock/posting/Arredondamento.h"
#include "stock/precificacao/UnitConfigArredondamento.h"

#include "frame/config/Config.h"
#include "registers/dados/Precificacao.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using ArredondamentoTest = EstoqueTest;

TEST_F(ArredondamentoTest, TelaGravaOsDigitosQueAPrecificacaoAplica)
{
    Config("Compra_PrecificArredondamento", "TRUE");
    {
        TFormConfigArredondamento f;
        f.show();
        EXPECT_EQ(f.edtNValor[0]->text(), "1");   // a new table rounds nothing
        f.edtNValor[0]->setText("5");
        // The handler takes the digit, 1 to 9, while the arrays start at 0, so field 0 goes with
        // argument 1.
        f.edtNValorExit(1);
        EXPECT_EQ(f.lblExemplo[0]->text(), "R$ 1,95");
        f.edtNValor[8]->setText("0");
        f.edtNValorExit(9);
        EXPECT_EQ(f.lblExemplo[8]->text(), "R$ 2,00");
        // an empty digit keeps the fixed one
        f.edtNValor[3]->clear();
        f.edtNValorExit(4);
        EXPECT_EQ(f.edtNValor[3]->text(), "4");
        f.edtNValor[3]->setText("3");
        // Digit 4 refuses 3, because a nonzero replacement may not be lower than the digit it
        // replaces.
        EXPECT_THROW(f.edtNValorExit(4), EAbort);
        EXPECT_EQ(mensagens.ultimo(), "Valor tem que ser maior ou igual a 4");
        f.edtNValor[3]->clear();
        // the help buttons tell the rounding and the last digit 9
        f.findChild<QPushButton *>(QStringLiteral("Image2"))->click();
        EXPECT_TRUE(mensagens.ultimo().contains(QStringLiteral("1,91 passa a 1,95"))) << mensagens.ultimo().toStdString();
        f.findChild<QPushButton *>(QStringLiteral("lblHelpNovoValorNove"))->click();
        EXPECT_TRUE(mensagens.ultimo().contains(QStringLiteral("9 para 0 dá 2,00")));
        f.btnOkClick();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    // The form is already destroyed, so these values come from what it saved. The field for digit
    // 4 was blank at OK, yet 4 is stored.
    EXPECT_EQ(CarregaArredondamento(), QList<int>({5, 2, 3, 4, 5, 6, 7, 8, 0}));
    EXPECT_EQ(Int("SELECT COUNT(*) FROM sys_arredondapreco WHERE useratu = 1"), 9);
    EXPECT_EQ(tPrecificacao::Arredonda(c("1.91")), c("1.95"));
    // A final 0 has no entry in the table, so the price stays as it is.
    EXPECT_EQ(tPrecificacao::Arredonda(c("1.90")), c("1.90"));
    // Digit 9 maps to 0, which carries: 3.49 becomes 3.50, not 3.40.
    EXPECT_EQ(tPrecificacao::Arredonda(c("3.49")), c("3.50"));
    EXPECT_EQ(tPrecificacao::Arredonda(c("3.44")), c("3.44"));
    // a suggestion worked out to four decimals ends on the chosen digit
    EXPECT_EQ(tPrecificacao::Arredonda(c("1.9137")), c("1.95"));

    // With every digit mapped to itself, 3.49 no longer moves, so Arredonda follows the newly
    // saved table.
    GravaArredondamento({1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(tPrecificacao::Arredonda(c("3.49")), c("3.49"));
}

TEST_F(ArredondamentoTest, ExemplosDoNoveERecusaAbaixoDoDigito)
{
    EXPECT_EQ(ExemploArredondamento(9, 9), "R$ 1,99");
    // A new ending below the old digit moves to the next ten: 1,99 with 1 gives 2,01.
    EXPECT_EQ(ExemploArredondamento(9, 1), "R$ 2,01");
    EXPECT_EQ(ExemploArredondamento(2, 7), "R$ 1,97");
    EXPECT_EQ(ValidaDigitoArredondamento(9, ""), 9);
    EXPECT_EQ(ValidaDigitoArredondamento(9, "0"), 0);
    EXPECT_EQ(ValidaDigitoArredondamento(8, "8"), 8);
    EXPECT_THROW(ValidaDigitoArredondamento(8, "7"), EAbort);
}
