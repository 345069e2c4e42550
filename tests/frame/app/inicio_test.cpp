/*
 * Exercises start-up, login, password storage, menu rights and branch choice on a minimal database
 * holding an administrator with code 1. The fixture points the DATABASE setting at that database,
 * so tInicializacao connects to the same data the tests prepare. Rights and password share one
 * scrambled text in usuario.cod1: tLogin checks it and puts the rights in the session, from which
 * TFormPrin decides what to show. Session, action registry, hooks and the current TDados are
 * process-wide, so tests set them up before use and put the fixture's connection back after
 * start-up has connected.
 */
#include "common/DatabaseTest.h"
#include "common/Povoado.h"

#include "frame/app/Acoes.h"
#include "frame/app/FormPrin.h"
#include "frame/app/Inicializacao.h"
#include "frame/app/Login.h"
#include "frame/app/Senha.h"
#include "frame/config/Config.h"
#include "frame/config/Embaralha.h"
#include "frame/config/Pastas.h"
#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"

#include <QAction>
#include <QToolBar>
#include <openssl/evp.h>
#include <QToolBar>

namespace {

QString urlDoBanco(const ConfigConexao &c)
{
    if (c.motor == Motor::SQLite) return QStringLiteral("sqlite:") + c.arquivo;
    return QStringLiteral("postgresql://%1@%2:%3/%4").arg(c.usuario, c.host).arg(c.porta).arg(c.banco);
}

class Inicio : public Povoado<DatabaseTest>
{
protected:
    void Povoa() override
    {
        LimpaSessao();
        // The registry and the two hooks outlive a test, so they are emptied before the database
        // is prepared.
        RegistroAcoes::instancia().limpa();
        tInicializacao::SetCriaBancoNovo({});
        tInicializacao::SetAtualizaSchema({});
        CriaBancoMinimo(dados());
        // Needs the usuario table, hence after CriaBancoMinimo.
        GaranteUsuarioAdministrador();
        Config(QStringLiteral("DATABASE"), urlDoBanco(config()));
    }
    void TearDown() override
    {
        // A test may leave a hook that refers to its own local variables; dropping it here keeps
        // it from being called after they are gone.
        tInicializacao::SetAtualizaSchema({});
        RegistroAcoes::instancia().limpa();
        LimpaSessao();
        DatabaseTest::TearDown();
    }
    // A user with the given plain rights string (password "segredo").
    void criaUsuario(int codigo, const QString &direitos)
    {
        // The password is first merged into the rights text, then the whole is scrambled. Readers
        // undo this with Embaralha(..., false, 0), so the last argument must stay the same on both
        // sides.
        SQL_Executa(QStringLiteral("INSERT INTO usuario (codigo, nome, cod1) VALUES (:c, :n, :d)"),
                    {{QStringLiteral("c"), codigo},
                     {QStringLiteral("n"), QStringLiteral("USUARIO %1").arg(codigo)},
                     {QStringLiteral("d"), Embaralha(DireitosComSenha(direitos, QStringLiteral("segredo")), true, 0)}});
    }
};

} // namespace

TEST_F(Inicio, RunsItsStepsInOrder)
{
    tInicializacao inicio;
    ASSERT_TRUE(inicio.Executa()) << mensagens.textos().join(u'|').toStdString();
    // The list is compared whole, so an extra, missing or swapped step fails. "banco novo" is
    // absent because this database already has its tables.
    EXPECT_EQ(inicio.passos, (QStringList{"pastas", "online", "configuracoes", "conexao", "series", "filiais",
                                          "versao", "filial", "valores"}));
    EXPECT_EQ(SessaoAtual().codFilial, 1);
    EXPECT_FALSE(SessaoAtual().variasFiliais);
    // Makes the fixture's connection the current one again, as start-up works with a connection of
    // its own.
    SetDadosAtual(&dados());
}

TEST_F(Inicio, FailedConnectionEndsWithTheCentralDatabaseMessage)
{
    // Port 1 of the local machine serves as an address where no database answers.
    Config(QStringLiteral("DATABASE"), QStringLiteral("postgresql://ninguem@127.0.0.1:1/nada"));
    tInicializacao inicio;
    EXPECT_FALSE(inicio.Executa());
    // The step is recorded even though it fails, and nothing is recorded after it.
    EXPECT_EQ(inicio.passos.last(), QStringLiteral("conexao"));
    ASSERT_FALSE(mensagens.textos().isEmpty());
    EXPECT_TRUE(mensagens.ultimo().startsWith(QStringLiteral("Não foi possível acessar a base de dados central.")));
    SetDadosAtual(&dados());
}

