// A package carried from an origin database to a destination one, on each
// engine and between SQLite and PostgreSQL, through a disk folder and the
// loopback FTP server: the destination ends equal to the origin in every
// sent column, keeps its own rows, refuses the same package twice and an
// older one after a newer, and a transfer or an import broken off leaves
// nothing of the package and, retried, ends with every row once.
#include "OutroBanco.h"
#include "ReplicacaoTeste.h"

#include "common/Povoado.h"
#include "common/ServidorFtp.h"
#include "frame/net/Ftp.h"
#include "maintenance/replication/ExportacaoCadastros.h"
#include "maintenance/replication/ImportacaoCadastros.h"

#include <QTemporaryDir>

namespace {

// (the other database is the origin, the other database is SQLite)
using Sentido = std::tuple<bool, bool>;

// Turns a pair into the suffix of the test's name, so (true, false) gives
// "OutroParaEste_MesmoMotor". googletest takes only letters, digits and underscores here, and each
// pair must yield a different name.
std::string nomeDoCaso(const ::testing::TestParamInfo<Sentido> &i)
{
    return std::string(std::get<0>(i.param) ? "OutroParaEste" : "EsteParaOutro") + '_'
           + (std::get<1>(i.param) ? "OutroSQLite" : "MesmoMotor");
}

} // namespace

// The main test database and `outro` take the two roles, and `origem` and `destino` point at
// whichever plays each one in the current case. Helpers open a NoBanco scope on the database they
// mean, so a test body can call them in sequence without tracking which one is current.
class EntreBancosTeste : public Povoado<ReplicacaoTeste>, public ::testing::WithParamInterface<Sentido>
{
protected:
    // Fixes the engines and the roles first and fills the databases last, because preencheOrigem
    // and preencheDestino dereference the two pointers set here.
    void Povoa() override
    {
        const bool outroSqlite = std::get<1>(GetParam());
        // On SQLite the second parameter changes nothing: `postgres() && !outroSqlite` is false
        // either way, so the other database would be SQLite in both cases. The duplicate is
        // skipped here, before the pointers are set.
        if (!postgres() && outroSqlite) GTEST_SKIP() << "the same as SQLite to SQLite";
        // Asks for PostgreSQL only when the main database is PostgreSQL and the case wants the
        // same engine; on PostgreSQL with `outroSqlite` true this passes false and gives the
        // cross-engine case.
        ASSERT_TRUE(outro.cria(postgres() && !outroSqlite));
        origem = std::get<0>(GetParam()) ? &outro.dados() : &dados();
        destino = std::get<0>(GetParam()) ? &dados() : &outro.dados();
        ASSERT_TRUE(pasta.isValid());
        // A single day, the one written in `alterado` for the ten products of preencheOrigem; with
        // another day the product set would go out without them.
        opcoes.inicio = opcoes.fim = QDate(2024, 1, 10);
        opcoes.embalagens = true;
        opcoes.disco = true;
        opcoes.pasta = pasta.path();
        preencheOrigem();
        preencheDestino();
    }
    void TearDown() override
    {
        // Cleared even when a test stops halfway: the hook set by ImportacaoInterrompidaERetomada
        // captures a local by reference and must not outlive it.
        SetAntesDeConfirmarLinha({});
        ReplicacaoTeste::TearDown();
    }

