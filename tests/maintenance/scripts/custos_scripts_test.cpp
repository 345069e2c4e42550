// The cost and price scripts of the scripts form: the per-branch copies, the
// costs from each product's last purchase and the outside firm's price file.

#include "common/BancoCompletoTest.h"
#include "common/Povoado.h"

#include "maintenance/scripts/ScriptsCustos.h"
#include "maintenance/reparos/UnitScripts.h"

#include "frame/config/Config.h"
#include "frame/db/Sql.h"
#include "frame/forms/Protegido.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Fixture for the cost and price scripts: each test presses a button of TFormScripts through roda,
// then reads the tables and the recorded messages back. The scripts reach purchases and the price
// file through replaceable functions, which the tests set and TearDown empties.
class CustosScriptsTeste : public Povoado<BancoCompletoTest>
{
protected:
    void Povoa() override
    {
        // The first test asserts two branches in all, so the populated database already brings
        // one. Its counts of copies depend on this row: 100 products x 2 branches = 200.
        SQL_Executa(QStringLiteral("INSERT INTO filiais (codigo, nome) VALUES (2, 'LOJA 2')"));
    }
    void TearDown() override
    {
        // The installed lambdas hold references to locals of a test body, such as calculados and
        // caminho. Left in place they would outlive those variables, and a later test pressing the
        // same button would call into dead storage.
        SetCustoUltimaCompra({});
        SetAtuCustoProduto({});
        TFormScripts::SetCaminhoArquivoCsv({});
        GravaConfig(QStringLiteral("CompraCustoPorFilial"), QString());
        GravaConfig(QStringLiteral("EstEmbalagemPorItem"), QString());
        BancoCompletoTest::TearDown();
    }
    // Gives the first column of the first row as an integer. When the query yields nothing it
    // gives -999, so an absent row cannot be mistaken for a stored 0.
    int inteiro(const QString &sql)
    {
        TQuery q;
        return SQL_Consulta(sql, &q) > 0 ? int(q.Fields(0).AsCurrency().toInt()) : -999;
    }
    // Compares prices as text with two decimals, in the form 9.999.999,99, so that cents count;
    // inteiro would drop them.
    QString venda(int produto)
    {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT venda FROM estoque WHERE codigo = %1").arg(produto), &q);
        return CurrToStr2(q.Fields(0).AsCurrency(), 2);
    }
    // r starts as false, so an exception that leaves Executa and is stopped by ExecutaProtegido
    // reads as a failed run. True only means the action ended without failure: a question answered
    // No also gives true.
    bool roda(TFormScripts &f, const char *botao)
    {
        bool r = false;
        ExecutaProtegido([&] { r = f.Executa(QString::fromLatin1(botao)); });
        return r;
    }
    // A member rather than a local, so the directory lasts as long as the test and is deleted with
    // the fixture. Each test gets its own, because the framework builds a new fixture for each
    // one.
    QTemporaryDir pasta;
};

}  // namespace

TEST_F(CustosScriptsTeste, CopiasPorFilialEPrecosDasEmbalagens)
{
    ASSERT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM filiais")), 2);
    // Every product's sale price equals its code, so a copied row shows which product it came
    // from: product 37 must have price 37 in branch 2.
    for (int p = 1; p <= 100; ++p)
        SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, custo, venda, lucro, custofixo) VALUES (:c, 'P', 2, :v, 30, 1)"),
                    {{QStringLiteral("c"), p}, {QStringLiteral("v"), p}});
    // product 1: its own barcode and one package barcode
    SQL_Executa(QStringLiteral("INSERT INTO estcod (codigo, ean, un, difvenda) VALUES (1, '789000000001', NULL, 0), "
                               "(1, '789000000002', 'CX', 1.5), (1, '789000000003', '', 0)"));
    // Both settings are written before the form is built and shown, since the button's enabled
    // state is checked right after show.
    GravaConfig(QStringLiteral("CompraCustoPorFilial"), QStringLiteral("TRUE"));
    GravaConfig(QStringLiteral("EstEmbalagemPorItem"), QStringLiteral("TRUE"));
    TFormScripts f;
    f.show();
    ASSERT_TRUE(f.findChild<QPushButton *>(QStringLiteral("btnCustoPorFilial"))->isEnabled());
    // One No is queued and the first run uses it up. The later runs find the queue empty, and the
    // script then goes ahead as if confirmed.
    mensagens.respostas = {false};
    EXPECT_TRUE(roda(f, "btnCustoPorFilial"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM estoque_aux")), 0) << "No ends the script";
    EXPECT_TRUE(roda(f, "btnCustoPorFilial"));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Concluido com Sucesso!"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM estoque_aux")), 200);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT venda FROM estoque_aux WHERE codigo = 37 AND codfil = 2")), 37);
    // Existing copies make the script refuse, so the count stays at 200 instead of doubling to
    // 400.
    roda(f, "btnCustoPorFilial");
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Já existem regsitros de filiais vinculados, por favor verificar!"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM estoque_aux")), 200);

    EXPECT_TRUE(roda(f, "btnPrecoEmbFil"));
    // Of the three barcodes only the one with unit CX gets copies, one for each branch: 1 x 2 = 2.
    // The rows whose unit is NULL or empty get none.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM estcodemb")), 2);
    // The stored price is product 1's own 1, without the barcode's difvenda of 1.5, which would
    // have made it 2.5.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM estcodemb WHERE ean = '789000000002' AND venda = 1")), 2);
    roda(f, "btnPrecoEmbFil");
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Já existem regsitros de filiais vinculados, por favor verificar!"));
}

