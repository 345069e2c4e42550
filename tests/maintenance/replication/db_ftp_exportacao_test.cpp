// The export through the tests' loopback FTP server: the package's name on
// the server with and without SincSenha, and an upload that breaks off
// leaving the branches the previous whole package.
#include "ReplicacaoTeste.h"

#include "common/Povoado.h"
#include "common/ServidorFtp.h"
#include "frame/net/Ftp.h"
#include "maintenance/replication/ExportacaoCadastros.h"

#include <QTemporaryDir>

class FtpExportacaoTeste : public Povoado<ReplicacaoTeste>
{
protected:
    void Povoa() override
    {
        if (!TemPyftpdlib()) GTEST_SKIP() << "python3-pyftpdlib não instalado (scripts/deps)";
        ASSERT_TRUE(raiz.isValid());
        ASSERT_TRUE(servidor.iniciaConfigurado(raiz.path(), "orvan", "senha"));
        opcoes.estoque = false;
    }
    void TearDown() override
    {
        FtpDesconecta();
        servidor.para();
        ReplicacaoTeste::TearDown();
    }
    QString pastaFirma() const { return raiz.filePath("k7/clientes/11222333000181"); }
    QStringList noServidor() const { return QDir(pastaFirma()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir raiz;
    ServidorFtp servidor;
    OpcoesExportacao opcoes;
};

TEST_F(FtpExportacaoTeste, NomeDoPacoteComESemSenha)
{
    ExportTables(opcoes);
    EXPECT_EQ(mensagens.ultimo(), "Concluído.");
    EXPECT_EQ(noServidor(), QStringList{"expcad.zip"});
    // the table files go once sent; the archive stays
    EXPECT_EQ(QDir(PastaSinc()).entryList(QDir::Files), QStringList{"expcad.zip"});

    Config("SincSenha", "Ab12");
    ExportTables(opcoes);
    EXPECT_EQ(noServidor(), (QStringList{"expcad.zip", "expcadAb12.zip"}));
    EXPECT_FALSE(mensagens.textos().contains("Falha ao remover dados no FTP.")) << "no older package: nothing to remove";
    EXPECT_EQ(mensagens.ultimo(), "Concluído.");
    // an older package of the same name is replaced whole
    SQL_Executa("INSERT INTO usuario (codigo, nome) VALUES (77, 'NOVO')");
    ExportTables(opcoes);
    EXPECT_EQ(noServidor(), (QStringList{"expcad.zip", "expcadAb12.zip"}));
    QString pasta;
    conteudoPacote(QDir(pastaFirma()).filePath("expcadAb12.zip"), &pasta);
    EXPECT_TRUE(linhas(QDir(pasta).filePath("C2usuario.idb")).join('\n').contains("|NOVO|"));
}

TEST_F(FtpExportacaoTeste, EnvioInterrompidoDeixaOPacoteAnterior)
{
    ExportTables(opcoes);
    const QByteArray anterior = [&] {
        QFile f(QDir(pastaFirma()).filePath("expcad.zip"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    ASSERT_FALSE(anterior.isEmpty());
    // an upload cut short leaves only its temporary name behind
    QFile parcial(QDir(pastaFirma()).filePath("expcad.zip.parcial"));
    ASSERT_TRUE(parcial.open(QIODevice::WriteOnly));
    parcial.write(anterior.left(anterior.size() / 2));
    parcial.close();
    servidor.para();
    FtpDesconecta();
    mensagens.limpa();
    SQL_Executa("INSERT INTO usuario (codigo, nome) VALUES (78, 'OUTRO')");
    try {
        ExportTables(opcoes);
    } catch (const EAbort &) {
    }
    EXPECT_FALSE(mensagens.textos().contains("Concluído."));
    EXPECT_TRUE(mensagens.ultimo().startsWith("Falha ao estabelecer conexão com FTP.")) << mensagens.ultimo().toStdString();
    QFile f(QDir(pastaFirma()).filePath("expcad.zip"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), anterior);

    // retried once the server is back: the whole new package under its name
    ASSERT_TRUE(servidor.inicia(raiz.path(), "orvan", "senha"));
    Config("FTPPORTA", QString::number(servidor.porta));
    ExportTables(opcoes);
    EXPECT_EQ(mensagens.ultimo(), "Concluído.");
    EXPECT_EQ(noServidor(), QStringList{"expcad.zip"});
}
