// The FTP client against a pyftpdlib server started on loopback.
#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/config/RegistroConfig.h"
#include "frame/config/Segredos.h"
#include "frame/forms/LinkDownload.h"
#include "frame/messages/Mensagens.h"
#include "frame/net/Ftp.h"
#include "common/ArquivoTeste.h"
#include "common/CapturaLink.h"
#include "common/ServidorFtp.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

class FtpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!TemPyftpdlib()) GTEST_SKIP() << "python3-pyftpdlib não instalado (scripts/deps): testes de FTP ignorados";
        ASSERT_TRUE(base.isValid());
        anterior = Pastas();
        Pastas().programa = base.filePath("prog");
        Pastas().temp = base.filePath("temp");
        raizServidor = base.filePath("servidor");
        QDir().mkpath(raizServidor);
        ASSERT_TRUE(servidor.inicia(raizServidor, "orvan", "s3nh@ Forte"));
        configura(servidor.porta, "s3nh@ Forte");
        sink.respostaPadrao = false;
    }
    void TearDown() override
    {
        FtpDesconecta();
        servidor.para();
        Pastas() = anterior;
        tConfig::Limpa();
    }
    void configura(int porta, const QString &senha)
    {
        GravaConfig("FTPHOST", "127.0.0.1");
        GravaConfig("FTPPORTA", QString::number(porta));
        GravaConfig("FTPUSUARIO", "orvan");
        GravaConfig("FTPSENHA", senha);
    }
    QString temp() const { return Pastas().temp; }
    QString remoto(const QString &p) const { return raizServidor + "/k7/" + p; }

    QTemporaryDir base;
    PastasDoSistema anterior;
    QString raizServidor;
    ServidorFtp servidor;
    RecordingMessageSink sink;
    ScopedMessageSink escopo{&sink};
};

TEST_F(FtpTest, SenhaNaoFicaEmClaroNoConfig)
{
    EXPECT_FALSE(LeArquivo(ArquivoConfig()).contains("s3nh@"));
    EXPECT_EQ(LeParametrosFtp().senha, QStringLiteral("s3nh@ Forte"));
    EXPECT_EQ(LeParametrosFtp().pasta, QStringLiteral("//k7/"));
}

