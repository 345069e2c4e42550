/*
 * Drives the confirmation of external orders, which wait in position X, and checks which
 * restriction texts an order collects, what the log file holds and which orders move on to
 * position A with their stock taken out. The rule tests go through Restricoes, which runs
 * GeraPedido on one order in check mode and cuts the texts out of the log, so they compare plain
 * strings. The batch tests call ConfirmaPedidosExternos, with true to check only and false to
 * confirm. The log file is shared by every run, so its state before a call matters. Opening the
 * log is replaced by a hook that only notes the path.
 */
#include "PedidosAtacadoTest.h"
#include "common/Povoado.h"

#include "sales/wholesale/PedidosExternos.h"

#include "stock/posting/Coletor.h"

#include <QDir>
#include <QFile>

namespace {

class PedidosExternosTest : public Povoado<PedidosAtacadoTest>
{
protected:
    void Povoa() override
    {
        Cliente(10);
        Produto(100);
        Saldo(100, Currency(50));
        // The path is kept instead of a viewer being started; an empty aberto means that no log
        // was opened. The lambda holds this, so TearDown has to take the hook away before the
        // fixture goes.
        SetAbreArquivoTexto([this](const QString &c) { aberto = c; });
    }
    void TearDown() override
    {
        SetAbreArquivoTexto({});
        PedidosAtacadoTest::TearDown();
    }
    // Writes an open receivable issued 60 days ago and 30 days overdue, with the whole value still
    // to be paid. The counter gives each call its own code.
    void Vencido(int cliente, Currency valor)
    {
        Exec(QStringLiteral("INSERT INTO receber (codigo, docto, parcela, resp, posicao, emissao, vencto, valor, valorab, codfil) "
                            "VALUES (:c, 'PE-000001', '01', :r, 'AB', :e, :v, :x, :x, 1)"),
             {{QStringLiteral("c"), ++receber}, {QStringLiteral("r"), cliente},
              {QStringLiteral("e"), QDateTime(QDate::currentDate().addDays(-60), QTime(0, 0))},
              {QStringLiteral("v"), QDateTime(QDate::currentDate().addDays(-30), QTime(0, 0))},
              {QStringLiteral("x"), QVariant::fromValue(valor)}});
    }
    QString Log()
    {
        QFile f(ArquivoRestricaoPedidos());
        if (!f.open(QIODevice::ReadOnly)) return QString();
        // Read as Latin-1, so that the accented texts in the file compare equal to the literals
        // here. A log that doesn't exist gives the same empty string as an empty one.
        return QString::fromLatin1(f.readAll());
    }
    // The restriction texts of one order, as the log line carries them.
    QString Restricoes(int codigo)
    {
        // The old log goes first: an order without restrictions would otherwise be given the texts
        // left by the call before.
        QFile::remove(ArquivoRestricaoPedidos());
        GeraPedido(codigo, true);
        const QString log = Log();
        // The marker has 13 characters, which is the offset added below, and it names customer 10,
        // so the helper works for that customer's orders only. No marker means no restriction,
        // returned as an empty string.
        const int i = log.indexOf(QStringLiteral("CLIENTE 10 - "));
        return i < 0 ? QString() : log.mid(i + 13).trimmed();
    }
    QString aberto;
    int receber = 0;
};

const QString kCabecalho = QStringLiteral("Pedidos Externos com restrição na Confirmação.\r\n"
                                          "==============================================\r\n\r\n");

} // namespace

