// Collector files in the three layouts, quantities, repeated codes and the
// list of codes not found.
#include "EstoqueTest.h"
#include "common/Povoado.h"

#include "stock/posting/Coletor.h"

#include <QDir>
#include <QFile>

// Two products are enough here: 123 is found by its own number and 7 also by a barcode. Paths
// passed to the text file opener are collected in abertos, so a test can tell whether the
// not-found list was opened.
class ColetorTest : public Povoado<EstoqueTest>
{
protected:
    void Povoa() override
    {
        Produto(123, QStringLiteral("SABAO"));
        Produto(7, QStringLiteral("ESPONJA"), QStringLiteral("00"), QStringLiteral("PC"));
        Exec(QStringLiteral("INSERT INTO aliquota (codigo, nome, valor) VALUES (1, 'T18', 18)"));
        // There is no WHERE, so this reaches both products only because it runs after they are
        // inserted.
        Exec(QStringLiteral("UPDATE estoque SET aliquota = 1"));
        // Lets a scanned barcode resolve to product 7, while the item read keeps the scanned text
        // in codBar.
        Exec(QStringLiteral("INSERT INTO estcod (codigo, ean) VALUES (7, '7891234567895')"));
        SetAbreArquivoTexto([this](const QString &c) { abertos << c; });
    }
    void TearDown() override
    {
        // The opener captures this fixture, so it is cleared before the fixture is destroyed; a
        // later import would otherwise call into a dead object.
        SetAbreArquivoTexto(nullptr);
        EstoqueTest::TearDown();
    }
    // Each call writes the same path, and WriteOnly truncates, so a new content replaces the
    // previous one. The file is flushed and closed when f goes out of scope, before the import
    // reads it.
    QString arquivo(const QByteArray &conteudo)
    {
        const QString c = pasta() + QStringLiteral("/coletor.txt");
        QFile f(c);
        f.open(QIODevice::WriteOnly);
        f.write(conteudo);
        return c;
    }
    QStringList abertos;
};

TEST_F(ColetorTest, TresLeiautes)
{
    struct Caso { const char *separador; QByteArray conteudo; };
    // The second case has no separator at all: 13 characters of code padded with blanks, then 6 of
    // quantity, so "7891234567895000002" is 2 of that barcode. In the third, the code stands in
    // the first column or, when that is empty, in the second.
    const Caso casos[] = {
        {",", "7891234567895,3\r\n123,3\r\n123,0\r\n123,\r\n"},
        {",", "7891234567895000002\r\n123          000000\r\n123          000001\r\n123          000003\r\n"},
        {";", "7891234567895;x;3;\r\n;123;3;\r\n123;;0;\r\n123;;1.5;\r\n"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.conteudo.constData());
        ASSERT_TRUE(est_ImportaColetor(arquivo(c.conteudo), QLatin1String(c.separador)));
        const QList<tEst_ItensColetor> &l = itensColetor();
        // Four in each pass, so an import replaces the previous list instead of adding to it. The
        // assertion stops the test before the indexing below could run past the end.
        ASSERT_EQ(l.size(), 4);
        EXPECT_EQ(l[0].codigo, 7);
        EXPECT_EQ(l[0].codBar, QStringLiteral("7891234567895"));
        EXPECT_EQ(l[0].nome, QStringLiteral("ESPONJA"));
        EXPECT_EQ(l[0].un, QStringLiteral("PC"));
        // repeated codes stay repeated; an empty or zero quantity counts as 1
        for (int i = 1; i < 4; ++i) EXPECT_EQ(l[i].codigo, 123);
        // In the two separated layouts this line carries 0 and reads as 1; in the fixed-width one
        // it carries 000001.
        EXPECT_EQ(l[2].quantidade, Currency(1));
        // Two layouts share the comma argument, so only the content tells them apart: 3 after the
        // comma, or 000002 in fixed width.
        if (QByteArray(c.separador) == ",")
            EXPECT_EQ(l[0].quantidade, c.conteudo.startsWith("7891234567895,") ? Currency(3) : Currency(2));
        else
            EXPECT_EQ(l[0].quantidade, Currency(3));
        EXPECT_TRUE(abertos.isEmpty());
    }
    // The list still holds the last case, whose fourth line has 1.5. Currency keeps four decimals,
    // hence raw 15000.
    EXPECT_EQ(itensColetor()[3].quantidade, Currency::fromRaw(15000));
}

