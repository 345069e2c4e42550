// Cancelling a sale: every row it left behind is reversed, a second run
// changes nothing, and a failing stage leaves nothing written.
#include "VendaTest.h"
#include "common/Povoado.h"

#include "sales/documento/Cancelamento.h"

#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "stock/posting/AtuEstoque.h"
#include "stock/posting/Locais.h"

// Builds sale 100 of customer 3 with rows in every table the tests look at, and beside them rows
// that must survive, such as finished, foreign or already returned ones. The expected figures
// depend on these exact amounts, so changing a seed value means reworking the checks below.
class CancelamentoTest : public Povoado<VendaTest>
{
protected:
    void Povoa() override
    {
        Config(QStringLiteral("EST_QUANTLOC"), QStringLiteral("TRUE"));
        // The location setting has just changed and location 3 is about to be added, so cached
        // locations are dropped before the first posting.
        est_LimpaCacheLocais();
        Exec(QStringLiteral("INSERT INTO estloc (codigo, nome, codfil) VALUES (3, 'FUNDOS', 1)"));
        Produto(1);
        Produto(2);
        Cliente(3);
        const QDateTime d = QDateTime::currentDateTime();
        // The postings and the update of the ledger row are confirmed together, before the plain
        // inserts that follow.
        TransacaoSql t;
        // Ten of each product come in first, product 1 at "L" and product 2 at "03". The sale
        // lines below take from those same places, and the reversal must put the goods back there.
        est_AtuEstoque(1, QStringLiteral("CO"), QStringLiteral("1"), d, Currency(10), 0, 0, 0, Currency(1), {}, QStringLiteral("L"), 1, {});
        est_AtuEstoque(2, QStringLiteral("CO"), QStringLiteral("1"), d, Currency(10), 0, 0, 0, Currency(1), {}, QStringLiteral("03"), 1, {});
        // The returned key identifies the ledger row (chavepri). It is kept because the special
        // orders seeded at the end refer to this sale line.
        chave1 = est_AtuEstoque(1, QStringLiteral("VE"), QStringLiteral("100"), d, Currency(-3), 0, 0, 0, Currency(10), {}, QStringLiteral("L"), 1, {});
        est_AtuEstoque(2, QStringLiteral("VE"), QStringLiteral("100"), d, Currency(-2), 0, 0, 0, Currency(5), {}, QStringLiteral("03"), 1, {});
        const qint64 ret = est_AtuEstoque(1, QStringLiteral("VE"), QStringLiteral("100"), d, Currency(-1), 0, 0, 0, Currency(10), {}, QStringLiteral("L"), 1, {});
        // Marks the third sale line "RET", the mark that must exclude it from the reversal.
        // Product 1 has by now 10 - 3 - 1 = 6.
        Exec(QStringLiteral("UPDATE razaloja SET info = 'RET' WHERE chavepri = %1").arg(ret));
        t.Confirma();
        // codfil 1 and codoff 123 are what link the sale to credits whose processo reads
        // '01-000123'; the sale's own number, 100, does not appear there.
        Exec(QStringLiteral("INSERT INTO venda (codigo, codoff, resp, valor, codfil, flagvnd) VALUES (100, 123, 3, 60, 1, 'PE')"));
        Exec(QStringLiteral("INSERT INTO at_pedido (codigo, posicao) VALUES (100, 'F')"));
        Exec(QStringLiteral("INSERT INTO at_orcped (codigo, npedido, posicao) VALUES (5, 100, 'F'), (6, 100, 'A')"));
        // The "TC" line of -10 stands for the credit this sale generated. Process 101 belongs to
        // another sale and must keep its movement.
        Exec(QStringLiteral("INSERT INTO movpdv (processo, movto, especie, valor, ncaixa) VALUES "
                            "('100', 'VE', 'DN', 40, 1), ('100', 'VE', 'TC', -10, 1), ('101', 'VE', 'DN', 5, 1)"));
        // Credits 2 and 3 carry the same processo and differ only in value. The 10 matches the
        // "TC" line, so number 2 is to be cancelled and the 11 left alone.
        Exec(QStringLiteral("INSERT INTO credito (codigo, processo, resp, valor, valorab, posicao) VALUES "
                            "(1, 'X', 3, 15, 0, 'F'), (2, '01-000123', 3, 10, 10, 'AB'), (3, '01-000123', 3, 11, 11, 'AB')"));
        Exec(QStringLiteral("INSERT INTO creditopg (codigo, operacao, valor, posicao, dtstatus, coduser) VALUES (1, '100', 15, 'F', '2026-01-01', 1)"));
        // Receivables 12 and 112 belong to the sale itself. Numbers 200 and 20 have other
        // processes and are reached only through the card rows below.
        Exec(QStringLiteral("INSERT INTO receber (codigo, processo, posicao, valor, valorab) VALUES "
                            "(12, 100, 'AB', 30, 30), (112, 100, 'PG', 30, 0), (200, 999, 'AB', 50, 50), (20, 998, 'AB', 100, 100)"));
        Exec(QStringLiteral("INSERT INTO recbo (codrec, posicao, banco, nossonum, digitavel, barras, coduser, dtstatus) VALUES "
                            "(12, 'A', 1, '1', '1', '1', 1, '2026-01-01'), (20, 'A', 1, '2', '2', '2', 1, '2026-01-01')"));
        // Receivable 200 is named by two card rows of 30 and number 20 by one, so the reduction
        // has to be applied per row and not once per receivable.
        Exec(QStringLiteral("INSERT INTO icartao (nvenda, codreceber, valor, posicao) VALUES "
                            "(100, 200, 30, 'A'), (100, 200, 30, 'A'), (100, 20, 30, 'A')"));
        Exec(QStringLiteral("INSERT INTO venda_ent (nvenda, posicao, dtstatus, resp, endereco, bairro, referencia, coduser) "
                            "VALUES (100, 'A', '2026-01-01', 3, 'R', 'B', 'X', 1)"));
        // The deliveries carry no sale number: they point at this document, 50, whose nvenda leads
        // to sale 100.
        Exec(QStringLiteral("INSERT INTO davpre (codigo, codoff, emissao, dtstatus, resp, posicao, operacao, condicao, descacres, total, "
                            "coduser, codfil, nvenda) VALUES (50, 1, '2026-01-01', '2026-01-01', 3, 'F', 'DAV', 'V', 0, 0, 1, 1, 100)"));
        Exec(QStringLiteral("INSERT INTO entrega (codigo, davpre, posicao, data, resp, endereco, bairro, cidade, cep, dtstatus, coduser, codfil) "
                            "VALUES (60, 50, 'A', '2026-01-01', 3, 'R', 'B', 1, '1', '2026-01-01', 1, 1), "
                            "(61, 50, 'F', '2026-01-01', 3, 'R', 'B', 1, '1', '2026-01-01', 1, 1)"));
        Exec(QStringLiteral("INSERT INTO entrega_p (codigo, seq, romaneio, posicao, dtprogramado, qt, dtentrega, coduser) VALUES "
                            "(60, 1, 7, 'A', '2026-01-01', 1, '2026-01-01', 1), (61, 1, 7, 'A', '2026-01-01', 1, '2026-01-01', 1)"));
        Exec(QStringLiteral("INSERT INTO at_rneio (codigo, posicao, valor) VALUES (7, 'A', 0), (8, 'A', 100), (9, 'C', 60)"));
        // List 7 holds the two deliveries (type 'E') and list 8 holds the sale itself (type 'P'),
        // so items are found by type and number together. List 9 holds nothing from this sale.
        Exec(QStringLiteral("INSERT INTO at_rneioi (codigo, pedido, tipo) VALUES (7, 60, 'E'), (7, 61, 'E'), (8, 100, 'P')"));
        // Three orders have status 'P', with quantities 1 + 2 + 1 = 4, and are to be cancelled.
        // The fourth, 'F' with 5, must neither change nor move stock.
        Exec(QStringLiteral("INSERT INTO estencomenda (codigo, processo, razaloja, codprod, quant, status) VALUES "
                            "(1, 100, %1, 1, 1, 'P'), (2, 100, %1, 1, 2, 'P'), (3, 100, %1, 1, 1, 'P'), (4, 100, %1, 1, 5, 'F')")
                 .arg(chave1));
    }
    // Zero until Povoa has posted the first sale line.
    qint64 chave1 = 0;
    // Table and condition are pasted into the statement as they are, so they must be literals from
    // the tests.
    QString pos(const QString &tabela, const QString &where)
    {
        return Txt(QStringLiteral("SELECT posicao FROM %1 WHERE %2").arg(tabela, where));
    }
    // The check runs inside the same transaction, before it is confirmed. A failed ASSERT returns
    // only from this helper: t is then left unconfirmed while the calling test goes on.
    void cancela()
    {
        TransacaoSql t;
        CancelarVendaPedido(100, 9, QStringLiteral("DESISTIU"));
        ASSERT_TRUE(ChecarCancelamentoVenda(100));
        t.Confirma();
    }
};

