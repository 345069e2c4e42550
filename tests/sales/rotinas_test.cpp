// The sales side's stored routines: open orders, commissions, quotation
// prices and the DAV items with the size/colour name.
#include "VendaTest.h"
#include "common/Povoado.h"

#include "sales/documento/RotinasVendas.h"

#include "frame/db/Sql.h"
#include "frame/db/StoredProc.h"

// Gives the routine tests their shared customer and a short way to open a stored routine by name.
class RotinasTest : public Povoado<VendaTest>
{
protected:
    void Povoa() override
    {
        // The routines are looked up by name, so they must be registered before a test opens one.
        RegistraRotinasVendas();
        Cliente(3);
    }
    // The dataset returned belongs to sp. Opening another routine on the same sp replaces its
    // rows, so results have to be read before the next call.
    TDataSet &abre(tStoredProc &sp, const QString &nome, const QVariantList &params)
    {
        sp.SetProcedureName(nome);
        sp.SetParams(params);
        sp.Open();
        return sp.DataSet();
    }
};

// A customer without orders still gets one row, with a count of 0 and a null sum, so callers must
// allow for the null. Of the three orders added, the one in position F is left out: 10 + 5 = 15.
TEST_F(RotinasTest, PedidosAbertosDoCliente)
{
    tStoredProc sp;
    AbrirPedidosAbertosCliente(3, sp);
    ASSERT_EQ(sp.DataSet().RecordCount(), 1);
    EXPECT_EQ(sp.FieldByName(QStringLiteral("nreg")).AsInteger(), 0);
    EXPECT_TRUE(sp.FieldByName(QStringLiteral("nvalor")).IsNull());
    Exec(QStringLiteral("INSERT INTO venda (codigo, resp, valor, flagvnd) VALUES (1, 3, 10, 'PE'), (2, 3, 5, 'PE'), (3, 3, 7, 'PE')"));
    Exec(QStringLiteral("INSERT INTO at_pedido (codigo, posicao) VALUES (1, 'A'), (2, 'A'), (3, 'F')"));
    AbrirPedidosAbertosCliente(3, sp);
    EXPECT_EQ(sp.FieldByName(QStringLiteral("nreg")).AsInteger(), 2);
    EXPECT_EQ(sp.FieldByName(QStringLiteral("nvalor")).AsCurrency(), Currency(15));
}

