// The stock ledger repairs of the scripts form: balances from the opening
// balance table, the transfer rows' information, the receipts' cost history
// and the last sale and purchase dates.

#include "ScriptsBancoTeste.h"
#include "common/Povoado.h"

#include "maintenance/scripts/ScriptsRazao.h"
#include "maintenance/reparos/UnitScripts.h"

#include "bank_slips/BolTexto.h"
#include "frame/config/Pastas.h"
#include "frame/db/Sql.h"
#include "frame/forms/Protegido.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Runs the stock ledger scripts on three products and compares the rewritten rows with figures
// worked out by hand. Each test writes its own ledger rows or receipts, starts the script by its
// button name or by a direct call, and reads back the ledger, stock, receipt items or product
// dates. The balance test also uses the fixture's temporary folder, where the script leaves its
// log. The cost test plugs in its own calculator, which is global state and is taken out again
// after the test.
class RazaoScriptsTeste : public Povoado<ScriptsPastaTeste>
{
protected:
    void Povoa() override
    {
        SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, situacao) VALUES (1, 'A', '00', 'A'), (2, 'B', '00', 'A'), "
                                   "(3, 'C', '00', 'A')"));
    }
    void TearDown() override
    {
        // A calculator left behind would serve the next test too, and may hold references to
        // locals of the test that set it.
        SetCustoPorCompra({});
        ScriptsPastaTeste::TearDown();
    }
    // The quantity is text because StrToCurr2 reads it, so a fraction is written with a comma, as
    // in "0,5". The defaults give a row of branch 1 without process or information.
    void razao(int chave, int produto, const char *data, const char *movto, const char *quant, int saldo, const char *processo = "",
               const char *info = "", int filial = 1)
    {
        SQL_Executa(QStringLiteral("INSERT INTO razaloja (chavepri, codigo, data, movto, quant, saldo, codfil, tipo, processo, info) "
                                   "VALUES (:k, :p, :d, :m, :q, :s, :f, 'L', :pr, :i)"),
                    {{QStringLiteral("k"), chave}, {QStringLiteral("p"), produto},
                     {QStringLiteral("d"), QDateTime::fromString(QString::fromLatin1(data), Qt::ISODate)},
                     {QStringLiteral("m"), QString::fromLatin1(movto)}, {QStringLiteral("q"), QVariant::fromValue(StrToCurr2(QString::fromLatin1(quant)))},
                     {QStringLiteral("s"), saldo}, {QStringLiteral("f"), filial}, {QStringLiteral("pr"), QString::fromLatin1(processo)},
                     {QStringLiteral("i"), QString::fromLatin1(info)}});
    }
    QString texto(const QString &sql) { return valor(sql).toString().trimmed(); }
    QStringList saldos(int produto)
    {
        TQuery q;
        // Rows of all branches are read in key order, so the list also shows whether another
        // branch's row was changed.
        SQL_Consulta(QStringLiteral("SELECT saldo FROM razaloja WHERE codigo = %1 ORDER BY chavepri").arg(produto), &q);
        QStringList r;
        for (; !q.Eof(); q.Next()) r << QString::number(q.Fields(0).AsCurrency().toInt());
        return r;
    }
};

}  // namespace

