// The sales-force exchange run against the tests' FTP server and a shared
// folder: packages per salesperson out, the application's packages in.
#include "TrocasTest.h"

#include "logistics/trocas/SincronizacaoAfv.h"

#include "common/Povoado.h"
#include "common/ServidorFtp.h"
#include "frame/config/Config.h"
#include "frame/net/Compactacao.h"
#include "frame/net/Ftp.h"
#include "stock/posting/Coletor.h"

#include <zip.h>

namespace {

// The names of a zip's entries in their order.
QStringList entradas(const QString &zip)
{
    QStringList l;
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(zip).constData(), ZIP_RDONLY, &erro);
    // A marker instead of an empty list, so a failed comparison shows that the archive could not
    // be opened.
    if (!z) return {QStringLiteral("<sem zip>")};
    // Goes by index, which gives the order stored in the archive; the export test compares
    // positions, not just names. Each name is copied into a QString before the close releases
    // libzip's own text.
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) l << QString::fromUtf8(zip_get_name(z, i, 0));
    zip_close(z);
    return l;
}

// Content of one entry. The result is empty when the archive does not open, when the entry is not
// there and when the entry has no bytes, so an empty result alone does not tell these apart.
QByteArray parte(const QString &zip, const char *nome)
{
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(zip).constData(), ZIP_RDONLY, &erro);
    if (!z) return {};
    QByteArray dados;
    zip_stat_t st;
    if (zip_stat(z, nome, 0, &st) == 0)
        if (zip_file_t *f = zip_fopen(z, nome, 0)) {
            // zip_fread fills a buffer given by the caller, so the array first takes the
            // uncompressed size reported by zip_stat.
            dados.resize(qsizetype(st.size));
            zip_fread(f, dados.data(), st.size);
            zip_fclose(f);
        }
    zip_close(z);
    return dados;
}

// A package as the application would leave it: entries by name, any name.
void pacote(const QString &caminho, const QList<QPair<QString, QByteArray>> &arquivos)
{
    // The packages are placed before the run, when their export folder may not exist yet, and
    // zip_open does not create folders.
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    ASSERT_NE(z, nullptr);
    for (const auto &[nome, dados] : arquivos) {
        // libzip reads a buffer source when the archive is closed, not when it is added. The copy
        // stays valid until then, and the last argument 1 of zip_source_buffer hands it over to
        // libzip, which frees it.
        void *copia = malloc(size_t(dados.size()));
        memcpy(copia, dados.constData(), size_t(dados.size()));
        zip_source_t *s = zip_source_buffer(z, copia, zip_uint64_t(dados.size()), 1);
        // The name goes in unchanged, which is what lets a test build an entry such as
        // ../fora.txt.
        zip_file_add(z, nome.toUtf8().constData(), s, ZIP_FL_OVERWRITE);
    }
    // The archive is written to disk here; a failure in any source would show up at this call.
    ASSERT_EQ(zip_close(z), 0);
}

// Order 901 of salesperson 7 for customer 10, with a date that can be read. The item below refers
// to it by 901 and sells product 100: 3 x 5.00 = 15.00. Both codes must match the rows inserted by
// Povoa().
const QByteArray kPedido = "901;7;10;x;x;1;1;4;2;25/03/2026 - 14:30:05;entregar\r\n";
const QByteArray kItens = "1;901;100;5.00;D;V;0;3;15.00;x;x\r\n";