TEST_F(PedidosExternosTest, RestrictionTextsComeInRuleOrderJoinedBySlashes)
{
    // The settings up to the order below make one order break eight rules at once, so that the
    // sequence of all the texts can be compared in a single string.
    Config(QStringLiteral("AtImpedirVndEstNeg"), QStringLiteral("TRUE"));
    Config(QStringLiteral("AtAtivarValorMinBOCC"), QStringLiteral("TRUE"));
    Config(QStringLiteral("AtAtivarValorMinCH"), QStringLiteral("TRUE"));
    Exec(QStringLiteral("UPDATE filiais SET valor_min_bo = 100, valor_min_ch = 100 WHERE codigo = 1"));
    Exec(QStringLiteral("UPDATE cliente SET limite = 0, posicao = 'B' WHERE codigo = 10"));
    Vencido(10, Currency(50));
    Plano(5, 1, false, false);
    // 80 units exceed the 50 in stock, and the total of 80 x 1 = 80 is under the minimum of 100
    // set for both payment kinds.
    const int pedido = PedidoExterno(10, {{100, Currency(80), Currency(1)}}, QStringLiteral("bo ch"), 5);
    EXPECT_EQ(Restricoes(pedido),
              QStringLiteral("Saldo em Estoque/Débito Vencido/Limite de Crédito do Cliente/Cliente Bloqueado/"
                             "Forma de Pagamento inválida (Carteira ou Boleto)/Forma de Pagamento inválida (Cheque)/"
                             "Valor abaixo do mínimo configurado para pedidos em Boleto./"
                             "Valor abaixo do mínimo configurado para pedidos em Cheque."));
    // without the stock rule the list starts with the next text, no "/"
    Config(QStringLiteral("AtImpedirVndEstNeg"), QStringLiteral("FALSE"));
    // The same order can be examined again because check mode leaves it external.
    EXPECT_TRUE(Restricoes(pedido).startsWith(QStringLiteral("Débito Vencido/Limite")));
    // The log may be read before or after the second Restricoes call in this expression; both runs
    // write the same text, so the result doesn't change. It also shows that GeraPedido alone
    // starts a new log with the heading.
    EXPECT_EQ(Log(), kCabecalho + QStringLiteral("Pedido n° 000001 - CLIENTE 10 - ") + Restricoes(pedido) + QStringLiteral("\r\n"));
}

TEST_F(PedidosExternosTest, CashOnlyOrdersSkipTheCreditLimitAndTermOrdersCheckItEvenAtZero)
{
    Exec(QStringLiteral("UPDATE cliente SET limite = 0 WHERE codigo = 10"));
    EXPECT_EQ(Restricoes(PedidoExterno(10, {{100, Currency(1), Currency(10)}}, QStringLiteral("dn"))), QString());
    // A limit of zero is a real limit, not the absence of one: 10 on term is already too much,
    // while the same 10 in cash passes.
    EXPECT_EQ(Restricoes(PedidoExterno(10, {{100, Currency(1), Currency(10)}}, QStringLiteral("cc"))),
              QStringLiteral("Limite de Crédito do Cliente"));
    // Overdue debt is a separate rule and stops a cash order too.
    Vencido(10, Currency(5));
    EXPECT_EQ(Restricoes(PedidoExterno(10, {{100, Currency(1), Currency(10)}}, QStringLiteral("dn"))),
              QStringLiteral("Débito Vencido"));
}

TEST_F(PedidosExternosTest, MinimumValuesCompareTheInstalmentExceptForCustomerCredit)
{
    for (const char *k : {"AtAtivarValorMinBOCC", "AtAtivarValorMinCT", "AtAtivarValorMinCr"})
        Config(QString::fromLatin1(k), QStringLiteral("TRUE"));
    // The BOCC switch covers both slip and "cc", each with its own minimum column; here it is the
    // one of "cc".
    Exec(QStringLiteral("UPDATE filiais SET valor_min_cc = 100, valor_min_ct = 100, valor_min_cr = 100 WHERE codigo = 1"));
    Plano(2, 2);
    struct Caso { const char *pagto; Currency valor; const char *esperado; };
    // Plan 2 has two instalments. 150 / 2 = 75 is under 100 and refused; 200 / 2 = 100 equals the
    // minimum and passes. For "cr" the whole value counts: 150 passes, 90 doesn't.
    const Caso casos[] = {
        {"cc", Currency(150), "Valor abaixo do mínimo configurado para pedidos em Carteira."},   // 75 each
        {"cc", Currency(200), ""},
        {"ct", Currency(150), "Valor abaixo do mínimo configurado para pedidos em Cartão."},
        {"cr", Currency(150), ""},                                                                // not divided
        {"cr", Currency(90), "Valor abaixo do mínimo configurado para pedidos em Crédito."},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Restricoes(PedidoExterno(10, {{100, Currency(1), c.valor}}, QLatin1String(c.pagto), 2)),
                  QString::fromUtf8(c.esperado)) << c.pagto << c.valor.toDecimalText(2).toStdString();
}

