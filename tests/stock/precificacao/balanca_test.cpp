/*
 * Checks the item files written for three shop scales, from the database rows down to the exact
 * bytes. The fixture seeds one product sold by weight, and the tests read it back at three depths:
 * the item list loaded for a given moment and price plan, the text line built per model, and the
 * finished file on disk. Expected texts are in Windows-1252, so one accented letter is one byte
 * and fixed columns can be checked by offset. Refusals are tested by their message and, where a
 * file could be harmed, by what is left on disk. The last test drives the same export through its
 * screen.
 */
#include "EstoqueTest.h"
#include "common/Povoado.h"

#include "stock/posting/ExportaBalanca.h"
#include "stock/precificacao/UnitEstExpBalanca.h"

#include "frame/db/Sql.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QFile>

namespace {

// Returns a marker text when the file can't be opened, so that a missing file and an empty one
// give different results. The tests that expect an empty file depend on that difference.
QByteArray le(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// The name of the worked example in Windows-1252 ("Ã" is 0xC3).
const QString nome = QStringLiteral("PÃO DE QUEIJO MINEIRO ESPECIAL");

// Product 10 is the worked example: sold by KG at 12.50, validity 7, barcode 123. Its single
// usable barcode makes the loaded list one item long until a test adds more.
class BalancaTest : public Povoado<EstoqueTest>
{
protected:
    void Povoa() override
    {
        Produto(10, nome, "00", "KG", c("5"), c("12.50"));
        Exec("UPDATE estoque SET balanca = '1', balancaval = 7 WHERE codigo = 10");
        Exec("INSERT INTO estcod (codigo, ean) VALUES (10, '123')");
        // Just the path is set here. No scale model is configured, so a test must call Config with
        // its model's key before exporting.
        arquivo = pasta() + QStringLiteral("/balanca/itens.txt");
    }

    // Keeps the order in which the items were loaded, so a comparison checks sorting as well as
    // filtering.
    QList<int> codigos(const QDateTime &agora = QDateTime::currentDateTime(), bool tabelas = false, int plano = 0)
    {
        QList<int> r;
        for (const ItemBalanca &i : CarregaItensBalanca(tabelas, plano, agora))
            r << i.codigo;
        return r;
    }

    // Looks at the first item alone, which is enough while product 10 is the one item loaded. An
    // empty list gives -1, which can't be mistaken for a real price or for zero.
    Currency preco(const QDateTime &agora, bool tabelas = false, int plano = 0)
    {
        const QList<ItemBalanca> i = CarregaItensBalanca(tabelas, plano, agora);
        return i.isEmpty() ? Currency(-1) : i.first().preco;
    }

    // The two tables name the product differently, codigo in estoque and codprod in at_preco,
    // hence the choice of condition. For at_preco the row must already exist, since an UPDATE
    // creates nothing, and the promotion lands on the rows of all plans of product 10.
    void promocao(const char *tabela, const QDateTime &inicio, const QDateTime &fim, Currency valor)
    {
        const QString onde = QString::fromLatin1(tabela) == QLatin1String("estoque") ? QStringLiteral("codigo = 10")
                                                                                       : QStringLiteral("codprod = 10");
        SQL_Executa(QStringLiteral("UPDATE %1 SET promocdt1 = :i, promocdt2 = :f, promocv = :v WHERE %2")
                        .arg(QString::fromLatin1(tabela), onde),
                    {{QStringLiteral("i"), inicio}, {QStringLiteral("f"), fim}, {QStringLiteral("v"), QVariant::fromValue(valor)}});
    }

    QString arquivo;
};

}  // namespace

TEST_F(BalancaTest, ExemploNasTresBalancasByteAByte)
{
    // Toledo's line splits into 0104, then 0 for an item sold by weight, 000123 for the barcode,
    // 001250 for 12.50 in cents and 007 for the validity. Those 20 bytes, the 30 of the name and
    // 270 spaces make 320.
    struct Caso
    {
        int modelo;
        const char *chave;
        // The name has 30 characters and the shorter layouts cut it: Filizola keeps 22, ending in
        // the space after MINEIRO, and Urano 20, ending in MINEIR. In the literals the escape \xC3
        // stops before the O, which is no hexadecimal digit.
        QByteArray linha;
    } casos[] = {
        {BalancaToledo, "ArqBalancaToledo",
         QByteArray("01040000123001250007P\xC3O DE QUEIJO MINEIRO ESPECIAL") + QByteArray(20, ' ') + QByteArray(250, ' ')},
        {BalancaFilizola, "ArqBalancaFilizola", QByteArray("000123PP\xC3O DE QUEIJO MINEIRO 0001250007")},
        {BalancaUrano, "ArqBalancaUrano", QByteArray("000123 1P\xC3O DE QUEIJO MINEIR000012,5000007D00000")},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.chave);
        Config(QString::fromLatin1(k.chave), arquivo);
        EXPECT_EQ(ExportaBalanca(k.modelo, 0), 1);
        EXPECT_EQ(le(arquivo), k.linha + "\r\n");
        // ARQSOK.TXT is expected beside the item file for Toledo alone, and empty.
        EXPECT_EQ(QFile::exists(pasta() + QStringLiteral("/balanca/ARQSOK.TXT")), k.modelo == BalancaToledo);
        if (k.modelo == BalancaToledo) {
            EXPECT_EQ(k.linha.size(), 320);
            EXPECT_EQ(le(pasta() + QStringLiteral("/balanca/ARQSOK.TXT")), QByteArray());
        }
        // Removing the folder keeps Toledo's ARQSOK.TXT from being found in the next round. It
        // also makes the next export start without its folder and still have to deliver the file.
        QDir(pasta() + QStringLiteral("/balanca")).removeRecursively();
    }
    EXPECT_EQ(QByteArray("000123PP\xC3O DE QUEIJO MINEIRO 0001250007").size(), 39);
    EXPECT_EQ(QByteArray("000123 1P\xC3O DE QUEIJO MINEIR000012,5000007D00000").size(), 48);
}