TEST_F(FtpTest, EnviaListaRecebeRenomeiaEApaga)
{
    ASSERT_TRUE(FtpConectado());
    const QString pasta = PastaFtpCliente("12.345.678/0001-99");
    EXPECT_EQ(pasta, QStringLiteral("clientes/12345678000199"));

    EscreveArquivo(base.filePath("local/Pedido 1.REQ"), "1;PROD;2;3,50\r\n");
    EscreveArquivo(base.filePath("local/b.txt"), "");
    EscreveArquivo(base.filePath("local/Relação.txt"), "ç");
    ASSERT_TRUE(FtpEnvia({base.filePath("local/Pedido 1.REQ"), base.filePath("local/b.txt"),
                          base.filePath("local/Relação.txt")}, pasta + "/Sub"));
    EXPECT_EQ(LeArquivo(remoto("clientes/12345678000199/sub/Pedido 1.REQ")), QByteArray("1;PROD;2;3,50\r\n"));

    QStringList lista{"sobra"};
    ASSERT_TRUE(FtpListaArquivos(lista, pasta + "/sub"));
    EXPECT_EQ(lista, (QStringList{"b.txt", "Pedido 1.REQ", "Relação.txt"}));
    ASSERT_TRUE(FtpListaArquivos(lista, pasta));
    EXPECT_EQ(lista, QStringList{"sub"});

    EXPECT_EQ(FtpTamanhoArquivo("Pedido 1.REQ", pasta + "/sub"), 15);
    const QDateTime data = FtpDataArquivo("Pedido 1.REQ", pasta + "/sub");
    ASSERT_TRUE(data.isValid());
    EXPECT_LT(qAbs(data.secsTo(QDateTime::currentDateTime())), 120);
    EXPECT_EQ(FtpTamanhoArquivo("falta.txt", pasta + "/sub"), -1);
    EXPECT_FALSE(FtpDataArquivo("falta.txt", pasta + "/sub").isValid());

    // A stale local copy goes first; a file the server lacks is skipped.
    EscreveArquivo(temp() + "/falta.txt", "velho");
    ASSERT_TRUE(FtpRecebe({"Pedido 1.REQ", "b.txt", "Relação.txt", "falta.txt"}, pasta + "/SUB"));
    EXPECT_EQ(LeArquivo(temp() + "/Relação.txt"), QByteArray("ç"));
    EXPECT_EQ(LeArquivo(temp() + "/Pedido 1.REQ"), QByteArray("1;PROD;2;3,50\r\n"));
    EXPECT_TRUE(QFileInfo::exists(temp() + "/b.txt"));
    EXPECT_FALSE(QFileInfo::exists(temp() + "/falta.txt"));
    EXPECT_FALSE(FtpRecebe({"falta.txt"}, pasta + "/sub"));
    EXPECT_FALSE(FtpRecebe({"x.txt"}, "pasta_que_nao_existe"));

    ASSERT_TRUE(FtpRenomeia(pasta + "/sub/Pedido 1.REQ", pasta + "/sub/recebido.REQ"));
    EXPECT_FALSE(QFileInfo::exists(remoto("clientes/12345678000199/sub/Pedido 1.REQ")));
    EXPECT_TRUE(QFileInfo::exists(remoto("clientes/12345678000199/sub/recebido.REQ")));

    ASSERT_TRUE(FtpApaga({"recebido.REQ", "b.txt", "Relação.txt"}, pasta + "/sub"));
    EXPECT_FALSE(QFileInfo::exists(remoto("clientes/12345678000199/sub/Relação.txt")));
    EXPECT_FALSE(QFileInfo::exists(remoto("clientes/12345678000199/sub/recebido.REQ")));
    EXPECT_FALSE(QFileInfo::exists(remoto("clientes/12345678000199/sub/b.txt")));
    EXPECT_TRUE(sink.textos().isEmpty()) << sink.textos().join('|').toStdString();

    ASSERT_TRUE(FtpCriaPasta("util/a/b"));
    EXPECT_TRUE(QFileInfo(remoto("util/a/b")).isDir());
}

TEST_F(FtpTest, RegistroIniDoFtpDaOLinkDeDownload)
{
    EscreveArquivo(remoto("util/Registro.ini"),
            ("[CONFIG]\r\n" + Embaralha("LINKSUPORTE", true) + "=" + Embaralha("https://example.com/suporte.deb", true)
             + "\r\n" + Embaralha("LINKVAZIO", true) + "=\r\n").toUtf8());
    EscreveArquivo(temp() + "/Registro.ini", "velho");
    ASSERT_TRUE(BaixaRegistroIni());
    EXPECT_EQ(LeRegistroIni("linksuporte"), QStringLiteral("https://example.com/suporte.deb"));

    CapturaLink cap;
    QDesktopServices::setUrlHandler("https", &cap, "abre");
    AbrirLinkDownload("  LinkSuporte ");
    QDesktopServices::unsetUrlHandler("https");
    ASSERT_EQ(cap.urls.size(), 1);
    EXPECT_EQ(cap.urls[0].toString(), QStringLiteral("https://example.com/suporte.deb"));
    EXPECT_EQ(sink.statusTextos().value(0), QStringLiteral("Aguarde..."));

    auto mensagem = [](const QString &chave) {
        try {
            AbrirLinkDownload(chave);
        } catch (const std::runtime_error &e) {
            return QString::fromUtf8(e.what());
        }
        return QStringLiteral("<sem erro>");
    };
    EXPECT_EQ(mensagem("LINKVAZIO"), QStringLiteral("Link para download não configurado."));
    EXPECT_EQ(mensagem("NAOEXISTE"), QStringLiteral("Link para download não configurado."));

    // Without the file on the server, or without the server, nothing is read.
    QFile::remove(remoto("util/Registro.ini"));
    EXPECT_FALSE(BaixaRegistroIni());
    servidor.para();
    FtpDesconecta();
    EXPECT_FALSE(BaixaRegistroIni());
    EXPECT_EQ(mensagem("LINKSUPORTE"),
              QStringLiteral("Não foi possível acessar as informações on-line.\nVerifique a conexão com Internet."));
    EXPECT_TRUE(cap.urls.size() == 1);
}