// Fixture with one branch, two salespeople in the exchange and one customer for each. Povoa() sets
// up the data, the branch and the recorders; a test then prepares packages or settings, calls
// executa() and checks log, folders and database. The FTP server is started just by the tests that
// need it.
class SincronizacaoAfvTest : public Povoado<TrocasTest>
{
protected:
    void Povoa() override
    {
        Exec(QStringLiteral("DELETE FROM filiais"));
        Exec(QStringLiteral("INSERT INTO filiais (codigo, nome, fantasia, cnpj, inativo, expafv) VALUES "
                            "(1, 'LOJA CENTRO', 'CENTRO', '12.345.678/0001-99', '0', '1')"));
        Exec(QStringLiteral("INSERT INTO cidades (codigo, nome, uf) VALUES (1, 'CURITIBA', 'PR')"));
        // ANA and BETO have expafv '1' and take part; CAIO has '0' and must be missing from the
        // list of salespeople.
        Exec(QStringLiteral("INSERT INTO at_funario (codigo, nome, supafv, expafv) VALUES (7, 'ANA', '0', '1'), (8, 'BETO', '0', '1'), "
                            "(9, 'CAIO', '0', '0')"));
        // Each customer belongs to a different salesperson, which lets the export test see whether
        // a package holds its own salesperson's customers.
        Exec(QStringLiteral("INSERT INTO cliente (codigo, nome, cpfcgc, tpcad, posicao, limite, at_funario, municipio) VALUES "
                            "(10, 'MERCADO DA ANA', '11.222.333/0001-81', 'C', 'L', 100, 7, 1), "
                            "(11, 'PADARIA DO BETO', '123.456.789-09', 'C', 'L', 100, 8, 1)"));
        Exec(QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, situacao, un, venda) VALUES (100, 'CAFE', '00', 'A', 'UN', 5)"));
        Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, grade, cor, qtl, qtd) VALUES (100, 1, 0, 0, 4, 0)"));
        Config(QStringLiteral("AtCnpjAfv"), QStringLiteral("12.345.678/0001-99"));
        // Records the path of a text file that would be opened, so the tests can tell whether the
        // summary was shown.
        SetAbreArquivoTexto([this](const QString &c) { abertos << c; });
        // Fills filial from the CNPJ set in AtCnpjAfv, so the branch row and the setting must be
        // in place before it. Without a branch no run makes sense, hence the assert.
        ASSERT_TRUE(FilialComunicacaoAfv(filial));
        sync.log = [this](const QString &t) { log << t; };
    }
    void TearDown() override
    {
        // The callback holds this and is registered outside the fixture, so it has to be taken
        // back before the object is gone.
        SetAbreArquivoTexto({});
        // The FTP connection outlives a run; it is closed while the server is still there, and the
        // base class is torn down last.
        FtpDesconecta();
        servidor.para();
        TrocasTest::TearDown();
    }
    // Returns false when pyftpdlib is missing or the server does not start, and the caller then
    // skips its test. The root folder has to exist before the server is pointed at it.
    bool iniciaFtp()
    {
        if (!TemPyftpdlib()) return false;
        raizServidor = pasta() + QStringLiteral("/servidor");
        QDir().mkpath(raizServidor);
        if (!servidor.iniciaConfigurado(raizServidor, QStringLiteral("orvan"), QStringLiteral("segredo"))) return false;
        return true;
    }
    // Path on disk of a folder the server offers, so tests can place and inspect files without
    // going through FTP. For salesperson 7 and "export/" it ends in
    // clientes/marbo/12345678000199/data-7/export/, the middle part being what RaizFtpAfv() gives.
    // The parameter pasta hides the method of that name.
    QString remoto(const QString &vendedor, const char *pasta) const
    {
        return raizServidor + QStringLiteral("/k7/clientes/marbo/12345678000199/data-") + vendedor + u'/' + QString::fromLatin1(pasta);
    }
    OpcoesSincronizacaoAfv opcoes(bool exportar, bool importar) const
    {
        OpcoesSincronizacaoAfv o;
        o.exportar = exportar;
        o.importar = importar;
        // The list is read at the time of the call and each salesperson starts out marked; a test
        // unmarks one by index, 0 for ANA and 1 for BETO.
        for (const QString &v : VendedoresAfv()) o.vendedores << VendedorAfv{v, true};
        return o;
    }
    // The run; a stop is a failure of the test, with its message.
    void executa(const OpcoesSincronizacaoAfv &o)
    {
        try {
            sync.Executa(o, filial);
        } catch (const EAbort &) {
            ADD_FAILURE() << "the run stopped: " << mensagens.ultimo();
        }
    }
    QString online(const QString &sub) const { return Pastas().online + QStringLiteral("/SyncAFV/") + sub; }

    ServidorFtp servidor;
    QString raizServidor;
    FilialAfv filial;
    SincronizacaoAfv sync;
    // Both lists grow over the runs of a test; one that counts the messages of a later run has to
    // clear log first.
    QStringList log, abertos;
};

} // namespace

