#include "common/DatabaseTest.h"
#include "common/Povoado.h"

#include "frame/app/Aplicacao.h"
#include "frame/app/FormPrin.h"
#include "frame/app/Inicializacao.h"
#include "frame/app/LinhaComando.h"
#include "frame/app/Login.h"
#include "frame/app/Senha.h"
#include "frame/app/UnitConfig.h"
#include "frame/config/Config.h"
#include "frame/config/Embaralha.h"
#include "frame/config/Ini.h"
#include "frame/config/Log.h"
#include "frame/config/Pastas.h"
#include "frame/config/Segredos.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/db/SqlErro.h"
#include "frame/db/Transacao.h"
#include "frame/session/Sessao.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QFile>
#include <QUrl>
#include <unistd.h>

namespace {

const QString kFalha = QStringLiteral("Não foi possível acessar a base de dados central.");

QString urlDoBanco(const ConfigConexao &c)
{
    if (c.motor == Motor::SQLite) return QStringLiteral("sqlite:") + c.arquivo;
    return QStringLiteral("postgresql://%1@%2:%3/%4").arg(c.usuario, c.host).arg(c.porta).arg(c.banco);
}

QByteArray leArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void gravaArquivo(const QString &caminho, const QByteArray &conteudo)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
}

// A setting as an older installation wrote it into config.ini, before the
// secrets had a store of their own (GravaConfig now sends them there).
void gravaComoAntes(const QString &chave, const QString &valor)
{
    IniFile ini = IniFile::carrega(ArquivoConfig());
    ini.secaoCriada(QStringLiteral("CONFIG")).entradas.append({Embaralha(chave, true), Embaralha(valor, true)});
    ASSERT_TRUE(ini.grava(ArquivoConfig()));
    tConfig::Limpa();
}

class PrimeiroUso : public Povoado<DatabaseTest>
{
protected:
    void Povoa() override
    {
        LimpaSessao();
        tInicializacao::SetCriaBancoNovo({});
        tInicializacao::SetAtualizaSchema({});
        CriaBancoMinimo(dados());
        GaranteUsuarioAdministrador();
    }
    void TearDown() override
    {
        SetDadosAtual(&dados());
        LimpaSessao();
        DatabaseTest::TearDown();
    }
    // Runs the options as the command line would; the output is kept.
    int opcoes(const QStringList &args, std::optional<QString> senha = std::nullopt)
    {
        saida.clear();
        QTextStream s(&saida);
        return TrataOpcoesBanco(args, s, [senha] { return senha; });
    }
    // A start that must fail; returns the message shown.
    QString falhaAoIniciar()
    {
        mensagens.limpa();
        tConfig::Limpa();
        tInicializacao inicio;
        EXPECT_FALSE(inicio.Executa());
        EXPECT_EQ(inicio.dados(), nullptr);
        return mensagens.textos().join(u'|');
    }
    QString saida;
};

} // namespace

TEST_F(PrimeiroUso, CommandLineWritesTheSettingsTheNextStartUses)
{
    // The test servers trust every local login: any password connects.
    const QString senha = QStringLiteral("s3nh@ Forte");
    // an older password left in config.ini must not come back
    gravaComoAntes(QStringLiteral("DATABASE_SENHA"), QStringLiteral("antiga"));
    EXPECT_EQ(opcoes({QStringLiteral("-platform"), QStringLiteral("offscreen")}), -1);
    ASSERT_EQ(opcoes({QStringLiteral("--database"), urlDoBanco(config()), QStringLiteral("--database-password")}, senha),
              0)
        << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Senha DATABASE_SENHA gravada em ") + ArquivoSegredos()))
        << saida.toStdString();
    EXPECT_FALSE(saida.contains(senha));
    EXPECT_FALSE(leArquivo(ArquivoLog()).contains(senha.toUtf8()));
    // stored scrambled: neither the key nor the address appear as written
    const QByteArray ini = leArquivo(ArquivoConfig());
    EXPECT_FALSE(ini.contains("DATABASE"));
    EXPECT_FALSE(ini.contains(urlDoBanco(config()).toUtf8()));
    EXPECT_EQ(LeConfig(QStringLiteral("DATABASE")), urlDoBanco(config()));
    // the password only in the private store
    EXPECT_FALSE(LeConfigNoArquivo(QStringLiteral("CONFIG"), QStringLiteral("DATABASE_SENHA")));
    EXPECT_EQ(LeSegredo(QStringLiteral("DATABASE_SENHA")), senha);
    EXPECT_EQ(QFile(ArquivoSegredos()).permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                         | QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::Permissions());

    tConfig::Limpa();
    tInicializacao inicio;
    ASSERT_TRUE(inicio.Executa()) << mensagens.textos().join(u'|').toStdString();
    EXPECT_EQ(inicio.dados()->motor(), config().motor);
    EXPECT_EQ(inicio.dados()->Config().arquivo, config().arquivo);
    EXPECT_EQ(inicio.dados()->Config().banco, config().banco);
    EXPECT_EQ(inicio.dados()->Config().senha, senha);
    EXPECT_FALSE(inicio.passos.contains(QStringLiteral("banco novo")));

    // an empty line takes the password out, and nothing takes its place
    ASSERT_EQ(opcoes({QStringLiteral("--database-password")}, QString()), 0) << saida.toStdString();
    EXPECT_TRUE(LeSegredo(QStringLiteral("DATABASE_SENHA")).isEmpty());
}

