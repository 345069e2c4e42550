// The user register over a real database: the rights string it writes, the
// rules for new users, user 1 and "ADMIN", and the equivalence copy.
#include "common/BancoCompletoTest.h"
#include "common/Povoado.h"

#include "frame/app/Acoes.h"
#include "frame/app/Login.h"
#include "frame/app/Senha.h"
#include "frame/config/Embaralha.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Grade.h"
#include "frame/db/Sql.h"
#include "frame/forms/Dialogos.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/session/Sessao.h"
#include "registers/usuarios/UnitUsuario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>

// Texts in failure output.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// A top action, with an empty parent, gets no executa; one with a parent gets an empty function.
// In this tree nCadCli therefore has both an executa and a child.
void acao(const char *nome, const char *caption, const char *pai, int ordem, int tag = 0)
{
    AcaoMenu a;
    a.nome = nome;
    a.caption = caption;
    a.pai = pai;
    a.ordem = ordem;
    a.tag = tag;
    if (QString(pai).size()) a.executa = [] {};
    RegistroAcoes::instancia().registra(a);
}

// The fixture's name prompt reads from nomes, so a test puts its answers there before it presses
// save. Forms are driven through their own click methods, and plano() and SQL_Consulta read the
// result back from the database.
struct UsuarioTest : Povoado<BancoCompletoTest>
{
    // Seven actions are registered but the rights grid lists five: nUtlLogin carries tag 99 and
    // drops out together with its child nUtlEscondido, which has tag 0 itself. Tests that count
    // rows or compare the whole list depend on this tree and on its ordem values.
    void Povoa() override
    {
        RegistroAcoes::instancia().limpa();
        acao("nCad", "&Cadastros", "", 10);
        acao("nCadCli", "&Clientes", "nCad", 10);
        acao("nCadCliCad", "C&adastro", "nCadCli", 10);
        acao("nCadEst", "&Produtos", "nCad", 20);
        acao("nUtl", "&Utilitários", "", 90);
        acao("nUtlLogin", "&Login", "nUtl", 900, 99);
        acao("nUtlEscondido", "Escondido", "nUtlLogin", 10);
        // Stands in for the prompt that asks the new user's name. Answers leave the queue in
        // order; an empty queue returns false, which the form takes as a prompt not confirmed.
        Dialogos::SetEntradaTexto([this](const QString &, const QString &, QString &v) {
            if (nomes.isEmpty()) return false;
            v = nomes.takeFirst();
            return true;
        });
    }
    // The prompt handler captures this fixture and a dialog script may capture locals of a test,
    // so both are taken out before the objects they point to are gone. The action registry is
    // shared by the process and is emptied for the next test.
    void TearDown() override
    {
        Dialogos::SetEntradaTexto({});
        Dialogos::SetRoteiro({});
        RegistroAcoes::instancia().limpa();
        BancoCompletoTest::TearDown();
    }

    // Opens the combo item of that user (0: "Novo Usuário").
    void abre(TFormUsuario &f, int codigo)
    {
        // Reloads the combo first, so a user saved a moment ago is listed. Items start with the
        // code in four digits and a dot, so 12 is looked up as "0012.". A code with no item leaves
        // index 0 selected, and the click then opens a new user instead of failing.
        f.carregaUsuario();
        f.cbUsuarios->setCurrentIndex(0);
        for (int i = 0; i < f.cbUsuarios->count(); ++i)
            if (codigo > 0 && f.cbUsuarios->itemText(i).startsWith(QString("%1.").arg(codigo, 4, 10, QChar('0'))))
                f.cbUsuarios->setCurrentIndex(i);
        f.btnAcessarClick();
    }
    // Finds the grid row of an action by the name in column 2, skipping the header row 0. The name
    // must have the case it was registered with; -1 means the action has no row.
    int linha(TFormUsuario &f, const QString &nome)
    {
        for (int l = 1; l < f.grid->RowCount(); ++l)
            if (f.grid->Cells(2, l) == nome) return l;
        return -1;
    }
    // One text per row, such as "    Clientes=Não": column 0 is the caption without its "&",
    // indented by four spaces a level, and column 1 the right. Comparing the whole list checks
    // order, depth and rights at once.
    QStringList rotulos(TFormUsuario &f)
    {
        QStringList r;
        for (int l = 1; l < f.grid->RowCount(); ++l) r << f.grid->Cells(0, l) + "=" + f.grid->Cells(1, l);
        return r;
    }
    QCheckBox *caixa(TFormUsuario &f, const QString &nome) { return f.findChild<QCheckBox *>(nome); }
    // The stored rights text, unscrambled.
    QString plano(int codigo)
    {
        // The query lands in the shared Dados().tQry1, so a call to plano() replaces whatever
        // result a test was still reading there. The false passed to Embaralha asks for the way
        // back to plain text.
        SQL_Consulta("SELECT cod1 FROM usuario WHERE codigo = :c", {{"c", codigo}});
        return Embaralha(Dados().tQry1.Fields(0).AsString().trimmed(), false, 0);
    }
    // Goes through the screen, not through an INSERT, so the user gets the rights text the form
    // itself writes. The new code is read as MAX(codigo), which holds as long as new codes are
    // higher than the existing ones.
    int novoUsuario(const QString &nome)
    {
        TFormUsuario f;
        f.show();
        abre(f, 0);
        nomes << nome;
        f.btnSalvarClick();
        SQL_Consulta("SELECT MAX(codigo) FROM usuario");
        return Dados().tQry1.Fields(0).AsInteger();
    }
    QStringList nomes;
};

} // namespace