    // The values are picked to strain the file format and the engines' differences: accents,
    // apostrophes, commas, a semicolon, the bar that separates fields, and times with seconds.
    void preencheOrigem()
    {
        NoBanco b(*origem);
        SQL_Executa("INSERT INTO clisegto (codigo, nome) VALUES (1, 'VAREJO')");
        // `i % 28 + 1` keeps the day between 1 and 28, valid in every month: customer 27 gets day
        // 28, customer 28 gets day 1. The padded number makes each document distinct, as
        // 000.000.007-00 for customer 7.
        for (int i = 1; i <= 30; ++i)
            SQL_Executa("INSERT INTO cliente (codigo, nome, endereco, cep, cpfcgc, limite, cadastro, segto) "
                        "VALUES (:c, :n, 'RUA A, 10', '11010-000', :d, :l, :t, 1)",
                        {{"c", i}, {"n", QStringLiteral("CLIENTE %1 D'ÁVILA").arg(i)}, {"d", QStringLiteral("000.000.%1-00").arg(i, 3, 10, QLatin1Char('0'))},
                         {"l", 1000 + i},
                         {"t", QDateTime(QDate(2023, 5, i % 28 + 1), QTime(14, 37, 59))}});
        SQL_Executa("INSERT INTO clidep (resp, codigo, nome, cadastro, liberado) VALUES (1, 1, 'FILHO', '2023-01-02 08:09:10', 'S')");
        SQL_Executa("INSERT INTO at_funario (codigo, nome, fator1) VALUES (1, 'JOÃO', 2.5)");
        // Code 2, since confereIgual passes over user 1 and would not notice whether that row had
        // travelled.
        SQL_Executa("INSERT INTO usuario (codigo, nome, cod1) VALUES (2, 'MARIA', 'nVndVenda;')");
        SQL_Executa("INSERT INTO grupo (codigo, nome) VALUES (1, 'FERRAGENS')");
        SQL_Executa("INSERT INTO at_planove (codigo, nome) VALUES (1, 'A VISTA'), (2, 'PRAZO')");
        SQL_Executa("INSERT INTO cor (codigo, nome) VALUES (1, 'AZUL'), (2, 'VERDE')");
        // The bar in the name must come back as text and not split the field; confereIgual reads
        // product 4 for this. `promocsinc` is '1' because '0' would send the promotion columns as
        // the skip marker.
        for (int i = 1; i <= 10; ++i)
            SQL_Executa("INSERT INTO estoque (codigo, nome, situacao, tipo, un, venda, alterado, promocsinc) "
                        "VALUES (:c, :n, 'A', '00', 'UN', :v, '2024-01-10 14:37:59', '1')",
                        {{"c", i}, {"n", QStringLiteral("PRODUTO %1 | LINHA").arg(i)}, {"v", QVariant::fromValue(Currency::fromRaw(999000 + i * 100))}});
        SQL_Executa("INSERT INTO estcod (ean, codigo) VALUES ('7891234567895', 1), ('7890000000017', 2)");
        SQL_Executa("INSERT INTO embalagem (codigo, codprod, nome, quant) VALUES (1, 1, 'CAIXA', 12)");
        // a formula of three materials
        SQL_Executa("INSERT INTO prodcad (codigo, codmat, quant) VALUES (1, 10, 1), (1, 11, 2.5), (1, 12, 3)");
        SQL_Executa("INSERT INTO at_preco (codprod, planove, venda) VALUES (1, 1, 10), (1, 2, 11), (2, 1, 20)");
    }
    // Some rows share a key with the origin and must be overwritten (customer 3, product 2, price
    // 1/1); the others have keys of their own and must survive (customer 500, colour 9, price
    // 2/2).
    void preencheDestino()
    {
        NoBanco b(*destino);
        SQL_Executa("INSERT INTO cliente (codigo, nome) VALUES (500, 'LOJA PROPRIA'), (3, 'ANTIGO')");
        SQL_Executa("INSERT INTO cor (codigo, nome) VALUES (9, 'PROPRIA')");
        SQL_Executa("INSERT INTO estoque (codigo, nome, situacao, tipo) VALUES (2, 'ANTIGO', 'A', '00')");
        SQL_Executa("INSERT INTO at_preco (codprod, planove, venda) VALUES (2, 2, 99), (1, 1, 1)");
    }

