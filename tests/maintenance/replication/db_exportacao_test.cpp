// The export of registers at the origin: the sets it writes, the product
// period and promotion marker, the custom product list, the structure
// messages and the failures it reports instead of "Concluído.".
#include "ReplicacaoTeste.h"
#include "common/Povoado.h"

#include "maintenance/replication/ExportacaoCadastros.h"
#include "maintenance/replication/PacoteReplicacao.h"

#include <QTemporaryDir>

namespace {

// The closing message of an export that delivered its package; the failure tests also check that
// it never appears.
const QString kConcluido = QStringLiteral("Concluído.");

} // namespace

// Exports to a temporary folder over a one-day period, so each test needs only its products and
// the options it changes. Results are read in two places: the package itself and the table files
// that a disk export leaves in the "sinc" folder.
class ExportacaoTeste : public Povoado<ReplicacaoTeste>
{
protected:
    void Povoa() override
    {
        ASSERT_TRUE(destino.isValid());
        opcoes.inicio = QDate(2024, 1, 10);
        opcoes.fim = QDate(2024, 1, 10);
        opcoes.disco = true;
        opcoes.pasta = destino.path();
    }
    // Every product carries the same promotion, 9.9 from 1 to 29 February 2024, so that
    // differences in the exported promotion columns come from `promocSinc` alone. Left out, it is
    // stored as null.
    void produto(int codigo, const char *nome, const char *alterado, const QVariant &promocSinc = QVariant())
    {
        SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, situacao, tipo, alterado, promocv, promocdt1, "
                                   "promocdt2, promocsinc) VALUES (:c, :n, 'A', '00', :a, 9.9, :d1, :d2, :s)"),
                    {{"c", codigo}, {"n", QString::fromUtf8(nome)},
                     {"a", QDateTime::fromString(QString::fromLatin1(alterado), Qt::ISODate)},
                     {"d1", QDateTime(QDate(2024, 2, 1), QTime(0, 0))}, {"d2", QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
                     {"s", promocSinc}});
    }
    QString pacote() const { return QDir(destino.path()).filePath("expcad.zip"); }

    QTemporaryDir destino;
    OpcoesExportacao opcoes;
};

TEST_F(ExportacaoTeste, TodosOsConjuntosDeUmBancoNovoExportam)
{
    produto(1, "PARAFUSO", "2024-01-10T08:00:00");
    // The second barcode begins with the letter that also opens a column line in the file, and
    // must still be exported as data.
    SQL_Executa("INSERT INTO estcod (ean, codigo) VALUES ('7891234567895', 1), ('F0001', 1)");
    opcoes.embalagens = true;
    ExportTables(opcoes);
    EXPECT_EQ(mensagens.ultimo(), kConcluido);
    // In the order conteudoPacote gives, by name without regard to case, which puts conf.ini after
    // the C files and before the E ones.
    EXPECT_EQ(conteudoPacote(pacote()),
              (QStringList{"ATat_planove.idb", "C1at_funario.idb", "C1clisegto.idb", "C2cliente.idb", "C2usuario.idb",
                           "C3clidep.idb", "conf.ini", "E1aliquota.idb", "E2grupo.idb", "E3subgrupo.idb", "E4artigo.idb",
                           "E4colecao.idb", "E4cor.idb", "E4grade.idb", "E4linha.idb", "E5estoque.idb", "E6estcod.idb",
                           "E7embalagem.idb", "E8prodcad.idb", "EZat_preco.idb", "FCPISCOF.idb"}));
    // barcodes beginning with "F" stay; the indicator is this installation's
    const QStringList cod = linhasSinc("E6estcod");
    // One F line naming the columns and one R line carrying both barcodes, since rows are packed
    // together on a line.
    ASSERT_EQ(cod.size(), 2);
    EXPECT_TRUE(cod[0].startsWith("F|EAN|C|CODIGO|N|FATOR|N|UN|C|DIFVENDA|N|")) << cod[0].toStdString();
    EXPECT_TRUE(cod[1].startsWith("R|7891234567895|1|")) << cod[1].toStdString();
    // the header: indicator, origin, this package's number and date, signed
    const QString conf = QDir(PastaSinc()).filePath("conf.ini");
    EXPECT_EQ(addConf(conf, "MD5"), "9.5/2");
    // The session holds 11.222.333/0001-81; the header keeps just the digits.
    EXPECT_EQ(addConf(conf, "ORIGEM"), "11222333000181");
    EXPECT_GT(addConf(conf, "SEQUENCIA").toInt(), 0);
    EXPECT_TRUE(QDateTime::fromString(addConf(conf, "DATA"), Qt::ISODate).isValid());
    // Only the length is checked here; ChaveAssinaOPacote computes the signature again and
    // compares it.
    EXPECT_EQ(addConf(conf, "ASSINATURA").size(), 64);
    // the user register travels whole, in the table's own column order
    EXPECT_TRUE(linhasSinc("C2usuario").first().startsWith("F|CODIGO|"));
}

