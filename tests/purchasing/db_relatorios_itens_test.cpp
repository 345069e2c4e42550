// The purchase reports: cost history, items received and the deposit file,
// the pricing list, the quotation comparison and the winners with the order
// they give.
#include "common/BancoCompletoTest.h"
#include "common/LinhasConsulta.h"
#include "common/Povoado.h"

#include "purchasing/documento/PedidosCompra.h"
#include "purchasing/documento/RelatoriosItensCompra.h"

#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"

#include <QFile>
#include <QMap>

namespace {

using P = ParametroSql;

// Fixture for the purchase report queries. The base supplies the database and Povoa seeds the
// products, the partners and one branch; each test then adds its own notes through compra and
// item, since a note needs both a header and lines before a report can show it.
class RelatoriosItensTeste : public Povoado<BancoCompletoTest>
{
protected:
    // The figures are chosen so that sources can be told apart: cost 10 and sale 15 give a real
    // margin of 50 %, while the stored lucro is 40. Product 2 weighs nothing, for the freight
    // shared by weight. Partner 41 has the CNPJ of branch 2, which is what makes its notes count
    // as coming from a branch.
    void Povoa() override
    {
        for (int p = 1; p <= 4; ++p)
            exec(QStringLiteral("INSERT INTO estoque (codigo, nome, un, situacao, custo, custoant, venda, lucro, pesob) "
                                "VALUES (:c, :n, 'UN', 'A', 10, 10, 15, 40, :w)"),
                 {P{"c", p}, P{"n", QStringLiteral("PRODUTO %1").arg(p)}, P{"w", p == 2 ? 0 : 1}});
        exec(QStringLiteral("INSERT INTO cliente (codigo, nome, cpfcgc) VALUES (40, 'FORNECEDOR', '61.585.865/0001-51')"));
        exec(QStringLiteral("INSERT INTO cliente (codigo, nome, cpfcgc) VALUES (41, 'FILIAL 2', '11.222.333/0002-62')"));
        exec(QStringLiteral("INSERT INTO filiais (codigo, nome, cnpj) VALUES (2, 'FILIAL 2', '11.222.333/0002-62')"));
    }
    void exec(const QString &sql, const ParametrosSql &p = {}) { SQL_Executa(sql, p); }
    // One date fills emissao, dtentrada and dtstatus, so these tests do not tell which of the
    // three a report filters on. The reference is 1000 + codigo, so note 1 appears as 1001.
    void compra(int codigo, const char *emissao, const char *posicao = "F", int fornec = 40, int codfil = 1,
                Currency valor = Currency(100), Currency frete = Currency(), const char *rateio = "V")
    {
        exec(QStringLiteral("INSERT INTO compra (codigo, refcia, emissao, dtentrada, dtstatus, posicao, fornec, codfil, valor, fretec, "
                            "outroscustos, ratfretec) VALUES (:c, :r, :e, :e, :e, :p, :f, :fil, :v, :fr, 0, :rt)"),
             {P{"c", codigo}, P{"r", QString::number(1000 + codigo)}, P{"e", QString::fromLatin1(emissao)},
              P{"p", QString::fromLatin1(posicao)}, P{"f", fornec}, P{"fil", codfil}, P{"v", QVariant::fromValue(valor)},
              P{"fr", QVariant::fromValue(frete)}, P{"rt", QString::fromLatin1(rateio)}});
    }
    // Units received are quant x fator. Taxes, discount, insurance and the line's own freight are
    // all zero, so any extra cost a report shows comes from the note's header. seq is fixed at 1:
    // lines of one note differ by product only.
    void item(int compra, int prod, Currency quant, Currency unitario, Currency custo, int cfop = 5102, Currency fator = Currency(1))
    {
        exec(QStringLiteral("INSERT INTO icompra (codigo, seq, codprod, quant, fator, unitario, custo, cfop, desconto, seguro, frete, "
                            "vipi, basest, aliqst, outros) VALUES (:c, 1, :p, :q, :f, :u, :k, :cf, 0, 0, 0, 0, 0, 0, 0)"),
             {P{"c", compra}, P{"p", prod}, P{"q", QVariant::fromValue(quant)}, P{"f", QVariant::fromValue(fator)},
              P{"u", QVariant::fromValue(unitario)}, P{"k", QVariant::fromValue(custo)}, P{"cf", cfop}});
    }
    using Linhas = QList<QMap<QString, QVariant>>;
    // Runs the query with the parameters it was built with, and gives each row as a map that the
    // tests read by upper-case column name.
    static Linhas abre(const ConsultaGestor &c) { return LinhasDaConsulta(c.sql, c.params); }
    // Brings a column to Currency so that amounts compare exactly. Its raw value counts
    // ten-thousandths: fromRaw(5000) is 0,50.
    static Currency n(const QVariant &v) { return Currency::fromVariant(v); }
};

}  // namespace