TEST_F(RotinasTest, VendasEItensComissionados)
{
    Exec(QStringLiteral("INSERT INTO at_funario (codigo, nome, fator1, fator2) VALUES (5, 'ANA', 2, 3), (6, 'BIA', 1, 1)"));
    // Each row differs in one way that matters to the filter. Sales 1, 2 and 3 are expected; sale
    // 4 is cancelled and sale 5 has an order of type B.
    Exec(QStringLiteral("INSERT INTO venda (codigo, codoff, data, resp, valor, descacres, flagvnd, condicao, cancelado) VALUES "
                        "(1, 41, '2026-03-05 10:00:00', 3, 91, -9, 'PE', '1', NULL), "
                        "(2, 42, '2026-03-05 10:00:00', 3, 50, 0, 'PE', '2', NULL), "
                        "(3, 43, '2026-03-05 10:00:00', 3, 50, 0, 'CF', '1', NULL), "
                        "(4, 44, '2026-03-05 10:00:00', 3, 50, 0, 'PE', '1', 'S'), "
                        "(5, 45, '2026-03-05 10:00:00', 3, 50, 0, 'PE', '1', NULL)"));
    Exec(QStringLiteral("INSERT INTO at_pedido (codigo, funario, posicao, tipo) VALUES "
                        "(1, 5, 'F', NULL), (2, 6, 'F', 'F'), (3, 5, 'A', NULL), (4, 5, 'F', NULL), (5, 5, 'F', 'B')"));
    tStoredProc sp;
    // The last parameter is the salesperson, and 0 brings everyone. With 6 just sale 2 is left.
    TDataSet &v = abre(sp, QStringLiteral("usp_ComissVendas"),
                       {QDateTime(QDate(2026, 3, 1), QTime(0, 0)), QDateTime(QDate(2026, 3, 31), QTime(23, 59)), 0});
    QList<int> pks;
    for (v.First(); !v.Eof(); v.Next()) pks << v.FieldByName(QStringLiteral("pk")).AsInteger();
    // Sorted here because the check is about which sales come back and not their order.
    std::sort(pks.begin(), pks.end());
    EXPECT_EQ(pks, (QList<int>{1, 2, 3}));
    abre(sp, QStringLiteral("usp_ComissVendas"),
         {QDateTime(QDate(2026, 3, 1), QTime(0, 0)), QDateTime(QDate(2026, 3, 31), QTime(23, 59)), 6});
    EXPECT_EQ(sp.DataSet().RecordCount(), 1);

    Produto(1);
    Produto(2);
    Exec(QStringLiteral("UPDATE estoque SET comissionado = '1', comissao = 4 WHERE codigo = 1"));
    // Of the three lines of sale 1 one is expected: the second is marked RET and the third is of a
    // product that earns no commission.
    Exec(QStringLiteral("INSERT INTO razaloja (codigo, movto, processo, quant, unitario, descacres, info, codfil) VALUES "
                        "(1, 'VE', '1', -2, 25, 0, NULL, 1), (1, 'VE', '1', -1, 50, 0, 'RET', 1), (2, 'VE', '1', -1, 50, 0, NULL, 1)"));
    TDataSet &i = abre(sp, QStringLiteral("usp_ComissCarregaVnd"), {1});
    ASSERT_EQ(i.RecordCount(), 1);
    EXPECT_EQ(i.FieldByName(QStringLiteral("coo")).AsInteger(), 41);
    // The default rate comes from fator1 of the salesperson, 2 for employee 5, while the item's
    // rate is the product's own 4.
    EXPECT_EQ(i.FieldByName(QStringLiteral("txdef")).AsCurrency(), Currency(2));
    EXPECT_EQ(i.FieldByName(QStringLiteral("txitem")).AsCurrency(), Currency(4));
    // 50 x 91 / 100, whole values of the money columns divided as real numbers
    EXPECT_EQ(i.FieldByName(QStringLiteral("vlitem")).AsCurrency(), *Currency::fromDecimalText(u"45.5"));

    // sales of another period paid in this one, once each, by salesperson
    Exec(QStringLiteral("INSERT INTO venda (codigo, codoff, data, resp, valor, descacres, flagvnd, condicao) VALUES "
                        "(6, 46, '2026-02-10 10:00:00', 3, 80, 0, 'PE', '2'), (7, 47, '2026-02-11 10:00:00', 3, 80, 0, 'PE', '2')"));
    Exec(QStringLiteral("INSERT INTO at_pedido (codigo, funario, posicao) VALUES (6, 5, 'F'), (7, 6, 'F')"));
    // Sale 6 is paid in two instalments, both within March, and must appear once. Sale 7 is paid
    // on 1 April, outside the period, and sale 1 is itself dated in March, so neither is returned.
    Exec(QStringLiteral("INSERT INTO receber (codigo, docto, parcela, resp, posicao, processo) VALUES "
                        "(101, '46', '1', 3, 'PG', 6), (102, '46', '2', 3, 'PG', 6), (103, '1', '1', 3, 'PG', 1), "
                        "(104, '47', '1', 3, 'PG', 7)"));
    Exec(QStringLiteral("INSERT INTO recebido (codigo, dtquitado, valor) VALUES (101, '2026-03-10 00:00:00', 40), "
                        "(102, '2026-03-12 00:00:00', 40), (103, '2026-03-10 00:00:00', 91), (104, '2026-04-01 00:00:00', 80)"));
    TDataSet &pagas = abre(sp, QStringLiteral("usp_ComissVendasRec"),
                           {QDateTime(QDate(2026, 3, 1), QTime(0, 0)), QDateTime(QDate(2026, 3, 31), QTime(23, 59)), 0});
    ASSERT_EQ(pagas.RecordCount(), 1);
    EXPECT_EQ(pagas.FieldByName(QStringLiteral("processo")).AsInteger(), 6);
    // Salesperson 6 has only sale 7 here, so the same period gives no rows.
    abre(sp, QStringLiteral("usp_ComissVendasRec"),
         {QDateTime(QDate(2026, 3, 1), QTime(0, 0)), QDateTime(QDate(2026, 3, 31), QTime(23, 59)), 6});
    EXPECT_EQ(sp.DataSet().RecordCount(), 0);
}

// The prices of one product in one quotation come lowest first, so the first row is the winner:
// 8.75 from supplier 11. The price of 1 belongs to product 8 and must not win.
TEST_F(RotinasTest, PrecoGanhadorDaCotacao)
{
    Exec(QStringLiteral("INSERT INTO cotpreco (codigo, codprod, fornec, preco) VALUES (1, 7, 10, 9.5), (1, 7, 11, 8.75), (1, 8, 12, 1)"));
    tStoredProc sp;
    TDataSet &p = abre(sp, QStringLiteral("usp_CotChecaPrecoGanhador"), {1, 7});
    ASSERT_EQ(p.RecordCount(), 2);
    EXPECT_EQ(p.FieldByName(QStringLiteral("fornec")).AsInteger(), 11);
}