TEST_F(CustosScriptsTeste, CustoRecalculadoDaUltimaCompra)
{
    SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, custo) VALUES (1, 'A', 5), (2, 'B', 5), (3, 'C', 5), (4, 'D', 5)"));
    SQL_Executa(QStringLiteral("INSERT INTO compra (codigo, posicao) VALUES (1, 'F'), (2, 'F'), (3, 'A')"));
    // 4 has only an open purchase; 9 is in a purchase but not registered
    SQL_Executa(QStringLiteral("INSERT INTO icompra (codigo, codprod) VALUES (1, 1), (1, 2), (2, 2), (2, 3), (3, 4), (1, 9)"));
    // Records the order and number of calls, so a product costed twice or out of turn shows up in
    // the comparison below.
    QList<int> calculados;
    // Stands in for the last-purchase lookup: true means unitario was filled, false means there is
    // no cost to apply. Costs are ten times the code, so product 2 goes from 5 to 20.
    SetCustoUltimaCompra([&](int produto, Currency &unitario) {
        calculados << produto;
        if (produto == 3) return false;   // no qualifying purchase
        unitario = Currency(produto * 10);
        return true;
    });
    SetAtuCustoProduto([](int produto, Currency custo) {
        SQL_Executa(QStringLiteral("UPDATE estoque SET custo = :c WHERE codigo = :p"),
                    {{QStringLiteral("c"), QVariant::fromValue(custo)}, {QStringLiteral("p"), produto}});
    });
    TFormScripts f;
    mensagens.respostas = {true};
    EXPECT_TRUE(roda(f, "btnRecalCusto"));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Concluído."));
    // Product 2 is in two closed purchases but is costed once. Product 4 is left out because its
    // purchase has posicao A, and 9 because it has no row in estoque.
    EXPECT_EQ(calculados, (QList<int>{1, 2, 3}));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT custo FROM estoque WHERE codigo = 2")), 20);
    // The lookup returned false for product 3, so its old cost stays and is not overwritten with
    // zero.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT custo FROM estoque WHERE codigo = 3")), 5);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT custo FROM estoque WHERE codigo = 4")), 5);
    // Progress counts the products examined, including 3, which got no cost. The percentage is
    // cut, not rounded: 2 of 3 is 66.
    const QStringList status = mensagens.statusTextos();
    for (const char *t : {"Em andamento 1 de 3 [33%]", "Em andamento 2 de 3 [66%]", "Em andamento 3 de 3 [100%]"})
        EXPECT_TRUE(status.contains(QString::fromUtf8(t))) << t;

    // a failure at a product rolls it back and ends the run; those before stay
    SQL_Executa(QStringLiteral("UPDATE estoque SET custo = 5"));
    SetAtuCustoProduto([](int produto, Currency custo) {
        SQL_Executa(QStringLiteral("UPDATE estoque SET custo = :c WHERE codigo = :p"),
                    {{QStringLiteral("c"), QVariant::fromValue(custo)}, {QStringLiteral("p"), produto}});
        // Thrown after the UPDATE has run, so product 2 already holds 20 inside the transaction.
        // Reading 5 afterwards proves a rollback and not merely a skipped write.
        if (produto == 2) throw std::runtime_error("falha");
    });
    mensagens.respostas = {true};
    EXPECT_FALSE(roda(f, "btnRecalCusto"));
    // Product 1 keeps its new cost of 10, which requires each product to be committed on its own
    // and not the whole run at once.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT custo FROM estoque WHERE codigo = 1")), 10);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT custo FROM estoque WHERE codigo = 2")), 5);
}