TEST_F(UsuarioTest, NovoUsuarioNegaTudoComSenhaPadraoENaoEntra)
{
    const int codigo = novoUsuario("  maria silva ");
    ASSERT_GT(codigo, 1) << "the counter never hands out a code already in use";
    // The message shows the name in the case it was typed, while the column read below holds it in
    // upper case.
    EXPECT_EQ(mensagens.ultimo(), QString("Usuário cadastrado com sucesso.\n\n   Código:  %1\n   Nome:    maria silva ").arg(codigo));
    SQL_Consulta("SELECT nome FROM usuario WHERE codigo = :c", {{"c", codigo}});
    EXPECT_EQ(Dados().tQry1.Fields(0).AsString().trimmed(), "MARIA SILVA");

    // The form denies what is not Sim, and a new user starts with each listed action at Não, so
    // the text ends with the five grid actions in upper case and in tree order. The password entry
    // is captured up to the next semicolon, which works because the hash holds none.
    const QString r = plano(codigo);
    const QRegularExpression forma("^\\d{2,3};SENHA=(PBKDF2-SHA256\\$[^;]+);;VENDOR=0;ORVAN=N;PDV=N;SUPVND=N;"
                                   "USERINATIVO=N;PREVND=N;SUPDEBBLOQ=N;DELIVERY=N;NCAD;NCADCLI;NCADCLICAD;NCADEST;NUTL;$");
    const auto m = forma.match(r);
    ASSERT_TRUE(m.hasMatch()) << r.toStdString();
    EXPECT_TRUE(SenhaConfere(SenhaPadrao(), m.captured(1))) << "the default password, kept only as a hash";
    EXPECT_FALSE(r.contains(SenhaPadrao()));
    EXPECT_FALSE(r.contains("NUTLLOGIN")) << "Tag 99 actions are never denied";

    QString motivo;
    // The password is right, as checked above, so the refusal comes from the rights of the new
    // user and not from his password.
    EXPECT_FALSE(tLogin::Entra(codigo, SenhaPadrao(), &motivo));
    EXPECT_EQ(motivo, "Usuário sem permissão de acesso a este sistema.");
}

