// The accounting chart register, driven by its controls.
#include "fiscal/FiscalTeste.h"
#include "common/LinhasConsulta.h"

#include "common/AcoesMenuTest.h"
#include "fiscal/escrituracao/Escrituracao.h"
#include "fiscal/registros/AcoesRegistrosFiscais.h"
#include "fiscal/registros/UnitRegPlanoContasContabeis.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Tests type into a real register form and press its commands: F5 starts a record, F4 edits, F7
// saves and F6 gives up. The stored row is then read by SQL.
class PlanoContasTeste : public FiscalTeste
{
protected:
    // Joins the columns with "|" in SELECT order; a null column shows as nothing between two bars,
    // and a missing code gives an empty string.
    QString linha(int codigo)
    {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT nome, tipo, natureza, nivel, contaref, codfil, operacaoref FROM fisco_planocontacontabil "
                                    "WHERE codigo = :c"),
                     {{QStringLiteral("c"), codigo}}, &q);
        return q.Eof() ? QString() : LinhaEmTexto(q);
    }
    static void preenche(TFormRegPlanoContasContabeis &f, const char *codigo, const char *filial)
    {
        f.edtCodigo->setText(QString::fromLatin1(codigo));
        f.getNome->setText(QStringLiteral("RECEITA DE VENDAS"));
        f.edtTipo->setCurrentIndex(0);
        f.boxNaturezaConta->setCurrentIndex(3);
        f.edtNivel->setText(QStringLiteral("3"));
        f.getContaRef->setText(QStringLiteral("3.01.01.01"));
        f.edtCodfil->setText(QString::fromLatin1(filial));
        f.edtCodfilExit();
        // findText gives -1 when no item matches the whole text, which would leave the box with
        // nothing selected.
        f.boxoperacaoref->setCurrentIndex(f.boxoperacaoref->findText(QStringLiteral("50- VENDAS")));
    }
};

}  // namespace

TEST_F(PlanoContasTeste, ContaNovaDeTodasAsFiliaisEReabertura)
{
    TFormRegPlanoContasContabeis f;
    f.show();
    f.mF5Click();
    EXPECT_EQ(f.edtTipo->currentIndex(), -1);
    EXPECT_EQ(f.boxoperacaoref->currentIndex(), -1);
    preenche(f, "1001", "0");
    EXPECT_EQ(f.pnlFilial->text(), QStringLiteral(" Todos"));
    // Clears one field of a complete form, so the refusal can only be about the nature. Putting it
    // back is enough to save, so a refused save keeps what was typed.
    f.boxNaturezaConta->setCurrentIndex(-1);
    EXPECT_EQ(Recusa([&] { f.mF7Click(); }), QStringLiteral("Favor informar o campo \"Natureza da conta\"."));
    f.boxNaturezaConta->setCurrentIndex(3);
    f.mF7Click();
    // The combos store codes, not texts: type position 0 becomes A, nature position 3 becomes 04
    // and "50- VENDAS" becomes 50.
    EXPECT_EQ(linha(1001), QStringLiteral("RECEITA DE VENDAS|A|04|3|3.01.01.01|0|50"));
    // branch 0 serves every branch
    EXPECT_EQ(PlanoContaPorOperacao(QStringLiteral("50"), QStringLiteral("3")), 1001);

    // a code already in the chart is refused, nothing else written
    f.mF5Click();
    preenche(f, "1001", "1");
    EXPECT_EQ(Recusa([&] { f.mF7Click(); }), QStringLiteral("Código já cadastrado."));
    // Gives up the refused record, so the form is free to load others.
    f.mF6Click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fisco_planocontacontabil")), 1);

    // Written straight to the table to get values the form would not give, such as nature 07 and a
    // null branch in 3003.
    exec("INSERT INTO fisco_planocontacontabil (codigo, data, nome, tipo, natureza, nivel, codfil, operacaoref) VALUES "
         "(2002, '2024-01-02 10:00:00', 'FORNECEDORES', 'S', '02', 2, 1, '09'), "
         "(3003, '2024-01-02 10:00:00', 'OUTRA', 'A', '07', 1, NULL, '22')");
    ASSERT_TRUE(f.CarregaRegistro(2002));
    EXPECT_EQ(f.boxNaturezaConta->currentText(), QStringLiteral("02 - Contas de Passivo"));
    EXPECT_TRUE(f.boxoperacaoref->currentText().startsWith(QStringLiteral("09- OPERAÇÕES COM BENS")));
    EXPECT_EQ(f.edtTipo->currentIndex(), 1);
    EXPECT_EQ(f.pnlFilial->text(), QStringLiteral(" MATRIZ"));
    EXPECT_EQ(f.pnlData->text(), QStringLiteral(" 02/01/2024 10:00:00"));
    // The field itself turns the stored 02 into its full text, apart from what the combo shows.
    EXPECT_EQ(f.cliDtSet().FieldByName(QStringLiteral("NATUREZA")).DisplayText(), QStringLiteral("02 - Contas de Passivo"));
    ASSERT_TRUE(f.CarregaRegistro(1001));
    EXPECT_EQ(f.boxNaturezaConta->currentText(), QStringLiteral("04 - Contas de Resultado"));
    EXPECT_EQ(f.boxoperacaoref->currentText(), QStringLiteral("50- VENDAS"));
    EXPECT_EQ(f.pnlFilial->text(), QStringLiteral(" Todos"));
    // a nature outside the list shows quoted and selects nothing
    ASSERT_TRUE(f.CarregaRegistro(3003));
    EXPECT_EQ(f.boxNaturezaConta->currentIndex(), -1);
    EXPECT_EQ(f.cliDtSet().FieldByName(QStringLiteral("NATUREZA")).DisplayText(), QStringLiteral("\"07\""));

    // an edit keeps the code and writes the new choices
    ASSERT_TRUE(f.CarregaRegistro(2002));
    f.mF4Click();
    // The code is the key of the record, so it is locked while editing.
    EXPECT_FALSE(f.edtCodigo->isEnabled());
    f.boxNaturezaConta->setCurrentIndex(5);
    f.boxoperacaoref->setCurrentIndex(0);
    f.mF7Click();
    // Nature position 5 is stored as 09 and operation position 0 as 01. The untouched columns keep
    // their values, with contaref still empty.
    EXPECT_EQ(linha(2002), QStringLiteral("FORNECEDORES|S|09|2||1|01"));
}

TEST_F(PlanoContasTeste, AcaoAbreOCadastro)
{
    RegistraAcoesRegistrosFiscais();
    TelasAbertas telas;
    ConfereAcoesAbremTelas(telas, {{"nFisCadPlanoContasContabil", "nFis", "FormRegPlanoContasContabeis"}});
}