TEST_F(SincronizacaoAfvTest, FilialEVendedoresDaTela)
{
    // The title takes the fantasia column, CENTRO, and not the name LOJA CENTRO; the FTP root
    // takes the CNPJ as bare digits.
    EXPECT_EQ(TituloFilialAfv(filial), QStringLiteral("1.CENTRO - 12.345.678/0001-99"));
    EXPECT_EQ(RaizFtpAfv(filial), QStringLiteral("clientes/marbo/12345678000199"));
    EXPECT_EQ(VendedoresAfv(), (QStringList{QStringLiteral("ANA - 7"), QStringLiteral("BETO - 8")}));
    // The code is what follows the last separator, since a name can contain " - " itself.
    EXPECT_EQ(CodigoVendedorAfv(QStringLiteral("JOAO - FILHO - 12")), QStringLiteral("12"));
    Config(QStringLiteral("AtCnpjAfv"), QStringLiteral("99.999.999/0001-99"));
    FilialAfv nenhuma;
    EXPECT_FALSE(FilialComunicacaoAfv(nenhuma));
}

TEST_F(SincronizacaoAfvTest, ExportaUmPacotePorVendedorNoFtp)
{
    if (!iniciaFtp()) GTEST_SKIP() << "python3-pyftpdlib não instalado (scripts/deps)";
    // a message left by an earlier run is not sent again
    Escreve(Temp(QStringLiteral("mensagem.txt")), "velha");
    executa(opcoes(true, false));
    EXPECT_TRUE(log.contains(QStringLiteral("Exportado arquivo do vendedor: ANA - 7"))) << log.join('|');
    // the connection stays up for the second salesperson
    EXPECT_TRUE(log.contains(QStringLiteral("Exportado arquivo do vendedor: BETO - 8"))) << log.join('|');
    const QString zip7 = remoto(QStringLiteral("7"), "import/EXPORTAR.zip");
    const QString zip8 = remoto(QStringLiteral("8"), "import/EXPORTAR.zip");
    // The order counts as well as the names. The second half of this test relies on rota.txt being
    // at index 10.
    EXPECT_EQ(entradas(zip7), (QStringList{"cliente.txt", "cidade.txt", "empresa.txt", "extrato.txt", "pagamento.txt",
                                           "pagamento_parcela.txt", "produto.txt", "produto_tabela.txt", "tabela.txt",
                                           "tipo_pedido.txt", "rota.txt", "equipesupervisor.txt", "segmento.txt",
                                           "cliente_segmento.txt", "segmento_pagamento.txt"}));
    // The export also prepares the folder from which the salesperson's packages will later be
    // fetched.
    EXPECT_TRUE(QFileInfo(remoto(QStringLiteral("7"), "export")).isDir());
    EXPECT_TRUE(parte(zip7, "cliente.txt").startsWith("10;MERCADO DA ANA;"));
    EXPECT_TRUE(parte(zip8, "cliente.txt").startsWith("11;PADARIA DO BETO;"));
    EXPECT_EQ(parte(zip7, "cidade.txt"), parte(zip8, "cidade.txt"));
    EXPECT_EQ(log.last(), QStringLiteral("Processo concluído..."));

    // with a message, packaging per item and prices by quantity
    Config(QStringLiteral("EstEmbalagemPorItem"), QStringLiteral("TRUE"));
    Config(QStringLiteral("ECFPRECODIFERENCIADO"), QStringLiteral("TRUE"));
    OpcoesSincronizacaoAfv o = opcoes(true, false);
    // BETO is left out of the second run, so the checks that follow look at ANA's package alone,
    // which replaces the one of the first run under the same name.
    o.vendedores[1].marcado = false;
    o.mensagem = QStringLiteral("Bom dia");
    executa(o);
    const QStringList l = entradas(zip7);
    // The optional files come in right after rota.txt, at positions 11 and 12, while embalagem.txt
    // closes the package.
    EXPECT_EQ(l.mid(11, 2), (QStringList{"mensagem.txt", "produto_quantidade.txt"}));
    EXPECT_EQ(l.last(), QStringLiteral("embalagem.txt"));
    EXPECT_FALSE(l.contains(QStringLiteral("vendedorfiliais.txt")));
    // The file is generated in the work folder although the package does not contain it.
    EXPECT_TRUE(QFileInfo::exists(Temp(QStringLiteral("vendedorfiliais.txt"))));
}