TEST_F(BalancaTest, SoCodigosNumericosDeSeisDigitosDeItensAtivosKgOuUn)
{
    // The codes of product 10 that must drop out: one with a letter, one with seven digits, one
    // starting with F. The code 000456 is good and comes back as the number 456.
    Exec("INSERT INTO estcod (codigo, ean) VALUES (10, '12A')");
    Exec("INSERT INTO estcod (codigo, ean) VALUES (10, '1234567')");
    Exec("INSERT INTO estcod (codigo, ean) VALUES (10, 'F456')");
    Exec("INSERT INTO estcod (codigo, ean) VALUES (10, '000456')");
    Produto(11, QStringLiteral("A CAIXA"), "00", "CX", c("1"), c("2"));
    Produto(12, QStringLiteral("B INATIVO"), "00", "UN", c("1"), c("2"));
    Produto(13, QStringLiteral("C FORA DA BALANCA"), "00", "UN", c("1"), c("2"));
    Produto(14, QStringLiteral("D UNIDADE"), "00", "UN", c("1"), c("2"));
    // Product 13 is left without the scale flag on purpose. Product 11 has the flag but is sold by
    // CX, and 12 has it but becomes inactive, so each of the three fails a single condition.
    Exec("UPDATE estoque SET balanca = '1' WHERE codigo IN (11, 12, 14)");
    Exec("UPDATE estoque SET situacao = 'I' WHERE codigo = 12");
    // Every product gets a valid code, 111 to 114, so a missing one was dropped for its unit,
    // status or flag and not for its barcode.
    for (int p : {11, 12, 13, 14})
        Exec(QStringLiteral("INSERT INTO estcod (codigo, ean) VALUES (%1, '%2')").arg(p).arg(p + 100));
    // by name: D UNIDADE before PÃO..., then the product's two good codes
    EXPECT_EQ(codigos(), (QList<int>{114, 456, 123}));

    const QList<ItemBalanca> i = CarregaItensBalanca(false, 0, QDateTime::currentDateTime());
    ASSERT_EQ(i.size(), 3);
    EXPECT_FALSE(i[0].peso);
    // The type mark sits at a different offset in each layout, and its digits run opposite ways:
    // for a unit item Urano writes 0 and Toledo 1, for a weighed one Urano 1 and Toledo 0.
    EXPECT_EQ(LinhaFilizola(i[0]).mid(6, 1), QStringLiteral("U"));
    EXPECT_EQ(LinhaUrano(i[0]).mid(7, 1), QStringLiteral("0"));
    EXPECT_EQ(LinhaToledo(i[0]).mid(4, 1), QStringLiteral("1"));
}

