// The support password and the FTP explorer against a pyftpdlib server on
// loopback.
#include "frame/config/Config.h"
#include "frame/config/Ini.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "frame/messages/Mensagens.h"
#include "frame/net/Ftp.h"
#include "frame/config/Pastas.h"
#include "registers/usuarios/UnitFtpExplorer.h"
#include "registers/usuarios/UnitSuporteRegistroSenha.h"
#include "common/CapturaLink.h"
#include "common/ServidorFtp.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

// The test framework finds PrintTo by argument lookup, so it must sit in the namespace of QString.
// With it a failed comparison shows readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// Creates the missing folders first. ASSERT_TRUE needs a function returning void and leaves just
// this helper, not the calling test.
void escreve(const QString &caminho, const QByteArray &dados)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

// Runs a local FTP server over a temporary folder and points the program's folders into the same
// place. Tests prepare server content by writing straight to raiz and look there again for the
// effect of uploads, renames and deletions.
struct SuporteFtpTest : ::testing::Test
{
    void SetUp() override
    {
        if (!TemPyftpdlib()) GTEST_SKIP() << "python3-pyftpdlib não instalado: testes de FTP ignorados";
        // Pastas() hands out the shared settings by reference, so the current values are copied
        // before being overwritten.
        anterior = Pastas();
        Pastas().programa = base.filePath("prog");
        Pastas().temp = base.filePath("temp");
        raiz = base.filePath("servidor");
        QDir().mkpath(raiz + "/k7");
        ASSERT_TRUE(servidor.iniciaConfigurado(raiz, "sup", "x1"));
        InstalaSenhaSuporte();
        // The default support password for the tests; a test may call registro again to replace
        // the whole file.
        registro({{"SENHAFTP", "Sup 2026"}, {"FONE1", "3333"}});
    }
    void TearDown() override
    {
        // The client connection is closed before the server stops, and the handlers are dropped
        // because they may capture this fixture.
        FtpDesconecta();
        Dialogos::SetRoteiro({});
        Dialogos::SetEntradaTexto({});
        Dialogos::SetSeletorPasta({});
        Dialogos::SetSeletorArquivo({});
        SetVerificadorSenhaSuporte({});
        servidor.para();
        Pastas() = anterior;
        tConfig::Limpa();
    }
    // The support settings file on the server, keys and values scrambled.
    void registro(const QList<QPair<QString, QString>> &valores)
    {
        IniFile ini;
        for (const auto &v : valores) ini.define("CONFIG", Embaralha(v.first, true), Embaralha(v.second, true));
        QDir().mkpath(raiz + "/k7/util");
        ASSERT_TRUE(ini.grava(raiz + "/k7/util/Registro.ini"));
    }
    // Answers the password dialog with `senha` and counts the dialogs.
    void digita(const QString &senha)
    {
        // The password is captured by value because the handler runs after digita has returned.
        // Any other dialog fails the check, so an unexpected window does not go unnoticed.
        Dialogos::SetRoteiro([this, senha](QDialog &d) {
            ++dialogos;
            auto *f = dynamic_cast<TFormSuporteRegistroSenha *>(&d);
            ASSERT_NE(f, nullptr);
            f->edtSenha->setText(senha);
            f->btnOK->click();
        });
    }
    // Tells whether the downloaded copy of the settings is still in the temporary folder.
    bool localRegistro() const { return QFileInfo::exists(Pastas().temp + "/Registro.ini"); }

    // Members are destroyed in reverse order, so the folder declared first outlives the server
    // that uses it.
    QTemporaryDir base;
    PastasDoSistema anterior;
    QString raiz;
    ServidorFtp servidor;
    int dialogos = 0;
    RecordingMessageSink sink;
    // Holds the address of sink, so it is declared after it and destroyed before it.
    ScopedMessageSink escopo{&sink};
};

// A heading that does not exist gives an empty list, the same result as a heading without
// children.
QStringList filhos(TformFtpExplorer &f, const QString &cabecalho)
{
    QStringList l;
    if (QTreeWidgetItem *g = f.Cabecalho(cabecalho))
        for (int i = 0; i < g->childCount(); ++i) l << g->child(i)->text(0);
    return l;
}

void seleciona(TformFtpExplorer &f, const QString &cabecalho, const QStringList &nomes)
{
    f.treeView->clearSelection();
    QTreeWidgetItem *g = f.Cabecalho(cabecalho);
    ASSERT_NE(g, nullptr);
    for (int i = 0; i < g->childCount(); ++i)
        if (nomes.contains(g->child(i)->text(0))) {
            // The Select flag adds to the selection instead of replacing it, so several names can
            // be marked; the last match ends up as the current item.
            f.treeView->setCurrentItem(g->child(i), 0, QItemSelectionModel::Select);
            g->child(i)->setSelected(true);
        }
}

} // namespace