TEST_F(Inicio, NewInstallationStartsAtTheProgramVersionWithAnAdministrator)
{
    if (postgres()) GTEST_SKIP() << "a new SQLite file is the new installation";
    // The test creates neither the file nor its folder "novo", so start-up meets an installation
    // with nothing in place.
    Config(QStringLiteral("DATABASE"), QStringLiteral("sqlite:") + pasta() + QStringLiteral("/novo/orvan.db"));
    tInicializacao inicio;
    ASSERT_TRUE(inicio.Executa()) << mensagens.textos().join(u'|').toStdString();
    EXPECT_TRUE(inicio.passos.contains(QStringLiteral("banco novo")));
    // A new database gets the current version and build flags at once, the same pair the version
    // test below accepts without an update.
    EXPECT_EQ(SQL_FlagDB(QStringLiteral("VERSAO")), QStringLiteral("9.5"));
    EXPECT_EQ(SQL_FlagDB(QStringLiteral("MD5_Orvan")), QStringLiteral("2"));
    QString motivo;
    EXPECT_TRUE(tLogin::Entra(1, SenhaPadrao(), &motivo)) << motivo.toStdString();
    SetDadosAtual(&dados());
}

TEST_F(Inicio, OldVersionOpensTheSchemaUpdate)
{
    // the build flag too: missing or older (an update cut short between the
    // two flags) opens the update
    struct Caso { QString versao; bool abre; QString compilacao = QStringLiteral("2"); };
    // The version rows fit a comparison as text: "10.0" opens the update because '1' sorts before
    // '3', while "3.09.01" and "9.5" do not. For the build, a missing, lower or non-numeric value
    // opens it; "3", above the current 2, does not.
    const Caso casos[] = {{"", true}, {"3.09", true}, {"3.08.99", true}, {"3.09.01", false}, {"10.0", true}, {"9.5", false},
                          {"9.5", true, ""}, {"9.5", true, "1"}, {"9.5", true, "x"}, {"9.5", false, "3"}};
    for (const Caso &c : casos) {
        int aberturas = 0;
        // Refers to this pass's own counter, so the hook is set anew for each case.
        tInicializacao::SetAtualizaSchema([&] { ++aberturas; });
        // Both flags are deleted first, so an empty string in a case means a missing row and not a
        // row with empty text.
        SQL_Executa(QStringLiteral("DELETE FROM flags_in WHERE codigo IN ('VERSAO', 'MD5_Orvan')"));
        if (!c.versao.isEmpty()) { QString o; SQL_FlagDB(QStringLiteral("VERSAO"), c.versao, o); }
        if (!c.compilacao.isEmpty()) { QString o; SQL_FlagDB(QStringLiteral("MD5_Orvan"), c.compilacao, o); }
        mensagens.limpa();
        tInicializacao inicio;
        // Runs the version check alone, on the fixture's connection, without the other start-up
        // steps.
        inicio.TestaVersao();
        EXPECT_EQ(aberturas, c.abre ? 1 : 0) << c.versao.toStdString() << " / " << c.compilacao.toStdString();
        EXPECT_EQ(mensagens.textos().contains(QStringLiteral("Versão do sistema desatualizado.")), c.abre);
    }
}

TEST_F(Inicio, PasswordsAreHashedAndChecked)
{
    QString motivo;
    EXPECT_FALSE(tLogin::Entra(1, QStringLiteral("errada"), &motivo));
    EXPECT_EQ(motivo, QStringLiteral("Senha inválida."));
    ASSERT_TRUE(tLogin::Entra(1, SenhaPadrao(), &motivo)) << motivo.toStdString();
    EXPECT_EQ(SessaoAtual().codUsuario, 1);

    // SQL_Consulta returns the number of rows and leaves the result in tQry1, so the field is read
    // only when user 1 was found. The text is then unscrambled to reach the stored password entry.
    const QString plano = Embaralha(SQL_Consulta(QStringLiteral("SELECT cod1 FROM usuario WHERE codigo = 1")) ? Dados().tQry1.FieldByName(QStringLiteral("cod1")).AsString().trimmed() : QString(), false, 0);
    const QString guardada = SenhaDosDireitos(plano);
    EXPECT_TRUE(SenhaEhHash(guardada));
    EXPECT_NE(guardada, SenhaPadrao());
    EXPECT_FALSE(plano.contains(SenhaPadrao()));
    // The hash survives the readers' upper-casing of the rights string.
    EXPECT_TRUE(SenhaConfere(SenhaPadrao(), guardada.toUpper()));
    // Two hashes of one password differ (salted).
    EXPECT_NE(SenhaGeraHash(QStringLiteral("x")), SenhaGeraHash(QStringLiteral("x")));
}