// The moment is passed in instead of being read from the clock, so both edges can be hit exactly:
// 08:00 and 18:00 give 9.90, while 07:59 and 18:01 give 12.50.
TEST_F(BalancaTest, PromocaoValeEntreAsDuasDatasInclusive)
{
    const QDate hoje(2026, 3, 10);
    promocao("estoque", QDateTime(hoje, QTime(8, 0)), QDateTime(hoje, QTime(18, 0)), c("9.90"));
    EXPECT_EQ(preco(QDateTime(hoje, QTime(8, 0))), c("9.90"));
    EXPECT_EQ(preco(QDateTime(hoje, QTime(18, 0))), c("9.90"));
    EXPECT_EQ(preco(QDateTime(hoje, QTime(18, 1))), c("12.50"));
    EXPECT_EQ(preco(QDateTime(hoje, QTime(7, 59))), c("12.50"));
    // starting tomorrow: the normal price today
    promocao("estoque", QDateTime(hoje.addDays(1), QTime(0, 0)), QDateTime(hoje.addDays(5), QTime(0, 0)), c("9.90"));
    EXPECT_EQ(preco(QDateTime(hoje, QTime(12, 0))), c("12.50"));
}

TEST_F(BalancaTest, TabelaDePrecoDoPlanoOuOPrecoDoProduto)
{
    const QDateTime agora(QDate(2026, 3, 10), QTime(12, 0));
    Exec("INSERT INTO at_preco (codprod, planove, venda) VALUES (10, 2, 11.00)");
    EXPECT_EQ(preco(agora, true, 2), c("11"));
    // a plan without a row: the product's price and promotion
    promocao("estoque", agora.addDays(-1), agora.addDays(1), c("9.90"));
    EXPECT_EQ(preco(agora, true, 3), c("9.90"));
    // the plan's own promotion wins over the product's
    promocao("at_preco", agora.addDays(-1), agora.addDays(1), c("8.80"));
    // The product's 9.90 promotion is still running at this moment, so 8.80 shows which of the two
    // takes precedence.
    EXPECT_EQ(preco(agora, true, 2), c("8.80"));

    Config(QStringLiteral("AtTabPreco"), QStringLiteral("TRUE"));
    Config(QStringLiteral("ArqBalancaUrano"), arquivo);
    // With AtTabPreco on, plan 0 counts as not informed. The refusal comes before anything is
    // written, as the missing file on the next lines confirms.
    EXPECT_EQ(Recusa([&] { ExportaBalanca(BalancaUrano, 0, agora); }),
              QStringLiteral("Favor informar o campo \"Tabela de Preço\"."));
    EXPECT_FALSE(QFile::exists(arquivo));
    ExportaBalanca(BalancaUrano, 2, agora);
    // Urano's price follows 6 digits of code, 2 marks and 20 of name, so it starts at offset 28
    // and fills 9 characters, decimal comma included.
    EXPECT_EQ(le(arquivo).mid(28, 9), QByteArray("000008,80"));
}

TEST_F(BalancaTest, ArquivoDeSetoresDaFilizola)
{
    const QString setor = pasta() + QStringLiteral("/balanca/setores.txt");
    Config(QStringLiteral("ArqBalancaFilizola"), arquivo);
    Config(QStringLiteral("ArqBalancaSetorFilizola"), setor);
    // QFile creates no folders, so without this the old sector file could not be planted.
    QDir().mkpath(pasta() + QStringLiteral("/balanca"));
    QFile f(setor);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ANTIGO\r\n");
    f.close();
    // without a description the sector file is rewritten empty
    ExportaBalanca(BalancaFilizola, 0);
    EXPECT_EQ(le(setor), QByteArray());
    EXPECT_EQ(TextoDestinoBalanca(BalancaFilizola, DestinoDaBalanca(BalancaFilizola)), arquivo + u';' + setor + QStringLiteral(" ()"));

    Config(QStringLiteral("ArqBalancaSetorDescricaoFilizola"), QStringLiteral("FRIOS E LATICINIOS"));
    ExportaBalanca(BalancaFilizola, 0);
    // The description is cut to 12 characters, FRIOS E LATI, and followed by the six-digit code
    // 000123 and seven zeros.
    EXPECT_EQ(le(setor), QByteArray("FRIOS E LATI0001230000000\r\n"));
    EXPECT_FALSE(QFile::exists(pasta() + QStringLiteral("/balanca/ARQSOK.TXT")));
}

