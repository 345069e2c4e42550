// The balance rebuild from the stock ledger, the opening ledger rows and the
// inactivation of products without stock or movement.

#include "common/BancoCompletoTest.h"
#include "common/Povoado.h"

#include "maintenance/scripts/ScriptsEstoque.h"
#include "maintenance/reparos/UnitScriptAcertaSaldos.h"

#include "frame/controls/Edits.h"
#include "frame/db/Sql.h"

#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

// Fixture for the stock scripts, which rewrite balances in razaloja and estqt and the situacao of
// estoque. Its helpers insert single ledger or balance rows with chosen keys, so each test can
// state the expected balance row by row.
class EstoqueScriptsTeste : public Povoado<BancoCompletoTest>
{
protected:
    void Povoa() override
    {
        // Products 1 and 4 are active and of type 00. Product 2 differs only in being inactive and
        // 3 only in its type, so each filter of the rebuild has one product that it alone
        // excludes.
        SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, situacao) VALUES (1, 'A', '00', 'A'), (2, 'B', '00', 'I'), "
                                   "(3, 'C', '01', 'A'), (4, 'D', '00', 'A')"));
    }
    // The date is parsed with its time, because the inactivation test depends on a difference of
    // one second. saldo is stored as given, so a test can plant a wrong balance for the rebuild to
    // replace.
    void razao(int chave, int produto, const char *data, const char *movto, int quant, int saldo, int filial = 1)
    {
        SQL_Executa(QStringLiteral("INSERT INTO razaloja (chavepri, codigo, data, movto, quant, saldo, codfil, tipo) VALUES (:k, :p, :d, :m, "
                                   ":q, :s, :f, 'L')"),
                    {{QStringLiteral("k"), chave}, {QStringLiteral("p"), produto},
                     {QStringLiteral("d"), QDateTime::fromString(QString::fromLatin1(data), Qt::ISODate)},
                     {QStringLiteral("m"), QString::fromLatin1(movto)}, {QStringLiteral("q"), quant}, {QStringLiteral("s"), saldo},
                     {QStringLiteral("f"), filial}});
    }
    // The optional arguments come in the order branch, then qtd, so saldo(1, 0, 2, 3) means qtl 0
    // and qtd 3 in branch 2. No lot is set.
    void saldo(int produto, int qtl, int filial = 1, int qtd = 0)
    {
        SQL_Executa(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES (:p, :f, :q, :d)"),
                    {{QStringLiteral("p"), produto}, {QStringLiteral("f"), filial}, {QStringLiteral("q"), qtl}, {QStringLiteral("d"), qtd}});
    }
    // -999 marks a query without rows, which keeps a lost row apart from a balance of zero.
    int valor(const QString &sql)
    {
        TQuery q;
        return SQL_Consulta(sql, &q) > 0 ? int(q.Fields(0).AsCurrency().toInt()) : -999;
    }
    int saldoRazao(int chave) { return valor(QStringLiteral("SELECT saldo FROM razaloja WHERE chavepri = %1").arg(chave)); }
    int qtl(int produto, int filial = 1)
    {
        return valor(QStringLiteral("SELECT qtl FROM estqt WHERE codprod = %1 AND codfil = %2").arg(produto).arg(filial));
    }
};