TEST_F(PedidosExternosTest, TheCheckRunWritesOnlyTheLogOfItsOwnRun)
{
    Exec(QStringLiteral("UPDATE cliente SET posicao = 'B' WHERE codigo = 10"));
    const int a = PedidoExterno(10, {{100, Currency(2), Currency(10)}});
    const int b = PedidoExterno(10, {{100, Currency(1), Currency(10)}});
    ConfirmaPedidosExternos({a, b}, true);
    // The repeated run must start the file anew: the heading and each order are expected once, not
    // twice.
    ConfirmaPedidosExternos({a, b}, true);
    EXPECT_EQ(aberto, ArquivoRestricaoPedidos());
    EXPECT_EQ(Log(), kCabecalho + QStringLiteral("Pedido n° 000001 - CLIENTE 10 - Cliente Bloqueado\r\n"
                                                 "Pedido n° 000002 - CLIENTE 10 - Cliente Bloqueado\r\n"));
    // Checking changes nothing: both orders remain external, no stock movement exists and each
    // still has its one item.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_pedido WHERE posicao = 'X'")), 2);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_pedidoi")), 2);
}

TEST_F(PedidosExternosTest, ConfirmationOpensCleanOrdersWithTheirStockAndLeavesRestrictedOnesExternal)
{
    Cliente(20);
    Exec(QStringLiteral("UPDATE cliente SET posicao = 'B' WHERE codigo = 20"));
    const int limpo = PedidoExterno(10, {{100, Currency(3), Currency(10)}});
    const int restrito = PedidoExterno(20, {{100, Currency(1), Currency(10)}});
    bool refrescou = false;
    mensagens.limpa();
    ConfirmaPedidosExternos({limpo, restrito}, false, [&] { refrescou = true; });
    EXPECT_TRUE(refrescou);
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM at_pedido WHERE codigo = :c"), {{QStringLiteral("c"), limpo}}), QStringLiteral("A"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM at_pedido WHERE codigo = :c"), {{QStringLiteral("c"), restrito}}), QStringLiteral("X"));
    // A sale is posted as a negative quantity, so 3 units sold give -3 and the balance goes from
    // 50 to 47.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT SUM(quant) FROM razaloja WHERE movto = 'VE' AND processo = :p"),
                    {{QStringLiteral("p"), QString::number(limpo)}}),
              Currency(-3));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT qtl FROM estqt WHERE codprod = 100")), Currency(47));
    EXPECT_EQ(aberto, ArquivoRestricaoPedidos());

    // a second run finds only the restricted one still external; clean now, it is confirmed
    Exec(QStringLiteral("UPDATE cliente SET posicao = 'L' WHERE codigo = 20"));
    // Emptied so that the path left by the first run isn't taken for a log opened by the second.
    aberto.clear();
    mensagens.limpa();
    ConfirmaPedidosExternos({limpo, restrito}, false);
    EXPECT_TRUE(aberto.isEmpty());
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Processo concluído com éxito."));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_pedido WHERE posicao = 'A'")), 2);
    // 47 - 1 = 46: the order already confirmed is in the list again, but its 3 units don't leave
    // the stock a second time.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT qtl FROM estqt WHERE codprod = 100")), Currency(46));

    EXPECT_EQ(Recusa([&] { ConfirmaPedidosExternos({}, false); }),
              QStringLiteral("Registro de Pedido de Venda Externo não encontrado."));
}

TEST_F(PedidosExternosTest, ALogThatCannotBeWrittenEndsTheRunInsteadOfReportingNoRestriction)
{
    Exec(QStringLiteral("UPDATE cliente SET posicao = 'B' WHERE codigo = 10"));
    const int a = PedidoExterno(10, {{100, Currency(1), Currency(10)}});
    QFile::remove(ArquivoRestricaoPedidos());
    // Opening a folder for writing fails, which stands for a log that can't be written. Any file
    // of that name has to be removed first, or the folder couldn't be created.
    ASSERT_TRUE(QDir().mkpath(ArquivoRestricaoPedidos()));   // a folder where the log goes
    mensagens.limpa();
    const QString recusa = Recusa([&] { ConfirmaPedidosExternos({a}, true); });
    // Removed before the checks, so that the path is free again for the other tests.
    QDir(ArquivoRestricaoPedidos()).removeRecursively();
    EXPECT_EQ(recusa, QStringLiteral("Não foi possível gravar o arquivo ") + ArquivoRestricaoPedidos() + u'.');
    EXPECT_TRUE(aberto.isEmpty());
    // The blocked order remains external, as after any check.
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM at_pedido WHERE codigo = :c"), {{QStringLiteral("c"), a}}), QStringLiteral("X"));
}
