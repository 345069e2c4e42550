// The sell-out files of the outside data firm, byte by byte.
#include "TrocasTest.h"
#include "common/Povoado.h"

#include "logistics/trocas/SellOutAccera.h"

#include "frame/messages/Mensagens.h"

namespace {

// Fixture with one small data set in which most rows are there either to be exported or to be kept
// out, so the tests can compare whole files instead of searching in them. The codes tie the tables
// together: changing one row here usually changes several expected texts and the totals of the
// summary.
class SellOutTest : public Povoado<TrocasTest>
{
protected:
    void Povoa() override
    {
        Config(QStringLiteral("AccCnpjFabricante"), QStringLiteral("11222333000181"));
        Config(QStringLiteral("AccRazaoFabricante"), QStringLiteral("GUABI SA"));
        Exec(QStringLiteral("DELETE FROM filiais"));
        Exec(QStringLiteral("INSERT INTO cidades (codigo, nome, uf) VALUES (1, 'CURITIBA', 'PR')"));
        // Branch 2 is active but not listed in AccFiliais, so it must stay out; branch 4 is
        // inactive but listed, so it goes out with status I. Its NULL state, city, district and
        // postal code must become empty fields, and punctuation is dropped: '80.010-000' is sent
        // as 80010000.
        Exec(QStringLiteral("INSERT INTO filiais (codigo, nome, cnpj, estado, cidade, bairro, cep, inativo) VALUES "
                            "(1, 'LOJA 1', '12.345.678/0001-99', 'PR', 1, 'CENTRO', '80.010-000', '0'), "
                            "(2, 'LOJA 2', '12.345.678/0002-70', 'PR', 1, 'CENTRO', NULL, '0'), "
                            "(4, 'CD 4', '12.345.678/0004-31', NULL, NULL, NULL, NULL, '1')"));
        Exec(QStringLiteral("INSERT INTO cliente (codigo, nome, tpcad) VALUES (2093, 'GUABI', 'F'), (55, 'OUTRA', 'F')"));
        Exec(QStringLiteral("INSERT INTO grupo (codigo, nome) VALUES (1, 'PET')"));
        Exec(QStringLiteral("INSERT INTO subgrupo (codigo, nome, grupo) VALUES (1, 'RACOES', 1), (9, 'BRINDES', 1)"));
        // Product 100 is the regular case: its factor 1.5 is sent in thousandths, as 1500. Product
        // 200 sits in subgroup 9 and product 300 belongs to maker 55, so neither may appear.
        // Product 400 has no barcode: it gets no product line, yet its sales go out under its own
        // code.
        Exec(QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, situacao, un, fatorc, subgrupo, fabric, cadastro) VALUES "
                            "(100, 'RACAO CAES', '00', 'A', 'SC', 1.5, 1, 2093, :c), (200, 'BRINDE', '00', 'A', 'UN', 1, 9, 2093, :c), "
                            "(300, 'OUTRA MARCA', '00', 'A', 'UN', 1, 1, 55, :c), (400, 'PETISCO', '00', 'A', 'UN', 1, 1, 2093, :c)"),
             {{QStringLiteral("c"), QDateTime(QDate(2026, 1, 10), QTime(0, 0))}});
        // Of the four codes of product 100 just the two with 13 digits reach the files; 'F123' and
        // '123456' are dropped. Two usable codes double its product, stock and sales lines.
        Exec(QStringLiteral("INSERT INTO estcod (codigo, ean) VALUES (100, '7891000100103'), (100, '7891000100110'), (100, 'F123'), "
                            "(100, '123456'), (200, '7891000200100'), (300, '7891000300100')"));
        // The balance is the sum of both quantity columns: -3 + 1 = -2 for branch 1, sent as 0,
        // and 2.5 + 0 for branch 4, sent as 2500. The rows of branch 2 and product 200 would show
        // up as extra lines if a filter were lost.
        Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, grade, cor, qtl, qtd) VALUES (100, 1, 0, 0, -3, 1), "
                            "(100, 4, 0, 0, 2.5, 0), (100, 2, 0, 0, 9, 0), (200, 1, 0, 0, 5, 0)"));
        Exec(QStringLiteral("INSERT INTO at_funario (codigo, nome) VALUES (7, 'ANA'), (8, NULL)"));
        // Customer 10 carries a line feed in the name, which would break its record in two.
        // Customer 11 has position B, sent as I, and no salesperson, sent as N/D. Customer 12 is
        // of type F and must not be listed.
        Exec(QStringLiteral("INSERT INTO cliente (codigo, nome, cpfcgc, cep, tpcad, posicao, at_funario, municipio, cadastro) VALUES "
                            "(10, :n10, '11.222.333/0001-81', '80.010-000', 'C', 'L', 7, 1, :c), "
                            "(11, 'JOAO', '123.456.789-09', NULL, 'C', 'B', NULL, NULL, :c), "
                            "(12, 'FORNECEDOR', NULL, NULL, 'F', 'L', NULL, NULL, :c)"),
             {{QStringLiteral("n10"), QStringLiteral("MERCADO\nCENTRAL")}, {QStringLiteral("c"), QDateTime(QDate(2025, 5, 2), QTime(0, 0))}});
        // One moment for the sales and the ledger rows, inside the March 2026 period of the first
        // test and far from the January 2020 period of the second.
        const QDateTime dia(QDate(2026, 3, 10), QTime(10, 0));
        Exec(QStringLiteral("INSERT INTO venda (codigo, data, resp, valor, cancelado) VALUES (5001, :d, 10, 24, NULL), "
                            "(5002, :d, 10, 10, NULL), (5003, :d, 10, 10, 'S'), (5004, :d, 10, 10, NULL)"),
             {{QStringLiteral("d"), dia}});
        // The order has the code of its sale and decides the letter of the line: type F goes out
        // as V, type B as B. Order 5003 is also of type F but goes out as C, its sale being
        // cancelled and its ledger movement VE-. Order 5004 belongs to the salesperson without a
        // name.
        Exec(QStringLiteral("INSERT INTO at_pedido (codigo, funario, tipo) VALUES (5001, 7, 'F'), (5002, 7, 'B'), (5003, 7, 'F'), "
                            "(5004, 8, 'F')"));
        // The return points to customer 11, whose own record names no salesperson; the 7 - ANA
        // expected in its line can therefore come just from this row.
        Exec(QStringLiteral("INSERT INTO devoluc (codigo, resp, funario) VALUES (7001, 11, 7)"));
        // Purchase 1 is the one expected: 1500.5 is sent in cents as 150050, and its quantity
        // 12500 is 10 + 2.5 from the two CE ledger rows with the same reference, in thousandths.
        // Purchase 2 fails by branch and purchase 3 by supplier.
        Exec(QStringLiteral("INSERT INTO compra (codigo, fornec, codfil, refcia, valortot, dtstatus, dtentrada) VALUES "
                            "(1, 2093, 1, 'NF 123456', 1500.5, :s, :e), (2, 2093, 2, 'NF 9', 10, :s, :e), (3, 55, 1, 'NF 8', 10, :s, :e)"),
             {{QStringLiteral("s"), QDateTime(QDate(2025, 3, 1), QTime(0, 0))}, {QStringLiteral("e"), QDateTime(QDate(2025, 3, 2), QTime(0, 0))}});
        // Amounts are kept as text and converted when bound, so no binary fraction enters the test
        // data. A null info stands for a NULL column.
        struct Razao { int prod; const char *movto, *proc; const char *quant, *unit, *desc; const char *info; int fil; };
        // Sale 5001 of product 100 shows the arithmetic: 2 x 10 - 1 = 19, sent as quantity 2000
        // and value 1900. Had the RET row or the one of branch 2 been added, both figures would be
        // higher.
        const Razao linhas[] = {
            {100, "VE", "5001", "-2", "10", "-1", nullptr, 1},   {400, "VE", "5001", "-1", "5", "0", nullptr, 1},
            {100, "VE", "5001", "-1", "10", "0", "RET", 1},      {100, "VE", "5002", "-1", "10", "0", nullptr, 1},
            {100, "VE-", "5003", "1", "10", "0", nullptr, 1},    {400, "DV", "7001", "1", "5", "0", nullptr, 1},
            {200, "VE", "5001", "-1", "10", "0", nullptr, 1},    {100, "VE", "5004", "-1", "10", "0", nullptr, 1},
            {100, "VE", "5001", "-1", "10", "0", nullptr, 2},    {100, "CE", "NF 123456", "10", "1", "0", nullptr, 1},
            {400, "CE", "NF 123456", "2.5", "1", "0", nullptr, 1},
        };
        int chave = 0;
        // Keys run from 1 in the order of the table above. The missing info is bound as a null of
        // string type, so the column receives NULL and not an empty text.
        for (const Razao &r : linhas)
            Exec(QStringLiteral("INSERT INTO razaloja (chavepri, codigo, movto, processo, quant, unitario, descacres, info, codfil, data) "
                                "VALUES (:k, :c, :m, :p, :q, :u, :d, :i, :f, :dt)"),
                 {{QStringLiteral("k"), ++chave}, {QStringLiteral("c"), r.prod}, {QStringLiteral("m"), QString::fromLatin1(r.movto)},
                  {QStringLiteral("p"), QString::fromLatin1(r.proc)}, {QStringLiteral("q"), M(r.quant)}, {QStringLiteral("u"), M(r.unit)},
                  {QStringLiteral("d"), M(r.desc)},
                  {QStringLiteral("i"), r.info ? QVariant(QString::fromLatin1(r.info)) : QVariant(QMetaType(QMetaType::QString))},
                  {QStringLiteral("f"), r.fil}, {QStringLiteral("dt"), dia}});
        Config(QStringLiteral("AccFiliais"), QStringLiteral("1,4"));
        // The session is in branch 1, and the header lines are expected to carry that branch's
        // CNPJ.
        SessaoAtual().codFilial = 1;
    }
    QString arquivo(const QString &nome) const { return LeTexto(PastaAccera() + nome); }
};

} // namespace