TEST_F(EstoqueScriptsTeste, RecontagemAposADataBase)
{
    // product 1: a count before the base date, then a sale, a zeroing and an entry after it
    razao(1, 1, "2024-03-01T10:00:00", "BL", 5, 5);
    // 99 is a deliberately wrong balance. quant is added as stored, whatever the movto.
    razao(2, 1, "2024-03-10T10:00:00", "VE", 2, 99);
    razao(3, 1, "2024-03-11T10:00:00", "ZE", 0, 0);
    razao(4, 1, "2024-03-12T10:00:00", "CO", 3, 99);
    // 40 disagrees with the ledger on purpose. The rebuild must start from the count of 5 before
    // the base date and not from this figure.
    saldo(1, 40);
    // product 4: moves only after the base date, from its stored balance
    razao(5, 4, "2024-03-10T10:00:00", "CO", 2, 0);
    // With no ledger row before the base date, the stored 6 is the starting point.
    saldo(4, 6);
    // inactive, another type, another branch: untouched
    razao(6, 2, "2024-03-10T10:00:00", "CO", 1, 50);
    saldo(2, 50);
    razao(7, 3, "2024-03-10T10:00:00", "CO", 1, 60);
    saldo(3, 60);
    razao(8, 1, "2024-03-10T10:00:00", "CO", 1, 70, 2);
    saldo(1, 70, 2);

    // a failure midway leaves every row as it was
    int passos = 0;
    // The exception comes at the second balance reported, when work has already been done, so the
    // unchanged rows below show that the whole run is one transaction.
    EXPECT_ANY_THROW(AcertaSaldoAposDataBase(1, QDate(2024, 3, 5), [&](const QString &t) {
        if (t.startsWith(QStringLiteral("Saldo:")) && ++passos == 2) throw std::runtime_error("falha");
    }));
    EXPECT_EQ(saldoRazao(2), 99);
    EXPECT_EQ(qtl(1), 40);

    AcertaSaldoAposDataBase(1, QDate(2024, 3, 5));
    EXPECT_EQ(saldoRazao(2), 7);   // 5 + 2
    EXPECT_EQ(saldoRazao(3), 0);   // a zeroing carries its balance
    // Continues from the zeroing row: 0 + 3 = 3.
    EXPECT_EQ(saldoRazao(4), 3);
    // The last ledger balance is written back to estqt, replacing the 40.
    EXPECT_EQ(qtl(1), 3);
    EXPECT_EQ(saldoRazao(5), 8);   // 6 stored + 2
    EXPECT_EQ(qtl(4), 8);
    EXPECT_EQ(saldoRazao(6), 50);
    EXPECT_EQ(saldoRazao(7), 60);
    EXPECT_EQ(saldoRazao(8), 70);
    EXPECT_EQ(qtl(1, 2), 70);
}

// This rebuild walks backwards. The newest row before the base date takes the stored balance, and
// each older row takes the newer row's balance less the newer row's quant: 10, then 10 - 3 = 7,
// then 7 - 2 = 5.
TEST_F(EstoqueScriptsTeste, RecontagemAnteriorADataBase)
{
    razao(1, 1, "2024-03-01T10:00:00", "CO", 1, 0);
    razao(2, 1, "2024-03-02T10:00:00", "CO", 2, 0);
    razao(3, 1, "2024-03-03T10:00:00", "CO", 3, 0);
    razao(4, 1, "2024-03-20T10:00:00", "CO", 4, 77);   // after the base date: untouched
    saldo(1, 10);
    // product 4: a count in the walk keeps its recorded balance and ends it
    razao(5, 4, "2024-03-01T10:00:00", "CO", 1, 0);
    razao(6, 4, "2024-03-02T10:00:00", "BL", 4, 4);
    razao(7, 4, "2024-03-03T10:00:00", "CO", 3, 0);
    saldo(4, 10);
    AcertaSaldoAntesDataBase(1, QDate(2024, 3, 5));
    // Starts from the full 10: the 4 that entered after the base date are not taken off first.
    EXPECT_EQ(saldoRazao(3), 10);
    EXPECT_EQ(saldoRazao(2), 7);
    EXPECT_EQ(saldoRazao(1), 5);
    EXPECT_EQ(saldoRazao(4), 77);
    EXPECT_EQ(saldoRazao(7), 10);
    // Subtraction would give 10 - 3 = 7, but the BL row keeps its recorded 4.
    EXPECT_EQ(saldoRazao(6), 4);
    // The walk stopped at the count, so this older row still has the 0 it was inserted with.
    EXPECT_EQ(saldoRazao(5), 0);
    // Here estqt is the source of the calculation and is left as it was, unlike in the rebuild
    // after the base date.
    EXPECT_EQ(qtl(1), 10);
}

