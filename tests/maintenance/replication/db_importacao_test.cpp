// The import of a package made by hand: the refusals (no indicator, damaged,
// no key, unsigned or signed with another key, replayed or older, a table
// or column outside the sets), users that never replace the supervisor, and
// how rows apply (keys,
// skip marker, seconds, several rows per line, the closing statement).
#include "ReplicacaoTeste.h"
#include "TabelaEmMemoria.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/db/SessaoSql.h"
#include "maintenance/replication/ImportacaoCadastros.h"
#include "maintenance/replication/PacoteReplicacao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <functional>
#include <iostream>

using namespace replicacao;

namespace {

// What a child workstation is given through its environment (unset in the
// parent run): the database, its package, and the folder where it says it
// is ready and waits for the start.
const char *const kBancoDaEstacao = "ORVAN_ESTACAO_BANCO";
const char *const kPacoteDaEstacao = "ORVAN_ESTACAO_PACOTE";
const char *const kSinalDaEstacao = "ORVAN_ESTACAO_SINAL";
const char *const kFimDaEstacao = "FIM DA ESTACAO: ";

} // namespace

class ImportacaoTeste : public ReplicacaoTeste
{
protected:
    // A package of these table files (name → bytes), with conf.ini holding
    // `indicador` (none when null), the next number of this origin, signed
    // when SincChave is set; `altera` may change conf.ini afterwards.
    QString pacote(const QList<QPair<QString, QByteArray>> &arquivos, const QString &indicador = QStringLiteral("9.5/2"),
                   const std::function<void(const QString &conf)> &altera = {})
    {
        const QString pasta = QDir(DiretorioTemp()).filePath("montagem");
        QDir(pasta).removeRecursively();
        QDir().mkpath(pasta);
        QStringList lista;
        for (const auto &a : arquivos) {
            QFile f(QDir(pasta).filePath(a.first));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(a.second);
            lista << f.fileName();
        }
        if (!indicador.isNull()) {
            GravaConfPacote(QDir(pasta).filePath("conf.ini"), indicador, lista);
            if (altera) altera(QDir(pasta).filePath("conf.ini"));
            lista << QDir(pasta).filePath("conf.ini");
        }
        const QString zip = QDir(DiretorioTemp()).filePath(QStringLiteral("pacote%1.zip").arg(++feitos));
        EXPECT_TRUE(CompactaArquivos(lista, zip));
        return zip;
    }
    QString importa(const QString &zip) { return Recusa([&] { ImportTables(zip); }); }

    // Two workstations importing at the same moment on this database, each
    // this program run again with a folder of its own: both made ready,
    // then started together. The message each ended with, in their order.
    QStringList duasEstacoes(const QString &pacoteA, const QString &pacoteB)
    {
        const QString banco = postgres() ? QStringLiteral("postgresql://%1@%2:%3/%4")
                                               .arg(config().usuario, config().host)
                                               .arg(config().porta)
                                               .arg(config().banco)
                                         : QStringLiteral("sqlite:") + config().arquivo;
        QTemporaryDir sinal;
        QProcess estacoes[2];
        const QString pacotes[2] = {pacoteA, pacoteB};
        for (int i = 0; i < 2; ++i) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(kBancoDaEstacao), banco);
            env.insert(QString::fromLatin1(kPacoteDaEstacao), pacotes[i]);
            env.insert(QString::fromLatin1(kSinalDaEstacao), sinal.path());
            estacoes[i].setProcessEnvironment(env);
            estacoes[i].setProcessChannelMode(QProcess::MergedChannels);
            estacoes[i].start(QCoreApplication::applicationFilePath(),
                              {QStringLiteral("--gtest_filter=EstacaoImportadora.ImportaSeuPacote")});
        }
        QElapsedTimer espera;
        espera.start();
        while (QDir(sinal.path()).entryList({QStringLiteral("pronta-*")}, QDir::Files).size() < 2 && espera.elapsed() < 120000
               && estacoes[0].state() != QProcess::NotRunning && estacoes[1].state() != QProcess::NotRunning)
            QThread::msleep(5);
        QFile partida(QDir(sinal.path()).filePath(QStringLiteral("partida")));
        EXPECT_TRUE(partida.open(QIODevice::WriteOnly));
        partida.close();
        QStringList fins;
        for (QProcess &p : estacoes) {
            EXPECT_TRUE(p.waitForFinished(240000));
            const QString saida = QString::fromUtf8(p.readAll());
            EXPECT_EQ(p.exitCode(), 0) << saida.toStdString();
            const qsizetype i = saida.indexOf(QLatin1String(kFimDaEstacao));
            fins << (i < 0 ? saida : saida.mid(i + qsizetype(qstrlen(kFimDaEstacao))).section(u'\n', 0, 0).trimmed());
        }
        return fins;
    }
    // A customer file of `n` rows named after `versao`.
    static QByteArray clientes(const QString &versao, int n)
    {
        QList<QStringList> linhas;
        for (int i = 1; i <= n; ++i) linhas << QStringList{QString::number(i), versao + u' ' + QString::number(i)};
        return TabelaEmMemoria({{"CODIGO", u'N'}, {"NOME", u'C'}}, linhas);
    }

    const QList<ColunaArquivo> cor = {{"CODIGO", u'N'}, {"NOME", u'C'}};
    int feitos = 0;
};