TEST_F(PrimeiroUso, APasswordStillInConfigIniMovesToTheStoreAtStartUp)
{
    Config(QStringLiteral("DATABASE"), urlDoBanco(config()));
    gravaComoAntes(QStringLiteral("DATABASE_SENHA"), QStringLiteral("antiga"));
    ASSERT_FALSE(QFileInfo::exists(ArquivoSegredos()));
    tConfig::Limpa();
    tInicializacao inicio;
    ASSERT_TRUE(inicio.Executa()) << mensagens.textos().join(u'|').toStdString();
    EXPECT_EQ(inicio.dados()->Config().senha, QStringLiteral("antiga"));
    EXPECT_FALSE(LeConfigNoArquivo(QStringLiteral("CONFIG"), QStringLiteral("DATABASE_SENHA")));
    EXPECT_EQ(LeSegredo(QStringLiteral("DATABASE_SENHA")), QStringLiteral("antiga"));
    EXPECT_TRUE(ProblemaSegredos().isEmpty());
    // the data module's own reading of the settings finds it there too
    Config(QStringLiteral("DATABASE"), QStringLiteral("postgresql://loja@servidor/orvan"));
    EXPECT_EQ(ConfigConexao::DasConfiguracoes().senha, QStringLiteral("antiga"));
}