TEST_F(SuporteFtpTest, SenhaSoComAChaveExataEArquivoSempreApagado)
{
    // Upper and lower case and a trailing blank count in the password. An empty stored password or
    // a missing key unlocks nothing, not even with an empty text, and the value of another key is
    // not accepted.
    struct Caso { QList<QPair<QString, QString>> arquivo; QString digitada; bool aceita; QString mensagem; };
    const QList<Caso> casos = {
        {{{"SENHAFTP", "Sup 2026"}}, "Sup 2026", true, ""},
        {{{"SENHAFTP", "Sup 2026"}}, "sup 2026", false, "Senha inválida."},
        {{{"SENHAFTP", "Sup 2026"}}, "Sup 2026 ", false, "Senha inválida."},
        {{{"SENHAFTP", ""}}, "", false, "Senha inválida."},
        {{{"OUTRA", "x"}}, "", false, "Senha inválida."},
        {{{"OUTRA", "x"}}, "x", false, "Senha inválida."},
    };
    for (const Caso &c : casos) {
        registro(c.arquivo);
        sink.limpa();
        TFormSuporteRegistroSenha f;
        // The key is asked for in lower case while the file has "SENHAFTP", and the first case is
        // still accepted: case is ignored for the key but not for the password.
        f.SetLogRegistro("senhaftp");
        f.edtSenha->setText(c.digitada);
        if (c.aceita) {
            f.btnOKClick();
        } else {
            EXPECT_THROW(f.btnOKClick(), EAbort);
            EXPECT_EQ(sink.ultimo(), c.mensagem);
        }
        EXPECT_EQ(f.Aceito(), c.aceita) << c.digitada.toStdString();
        // The field is emptied after a refusal as well as after a match.
        EXPECT_TRUE(f.edtSenha->text().isEmpty());
        EXPECT_FALSE(localRegistro()) << "the downloaded file never stays";
    }
    // A second try downloads the file again; without the server nothing unlocks.
    registro({{"SENHAFTP", "nova"}});
    digita("nova");
    EXPECT_TRUE(SolicitaSenhaSuporte("SENHAFTP"));
    servidor.para();
    // The open connection is dropped too, so the next request has to connect again and fails.
    FtpDesconecta();
    sink.limpa();
    EXPECT_FALSE(SolicitaSenhaSuporte("SENHAFTP"));
    EXPECT_TRUE(sink.textos().contains("Não foi possível validar a senha.\nVerifique a conexão com Internet."));
    EXPECT_FALSE(localRegistro());
}

TEST(FtpExplorerTamanho, KbAbaixoDe100MilBytesEMbDaiEmDiante)
{
    // Units are decimal, 1000 bytes to the KB. The unit is chosen from the byte count before
    // rounding, so 99999 bytes is 99,999 KB and shows as "100,00 KB", while one byte more switches
    // to "0,10 MB".
    EXPECT_EQ(FtpExplorerTamanho(0), "0,00 KB");
    EXPECT_EQ(FtpExplorerTamanho(1500), "1,50 KB");
    EXPECT_EQ(FtpExplorerTamanho(99999), "100,00 KB");
    EXPECT_EQ(FtpExplorerTamanho(100000), "0,10 MB");
    EXPECT_EQ(FtpExplorerTamanho(1234567890), "1.234,57 MB");
}