TEST_F(BalancaTest, NumeroMaiorQueOCampoRecusaEMantemOArquivoAntigo)
{
    Config(QStringLiteral("ArqBalancaToledo"), arquivo);
    ExportaBalanca(BalancaToledo, 0);
    const QByteArray antigo = le(arquivo);
    // 320 bytes of line plus the CR and LF.
    ASSERT_EQ(antigo.size(), 322);

    // In cents 10000.00 is 1000000, seven digits for Toledo's six, and a validity of 1000 needs
    // four digits where there are three. The second update also puts the price back, so that the
    // validity is the one value too large.
    struct Caso
    {
        const char *update;
        const char *campo;
    } casos[] = {
        {"UPDATE estoque SET venda = 10000 WHERE codigo = 10", "Preço"},
        {"UPDATE estoque SET venda = 12.50, balancaval = 1000 WHERE codigo = 10", "Validade"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.campo);
        Exec(QString::fromLatin1(k.update));
        EXPECT_EQ(Recusa([] { ExportaBalanca(BalancaToledo, 0); }),
                  QStringLiteral("O produto 10 - %1 tem valor maior que o campo %2 do arquivo da balança.")
                      .arg(nome, QString::fromUtf8(k.campo)));
        EXPECT_EQ(le(arquivo), antigo);
    }
    // Filizola's price has one digit more
    Exec("UPDATE estoque SET venda = 10000, balancaval = 7 WHERE codigo = 10");
    Config(QStringLiteral("ArqBalancaFilizola"), arquivo);
    ExportaBalanca(BalancaFilizola, 0);
    EXPECT_EQ(le(arquivo).mid(29, 7), QByteArray("1000000"));
}

TEST_F(BalancaTest, ModeloSemArquivoOuPastaInvalida)
{
    // Nothing is configured at this point. A known model without its file and a number outside the
    // known models get different messages.
    EXPECT_EQ(Recusa([] { ExportaBalanca(BalancaToledo, 0); }), QStringLiteral("Modelo de balança não configurado."));
    EXPECT_EQ(Recusa([] { ExportaBalanca(3, 0); }), QStringLiteral("Modelo indisponível."));
    // Here the parent folder is missing too, and the message names the folder, not the file.
    const QString longe = pasta() + QStringLiteral("/nao/existe");
    Config(QStringLiteral("ArqBalancaUrano"), longe + QStringLiteral("/itens.txt"));
    EXPECT_EQ(Recusa([] { ExportaBalanca(BalancaUrano, 0); }),
              QStringLiteral("Caminho inválido para acesso ao arquivo: '%1'").arg(longe));
}

TEST_F(BalancaTest, TelaEscolheOModeloConfiguradoEExporta)
{
    Config(QStringLiteral("ArqBalancaFilizola"), arquivo);
    Config(QStringLiteral("AtCodDefaultTabela"), QStringLiteral("2"));
    TFormEstExpBalanca f;
    f.show();
    EXPECT_EQ(f.boxModelo->currentIndex(), BalancaFilizola);
    EXPECT_EQ(f.edtCodTabela->text(), QStringLiteral("2"));
    // A default plan is filled in even though the field stays hidden, because AtTabPreco is not
    // switched on in this test.
    EXPECT_FALSE(f.edtCodTabela->isVisible());
    f.btnOkClick();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Processo concluído."));
    // The empty sector path and empty description still leave their separators, giving the
    // semicolon and the bare parentheses.
    EXPECT_EQ(f.edtArq->text(), arquivo + QStringLiteral("; ()"));
    EXPECT_EQ(le(arquivo), QByteArray("000123PP\xC3O DE QUEIJO MINEIRO 0001250007\r\n"));
    // another model: the files shown are cleared, its missing setting refused
    f.boxModelo->setCurrentIndex(BalancaUrano);
    f.boxModeloClick();
    EXPECT_TRUE(f.edtArq->text().isEmpty());
    EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("Modelo de balança não configurado."));
}