// With SincReplic on, the product group's usual E files give way to one file per table of
// TabelasDaMatriz, while the files for people, sellers and users stay as they were.
TEST_F(ExportacaoTeste, ListaDaMatrizSubstituiOGrupoEstoque)
{
    Config("SincReplic", "TRUE");
    // SetUp has already loaded the table list under the old setting, so it must be loaded again
    // for the change to count.
    CarregarTabelasReplicadas();
    opcoes.embalagens = true;
    ExportTables(opcoes);
    EXPECT_EQ(mensagens.ultimo(), kConcluido);
    QStringList esperados;
    for (const QString &t : TabelasDaMatriz())
        esperados << (t == "ESTOQUE" ? "X2" : "X1") + t + ".idb";
    esperados << "C1clisegto.idb" << "C2cliente.idb" << "C3clidep.idb" << "C1at_funario.idb" << "C2usuario.idb" << "conf.ini";
    // Sorted by the same rule as conteudoPacote, without regard to case; otherwise equal lists
    // could differ by order alone.
    std::sort(esperados.begin(), esperados.end(), [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(conteudoPacote(pacote()), esperados);
    // Six names are added by hand, so this also fixes the number of head-office tables at twenty.
    EXPECT_EQ(esperados.size(), 26);
    Config("SincReplic", "");
    CarregarTabelasReplicadas();
}

TEST_F(ExportacaoTeste, PeriodoDoDiaEMarcaDaPromocao)
{
    // Products 1 and 2 sit on the first and last second of the day and must be in; 4 and 5 miss it
    // by one second on either side and must be out. Products 1, 2 and 3 also carry the markers
    // "0", "1" and null.
    produto(1, "DENTRO, PRIMEIRO SEGUNDO", "2024-01-10T00:00:00", "0");
    produto(2, "DENTRO, ULTIMO SEGUNDO", "2024-01-10T23:59:59", "1");
    produto(3, "DENTRO, SEM MARCA", "2024-01-10T12:00:00");
    produto(4, "ANTES", "2024-01-09T23:59:59");
    produto(5, "DEPOIS", "2024-01-11T00:00:00");
    opcoes.pessoas = opcoes.vendedores = opcoes.usuarios = false;
    ExportTables(opcoes);
    const QStringList l = linhasSinc("E5estoque");
    ASSERT_EQ(l.size(), 2) << l.join('\n').toStdString();
    QList<replicacao::ColunaArquivo> cols;
    ASSERT_TRUE(replicacao::LeColunas(l[0], cols));
    QList<QStringList> rows;
    // The three products come packed in one R line; the number of columns tells LeLinhas where
    // each row ends.
    ASSERT_TRUE(replicacao::LeLinhas(l[1], cols.size(), rows));
    ASSERT_EQ(rows.size(), 3);
    // Finds the value by column name, so the test does not depend on the column order. An absent
    // column gives a text that matches no expected value.
    const auto valor = [&](int row, const char *coluna) {
        for (int i = 0; i < cols.size(); ++i)
            if (cols[i].nome == QLatin1String(coluna)) return rows[row][i];
        return QStringLiteral("<sem coluna>");
    };
    EXPECT_EQ(valor(0, "CODIGO"), "1");
    EXPECT_EQ(valor(2, "CODIGO"), "3");
    // A marker of "0" replaces the three promotion columns with the skip marker, which makes the
    // import leave the destination's promotion alone. Both "1" and null send the real values.
    for (const char *c : {"PROMOCV", "PROMOCDT1", "PROMOCDT2"}) {
        EXPECT_EQ(valor(0, c), replicacao::MarcaOmitida()) << c;
        EXPECT_NE(valor(1, c), replicacao::MarcaOmitida()) << c;
        EXPECT_NE(valor(2, c), replicacao::MarcaOmitida()) << c;
    }
    // Values travel in Brazilian form whatever the engine: 9.9 as "9,9", dates as day/month/year
    // with seconds.
    EXPECT_EQ(valor(1, "PROMOCV"), "9,9");
    EXPECT_EQ(valor(1, "PROMOCDT1"), "01/02/2024 00:00:00");
    EXPECT_EQ(valor(1, "ALTERADO"), "10/01/2024 23:59:59");
    EXPECT_EQ(valor(2, "PROMOCSINC"), "null");
    EXPECT_EQ(valor(0, "NOME"), "DENTRO, PRIMEIRO SEGUNDO");
}

TEST_F(ExportacaoTeste, ListaPersonalizadaEMensagensDeEstrutura)
{
    produto(1, "A", "2024-01-10T08:00:00");
    Config("ExportEstoquePerso", " nome , codigo,venda ");
    opcoes.pessoas = opcoes.vendedores = opcoes.usuarios = false;
    ExportTables(opcoes);
    // Names are trimmed and put in upper case, and the order of the setting is kept. `produto`
    // gives no `venda`, so it goes out as the word null.
    EXPECT_EQ(linhasSinc("E5estoque"), (QStringList{"F|NOME|C|CODIGO|N|VENDA|N|", "R|A|1|null|"}));

    const QString fim = "\nNão é possível finalizar o processo de exportação.";
    Config("ExportEstoquePerso", "codigo, nome; DROP TABLE estoque");
    // The text between commas is taken whole as one column name and looked up in the table's
    // structure, so it is reported as unknown and never reaches the database as a statement.
    EXPECT_EQ(Recusa([&] { ExportTables(opcoes); }),
              "Não foi possível identificar a estrutura de estoque.nome; DROP TABLE estoque." + fim);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM estoque"), 1);
    Config("ExportEstoquePerso", "");

    TQuery q;
    SQL_Consulta("SELECT codigo, 1 AS extra FROM cor", &q);
    // The table's name is what follows the two-character prefix, and each column of the query must
    // exist in it; the alias `extra` does not exist in `cor`.
    EXPECT_EQ(Recusa([&] { ExportarTabela("X1cor", q); }), "Não foi possível identificar a estrutura de cor.EXTRA." + fim);
    // The query still open is the one over `cor`; the missing table is reported before its columns
    // are looked at.
    EXPECT_EQ(Recusa([&] { ExportarTabela("X1naoexiste", q); }), "Tabela não existente ou inválida: 'naoexiste'." + fim);
    SQL_Executa("CREATE TABLE repl_tipos (codigo INTEGER, peso REAL)");
    dados().EsqueceColunas();
    SQL_Consulta("SELECT codigo, peso FROM repl_tipos", &q);
    EXPECT_EQ(Recusa([&] { ExportarTabela("X1repl_tipos", q); }), "DATA_TYPE em repl_tipos.PESO não tratado." + fim);
}

TEST_F(ExportacaoTeste, FalhasDizemOQueFalhou)
{
    opcoes.estoque = false;
    // The folder is never created, so the package is built but cannot be copied there.
    opcoes.pasta = destino.filePath("nao-existe");
    EXPECT_EQ(Recusa([&] { ExportTables(opcoes); }),
              "Falha ao copiar o pacote de exportação para a pasta '" + opcoes.pasta + "'.\nO pacote não foi gravado.");
    // no FTP server configured: nothing sent, and said so
    opcoes.disco = false;
    EXPECT_EQ(Recusa([&] { ExportTables(opcoes); }), "Falha ao estabelecer conexão com FTP.\nO pacote não foi enviado.");
    EXPECT_FALSE(mensagens.textos().contains(kConcluido));
}

TEST_F(ExportacaoTeste, ChaveAssinaOPacote)
{
    Config("SincChave", "segredo da firma");
    QFile config(ArquivoConfig());
    EXPECT_FALSE(config.open(QIODevice::ReadOnly) && config.readAll().contains("segredo")) << "the key lives in the secrets store";
    opcoes.estoque = false;
    ExportTables(opcoes);
    QString pasta;
    const QStringList arquivos = conteudoPacote(pacote(), &pasta);
    QStringList tabelas;
    for (const QString &a : arquivos)
        if (a.endsWith(".idb")) tabelas << QDir(pasta).filePath(a);
    const QString conf = QDir(pasta).filePath("conf.ini");
    // Computes the signature from the unpacked package, not from the "sinc" folder, so it covers
    // what a branch would receive: the header fields and the table files in name order.
    EXPECT_EQ(addConf(conf, "ASSINATURA"), replicacao::AssinaturaPacote("segredo da firma", LeCabecalhoPacote(conf), tabelas));
    EXPECT_TRUE(AssinaturaConfere(conf, tabelas));
    // AssinaturaConfere takes the key from the setting in force, so the same untouched files stop
    // matching as soon as it changes.
    Config("SincChave", "outra");
    EXPECT_FALSE(AssinaturaConfere(conf, tabelas));
    // each export takes the next number of the origin
    const qint64 primeira = LeCabecalhoPacote(conf).sequencia;
    ExportTables(opcoes);
    EXPECT_EQ(LeCabecalhoPacote(QDir(PastaSinc()).filePath("conf.ini")).sequencia, primeira + 1);

    // without a key nothing is exported, and the message names the setting
    Config("SincChave", "");
    // Removes the package left by the earlier exports; otherwise the check that no file exists
    // would say nothing about this one.
    QFile::remove(pacote());
    EXPECT_EQ(Recusa([&] { ExportTables(opcoes); }), MensagemSemChaveSincronizacao());
    EXPECT_TRUE(MensagemSemChaveSincronizacao().contains("SincChave"));
    EXPECT_FALSE(QFile::exists(pacote()));
    // An empty key makes the check fail; it does not count as a package that needs no signature.
    EXPECT_FALSE(AssinaturaConfere(conf, tabelas));
}