TEST_F(EstoqueScriptsTeste, LinhasDeAberturaETela)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("ESTQT_PARA_RAZALOJA.txt"));
    SQL_Executa(QStringLiteral("INSERT INTO estlote (codigo, nome, dtultalt, useralt) VALUES (7, 'L7', '2024-01-01 00:00:00', 1)"));
    // One balance with a lot, one without, and one for product 9, which is not in estoque and so
    // yields no ledger row.
    SQL_Executa(QStringLiteral("INSERT INTO estqt (codprod, codfil, lote, qtl, qtd) VALUES (1, 1, 7, 5, 0), (4, 1, NULL, 2, 0), (9, 1, NULL, 3, 0)"));
    razao(1001, 4, "2024-03-01T10:00:00", "CO", 2, 2, 2);   // a row in another branch does not count
    // Product 4 is included although it has a ledger row, because that row belongs to branch 2 and
    // the move is for branch 1.
    EXPECT_EQ(MoveSaldosParaRazao(1, arquivo),
              (QStringList{QStringLiteral("Código do Produto - 1"), QStringLiteral("Código do Produto - 4")}));
    EXPECT_EQ(valor(QStringLiteral("SELECT lote FROM razaloja WHERE codigo = 1 AND movto = 'IT'")), 7);
    EXPECT_EQ(valor(QStringLiteral("SELECT saldo FROM razaloja WHERE codigo = 1 AND movto = 'IT'")), 5);
    // The rows made by the first call now count as movement, so a second call adds nothing and
    // returns an empty list.
    EXPECT_TRUE(MoveSaldosParaRazao(1, arquivo).isEmpty());
    EXPECT_TRUE(QFile::exists(arquivo));

    TFormScriptAcertaSaldo f;
    f.show();
    EXPECT_FALSE(f.ateDatab->isChecked() || f.aposDatab->isChecked());
    f.edtDt1->SetData(QDate(2024, 3, 5));
    f.edtCodfilNf->setText(QStringLiteral("1"));
    mensagens.limpa();
    mensagens.respostas = {true};
    f.btnOkClick();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral(" Selecione uma opção para acertar o saldo "));
    // Relies on the two direct calls above: the balances of branch 1 are already in the ledger, so
    // the button has nothing left to move.
    f.btnIncluiprodutosClick();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Produtos já movidos a Razaloja"));
}

TEST_F(EstoqueScriptsTeste, InativacaoDeProdutos)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Produtos_Inativados.txt"));
    SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, situacao) VALUES (5, 'E', '00', 'A'), (6, 'F', '00', 'A')"));
    // 1: old movement but stock in branch 2; 3: last movement exactly at 00:00 of the day; 4: later that day;
    // 5: never moved; 6: the highest key is old although an older key carries a later date
    razao(1, 1, "2020-01-01T10:00:00", "CO", 1, 1);
    saldo(1, 0, 1);
    // Here qtl is zero and only qtd holds 3, in another branch. That is enough to keep product 1
    // active despite its movement of 2020.
    saldo(1, 0, 2, 3);
    // Midnight of the chosen day still counts as old, while one second later, on the next row,
    // keeps product 4 active.
    razao(2, 3, "2022-06-01T00:00:00", "CO", 1, 1);
    razao(3, 4, "2022-06-01T00:00:01", "CO", 1, 1);
    razao(5, 6, "2023-01-01T10:00:00", "CO", 1, 1);
    // The row with the highest chavepri decides, not the latest date: key 6 of 2021 wins over key
    // 5 of 2023, so product 6 is inactivated.
    razao(6, 6, "2021-01-01T10:00:00", "CO", 1, 1);
    // The year comes from the clock the program uses, so the refused date stays in the previous
    // year whenever the test runs.
    const int ano = SQL_AcertaRelogio().date().year();
    EXPECT_EQ(Recusa([&] { InativaProdutosSemMovimento(QDate(ano - 1, 6, 1), arquivo); }),
              QStringLiteral("Ano selecionado muito atual ou incorreto, selecione uma data anterior."));
    const QStringList l = InativaProdutosSemMovimento(QDate(2022, 6, 1), arquivo);
    // Product 2 was inactive from the start and is listed all the same. Product 3 shows that the
    // type does not matter here.
    EXPECT_EQ(l, (QStringList{QStringLiteral("2 B"), QStringLiteral("3 C"), QStringLiteral("5 E"), QStringLiteral("6 F")}));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM estoque WHERE situacao = 'I'")), 4);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM estoque WHERE situacao = 'A' AND codigo IN (1, 4)")), 2);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file repeats the returned list, with CRLF after the last line as well.
    EXPECT_EQ(f.readAll(), QByteArray("2 B\r\n3 C\r\n5 E\r\n6 F\r\n"));
}