TEST_F(CancelamentoTest, ReverteCadaRegistroNaOrdem)
{
    cancela();
    EXPECT_EQ(Txt(QStringLiteral("SELECT cancelado FROM venda WHERE codigo = 100")), QStringLiteral("S"));
    // The 9 passed to CancelarVendaPedido is expected in codsup here, and again in useratu for the
    // order and special-order rows.
    EXPECT_EQ(Int(QStringLiteral("SELECT codsup FROM venda WHERE codigo = 100")), 9);
    EXPECT_EQ(pos(QStringLiteral("at_pedido"), QStringLiteral("codigo = 100")), QStringLiteral("C"));
    EXPECT_EQ(pos(QStringLiteral("at_orcped"), QStringLiteral("codigo = 5")), QStringLiteral("C"));
    EXPECT_EQ(Int(QStringLiteral("SELECT useratu FROM at_orcped WHERE codigo = 5")), 9);
    EXPECT_EQ(pos(QStringLiteral("at_orcped"), QStringLiteral("codigo = 6")), QStringLiteral("A"));
    // Both cash lines stay in the table with movement 'V-' and the reason given, rather than being
    // deleted.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM movpdv WHERE processo = '100' AND movto = 'V-' AND motivo = 'DESISTIU'")), 2);
    EXPECT_EQ(Txt(QStringLiteral("SELECT movto FROM movpdv WHERE processo = '101'")), QStringLiteral("VE"));
    // the credit used is open again; its use reversed; the credit the sale generated ("TC") cancelled
    EXPECT_EQ(pos(QStringLiteral("credito"), QStringLiteral("codigo = 1")), QStringLiteral("AB"));
    // The open amount goes from 0 back to 15, the value recorded in creditopg for this sale.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valorab FROM credito WHERE codigo = 1")), Currency(15));
    EXPECT_EQ(pos(QStringLiteral("creditopg"), QStringLiteral("codigo = 1")), QStringLiteral("C"));
    EXPECT_EQ(pos(QStringLiteral("credito"), QStringLiteral("codigo = 2")), QStringLiteral("CA"));
    EXPECT_EQ(pos(QStringLiteral("credito"), QStringLiteral("codigo = 3")), QStringLiteral("AB"));
    // receivables and slips; the card administrator's receivables lowered per card row
    EXPECT_EQ(pos(QStringLiteral("receber"), QStringLiteral("codigo = 12")), QStringLiteral("CA"));
    // Number 112 was already paid and is cancelled all the same.
    EXPECT_EQ(pos(QStringLiteral("receber"), QStringLiteral("codigo = 112")), QStringLiteral("CA"));
    EXPECT_EQ(pos(QStringLiteral("recbo"), QStringLiteral("codrec = 12")), QStringLiteral("C"));
    EXPECT_EQ(pos(QStringLiteral("recbo"), QStringLiteral("codrec = 20")), QStringLiteral("A"));
    // Two rows of 30 against 50 take valor to 50 - 30 - 30 = -10, while the open amount stops at
    // 0. With nothing open the receivable is cancelled; number 20 keeps 100 - 30 = 70 and stays
    // open.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valorab FROM receber WHERE codigo = 200")), Currency(0));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valor FROM receber WHERE codigo = 200")), Currency(-10));
    EXPECT_EQ(pos(QStringLiteral("receber"), QStringLiteral("codigo = 200")), QStringLiteral("CA"));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valorab FROM receber WHERE codigo = 20")), Currency(70));
    EXPECT_EQ(pos(QStringLiteral("receber"), QStringLiteral("codigo = 20")), QStringLiteral("AB"));
    // The card rows record user 1, not the 9 passed to the call.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM icartao WHERE posicao = 'C' AND coduser = 1")), 3);
    // stock: the two live lines come back to where they left (store, location 03); the "RET" one stays
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'VE-' AND processo = '100'")), 2);
    // The reversal has the opposite sign of the sale line: -2 becomes 2, which brings product 2
    // back to its original 10.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT quant FROM razaloja WHERE movto = 'VE-' AND codigo = 2")), Currency(2));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT SUM(qtl) FROM estqt WHERE codprod = 1")), Currency(5));   // 10 - 3 - 1 sold, 3 back, 4 of special orders off
    EXPECT_EQ(Moeda(QStringLiteral("SELECT SUM(qtd) FROM estqt WHERE codprod = 2")), Currency(10));
    // One stock row for each special order with status 'P'; together they take off the 4 counted
    // in the total for product 1.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'EN-'")), 3);
    // deliveries, schedules, load lists
    EXPECT_EQ(pos(QStringLiteral("venda_ent"), QStringLiteral("nvenda = 100")), QStringLiteral("C"));
    EXPECT_EQ(pos(QStringLiteral("entrega"), QStringLiteral("codigo = 60")), QStringLiteral("C"));
    EXPECT_EQ(pos(QStringLiteral("entrega"), QStringLiteral("codigo = 61")), QStringLiteral("F"));
    EXPECT_EQ(pos(QStringLiteral("entrega_p"), QStringLiteral("codigo = 60")), QStringLiteral("C"));
    // The cancelled schedule is detached from its load list, and only its item leaves list 7. The
    // finished delivery 61 keeps its own, so one item remains.
    EXPECT_EQ(Int(QStringLiteral("SELECT romaneio FROM entrega_p WHERE codigo = 60")), 0);
    EXPECT_EQ(pos(QStringLiteral("entrega_p"), QStringLiteral("codigo = 61")), QStringLiteral("A"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_rneioi WHERE codigo = 7")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM estencomenda WHERE status = 'C' AND useratu = 9")), 3);
    EXPECT_EQ(Txt(QStringLiteral("SELECT status FROM estencomenda WHERE codigo = 4")), QStringLiteral("F"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_rneioi WHERE codigo = 8")), 0);
    // The list loses the value of the sale: 100 - 60 = 40.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valor FROM at_rneio WHERE codigo = 8")), Currency(40));
    // The sale has three lines, but the one marked "RET" is not counted.
    EXPECT_TRUE(LogCancelamentoVenda().contains(QStringLiteral("Estornando estoque de 2 itens.")));

    // a second run changes nothing
    const int linhas = Int(QStringLiteral("SELECT COUNT(*) FROM razaloja"));
    cancela();
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja")), linhas);
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valorab FROM credito WHERE codigo = 1")), Currency(15));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valor FROM at_rneio WHERE codigo = 8")), Currency(40));
    EXPECT_EQ(LogCancelamentoVenda().last(), QStringLiteral("A venda se encontra cancelada . . . abortado"));
}