TEST_F(Inicio, TheBuiltInDefaultComesHashedOnceAnyOtherDefaultFreshly)
{
    // the built-in default: the hash kept in the code is what deriving it
    // from its own salt gives, at the iterations new hashes get
    const QString feito = SenhaHashInicial(QStringLiteral("750938"));
    // A stored hash has four parts split by '$': algorithm, iterations, salt in hexadecimal and
    // derived key in hexadecimal.
    const QStringList p = feito.split(u'$');
    ASSERT_EQ(p.size(), 4) << feito.toStdString();
    EXPECT_EQ(p[0], QStringLiteral("PBKDF2-SHA256"));
    EXPECT_EQ(p[1], QStringLiteral("600000"));
    const QByteArray sal = QByteArray::fromHex(p[2].toLatin1());
    EXPECT_EQ(sal.size(), 16);
    QByteArray h(32, '\0');
    // Derives the key again directly with OpenSSL, independently of the code under test. The 6 is
    // the password's length in bytes; the 32 bytes that come out make the 64 upper-case digits
    // compared below.
    PKCS5_PBKDF2_HMAC("750938", 6, reinterpret_cast<const unsigned char *>(sal.constData()), int(sal.size()), 600000,
                      EVP_sha256(), 32, reinterpret_cast<unsigned char *>(h.data()));
    EXPECT_EQ(p[3], QString::fromLatin1(h.toHex().toUpper()));
    EXPECT_TRUE(SenhaConfere(QStringLiteral("750938"), feito));
    EXPECT_FALSE(SenhaConfere(QStringLiteral("750939"), feito));
    // The hash already carries the iterations given to new hashes, so a login has no reason to
    // replace it.
    EXPECT_FALSE(SenhaPedeNovoHash(feito));
    // any other password is hashed as always: its own salt each time
    const QString outra = SenhaHashInicial(QStringLiteral("outra1"));
    EXPECT_NE(outra, SenhaHashInicial(QStringLiteral("outra1")));
    EXPECT_TRUE(SenhaConfere(QStringLiteral("outra1"), outra));

    // a new administrator under the built-in default logs in with it, keeps
    // that hash at login (nothing to rewrite) and may change it as before
    SQL_Executa(QStringLiteral("DELETE FROM usuario WHERE codigo = 1"));
    // With user 1 deleted, this call has to create the administrator again and so goes through the
    // initial hash.
    GaranteUsuarioAdministrador();
    EXPECT_EQ(SenhaDosDireitos(tLogin::DireitosDoUsuario(1)), feito);
    QString motivo;
    ASSERT_TRUE(tLogin::Entra(1, QStringLiteral("750938"), &motivo)) << motivo.toStdString();
    EXPECT_EQ(SenhaDosDireitos(tLogin::DireitosDoUsuario(1)), feito);
    // The current password is right and both new ones agree; it is refused because the new
    // password is the default itself.
    EXPECT_FALSE(tLogin::AlteraSenha(1, QStringLiteral("750938"), QStringLiteral("750938"), QStringLiteral("750938"), &motivo));
    ASSERT_TRUE(tLogin::AlteraSenha(1, QStringLiteral("750938"), QStringLiteral("nova1"), QStringLiteral("nova1"), &motivo));
    const QString trocada = SenhaDosDireitos(tLogin::DireitosDoUsuario(1));
    // Section 2 of the '$' parts is the salt.
    EXPECT_NE(trocada.section(u'$', 2, 2), p[2]) << "a changed password gets a salt of its own";
    EXPECT_TRUE(tLogin::Entra(1, QStringLiteral("nova1"), &motivo));

    // a default set in the settings: the administrator's hash is made for it
    ASSERT_TRUE(GravaConfig(QStringLiteral("SenhaPadrao"), QStringLiteral("inicio9")));
    // A failing ASSERT returns from the test at once; the destructor still runs then, so the
    // changed default does not stay in the settings.
    struct Volta { ~Volta() { GravaConfig(QStringLiteral("SenhaPadrao"), QString()); } } volta;
    SQL_Executa(QStringLiteral("DELETE FROM usuario WHERE codigo = 1"));
    GaranteUsuarioAdministrador();
    const QString guardada = SenhaDosDireitos(tLogin::DireitosDoUsuario(1));
    EXPECT_NE(guardada.section(u'$', 2, 2), p[2]);
    // Once another default is set, the built-in one no longer opens a newly created administrator.
    EXPECT_FALSE(tLogin::Entra(1, QStringLiteral("750938"), &motivo));
    EXPECT_TRUE(tLogin::Entra(1, QStringLiteral("inicio9"), &motivo)) << motivo.toStdString();
}

TEST_F(Inicio, LoginRefusesInactiveAndNotReleasedUsers)
{
    // User 2 is released but inactive, user 3 active but not released (ORVAN=N), user 4 both
    // active and released. All three have the right password, so only the flags decide.
    criaUsuario(2, QStringLiteral("11;;;VENDOR=7;ORVAN=S;USERINATIVO=S;"));
    criaUsuario(3, QStringLiteral("11;;;VENDOR=0;ORVAN=N;"));
    criaUsuario(4, QStringLiteral("11;;;VENDOR=5;ORVAN=S;USERINATIVO=N;NCADCLICAD;"));
    QString motivo;
    EXPECT_FALSE(tLogin::Entra(2, QStringLiteral("segredo"), &motivo));
    EXPECT_EQ(motivo, QStringLiteral("Conta de usuário inativada."));
    EXPECT_FALSE(tLogin::Entra(3, QStringLiteral("segredo"), &motivo));
    // Code 9 was never inserted.
    EXPECT_FALSE(tLogin::Entra(9, QStringLiteral("segredo"), &motivo));
    EXPECT_EQ(motivo, QStringLiteral("Usuário não cadastrado."));
    ASSERT_TRUE(tLogin::Entra(4, QStringLiteral("segredo"), &motivo)) << motivo.toStdString();
    EXPECT_EQ(SessaoAtual().vendedorUsuario, 5);
    // An action's name in the rights text denies it, it does not grant it. The entry is in upper
    // case and still matches the mixed-case action name.
    EXPECT_TRUE(DireitoNegado(SessaoAtual().direitos, QStringLiteral("nCadCliCad")));
}