TEST_F(ColetorTest, CodigosNaoEncontrados)
{
    // Answers the question about ignoring unknown items with yes, so the import goes on with 123
    // alone.
    mensagens.respostas = {true};
    EXPECT_TRUE(est_ImportaColetor(arquivo("999,2\r\n123,1\r\n7890000000000,1\r\n"), QStringLiteral(",")));
    EXPECT_EQ(itensColetor().size(), 1);
    ASSERT_EQ(abertos, QStringList{est_ArquivoItensNaoEncontrados()});
    QFile f(est_ArquivoItensNaoEncontrados());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The list is Latin-1 with CRLF endings and names the unknown codes in file order, without
    // their quantities.
    EXPECT_EQ(QString::fromLatin1(f.readAll()),
              QStringLiteral("Registro de Itens não encontrado para o Balanço:\r\n999\r\n7890000000000\r\n"));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Registro de Item não encontrado.\nDeseja continuar e ignorar os itens do registro?"));

    // No stops the operation; a new import starts the list anew
    mensagens.respostas = {false};
    EXPECT_THROW(est_ImportaColetor(arquivo("999,2\r\n"), QStringLiteral(",")), EAbort);
    // Closed before the next import has to remove the list, since Windows does not delete a file
    // that is still open this way.
    f.close();
    mensagens.limpa();
    // An empty file gives false and no abort, yet the list left by the earlier import is still
    // removed.
    EXPECT_FALSE(est_ImportaColetor(arquivo(""), QStringLiteral(",")));
    EXPECT_FALSE(QFile::exists(est_ArquivoItensNaoEncontrados()));

    EXPECT_THROW(est_ImportaColetor(pasta() + QStringLiteral("/falta.txt"), QStringLiteral(",")), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Arquivo do coletor não encontrado: '%1'.").arg(pasta() + QStringLiteral("/falta.txt")));
    EXPECT_THROW(est_ImportaColetor(arquivo("123,abc\r\n"), QStringLiteral(",")), EAbort);

    // a not-found list that cannot be written stops the import, naming the file
    ASSERT_TRUE(QDir().mkpath(est_ArquivoItensNaoEncontrados()));
    mensagens.limpa();
    abertos.clear();
    EXPECT_THROW(est_ImportaColetor(arquivo("999,2\r\n123,1\r\n"), QStringLiteral(",")), EAbort);
    // A directory occupying the list's path is what made the write fail; it has to go, or later
    // imports could not write their list either.
    QDir(est_ArquivoItensNaoEncontrados()).removeRecursively();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Não foi possível gravar o arquivo ") + est_ArquivoItensNaoEncontrados() + u'.');
    EXPECT_TRUE(abertos.isEmpty());
}

TEST_F(ColetorTest, ArquivoDaWebExigePontoEVirgulaAposAQuantidade)
{
    ASSERT_TRUE(est_ImportaColetor(arquivo(";123;7;\r\n123;X;7;\r\n123;X;7.5;\r\n"), QStringLiteral(";")));
    ASSERT_EQ(itensColetor().size(), 3);
    EXPECT_EQ(itensColetor()[0].quantidade, Currency(7));
    EXPECT_EQ(itensColetor()[1].quantidade, Currency(7));
    EXPECT_EQ(itensColetor()[2].quantidade, Currency::fromRaw(75000));
    // The same line as above without the last semicolon: the quantity is not accepted as complete
    // and the whole import aborts.
    EXPECT_THROW(est_ImportaColetor(arquivo("123;X;7\r\n"), QStringLiteral(";")), EAbort);
}

// Counts that cannot be: negative, past what a sheet line holds, past any
// number, or no number at all; each refused with its line, in the three
// layouts, before anything is listed.
TEST_F(ColetorTest, ContagensImpossiveisRecusadasComALinha)
{
    struct Caso { const char *separador; QByteArray conteudo; const char *motivo; const char *lido; };
    const Caso casos[] = {
        {",", "123,1\r\n123,-5\r\n", "Quantidade negativa", "-5"},
        {",", "123,1\r\n123,18446744073709551616\r\n", "Quantidade acima do limite", "18446744073709551616"},
        {",", "123,1\r\n123,1e30\r\n", "Quantidade acima do limite", "1e30"},
        {",", "123,1\r\n123,1.000.000.000,000\r\n", "Quantidade acima do limite", "1.000.000.000,000"},
        {",", "123,1\r\n123,nan\r\n", "Quantidade inválida", "nan"},
        {",", "123,1\r\n123,inf\r\n", "Quantidade inválida", "inf"},
        {",", "123          000001\r\n123          -00005\r\n", "Quantidade negativa", "-00005"},
        {",", "123          000001\r\n123          1e3000\r\n", "Quantidade acima do limite", "1e3000"},
        {";", "123;;1;\r\n123;;-5;\r\n", "Quantidade negativa", "-5"},
        {";", "123;;1;\r\n;123;99999999999999999999;\r\n", "Quantidade acima do limite", "99999999999999999999"},
        {";", "123;;1;\r\n123;;1e30;\r\n", "Quantidade acima do limite", "1e30"},
        {";", "123;;1;\r\n123;;nan;\r\n", "Quantidade inválida", "nan"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.conteudo.constData());
        mensagens.limpa();
        EXPECT_THROW(est_ImportaColetor(arquivo(c.conteudo), QLatin1String(c.separador)), EAbort);
        // The two-argument arg fills both places in one pass, so text read from the file is never
        // taken as a placeholder. The message quotes the quantity as written, "-00005" and not -5.
        EXPECT_EQ(mensagens.ultimo(), QStringLiteral("%1 na linha 2 do arquivo do coletor: '%2'.")
                                          .arg(QString::fromUtf8(c.motivo), QString::fromLatin1(c.lido)));
    }
    // the largest count a line holds still reads
    ASSERT_TRUE(est_ImportaColetor(arquivo("123,999.999.999,999\r\n"), QStringLiteral(",")));
    EXPECT_EQ(itensColetor()[0].quantidade, Currency::fromRaw(9999999999990LL));
}