TEST_F(SincronizacaoAfvTest, SemConexaoAExportacaoRegistraAFalhaDeCadaVendedor)
{
    Config(QStringLiteral("FTPHOST"), QString());
    executa(opcoes(true, false));
    // One entry for ANA and one for BETO: a failed upload is logged and the run goes on to the
    // next salesperson instead of stopping. The count compares whole log entries, line feed
    // included.
    EXPECT_EQ(log.count(QStringLiteral("Falha ao enviar o arquivo.\nVerifique a conexão com a internet e tente novamente.")), 2);
}

TEST_F(SincronizacaoAfvTest, ImportaPacotesDoFtpEArquivaCadaUm)
{
    if (!iniciaFtp()) GTEST_SKIP() << "python3-pyftpdlib não instalado (scripts/deps)";
    const QString export7 = remoto(QStringLiteral("7"), "export/");
    // The good package brings an order and a new customer. The customer record begins with a '?'
    // before its code and must still be stored under 70.
    pacote(export7 + QStringLiteral("bom.zip"),
           {{QStringLiteral("pedido.txt"), kPedido}, {QStringLiteral("pedido_produto.txt"), kItens},
            {QStringLiteral("cliente.txt"), "?70;7;LOJA NOVA;NOVA;98765432100;;RUA X;;B;;80010000;1;;;;;;0\r\n"}});
    // an order with no readable date is refused by the writer
    pacote(export7 + QStringLiteral("ruim.zip"),
           {{QStringLiteral("pedido.txt"), "902;7;10;x;x;1;1;4;2;ontem;\r\n"}, {QStringLiteral("pedido_produto.txt"), kItens}});
    // an entry that would climb out of the work folder: the package is refused whole
    pacote(export7 + QStringLiteral("fora.zip"), {{QStringLiteral("../fora.txt"), "x"}, {QStringLiteral("pedido.txt"), kPedido}});

    executa(opcoes(false, true));
    EXPECT_TRUE(log.contains(QStringLiteral("Pedidos bom.zip do vendedor 7 importados sem erros."))) << log.join('|');
    EXPECT_TRUE(log.contains(QStringLiteral("Houve algum erro no processamento do arquivo: ruim.zip"))) << log.join('|');
    EXPECT_TRUE(log.contains(QStringLiteral("Não foi possível descompactar o arquivo: fora.zip"))) << log.join('|');
    // The two places where the climbing entry could have landed: the work folder itself and the
    // test's folder.
    EXPECT_FALSE(QFileInfo::exists(Temp(QStringLiteral("fora.txt"))));
    EXPECT_FALSE(QFileInfo::exists(pasta() + QStringLiteral("/fora.txt")));

    // Accepted packages are filed per salesperson, refused ones in a single erro folder, whether
    // the content or the unpacking failed.
    EXPECT_TRUE(QFileInfo::exists(online(QStringLiteral("data-7/importado_ok/bom.zip"))));
    EXPECT_TRUE(QFileInfo::exists(online(QStringLiteral("erro/ruim.zip"))));
    EXPECT_TRUE(QFileInfo::exists(online(QStringLiteral("erro/fora.zip"))));
    EXPECT_TRUE(QDir(export7).entryList(QDir::Files).isEmpty()) << "every package leaves the export folder";
    // Salesperson 8 had no package, but the folder is made all the same.
    EXPECT_TRUE(QFileInfo(online(QStringLiteral("data-8/importado_ok"))).isDir());

    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_pedido WHERE posicao = 'X' AND codpedafv = 901")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM cliente WHERE codcliafv = 70 AND at_funario = 7")), 1);
    // The summary holds the customer line and an empty one; written with a line end after each,
    // that gives the two \r\n at the end of the file.
    EXPECT_EQ(sync.Resumo(), (QStringList{QStringLiteral("Vendedor: 7 - Cliente novo cadastrado: 987.654.321-00 - LOJA NOVA"), QString()}));
    EXPECT_EQ(LeTexto(ArquivoResumoAfv()), QStringLiteral("Vendedor: 7 - Cliente novo cadastrado: 987.654.321-00 - LOJA NOVA\r\n\r\n"));
    EXPECT_EQ(abertos, QStringList{ArquivoResumoAfv()});
}