TEST_F(FtpTest, FalhasDoServidorMostramAMensagemELevantam)
{
    ASSERT_TRUE(FtpConectado());
    EXPECT_THROW(FtpApaga({"nao_existe.txt"}, "util"), EFtpFalha);
    EXPECT_EQ(sink.ultimo(), QStringLiteral("Falha ao remover dados no FTP."));
    EXPECT_THROW(FtpRenomeia("util/nao_existe.txt", "util/b.txt"), EFtpFalha);
    EXPECT_EQ(sink.ultimo(), QStringLiteral("Falha ao renomear dados no FTP."));
    EXPECT_THROW(FtpEnvia({base.filePath("nao_existe.txt")}, "util"), EFtpFalha);
    EXPECT_EQ(sink.ultimo(), QStringLiteral("Falha no envio de dados para o FTP."));

    // The server goes away with the connection open.
    EscreveArquivo(base.filePath("local/a.txt"), "a");
    servidor.para();
    EXPECT_THROW(FtpEnvia({base.filePath("local/a.txt")}, "util"), EFtpFalha);
    EXPECT_EQ(sink.ultimo(), QStringLiteral("Falha no envio de dados para o FTP."));
    EXPECT_FALSE(FtpConectado());
    EXPECT_FALSE(InternetDisponivel());
}