TEST_F(SellOutTest, SeisArquivosEOResumo)
{
    ExportacaoAccera e;
    QStringList passos;
    // Joins the two parts of a progress message as one text, so a step can be looked up whole; a
    // step without detail is kept as it came.
    e.status = [&passos](const QString &t, const QString &d) { passos << (d.isEmpty() ? t : t + QStringLiteral(" . . . ") + d); };
    e.Executa(QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(e.Pasta(), Pastas().online + QStringLiteral("/AcceraGuabi/"));

    // two qualifying barcodes: two product lines; the excluded subgroup and
    // another maker's products stay out
    EXPECT_EQ(arquivo(QStringLiteral("ACC_CADPROD_20260331.txt")),
              QStringLiteral("H;12345678000199;20260331\r\n"
                             "V;11222333000181;GUABI SA;100;RACAO CAES;1;RACOES;;;;;E;7891000100103;CAIXA;SC;1500;A;20260110\r\n"
                             "V;11222333000181;GUABI SA;100;RACAO CAES;1;RACOES;;;;;E;7891000100110;CAIXA;SC;1500;A;20260110\r\n"
                             "E\r\n"));
    EXPECT_EQ(arquivo(QStringLiteral("ACC_CADSITE_20260331.txt")),
              QStringLiteral("H;12345678000199;20260331\r\nV;12345678000199;LOJA 1;PR;CURITIBA;CENTRO;80010000;A\r\n"
                             "V;12345678000431;CD 4;;;;;I\r\nE\r\n"));
    // a negative balance goes as "0"; one line per barcode
    EXPECT_EQ(arquivo(QStringLiteral("ACC_POSESTQ_20260331.txt")),
              QStringLiteral("H;12345678000199;20260331;20260331\r\n"
                             "V;12345678000199;11222333000181;7891000100103;;;0;H;20260331\r\n"
                             "V;12345678000199;11222333000181;7891000100110;;;0;H;20260331\r\n"
                             "V;12345678000431;11222333000181;7891000100103;;;2500;H;20260331\r\n"
                             "V;12345678000431;11222333000181;7891000100110;;;2500;H;20260331\r\nE\r\n"));
    // sales per document and barcode, bonus, cancellation and return per
    // ledger line; a return's customer and salesperson are the return's; a
    // salesperson without a name, the "RET" line and branch 2 stay out
    const QString v = QStringLiteral("V;12345678000199;11222333000181;");
    // Common end of the lines of customer 10. The 2 goes with a 14-digit CNPJ; the return line,
    // whose customer has an 11-digit CPF, has a 1 in that place.
    const QString mercado = QStringLiteral(";;2;11222333000181;MERCADO CENTRAL;80010000;;7 - ANA;\r\n");
    EXPECT_EQ(arquivo(QStringLiteral("ACC_SELLOUT_20260331.txt")),
              QStringLiteral("H;12345678000199;20260301;20260331\r\n") +
                  v + QStringLiteral("7891000100103;;;2000;1900;BRL;5001;20260310;V") + mercado +
                  v + QStringLiteral("7891000100110;;;2000;1900;BRL;5001;20260310;V") + mercado +
                  v + QStringLiteral("400;;;1000;500;BRL;5001;20260310;V") + mercado +
                  v + QStringLiteral("7891000100103;;;1000;1000;BRL;5002;20260310;B") + mercado +
                  v + QStringLiteral("7891000100110;;;1000;1000;BRL;5002;20260310;B") + mercado +
                  v + QStringLiteral("7891000100103;;;1000;1000;BRL;5003;20260310;C") + mercado +
                  v + QStringLiteral("7891000100110;;;1000;1000;BRL;5003;20260310;C") + mercado +
                  v + QStringLiteral("400;;;1000;500;BRL;7001;20260310;DV;;1;12345678909;JOAO;;;7 - ANA;\r\n") +
                  QStringLiteral("E\r\n"));
    const QString igual(46, u'=');
    // The summary adds up the lines of the sales file, so a product with two barcodes counts
    // twice: sales 19 + 19 + 5 = 43, bonus 20, cancellations 20, returns 5, and 43 + 20 - 20 - 5 =
    // 38. The 8 operations are its eight V lines.
    EXPECT_EQ(arquivo(QStringLiteral("RESULTADO_20260331.txt")),
              QStringLiteral("Geradas 8 operações.\r\n") + igual + QStringLiteral("\r\n(=)Total Geral: 38,00\r\n") + igual +
                  QStringLiteral("\r\n(+) Bonificações totais: 20,00\r\n(-) Devoluções totais: 5,00\r\n"
                                 "(-) Cancelamentos totais: 20,00\r\n(+) Vendas totais: 43,00\r\n"));
    EXPECT_EQ(e.ArquivoResumo(), PastaAccera() + QStringLiteral("RESULTADO_20260331.txt"));
    // a line feed in the name is a blank: one line per customer
    EXPECT_EQ(arquivo(QStringLiteral("ACC_PDVS_20260331.txt")),
              QStringLiteral("H;12345678000199;20260331\r\n"
                             "V;11222333000181;MERCADO CENTRAL;;BRA;;PR;CURITIBA;;;;;7 - ANA;20250502;80010000;;A\r\n"
                             "V;12345678909;JOAO;;BRA;;;;;;;;N/D;20250502;;;I\r\nE\r\n"));
    // purchases whatever their date, from the fourth character of the reference
    EXPECT_EQ(arquivo(QStringLiteral("ACC_NFS_20260331.txt")),
              QStringLiteral("H;12345678000199;20260301;20260331\r\nV;12345678000199;123456;E;150050;12500;20250301;20250302\r\nE\r\n"));
    EXPECT_EQ(passos.first(), QStringLiteral("Verificando pastas de exportação"));
    EXPECT_TRUE(passos.contains(QStringLiteral("Geradas 8 operações . . . OK")));
    EXPECT_TRUE(passos.contains(QStringLiteral("(=) Total Geral: 38,00 . . . .")));
    EXPECT_EQ(passos.last(), QStringLiteral("Finalizado com sucesso!"));
}

TEST_F(SellOutTest, PeriodoSemVendasEDatasInvalidas)
{
    ExportacaoAccera e;
    e.Executa(QDate(2020, 1, 1), QDate(2020, 1, 31));
    // With nothing to report the file is still written, with its header and its closing E, and the
    // summary shows zeros.
    EXPECT_EQ(arquivo(QStringLiteral("ACC_SELLOUT_20200131.txt")), QStringLiteral("H;12345678000199;20200101;20200131\r\nE\r\n"));
    EXPECT_TRUE(arquivo(QStringLiteral("RESULTADO_20200131.txt")).contains(QStringLiteral("(=)Total Geral: 0,00\r\n")));
    EXPECT_TRUE(arquivo(QStringLiteral("RESULTADO_20200131.txt")).startsWith(QStringLiteral("Geradas 0 oper")));

    // The dates are one day apart in the wrong order, the smallest case that must be refused. The
    // stop arrives as EAbort and its text is read from the recorded messages.
    EXPECT_THROW(e.Executa(QDate(2026, 3, 2), QDate(2026, 3, 1)), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Data inicial não pode ser maior que final."));
    // The list is separated by commas, so a semicolon makes it invalid. The dates of the next call
    // are in order, which leaves the setting as the cause of the stop.
    Config(QStringLiteral("AccFiliais"), QStringLiteral("1;4"));
    EXPECT_THROW(e.Executa(QDate(2026, 3, 1), QDate(2026, 3, 2)), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Valor inválido na configuração AccFiliais: '1;4'."));
}
