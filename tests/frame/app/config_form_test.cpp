/*
 * Drives the settings form through its key handler and checks what reaches the stored settings,
 * the loaded tConfig values and the log. The fixture starts as user 1 with tConfig emptied; tests
 * fill fields by setting key through DefineCampo and save them together with F7. Saved values are
 * read back by separate routes, ValorAtualConfig, LeConfig and tConfig, so a value missing from
 * one of them shows up. The last test leaves saving aside and runs the registered menu action
 * under several users to see who gets the form.
 */
#include "common/DatabaseTest.h"
#include "common/Povoado.h"

#include "frame/app/Acoes.h"
#include "frame/app/UnitConfig.h"
#include "frame/config/Config.h"
#include "frame/config/Embaralha.h"
#include "frame/config/Log.h"
#include "frame/config/RegistroConfig.h"
#include "frame/config/Segredos.h"
#include "frame/forms/Dialogos.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// A file that cannot be opened gives an empty array, just as an empty file does, so callers cannot
// tell the two apart.
QByteArray leArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class FormConfig : public Povoado<DatabaseTest>
{
protected:
    void Povoa() override
    {
        // The session is cleared before the user code is set; the other way round the code would
        // be wiped again.
        LimpaSessao();
        SessaoAtual().codUsuario = 1;
        tConfig::Limpa();
    }
    void TearDown() override
    {
        // Session and tConfig are shared by the whole process, so both are emptied here to keep
        // one test's user and values out of the next.
        LimpaSessao();
        tConfig::Limpa();
        DatabaseTest::TearDown();
    }
    // F7 on the form; true when it went through without a refusal.
    static bool salva(TFormConfig &f)
    {
        // A refusal arrives as EAbort thrown out of the key handler. Only that type becomes false;
        // another exception passes through and fails the test.
        try {
            f.FormKeyDown(Qt::Key_F7);
        } catch (const EAbort &) {
            return false;
        }
        return true;
    }
};

// One setting of each kind the frame knows, and the value the test gives it.
struct Caso
{
    // The setting's key; the form's control for it is named "cfg" followed by this key, as in
    // cfgFTPSENHA.
    const char *chave;
    // Always the text form, even for switches ("TRUE") and numbers ("64"), because the form and
    // the readers exchange strings.
    QString valor;
};

} // namespace

TEST_F(FormConfig, EachKindEditedIsReadBackAndSurvivesARestartAndSecretsStayOutOfConfigIni)
{
    const QString online = pasta() + QStringLiteral("/online");
    // The folder has to exist before the save, since the form refuses a path that is not there.
    ASSERT_TRUE(QDir().mkpath(online));
    const QString segredo = QStringLiteral("Pa55-do-ftp");
    const Caso casos[] = {
        {"MODATACADO", QStringLiteral("TRUE")},                       // switch
        {"RazaoSocial", QStringLiteral("Comércio Ávila Ltda.")},      // text
        {"ZipLimiteMB", QStringLiteral("64")},                        // number
        {"PathOnLine", online},                                        // folder, section OUTROS
        {"CALCULADORA", QStringLiteral("/usr/bin/galculator")},       // file
        {"fiscoEnquadrado", QStringLiteral("1")},                     // choice
        {"FTPSENHA", segredo},                                        // secret
    };
    {
        // The form lives only in this block, so the checks after it cannot be satisfied by text
        // still sitting in its controls.
        TFormConfig f;
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Configurações do Sistema"));
        // A page per registered page; a switch is a check box, a secret masked.
        auto *paginas = f.Controle<QTabWidget>(QStringLiteral("pgcPaginas"));
        ASSERT_NE(paginas, nullptr);
        EXPECT_EQ(paginas->count(), RegistroConfig::instancia().paginas().size());
        EXPECT_NE(f.Controle<QCheckBox>(QStringLiteral("cfgMODATACADO")), nullptr);
        EXPECT_NE(f.Controle<QComboBox>(QStringLiteral("cfgfiscoEnquadrado")), nullptr);
        ASSERT_NE(f.Controle<QLineEdit>(QStringLiteral("cfgFTPSENHA")), nullptr);
        EXPECT_EQ(f.Controle<QLineEdit>(QStringLiteral("cfgFTPSENHA"))->echoMode(), QLineEdit::Password);
        // Defaults show while nothing is set.
        EXPECT_EQ(f.ValorDoCampo(QStringLiteral("ZipLimiteMB")), QStringLiteral("512"));
        EXPECT_EQ(f.ValorDoCampo(QStringLiteral("MODATACADO")), QStringLiteral("FALSE"));

        for (const Caso &c : casos) f.DefineCampo(QString::fromLatin1(c.chave), c.valor);
        ASSERT_TRUE(salva(f)) << mensagens.textos().join(u'|').toStdString();
        EXPECT_TRUE(mensagens.ultimo().startsWith(QStringLiteral("Configurações gravadas.")));
    }
    // Called twice with the same expectations: on the state the save leaves behind, then on values
    // loaded anew.
    auto confere = [&](const char *quando) {
        SCOPED_TRACE(quando);
        for (const Caso &c : casos) {
            const QString k = QString::fromLatin1(c.chave);
            EXPECT_EQ(ValorAtualConfig(*ItemDaConfig(k)), c.valor) << c.chave;
            // PathOnLine belongs to section OUTROS, so the lookups by key alone are skipped for it
            // and LeConfigSecao checks it below.
            if (k != u"PathOnLine") {
                EXPECT_EQ(LeConfig(k), c.valor) << c.chave;
                EXPECT_EQ(tConfig::Valor(k), c.valor) << c.chave;
            }
        }
        EXPECT_TRUE(tConfig::MODATACADO());
        EXPECT_EQ(LeConfigSecao(QStringLiteral("OUTROS"), QStringLiteral("PathOnLine")), online);
    };
    confere("as written");
    // Emptying tConfig and loading it again plays the restart: what passes afterwards must have
    // come from storage.
    tConfig::Limpa();
    tConfig::Carrega();
    confere("after a restart");
    // A form built after the reload has to show the saved values, for example 64 for ZipLimiteMB
    // and not the default 512.
    TFormConfig deNovo;
    for (const Caso &c : casos) EXPECT_EQ(deNovo.ValorDoCampo(QString::fromLatin1(c.chave)), c.valor) << c.chave;

    // The secret lives only in the private store: neither plain nor
    // scrambled in config.ini, and never in the log.
    const QByteArray ini = leArquivo(ArquivoConfig());
    EXPECT_FALSE(ini.contains(segredo.toUtf8()));
    EXPECT_FALSE(ini.contains(Embaralha(segredo, true).toUtf8()));
    // Looks for the scrambled key as well as the scrambled value, so even an entry without its
    // value would be noticed.
    EXPECT_FALSE(ini.contains(Embaralha(QStringLiteral("FTPSENHA"), true).toUtf8()));
    EXPECT_FALSE(leArquivo(ArquivoLog()).contains(segredo.toUtf8()));
    // The log does name the setting that changed; only its value is kept out.
    EXPECT_TRUE(leArquivo(ArquivoLog()).contains("FTPSENHA"));
    EXPECT_EQ(LeSegredo(QStringLiteral("FTPSENHA")), segredo);
}