TEST_F(RelatoriosItensTeste, HistoricoDeCusto)
{
    // The dates do not follow the codes, so the expected order 2, 3, 1 can only come from sorting
    // by date, newest first.
    compra(1, "2024-01-10 00:00:00");
    compra(2, "2024-03-05 00:00:00");
    compra(3, "2024-02-07 00:00:00", "F", 40, 2);
    compra(4, "2024-03-20 00:00:00", "A");  // still open
    item(1, 1, Currency(10), Currency(5), Currency(5));
    item(2, 1, Currency(2), Currency(6), Currency(6), 5102, Currency(12));  // 24 units
    item(3, 1, Currency(), Currency(7), Currency(7));                       // no quantity: undivided
    item(4, 1, Currency(1), Currency(1), Currency(1));
    // A null date sets no lower limit, and false asks for all the purchases rather than the latest
    // of each branch. Note 4 is the newest but is open, so three remain.
    QList<tLinhaHistoricoCusto> h = HistoricoCusto(1, QDate(), false);
    ASSERT_EQ(h.size(), 3);
    EXPECT_EQ(h[0].codigo, 2);
    EXPECT_EQ(h[1].codigo, 3);
    EXPECT_EQ(h[2].codigo, 1);
    EXPECT_EQ(h[0].quantF, Currency(24));
    EXPECT_EQ(h[0].precoi, Currency::fromRaw(5000));  // 12,00 over 24 units
    // The total uses the converted quantity: 24 units x 6 = 144.
    EXPECT_EQ(h[0].valor, Currency(144));
    EXPECT_EQ(h[1].precoi, Currency());                // 0 x 7 undivided
    EXPECT_EQ(h[1].fornecedor.left(13), QStringLiteral("40.FORNECEDOR"));

    // The latest per branch; March only.
    h = HistoricoCusto(1, QDate(), true);
    // Branch 1 has notes 1 and 2 and keeps the later one; branch 2 has only note 3.
    ASSERT_EQ(h.size(), 2);
    EXPECT_EQ(h[0].codigo, 2);
    EXPECT_EQ(h[1].codigo, 3);
    h = HistoricoCusto(1, QDate(2024, 3, 1), false);
    ASSERT_EQ(h.size(), 1);
    EXPECT_EQ(h[0].codigo, 2);
    // Sales are stored as negative quantities and reported as positive ones. The April row must
    // stay out of March's total, yet it is the one that gives the last sale date.
    exec(QStringLiteral("INSERT INTO razaloja (codigo, data, movto, processo, quant, codfil) VALUES "
                        "(1, '2024-03-09 10:00:00', 'VE', '1', -4, 1), (1, '2024-04-01 10:00:00', 'VE', '2', -9, 1)"));
    EXPECT_EQ(QuantidadeVendidaNoMes(1, QDate(2024, 3, 1)), Currency(4));
    EXPECT_EQ(UltimaVenda(1).date(), QDate(2024, 4, 1));

    // Freight shared by weight on a product without weight goes with the
    // value-shared costs: 10 of freight, the item is half the note.
    compra(5, "2024-05-01 00:00:00", "F", 40, 1, Currency(100), Currency(10), "P");
    item(5, 2, Currency(10), Currency(5), Currency(5));
    h = HistoricoCusto(2, QDate(), false);
    ASSERT_EQ(h.size(), 1);
    EXPECT_EQ(h[0].outros, Currency::fromRaw(5000));  // 5,00 over 10 units
}

