// What the campaign and special-order screens read through the floor: the
// active salespeople, a product's name and unit, a batch's store balance in
// the branch and a DAV's open deliveries.
#include "AnaliseTest.h"

#include "sales/documento/CampanhasVendas.h"
#include "sales/documento/Encomendas.h"

#include <gtest/gtest.h>

class LeiturasCampanhaTest : public AnaliseTest
{
};

TEST_F(LeiturasCampanhaTest, VendedoresAtivosEProduto)
{
    Funario(6, QStringLiteral("BIA"));
    Funario(5, QStringLiteral("ANA"));
    Funario(7, QStringLiteral("CAIO"));
    Funario(8, QStringLiteral("DORA"));
    // the flag is text on both engines: "1" inactive, "0" or none active
    SQL_Executa(QStringLiteral("UPDATE at_funario SET inativo = '1' WHERE codigo = 7"));
    SQL_Executa(QStringLiteral("UPDATE at_funario SET inativo = '0' WHERE codigo = 8"));
    TQuery q;
    VendedoresAtivosCampanha(q);
    QStringList nomes;
    for (q.First(); !q.Eof(); q.Next()) nomes << q.Fields(1).AsString().trimmed();
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("ANA"), QStringLiteral("BIA"), QStringLiteral("DORA")}));

    Produto(1, QStringLiteral("ARROZ"));
    QString nome, un;
    ASSERT_TRUE(ProdutoDaCampanha(1, nome, un));
    EXPECT_EQ(nome, QStringLiteral("ARROZ"));
    EXPECT_FALSE(un.isEmpty());
    nome = QStringLiteral("ANTES");
    EXPECT_FALSE(ProdutoDaCampanha(99, nome, un));
    EXPECT_EQ(nome, QStringLiteral("ANTES"));
}

TEST_F(LeiturasCampanhaTest, SaldoDoLoteEEntregasAbertasDoDav)
{
    Produto(1, QStringLiteral("ARROZ"));
    Lote(4, 1, QDate(2027, 1, 1));
    Lote(8, 1, QDate(2027, 6, 1));
    Saldo(1, Currency(7), 4, Currency(3));  // the warehouse does not count
    Saldo(1, Currency(9), 8);               // another batch
    EXPECT_EQ(ve_SaldoDoLote(1, 4, 1), Currency(7));
    EXPECT_EQ(ve_SaldoDoLote(1, 4, 2), Currency(0));  // another branch
    EXPECT_EQ(ve_SaldoDoLote(1, 6, 1), Currency(0));

    for (const auto &[codigo, dav, posicao] : {std::tuple{11, 50, "B"}, {10, 50, "B"}, {12, 50, "E"}, {13, 51, "B"}})
        SQL_Executa(QStringLiteral("INSERT INTO entrega (codigo, davpre, posicao, data, resp, fone, endereco, bairro, cidade, cep, "
                                   "dtstatus, coduser, codfil) VALUES (:c, :d, :p, '2026-05-04 10:30', 3, '4733330000', 'RUA A', "
                                   "'CENTRO', 1, '89.200-000', '2026-05-04', 1, 1)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("d"), dav}, {QStringLiteral("p"), QString::fromLatin1(posicao)}});
    TQuery q;
    ve_EntregasAbertasDoDav(50, q);
    QList<int> codigos;
    for (q.First(); !q.Eof(); q.Next()) codigos << q.FieldByName(QStringLiteral("codigo")).AsInteger();
    EXPECT_EQ(codigos, (QList<int>{10, 11}));
}