TEST_F(Inicio, LegacyPlainPasswordIsAcceptedOnceAndStoredHashed)
{
    // The password entry holds plain text here, without the algorithm, iterations and salt of a
    // hash.
    SQL_Executa(QStringLiteral("INSERT INTO usuario (codigo, nome, cod1) VALUES (5, 'ANTIGO', :d)"),
                {{QStringLiteral("d"), Embaralha(QStringLiteral("34;SENHA=1234;;VENDOR=0;ORVAN=S;"), true, 0)}});
    QString motivo;
    ASSERT_TRUE(tLogin::Entra(5, QStringLiteral("1234"), &motivo)) << motivo.toStdString();
    const QString plano = tLogin::DireitosDoUsuario(5);
    // The successful login itself has rewritten the row: the entry is now a hash, and the rights
    // after it are kept.
    EXPECT_TRUE(SenhaEhHash(SenhaDosDireitos(plano)));
    EXPECT_TRUE(plano.contains(QStringLiteral(";ORVAN=S;")));
    // The same password must pass again, this time against the hash.
    EXPECT_TRUE(tLogin::Entra(5, QStringLiteral("1234"), &motivo));
}

TEST_F(Inicio, AnOlderHashStillLogsInAndIsRewrittenWithTheCurrentIterations)
{
    // the form written with 60 000 iterations
    const QByteArray sal = QByteArray::fromHex("00112233445566778899AABBCCDDEEFF");
    QByteArray h(32, '\0');
    PKCS5_PBKDF2_HMAC("velha7", 6, reinterpret_cast<const unsigned char *>(sal.constData()), int(sal.size()), 60000,
                      EVP_sha256(), 32, reinterpret_cast<unsigned char *>(h.data()));
    const QString antigo = QStringLiteral("PBKDF2-SHA256$60000$") + QString::fromLatin1(sal.toHex().toUpper()) + u'$'
                           + QString::fromLatin1(h.toHex().toUpper());
    SQL_Executa(QStringLiteral("INSERT INTO usuario (codigo, nome, cod1) VALUES (6, 'HASH ANTIGO', :d)"),
                {{QStringLiteral("d"), Embaralha(QStringLiteral("34;SENHA=") + antigo + QStringLiteral(";VENDOR=0;ORVAN=S;"), true, 0)}});
    QString motivo;
    EXPECT_FALSE(tLogin::Entra(6, QStringLiteral("outra"), &motivo));
    EXPECT_EQ(SenhaDosDireitos(tLogin::DireitosDoUsuario(6)), antigo);  // a failed login rewrites nothing
    ASSERT_TRUE(tLogin::Entra(6, QStringLiteral("velha7"), &motivo)) << motivo.toStdString();
    const QString novo = SenhaDosDireitos(tLogin::DireitosDoUsuario(6));
    EXPECT_TRUE(novo.startsWith(QStringLiteral("PBKDF2-SHA256$600000$"))) << novo.toStdString();
    // Only the password entry is replaced; what follows it in the rights text stays as it was.
    EXPECT_TRUE(tLogin::DireitosDoUsuario(6).endsWith(QStringLiteral(";VENDOR=0;ORVAN=S;")));
    EXPECT_TRUE(tLogin::Entra(6, QStringLiteral("velha7"), &motivo));
    EXPECT_EQ(SenhaDosDireitos(tLogin::DireitosDoUsuario(6)), novo);  // current hashes stay as they are
    EXPECT_TRUE(SenhaGeraHash(QStringLiteral("x")).startsWith(QStringLiteral("PBKDF2-SHA256$600000$")));
}