TEST_F(PrimeiroUso, AStoreOthersMayReadStopsAServerStartAndNamesTheFile)
{
    ASSERT_TRUE(GravaSegredo(QStringLiteral("DATABASE_SENHA"), QStringLiteral("exposta")));
    ASSERT_TRUE(QFile::setPermissions(ArquivoSegredos(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    // refused before any connection is tried (the server here would not answer)
    Config(QStringLiteral("DATABASE"), QStringLiteral("postgresql://loja@127.0.0.1:1/orvan"));
    const QString texto = falhaAoIniciar();
    EXPECT_TRUE(texto.startsWith(kFalha)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("O arquivo de segredos ") + ArquivoSegredos() + QStringLiteral(" foi recusado")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("não responde"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("exposta")));
    EXPECT_FALSE(leArquivo(ArquivoLog()).contains("exposta"));
    // nor is the password written over it
    EXPECT_EQ(opcoes({QStringLiteral("--database-password")}, QStringLiteral("nova")), 1);
    EXPECT_TRUE(saida.contains(ArquivoSegredos())) << saida.toStdString();
    EXPECT_TRUE(leArquivo(ArquivoSegredos()).contains("exposta"));

    // a local SQLite start needs no password: it goes on, and says so
    Config(QStringLiteral("DATABASE"), urlDoBanco(config()));
    if (!postgres()) {
        mensagens.limpa();
        tConfig::Limpa();
        tInicializacao inicio;
        ASSERT_TRUE(inicio.Executa()) << mensagens.textos().join(u'|').toStdString();
        EXPECT_TRUE(mensagens.textos().join(u'|').contains(ArquivoSegredos())) << mensagens.textos().join(u'|').toStdString();
    }
}

TEST_F(PrimeiroUso, CommandLineRefusesWhatItCannotStore)
{
    Config(QStringLiteral("DATABASE"), QStringLiteral("sqlite:antes.db"));
    struct Caso { QStringList args; int codigo; const char *trecho; };
    const Caso casos[] = {
        {{"--database"}, 2, "Falta o endereço"},
        {{"--database", "mysql://x"}, 2, "inválida"},
        {{"--database", "postgresql://u:segredo@h/db"}, 2, "--database-password"},
        {{"--database-password=segredo"}, 2, "não é aceita na linha de comando"},
        {{"--database-password"}, 2, "Nenhuma senha"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(opcoes(c.args), c.codigo) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(saida.contains(QString::fromUtf8(c.trecho))) << saida.toStdString();
    }
    EXPECT_EQ(LeConfig(QStringLiteral("DATABASE")), QStringLiteral("sqlite:antes.db"));
    EXPECT_FALSE(LeConfigNoArquivo(QStringLiteral("CONFIG"), QStringLiteral("DATABASE_SENHA")));
    EXPECT_FALSE(leArquivo(ArquivoConfig()).contains("segredo"));
}

TEST_F(PrimeiroUso, CommandLineWritesASecretIntoItsStoreOnly)
{
    // the name as typed in any case; kept under the name the program reads
    ASSERT_EQ(opcoes({QStringLiteral("--segredo"), QStringLiteral("ftpsenha")}, QStringLiteral("tk-9f8e")), 0)
        << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Segredo FTPSENHA gravado em "))) << saida.toStdString();
    EXPECT_EQ(LeSegredo(QStringLiteral("FTPSENHA")), QStringLiteral("tk-9f8e"));
    EXPECT_EQ(LeConfig(QStringLiteral("FTPSENHA")), QStringLiteral("tk-9f8e"));
    EXPECT_FALSE(LeConfigNoArquivo(QStringLiteral("CONFIG"), QStringLiteral("FTPSENHA")));
    EXPECT_FALSE(saida.contains(QStringLiteral("tk-9f8e")));
    EXPECT_FALSE(leArquivo(ArquivoLog()).contains("tk-9f8e"));
    struct Caso { QStringList args; const char *trecho; };
    const Caso casos[] = {
        {{"--segredo"}, "Falta o nome do segredo"},
        {{"--segredo=FTPSENHA=tk"}, "Falta o nome do segredo"},
        // a name no setting has is refused, and the known ones are listed
        {{"--segredo", "figfiscaltoken"}, "O segredo figfiscaltoken não existe. Os segredos: DATABASE_SENHA, SenhaPadrao, FTPSENHA"},
        {{"--segredo", "FTPSENHA", "--database-password"}, "execuções separadas"},
        {{"--segredo", "FTPSENHA"}, "Nenhum valor foi lido"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(opcoes(c.args, c.args.size() == 2 && c.args[1] == u"figfiscaltoken" ? std::optional<QString>(QStringLiteral("x"))
                                                                                      : std::nullopt),
                  2)
            << c.args.join(u' ').toStdString();
        EXPECT_TRUE(saida.contains(QString::fromUtf8(c.trecho))) << saida.toStdString();
    }
    EXPECT_EQ(LeSegredo(QStringLiteral("FTPSENHA")), QStringLiteral("tk-9f8e"));
    EXPECT_TRUE(LeSegredo(QStringLiteral("figfiscaltoken")).isEmpty());
}

TEST_F(PrimeiroUso, HandWrittenOrDamagedSettingsCreateNoDatabase)
{
    const QString novo = pasta() + QStringLiteral("/novo/orvan.db");
    const QString padrao = DiretorioDados() + QStringLiteral("/orvan.db");
    struct Caso { QByteArray conteudo; const char *trecho; };
    const Caso casos[] = {
        {"[CONFIG]\r\nDATABASE=sqlite:" + novo.toUtf8() + "\r\n", "Configuração DATABASE ignorada"},
        {"[CONFIG]\r\nDATABASE_SENHA=x\r\n", "Configuração DATABASE_SENHA ignorada"},
        {QByteArray("\x00\x01\x02[CONFIG]\x00", 10), "não é um arquivo de texto"},
        {"DATABASE=sqlite:" + novo.toUtf8() + "\r\n", "não tem nenhuma seção"},
    };
    for (const Caso &c : casos) {
        gravaArquivo(ArquivoConfig(), c.conteudo);
        const QString texto = falhaAoIniciar();
        EXPECT_TRUE(texto.startsWith(kFalha)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.trecho))) << texto.toStdString();
        EXPECT_FALSE(QFileInfo::exists(novo));
        EXPECT_FALSE(QFileInfo::exists(padrao));
    }
    // a file cut in the middle of its last line: named damaged, not a server
    // "127." that is not found; writing the cut setting again mends it
    QFile::remove(ArquivoConfig());
    Config(QStringLiteral("RazaoSocial"), QStringLiteral("Comércio Exemplo"));
    Config(QStringLiteral("DATABASE"), QStringLiteral("postgresql://loja@127.0.0.1:5432/orvan"));
    const QByteArray inteiro = leArquivo(ArquivoConfig());
    // the file ends "DATABASE=<38 characters>" CR LF, then the blank line after
    // its section: cut after "postgresql://loja@127."
    ASSERT_TRUE(inteiro.endsWith("\r\n\r\n"));
    gravaArquivo(ArquivoConfig(), inteiro.chopped(4 + 16));
    QString texto = falhaAoIniciar();
    EXPECT_TRUE(texto.contains(QStringLiteral("Configuração danificada: a última linha do arquivo ") + ArquivoConfig()
                               + QStringLiteral(", a da configuração DATABASE, foi cortada")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("--database URL"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("não foi encontrado"))) << texto.toStdString();
    EXPECT_FALSE(QFileInfo::exists(padrao));
    ASSERT_EQ(opcoes({QStringLiteral("--database"), QStringLiteral("sqlite:") + novo}), 0) << saida.toStdString();
    EXPECT_FALSE(VerificaConfig().danificado) << VerificaConfig().motivo.toStdString();
    EXPECT_EQ(LeConfig(QStringLiteral("RazaoSocial")), QStringLiteral("Comércio Exemplo"));
    QFile::remove(ArquivoConfig());
    tConfig::Limpa();
    if (getuid() != 0) {
        gravaArquivo(ArquivoConfig(), "[CONFIG]\r\n");
        QFile::setPermissions(ArquivoConfig(), QFileDevice::WriteOwner);
        EXPECT_TRUE(falhaAoIniciar().contains(QStringLiteral("não pode ser lido")));
        EXPECT_FALSE(QFileInfo::exists(padrao));
        QFile::setPermissions(ArquivoConfig(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

TEST_F(PrimeiroUso, TheFolderOfANewSQLiteDatabaseIsItsUsersAlone)
{
    const QString pastaNova = pasta() + QStringLiteral("/loja/base");
    ASSERT_EQ(opcoes({QStringLiteral("--database"), QStringLiteral("sqlite:") + pastaNova + QStringLiteral("/orvan.db")}), 0)
        << saida.toStdString();
    tConfig::Limpa();
    tInicializacao inicio;
    ASSERT_TRUE(inicio.Executa()) << mensagens.textos().join(u'|').toStdString();
    EXPECT_TRUE(QFileInfo::exists(pastaNova + QStringLiteral("/orvan.db")));
    EXPECT_EQ(QFileInfo(pastaNova).permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                                     | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
              QFileDevice::Permissions());
    SetDadosAtual(&dados());
}

TEST_F(PrimeiroUso, OtherPlainKeysAreReportedAndTheStartGoesOn)
{
    Config(QStringLiteral("DATABASE"), urlDoBanco(config()));
    QFile f(ArquivoConfig());
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("ESTADO=SP\r\n");
    f.close();
    tConfig::Limpa();
    tInicializacao inicio;
    ASSERT_TRUE(inicio.Executa()) << mensagens.textos().join(u'|').toStdString();
    EXPECT_TRUE(mensagens.textos().join(u'|').contains(QStringLiteral("Configuração ESTADO ignorada")));
}

TEST_F(PrimeiroUso, StartUpFailuresSayWhyAndLogTheDriverText)
{
    Config(QStringLiteral("DATABASE"), QStringLiteral("postgresql://ninguem@127.0.0.1:1/nada"));
    EXPECT_TRUE(falhaAoIniciar().contains(QStringLiteral("O servidor 127.0.0.1:1 não responde")));
    const QByteArray log = leArquivo(ArquivoLog());
    EXPECT_TRUE(log.contains("Driver:")) << log.constData();

    const QString texto = pasta() + QStringLiteral("/texto.db");
    gravaArquivo(texto, QByteArray("isto é uma nota, não uma base de dados\n").repeated(200));
    Config(QStringLiteral("DATABASE"), QStringLiteral("sqlite:") + texto);
    EXPECT_TRUE(falhaAoIniciar().contains(QStringLiteral("não é uma base de dados SQLite")));
    EXPECT_TRUE(leArquivo(texto).startsWith("isto é uma nota"));

    if (getuid() != 0) {
        const QString fechada = pasta() + QStringLiteral("/fechada");
        QDir().mkpath(fechada);
        QFile::setPermissions(fechada, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        Config(QStringLiteral("DATABASE"), QStringLiteral("sqlite:") + fechada + QStringLiteral("/orvan.db"));
        EXPECT_TRUE(falhaAoIniciar().contains(QStringLiteral("não permite gravação")));
        QFile::setPermissions(fechada, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    if (postgres()) {
        ConfigConexao c = config();
        c.banco = QStringLiteral("orvan_nao_existe");
        Config(QStringLiteral("DATABASE"), urlDoBanco(c));
        ASSERT_TRUE(GravaSegredo(QStringLiteral("DATABASE_SENHA"), c.senha));
        EXPECT_TRUE(falhaAoIniciar().contains(QStringLiteral("A base de dados \"orvan_nao_existe\" não existe")));
    }
}

TEST_F(PrimeiroUso, AUserWhoMayNotCreateTablesIsToldHowToFixIt)
{
    if (!postgres()) GTEST_SKIP() << "a PostgreSQL right";
    // A user who may log in but finds a schema where he may not create
    // tables: the first start of a new database cannot build it.
    const QString papel = QStringLiteral("orvan_sem_tabelas_%1").arg(getpid());
    for (const QString &sql : {QStringLiteral("CREATE ROLE %1 LOGIN"), QStringLiteral("CREATE SCHEMA %1"),
                               QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %1"),
                               QStringLiteral("ALTER ROLE %1 SET search_path = %1")})
        SQL_Executa(sql.arg(papel));
    ConfigConexao c = config();
    c.usuario = papel;
    Config(QStringLiteral("DATABASE"), urlDoBanco(c));
    const QString texto = falhaAoIniciar();
    EXPECT_TRUE(texto.startsWith(kFalha)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("O usuário \"%1\" não pode criar tabelas").arg(papel))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("ALTER DATABASE %1 OWNER TO %2;").arg(c.banco, papel))) << texto.toStdString();
    EXPECT_TRUE(leArquivo(ArquivoLog()).contains("permission denied")) << leArquivo(ArquivoLog()).constData();

    SetDadosAtual(&dados());
    SQL_Executa(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(papel));
    SQL_Executa(QStringLiteral("DROP ROLE %1").arg(papel));
}

TEST_F(PrimeiroUso, AWrongPasswordIsRefusedByTheServerAndNothingIsWritten)
{
    if (!postgres()) GTEST_SKIP() << "a PostgreSQL login";
    // scripts/pgtest makes the members of orvan_com_senha give a password
    // over TCP; another server may trust them, and then there is nothing to see.
    const QString grupo = QStringLiteral("orvan_com_senha");
    int regras = 0;
    try {
        regras = SQL_Consulta(QStringLiteral("SELECT 1 FROM pg_hba_file_rules WHERE type = 'host' AND "
                                             "auth_method IN ('scram-sha-256', 'md5') AND :g = ANY(user_name)"),
                              {{QStringLiteral("g"), QStringLiteral("+") + grupo}})
                 * SQL_Consulta(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = :g"), {{QStringLiteral("g"), grupo}});
    } catch (const std::exception &) {
        regras = 0;
    }
    if (regras == 0) GTEST_SKIP() << "this server does not ask the role " << grupo.toStdString() << " for a password";

    const QString papel = QStringLiteral("orvan_senha_%1").arg(getpid());
    const QString certa = QStringLiteral("Certa-%1-k9").arg(getpid()), errada = QStringLiteral("Errada-%1-q4").arg(getpid());
    for (const QString &sql : {QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2' IN ROLE %3").arg(papel, certa, grupo),
                               QStringLiteral("CREATE SCHEMA %1 AUTHORIZATION %1").arg(papel),
                               QStringLiteral("ALTER ROLE %1 SET search_path = %1").arg(papel)})
        SQL_Executa(sql);
    ConfigConexao c = config();
    c.usuario = papel;
    Config(QStringLiteral("DATABASE"), urlDoBanco(c));
    ASSERT_TRUE(GravaSegredo(QStringLiteral("DATABASE_SENHA"), errada));
    const QByteArray ini = leArquivo(ArquivoConfig()), segredos = leArquivo(ArquivoSegredos());

    const QString texto = falhaAoIniciar();
    EXPECT_TRUE(texto.startsWith(kFalha)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("O servidor %1:%2 recusou a autenticação do usuário \"%3\"")
                                   .arg(c.host)
                                   .arg(c.porta)
                                   .arg(papel)))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("verifique a senha gravada em ") + ArquivoSegredos())) << texto.toStdString();
    EXPECT_FALSE(texto.contains(errada));
    const QByteArray log = leArquivo(ArquivoLog());
    EXPECT_TRUE(log.contains("password authentication failed")) << log.constData();
    EXPECT_FALSE(log.contains(errada.toUtf8()));

    // nothing written: not the settings, not the stored password, no table
    SetDadosAtual(&dados());
    EXPECT_EQ(leArquivo(ArquivoConfig()), ini);
    EXPECT_EQ(leArquivo(ArquivoSegredos()), segredos);
    EXPECT_EQ(SQL_Consulta(QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema = :s"),
                           {{QStringLiteral("s"), papel}}),
              0);

    // the same login with its own password is let in: the password was the reason
    c.senha = certa;
    TDados comSenha(c);
    EXPECT_TRUE(comSenha.Conecta()) << comSenha.UltimoErro().toStdString();
    comSenha.Desconecta();

    SQL_Executa(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(papel));
    SQL_Executa(QStringLiteral("DROP ROLE %1").arg(papel));
}

TEST_F(PrimeiroUso, CommandLineSetsAndListsTheRegisteredSettings)
{
    RegistraConfiguracoesDoFrame();
    ASSERT_EQ(opcoes({QStringLiteral("--setting"), QStringLiteral("ZipLimiteMB=64"),
                      QStringLiteral("--setting=RazaoSocial=Comércio Ávila Ltda.")}),
              0)
        << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Configuração ZipLimiteMB gravada em ") + ArquivoConfig()));
    EXPECT_EQ(tConfig::Inteiro(QStringLiteral("ZipLimiteMB")), 64);
    EXPECT_EQ(LeConfig(QStringLiteral("RazaoSocial")), QStringLiteral("Comércio Ávila Ltda."));

    struct Caso { QStringList args; const char *trecho; };
    const Caso casos[] = {
        {{"--setting", "NaoExiste=1"}, "A configuração NaoExiste não existe"},
        {{"--setting", "ZipLimiteMB=muito"}, "\"muito\" não é um número"},
        {{"--setting", "MODATACADO=sim"}, "informe TRUE ou FALSE"},
        {{"--setting", "fiscoEnquadrado=7"}, "não é uma opção"},
        {{"--setting", "sem-igual"}, "--setting NOME=VALOR"},
        {{"--setting", "DATABASE=postgresql://loja:aberta@srv/orvan"}, "a senha não vai no endereço"},
        {{"--setting", "FTPSENHA=aberta"}, "é um segredo e não é aceito na linha de comando"},
        // one refused value writes none of the others
        {{"--setting", "RazaoSocial=Outra", "--setting", "ZipLimiteMB=x"}, "não é um número"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(opcoes(c.args), 2) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(saida.contains(QString::fromUtf8(c.trecho))) << saida.toStdString();
    }
    EXPECT_EQ(LeConfig(QStringLiteral("RazaoSocial")), QStringLiteral("Comércio Ávila Ltda."));
    EXPECT_TRUE(LeSegredo(QStringLiteral("FTPSENHA")).isEmpty());

    ASSERT_TRUE(GravaSegredo(QStringLiteral("FTPSENHA"), QStringLiteral("s3gr3d0")));
    ASSERT_EQ(opcoes({QStringLiteral("--settings")}), 0);
    for (const char *linha : {"[Sistema]", "[Empresa]", "ZipLimiteMB=64    #", "RazaoSocial=Comércio Ávila Ltda.",
                              "FTPSENHA=********    #", "SenhaPadrao=********  (padrão)", "MODATACADO=FALSE  (padrão)"})
        EXPECT_TRUE(saida.contains(QString::fromUtf8(linha))) << linha << "\n" << saida.toStdString();
    EXPECT_FALSE(saida.contains(QStringLiteral("s3gr3d0")));
    EXPECT_FALSE(saida.contains(SenhaPadrao()));
}

TEST_F(PrimeiroUso, ASettingsPairLeftInTheProgramFolderMovesOnceAndIsReadThere)
{
    const QString antiga = pasta() + QStringLiteral("/build/app");
    const QString nova = pasta() + QStringLiteral("/xdg/Orvan");
    Pastas().programa = antiga;
    ASSERT_TRUE(GravaConfig(QStringLiteral("RazaoSocial"), QStringLiteral("Loja Velha")));
    ASSERT_TRUE(GravaSegredo(QStringLiteral("DATABASE_SENHA"), QStringLiteral("pw")));

    EXPECT_TRUE(MoveConfiguracoesAntigas(antiga, nova));
    EXPECT_FALSE(QFileInfo::exists(antiga + QStringLiteral("/config.ini")));
    EXPECT_FALSE(QFileInfo::exists(antiga + QStringLiteral("/segredos.ini")));
    EXPECT_EQ(QFile::permissions(nova) & 0x0077, QFileDevice::Permissions());
    EXPECT_TRUE(leArquivo(ArquivoLog()).contains("config.ini movido de " + antiga.toUtf8()));
    Pastas().programa = nova;
    tConfig::Limpa();
    EXPECT_EQ(LeConfig(QStringLiteral("RazaoSocial")), QStringLiteral("Loja Velha"));
    EXPECT_EQ(LeSegredo(QStringLiteral("DATABASE_SENHA")), QStringLiteral("pw"));

    // Once: a file that turns up there later does not replace the settings in use.
    gravaArquivo(antiga + QStringLiteral("/config.ini"), "[CONFIG]\r\n");
    EXPECT_FALSE(MoveConfiguracoesAntigas(antiga, nova));
    EXPECT_EQ(LeConfig(QStringLiteral("RazaoSocial")), QStringLiteral("Loja Velha"));

    // Without ORVAN_HOME the start-up takes the user's configuration folder,
    // and a data folder it creates is its owner's alone.
    const PastasDoSistema antes = Pastas();
    const QByteArray home = qgetenv("ORVAN_HOME"), xdg = qgetenv("XDG_CONFIG_HOME"), dados = qgetenv("ORVAN_DATA");
    qunsetenv("ORVAN_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(pasta() + QStringLiteral("/xdg")));
    qputenv("ORVAN_DATA", QFile::encodeName(pasta() + QStringLiteral("/dados/Orvan")));
    Pastas() = PastasDoSistema();
    tInicializacao().DefinePastas();
    EXPECT_EQ(Pastas().programa, nova);
    RegistraLog(QStringLiteral("primeira linha"));
    EXPECT_EQ(QFile::permissions(pasta() + QStringLiteral("/dados/Orvan")) & 0x0077, QFileDevice::Permissions());
    Pastas() = antes;
    auto volta = [](const char *nome, const QByteArray &v) {
        if (v.isNull()) qunsetenv(nome); else qputenv(nome, v);
    };
    volta("ORVAN_HOME", home);
    volta("XDG_CONFIG_HOME", xdg);
    volta("ORVAN_DATA", dados);
}

TEST(MotivoFalhaConexao, NamesTheServersRefusals)
{
    ConfigConexao c;
    c.motor = Motor::PostgreSQL;
    c.host = QStringLiteral("srv");
    c.porta = 5433;
    c.usuario = QStringLiteral("loja");
    c.banco = QStringLiteral("orvan");
    struct Caso { const char *driver; const char *motivo; };
    const Caso casos[] = {
        {"connection to server at \"srv\" (10.0.0.1), port 5433 failed: Connection refused", "srv:5433 não responde"},
        {"FATAL:  database \"orvan\" does not exist QPSQL: Unable to connect", "\"orvan\" não existe no servidor srv:5433"},
        // made so that its user may create the tables in it
        {"FATAL:  database \"orvan\" does not exist", "createdb --owner=loja orvan"},
        {"FATAL:  password authentication failed for user \"loja\"", "recusou a autenticação do usuário \"loja\""},
        {"fe_sendauth: no password supplied", "recusou a autenticação"},
        {"FATAL:  role \"loja\" does not exist", "usuário \"loja\" não existe"},
        {"could not translate host name \"srv\" to address: Name or service not known", "não foi encontrado"},
        {"Driver not loaded", "QPSQL"},
    };
    for (const Caso &k : casos)
        EXPECT_TRUE(MotivoFalhaConexao(c, QString::fromUtf8(k.driver)).contains(QString::fromUtf8(k.motivo)))
            << k.driver << " -> " << MotivoFalhaConexao(c, QString::fromUtf8(k.driver)).toStdString();
    // a refused login says where the password is kept (or that none is)
    const QString recusa = QStringLiteral("FATAL:  password authentication failed for user \"loja\"");
    EXPECT_TRUE(MotivoFalhaConexao(c, recusa).contains(QStringLiteral("nenhuma senha está gravada em ") + ArquivoSegredos()));
    c.senha = QStringLiteral("x");
    EXPECT_TRUE(MotivoFalhaConexao(c, recusa).contains(QStringLiteral("verifique a senha gravada em ") + ArquivoSegredos()));
}

TEST_F(PrimeiroUso, TheLogTurnsOverAndHidesSecrets)
{
    SetTamanhoMaximoLog(200);
    for (int i = 0; i < 10; ++i) RegistraLog(QStringLiteral("passo %1 password=abc123 senha: 'x y' fim").arg(i));
    SetTamanhoMaximoLog(1024 * 1024);
    const QByteArray atual = leArquivo(ArquivoLog()), anterior = leArquivo(ArquivoLog() + QStringLiteral(".1"));
    EXPECT_LE(atual.size(), 400);
    EXPECT_FALSE(anterior.isEmpty());
    EXPECT_TRUE(atual.contains("passo 9"));
    EXPECT_FALSE(QFileInfo::exists(ArquivoLog() + QStringLiteral(".2")));
    for (const QByteArray &t : {atual, anterior}) {
        EXPECT_FALSE(t.contains("abc123"));
        EXPECT_FALSE(t.contains("x y"));
        EXPECT_TRUE(t.contains("fim"));
    }
}

TEST_F(PrimeiroUso, LeftoverTemporaryFoldersOfDeadRunsAreRemoved)
{
    const QString temp = DiretorioTemp();
    for (const char *d : {"999999999/x", "1", "nao-numero"}) QDir().mkpath(temp + u'/' + QLatin1String(d));
    LimpaPastasTempAbandonadas();
    EXPECT_FALSE(QFileInfo::exists(temp + QStringLiteral("/999999999")));
    EXPECT_TRUE(QFileInfo::exists(temp + QStringLiteral("/1")));   // a live process
    EXPECT_TRUE(QFileInfo::exists(temp + QStringLiteral("/nao-numero")));
    QDir().mkpath(DiretorioTempSub() + QStringLiteral("/arquivo"));
    RemovePastaTempDaExecucao();
    EXPECT_FALSE(QFileInfo::exists(Pastas().tempSub));
}

TEST(TraducoesQt, StandardButtonsArePortuguese)
{
    ASSERT_TRUE(InstalaTraducoesQt()) << "qt6-translations-l10n not installed";
    QDialogButtonBox caixa(QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
    QStringList textos;
    for (QAbstractButton *b : caixa.buttons()) textos << b->text().remove(u'&');
    textos.sort();
    EXPECT_EQ(textos, (QStringList{"Cancelar", "Não", "Sim"}));
}

TEST_F(PrimeiroUso, LoginKeyboardAndFocus)
{
    TFormLogin login;
    login.show();
    QApplication::processEvents();
    EXPECT_EQ(login.focusWidget(), login.findChild<QLineEdit *>(QStringLiteral("edtSenha")));
    QStringList ordem;
    QWidget *w = login.findChild<QWidget *>(QStringLiteral("cbUsuario"));
    for (int i = 0; i < 5 && w; ++i, w = w->nextInFocusChain()) {
        while (w && w->focusPolicy() == Qt::NoFocus) w = w->nextInFocusChain();
        if (w) ordem << w->objectName();
    }
    EXPECT_EQ(ordem, (QStringList{"cbUsuario", "edtSenha", "btnOK", "btnAlteraSenha", "btnCancelar"}));

    struct Caso { QString atual, nova, confirma; const char *campo; };
    const Caso casos[] = {{"errada", "nova1", "nova1", "edtSenhaAtual"},
                          {SenhaPadrao(), "nova1", "outra", "edtConfirma"},
                          {SenhaPadrao(), "", "", "edtNovaSenha"}};
    for (const Caso &c : casos) {
        TFormLogin_AlteraSenha troca(1, &login);
        troca.show();
        QApplication::processEvents();
        troca.edtSenhaAtual->setText(c.atual);
        troca.edtNovaSenha->setText(c.nova);
        troca.edtConfirma->setText(c.confirma);
        EXPECT_FALSE(troca.btnOKClick());
        QApplication::processEvents();
        EXPECT_EQ(troca.focusWidget() ? troca.focusWidget()->objectName() : QString(), QString::fromLatin1(c.campo))
            << mensagens.textos().join(u'|').toStdString();
    }
}

TEST_F(PrimeiroUso, ADroppedConnectionFailsItsStatementAndTheNextActionReconnects)
{
    if (!postgres()) GTEST_SKIP() << "a server connection";
    auto outra = SegundaConexao();
    const auto derruba = [&] {
        TQuery q;
        ASSERT_EQ(SQL_Consulta(QStringLiteral("SELECT pg_backend_pid() AS p"), &q, 60), 1);
        const int pid = q.FieldByName(QStringLiteral("p")).AsInteger();
        q.Close();
        outra->LinhasDiretas(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
    };
    const auto insere = [](int codigo) {
        SQL_Executa(QStringLiteral("INSERT INTO filiais (codigo, nome) VALUES (:c, :n)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), QStringLiteral("X")}});
    };

    // a statement on its own: it fails with the reason, the next one reconnects
    derruba();
    try {
        insere(76);
        ADD_FAILURE() << "reported as done";
    } catch (const ESqlErro &e) {
        EXPECT_TRUE(e.texto().contains(QStringLiteral("conexão com a base de dados foi perdida"))) << e.texto().toStdString();
    }
    EXPECT_EQ(SQL_Consulta(QStringLiteral("SELECT codigo FROM filiais WHERE codigo = 76")), 0);

    // inside an operation: it fails whole and nothing reconnects under it
    {
        TransacaoSql t(dados());
        insere(77);
        derruba();
        EXPECT_THROW(insere(78), std::exception);
        EXPECT_THROW(insere(79), std::exception);
    }
    // an operation that begins on a dead connection opens it again
    derruba();
    {
        TransacaoSql t(dados());
        insere(80);
        t.Confirma();
    }
    TQuery q;
    EXPECT_EQ(SQL_Consulta(QStringLiteral("SELECT codigo FROM filiais WHERE codigo BETWEEN 76 AND 80"), &q, 60), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("codigo")).AsInteger(), 80);
    q.Close();
    EXPECT_TRUE(leArquivo(ArquivoLog()).contains("Driver:"));

    // an operation undone on a connection that died under it, with no
    // statement in between: the undoing finds the connection lost, and the
    // next action opens it again
    {
        TransacaoSql t(dados());
        insere(81);
        derruba();
    }
    insere(82);
    ASSERT_EQ(SQL_Consulta(QStringLiteral("SELECT codigo FROM filiais WHERE codigo IN (81, 82)"), &q, 60), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("codigo")).AsInteger(), 82);
    q.Close();
}

TEST_F(PrimeiroUso, CancelledReloginReturnsToTheProgramOnlyWithSomeoneLoggedIn)
{
    TFormPrin prin;
    TFormPrin::SetDialogoLogin([](QWidget *) { return false; });
    SessaoAtual().codUsuario = 1;
    EXPECT_FALSE(prin.ReloginEncerra());
    EXPECT_EQ(SessaoAtual().codUsuario, 1);
    SessaoAtual().codUsuario = 0;
    EXPECT_TRUE(prin.ReloginEncerra());
    TFormPrin::SetDialogoLogin({});
}