TEST_F(SincronizacaoAfvTest, PastaCompartilhadaComVisitasSoDoPrimeiroPacote)
{
    Config(QStringLiteral("SyncAFVLocal"), QStringLiteral("TRUE"));
    // With no FTP host the packages can just come from the shared folder.
    Config(QStringLiteral("FTPHOST"), QString());
    Exec(QStringLiteral("INSERT INTO at_visita (codigo, nome, dtemissao, dtinicio, dtfim, posicao, vendor, coduser, codfil) VALUES "
                        "(1, 'ROTA', :d, :d, :d, 'A', 7, 1, 1)"),
         {{QStringLiteral("d"), Dia(0)}});
    // The visit of salesperson 7 to customer 10 that the rota.txt in a.zip reports on: its codes 1
    // and 10 match these rows, and the visit moves from position A to F.
    Exec(QStringLiteral("INSERT INTO at_visitai (codvisita, resp, status) VALUES (1, 10, 'A')"));
    const QString exportacao = online(QStringLiteral("data-7/export/"));
    pacote(exportacao + QStringLiteral("a.zip"), {{QStringLiteral("pedido.txt"), kPedido}, {QStringLiteral("pedido_produto.txt"), kItens},
                                                   {QStringLiteral("rota.txt"), "1;10;ROTA;x;25/03/2026 10:00;x;x;V;OK;;\r\n"}});
    pacote(exportacao + QStringLiteral("b.zip"), {{QStringLiteral("pedido.txt"), kPedido}, {QStringLiteral("pedido_produto.txt"), kItens}});
    // A file that is no zip must be neither imported nor moved.
    Escreve(exportacao + QStringLiteral("leia-me.txt"), "não é pacote");

    executa(opcoes(false, true));
    EXPECT_EQ(log.filter(QStringLiteral("tiveram suas visitas atualizadas")).size(), 1) << log.join('|');
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM at_visita WHERE codigo = 1")), QStringLiteral("F"));
    // the same order twice in a run is stored once
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_pedido WHERE codpedafv = 901")), 1);
    EXPECT_EQ(QDir(exportacao).entryList(QDir::Files), QStringList{QStringLiteral("leia-me.txt")});
    // b.zip repeats order 901 and is still filed as imported: a repeated order is no error.
    EXPECT_TRUE(QFileInfo::exists(online(QStringLiteral("data-7/importado_ok/a.zip"))));
    EXPECT_TRUE(QFileInfo::exists(online(QStringLiteral("data-7/importado_ok/b.zip"))));
    // no customer came in: the summary is written but not opened
    EXPECT_TRUE(QFileInfo::exists(ArquivoResumoAfv()));
    EXPECT_TRUE(abertos.isEmpty());

    // a package that fails while a copy of that name is already filed among
    // the errors stays at its source: removed, it would be found nowhere
    Escreve(exportacao + QStringLiteral("c.zip"), "não é um zip");
    Escreve(online(QStringLiteral("erro/c.zip")), "cópia anterior");
    log.clear();
    executa(opcoes(false, true));
    EXPECT_TRUE(QFileInfo::exists(exportacao + QStringLiteral("c.zip"))) << log.join('|');
    EXPECT_EQ(log.filter(QStringLiteral("permanece na origem")).size(), 1) << log.join('|');
}