TEST_F(Inicio, AUserWithoutAPasswordEntryIsRefusedWhateverIsTyped)
{
    // an empty rights text (the administrator of a first start cut short) and
    // one without "SENHA="
    SQL_Executa(QStringLiteral("UPDATE usuario SET cod1 = '' WHERE codigo = 1"));
    SQL_Executa(QStringLiteral("INSERT INTO usuario (codigo, nome, cod1) VALUES (7, 'SEM SENHA', :d)"),
                {{QStringLiteral("d"), Embaralha(QStringLiteral("34;VENDOR=0;ORVAN=S;"), true, 0)}});
    // For each of the two users, both an empty password and the default are tried: an empty input
    // must not count as equal to a missing entry.
    for (int codigo : {1, 7}) {
        for (const QString &senha : {QString(), SenhaPadrao()}) {
            QString motivo;
            EXPECT_FALSE(tLogin::Entra(codigo, senha, &motivo)) << codigo;
            EXPECT_EQ(motivo, QStringLiteral("Usuário sem senha cadastrada.\nSolicite ao supervisor a definição de uma senha."));
            // Changing the password is no way round the refusal: without a stored entry there is
            // no current password to confirm.
            EXPECT_FALSE(tLogin::AlteraSenha(codigo, senha, QStringLiteral("n1"), QStringLiteral("n1"), &motivo));
            EXPECT_EQ(tLogin::ValidaSupervisor(codigo, senha), 0);
        }
        EXPECT_TRUE(SenhaDosDireitos(tLogin::DireitosDoUsuario(codigo)).isEmpty()) << "nothing stored for " << codigo;
    }
    // None of the refused attempts left a user in the session.
    EXPECT_EQ(SessaoAtual().codUsuario, 0);
}

TEST_F(Inicio, PasswordChangeRefusesTheDefaultAndMismatches)
{
    QString motivo;
    const QString padrao = SenhaPadrao();
    // Each refusal has one cause: the new password is the default, the two new ones differ, or the
    // current one is wrong. The call that succeeds has none of them.
    EXPECT_FALSE(tLogin::AlteraSenha(1, padrao, padrao, padrao, &motivo));
    EXPECT_TRUE(motivo.startsWith(QStringLiteral("A senha padrão não pode ser utilizada.")));
    EXPECT_FALSE(tLogin::AlteraSenha(1, padrao, QStringLiteral("nova1"), QStringLiteral("nova2"), &motivo));
    EXPECT_FALSE(tLogin::AlteraSenha(1, QStringLiteral("errada"), QStringLiteral("nova1"), QStringLiteral("nova1"), &motivo));
    ASSERT_TRUE(tLogin::AlteraSenha(1, padrao, QStringLiteral("nova1"), QStringLiteral("nova1"), &motivo));
    EXPECT_FALSE(tLogin::Entra(1, padrao, &motivo));
    EXPECT_TRUE(tLogin::Entra(1, QStringLiteral("nova1"), &motivo));
}

TEST_F(Inicio, VersionAndBuildAreCheckedAfterLogin)
{
    QString m;
    EXPECT_TRUE(tLogin::VersaoConfere(&m));
    QString o;
    // The version is still current here, so the message is about the build alone.
    SQL_FlagDB(QStringLiteral("MD5_Orvan"), QStringLiteral("1"), o);
    EXPECT_FALSE(tLogin::VersaoConfere(&m));
    EXPECT_TRUE(m.startsWith(QStringLiteral("Número da compilação é inválido.\n")));
    // Now both flags are behind, and the message speaks of the version: it is checked before the
    // build.
    SQL_FlagDB(QStringLiteral("VERSAO"), QStringLiteral("9.4"), o);
    EXPECT_FALSE(tLogin::VersaoConfere(&m));
    EXPECT_TRUE(m.startsWith(QStringLiteral("O sistema encontra-se desatualizado.\n")));
}