// Follows one user through creation, a change of rights, reopening and two ways of saving the
// password.
TEST_F(UsuarioTest, ArvoreSemTag99EReaberturaMostraOQueFoiGravado)
{
    const int codigo = novoUsuario("JOAO");
    TFormUsuario f;
    f.show();
    abre(f, codigo);
    EXPECT_EQ(rotulos(f), (QStringList{"Cadastros=Não", "    Clientes=Não", "        Cadastro=Não", "    Produtos=Não",
                                       "Utilitários=Não"}));
    // Allow Cadastros and Produtos, let him in and make him a supervisor.
    f.grid->SetRow(linha(f, "nCad"));
    // F6 turns over the current row alone. Cadastros becomes Sim while Clientes and Cadastro under
    // it stay Não, as the second form shows further down.
    f.btnF6Click();
    f.grid->SetRow(linha(f, "nCadEst"));
    f.btnF6Click();
    caixa(f, "boxOrvan")->setChecked(true);
    caixa(f, "boxSupVnd")->setChecked(true);
    // Typed with leading zeros and stored as a number: "000012" becomes VENDOR=12, and the field
    // shows "12" on reopening.
    f.edtVendor->setText("000012");
    // Taken before saving, since the save rewrites the whole text. Equal hashes afterwards mean
    // the entry was carried over; hashing the same password again would give another text.
    const QString hashAntes = SenhaDosDireitos(plano(codigo));
    f.btnSalvarClick();
    EXPECT_EQ(f.UsuarioAberto(), -1) << "saving returns to choosing";

    const QString r = plano(codigo);
    EXPECT_EQ(SenhaDosDireitos(r), hashAntes) << "an existing user keeps his password entry";
    EXPECT_TRUE(r.contains(";;VENDOR=12;ORVAN=S;PDV=N;SUPVND=S;")) << r.toStdString();
    // The text lists denied actions, so allowing an action removes its name: NCAD and NCADEST are
    // gone and the other three keep their order.
    EXPECT_TRUE(r.endsWith(";NCADCLI;NCADCLICAD;NUTL;")) << r.toStdString();

    // A second form has no state left from the first, so what it shows was read from the database.
    TFormUsuario g;
    g.show();
    abre(g, codigo);
    EXPECT_EQ(rotulos(g), (QStringList{"Cadastros=Sim", "    Clientes=Não", "        Cadastro=Não", "    Produtos=Sim",
                                       "Utilitários=Não"}));
    EXPECT_TRUE(caixa(g, "boxOrvan")->isChecked());
    EXPECT_TRUE(caixa(g, "boxSupVnd")->isChecked());
    EXPECT_FALSE(caixa(g, "boxPDV")->isChecked());
    EXPECT_FALSE(g.bxSenhaPadrao->isChecked());
    EXPECT_EQ(g.edtVendor->text(), "12");
    QString motivo;
    EXPECT_TRUE(tLogin::Entra(codigo, SenhaPadrao(), &motivo)) << motivo.toStdString();

    // "Ativar Senha Padrão" writes the default password again (a new hash).
    tLogin::GravaDireitos(codigo, DireitosComSenha(plano(codigo), "outra"));
    // The form was opened before "outra" was stored. With the box checked the save writes the
    // default password over it.
    g.bxSenhaPadrao->setChecked(true);
    g.btnSalvarClick();
    EXPECT_TRUE(SenhaConfere(SenhaPadrao(), SenhaDosDireitos(plano(codigo))));
    // Without it the password of the user stays.
    tLogin::GravaDireitos(codigo, DireitosComSenha(plano(codigo), "outra"));
    // Saving closed the user, so he must be opened again before the next save. Opening also loads
    // the rights with "outra" that were stored just above.
    abre(g, codigo);
    g.btnSalvarClick();
    EXPECT_TRUE(SenhaConfere("outra", SenhaDosDireitos(plano(codigo))));
}

// A right stored under the name an action carried before reads as denied,
// and saving writes it under the action's name.
TEST_F(UsuarioTest, DireitoGravadoComNomeAntigoDaAcaoContinuaNegado)
{
    // Links the old name to the current action before any rights that use it are read.
    RegistraOutroNome("nCadCliCad", "nCadCliAntigo");
    const int codigo = novoUsuario("ANA");
    // A hand-written text with just one denied action, under its old name, and several flags
    // absent. The missing names read as Sim, so the one Não in the grid can come only from the old
    // name.
    tLogin::GravaDireitos(codigo, DireitosComSenha("11;;;VENDOR=0;ORVAN=S;NCADCLIANTIGO;", "segredo"));
    TFormUsuario f;
    f.show();
    abre(f, codigo);
    EXPECT_EQ(rotulos(f), (QStringList{"Cadastros=Sim", "    Clientes=Sim", "        Cadastro=Não", "    Produtos=Sim",
                                       "Utilitários=Sim"}));
    f.btnSalvarClick();
    const QString r = plano(codigo);
    EXPECT_TRUE(r.endsWith(";NCADCLICAD;")) << r.toStdString();
    EXPECT_FALSE(r.contains("NCADCLIANTIGO")) << r.toStdString();
}