TEST_F(CustosScriptsTeste, PrecosDoArquivoDaFirmaDeFora)
{
    // A price line finds its product by two keys together: the first field against codaux1 and the
    // third against codaux2. The three products share one key or the other, so matching on a
    // single key would hit the wrong one.
    SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, venda, codaux1, codaux2) VALUES (1, 'A', 1, 'AV01', '10'), "
                               "(2, 'B', 1, 'AV01', '20'), (3, 'C', 1, 'AV02', '10')"));
    // Rewrites the same file on each call and returns its path. The local QFile closes when the
    // lambda returns, so the content is on disk before the form opens it.
    const auto arquivo = [&](const QByteArray &conteudo) {
        const QString caminho = pasta.filePath(QStringLiteral("avon.csv"));
        QFile f(caminho);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(conteudo);
        return caminho;
    };
    QString caminho = arquivo("CODIGO;NOME;VAR;PRECO\r\nxx\r\n");
    // caminho is captured by reference, so assigning to it later redirects the next run without
    // installing the function again.
    TFormScripts::SetCaminhoArquivoCsv([&] { return caminho; });
    TFormScripts f;
    // two header lines only: nothing changes, nothing is shown
    EXPECT_TRUE(roda(f, "Button12"));
    EXPECT_TRUE(mensagens.textos().isEmpty());
    EXPECT_EQ(venda(1), QStringLiteral("1,00"));

    // AV01 with 20 is product 2 and not product 1. AV09 matches no product and is passed over
    // without an error, and the fifth field of the AV02 line is ignored.
    caminho = arquivo("CODIGO;NOME;VAR;PRECO\r\nxx\r\nAV01;BATOM;20;12.90\r\nAV09;NADA;10;5.00\r\nAV02;PO;10;7.5;extra\r\n");
    EXPECT_TRUE(roda(f, "Button12"));
    EXPECT_EQ(venda(1), QStringLiteral("1,00"));
    EXPECT_EQ(venda(2), QStringLiteral("12,90"));
    EXPECT_EQ(venda(3), QStringLiteral("7,50"));

    // a short line stops the import and changes nothing; so does a missing file
    SQL_Executa(QStringLiteral("UPDATE estoque SET venda = 1"));
    // The empty line is the fourth, counting both headers. The good line before it must not leave
    // 12,90 behind.
    caminho = arquivo("H\r\nH\r\nAV01;BATOM;20;12.90\r\n\r\nAV02;PO;10;7.5\r\n");
    EXPECT_FALSE(roda(f, "Button12"));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Linha 4 do arquivo com menos de quatro campos. Nenhum preço foi alterado."));
    EXPECT_EQ(venda(2), QStringLiteral("1,00"));
    caminho = pasta.filePath(QStringLiteral("nao_existe.csv"));
    EXPECT_FALSE(roda(f, "Button12"));
    EXPECT_TRUE(mensagens.ultimo().startsWith(QStringLiteral("Não foi possível abrir o arquivo: ")));
}

// Prices that cannot be (no number, negative, past what a product holds, past
// any number) stop the file at their line and change nothing.
TEST_F(CustosScriptsTeste, PrecosImpossiveisDoArquivoRecusadosComALinha)
{
    SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, venda, codaux1, codaux2) VALUES (2, 'B', 1, 'AV01', '20')"));
    const QString caminho = pasta.filePath(QStringLiteral("avon.csv"));
    TFormScripts::SetCaminhoArquivoCsv([&] { return caminho; });
    TFormScripts f;
    // The decimal separator is a point, so 12,90 is no number. NaN compares false with any bound,
    // so a range check alone would not catch it. 10000000 is one cent above the limit.
    const struct { const char *preco; const char *motivo; } casos[] = {
        {"nan", "inválido"},   {"inf", "inválido"},   {"-inf", "inválido"},   {"12,90", "inválido"},
        {"-5", "negativo"},    {"-0.01", "negativo"},
        {"1e30", "acima do limite de 9.999.999,99"},   {"18446744073709551616", "acima do limite de 9.999.999,99"},
        {"10000000", "acima do limite de 9.999.999,99"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.preco);
        QFile arq(caminho);
        ASSERT_TRUE(arq.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The valid 3.10 for the same product comes first, so an import that wrote line by line
        // would leave 3,10 instead of 1,00.
        arq.write("H\r\nH\r\nAV01;BATOM;20;3.10\r\nAV01;BATOM;20;" + QByteArray(c.preco) + "\r\n");
        // arq stays in scope during the run, so it is closed by hand to flush the bytes before the
        // form reads the file.
        arq.close();
        EXPECT_FALSE(roda(f, "Button12"));
        EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Linha 4 do arquivo com preço %1 (\"%2\"). Nenhum preço foi alterado.")
                                          .arg(QString::fromUtf8(c.motivo), QString::fromLatin1(c.preco)));
        EXPECT_EQ(venda(2), QStringLiteral("1,00"));
    }
    QFile arq(caminho);
    ASSERT_TRUE(arq.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The limit itself is accepted: 9999999.99 passes while 10000000 above is refused.
    arq.write("H\r\nH\r\nAV01;BATOM;20;9999999.99\r\n");
    arq.close();
    EXPECT_TRUE(roda(f, "Button12"));
    EXPECT_EQ(venda(2), QStringLiteral("9.999.999,99"));
}