TEST_F(SuporteFtpTest, ExploradorListaBaixaEnviaRenomeiaEApaga)
{
    // Files of the folder "diversos" are split between two headings: this one is listed under
    // "Brevan" and the others under "Suporte".
    escreve(raiz + "/k7/diversos/ORVAN.exe", "MZ");
    escreve(raiz + "/k7/diversos/notas.v1.txt", QByteArray(1500, 'n'));
    escreve(raiz + "/k7/diversos/semext", "s");
    escreve(raiz + "/k7/syserros/erro1.log", "e");
    // Covers the accepted forms of a link line: blanks around the bar or none, and an empty line
    // that is skipped.
    escreve(raiz + "/k7/util/links.txt", "Site | https://exemplo.com.br/x\r\n\r\nLocal|file:///etc/passwd\r\n");
    CapturaLink captura;
    // Takes over both schemes, so opening a link is recorded instead of starting a browser. The
    // handler is a local object and is unregistered at the end of the test.
    QDesktopServices::setUrlHandler("https", &captura, "abre");
    QDesktopServices::setUrlHandler("file", &captura, "abre");

    TformFtpExplorer f;
    f.show();
    EXPECT_EQ(f.treeView->topLevelItemCount(), 0) << "the tree stays empty until F2";
    digita("Sup 2026");
    // Loading needs the support password, which the scripted dialog supplies; later operations on
    // this form do not ask again.
    f.btnF2Click();
    EXPECT_EQ(dialogos, 1);
    EXPECT_EQ(filhos(f, "Brevan"), QStringList{"ORVAN.exe"});
    EXPECT_EQ(filhos(f, "Suporte"), (QStringList{"notas.v1.txt", "semext"}));
    EXPECT_EQ(filhos(f, "SysErros"), QStringList{"erro1.log"});
    EXPECT_EQ(filhos(f, "Links"), (QStringList{"Site", "Local"}));
    EXPECT_EQ(f.SiteLink("Site"), "https://exemplo.com.br/x");
    EXPECT_EQ(f.TextoStatus1(), " 7 objeto(s).");
    EXPECT_EQ(f.GrupoAberto(), "Brevan");
    // The name has two dots, and the type comes from "txt", not from "v1".
    EXPECT_EQ(f.Cabecalho("Suporte")->child(0)->data(0, Qt::UserRole).toString(), "texto") << "icon of the last extension";
    EXPECT_TRUE(f.Cabecalho("Suporte")->child(1)->data(0, Qt::UserRole).toString().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Pastas().temp + "/links.txt"));

    // Download into a chosen folder; a name that would leave it is refused.
    const QString pasta = base.filePath("baixados");
    QDir().mkpath(pasta);
    Dialogos::SetSeletorPasta([pasta](const QString &, const QString &) { return pasta; });
    // Adds an entry that the server does not have. The tree item belongs to its heading, so it
    // needs no delete.
    new QTreeWidgetItem(f.Cabecalho("Suporte"), {"../fora.txt"});
    seleciona(f, "Suporte", {"notas.v1.txt", "../fora.txt"});
    sink.limpa();
    f.btnF4Click();
    // The refused name does not stop the batch: the other file arrives complete, and the refused
    // one is reported at the end.
    EXPECT_EQ(QFileInfo(pasta + "/notas.v1.txt").size(), 1500) << sink.textos().join("|").toStdString();
    EXPECT_FALSE(QFileInfo::exists(base.filePath("fora.txt")));
    EXPECT_EQ(sink.ultimo(), "Arquivos que não foram baixados: \n\n../fora.txt");
    EXPECT_TRUE(sink.textos().contains(QString("Confirma download de 2 arquivo(s) em \"%1\" ?").arg(pasta)));

    // Links: only web addresses open.
    seleciona(f, "Links", {"Local"});
    // On a link the same button opens instead of downloading. The file address aborts, and the
    // single captured address further down shows that it never reached the handler.
    EXPECT_THROW(f.btnF4Click(), EAbort);
    seleciona(f, "Links", {"Site"});
    f.btnF4Click();
    ASSERT_EQ(captura.urls.size(), 1);
    EXPECT_EQ(captura.urls[0].toString(), "https://exemplo.com.br/x");
    f.btnF7Click();
    EXPECT_EQ(f.TextoStatus2(), " Site:  https://exemplo.com.br/x");

    // Upload into "diversos", then rename, then properties.
    escreve(base.filePath("local/novo.pdf"), QByteArray(2000, 'p'));
    Dialogos::SetSeletorArquivo([this](const QString &, const QString &, const QString &) { return base.filePath("local/novo.pdf"); });
    f.btnF5Click();
    EXPECT_TRUE(QFileInfo::exists(raiz + "/k7/diversos/novo.pdf"));
    EXPECT_TRUE(filhos(f, "Suporte").contains("novo.pdf"));
    seleciona(f, "Suporte", {"novo.pdf"});
    // A name with path parts aborts the rename. The item stays selected, so the second attempt
    // works on the same file.
    Dialogos::SetEntradaTexto([](const QString &, const QString &, QString &v) { v = "../../escapou.pdf"; return true; });
    EXPECT_THROW(f.btnF6Click(), EAbort);
    Dialogos::SetEntradaTexto([](const QString &, const QString &, QString &v) { v = "renomeado.pdf"; return true; });
    f.btnF6Click();
    EXPECT_TRUE(QFileInfo::exists(raiz + "/k7/diversos/renomeado.pdf"));
    EXPECT_FALSE(QFileInfo::exists(raiz + "/k7/diversos/novo.pdf"));
    seleciona(f, "Suporte", {"renomeado.pdf"});
    f.btnF7Click();
    // 2000 bytes show as "2,00 KB". Just the start is compared, because the text goes on after it.
    EXPECT_TRUE(f.TextoStatus2().startsWith(" renomeado.pdf   [ 2,00 KB ]  ::  [ ")) << f.TextoStatus2().toStdString();

    // Renaming and uploading are refused in "SysErros"; deleting there addresses "syserros".
    seleciona(f, "SysErros", {"erro1.log"});
    EXPECT_THROW(f.btnF6Click(), EAbort);
    EXPECT_EQ(sink.ultimo(), "Não é possível renomear registro de \"SysErros\".");
    // The selected item decides the target group, so uploading aborts while an entry of "SysErros"
    // is selected.
    EXPECT_THROW(f.btnF5Click(), EAbort);
    // The heading is in mixed case but the folder is "syserros", which are different names on a
    // case-sensitive file system. The check on semext shows that "diversos" was left alone.
    f.btnF3Click();
    EXPECT_FALSE(QFileInfo::exists(raiz + "/k7/syserros/erro1.log"));
    EXPECT_TRUE(QFileInfo::exists(raiz + "/k7/diversos/semext"));
    EXPECT_EQ(dialogos, 1) << "the password is asked once per opening";
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("file");
}