TEST_F(UsuarioTest, F8AlternaTudoEElementoInicialMudaComOSegundo)
{
    // A new user has five rows at Não, so the first F8 takes the "not all Sim" path and the second
    // one the "all Sim" path.
    const int codigo = novoUsuario("ANA");
    TFormUsuario f;
    f.show();
    abre(f, codigo);
    f.btnF8Click();
    EXPECT_EQ(rotulos(f).filter("=Sim").size(), 5) << "not all Sim: all become Sim";
    f.btnF8Click();
    EXPECT_EQ(rotulos(f).filter("=Não").size(), 5) << "all Sim: all become Não";
    EXPECT_EQ(f.grid->Row(), 1);
    // Builds the text without saving it. The first element is not a fixed value, so the test
    // checks its form: a digit from 1 to 7, one or two more digits, then a semicolon.
    const QString a = f.MontaDireitos();
    EXPECT_TRUE(QRegularExpression("^[1-7]\\d{1,2};").match(a).hasMatch()) << a.toStdString();
}

// Each case is a queue of prompt answers and the message it must give. " Admin " shows that case
// and outer spaces do not matter. Three spaces are a confirmed but blank name, and the empty list
// is a prompt given up; both end in the same message.
TEST_F(UsuarioTest, NomesRecusadosNadaGravam)
{
    struct Caso { QList<QString> respostas; QString mensagem; };
    const QList<Caso> casos = {
        {{"admin"}, "Nome atribuído ao usuário é inválido.\nInforme outro nome e tente novamente."},
        {{" Admin "}, "Nome atribuído ao usuário é inválido.\nInforme outro nome e tente novamente."},
        {{"   "}, "Nome do usuário não informado ou não confirmado."},
        {{}, "Nome do usuário não informado ou não confirmado."},
    };
    for (const Caso &c : casos) {
        TFormUsuario f;
        f.show();
        abre(f, 0);
        // Assigned, not appended, so an answer left by an earlier case cannot feed this one.
        nomes = c.respostas;
        mensagens.limpa();
        EXPECT_THROW(f.btnSalvarClick(), EAbort);
        EXPECT_EQ(mensagens.ultimo(), c.mensagem);
        // SQL_Consulta returns the number of rows, and the one row is user 1. A refused name must
        // therefore abort before anything is inserted.
        EXPECT_EQ(SQL_Consulta("SELECT codigo FROM usuario"), 1) << "only the administrator";
    }
    // A repeated name is accepted.
    EXPECT_GT(novoUsuario("JOSE"), 1);
    // The first JOSE has at least code 2, so the second must be above 2; a save that reused the
    // first row would fail here.
    EXPECT_GT(novoUsuario("JOSE"), 2);
}

