// The menu entries of users, shortcuts, support and labels open their screens.
#include "common/BancoCompletoTest.h"
#include "common/Povoado.h"

#include "frame/app/Acoes.h"
#include "frame/app/FormPrin.h"
#include "frame/config/Config.h"
#include "frame/config/Ini.h"
#include "frame/config/Pastas.h"
#include "frame/db/Sql.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "frame/session/Sessao.h"
#include "registers/labels/AcoesEtiquetas.h"
#include "registers/usuarios/AcoesUsuarios.h"

#include <QAction>
#include <QDialog>

TEST(MenuUsuarios, EntradasNoMenuUtilitarios)
{
    // The registry is shared by the tests in the process, so leftovers are cleared before
    // registering and again at the end.
    RegistroAcoes::instancia().limpa();
    RegistraAcoesDoFrame();
    RegistraAcoesUsuarios();
    RegistraAcoesEtiquetas();
    // Pairs of action and parent. The FTP entry hangs one level deeper, under nUtlSup.
    const QList<QPair<QString, QString>> esperadas = {
        {"nUtlUser", "nUtl"}, {"nUtlAtalho", "nUtl"}, {"nUtlSup", "nUtl"}, {"nUtlSupFtp", "nUtlSup"}, {"nUtlConfEtiq", "nUtl"}};
    for (const auto &e : esperadas) {
        const AcaoMenu *a = RegistroAcoes::instancia().busca(e.first);
        ASSERT_NE(a, nullptr) << e.first.toStdString();
        EXPECT_EQ(a->pai, e.second);
    }
    EXPECT_EQ(RegistroAcoes::instancia().busca("nUtlUser")->caption, "&Usuários");
    EXPECT_EQ(RegistroAcoes::instancia().busca("nUtlAtalho")->caption, "&Atalhos");
    EXPECT_EQ(RegistroAcoes::instancia().busca("nUtlConfEtiq")->caption, "&Etiquetas");
    RegistroAcoes::instancia().limpa();
}

namespace {
struct MenuTelasTest : Povoado<BancoCompletoTest>
{
    void Povoa() override
    {
        RegistroAcoes::instancia().limpa();
        RegistraAcoesUsuarios();
        RegistraAcoesEtiquetas();
    }
    // The scripted dialog, the password verifier and the registry outlive a test, so they are
    // reset here before the base class takes its own setup down.
    void TearDown() override
    {
        Dialogos::SetRoteiro({});
        SetVerificadorSenhaSuporte({});
        RegistroAcoes::instancia().limpa();
        BancoCompletoTest::TearDown();
    }
};
} // namespace

TEST_F(MenuTelasTest, CadaAcaoAbreSuaTela)
{
    TFormPrin prin;
    QStringList abertas;
    // Notes the class of each window and rejects it at once; a modal window left open would keep
    // ExecutaAcao from returning.
    Dialogos::SetRoteiro([&abertas](QDialog &d) {
        abertas << QString::fromLatin1(d.metaObject()->className());
        d.reject();
    });
    for (const char *acao : {"nUtlUser", "nUtlAtalho", "nUtlSupFtp", "nUtlConfEtiq"}) EXPECT_TRUE(prin.ExecutaAcao(acao)) << acao;
    // The order follows the loop above, so an action opening the wrong screen shows up even if the
    // set of screens is the same.
    EXPECT_EQ(abertas, (QStringList{"TFormUsuario", "TformConfAtalhos", "TformFtpExplorer", "TFormEtiq_Cad"}));
    EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join("|").toStdString();
}

TEST_F(MenuTelasTest, TelefonesDoSuporteVaoParaAsFlags)
{
    IniFile ini;
    // Key and value are both scrambled in the file, so the plain name "FONE1" does not appear in
    // it.
    ini.define("CONFIG", Embaralha("FONE1", true), Embaralha("(43) 3333-0000", true));
    ini.define("CONFIG", Embaralha("FONE2", true), Embaralha("", true));
    ASSERT_TRUE(ini.grava(DiretorioTemp() + "/Registro.ini"));
    EXPECT_EQ(LeRegistroIni("FONE1", true), "(43) 3333-0000");
    // Called for its side effect: reading a key with this argument also copies the value to the
    // database flag of the same name. An empty value gives an empty flag.
    LeRegistroIni("FONE2", true);
    EXPECT_EQ(SQL_FlagDB("FONE1"), "(43) 3333-0000");
    EXPECT_EQ(SQL_FlagDB("FONE2"), "");
}