TEST_F(RelatoriosItensTeste, ItensRecebidosOrigemCfopEArquivo)
{
    // Product 1 has two codes. The report must show the numeric one and still give a single row
    // for the product.
    exec(QStringLiteral("INSERT INTO estcod (codigo, ean) VALUES (1, '7891000100103'), (1, 'F999')"));
    compra(1, "2024-03-05 00:00:00");
    compra(2, "2024-03-06 00:00:00", "F", 41);
    item(1, 1, Currency(3), Currency(5), Currency(5));
    // This line must not appear: with CFOP 5923 it is left out, so the three lines entered give
    // two rows.
    item(1, 2, Currency(2), Currency(5), Currency(5), 5923);
    item(2, 3, Currency(4), Currency(5), Currency(5));
    ParametrosItensRecebidos p;
    p.inicio = QDate(2024, 3, 1);
    p.fim = QDate(2024, 3, 31);
    Linhas l = abre(SqlItensRecebidos(p));
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0]["EAN"].toString(), QStringLiteral("7891000100103"));
    // 3 units x the product's cost of 10. The note's own cost of 5 would have given 15.
    EXPECT_EQ(n(l[0]["CUSTOTOT"]), Currency(30));
    // Worked out from the prices, (15 - 10) / 10 = 50 %, and not read from the stored 40.
    EXPECT_EQ(n(l[0]["LUCROATU"]), Currency(50));
    // Only note 2 stays, because its supplier's CNPJ is that of a registered branch.
    p.origem = OrigemItensRecebidos::Filial;
    l = abre(SqlItensRecebidos(p));
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0]["CODPROD"].toInt(), 3);
    p.origem = OrigemItensRecebidos::Fornecedor;
    p.grupo = AgrupamentoItensRecebidos::Fornecedor;
    l = abre(SqlItensRecebidos(p));
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0]["CODPROD"].toInt(), 1);
    EXPECT_EQ(l[0]["FORNECNOME"].toString().trimmed(), QStringLiteral("FORNECEDOR"));
    // a supplier without CPF/CNPJ counts as outside
    exec(QStringLiteral("INSERT INTO cliente (codigo, nome) VALUES (42, 'SEM DOCUMENTO')"));
    compra(3, "2024-03-07 00:00:00", "F", 42);
    item(3, 2, Currency(1), Currency(5), Currency(5));
    l = abre(SqlItensRecebidos(p));
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[1]["FORNECNOME"].toString().trimmed(), QStringLiteral("SEM DOCUMENTO"));

    // Without a folder nothing is written and the returned name is empty.
    EXPECT_EQ(GravaArquivoDeposito(QString(), {{1, Currency(3), Currency(5)}}), QString());
    const QString arq = GravaArquivoDeposito(pasta(), {{3, Currency::fromRaw(25000), Currency::fromRaw(51000)}});
    QFile f(arq);
    // Opened without the Text flag, so the CRLF line ends are compared byte by byte on any
    // platform.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("CODIGO;QUANT;CUSTO\r\n3;2,5;5,1\r\n"));
}