TEST_F(UsuarioTest, Usuario1SoPeloUsuario1)
{
    const int outro = novoUsuario("PEDRO");
    // The check goes by the user of the session, so the test changes that field instead of logging
    // in again.
    SessaoAtual().codUsuario = outro;
    TFormUsuario f;
    f.show();
    EXPECT_THROW(abre(f, 1), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Não é possível alterar as credenciais do usuário selecionado.");
    // pnlTop is enabled while a user is being chosen and disabled while one is open. Still enabled
    // here, it shows that the refusal left the form ready for another choice.
    EXPECT_TRUE(f.pnlTop->isEnabled());
    abre(f, outro);
    EXPECT_EQ(f.UsuarioAberto(), outro);

    SessaoAtual().codUsuario = 1;
    TFormUsuario g;
    g.show();
    abre(g, 1);
    EXPECT_EQ(g.UsuarioAberto(), 1);
    EXPECT_FALSE(g.pnlTop->isEnabled());
    // Closing while a user is open returns to choosing.
    g.close();
    EXPECT_TRUE(g.pnlTop->isEnabled());
    EXPECT_EQ(g.UsuarioAberto(), -1);
}

TEST_F(UsuarioTest, FilialQueNaoEOrigemDaReplicacaoSoCadastraComSincNoUsuarios)
{
    // Names another CGC as the origin of the replication, which makes this branch a receiver of
    // registers.
    Config("SincCgcOrigem", "99.888.777/0001-00");
    Config("SincNoPessoas", "TRUE");  // another kind's setting does not open users
    TFormUsuario f;
    f.show();
    EXPECT_THROW(abre(f, 0), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Não é possível efetuar o cadastro.\nSolicite o registro a matriz.");
    EXPECT_EQ(f.UsuarioAberto(), -1);
    // The form that refused a moment ago now accepts, so the setting is read when a user is opened
    // and not once when the form is created.
    Config("SincNoUsuarios", "TRUE");
    abre(f, 0);
    EXPECT_EQ(f.UsuarioAberto(), 0);
}

// The source and the target differ in each thing under test: rights, flags, vendor, password,
// shortcuts and layout. What was copied can so be told from what stayed.
TEST_F(UsuarioTest, EquivalenciaCopiaDireitosAtalhosELayoutsMasNaoSenhaNemVendedor)
{
    const int destino = novoUsuario("DESTINO");
    const int origem = novoUsuario("ORIGEM");
    {
        TFormUsuario f;
        f.show();
        abre(f, origem);
        f.btnF8Click();   // all Sim
        // After F8 all rows are Sim, so F6 on nCadEst leaves it as the one denied action of the
        // source.
        f.grid->SetRow(linha(f, "nCadEst"));
        f.btnF6Click();
        caixa(f, "boxPreVnd")->setChecked(true);
        f.edtVendor->setText("77");
        f.btnSalvarClick();
    }
    // Both users were created with the default password. Giving the target his own is what makes a
    // wrongly copied password visible.
    tLogin::GravaDireitos(destino, DireitosComSenha(plano(destino), "segredo"));
    // The target starts with a shortcut of his own. One row with nCadEst at the end proves that
    // the copy replaces his list and does not add to it.
    SQL_Executa("INSERT INTO atalho (comando, rotulo, coduser) VALUES ('nCadEst', 'Produtos', :o), ('nCad', 'X', :d)",
                {{"o", origem}, {"d", destino}});
    SQL_Executa("INSERT INTO dbgrid_pos (id, fieldname, width, ind, coduser) VALUES ('CONS', 'NOME', 80, 1, :o)",
                {{"o", origem}});

    TFormUsuario f;
    f.show();
    abre(f, destino);
    f.edtVendor->setText("5");
    // Runs when the consultation dialog opens: finds the source by code and chooses it. The script
    // is removed after the click so it cannot act on a later dialog.
    Dialogos::SetRoteiro([origem](QDialog &d) {
        auto *c = dynamic_cast<TFormConsulta *>(&d);
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->dbGrid()->DataSet()->Locate("codigo", origem));
        c->Escolhe();
    });
    mensagens.limpa();
    // Queues two positive answers; the text of the first question is checked below.
    mensagens.respostas = {true, true};
    f.btnEquivalenciaClick();
    Dialogos::SetRoteiro({});
    EXPECT_EQ(mensagens.textos().value(0), QString("Confirma equivalência de atribuições com %1.ORIGEM ?").arg(origem));
    EXPECT_EQ(f.Equivalencia(), origem);
    // The vendor typed before the copy stays; the source's 77 is not taken over.
    EXPECT_EQ(f.edtVendor->text(), "5");
    EXPECT_TRUE(caixa(f, "boxPreVnd")->isChecked());
    f.btnSalvarClick();

    const QString r = plano(destino);
    EXPECT_TRUE(SenhaConfere("segredo", SenhaDosDireitos(r)));
    // VENDOR=5 is the target's own value and PREVND=S comes from the source. The list of denied
    // actions is replaced as a whole: the target's five names give way to NCADEST.
    EXPECT_TRUE(r.contains(";;VENDOR=5;ORVAN=N;PDV=N;SUPVND=N;USERINATIVO=N;PREVND=S;")) << r.toStdString();
    EXPECT_TRUE(r.endsWith(";DELIVERY=N;NCADEST;")) << r.toStdString();
    ASSERT_EQ(SQL_Consulta("SELECT comando, rotulo FROM atalho WHERE coduser = :d", {{"d", destino}}), 1);
    EXPECT_EQ(Dados().tQry1.FieldByName("comando").AsString(), "nCadEst");
    ASSERT_EQ(SQL_Consulta("SELECT id, fieldname, width, ind FROM dbgrid_pos WHERE coduser = :d", {{"d", destino}}), 1);
    EXPECT_EQ(Dados().tQry1.FieldByName("width").AsInteger(), 80);
}