TEST_F(CancelamentoTest, FalhaNumaEtapaDesfazTudoEDizQual)
{
    // the last special order names a product that does not exist: its posting fails
    Exec(QStringLiteral("UPDATE estencomenda SET codprod = 99 WHERE codigo = 3"));
    {
        // The inner block matters: t goes out of scope without being confirmed before the checks
        // below read the tables.
        TransacaoSql t;
        EXPECT_ANY_THROW(CancelarVendaPedido(100, 9, QString()));
    }
    // The text names the stage that failed, so it changes with the order in which the cancellation
    // runs its stages.
    EXPECT_EQ(mensagens.textos().last(), QStringLiteral("Não foi possível processar a transação do cancelamento da venda.\n"
                                                        "Processo:  Cancelamento de Encomenda - Efetivação ."));
    // The column was never filled, and Txt gives an empty text for it.
    EXPECT_TRUE(Txt(QStringLiteral("SELECT cancelado FROM venda WHERE codigo = 100")).isEmpty());
    EXPECT_EQ(pos(QStringLiteral("at_pedido"), QStringLiteral("codigo = 100")), QStringLiteral("F"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'VE-'")), 0);
    EXPECT_EQ(pos(QStringLiteral("receber"), QStringLiteral("codigo = 12")), QStringLiteral("AB"));
}

// With no order and nothing else attached, the cancellation does not throw, yet the check answers
// false. The absence of an exception is therefore not enough to confirm the transaction, which is
// why cancela() asks as well.
TEST_F(CancelamentoTest, VendaDeVarejoSemPedido)
{
    Exec(QStringLiteral("INSERT INTO venda (codigo, codoff, resp, valor, codfil) VALUES (300, 1, 3, 5, 1)"));
    TransacaoSql t;
    EXPECT_NO_THROW(CancelarVendaPedido(300, 0, QString()));
    EXPECT_FALSE(ChecarCancelamentoVenda(300));
    EXPECT_EQ(LogCancelamentoVenda().last(), QStringLiteral("Venda cancelada não encontrada."));
}