TEST_F(FtpTest, NomesQueSairiamDaRaizSaoRecusados)
{
    EscreveArquivo(raizServidor + "/segredo.txt", "fora da raiz");
    EscreveArquivo(base.filePath("local/a.txt"), "a");
    ASSERT_TRUE(FtpConectado());
    const struct { const char *caso; std::function<void()> faz; QString mensagem; } casos[] = {
        {"envio para pasta acima", [&] { FtpEnvia({base.filePath("local/a.txt")}, "../fora"); },
         "Falha no envio de dados para o FTP."},
        {"recebe arquivo acima", [&] { FtpRecebe({"../segredo.txt"}, ""); },
         "Falha no recebimento dos arquivos do FTP.\n../segredo.txt"},
        {"recebe de pasta acima", [&] { FtpRecebe({"segredo.txt"}, "a/../.."); },
         "Falha no recebimento dos arquivos do FTP.\na/../.."},
        {"apaga acima", [&] { FtpApaga({"../segredo.txt"}, ""); }, "Falha ao remover dados no FTP."},
        {"comando embutido", [&] { FtpApaga({"x\r\nDELE /segredo.txt"}, ""); }, "Falha ao remover dados no FTP."},
        {"renomeia para fora", [&] { FtpRenomeia("../segredo.txt", "roubado.txt"); },
         "Falha ao renomear dados no FTP."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        sink.limpa();
        EXPECT_THROW(c.faz(), EFtpFalha);
        EXPECT_EQ(sink.ultimo(), c.mensagem);
    }
    EXPECT_EQ(LeArquivo(raizServidor + "/segredo.txt"), QByteArray("fora da raiz"));
    EXPECT_FALSE(QFileInfo::exists(raizServidor + "/fora"));
    EXPECT_FALSE(QFileInfo::exists(base.filePath("segredo.txt")));
    EXPECT_FALSE(QFileInfo::exists(temp() + "/segredo.txt"));
    QStringList lista;
    EXPECT_FALSE(FtpListaArquivos(lista, ".."));
    EXPECT_FALSE(FtpCriaPasta("../fora"));
    EXPECT_EQ(FtpTamanhoArquivo("../segredo.txt"), -1);
}

// A name that carries a secret (the replication package is "expcad" + its
// password) is refused without showing it: no secret the program knows, nor
// the FTP password, in a message or a log line.
TEST_F(FtpTest, NenhumSegredoNaMensagemNemNoLog)
{
    RegistraConfig({.chave = QStringLiteral("SENHATESTEFTP"), .pagina = QStringLiteral("Teste"),
                    .legenda = QStringLiteral("Senha:"), .segredo = true});
    ASSERT_TRUE(GravaSegredo(QStringLiteral("SENHATESTEFTP"), QStringLiteral("Segredo/42")));
    struct Apaga { ~Apaga() { GravaSegredo(QStringLiteral("SENHATESTEFTP"), QString()); } } apaga;
    ASSERT_TRUE(FtpConectado());
    static QStringList registro;
    registro.clear();
    const QtMessageHandler anterior = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) { registro << m; });
    struct Volta { QtMessageHandler h; ~Volta() { qInstallMessageHandler(h); } } volta{anterior};
    const struct { const char *caso; std::function<void()> faz; QString mensagem; } casos[] = {
        {"pacote com a senha da replicação", [] { FtpRecebe({"expcadSegredo/42.zip"}, ""); },
         "Falha no recebimento dos arquivos do FTP.\nexpcad********.zip"},
        {"pasta com a senha do FTP", [] { FtpRecebe({"a.txt"}, "../s3nh@ Forte"); },
         "Falha no recebimento dos arquivos do FTP.\n../********"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        sink.limpa();
        EXPECT_THROW(c.faz(), EFtpFalha);
        EXPECT_EQ(sink.ultimo(), c.mensagem);
    }
    // a server's refusal: the log line holds no secret either
    GravaConfig("FTPSENHA", "errada-s3nh@");
    FtpDesconecta();
    EXPECT_FALSE(FtpConectado());
    for (const QString &l : std::as_const(registro)) {
        EXPECT_FALSE(l.contains(QStringLiteral("Segredo/42"))) << l.toStdString();
        EXPECT_FALSE(l.contains(QStringLiteral("s3nh@"))) << l.toStdString();
    }
    EXPECT_EQ(OcultaSegredos(QStringLiteral("ftp://orvan:s3nh%40%20Forte@host/ e Segredo%2F42"), {QStringLiteral("s3nh@ Forte")}),
              QStringLiteral("ftp://orvan:********@host/ e ********"));
}

