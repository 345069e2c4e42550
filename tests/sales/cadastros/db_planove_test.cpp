/*
 * Checks the rules a sales plan must meet to be saved or deleted, first as plain functions and
 * then through the register form. The function tests run tables of inputs against the exact
 * refusal text, where an empty text means accepted. The form tests open a new or stored plan, act
 * on it by key and read at_planove back, so they also show that a refusal writes nothing. Each of
 * them starts from the fixture's database, and the inserted rows are the only plans in it.
 */
#include "CadastrosVendasTest.h"

#include "frame/controls/Edits.h"
#include "sales/documento/RegrasCadastros.h"
#include "sales/cadastros/UnitRegAtPlanove.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

struct PlanoveTest : CadastrosVendasTest
{
    // Tag -1 opens the form on a new record. Index 1 is the term modality, stored as P, and it
    // leaves the instalment field open for editing; a test of a cash plan has to switch to index 0
    // itself.
    std::unique_ptr<TFormRegAtPlanove> novo(const QString &nome)
    {
        auto f = abre<TFormRegAtPlanove>(-1);
        f->edtNOME->setText(nome);
        f->edtMODALIDADE->setCurrentIndex(1);
        return f;
    }
};

} // namespace

TEST(PlanoVenda, PrefixoDoReceber)
{
    // `gravado` is the text left in the argument after the check. It is trimmed, and it is kept
    // even when the prefix is refused. An empty prefix is allowed, but a single character is not.
    const struct { const char *digitado, *gravado, *erro; } casos[] = {
        {"bo", "bo", ""},   // the reserved prefixes are upper case only
        {" XY ", "XY", ""},
        {"", "", ""},
        {"BO", "BO", "O prefixo de Contas a Receber do plano é inválido: \"BO\"."},
        {"CT", "CT", "O prefixo de Contas a Receber do plano é inválido: \"CT\"."},
        {"O;", "O;", "O prefixo de Contas a Receber do plano é inválido: \"O;\"."},
        {"B", "B", "O prefixo para registros em Contas a Receber deve ser formado de 2 caracteres."},
    };
    for (const auto &c : casos) {
        // Needs to be a variable, because the check writes the trimmed prefix back into it.
        QString p = QString::fromUtf8(c.digitado);
        EXPECT_EQ(VerificaPrefixoReceber(p), QString::fromUtf8(c.erro)) << c.digitado;
        EXPECT_EQ(p, QString::fromUtf8(c.gravado));
    }
}

TEST(PlanoVenda, ParcelasDescontosECarteira)
{
    // Raw amounts carry four decimals: 100000 is the 10% sale limit and 25000 the 2,50% item
    // limit. The last value is the highest number of instalments.
    const LimitesPlanoVenda limites{Currency::fromRaw(100000), Currency::fromRaw(25000), 6};
    // Values sit just past each limit: 100001 raw is 10,0001%, and 7 instalments exceed 6. With
    // supervision, 4 is refused against a plan of 6, but 2 against 0 passes because the comparison
    // is skipped at zero. An item discount over its limit is ignored while its field is hidden, so
    // the user is not stopped by a value that cannot be seen.
    const struct { bool vista, carteira; int parcelas, sup; int64_t desc, descItem; bool itemVisivel; const char *erro; } casos[] = {
        {false, true, 0, 2, 0, 0, true, ""},   // the order rule needs both above 0
        {false, true, 6, 4, 0, 0, true, "Número de Parcelas com Supervisão não pode ser inferior ao Número de Parcelas permitido no plano."},
        {false, false, 7, 0, 0, 0, true, "Número de Parcelas definido está acima do permitido."},
        {false, false, 2, 7, 0, 0, true, "Número Máximo de Parcelas com Supervisão está acima do permitido."},
        {false, false, 0, 0, 100001, 0, true, "O desconto máximo informado ultrapassa o limite ( 10% )."},
        {false, false, 0, 0, 0, 25100, true, "O desconto máximo permitido no item ultrapassao o limite ( 2,50% )."},
        {false, false, 0, 0, 0, 25100, false, ""},   // the item edit hidden
        {true, true, 0, 0, 0, 0, true, "Não é possível efetuar pagamento em Carteira para Planos a Vista."},
        {true, false, 0, 0, 0, 0, true, ""},
    };
    for (const auto &c : casos) {
        PlanoVendaEditado p;
        p.vista = c.vista;
        p.carteira = c.carteira;
        p.nParcelas = c.parcelas;
        p.nParcelasSup = c.sup;
        p.descVenda = Currency::fromRaw(c.desc);
        p.descItem = Currency::fromRaw(c.descItem);
        p.descItemVisivel = c.itemVisivel;
        EXPECT_EQ(VerificaPlanoVenda(p, limites), QString::fromUtf8(c.erro)) << c.parcelas << "/" << c.sup;
    }
    PlanoVendaEditado zero;
    EXPECT_EQ(VerificaPlanoVenda(zero, LimitesPlanoVenda{}), QString()) << "a sale limit of 0 allows no discount, and none is asked";
    // 100 raw is 0,01%, enough to pass a limit of 0. Zero therefore means no discount allowed, not
    // unlimited.
    zero.descVenda = Currency::fromRaw(100);
    EXPECT_EQ(VerificaPlanoVenda(zero, LimitesPlanoVenda{}), QStringLiteral("O desconto máximo informado ultrapassa o limite ( 0% )."));
}