TEST_F(RazaoScriptsTeste, SaldosDaTabelaDeAbertura)
{
    // without the opening table the script ends with the failed read
    EXPECT_ANY_THROW(AcertaSaldoProdsaldo(1, pasta.filePath(QStringLiteral("log_acerto.txt"))));

    // The table is created only now, because the check above depends on its absence. Product 3
    // gets an opening balance but no ledger rows, and must not appear in the log.
    SQL_Executa(QStringLiteral("CREATE TABLE prodsaldo (codigo int, lj01 numeric(12,3))"));
    SQL_Executa(QStringLiteral("INSERT INTO prodsaldo (codigo, lj01) VALUES (1, 10), (2, 5), (3, 7)"));
    // 1: wrong from the first row; a count resets the walk to its own balance
    razao(1, 1, "2024-03-01T10:00:00", "CO", "2", 0);
    razao(2, 1, "2024-03-02T10:00:00", "VE", "-3", 0);
    razao(3, 1, "2024-03-03T10:00:00", "BL", "20", 20);
    // The expected walk for product 1 starts at 10: 10 + 2 = 12, then 12 - 3 = 9. The BL row
    // restarts it at 20, and 20 - 1 = 19.
    razao(4, 1, "2024-03-04T10:00:00", "VE", "-1", 0);
    razao(5, 1, "2024-03-04T11:00:00", "CO", "4", 0, "", "", 2);   // another branch: untouched
    // 2: the first row agrees with the opening balance: left alone though later rows are wrong
    razao(6, 2, "2024-03-01T10:00:00", "CO", "1", 6);
    // The opening 5 plus 1 gives the 6 already stored in the first row, so the script skips
    // product 2 and this 99 must survive.
    razao(7, 2, "2024-03-02T10:00:00", "VE", "-1", 99);
    // The stock starts with values that reveal a change: 0 must become the final balance of 19,
    // while 4 in branch 2 and 99 for product 2 must stay.
    SQL_Executa(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES (1, 1, 0, 0), (1, 2, 4, 0), (2, 1, 99, 0)"));

    mensagens.limpa();
    TFormScripts f;
    bool ok = false;
    ExecutaProtegido([&] { ok = f.Executa(QStringLiteral("btnAcertaProdsaldo")); });
    ASSERT_TRUE(ok) << mensagens.textos().join(u'|').toStdString();
    EXPECT_EQ(saldos(1), (QStringList{QStringLiteral("12"), QStringLiteral("9"), QStringLiteral("20"), QStringLiteral("19"),
                                      QStringLiteral("0")}));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT qtl FROM estqt WHERE codprod = 1 AND codfil = 1")), 19);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT qtl FROM estqt WHERE codprod = 1 AND codfil = 2")), 4);
    EXPECT_EQ(saldos(2), (QStringList{QStringLiteral("6"), QStringLiteral("99")}));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT qtl FROM estqt WHERE codprod = 2")), 99);
    QFile log(pasta.filePath(QStringLiteral("log_acerto.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // One line for each corrected product: its code, the opening balance and the final balance.
    EXPECT_EQ(LinhasDeArquivo(log.readAll()), QStringList{QStringLiteral("1|10|19")});
    EXPECT_TRUE(mensagens.textos().isEmpty()) << "no closing message";
}

TEST_F(RazaoScriptsTeste, InformacaoDasTransferenciasAntigas)
{
    // The last second of September 2017 is still old enough to be converted; row 4, one second
    // later, is not.
    razao(1, 1, "2017-09-30T23:59:59", "TR", "5", 0, "T1", "D1");
    razao(2, 2, "2017-09-01T10:00:00", "TR", "-5", 0, "T1", "D1");
    razao(3, 3, "2016-01-01T10:00:00", "TR", "0,5", 0, "T2", "D1");   // a half unit is no whole unit in
    razao(4, 1, "2017-10-01T00:00:00", "TR", "1", 0, "T3", "D1");     // from October 2017 on: kept
    razao(5, 1, "2016-01-01T10:00:00", "TR", "1", 0, "T2", "X1");     // another marker: kept
    razao(6, 1, "2016-01-01T10:00:00", "VE", "1", 0, "T2", "D1");     // another kind: kept
    // This is the second converted row of process T2. Rows 5 and 6 share the process but are not
    // converted, so they must not use up a number.
    razao(7, 2, "2016-02-01T10:00:00", "TR", "2", 0, "T2", "D1");

    TFormScripts f;
    bool ok = false;
    ExecutaProtegido([&] { ok = f.Executa(QStringLiteral("btnAcertoBaseDepositos")); });
    ASSERT_TRUE(ok);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Concluído."));
    QStringList infos;
    for (int k = 1; k <= 7; ++k) infos << texto(QStringLiteral("SELECT info FROM razaloja WHERE chavepri = %1").arg(k));
    // The number counts the converted rows within a process in key order: T1 gives 1 and 2 to rows
    // 1 and 2, although row 2 has the earlier date, and T2 gives 1 and 2 to rows 3 and 7. The
    // letter is B for at least one whole unit in and A otherwise, so -5 and 0,5 both give A.
    EXPECT_EQ(infos, (QStringList{QStringLiteral("000001B"), QStringLiteral("000002A"), QStringLiteral("000001A"), QStringLiteral("D1"),
                                  QStringLiteral("X1"), QStringLiteral("D1"), QStringLiteral("000002B")}));
    // the marker is gone: a second run touches nothing
    EXPECT_EQ(AcertaBaseDepositos(), 0);
}

TEST_F(RazaoScriptsTeste, HistoricoDeCustoPorLotesDeCompras)
{
    // No calculator is set yet, so even after a "Yes" the script can only report that the function
    // is unavailable.
    mensagens.respostas = {true};
    TFormScripts f;
    bool ok = false;
    ExecutaProtegido([&] { ok = f.Executa(QStringLiteral("BtnAjustaHistCusto")); });
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Função indisponível neste momento."));

    // 150 finalised receipts (two batches) and one open; receipt 7 holds product 1 twice without sequence
    for (int c = 1; c <= 151; ++c)
        SQL_Executa(QStringLiteral("INSERT INTO compra (codigo, posicao, dtentrada) VALUES (:c, :p, :d)"),
                    {{QStringLiteral("c"), c}, {QStringLiteral("p"), c == 151 ? QStringLiteral("A") : QStringLiteral("F")},
                     {QStringLiteral("d"), QDateTime(QDate(2024, 1, 1).addDays(c), QTime(8, 0))}});
    for (int c = 1; c <= 151; ++c)
        SQL_Executa(QStringLiteral("INSERT INTO icompra (codigo, codprod, seq, custo) VALUES (:c, 2, 1, 0), (:c, 3, 2, 0)"),
                    {{QStringLiteral("c"), c}});
    // Without a sequence the two rows cannot be told apart, so both must receive the cost of their
    // product in that receipt.
    SQL_Executa(QStringLiteral("INSERT INTO icompra (codigo, codprod, seq, custo) VALUES (7, 1, NULL, 0), (7, 1, NULL, 0)"));
    QList<QPair<int, int>> pedidos;
    SetCustoPorCompra([&](int produto, int compra) {
        pedidos << qMakePair(produto, compra);
        // The cost encodes its own arguments, so a value in the wrong row is noticed: receipt 120
        // with product 3 gives 1203, and receipt 7 with product 1 gives 71.
        return Currency(compra * 10 + produto);
    });
    QStringList progresso;
    AjustaHistoricoCusto([&](const QString &t, int p) { progresso << t + QStringLiteral(" ") + QString::number(p); });
    // One progress call per finalised receipt. The percentage is cut to a whole number: 1 of 150
    // is 0.67 and shows 0, and the last one shows 100.
    EXPECT_EQ(progresso.size(), 150);
    EXPECT_EQ(progresso.first(), QStringLiteral("Atualizando Histórico de Custos: 1 de 150. 0"));
    EXPECT_EQ(progresso.last(), QStringLiteral("Atualizando Histórico de Custos: 150 de 150. 100"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT custo FROM icompra WHERE codigo = 120 AND codprod = 3")), 1203);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM icompra WHERE codigo = 7 AND codprod = 1 AND custo = 71")), 2);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT custo FROM icompra WHERE codigo = 151 AND codprod = 2")), 0) << "an open receipt";
    // The calculator is asked once per item row: 150 receipts with two items make 300, plus the
    // two extra rows of receipt 7.
    EXPECT_EQ(pedidos.size(), 302);

    // a product the calculator cannot load ends the run; the receipts before stay done
    SQL_Executa(QStringLiteral("UPDATE icompra SET custo = 0"));
    // Receipt 3 stops at its first item, product 2, which is the code named in the message.
    SetCustoPorCompra([](int produto, int compra) -> Currency {
        if (compra == 3) Aviso(QStringLiteral("Registro de item código %1 não encontrado.").arg(produto));
        return Currency(1);
    });
    mensagens.respostas = {true};
    ok = true;
    ExecutaProtegido([&] { ok = f.Executa(QStringLiteral("BtnAjustaHistCusto")); });
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Registro de item código 2 não encontrado."));
    // Receipts 1 and 2 have two items each, which makes four rows. They stay written although the
    // run broke off at receipt 3, so the script must not undo the whole run on a failure.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM icompra WHERE custo = 1")), 4);
    // "No" to the question changes nothing
    mensagens.respostas = {false};
    ExecutaProtegido([&] { f.Executa(QStringLiteral("BtnAjustaHistCusto")); });
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM icompra WHERE custo = 1")), 4);
}

TEST_F(RazaoScriptsTeste, DatasDeUltimaVendaECompra)
{
    // Both dates start filled, so that a NULL afterwards shows the script cleared them and did not
    // merely skip the product.
    SQL_Executa(QStringLiteral("UPDATE estoque SET dtultve = :d, dtultco = :d"), {{QStringLiteral("d"), QDateTime(QDate(2020, 1, 1), QTime())}});
    razao(1, 1, "2024-03-01T10:00:00", "VE", "-1", 0);
    razao(2, 1, "2024-03-05T10:00:00", "VE", "-1", 0);
    // A purchase row in the ledger must not count for dtultco, which comes from the receipts:
    // product 1 has this row and still ends without a purchase date.
    razao(3, 1, "2024-04-01T10:00:00", "CO", "1", 0);
    // Receipt 2 is the later one but is open, so product 2 must get 10 February from receipt 1,
    // not 10 May.
    SQL_Executa(QStringLiteral("INSERT INTO compra (codigo, posicao, dtentrada) VALUES (1, 'F', '2024-02-10 08:00:00'), "
                               "(2, 'A', '2024-05-10 08:00:00')"));
    SQL_Executa(QStringLiteral("INSERT INTO icompra (codigo, codprod) VALUES (1, 2), (2, 2), (2, 1)"));
    TFormScripts f;
    bool ok = false;
    ExecutaProtegido([&] { ok = f.Executa(QStringLiteral("btnAtuDataUltCompraVe")); });
    ASSERT_TRUE(ok);
    // Of the two sales the later one wins, and its time of day is kept.
    EXPECT_EQ(valor(QStringLiteral("SELECT dtultve FROM estoque WHERE codigo = 1")).toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    EXPECT_TRUE(valor(QStringLiteral("SELECT dtultve FROM estoque WHERE codigo = 2")).isNull()) << "never sold";
    EXPECT_EQ(valor(QStringLiteral("SELECT dtultco FROM estoque WHERE codigo = 2")).toDateTime().date(), QDate(2024, 2, 10));
    EXPECT_TRUE(valor(QStringLiteral("SELECT dtultco FROM estoque WHERE codigo = 1")).isNull()) << "only an open receipt";
    EXPECT_TRUE(mensagens.textos().isEmpty());
}