TEST_F(RelatoriosItensTeste, ListagemDePrecificacao)
{
    // With no sale price the margin must come out as zero, not as (0 - 10) / 10 = -100 %.
    exec(QStringLiteral("UPDATE estoque SET venda = 0 WHERE codigo = 2"));
    compra(1, "2024-03-05 00:00:00");
    item(1, 1, Currency(1), Currency(5), Currency(5));
    item(1, 2, Currency(1), Currency(5), Currency(5));
    ParametrosRelatPrecific p;
    p.inicio = QDate(2024, 3, 1);
    p.fim = QDate(2024, 3, 31);
    p.codfil = 1;
    Linhas l = abre(SqlRelatPrecific(p));
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(n(l[0]["LUCROATU"]), Currency(50));
    // The suggested price applies the stored margin to the cost: 10 + 40 % = 14.
    EXPECT_EQ(n(l[0]["SUJESTAO"]), Currency(14));
    EXPECT_EQ(n(l[1]["LUCROATU"]), Currency());
    EXPECT_EQ(l[0]["FORNECEDOR"].toString(), QStringLiteral("1001 | FORNECEDOR"));
    // Neither line counts as priced yet, so asking for the priced ones empties the list.
    p.precificados = true;
    EXPECT_TRUE(abre(SqlRelatPrecific(p)).isEmpty());
}

TEST_F(RelatoriosItensTeste, ComparativoEGanhadores)
{
    // Product 4 has no winner in quotation 1 and is the only item of quotation 2, so it tests both
    // the missing price and the match between the two.
    exec(QStringLiteral("INSERT INTO cotitens (codigo, codprod, qt, fganhador, pganhador) VALUES "
                        "(1, 1, 5, 40, 2.5), (1, 2, 3, 40, 4), (1, 3, 1, 40, 1), (1, 4, 9, NULL, NULL), (2, 4, 1, 41, 7)"));
    Linhas l = abre(SqlComparativoCotacoes(1, 2));
    ASSERT_EQ(l.size(), 4);
    // The missing winning price reads as zero, and the row is kept.
    EXPECT_EQ(n(l[3]["PRECO1"]), Currency());
    EXPECT_EQ(n(l[3]["PRECO2"]), Currency(7));

    // The largest store and deposit balances come from different branches, 6 from the first and 1
    // from the second. Adding up all the balances would give 8 instead of 7.
    exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES (1, 1, 6, -2), (1, 2, 3, 1)"));
    // Two references for one product: joined carelessly, they would double its row or its sales.
    exec(QStringLiteral("INSERT INTO estrota (cotacao, codprod, refcia, quant) VALUES (1, 1, 'A', 2), (1, 1, 'B', 3)"));
    exec(QStringLiteral("INSERT INTO razaloja (codigo, data, movto, processo, quant, codfil) VALUES "
                        "(1, '2024-03-09 10:00:00', 'VE', '1', -4, 1)"));
    ParametrosGanhadores g;
    g.cotacao = 1;
    g.inicio = QDate(2024, 3, 1);
    g.fim = QDate(2024, 3, 31);
    l = abre(SqlGanhadores(g));
    ASSERT_EQ(l.size(), 3);  // the item without a winner is left out
    EXPECT_EQ(l[0]["CODPROD"].toInt(), 1);
    EXPECT_EQ(n(l[0]["ESTOQUE"]), Currency(7));  // largest store 6 + largest deposit 1
    EXPECT_EQ(n(l[0]["QTVENDA"]), Currency(4));  // once, whatever the references
    EXPECT_EQ(l[0]["FORNECEDOR"].toString(), QStringLiteral("40.FORNECEDOR"));

    // The pending list is shared state that outlives the call, so it is emptied before use and
    // again afterwards to keep other tests independent.
    ItensPedidoPendentes().clear();
    EXPECT_EQ(ItensPedidoDosGanhadores(1, 40), 3);
    ASSERT_EQ(ItensPedidoPendentes().size(), 3);
    // The order takes the winning price 2,5 as its cost and the quoted quantity 5 as its quantity.
    EXPECT_EQ(ItensPedidoPendentes()[0].Custo, Currency::fromRaw(25000));
    EXPECT_EQ(ItensPedidoPendentes()[0].Quant, Currency(5));
    ItensPedidoPendentes().clear();
    // Code 0 means that no supplier was chosen, and it is refused with a message.
    EXPECT_EQ(Recusa([] { ItensPedidoDosGanhadores(1, 0); }), QStringLiteral("Favor selecionar o Fornecedor."));
}