TEST_F(ImportacaoTeste, IndicadorAusenteOuDiferenteEPacoteDanificado)
{
    const QString indicadores = "Os indicadores do Aplicativo Orvan de origem difere do destino.\nAtualize a versão do Orvan com a "
                                "mesma utilizada na origem.\n\n    Origem: ";
    QString zip = pacote({{"E4cor.idb", TabelaEmMemoria(cor, {{"1", "AZUL"}})}}, QString());
    EXPECT_EQ(importa(zip), indicadores + "''\n    Destino: 9.5/2");
    EXPECT_TRUE(QFile::exists(zip)) << "a refused package is kept";
    zip = pacote({{"E4cor.idb", TabelaEmMemoria(cor, {{"1", "AZUL"}})}}, "9.5/1");
    EXPECT_EQ(importa(zip), indicadores + "'9.5/1'\n    Destino: 9.5/2");
    EXPECT_TRUE(QDir(PastaImp()).isEmpty());

    QFile f(zip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("PK\x03\x04 não é um zip");
    f.close();
    EXPECT_EQ(importa(zip), "O pacote de exportação está danificado e não foi aplicado:\n" + zip);
    EXPECT_EQ(importa(zip + ".falta"), "Arquivo especificado não encontrado.");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cor"), 0);
}

TEST_F(ImportacaoTeste, TabelaOuColunaForaDosConjuntosRecusaTudo)
{
    const QList<QPair<QString, QByteArray>> corOk = {{"E4cor.idb", TabelaEmMemoria(cor, {{"1", "AZUL"}})}};
    // "X1" sorts after "E4": the refusal still comes before the first row
    QString zip = pacote({corOk[0], {"X1flags_in.idb", TabelaEmMemoria({{"NOME", u'C'}, {"VALOR", u'C'}}, {{"VERSAO", "0"}})}});
    EXPECT_EQ(importa(zip), "Arquivo recusado na importação: X1flags_in.idb\nA tabela FLAGS_IN não faz parte da "
                            "sincronização de cadastros.\nNenhum registro foi gravado.");
    zip = pacote({corOk[0], {"C2cliente.idb", TabelaEmMemoria({{"CODIGO", u'N'}, {"LIMITECRED", u'N'}}, {{"1", "99999"}})}});
    EXPECT_EQ(importa(zip), "Arquivo recusado na importação: C2cliente.idb\nA coluna LIMITECRED da tabela CLIENTE não "
                            "faz parte da sincronização de cadastros.\nNenhum registro foi gravado.");
    zip = pacote({{"E4cor.idb", TabelaEmMemoria({{"CODIGO", u'N'}, {"NOME; DROP TABLE cor", u'C'}}, {{"1", "x"}})}});
    EXPECT_TRUE(importa(zip).contains("A coluna NOME; DROP TABLE COR da tabela COR não faz parte"));
    // a column every set sends is refused when this database lacks it
    zip = pacote({{"E4cor.idb", TabelaEmMemoria({{"CODIGO", u'N'}, {"NAOEXISTE", u'C'}}, {{"1", "x"}})}});
    EXPECT_TRUE(importa(zip).contains("A coluna NAOEXISTE da tabela COR"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cor"), 0);
    EXPECT_EQ(SQL_FlagDB("VERSAO"), "9.5");
}

TEST_F(ImportacaoTeste, SoPacoteAssinadoComAChaveEUmaVezSo)
{
    const QList<QPair<QString, QByteArray>> azul = {{"E4cor.idb", TabelaEmMemoria(cor, {{"1", "AZUL"}})}};
    const QList<QPair<QString, QByteArray>> verde = {{"E4cor.idb", TabelaEmMemoria(cor, {{"1", "VERDE"}})}};
    const QString assinatura = "Confira se a chave de sincronização é a mesma na origem e no destino.";

    // without a key nothing is imported, and the message names the setting
    const QString bom = pacote(azul);
    Config("SincChave", "");
    EXPECT_EQ(importa(bom), MensagemSemChaveSincronizacao());
    const QString semAssinatura = pacote(verde);
    Config("SincChave", "chave-da-firma");
    const QString daFirma = pacote(verde);
    Config("SincChave", "outra-chave");
    const QString outraChave = pacote(verde);
    Config("SincChave", "chave-da-firma");
    // the header changed after signing: a later number to pass for a new package
    const QString renumerado = pacote(azul, "9.5/2", [](const QString &conf) {
        addConf(conf, "SEQUENCIA", QString::number(addConf(conf, "SEQUENCIA").toLongLong() + 100));
    });
    for (const QString &z : {bom, semAssinatura, outraChave, renumerado})
        EXPECT_TRUE(importa(z).endsWith(assinatura)) << z.toStdString() << ": " << mensagens.ultimo().toStdString();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cor"), 0);

    const QString primeiro = pacote(azul);
    const QString copia = primeiro + ".copia";
    QFile::copy(primeiro, copia);
    EXPECT_EQ(importa(primeiro), QString());
    EXPECT_EQ(mensagens.ultimo(), "Concluído.");
    EXPECT_EQ(texto("SELECT nome FROM cor WHERE codigo = 1"), "AZUL");
    // renamed here; the same package again would put the old name back
    SQL_Executa("UPDATE cor SET nome = 'AZUL LOCAL' WHERE codigo = 1");
    EXPECT_TRUE(importa(copia).contains("já foi aplicado nesta base")) << mensagens.ultimo().toStdString();
    // an older package than the last applied, though well signed
    EXPECT_TRUE(importa(daFirma).contains("é anterior ao último já aplicado desta origem")) << mensagens.ultimo().toStdString();
    EXPECT_EQ(texto("SELECT nome FROM cor WHERE codigo = 1"), "AZUL LOCAL");
    // a package without origin and number, though signed over them
    const QString semOrigem = [&] {
        const QString antes = SessaoAtual().cnpjEmpresa;
        SessaoAtual().cnpjEmpresa.clear();
        const QString z = pacote(verde);
        SessaoAtual().cnpjEmpresa = antes;
        return z;
    }();
    EXPECT_TRUE(importa(semOrigem).contains("não traz a origem e o número de sequência"));
    // the next package of the origin applies
    EXPECT_EQ(importa(pacote(verde)), QString());
    EXPECT_EQ(texto("SELECT nome FROM cor WHERE codigo = 1"), "VERDE");
}

TEST_F(ImportacaoTeste, UsuariosNuncaSubstituemOSupervisor)
{
    SQL_Executa("DELETE FROM usuario WHERE codigo <> 1");
    const QString supervisor = texto("SELECT nome FROM usuario WHERE codigo = 1");
    const QString direitos = texto("SELECT cod1 FROM usuario WHERE codigo = 1");
    const QList<ColunaArquivo> usuario = {{"CODIGO", u'N'}, {"NOME", u'C'}, {"COD1", u'C'}};
    const QByteArray linhas = TabelaEmMemoria(usuario, {{"1", "INTRUSO", "tudo;"}, {"0001", "INTRUSO", "tudo;"}, {"5", "MARIA", "nVndVenda;"}});

    // unsigned: refused whole, no user changes
    Config("SincChave", "");
    const QString semAssinatura = pacote({{"C2usuario.idb", linhas}});
    Config("SincChave", "chave-da-firma");
    EXPECT_TRUE(importa(semAssinatura).contains("não tem uma assinatura válida"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM usuario"), 1);

    // signed: the other users come, the supervisor stays this installation's
    EXPECT_EQ(importa(pacote({{"C2usuario.idb", linhas}})), QString());
    EXPECT_EQ(texto("SELECT nome FROM usuario WHERE codigo = 1"), supervisor);
    EXPECT_EQ(texto("SELECT cod1 FROM usuario WHERE codigo = 1"), direitos);
    EXPECT_EQ(texto("SELECT nome FROM usuario WHERE codigo = 5"), "MARIA");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM usuario"), 2);
    // users found by another column than their code are refused
    const QString porNome = pacote({{"C2usuario.idb", TabelaEmMemoria({{"NOME", u'C'}, {"CODIGO", u'N'}}, {{"ADMIN", "1"}})}});
    EXPECT_TRUE(importa(porNome).contains("O cadastro de usuários deve trazer a coluna CODIGO em primeiro lugar."));
    EXPECT_EQ(texto("SELECT nome FROM usuario WHERE codigo = 1"), supervisor);
    // nor by a later column line of the same file, nor by a row whose code is left out
    const QByteArray depois = TabelaEmMemoria(usuario, {{"6", "JOSE", "nVndVenda;"}}) + TabelaEmMemoria({{"NOME", u'C'}, {"CODIGO", u'N'}}, {{"ADMIN", "1"}});
    EXPECT_TRUE(importa(pacote({{"C2usuario.idb", depois}})).contains("O cadastro de usuários deve trazer a coluna CODIGO em primeiro lugar."));
    const QByteArray semCodigo = TabelaEmMemoria(usuario, {{MarcaOmitida(), "INTRUSO", "tudo;"}});
    EXPECT_TRUE(importa(pacote({{"C2usuario.idb", semCodigo}})).contains("Registro de usuário sem código"));
    EXPECT_EQ(texto("SELECT nome FROM usuario WHERE codigo = 1"), supervisor);
    EXPECT_EQ(texto("SELECT cod1 FROM usuario WHERE codigo = 1"), direitos);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM usuario WHERE codigo = 6"), 0);
}

TEST_F(ImportacaoTeste, LinhasAplicadasPorChave)
{
    SQL_Executa("INSERT INTO cor (codigo, nome) VALUES (1, 'VERDE'), (9, 'PROPRIA')");
    SQL_Executa("INSERT INTO at_planove (codigo, nome) VALUES (1, 'A'), (2, 'B')");
    SQL_Executa("INSERT INTO estoque (codigo, nome, promocv, promocdt1, promocsinc, alterado) VALUES "
                "(5, 'VELHO', 3.5, '2024-02-01 00:00:00', '0', '2024-01-01 00:00:00')");
    SQL_Executa("INSERT INTO at_preco (codprod, planove, venda) VALUES (5, 1, 10)");
    const QString marca = MarcaOmitida();
    const QString zip = pacote({
        // three rows in one line, quotes
        {"E4cor.idb", TabelaEmMemoria(cor, {{"1", "AZUL \"CLARO\""}, {"2", "D'AGUA"}, {"3", "A\u00A6B"}})},
        // the promotion skipped: kept on update, left to its default on insert
        {"E5estoque.idb", TabelaEmMemoria({{"CODIGO", u'N'}, {"NOME", u'C'}, {"PROMOCV", u'N'}, {"PROMOCDT1", u'D'}, {"ALTERADO", u'D'},
                                  {"SITUACAO", u'C'}, {"TIPO", u'C'}},
                                 {{"5", "NOVO", marca, marca, "05/03/2024 14:37:59", "A", "00"},
                                  {"6", "OUTRO", marca, marca, "05/03/2024 00:00:00", "A", "00"},
                                  {"7", "SEM DATA", "1,25", "", "null", "A", "00"}})},
        // a price of another plan for the same product is a row of its own
        {"EZat_preco.idb", TabelaEmMemoria({{"CODPROD", u'N'}, {"PLANOVE", u'N'}, {"VENDA", u'N'}}, {{"5", "2", "12,5"}, {"5", "1", "11"}})},
        // a file with its column line only changes nothing
        {"E4grade.idb", TabelaEmMemoria({{"CODIGO", u'N'}}, {})},
    });
    EXPECT_EQ(importa(zip), QString()) << mensagens.textos().join("\n").toStdString();
    EXPECT_EQ(mensagens.ultimo(), "Concluído.");
    EXPECT_FALSE(QFile::exists(zip)) << "the package goes once applied";
    EXPECT_TRUE(QDir(PastaImp()).entryList({"*.idb"}).isEmpty());

    EXPECT_EQ(texto("SELECT nome FROM cor WHERE codigo = 1"), "AZUL  CLARO");
    EXPECT_EQ(texto("SELECT nome FROM cor WHERE codigo = 2"), "D'AGUA");
    EXPECT_EQ(texto("SELECT nome FROM cor WHERE codigo = 3"), "A|B");
    EXPECT_EQ(texto("SELECT nome FROM cor WHERE codigo = 9"), "PROPRIA");
    EXPECT_EQ(texto("SELECT nome FROM estoque WHERE codigo = 5"), "NOVO");
    EXPECT_EQ(texto("SELECT promocv FROM estoque WHERE codigo = 5"), "3.5");
    EXPECT_EQ(texto("SELECT alterado FROM estoque WHERE codigo = 5"), "05/03/2024 14:37:59");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM estoque WHERE codigo = 6 AND alterado = '2024-03-05 00:00:00'"), 1) << "midnight stays";
    EXPECT_EQ(conta("SELECT COUNT(*) FROM estoque WHERE codigo = 6 AND promocv IS NULL AND promocdt1 IS NULL"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM estoque WHERE codigo = 7 AND alterado IS NULL AND promocdt1 IS NULL AND promocv = 1.25"), 1);
    EXPECT_EQ(texto("SELECT venda FROM at_preco WHERE codprod = 5 AND planove = 1"), "11");
    EXPECT_EQ(texto("SELECT venda FROM at_preco WHERE codprod = 5 AND planove = 2"), "12.5");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM at_preco"), 2);
}

TEST_F(ImportacaoTeste, InstrucaoFinalQueFalhaMantemAsLinhas)
{
    Config("SincSqlImport", "UPDATE tabela_que_nao_existe SET x = 1");
    EXPECT_FALSE(importa(pacote({{"E4cor.idb", TabelaEmMemoria(cor, {{"1", "AZUL"}})}})).isEmpty());
    EXPECT_FALSE(mensagens.textos().contains("Concluído."));
    EXPECT_EQ(texto("SELECT nome FROM cor WHERE codigo = 1"), "AZUL");
    Config("SincSqlImport", "UPDATE cor SET nome = 'DEPOIS' WHERE codigo = 1");
    EXPECT_EQ(importa(pacote({{"E4cor.idb", TabelaEmMemoria(cor, {{"1", "AZUL"}})}})), QString());
    EXPECT_EQ(mensagens.ultimo(), "Concluído.");
    EXPECT_EQ(texto("SELECT nome FROM cor WHERE codigo = 1"), "DEPOIS");
}

TEST_F(ImportacaoTeste, ValorQueNaoSeLeEncerraComORelato)
{
    const QString zip = pacote({{"E4cor.idb", TabelaEmMemoria(cor, {{"1", "AZUL"}, {"X", "ERRADO"}})}});
    const QString r = importa(zip);
    EXPECT_TRUE(r.startsWith("Falha no tratamento da string.\nregF = 'F|CODIGO|N|NOME|C|'")) << r.toStdString();
    EXPECT_TRUE(r.endsWith("Campo = 'CODIGO'\nValor = 'X'")) << r.toStdString();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cor"), 0) << "nothing of the package stays";
    EXPECT_TRUE(QFile::exists(zip)) << "kept for another try";
}

// One workstation of ImportacaoTeste.DuasEstacoesAoMesmoTempo: on the
// parent's database, with a folder of its own; each row a little slower, so
// that the two imports overlap. Prints how its import ended.
TEST(EstacaoImportadora, ImportaSeuPacote)
{
    const QString url = qEnvironmentVariable(kBancoDaEstacao);
    if (url.isEmpty()) GTEST_SKIP() << "run as a child of ImportacaoTeste.DuasEstacoesAoMesmoTempo";
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    Pastas().programa = pasta.path();
    Pastas().dados = pasta.path() + QStringLiteral("/dados");
    Pastas().temp = pasta.path() + QStringLiteral("/temp");
    Pastas().tempSub = pasta.path() + QStringLiteral("/temp/sub");
    tConfig::Limpa();
    RecordingMessageSink mensagens;
    ScopedMessageSink sink(&mensagens);
    SetSessaoSql([] { return 1; }, [] { return 0; });
    ConfigConexao cfg;
    ASSERT_TRUE(ConfigConexao::DeTexto(url, cfg));
    TDados banco(cfg);
    ASSERT_TRUE(banco.Conecta()) << banco.UltimoErro().toStdString();
    TDados *anterior = SetDadosAtual(&banco);
    InstalaEsquemaNoFrame(banco);
    RegistraConfiguracoesManutencao();
    ASSERT_TRUE(GravaConfig(QStringLiteral("SincChave"), QStringLiteral("chave de teste das filiais")));
    LimpaSessao();
    SessaoAtual().codFilial = 1;
    SessaoAtual().codUsuario = 1;
    SessaoAtual().cnpjEmpresa = QStringLiteral("99.888.777/0001-00");
    SetAntesDeConfirmarLinha([](const QString &, int) { QThread::msleep(2); });

    const QDir sinal(qEnvironmentVariable(kSinalDaEstacao));
    QFile pronta(sinal.filePath(QStringLiteral("pronta-%1").arg(QCoreApplication::applicationPid())));
    ASSERT_TRUE(pronta.open(QIODevice::WriteOnly));
    pronta.close();
    QElapsedTimer espera;
    espera.start();
    while (!sinal.exists(QStringLiteral("partida")) && espera.elapsed() < 120000) QThread::msleep(1);

    QString fim;
    try {
        ImportTables(qEnvironmentVariable(kPacoteDaEstacao));
        fim = mensagens.ultimo();
    } catch (const EAbort &) {
        fim = mensagens.ultimo();
    } catch (const std::exception &e) {
        fim = QString::fromUtf8(e.what());
    }
    SetAntesDeConfirmarLinha({});
    LimpaSessao();
    SetDadosAtual(anterior);
    SetSessaoSql({}, {});
    std::cout << kFimDaEstacao << fim.replace(u'\n', QStringLiteral(" | ")).toStdString() << std::endl;
}

TEST_F(ImportacaoTeste, DuasEstacoesAoMesmoTempo)
{
    if (!qEnvironmentVariable(kBancoDaEstacao).isEmpty()) GTEST_SKIP();
    const int n = 300;
    // the same package on both: one applies it, the other finds it applied
    const QString primeiro = pacote({{"C2cliente.idb", clientes("PRIMEIRO", n)}});
    ASSERT_TRUE(QFile::copy(primeiro, primeiro + ".copia"));
    QStringList fins = duasEstacoes(primeiro, primeiro + ".copia");
    EXPECT_EQ(fins.count("Concluído."), 1) << fins.join(" / ").toStdString();
    EXPECT_EQ(std::count_if(fins.cbegin(), fins.cend(), [](const QString &f) { return f.contains("já foi aplicado nesta base"); }), 1)
        << fins.join(" / ").toStdString();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cliente WHERE nome LIKE 'PRIMEIRO %'"), n);

    // an older and a newer package at once: whichever comes first, the
    // newer rows are the ones left, and the newer is the one recorded
    const QString antigo = pacote({{"C2cliente.idb", clientes("ANTIGO", n)}});
    const QString novo = pacote({{"C2cliente.idb", clientes("NOVO", n)}});
    ASSERT_TRUE(QFile::copy(novo, novo + ".copia"));
    fins = duasEstacoes(antigo, novo);
    EXPECT_EQ(fins[1], "Concluído.") << fins.join(" / ").toStdString();
    EXPECT_TRUE(fins[0] == "Concluído." || fins[0].contains("é anterior ao último já aplicado desta origem"))
        << fins.join(" / ").toStdString();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cliente WHERE nome LIKE 'NOVO %'"), n);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cliente WHERE codigo <= 300"), n);
    EXPECT_TRUE(importa(novo + ".copia").contains("já foi aplicado nesta base")) << mensagens.ultimo().toStdString();
}