TEST_F(Inicio, RightsHideMenuActionsAndShortcuts)
{
    // Registers an action that does nothing when run. `pai` places it in the menu tree, and the
    // tag is 0 unless the caller gives another.
    auto registra = [](const char *nome, const char *pai, int tag = 0) {
        AcaoMenu a;
        a.nome = QString::fromLatin1(nome);
        a.caption = QStringLiteral("&") + a.nome;
        a.pai = QString::fromLatin1(pai);
        a.tag = tag;
        a.executa = [] {};
        RegistroAcoes::instancia().registra(a);
    };
    RegistraAcoesDoFrame();
    registra("nCadCli", "nCad");
    registra("nCadCliCad", "nCadCli");
    registra("nCadCliList", "nCadCli");
    registra("nCadSempre", "nCad", 99);
    registra("nUtlScripts", "nUtl");
    // Three actions are denied by name. NCADSEMPRE is among them on purpose: its tag 99 has to win
    // over the entry.
    criaUsuario(4, QStringLiteral("11;;;VENDOR=0;ORVAN=S;NCADCLICAD;NCADSEMPRE;NUTLFIL;"));
    // One shortcut leads to an allowed action and one to a denied action, so exactly one button
    // may remain on the bar.
    SQL_Executa(QStringLiteral("INSERT INTO atalho (comando, rotulo, coduser) VALUES ('nCadCliList', 'Lista', 4), ('nCadCliCad', 'Cadastro', 4)"));

    TFormPrin prin;
    QString motivo;
    ASSERT_TRUE(tLogin::Entra(4, QStringLiteral("segredo"), &motivo)) << motivo.toStdString();
    // Logging in does not go through the form, so menu and shortcut bar are refreshed by hand
    // after each change of user.
    prin.AtuDisposicaoMenu();
    prin.AjustaBarraAtalho();
    EXPECT_FALSE(prin.Acao(QStringLiteral("nCadCliCad"))->isVisible());
    EXPECT_TRUE(prin.Acao(QStringLiteral("nCadCliList"))->isVisible());
    EXPECT_TRUE(prin.Acao(QStringLiteral("nCadSempre"))->isVisible()) << "Tag 99 is never denied";
    EXPECT_FALSE(prin.Acao(QStringLiteral("nUtlScripts"))->isVisible()) << "Scripts is for user 1 only";
    EXPECT_FALSE(prin.Acao(QStringLiteral("nUtlFil"))->isVisible());
    // Hiding is not all: a denied action is also refused when called by name.
    EXPECT_FALSE(prin.ExecutaAcao(QStringLiteral("nCadCliCad")));
    ASSERT_EQ(prin.BarraAtalho()->actions().size(), 1);
    EXPECT_EQ(prin.BarraAtalho()->actions().first()->text(), QStringLiteral("Lista"));

    // Without the second argument a denial is just a false result; with true it shows the message
    // and throws EAbort, which stops the calling operation.
    EXPECT_FALSE(ChecaAcesso(QStringLiteral("nCadCliCad")));
    EXPECT_THROW(ChecaAcesso(QStringLiteral("nCadCliCad"), true), EAbort);
    EXPECT_TRUE(mensagens.ultimo().startsWith(QStringLiteral("Não é possível atender a solicitação - Área Restrita")));

    // The same form is refreshed for user 1, so what was hidden for user 4 has to become visible
    // again.
    ASSERT_TRUE(tLogin::Entra(1, SenhaPadrao(), &motivo));
    prin.AtuDisposicaoMenu();
    EXPECT_TRUE(prin.Acao(QStringLiteral("nCadCliCad"))->isVisible());
    EXPECT_TRUE(prin.Acao(QStringLiteral("nUtlScripts"))->isVisible());

    // The rights tree: three levels, Tag 99 left out, indented captions.
    QStringList arvore;
    for (const auto &i : ArvoreDeDireitos()) arvore << i.funcao;
    // Each level is indented by four spaces: nCad has none, nCadCli four and nCadCliCad eight. The
    // names are searched with their spaces, so a wrong level fails as well.
    EXPECT_TRUE(arvore.contains(QStringLiteral("        nCadCliCad")));
    EXPECT_FALSE(arvore.contains(QStringLiteral("    nCadSempre")));
    EXPECT_FALSE(arvore.contains(QStringLiteral("    Login")));
}

TEST_F(Inicio, SupervisorReleaseNeedsTheSupervisorRightAndPassword)
{
    criaUsuario(6, QStringLiteral("11;;;VENDOR=0;ORVAN=S;SUPVND=S;"));
    criaUsuario(7, QStringLiteral("11;;;VENDOR=0;ORVAN=S;SUPVND=N;"));
    criaUsuario(8, QStringLiteral("11;;;VENDOR=0;ORVAN=S;SUPVND=S;USERINATIVO=S;"));
    // Success returns the supervisor's own code and failure 0. User 7 lacks the right, user 8 has
    // it but is inactive, and 99 does not exist.
    EXPECT_EQ(tLogin::ValidaSupervisor(6, QStringLiteral("segredo")), 6);
    EXPECT_EQ(tLogin::ValidaSupervisor(6, QStringLiteral("errada")), 0);
    EXPECT_EQ(tLogin::ValidaSupervisor(7, QStringLiteral("segredo")), 0);
    EXPECT_EQ(tLogin::ValidaSupervisor(8, QStringLiteral("segredo")), 0);
    EXPECT_EQ(tLogin::ValidaSupervisor(1, SenhaPadrao()), 1);
    EXPECT_EQ(tLogin::ValidaSupervisor(99, QStringLiteral("segredo")), 0);
}

TEST_F(Inicio, FirstShowUpdatesCredentialsUntilTheFlagSaysDoneAndGoesOnAfterAFailure)
{
    TFormPrin prin;
    int atualizacoes = 0;
    bool falha = false;
    // The throw comes before the flag is written, so a failed update leaves ASSATU unset and the
    // next first show tries again.
    TFormPrin::SetAtualizaCredenciais([&] {
        ++atualizacoes;
        if (falha) throw std::runtime_error("sem permissão");
        QString lido;
        SQL_FlagDB(QStringLiteral("ASSATU"), QStringLiteral("1"), lido);
    });
    int logins = 0;
    // Counts the login dialogs and answers false, so no user is logged in.
    TFormPrin::SetDialogoLogin([&](QWidget *) { ++logins; return false; });

    falha = true;
    EXPECT_FALSE(prin.PrimeiraExibicao());
    EXPECT_EQ(atualizacoes, 1);
    EXPECT_EQ(logins, 1) << "the start-up goes on to the login";
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Falha ao atualizar as credenciais dos usuários cadastrados.\n"
                                                  "O processo deverá ser realizado manualmente através da opção "
                                                  "\"Scripts\" no menu \"Utilitários\"."));
    falha = false;
    prin.PrimeiraExibicao();
    // Over the three calls the update fails, then runs and sets the flag, then is skipped: two
    // updates but three logins.
    prin.PrimeiraExibicao();
    EXPECT_EQ(atualizacoes, 2) << "once ASSATU is \"1\" nothing runs";
    EXPECT_EQ(logins, 3);
    // Both hooks refer to local counters and must be dropped before the test ends.
    TFormPrin::SetAtualizaCredenciais({});
    TFormPrin::SetDialogoLogin({});
}