    // Each set's rows as text, sorted, in one database.
    QMap<QString, QStringList> conteudo(TDados &banco)
    {
        NoBanco b(banco);
        QMap<QString, QStringList> r;
        // Runs the export's own queries, so the comparison covers the columns that are sent and
        // leaves the rest of each table out.
        for (const ConjuntoExportado &c : ConjuntosExportacao(opcoes)) {
            TQuery q;
            SQL_Consulta(c.sql, c.parametros, &q);
            QStringList linhas;
            for (q.First(); !q.Eof(); q.Next()) {
                QStringList v;
                // A null gets a mark of its own, or it would compare equal to an empty text.
                for (int i = 0; i < q.FieldCount(); ++i) v << (q.Fields(i).IsNull() ? "<null>" : q.Fields(i).AsString());
                linhas << v.join(" | ");
            }
            // The engines may return rows in different orders; sorting lets two snapshots be
            // compared with a plain equality.
            linhas.sort();
            r.insert(c.arquivo, linhas);
        }
        return r;
    }
    void exporta()
    {
        NoBanco b(*origem);
        // Set on every call because importa leaves the destination's number in the session. Its
        // digits identify the package's origin, and the destination records the applied package
        // under them.
        SessaoAtual().cnpjEmpresa = "11.222.333/0001-81";
        ExportTables(opcoes);
        ASSERT_EQ(mensagens.ultimo(), "Concluído.");
    }
    // Imports into the destination; the message it ended with, empty when it
    // ran to "Concluído.".
    QString importa(const QString &arquivo)
    {
        NoBanco b(*destino);
        SessaoAtual().cnpjEmpresa = "99.888.777/0001-00";
        // Emptied first so that the message returned belongs to this import and not to the export
        // or import before it.
        mensagens.limpa();
        try {
            ImportTables(arquivo);
        } catch (const EAbort &) {
            // A refusal arrives as EAbort with its text already in the message sink. Other
            // exceptions are let through and fail the test.
            return mensagens.ultimo();
        }
        return mensagens.ultimo() == "Concluído." ? QString() : mensagens.ultimo();
    }
    // Checks one direction only, each origin row being present in the destination, because the
    // destination rightly holds more. The fixed queries after the loop cover its own rows and the
    // overwritten ones.
    void confereIgual()
    {
        const auto o = conteudo(*origem), d = conteudo(*destino);
        for (auto i = o.cbegin(); i != o.cend(); ++i)
            for (const QString &linha : i.value()) {
                // the supervisor 0001 stays each installation's own
                if (i.key() == "C2usuario" && linha.startsWith("1 | ")) continue;
                EXPECT_TRUE(d.value(i.key()).contains(linha)) << i.key().toStdString() << ": " << linha.toStdString();
            }
        NoBanco b(*destino);
        EXPECT_EQ(texto("SELECT nome FROM cliente WHERE codigo = 500"), "LOJA PROPRIA");
        EXPECT_EQ(texto("SELECT nome FROM cliente WHERE codigo = 3"), "CLIENTE 3 D'ÁVILA");
        EXPECT_EQ(texto("SELECT nome FROM cor WHERE codigo = 9"), "PROPRIA");
        EXPECT_EQ(texto("SELECT venda FROM at_preco WHERE codprod = 2 AND planove = 2"), "99");
        // Thirty sent plus customer 500; customer 3 existed on both sides and is updated, so it
        // adds nothing.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM cliente"), 31);
        // Prices 1/1, 1/2 and 2/1 come from the origin and 2/2 is the destination's. Matching by
        // product alone would have lost one of them.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM at_preco"), 4);
        // The three rows share the same `codigo`: fewer would mean that one material replaced
        // another, more that a repeated import doubled them.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM prodcad WHERE codigo = 1"), 3);
        EXPECT_EQ(texto("SELECT nome FROM estoque WHERE codigo = 4"), "PRODUTO 4 | LINHA");
    }

    OutroBanco outro;
    // Not owned: one points into `outro`, the other at the fixture's main database.
    TDados *origem = nullptr, *destino = nullptr;
    QTemporaryDir pasta;
    OpcoesExportacao opcoes;
};

TEST_P(EntreBancosTeste, PorPastaDoDisco)
{
    exporta();
    const QString pacote = QDir(pasta.path()).filePath("expcad.zip");
    // Copied before the import, which removes a package once it is applied; the copy is what gets
    // offered the second time.
    QFile::copy(pacote, pacote + ".copia");
    EXPECT_EQ(importa(pacote), QString());
    confereIgual();
    // a destination register changed since; the same package again is refused
    {
        NoBanco b(*destino);
        // Makes a second application visible: if the package were applied again, colour 1 would
        // return to AZUL.
        SQL_Executa("UPDATE cor SET nome = 'RENOMEADA' WHERE codigo = 1");
    }
    const auto antes = conteudo(*destino);
    EXPECT_TRUE(importa(pacote + ".copia").contains("já foi aplicado nesta base")) << mensagens.ultimo().toStdString();
    EXPECT_EQ(conteudo(*destino), antes) << "the same package twice changes nothing";
    EXPECT_TRUE(QFile::exists(pacote + ".copia")) << "a refused package is kept";

    // two packages taken in the wrong order: the older one is refused
    exporta();
    // Each export writes the same expcad.zip, so the second package is set aside before the third
    // replaces it. The third, with the higher sequence number, is applied first, and the second
    // must then be refused.
    const QString segundo = pacote + ".segundo";
    QFile::copy(pacote, segundo);
    exporta();
    EXPECT_EQ(importa(pacote), QString());
    EXPECT_TRUE(importa(segundo).contains("é anterior ao último já aplicado desta origem")) << mensagens.ultimo().toStdString();
}

