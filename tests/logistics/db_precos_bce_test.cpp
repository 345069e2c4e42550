// The paint maker's price file and the stock-count collector's product file.
#include "TrocasTest.h"

#include "logistics/trocas/PrecosLazzuril.h"
#include "logistics/trocas/ProdutosBce.h"

#include "common/Povoado.h"
#include "common/ServidorFtp.h"
#include "frame/config/Config.h"
#include "frame/messages/Mensagens.h"
#include "frame/net/Ftp.h"

// Exercises two text exchanges against a test database: prices read from a semicolon-separated
// file into estoque.venda, and products written to produto.txt and sent by FTP. The rule for one
// price line is tested alone first, on two field texts, and then through the import of whole
// files. Each fixture fills its tables in Povoa, and the expected texts depend on those exact
// rows. A refused operation is checked twice over: an EAbort must be thrown, and the last recorded
// message must carry the right text. The price tests also read back the whole price column, so a
// product changed by mistake shows up too.
TEST(PrecoLazzuril, RegraDeCadaLinha)
{
    struct Caso
    {
        // The numbers are zero-based positions in a file line: in "12;a;b;c;d;e;f;g;10,50;i;12,00"
        // field 8 is 10,50 and field 10 is 12,00.
        const char *campo8, *campo10;
        bool altera, todos;
        Currency preco, lc, ld;
    };
    // One price with a "0" beside it applies to every unit, while two prices go to LC and LD
    // separately. fromRaw takes ten-thousandths, so 12,50 is 125000 and 1.234,50 is 12345000, with
    // the dot read as a thousands separator.
    const Caso casos[] = {
        {"0", "12,50", true, true, Currency::fromRaw(125000), {}, {}},
        {"10,00", "0", true, true, Currency(10), {}, {}},
        {"10,00", "12", true, false, {}, Currency(10), Currency(12)},
        // no price for either unit: nothing changes (not a price of zero)
        {"0", "0", false, false, {}, {}, {}},
        // "0,00" is a price, not the "0" of a missing one
        {"0,00", "5", true, false, {}, Currency(0), Currency(5)},
        {"1.234,50", "0", true, true, Currency::fromRaw(12345000), {}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.campo8) + " / " + c.campo10);
        const PrecoLazzuril r = RegraPrecoLazzuril(QString::fromLatin1(c.campo8), QString::fromLatin1(c.campo10));
        EXPECT_EQ(r.altera, c.altera);
        EXPECT_EQ(r.todos, c.todos);
        if (c.todos) {
            EXPECT_EQ(r.preco, c.preco);
        }
        if (c.altera && !c.todos) {
            EXPECT_EQ(r.precoLC, c.lc);
            EXPECT_EQ(r.precoLD, c.ld);
        }
    }
}

namespace {

class PrecosTest : public Povoado<TrocasTest>
{
protected:
    void Povoa() override
    {
        // Each product starts at a price of 1, so an untouched one reads 1,00. The references 12,
        // 123 and 1234 share a prefix and alternate LC, LD, LC. The pair '1%' and '1X' would
        // expose a reference used as an unescaped LIKE pattern, and the NULL reference must never
        // match.
        Exec(QStringLiteral("INSERT INTO estoque (codigo, nome, un, venda, codaux1, situacao) VALUES "
                            "(1, 'BASE 12', 'LC', 1, '12', 'A'), (2, 'BASE 123', 'LD', 1, '123', 'A'), (3, 'BASE 1234', 'LC', 1, '1234', 'A'), "
                            "(4, 'BASE 99', 'LC', 1, '99', 'A'), (5, 'BASE 1%', 'LC', 1, '1%', 'A'), (6, 'BASE 1X', 'LC', 1, '1X', 'A'), "
                            "(7, 'SEM CODIGO', 'LC', 1, NULL, 'A')"));
        arquivo = pasta() + QStringLiteral("/PRODUTO.TXT");
    }
    // Returns the prices of all products in code order as one text, so a single comparison covers
    // both the changed and the unchanged ones.
    QString precos() const
    {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT venda FROM estoque ORDER BY codigo"), &q);
        QStringList l;
        for (q.First(); !q.Eof(); q.Next()) l << CurrToStr2(2, q.Fields(0).AsCurrency());
        return l.join(u' ');
    }
    QString arquivo;
};

} // namespace