TEST_F(Inicio, BranchChoiceMakesTheChosenBranchTheFirmOfTheSession)
{
    tInicializacao inicio;
    ASSERT_TRUE(inicio.Executa()) << mensagens.textos().join(u'|').toStdString();
    {
        TFormPrin antes;   // the status bar before anyone logged in
        EXPECT_TRUE(antes.TextoStatus().startsWith(QStringLiteral("Usuário:  |  Filial: 01."))) << antes.TextoStatus().toStdString();
    }
    ASSERT_FALSE(SessaoAtual().variasFiliais);
    ASSERT_EQ(SessaoAtual().codFilial, 1);
    QString motivo;
    ASSERT_TRUE(tLogin::Entra(1, SenhaPadrao(), &motivo)) << motivo.toStdString();
    // a branch registered after the login is offered without logging in again
    SQL_Executa(QStringLiteral("INSERT INTO filiais (codigo, nome, fantasia, cnpj) VALUES "
                               "(2, 'LOJA CENTRO LTDA', 'LOJA CENTRO', '22.333.444/0001-55')"));

    TFormPrin prin;
    EXPECT_TRUE(prin.TextoStatus().startsWith(QStringLiteral("Usuário: 0001."))) << prin.TextoStatus().toStdString();
    // Answers the branch dialog with code 2, so no window is needed.
    TFormPrin::SetEscolhaFilial([](QWidget *) { return 2; });
    prin.nUtlFilExecute();
    TFormPrin::SetEscolhaFilial({});
    const Sessao &s = SessaoAtual();
    EXPECT_EQ(s.codFilial, 2);
    // The session's company name comes from `fantasia`, whereas the taxpayer's legal name below
    // comes from `nome`.
    EXPECT_EQ(s.nomeEmpresa, QStringLiteral("LOJA CENTRO"));
    EXPECT_EQ(s.cnpjEmpresa, QStringLiteral("22.333.444/0001-55"));
    EXPECT_EQ(s.contribuinte.GetCNPJ(), QStringLiteral("22.333.444/0001-55"));
    EXPECT_EQ(s.contribuinte.GetRazaoSocial(), QStringLiteral("LOJA CENTRO LTDA"));
    // The stock join carries the branch code inside its SQL text, so it has to follow the choice
    // too; otherwise stock would still be read for branch 1.
    EXPECT_TRUE(JoinEstoqueCodigo().contains(QStringLiteral("estqt.codfil = 2;")));
    SetDadosAtual(&dados());
}

TEST_F(Inicio, ADatabaseWithTablesIsNeverTakenForANewOne)
{
    if (postgres()) GTEST_SKIP() << "an SQLite file of an older installation";
    const QString arquivo = pasta() + QStringLiteral("/antigo.db");
    {
        // The older file is prepared through a connection of its own, which ends with this block
        // before start-up opens the same file.
        ConfigConexao cfg;
        ConfigConexao::DeTexto(QStringLiteral("sqlite:") + arquivo, cfg);
        TDados antigo(cfg);
        ASSERT_TRUE(antigo.Conecta());
        TDados *anterior = SetDadosAtual(&antigo);
        // There is a customer table but no version flags, so the file can be recognised as in use
        // only by having tables.
        SQL_Executa(QStringLiteral("CREATE TABLE cliente (codigo INT NOT NULL PRIMARY KEY, nome VARCHAR(40))"));
        SQL_Executa(QStringLiteral("INSERT INTO cliente VALUES (7, 'FREGUES')"));
        // Restored before `antigo` is destroyed; otherwise the shared pointer would be left on a
        // dead object.
        SetDadosAtual(anterior);
    }
    int criacoes = 0;
    // Replaces the creation of a new database by a counter, so a wrong decision shows as 1 and
    // does not alter the file.
    tInicializacao::SetCriaBancoNovo([&](TDados &) { ++criacoes; });
    Config(QStringLiteral("DATABASE"), QStringLiteral("sqlite:") + arquivo);
    tInicializacao inicio;
    // Only the folder and connection steps are run, in start-up order; the version check is not
    // reached.
    inicio.DefinePastas();
    ASSERT_TRUE(inicio.Conecta());
    EXPECT_EQ(criacoes, 0);
    EXPECT_FALSE(inicio.passos.contains(QStringLiteral("banco novo")));
    // SQL_Consulta returns the row count: the customer inserted earlier is still there.
    EXPECT_EQ(SQL_Consulta(QStringLiteral("SELECT nome FROM cliente")), 1);
    tInicializacao::SetCriaBancoNovo({});
    SetDadosAtual(&dados());
}