TEST_F(RotinasTest, ItensDoDavComGradeECor)
{
    // With this setting on, the name gets a size and colour suffix even when the product has
    // neither, which leaves the bare [/].
    Config(QStringLiteral("Est_GradeCor"), QStringLiteral("TRUE"));
    Produto(1, QStringLiteral("CAMISA"));
    Exec(QStringLiteral("INSERT INTO davpre_i (codigo, seq, codprod, posicao, quant, unitario, descacres) VALUES (9, 1, 1, 'F', 1, 10, 0)"));
    tStoredProc sp;
    TDataSet &d = abre(sp, QStringLiteral("usp_CarregaItensDavPre"), {9, 1});
    ASSERT_EQ(d.RecordCount(), 1);
    EXPECT_EQ(d.FieldByName(QStringLiteral("nome")).AsString().trimmed(), QStringLiteral("CAMISA[/]"));
}

// The point-of-sale look-ups and the quotations holding a product.
TEST_F(RotinasTest, ConsultasDoPontoDeVendaEDaCotacao)
{
    // Receipt number 15 exists on two printers, so the number alone is not enough and the printer
    // code picks the row.
    Exec(QStringLiteral("INSERT INTO fc_ecfops (coo, ecfcod, codvnd) VALUES (15, 2, 7), (15, 3, 8)"));
    // The first two rows differ just in the seal. The third fails on the movement type and the
    // fourth on control number and cash register.
    Exec(QStringLiteral("INSERT INTO movpdv (processo, movto, controle, valor, data, ncaixa, coduser, assinatura_off) VALUES "
                        "('1', 'VE', 40, 12.5, '2026-03-05 10:00:00', 2, 1, NULL), "
                        "('2', 'VE', 40, 12.5, '2026-03-05 10:00:00', 2, 1, 'ASSINADO'), "
                        "('3', 'SU', 40, 12.5, '2026-03-05 10:00:00', 2, 1, ''), "
                        "('4', 'VE', 41, 12.5, '2026-03-05 10:00:00', 1, 1, '')"));
    Exec(QStringLiteral("INSERT INTO venda (codigo, codoff, data, resp, valor, condicao) VALUES "
                        "(20, 500, '2026-03-05 00:00:00', 3, 30, '1'), (21, 500, '2026-03-06 00:00:00', 3, 40, '1')"));
    Exec(QStringLiteral("INSERT INTO cotitens (codigo, codprod) VALUES (1, 7), (2, 7), (3, 8)"));
    tStoredProc sp;
    EXPECT_EQ(abre(sp, QStringLiteral("usp_ExpCheckCupom"), {15, 3}).RecordCount(), 1);
    const QDateTime dia(QDate(2026, 3, 5), QTime(10, 0));
    // an off-line movement's seal, or none
    TDataSet &m = abre(sp, QStringLiteral("usp_SincCheckMovto"), {40, 12.5, QStringLiteral("V%"), dia, 2, 1, QStringLiteral("OUTRO")});
    ASSERT_EQ(m.RecordCount(), 1);
    EXPECT_EQ(m.FieldByName(QStringLiteral("processo")).AsString().trimmed(), QStringLiteral("1"));
    EXPECT_EQ(abre(sp, QStringLiteral("usp_SincCheckMovto"), {40, 12.5, QStringLiteral("V%"), dia, 2, 1, QStringLiteral("ASSINADO")})
                  .RecordCount(),
              2);
    // Both sales share the number 500 and the customer, so the date decides.
    TDataSet &v = abre(sp, QStringLiteral("usp_OffAchaVenda"), {500, 3, QDateTime(QDate(2026, 3, 6), QTime(0, 0))});
    ASSERT_EQ(v.RecordCount(), 1);
    EXPECT_EQ(v.FieldByName(QStringLiteral("codigo")).AsInteger(), 21);
    // Four movements on two registers give one row per register, in ascending order, although
    // register 2 was inserted first.
    TDataSet &cx = abre(sp, QStringLiteral("usp_ExibirNCaixa"), {});
    ASSERT_EQ(cx.RecordCount(), 2);
    EXPECT_EQ(cx.FieldByName(QStringLiteral("ncaixa")).AsInteger(), 1);
    EXPECT_EQ(abre(sp, QStringLiteral("usp_CotChecaProdutoDisponivel"), {7}).RecordCount(), 2);
}