TEST_P(EntreBancosTeste, ImportacaoInterrompidaERetomada)
{
    exporta();
    const QString pacote = QDir(pasta.path()).filePath("expcad.zip");
    // a row that fails, and a run that dies without any clean-up
    const QList<std::function<void()>> quebras = {
        [] { throw ESqlErro(QStringLiteral("falha provocada na linha 7")); },
        [] { throw std::runtime_error("processo encerrado"); },
    };
    for (const auto &quebra : quebras) {
        // Breaks off at the seventh customer, when six have already gone through, so the checks
        // below prove that earlier rows are undone too.
        SetAntesDeConfirmarLinha([&quebra](const QString &tabela, int linha) {
            if (tabela == "CLIENTE" && linha == 7) quebra();
        });
        {
            NoBanco b(*destino);
            // Called directly because importa handles only EAbort, while these two runs may end
            // with other exception types.
            EXPECT_ANY_THROW(ImportTables(pacote));
            // The one row left is the destination's own customer 3; customer 500 falls outside the
            // condition.
            EXPECT_EQ(conta("SELECT COUNT(*) FROM cliente WHERE codigo <= 30"), 1) << "nothing of the package stays";
            EXPECT_EQ(SQL_FlagDB("SINC11222333000181"), QString()) << "nor is it recorded as applied";
        }
        EXPECT_TRUE(QFile::exists(pacote)) << "the package stays until its last file";
    }
    // Without this the retry would fail again at row 7.
    SetAntesDeConfirmarLinha({});
    EXPECT_EQ(importa(pacote), QString());
    confereIgual();
}

TEST_P(EntreBancosTeste, PeloServidorFtpComQuedas)
{
    if (!TemPyftpdlib()) GTEST_SKIP() << "python3-pyftpdlib não instalado (scripts/deps)";
    QTemporaryDir raiz;
    ServidorFtp servidor;
    ASSERT_TRUE(servidor.iniciaConfigurado(raiz.path(), "orvan", "senha"));
    // SincSenha becomes part of the file name on the server, giving expcadFiliais1.zip, and
    // SincCgcOrigem holds the same digits as the folder the export writes to. Both must be in
    // place before the transfer.
    Config("SincSenha", "Filiais1");
    Config("SincChave", "chave comum das filiais");
    Config("SincCgcOrigem", "11222333000181");
    opcoes.disco = false;
    exporta();
    EXPECT_TRUE(QFile::exists(raiz.filePath("k7/clientes/11222333000181/expcadFiliais1.zip")));

    // the server down during the download: nothing written, said so
    servidor.para();
    // Drops any connection kept from the export, so that the import has to connect again and finds
    // the server stopped.
    FtpDesconecta();
    const auto antes = conteudo(*destino);
    // An empty path makes the import fetch the package from the server instead of opening a local
    // file.
    EXPECT_EQ(importa(QString()), "Falha ao estabelecer conexão com FTP.");
    EXPECT_EQ(conteudo(*destino), antes);

    ASSERT_TRUE(servidor.inicia(raiz.path(), "orvan", "senha"));
    // The restarted server may listen on another port, so the setting is rewritten before the
    // import connects.
    Config("FTPPORTA", QString::number(servidor.porta));
    EXPECT_EQ(importa(QString()), QString());
    confereIgual();
    EXPECT_TRUE(importa(QString()).contains("já foi aplicado nesta base"))
        << "the package stays on the server for the other branches, applied once here";
    FtpDesconecta();
    servidor.para();
}

// Combines two booleans into four cases; when the main database is SQLite, Povoa skips the two
// with `outroSqlite` true.
INSTANTIATE_TEST_SUITE_P(Sentidos, EntreBancosTeste,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()), nomeDoCaso);