TEST_F(FtpTest, SemConexaoAvisaEAborta)
{
    const struct { const char *caso; std::function<void()> faz; } casos[] = {
        {"recebe", [] { FtpRecebe({"a.txt"}, "util"); }},
        {"envia", [] { FtpEnvia({}, "util"); }},
        {"apaga", [] { FtpApaga({"a.txt"}, "util"); }},
        {"renomeia", [] { FtpRenomeia("a.txt", "b.txt"); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        sink.limpa();
        EXPECT_THROW(c.faz(), EAbort);
        EXPECT_EQ(sink.textos(), QStringList{"Sem conexão com FTP."});
    }
    QStringList lista{"sobra"};
    EXPECT_FALSE(FtpListaArquivos(lista, "util"));
    EXPECT_TRUE(lista.isEmpty());
    EXPECT_EQ(sink.ultimo(), QStringLiteral("Sem conexão com FTP."));
    EXPECT_FALSE(FtpCriaPasta("util"));
}

TEST_F(FtpTest, ConexaoRecusadaFicaEmSilencio)
{
    configura(servidor.porta, "senha errada");
    EXPECT_TRUE(InternetDisponivel());
    EXPECT_FALSE(FtpConectado());

    configura(PortaLivre(), "s3nh@ Forte");    // nobody listens there
    EXPECT_FALSE(InternetDisponivel());
    EXPECT_FALSE(FtpConectado());

    GravaConfig("FTPHOST", "");
    EXPECT_FALSE(InternetDisponivel());
    EXPECT_FALSE(FtpConectado());
    EXPECT_TRUE(sink.textos().isEmpty());
}

// A server that speaks just enough FTP to log in and offers no TLS; it writes
// each command it receives to a file.
const char *kServidorSemTls = R"PY(
import socket, sys
porta, registro = int(sys.argv[1]), sys.argv[2]
s = socket.socket(); s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", porta)); s.listen(8)
respostas = {"AUTH": "502 Not offered", "USER": "331 Password", "PASS": "230 In", "PWD": '257 "/"',
             "CWD": "250 Ok", "TYPE": "200 Ok", "QUIT": "221 Bye"}
def atende(c):
    try:
        f = c.makefile("rwb")
        f.write(b"220 Ola\r\n"); f.flush()
        for linha in f:
            cmd = linha.decode(errors="replace").strip()
            open(registro, "a").write(cmd + "\n")
            verbo = cmd.split(" ")[0].upper()
            f.write((respostas.get(verbo, "500 No") + "\r\n").encode()); f.flush()
            if verbo == "QUIT": break
    except OSError:
        pass
    c.close()
while True:
    atende(s.accept()[0])
)PY";

TEST(FtpTls, TlsIsAskedForBeforeTheLoginAndRequiredWhenTheSettingSaysSo)
{
    QTemporaryDir base;
    const PastasDoSistema anterior = Pastas();
    Pastas().programa = base.filePath("prog");
    Pastas().temp = base.filePath("temp");
    tConfig::Limpa();
    struct Volta { PastasDoSistema p; ~Volta() { FtpDesconecta(); Pastas() = p; tConfig::Limpa(); } } volta{anterior};

    const int porta = PortaLivre();
    const QString registro = base.filePath("comandos.txt");
    QProcess servidor;
    servidor.start(PythonTeste(), {"-c", QString::fromUtf8(kServidorSemTls), QString::number(porta), registro});
    ASSERT_TRUE(servidor.waitForStarted(-1));
    struct Para { QProcess &p; ~Para() { p.kill(); p.waitForFinished(5000); } } para{servidor};
    while (!AceitaConexao(porta) && servidor.state() == QProcess::Running) servidor.waitForFinished(30);
    ASSERT_EQ(servidor.state(), QProcess::Running);
    QFile::remove(registro);  // the probe above leaves no command; start clean all the same

    GravaConfig("FTPHOST", "127.0.0.1");
    GravaConfig("FTPPORTA", QString::number(porta));
    GravaConfig("FTPUSUARIO", "orvan");
    GravaConfig("FTPSENHA", "segredo-ftp");
    auto comandos = [&] {
        QStringList l = QString::fromUtf8(LeArquivo(registro)).split('\n', Qt::SkipEmptyParts);
        QFile::remove(registro);
        return l;
    };

    // TLS is asked for first; a server without it still gets the login
    comandos();
    ASSERT_TRUE(FtpConectado());
    FtpDesconecta();
    QStringList l = comandos();
    ASSERT_FALSE(l.isEmpty());
    EXPECT_TRUE(l.first().startsWith("AUTH ")) << l.join('|').toStdString();
    auto posicao = [&](const char *verbo) {
        for (int i = 0; i < l.size(); ++i)
            if (l[i].startsWith(QLatin1String(verbo))) return i;
        return -1;
    };
    ASSERT_GE(posicao("PASS "), 0) << l.join('|').toStdString();
    EXPECT_LT(posicao("AUTH "), posicao("PASS "));

    // required: that server is left before the user and password are sent
    GravaConfig("FTPTLS", "TRUE");
    EXPECT_FALSE(FtpConectado());
    l = comandos();
    EXPECT_TRUE(l.filter(QRegularExpression("^(USER|PASS) ")).isEmpty()) << l.join('|').toStdString();
    EXPECT_FALSE(l.filter(QRegularExpression("^AUTH ")).isEmpty());
}

} // namespace

