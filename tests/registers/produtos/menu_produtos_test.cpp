/*
 * Registers the product actions, opens the product form from the menu and finds the saved product
 * through the lookup. The action registry is one object for the whole process, so the test empties
 * it at both ends. Order matters: actions are registered before MontaMenu, and the user is set
 * before AtuDisposicaoMenu and the visibility check.
 */
#include "ProdutosTeste.h"

#include "frame/app/Acoes.h"
#include "frame/app/FormPrin.h"
#include "frame/forms/Dialogos.h"
#include "frame/lookup/Browser.h"
#include "registers/produtos/AcoesProdutos.h"
#include "registers/produtos/UnitRegEstoque.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

using MenuProdutos = ProdutosTeste;

TEST_F(MenuProdutos, ProdutoCriadoPeloMenuEEncontradoNaConsulta)
{
    RegistroAcoes::instancia().limpa();
    TFormPrin prin;
    RegistraAcoesProdutos();
    prin.MontaMenu();   // built again after the registrations
    SessaoAtual().DefineUsuario(1, "ADMINISTRADOR", QString(), false);
    prin.AtuDisposicaoMenu();
    QAction *produtos = prin.Acao("nCadEstCad");
    ASSERT_NE(produtos, nullptr);
    EXPECT_TRUE(produtos->isVisible());
    EXPECT_EQ(RegistroAcoes::instancia().busca("nCadEst")->pai, "nCad");
    // The & that marks the shortcut letter is removed, so the check does not depend on which
    // letter has it.
    EXPECT_EQ(QString(RegistroAcoes::instancia().busca("nCadEst")->caption).remove(u'&'), "Produtos");
    for (const char *n : {"nCadEstGrupo", "nCadEstSubgrupo", "nCadEstColecao", "nCadEstArtigo", "nCadEstLinha", "nCadEstCor",
                          "nCadEstGrade", "nCadEstLoc", "nUtlConfCit", "nUtlConfDavOp"})
        EXPECT_NE(prin.Acao(QString::fromLatin1(n)), nullptr) << n;

    // the register opened from the menu, with F5, typing and F7
    Dialogos::SetRoteiro([](QDialog &d) {
        // Runs on the dialog that ExecutaAcao opens below, and must close it for that call to
        // return.
        auto *f = qobject_cast<TFormRegEstoque *>(&d);
        ASSERT_NE(f, nullptr);
        f->mF5Click();
        f->Controle<QLineEdit>("edtNOME")->setText("CADERNO 96 FOLHAS");
        f->Controle<QLineEdit>("edtUN")->setText("UN");
        f->mF7Click();
        f->close();
    });
    EXPECT_TRUE(prin.ExecutaAcao("nCadEstCad"));
    Dialogos::SetRoteiro({});
    const int codigo = TFormReg::getUltValorChavePri().toInt();
    ASSERT_GT(codigo, 0);

    QLineEdit codigoEdit;
    QLabel nome;
    ASSERT_TRUE(SQL_Browser(*dados().Modelo("tEstoque"), QString::number(codigo), "CODIGO;NOME", {&codigoEdit, &nome}));
    EXPECT_EQ(nome.text().trimmed(), "CADERNO 96 FOLHAS");
    RegistroAcoes::instancia().limpa();
}