TEST_F(Inicio, AFatalMessageDuringStartUpEndsItWithoutASecondBox)
{
    QString o;
    // Version 3.00 is old enough to open the schema update, which is how start-up gets to the hook
    // below.
    SQL_FlagDB(QStringLiteral("VERSAO"), QStringLiteral("3.00"), o);
    // The hook ends the program with a fatal message from inside a start-up step, while Executa is
    // still running.
    tInicializacao::SetAtualizaSchema([] { EncerraPrograma(QStringLiteral("Falha fatal de teste.")); });
    tInicializacao inicio;
    EXPECT_FALSE(inicio.Executa());
    EXPECT_TRUE(mensagens.textos().contains(QStringLiteral("Falha fatal de teste.")));
    // The fatal message has already been shown, so Executa just returns false; the exception's
    // name must not appear as a message of its own.
    EXPECT_FALSE(mensagens.textos().contains(QStringLiteral("EEncerraPrograma")));
    SetDadosAtual(&dados());
}

// An action renamed keeps answering to the name it had: a right stored under
// that name still hides it, and a shortcut saved with it still reaches the
// action.
TEST_F(Inicio, RightsUnderAnActionsFormerNameStillHideIt)
{
    auto registra = [](const char *nome, const char *pai) {
        AcaoMenu a;
        a.nome = QString::fromLatin1(nome);
        a.caption = QStringLiteral("&") + a.nome;
        a.pai = QString::fromLatin1(pai);
        a.executa = [] {};
        RegistroAcoes::instancia().registra(a);
    };
    RegistraAcoesDoFrame();
    registra("nCadCli", "nCad");
    registra("nCadCliNovo", "nCadCli");
    registra("nCadCliList", "nCadCli");
    // The current name comes first, the former one second.
    RegistraOutroNome(QStringLiteral("nCadCliNovo"), QStringLiteral("nCadCliVelho"));
    // Both users have a shortcut saved under the former name, but only user 4 has a denial, also
    // under that name.
    criaUsuario(4, QStringLiteral("11;;;VENDOR=0;ORVAN=S;NCADCLIVELHO;"));
    criaUsuario(5, QStringLiteral("11;;;VENDOR=0;ORVAN=S;"));
    SQL_Executa(QStringLiteral("INSERT INTO atalho (comando, rotulo, coduser) VALUES ('nCadCliVelho', 'Velho', 4), "
                               "('nCadCliVelho', 'Velho', 5)"));

    // The link works both ways: a denial under either name covers a question about the other. The
    // sibling nCadCliList is not touched by it.
    EXPECT_TRUE(AcaoNegada(QStringLiteral("X;NCADCLIVELHO;"), QStringLiteral("nCadCliNovo")));
    EXPECT_TRUE(AcaoNegada(QStringLiteral("X;NCADCLINOVO;"), QStringLiteral("nCadCliVelho")));
    EXPECT_FALSE(AcaoNegada(QStringLiteral("X;NCADCLIVELHO;"), QStringLiteral("nCadCliList")));

    TFormPrin prin;
    QString motivo;
    ASSERT_TRUE(tLogin::Entra(4, QStringLiteral("segredo"), &motivo)) << motivo.toStdString();
    prin.AtuDisposicaoMenu();
    prin.AjustaBarraAtalho();
    ASSERT_NE(prin.Acao(QStringLiteral("nCadCliNovo")), nullptr);
    // Both names lead to the same action object, not to a copy that could be shown or hidden
    // separately.
    EXPECT_EQ(prin.Acao(QStringLiteral("nCadCliVelho")), prin.Acao(QStringLiteral("nCadCliNovo")));
    EXPECT_FALSE(prin.Acao(QStringLiteral("nCadCliNovo"))->isVisible());
    EXPECT_TRUE(prin.Acao(QStringLiteral("nCadCliList"))->isVisible());
    // The old shortcut does find its action, but that action is denied to user 4, so it gets no
    // button.
    EXPECT_TRUE(prin.BarraAtalho()->actions().isEmpty());

    ASSERT_TRUE(tLogin::Entra(5, QStringLiteral("segredo"), &motivo)) << motivo.toStdString();
    prin.AtuDisposicaoMenu();
    prin.AjustaBarraAtalho();
    EXPECT_TRUE(prin.Acao(QStringLiteral("nCadCliNovo"))->isVisible());
    ASSERT_EQ(prin.BarraAtalho()->actions().size(), 1);
    // The button shows the label saved with the shortcut, not the caption of the renamed action.
    EXPECT_EQ(prin.BarraAtalho()->actions().first()->text(), QStringLiteral("Velho"));
}
