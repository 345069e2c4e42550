// The shortcut bar configuration: offered functions, captions, the save that
// replaces the user's rows, and the main window's bar that follows.
#include "common/BancoCompletoTest.h"
#include "common/Povoado.h"

#include "frame/app/Acoes.h"
#include "frame/app/FormPrin.h"
#include "frame/db/Sql.h"
#include "frame/forms/Dialogos.h"
#include "frame/session/Sessao.h"
#include "registers/usuarios/UnitConfAtalhos.h"

#include <QAction>
#include <QCheckBox>
#include <QToolBar>

namespace {

// Sets up a small menu, a user with one denied function and saved shortcuts for two users. The
// action registry is a single shared instance, so it is emptied before filling and again at the
// end.
struct AtalhosTest : Povoado<BancoCompletoTest>
{
    void Povoa() override
    {
        RegistroAcoes::instancia().limpa();
        auto acao = [](const char *nome, const char *caption, const char *pai, int ordem) {
            AcaoMenu a;
            a.nome = nome;
            a.caption = caption;
            a.pai = pai;
            a.ordem = ordem;
            // An entry without a parent is a menu heading and gets nothing to execute.
            if (QString(pai).size()) a.executa = [] {};
            RegistroAcoes::instancia().registra(a);
        };
        acao("nCad", "&Cadastros", "", 10);
        acao("nCadCli", "&Clientes", "nCad", 10);
        acao("nCadEst", "&Produtos", "nCad", 20);
        acao("nCadEstPreco", "P&reços", "nCad", 30);
        // The function listed in the rights text is the one denied to this user. It is written in
        // upper case there, while the action is registered as nCadEstPreco.
        SessaoAtual().DefineUsuario(2, "CAIXA", ";SENHA=X;;NCADESTPRECO;", false);
        usuario = 2;
        // Three situations in one insert: a caption padded with blanks, a shortcut to a denied
        // function and a row of another user that must survive the save.
        SQL_Executa("INSERT INTO atalho (comando, rotulo, coduser) VALUES ('nCadEst', ' Meus produtos ', 2), "
                    "('nCadEstPreco', 'Preços', 2), ('nCadCli', 'Outro', 3)");
    }
    void TearDown() override
    {
        Dialogos::SetEntradaTexto({});
        RegistroAcoes::instancia().limpa();
        BancoCompletoTest::TearDown();
    }
    // Ordered by command, so the expected lists do not depend on the order in which rows were
    // written.
    QStringList linhas(int usuario)
    {
        QStringList l;
        TQuery q;
        SQL_Consulta("SELECT comando, rotulo FROM atalho WHERE coduser = :u ORDER BY comando", {{"u", usuario}}, &q);
        for (; !q.Eof(); q.Next())
            l << q.FieldByName("comando").AsString() + "=" + q.FieldByName("rotulo").AsString();
        return l;
    }
};

} // namespace

TEST_F(AtalhosTest, OfereceSoOPermitidoRenomeiaEGravaSubstituindoAsLinhas)
{
    TFormPrin prin;
    // The menu is arranged first and the bar adjusted after it. User 2 has two rows, but the
    // denied function gets no button, which leaves one.
    prin.AtuDisposicaoMenu();
    prin.AjustaBarraAtalho();
    ASSERT_EQ(prin.BarraAtalho()->actions().size(), 1);

    TformConfAtalhos f;
    f.show();
    QStringList nomes;
    // Each box becomes one text, with "+" marking a checked one: "nCadEst+=Meus produtos" is
    // checked and shows its saved caption without the outer blanks. Menu accelerators are dropped
    // too, so "&Clientes" reads "Clientes".
    for (QCheckBox *c : f.Caixas()) nomes << c->objectName() + (c->isChecked() ? "+" : "") + "=" + c->text();
    EXPECT_EQ(nomes.filter("nCad"), (QStringList{"nCadCli=Clientes", "nCadEst+=Meus produtos"}))
        << "a denied function is not offered, a saved one is checked with its caption";
    for (QCheckBox *c : f.Caixas()) EXPECT_TRUE(c->isVisible()) << c->objectName().toStdString();

    // A blank caption keeps the old one.
    f.CheckBox1MouseEnter(f.Caixa("nCadCli"));
    Dialogos::SetEntradaTexto([](const QString &, const QString &, QString &v) { v = "  "; return true; });
    EXPECT_THROW(f.btnRenameClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Comando não informado ou abortado.");
    EXPECT_EQ(f.Caixa("nCadCli")->text(), "Clientes");
    // The caption is trimmed and then cut to 100 characters: "Fregueses " takes 10, which leaves
    // room for 90 of the 120 x.
    Dialogos::SetEntradaTexto([](const QString &, const QString &, QString &v) { v = " Fregueses " + QString(120, 'x'); return true; });
    f.btnRenameClick();
    EXPECT_EQ(f.Caixa("nCadCli")->text(), "Fregueses " + QString(90, 'x'));

    f.Caixa("nCadCli")->setChecked(true);
    // Saving asks for confirmation, so the answer has to be queued before the click.
    mensagens.respostas = {true};
    f.btnOKClick();
    EXPECT_EQ(linhas(2), (QStringList{"nCadCli=Fregueses " + QString(90, 'x'), "nCadEst=Meus produtos"}))
        << "the row of a function no longer offered is dropped";
    // Rows are replaced for the current user only.
    EXPECT_EQ(linhas(3), QStringList{"nCadCli=Outro"});
    QStringList barra;
    for (QAction *a : prin.BarraAtalho()->actions()) barra << a->text();
    EXPECT_EQ(barra.size(), 2) << "the main window's bar follows the save";
    EXPECT_TRUE(barra.contains("Meus produtos"));

    // Nothing checked removes every shortcut of the user.
    TformConfAtalhos g;
    g.show();
    // Unchecks the boxes on the screen; the rows go away with the save that follows.
    g.JvXPButton1Click();
    mensagens.respostas = {true};
    g.btnOKClick();
    EXPECT_TRUE(linhas(2).isEmpty());
    EXPECT_TRUE(prin.BarraAtalho()->actions().isEmpty());
}

// A function in no menu is offered among the others and goes on the bar.
TEST_F(AtalhosTest, FuncaoForaDoMenuVaiParaABarra)
{
    int executada = 0;
    // Registered before the main window arranges its menu, so that the window has an action for
    // it.
    RegistraAcaoForaDoMenu("nEstDevoluc", "Devolução", [&] { ++executada; });
    TFormPrin prin;
    prin.AtuDisposicaoMenu();
    ASSERT_NE(prin.Acao("nEstDevoluc"), nullptr);
    TformConfAtalhos f;
    f.show();
    ASSERT_NE(f.Caixa("nEstDevoluc"), nullptr);
    EXPECT_EQ(f.Caixa("nEstDevoluc")->text(), "Devolução");
    f.Caixa("nEstDevoluc")->setChecked(true);
    mensagens.respostas = {true};
    f.btnOKClick();
    EXPECT_TRUE(linhas(2).contains("nEstDevoluc=Devolução"));
    QAction *botao = nullptr;
    // Buttons are matched by caption, since that is what the saved row supplies.
    for (QAction *a : prin.BarraAtalho()->actions())
        if (a->text() == "Devolução") botao = a;
    ASSERT_NE(botao, nullptr);
    // Triggering the button proves that it is bound to the registered function and is not just a
    // label.
    botao->trigger();
    EXPECT_EQ(executada, 1);
}