TEST_F(FormConfig, AFolderThatDoesNotExistIsRefusedAndNothingIsWritten)
{
    const QString falta = pasta() + QStringLiteral("/nao-existe");
    TFormConfig f;
    f.DefineCampo(QStringLiteral("RazaoSocial"), QStringLiteral("Loja"));
    f.DefineCampo(QStringLiteral("PathOnLine"), falta);
    EXPECT_FALSE(salva(f));
    EXPECT_TRUE(mensagens.ultimo().contains(QStringLiteral("a pasta \"%1\" não existe.").arg(falta)))
        << mensagens.ultimo().toStdString();
    // One write for all: the good field waits with the bad one.
    EXPECT_FALSE(QFile::exists(ArquivoConfig()) && LeConfig(QStringLiteral("RazaoSocial")) == u"Loja");

    // A number that is not one, and a switch of the form never anything but TRUE/FALSE.
    f.DefineCampo(QStringLiteral("PathOnLine"), QString());
    f.DefineCampo(QStringLiteral("ZipLimiteMB"), QStringLiteral("muito"));
    EXPECT_FALSE(salva(f));
    EXPECT_TRUE(mensagens.ultimo().contains(QStringLiteral("\"muito\" não é um número.")));
    f.DefineCampo(QStringLiteral("ZipLimiteMB"), QStringLiteral("100"));
    EXPECT_TRUE(salva(f));
    EXPECT_EQ(LeConfig(QStringLiteral("RazaoSocial")), QStringLiteral("Loja"));
    EXPECT_EQ(tConfig::Inteiro(QStringLiteral("ZipLimiteMB")), 100);
}

TEST_F(FormConfig, OnlyASupervisorOpensTheForm)
{
    RegistroAcoes::instancia().limpa();
    RegistraAcaoConfiguracoes();
    const AcaoMenu *a = RegistroAcoes::instancia().busca(QStringLiteral("nUtlConfSistema"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->pai, QStringLiteral("nUtlConf"));
    EXPECT_EQ(QString(a->caption).remove(u'&'), QStringLiteral("Configurações do Sistema"));

    QStringList abertas;
    // Stands in for the person at the screen: it notes which dialog opened and rejects it, so no
    // modal form waits for input.
    Dialogos::SetRoteiro([&abertas](QDialog &d) {
        abertas << d.objectName();
        d.reject();
    });
    struct Usuario
    {
        int codigo;
        QString direitos;
        bool abre;
    };
    // User 1 needs no entry in the rights text, others need SUPVND=S. An explicit N (user 8) and a
    // missing entry (user 9) are refused alike.
    const Usuario usuarios[] = {
        {1, QString(), true},
        {7, QStringLiteral("SUPVND=S;"), true},
        {8, QStringLiteral("SUPVND=N;"), false},
        {9, QString(), false},
    };
    for (const Usuario &u : usuarios) {
        SCOPED_TRACE(u.codigo);
        SessaoAtual().codUsuario = u.codigo;
        SessaoAtual().direitos = u.direitos;
        abertas.clear();
        mensagens.limpa();
        // The result is true for refused users too, so the recorded dialog names, not this value,
        // tell whether the form opened.
        EXPECT_TRUE(RegistroAcoes::instancia().executa(QStringLiteral("nUtlConfSistema")));
        EXPECT_EQ(abertas, u.abre ? QStringList{QStringLiteral("TFormConfig")} : QStringList());
        if (!u.abre) {
            EXPECT_TRUE(mensagens.ultimo().contains(QStringLiteral("Área Restrita")));
        }
    }
    // The script holds a reference to the local list `abertas`, so it must be removed before the
    // test returns.
    Dialogos::SetRoteiro({});
    RegistroAcoes::instancia().limpa();
}