TEST_F(PlanoveTest, GravaPlanoAPrazoComSuasCaixasEPrefixo)
{
    auto f = novo(QStringLiteral("30/60 DIAS"));
    f->edtPREFIXOREC->setText(QStringLiteral(" PZ "));
    f->edtCC->setChecked(true);
    // One instalment is the most a plan may have while no maximum is configured, so this saves
    // without any setup.
    f->edtNPARCELAS->setText(QStringLiteral("1"));
    EXPECT_EQ(salva(*f), "");
    // Shows that the prefix is stored trimmed, and that an unticked box is stored as 0 and not as
    // NULL.
    EXPECT_EQ(texto("SELECT modalidade || '|' || prefixorec || '|' || cc || '|' || dn || '|' || nparcelas FROM at_planove"), "P|PZ|1|0|1");
}

TEST_F(PlanoveTest, RecusasDoSalvarNaoGravamNada)
{
    {
        // the name is required although the form marks no column
        auto f = novo(QStringLiteral("  "));
        // A name made of blanks counts as empty.
        EXPECT_EQ(salva(*f), "Favor informar o campo \"Descrição\".");
    }
    {
        auto f = novo(QStringLiteral("PLANO BO"));
        f->edtPREFIXOREC->setText(QStringLiteral("BO"));
        EXPECT_EQ(salva(*f), "O prefixo de Contas a Receber do plano é inválido: \"BO\".");
        EXPECT_EQ(f->cliDtSet().State(), EstadoDataSet::Inserindo) << "the row stays in edit";
    }
    {
        // no maximum set: 1 instalment is the most allowed
        auto f = novo(QStringLiteral("DUAS"));
        f->edtNPARCELAS->setText(QStringLiteral("2"));
        EXPECT_EQ(salva(*f), "Número de Parcelas definido está acima do permitido.");
    }
    {
        // a cash plan with every term field empty still refuses "Carteira"
        auto f = novo(QStringLiteral("A VISTA"));
        // Choosing cash disables the instalment field, yet the Carteira box can still be set from
        // code. The rule has to be checked on saving and cannot rely on disabled controls.
        f->edtMODALIDADE->setCurrentIndex(0);
        EXPECT_FALSE(f->edtNPARCELAS->isEnabled());
        f->edtCC->setChecked(true);
        EXPECT_EQ(salva(*f), "Não é possível efetuar pagamento em Carteira para Planos a Vista.");
    }
    // Holds for all the refusals above together, since no block saves a plan.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM at_planove"), 0);
}

TEST_F(PlanoveTest, PlanoDeUmPedidoNaoSeApaga)
{
    // Inserted directly to get known keys: plan 3 will be used by an order and plan 4 only by a
    // customer.
    SQL_Executa("INSERT INTO at_planove (codigo, nome, modalidade) VALUES (3, 'USADO', 'V'), (4, 'LIVRE', 'V')");
    SQL_Executa("INSERT INTO at_pedido (codigo, planove, posicao) VALUES (1, 3, 'C')");
    SQL_Executa("INSERT INTO cliente (codigo, nome, planove) VALUES (1, 'JOAO', 4)");
    // Drops earlier messages, so the text found below can only come from the deletions.
    mensagens.limpa();
    for (int plano : {3, 4}) {
        auto f = abre<TFormRegAtPlanove>();
        ASSERT_TRUE(f->CarregaRegistro(plano));
        // F3 asks for the deletion. Both plans take the same path, and only the order that refers
        // to plan 3 makes the outcome differ.
        f->FormKeyDown(Qt::Key_F3);
    }
    EXPECT_TRUE(mensagens.textos().contains(
        QStringLiteral("Existem vendas associada a este plano de venda\nEste plano de venda não poderá ser apagado.")));
    EXPECT_EQ(texto("SELECT COUNT(*) FROM at_planove WHERE codigo = 3"), "1");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM at_planove WHERE codigo = 4"), "0") << "a customer's usual plan does not block";
}