TEST_F(PrecosTest, ArquivoDePrecosPorReferenciaEUnidade)
{
    // The second line ends with an extra separator after its eleven fields and is still accepted,
    // and the blank last line raises no error. In the "1%" line only field 10 has a price, so 7,00
    // applies whatever the unit.
    Escreve(arquivo, QByteArray("12;a;b;c;d;e;f;g;10,50;i;12,00\r\n"
                                "99;a;b;c;d;e;f;g;0;i;0;\r\n"
                                "1%;a;b;c;d;e;f;g;0;i;7,00\r\n"
                                ";a;b;c;d;e;f;g;3;i;0\r\n"
                                "\r\n"));
    EXPECT_EQ(ImportaPrecosLazzuril(arquivo), 4);
    // the prefix "12" takes 12, 123 and 1234 by unit; "99" with two "0"
    // keeps its price; "1%" is that reference, not every code starting "1";
    // an empty reference matches nothing
    EXPECT_EQ(precos(), QStringLiteral("10,50 12,00 10,50 1,00 7,00 1,00 1,00"));
}

// The import is all or nothing. Every file except the one with a lone short line opens with a
// valid line that would set product 1 to 10,50 and product 2 to 12,00, so prices still at 1,00
// prove that nothing before the bad line was kept.
TEST_F(PrecosTest, LinhaCurtaOuPrecoInvalidoNaoGravaNada)
{
    struct Caso
    {
        const char *conteudo, *mensagem;
    };
    const Caso casos[] = {
        {"12;a;b;c;d;e;f;g;10,50;i;12,00\r\n99;a;b;c;d;e;f;g;5\r\n",
         "A linha 2 do arquivo tem menos de onze campos.\nNenhum preço foi alterado."},
        {"12;a;b;c;d;e;f;g;10,50;i;12,00\r\n99;a;b;c;d;e;f;g;9;i;0;x;\r\n1;a;b;c;d;e;f;g;dez;i;0\r\n",
         "Preço inválido na linha 3 do arquivo: 'dez'.\nNenhum preço foi alterado."},
        // a separator at the end adds no field
        {"12;a;b;c;d;e;f;g;10,50;i;\r\n", "A linha 1 do arquivo tem menos de onze campos.\nNenhum preço foi alterado."},
        // prices that cannot be: negative, past what a product holds, past any number
        {"12;a;b;c;d;e;f;g;10,50;i;12,00\r\n1;a;b;c;d;e;f;g;-5;i;0\r\n",
         "Preço negativo na linha 2 do arquivo: '-5'.\nNenhum preço foi alterado."},
        {"12;a;b;c;d;e;f;g;10,50;i;12,00\r\n1;a;b;c;d;e;f;g;0;i;-0,01\r\n",
         "Preço negativo na linha 2 do arquivo: '-0,01'.\nNenhum preço foi alterado."},
        {"12;a;b;c;d;e;f;g;10,50;i;12,00\r\n1;a;b;c;d;e;f;g;1e30;i;0\r\n",
         "Preço acima do limite de 9.999.999,99 na linha 2 do arquivo: '1e30'.\nNenhum preço foi alterado."},
        {"12;a;b;c;d;e;f;g;10,50;i;12,00\r\n1;a;b;c;d;e;f;g;18446744073709551616;i;0\r\n",
         "Preço acima do limite de 9.999.999,99 na linha 2 do arquivo: '18446744073709551616'.\nNenhum preço foi alterado."},
        {"12;a;b;c;d;e;f;g;10,50;i;12,00\r\n1;a;b;c;d;e;f;g;10.000.000,00;i;0\r\n",
         "Preço acima do limite de 9.999.999,99 na linha 2 do arquivo: '10.000.000,00'.\nNenhum preço foi alterado."},
        {"12;a;b;c;d;e;f;g;10,50;i;12,00\r\n1;a;b;c;d;e;f;g;nan;i;0\r\n",
         "Preço inválido na linha 2 do arquivo: 'nan'.\nNenhum preço foi alterado."},
        {"12;a;b;c;d;e;f;g;10,50;i;12,00\r\n1;a;b;c;d;e;f;g;inf;i;0\r\n",
         "Preço inválido na linha 2 do arquivo: 'inf'.\nNenhum preço foi alterado."},
    };
    // The cases share one database without a reset between them. That works because each refused
    // import must leave all seven prices at 1,00, which is the starting state of the next case.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        Escreve(arquivo, QByteArray(c.conteudo));
        EXPECT_THROW(ImportaPrecosLazzuril(arquivo), EAbort);
        EXPECT_EQ(mensagens.ultimo(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(precos(), QStringLiteral("1,00 1,00 1,00 1,00 1,00 1,00 1,00"));
    }
    // A file that does not exist must abort as well, not count as an import of zero lines.
    EXPECT_THROW(ImportaPrecosLazzuril(pasta() + QStringLiteral("/nao_existe.txt")), EAbort);
}

namespace {

class BceTest : public Povoado<TrocasTest>
{
protected:
    void Povoa() override
    {
        // Suppliers are stored with tpcad 'F' and manufacturers with 'B', both in cliente. The
        // products point to them through fornec and fabric.
        Exec(QStringLiteral("INSERT INTO cliente (codigo, nome, tpcad) VALUES (50, 'FORNECEDOR A', 'F'), (51, 'FORNECEDOR B', 'F'), "
                            "(60, 'FABRICANTE A', 'B'), (61, 'FABRICANTE B', 'B')"));
        Exec(QStringLiteral("INSERT INTO grupo (codigo, nome) VALUES (1, 'MERCEARIA'), (2, 'LIMPEZA')"));
        Exec(QStringLiteral("INSERT INTO subgrupo (codigo, nome, grupo) VALUES (10, 'CAFE', 1), (20, 'SABAO', 2)"));
        // The three products are spread so that the filters give different sets: supplier 50 has 1
        // and 3, manufacturer 60 has 1 and 2, and only product 3 is inactive. The spaces around
        // CAFE must be gone in the file.
        Exec(QStringLiteral("INSERT INTO estoque (codigo, nome, un, venda, situacao, subgrupo, fornec, fabric) VALUES "
                            "(1, ' CAFE ', 'UN', 12.5, 'A', 10, 50, 60), (2, 'ACUCAR', 'KG', 4, 'A', 10, 51, 60), "
                            "(3, 'SABAO', 'UN', 3.45, 'I', 20, 50, 61)"));
        // Product 1 has two 13-digit codes, one of 13 characters starting with F, and one of 8
        // digits. A plain text maximum would pick the F code, since letters sort after digits in
        // ASCII. Product 2 has only an F code and product 3 has none, so both get an empty field.
        Exec(QStringLiteral("INSERT INTO estcod (codigo, ean) VALUES (1, '7891234567895'), (1, '7891234567901'), "
                            "(1, 'F123456789012'), (1, '78912345'), (2, 'F234567890123')"));
    }
};

} // namespace

TEST_F(BceTest, ArquivoDosProdutosPorFiltro)
{
    // the greatest EAN-13 that is not an "F" code; none: an empty field
    EXPECT_EQ(GeraProdutosBce(FiltroBce::Geral, 0, SituacaoBce::Geral), 3);
    EXPECT_EQ(ArquivoProdutosBce(), ComBarra(DiretorioAplicacao()) + QStringLiteral("produto.txt"));
    // Each line ends in CRLF, the last one included. Prices use a decimal comma and drop trailing
    // zeros, so 12.5 becomes 12,5 and 4 stays 4.
    EXPECT_EQ(LeTexto(ArquivoProdutosBce()), QStringLiteral("1;7891234567901;CAFE;12,5\r\n2;;ACUCAR;4\r\n3;;SABAO;3,45\r\n"));
    struct Caso
    {
        FiltroBce filtro;
        int codigo;
        SituacaoBce situacao;
        const char *codigos;
    };
    // Manufacturer 60 has only active products, so asking for its inactive ones gives the empty
    // result.
    const Caso casos[] = {
        {FiltroBce::Geral, 0, SituacaoBce::Inativo, "3"}, {FiltroBce::Geral, 0, SituacaoBce::Ativo, "1 2"},
        {FiltroBce::Grupo, 2, SituacaoBce::Geral, "3"},   {FiltroBce::Subgrupo, 10, SituacaoBce::Geral, "1 2"},
        {FiltroBce::Fornecedor, 50, SituacaoBce::Geral, "1 3"}, {FiltroBce::Fabricante, 60, SituacaoBce::Inativo, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigos);
        // The file of the previous case has to go first, or the check that an empty result writes
        // no file would find the old one.
        QFile::remove(ArquivoProdutosBce());
        const int n = GeraProdutosBce(c.filtro, c.codigo, c.situacao);
        if (n == 0) {
            EXPECT_FALSE(QFileInfo::exists(ArquivoProdutosBce()));
            EXPECT_STREQ(c.codigos, "");
            continue;
        }
        QStringList cods;
        // The CRLF at the end of the file leaves an empty last part when split, so empty parts are
        // skipped to keep the line count equal to the returned count.
        for (const QString &l : LeTexto(ArquivoProdutosBce()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) cods << l.section(u';', 0, 0);
        EXPECT_EQ(n, int(cods.size()));
        EXPECT_EQ(cods.join(u' '), QString::fromLatin1(c.codigos));
    }
    // The same empty selection that makes GeraProdutosBce return 0 makes ExportaProdutosBce abort
    // with a message.
    EXPECT_THROW(ExportaProdutosBce(FiltroBce::Fabricante, 60, SituacaoBce::Inativo), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Registro não encontrado."));
}

TEST_F(BceTest, EnviaAoFtpNaPastaDaFirma)
{
    // without a server the file is only saved here
    Config(QStringLiteral("SincCgcOrigem"), QStringLiteral("12.345.678/0001-99"));
    // The false result means that nothing was sent, not that the export failed: the file is still
    // written locally.
    EXPECT_FALSE(ExportaProdutosBce(FiltroBce::Geral, 0, SituacaoBce::Geral));
    EXPECT_TRUE(QFileInfo::exists(ArquivoProdutosBce()));
    // The skip comes after the local checks, so those run even on a machine without the Python FTP
    // library.
    if (!TemPyftpdlib()) GTEST_SKIP() << "python3-pyftpdlib não instalado (scripts/deps)";
    ServidorFtp servidor;
    const QString raiz = pasta() + QStringLiteral("/servidor");
    QDir().mkpath(raiz);
    ASSERT_TRUE(servidor.iniciaConfigurado(raiz, QStringLiteral("orvan"), QStringLiteral("segredo")));
    // The folder uses only the digits of the configured SincCgcOrigem: 12.345.678/0001-99 gives
    // 12345678000199.
    EXPECT_EQ(PastaFtpBce(), QStringLiteral("clientes/12345678000199/bce"));
    EXPECT_TRUE(ExportaProdutosBce(FiltroBce::Geral, 0, SituacaoBce::Ativo));
    // The earlier export wrote three products, and this one asks for active products only. Two
    // lines on the server show that the new file was sent and not the one left over.
    EXPECT_EQ(Le(raiz + QStringLiteral("/k7/clientes/12345678000199/bce/produto.txt")),
              QByteArray("1;7891234567901;CAFE;12,5\r\n2;;ACUCAR;4\r\n"));
    servidor.para();
}
