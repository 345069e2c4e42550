#include "common/DatabaseTest.h"

#include "frame/app/Inicializacao.h"
#include "frame/app/LinhaComando.h"
#include "frame/config/Config.h"
#include "frame/config/Log.h"
#include "frame/config/Pastas.h"
#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"

#include <QDir>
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

class PrimeiroUso : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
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
    EXPECT_EQ(opcoes({QStringLiteral("-platform"), QStringLiteral("offscreen")}), -1);
    ASSERT_EQ(opcoes({QStringLiteral("--database"), urlDoBanco(config()), QStringLiteral("--database-password")},
                     config().senha),
              0)
        << saida.toStdString();
    // stored scrambled: neither the key nor the address appear as written
    const QByteArray ini = leArquivo(ArquivoConfig());
    EXPECT_FALSE(ini.contains("DATABASE"));
    EXPECT_FALSE(ini.contains(urlDoBanco(config()).toUtf8()));
    EXPECT_EQ(LeConfig(QStringLiteral("DATABASE")), urlDoBanco(config()));
    EXPECT_EQ(LeConfig(QStringLiteral("DATABASE_SENHA")), config().senha);

    tConfig::Limpa();
    tInicializacao inicio;
    ASSERT_TRUE(inicio.Executa()) << mensagens.textos().join(u'|').toStdString();
    EXPECT_EQ(inicio.dados()->motor(), config().motor);
    EXPECT_EQ(inicio.dados()->Config().arquivo, config().arquivo);
    EXPECT_EQ(inicio.dados()->Config().banco, config().banco);
    EXPECT_FALSE(inicio.passos.contains(QStringLiteral("banco novo")));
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
    EXPECT_TRUE(LeConfig(QStringLiteral("DATABASE_SENHA")).isEmpty());
    EXPECT_FALSE(leArquivo(ArquivoConfig()).contains("segredo"));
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
    if (getuid() != 0) {
        gravaArquivo(ArquivoConfig(), "[CONFIG]\r\n");
        QFile::setPermissions(ArquivoConfig(), QFileDevice::WriteOwner);
        EXPECT_TRUE(falhaAoIniciar().contains(QStringLiteral("não pode ser lido")));
        EXPECT_FALSE(QFileInfo::exists(padrao));
        QFile::setPermissions(ArquivoConfig(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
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
        Config(QStringLiteral("DATABASE_SENHA"), c.senha);
        EXPECT_TRUE(falhaAoIniciar().contains(QStringLiteral("A base de dados \"orvan_nao_existe\" não existe")));
    }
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
        {"FATAL:  password authentication failed for user \"loja\"", "recusou a autenticação do usuário \"loja\""},
        {"fe_sendauth: no password supplied", "recusou a autenticação"},
        {"FATAL:  role \"loja\" does not exist", "usuário \"loja\" não existe"},
        {"could not translate host name \"srv\" to address: Name or service not known", "não foi encontrado"},
        {"Driver not loaded", "QPSQL"},
    };
    for (const Caso &k : casos)
        EXPECT_TRUE(MotivoFalhaConexao(c, QString::fromUtf8(k.driver)).contains(QString::fromUtf8(k.motivo)))
            << k.driver << " -> " << MotivoFalhaConexao(c, QString::fromUtf8(k.driver)).toStdString();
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
