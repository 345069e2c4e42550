// The files written for the sales-force application, byte by byte, and the
// customers and visit results read back from it.
#include "TrocasTest.h"
#include "common/Povoado.h"

#include "logistics/trocas/ArquivosAfv.h"

#include "frame/config/Config.h"
#include "frame/messages/Mensagens.h"

namespace {

// Fills a small sales-force database and checks both directions of the exchange against it. For
// the way out, a test calls an AFV_Gera routine with pastaSaida and compares the whole text that
// arquivo reads back. For the way in, it writes a file under SyncAFV in the temporary folder, runs
// an AFV_Importa routine and queries the tables. Settings changed through Config steer several
// routines and stay in force for the rest of the test, so the order of the steps inside a test
// matters.
class ArquivosAfvTest : public Povoado<TrocasTest>
{
protected:
    // Most tables hold rows that must reach a file next to rows that one rule keeps out. Changing
    // a row here therefore changes the expected text of several tests at once.
    void Povoa() override
    {
        // The new database already has its branch 1, and the insert below brings its own row with
        // that code.
        Exec(QStringLiteral("DELETE FROM filiais"));
        // Branches 1 and 2 are the ones exported: 3 is inactive and 4 has expafv '0'. The minimums
        // of branch 1 come out in pagamento_parcela.txt as 50 and 30,5.
        Exec(QStringLiteral("INSERT INTO filiais (codigo, nome, fantasia, cnpj, inativo, expafv, valor_min_bo, valor_min_ch, valor_min_ct) "
                            "VALUES (1, 'LOJA CENTRO', 'CENTRO', '12.345.678/0001-99', '0', '1', 50, 30.5, 0), "
                            "(2, 'DEPOSITO', 'DEP', '12.345.678/0002-70', '0', '1', NULL, NULL, NULL), "
                            "(3, 'FECHADA', 'FECH', '12.345.678/0003-50', '1', '1', NULL, NULL, NULL), "
                            "(4, 'SEM AFV', 'OUTRA', '12.345.678/0004-31', '0', '0', NULL, NULL, NULL)"));
        // SANTOS has no customer and must be missing from cidade.txt. The accented name is bound
        // as a parameter and proves the conversion to a single Windows-1252 byte.
        Exec(QStringLiteral("INSERT INTO cidades (codigo, nome, uf) VALUES (1, :sp, 'SP'), (2, 'CURITIBA', 'PR'), (3, 'SANTOS', 'SP')"),
             {{QStringLiteral("sp"), QStringLiteral("SÃO PAULO")}});
        Exec(QStringLiteral("INSERT INTO at_funario (codigo, nome, supafv, expafv) VALUES (7, 'ANA', '0', '1'), (8, 'BETO', '1', '1'), "
                            "(9, 'CAIO', '0', '0')"));
        // Customers 10, 12 and 999999 all belong to salesperson 7, yet just 10 may reach his file:
        // 12 has tpcad 'F' and 999999 is left out although its tpcad is 'C'. Customer 10 has
        // posicao 'B', which turns its limit of 500 into 0 on export, and its name carries the
        // separator and a line break on purpose.
        Exec(QStringLiteral("INSERT INTO cliente (codigo, nome, fantasia, cpfcgc, inscestrg, endereco, complem, bairro, numero, cep, "
                            "municipio, fone1, email, site, contato, limite, posicao, codcliafv, tpcad, at_funario, segto) VALUES "
                            "(10, :n10, 'BOM PRECO', '11.222.333/0001-81', '123', 'RUA A', 'FUNDOS', 'CENTRO', 12, '01.001-000', 1, "
                            "'1133334444', 'a@b.com', 'WWW.BOM.COM.BR', 'JOSE', 500, 'B', 55, 'C', 7, 2), "
                            "(11, 'PADARIA', 'PAO', '123.456.789-09', NULL, 'RUA B', NULL, 'VILA', NULL, '80.010-000', 2, NULL, NULL, "
                            "NULL, NULL, 300, 'L', NULL, 'C', 8, 0), "
                            "(12, 'FORNECEDOR', 'FORN', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 2, NULL, NULL, NULL, NULL, 0, 'L', "
                            "NULL, 'F', 7, NULL), "
                            "(999999, 'CONSUMIDOR', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, "
                            "'L', NULL, 'C', 7, NULL)"),
             {{QStringLiteral("n10"), QStringLiteral("MERCADO;BOM\r\nPRECO")}});
        // A '1' shuts a means of payment out, while '0' and NULL leave it open. Segment 2 has bo
        // and ct at '1', so it loses 1 (BOLETO) and 5 (CARTAO) and keeps 2, 3 and 4; segment 3,
        // with NULL throughout, keeps the five.
        Exec(QStringLiteral("INSERT INTO clisegto (codigo, nome, bo, cc, ch, ct) VALUES (2, 'VAREJO', '1', '0', NULL, '1'), "
                            "(3, 'ATACADO', NULL, NULL, NULL, NULL)"));
        // Plan 3 has inativarafv '1' and stays out of tabela.txt. The NULL minimum of plan 1 is
        // written as 0.
        Exec(QStringLiteral("INSERT INTO at_planove (codigo, nome, descacresi, nparcelas, afvvalormin, inativarafv) VALUES "
                            "(1, 'A VISTA', 0, 1, NULL, '0'), (2, '30/60', -2.5, 2, 150, '0'), (3, 'OCULTO', 0, 1, NULL, '1')"));
        Exec(QStringLiteral("INSERT INTO grupo (codigo, nome) VALUES (1, 'MERCEARIA')"));
        Exec(QStringLiteral("INSERT INTO subgrupo (codigo, nome, grupo) VALUES (1, 'CAFE', 1), (2, 'ACUCAR', 1)"));
        // Product 300 has situacao 'I', so neither its stock line nor its price below may be
        // exported.
        Exec(QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, situacao, un, venda, codaux3, subgrupo) VALUES "
                            "(100, 'CAFE 500G', '00', 'A', 'UN', 12.5, '5', 1), (200, 'ACUCAR', '00', 'A', 'KG', 4, NULL, 2), "
                            "(300, 'VELHO', '00', 'I', 'UN', 3, NULL, 1)"));
        // The promotion dates are relative to today, so one is always running and the other always
        // over. Product 200 has a plan price of 0 and an expired promotion, which leaves it with
        // no price and therefore no line in produto_tabela.txt.
        Exec(QStringLiteral("INSERT INTO at_preco (codprod, planove, venda, promocv, promocdt1, promocdt2) VALUES "
                            "(100, 1, 12.5, NULL, NULL, NULL), (100, 2, 0, 11, :ini, :fim), (200, 2, 0, 3, :vi, :vf), "
                            "(300, 1, 3, NULL, NULL, NULL)"),
             {{QStringLiteral("ini"), Dia(-1)}, {QStringLiteral("fim"), Dia(2)}, {QStringLiteral("vi"), Dia(-9)},
              {QStringLiteral("vf"), Dia(-2)}});
        // qtl and qtd differ in each row, so the file shows which of the two was read. The 50 in
        // branch 4, which is not exported, would turn the unified 8 into 58 if it were counted.
        Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, grade, cor, qtl, qtd) VALUES (100, 1, 0, 0, 5, 1), "
                            "(100, 2, 0, 0, 3, 0), (200, 1, 0, 0, 0, 2), (100, 4, 0, 0, 50, 0)"));
        Exec(QStringLiteral("INSERT INTO est_precoporquant (codprod, quant, valor, percdesc) VALUES (100, 10, 11.9, 0)"));
        Exec(QStringLiteral("INSERT INTO at_funario_equipesupervisor (codsupervisor, codvendor) VALUES (8, 7)"));
        Exec(QStringLiteral("INSERT INTO at_funario_filial (codvendor, codfil, localestoque) VALUES (7, 1, 'L')"));
        // The code F100 has neither factor nor unit and gets no line in embalagem.txt.
        Exec(QStringLiteral("INSERT INTO estcod (codigo, ean, fator, un, difvenda, obs) VALUES "
                            "(100, '7891000100103', 6, 'CX', 10, 'CAIXA;6'), (200, '7891000200200', 0, 'FD', NULL, NULL), "
                            "(100, 'F100', NULL, NULL, NULL, NULL)"));
        // Receivable 3 has posicao 'PG' and must not appear in the statement. Receivable 2 has no
        // salesperson, so it shows up for the supervisor but not for 7.
        Exec(QStringLiteral("INSERT INTO receber (codigo, docto, parcela, resp, posicao, emissao, vencto, valor, valorab, vendor, codfil) "
                            "VALUES (1, '000123', '1', 10, 'AB', :e1, :v1, 150, 100, 7, 1), "
                            "(2, '000124', '2', 11, 'AB', :e2, :v2, 80, 80, NULL, 1), "
                            "(3, '000125', '1', 10, 'PG', :e2, :v2, 80, 0, 7, 1)"),
             {{QStringLiteral("e1"), Dia(-40)}, {QStringLiteral("v1"), Dia(-10)}, {QStringLiteral("e2"), Dia(-1)},
              {QStringLiteral("v2"), Dia(5)}});
        // Visit 2 ended three days ago and visit 3 belongs to salesperson 8, which leaves visit 1
        // as the one that 7 receives.
        Exec(QStringLiteral("INSERT INTO at_visita (codigo, nome, dtemissao, dtinicio, dtfim, posicao, vendor, coduser, codfil) VALUES "
                            "(1, 'ROTA SEGUNDA', :i, :i, :f, 'A', 7, 1, 1), (2, 'VELHA', :vi, :vi, :vf, 'A', 7, 1, 1), "
                            "(3, 'DO BETO', :i, :i, :f, 'A', 8, 1, 1)"),
             {{QStringLiteral("i"), Dia(0)}, {QStringLiteral("f"), Dia(3)}, {QStringLiteral("vi"), Dia(-9)},
              {QStringLiteral("vf"), Dia(-3)}});
        Exec(QStringLiteral("INSERT INTO at_visitai (codvisita, resp, dtprogramado, status, obs) VALUES "
                            "(1, 10, :p, 'A', 'LEVAR;CATALOGO'), (2, 10, :p, 'A', NULL), (3, 11, :p, 'A', NULL)"),
             {{QStringLiteral("p"), Dia(1)}});
        // The rate is text with a decimal comma, the form in which the setting is read.
        Config(QStringLiteral("recjuros"), QStringLiteral("0,1"));
        Config(QStringLiteral("recmulta"), QStringLiteral("2"));
        pastaSaida = Pastas().temp;
    }
    // Bytes are read as Latin-1, one character per byte, so a wrong encoding shows up as a
    // difference. A file that was not written reads as "<ausente>" and appears as such in the
    // failure.
    QString arquivo(const char *nome) const { return LeTexto(ComBarra(pastaSaida) + QString::fromLatin1(nome)); }

    QString pastaSaida;
};

} // namespace

TEST_F(ArquivosAfvTest, ArquivosComunsATodosOsVendedores)
{
    struct Caso
    {
        // The routines in this table share one signature, the output folder alone, which lets a
        // plain function pointer hold them. Those that need a salesperson or a message have tests
        // of their own.
        void (*gera)(const QString &);
        const char *arquivo;
        const char *esperado;
    };
    // An expected text is the whole file, so an extra line fails as much as a missing one. In
    // "S\xC3O" the escape ends because O is not a hexadecimal digit; a letter from A to F in that
    // place would be taken into it. Packages get a line per exported branch: 2 barcodes by 2
    // branches make 4. The first of them costs 6 × 12,50 = 75,00, plus 10 % = 82,50.
    const Caso casos[] = {
        // only the cities of some customer; Windows-1252
        {AFV_GeraCidade, "cidade.txt", "1;S\xC3O PAULO;SP\r\n2;CURITIBA;PR\r\n"},
        {AFV_GeraEmpresa, "empresa.txt", "1;CENTRO\r\n2;DEP\r\n"},
        {AFV_GeraTabela, "tabela.txt", "1;A VISTA;0;1;0\r\n2;30/60;-2,5;2;150\r\n"},
        // the promotion running now replaces the plan price; a past one does not
        {AFV_GeraProdutoTabela, "produto_tabela.txt", "1;100;1;12,5\r\n2;100;2;11\r\n"},
        {AFV_GeraPagamento, "pagamento.txt", "1;BOLETO\r\n2;CARTEIRA\r\n3;CHEQUE\r\n4;DINHEIRO\r\n5;CARTAO\r\n"},
        {AFV_GeraSegmento, "segmento.txt", "2;VAREJO\r\n3;ATACADO\r\n"},
        {AFV_GeraSegmentoPagamento, "segmento_pagamento.txt", "2;2\r\n2;3\r\n2;4\r\n3;1\r\n3;2\r\n3;3\r\n3;4\r\n3;5\r\n"},
        {AFV_GeraPagamentoParcela, "pagamento_parcela.txt",
         "1;1;50\r\n2;1;0\r\n3;1;30,5\r\n4;1;0\r\n5;1;0\r\n1;2;0\r\n2;2;0\r\n3;2;0\r\n4;2;0\r\n5;2;0\r\n"
         "1;3;0\r\n2;3;0\r\n3;3;0\r\n4;3;0\r\n5;3;0\r\n"},
        {AFV_GeraTipoPedido, "tipo_pedido.txt", "1;BONIFICAO;[1,2,3,4,5]\r\n2;FATURAMENTO;[1,2,3,4,5]\r\n3;OUTROS;[1,2,3,4,5]\r\n"},
        {AFV_GeraEquipeSupervisor, "equipesupervisor.txt", "8;7\r\n"},
        {AFV_GeraVendedorFiliais, "vendedorfiliais.txt", "7;1;L\r\n"},
        // 6 × 12,50 + 10 %; a factor of 0 has no price; ";" in the note blanked
        {AFV_GeraEmbalagem, "embalagem.txt",
         "100;1;7891000100103;82,50;6;CX;CAIXA 6\r\n100;2;7891000100103;82,50;6;CX;CAIXA 6\r\n"
         "200;1;7891000200200;0,00;0;FD;\r\n200;2;7891000200200;0,00;0;FD;\r\n"},
        {AFV_GeraProdutoQuantidade, "produto_quantidade.txt", "100;0;10;11,9\r\n"},
    };
    for (const Caso &c : casos) {
        // Names the file in a failure message, since the cases share one expectation.
        SCOPED_TRACE(c.arquivo);
        c.gera(pastaSaida);
        EXPECT_EQ(arquivo(c.arquivo), QString::fromLatin1(c.esperado));
    }
}

TEST_F(ArquivosAfvTest, NaturezasDoPedidoSeguemAsConfiguracoes)
{
    // Removes payment 1, BOLETO, from type 3 and leaves the lists of the other two types whole.
    Config(QStringLiteral("NaoPermiteBoletoPedOutros"), QStringLiteral("TRUE"));
    AFV_GeraTipoPedido(pastaSaida);
    EXPECT_EQ(arquivo("tipo_pedido.txt"), QStringLiteral("1;BONIFICAO;[1,2,3,4,5]\r\n2;FATURAMENTO;[1,2,3,4,5]\r\n3;OUTROS;[2,3,4,5]\r\n"));
    // The first setting is still on, so OUTROS keeps its shortened list. Types 2 and 3 keep their
    // numbers when type 1 goes.
    Config(QStringLiteral("AtNaoEnviarBonificAFV"), QStringLiteral("TRUE"));
    AFV_GeraTipoPedido(pastaSaida);
    EXPECT_EQ(arquivo("tipo_pedido.txt"), QStringLiteral("2;FATURAMENTO;[1,2,3,4,5]\r\n3;OUTROS;[2,3,4,5]\r\n"));
}

TEST_F(ArquivosAfvTest, PrecoDaEmbalagemDaFilialComCustoPorFilial)
{
    // With this setting on, the price comes from the estcodemb row of the branch and no longer
    // from the product.
    Config(QStringLiteral("CompraCustoPorFilial"), QStringLiteral("TRUE"));
    // A price of 2 with no difference, times the factor 6 in estcod, gives 12,00 in place of
    // 82,50.
    Exec(QStringLiteral("INSERT INTO estcodemb (codprod, ean, venda, difvenda, codfil) VALUES (100, '7891000100103', 2, 0, 1)"));
    AFV_GeraEmbalagem(pastaSaida);
    // Checks the first line alone, that of branch 1, because the row above exists for that branch.
    EXPECT_TRUE(arquivo("embalagem.txt").startsWith(QStringLiteral("100;1;7891000100103;12,00;6;CX;CAIXA 6\r\n")))
        << arquivo("embalagem.txt");
}

TEST_F(ArquivosAfvTest, ClientesExtratoEVisitasDoVendedorOuDoSupervisor)
{
    // a salesperson gets his own customers; the blocked one with no credit;
    // line breaks and ";" of the name blanked
    AFV_GeraCliente(pastaSaida, QStringLiteral("7"));
    // In the name, ";" becomes one space and CR and LF one space each, hence the two spaces before
    // PRECO. The postal code loses its punctuation, while the CNPJ keeps it, and the site goes to
    // lower case. The 0 before the final 55 is the limit of the blocked customer.
    EXPECT_EQ(arquivo("cliente.txt"), QStringLiteral("10;MERCADO BOM  PRECO;BOM PRECO;11.222.333/0001-81;123;RUA A;FUNDOS;CENTRO;12;"
                                                     "01001000;1;1133334444;;a@b.com;www.bom.com.br;JOSE;0;55\r\n"));
    AFV_GeraClienteSegmento(pastaSaida, QStringLiteral("7"));
    EXPECT_EQ(arquivo("cliente_segmento.txt"), QStringLiteral("10;2\r\n"));
    // due 10 days ago, 100,00 open, 0,1 % a day and 2 % fine: 3,00
    AFV_GeraExtrato(pastaSaida, QStringLiteral("7"));
    // After the value of 150 comes the part already paid, 150 - 100 = 50. The charges are 100 ×
    // 0,1 % × 10 days = 1,00 plus the fine of 2,00. The line is kept because the supervisor's file
    // must start with the same one.
    const QString r1 = QStringLiteral("1;10;1;000123;1;%1;%2;150;50;3,00;7\r\n").arg(TextoDia(-10), TextoDia(-40));
    EXPECT_EQ(arquivo("extrato.txt"), r1);
    AFV_GeraRota(pastaSaida, QStringLiteral("7"));
    // The empty fifth field is the visited date, which AFV_ImportaVisitas later reads from the
    // same position.
    EXPECT_EQ(arquivo("rota.txt"), QStringLiteral("1;10;ROTA SEGUNDA;%1;;%2;%3;A;LEVAR CATALOGO\r\n").arg(TextoDia(1), TextoDia(0), TextoDia(3)));

    // the supervisor gets every customer and every open receivable
    AFV_GeraCliente(pastaSaida, QStringLiteral("8"));
    const QStringList clientes = arquivo("cliente.txt").split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Two customers, not four: the supplier and 999999 stay out for a supervisor too. The check is
    // fatal because the next line indexes the list.
    ASSERT_EQ(clientes.size(), 2);
    EXPECT_EQ(clientes[1], QStringLiteral("11;PADARIA;PAO;123.456.789-09;;RUA B;;VILA;;80010000;2;;;;;;300;"));
    AFV_GeraExtrato(pastaSaida, QStringLiteral("8"));
    // Due in five days, so there are no charges, written as "0.0" with a point, unlike the
    // computed "3,00". Nothing is paid, 80 - 80 = 0, and the missing salesperson becomes 0.
    EXPECT_EQ(arquivo("extrato.txt"), r1 + QStringLiteral("2;11;1;000124;2;%1;%2;80;0;0.0;0\r\n").arg(TextoDia(5), TextoDia(-1)));

    // with 15 days of grace the charges of the same receivable are "0.0"
    Config(QStringLiteral("RecCarencia"), QStringLiteral("15"));
    // The receivable is 10 days late, which falls within the 15 days of grace, so both interest
    // and fine disappear.
    AFV_GeraExtrato(pastaSaida, QStringLiteral("7"));
    EXPECT_TRUE(arquivo("extrato.txt").endsWith(QStringLiteral(";50;0.0;7\r\n"))) << arquivo("extrato.txt");
}

TEST_F(ArquivosAfvTest, EstoqueDosProdutosPorFilialUnificadoEPositivo)
{
    struct Caso
    {
        const char *nome;
        bool unifica, positivo;
        const char *deposito;
        const char *esperado;
    };
    // Unifying repeats the sum on each branch's line instead of merging the lines. Product 200 has
    // an estqt row in branch 1 alone and so a single line. In the deposit case the quantity comes
    // from qtd: 1 and 2 in branch 1, while the 0 of product 100 in branch 2 is dropped by the
    // positive filter.
    const Caso casos[] = {
        {"por filial", false, false, "FALSE",
         "100;1;CAFE 500G;5;12,5;UN;5\r\n100;2;CAFE 500G;3;12,5;UN;5\r\n200;1;ACUCAR;0;4;KG;\r\n"},
        {"unificado: 5 + 3 em cada linha", true, false, "FALSE",
         "100;1;CAFE 500G;8;12,5;UN;5\r\n100;2;CAFE 500G;8;12,5;UN;5\r\n200;1;ACUCAR;0;4;KG;\r\n"},
        {"só positivo", true, true, "FALSE", "100;1;CAFE 500G;8;12,5;UN;5\r\n100;2;CAFE 500G;8;12,5;UN;5\r\n"},
        {"depósito", false, true, "TRUE", "100;1;CAFE 500G;1;12,5;UN;5\r\n200;1;ACUCAR;2;4;KG;\r\n"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Set in each case, since the value of the case before would otherwise remain.
        Config(QStringLiteral("AtSomenteDepAVF"), QString::fromLatin1(c.deposito));
        AFV_GeraProduto(pastaSaida, c.unifica, c.positivo, 7);
        EXPECT_EQ(arquivo("produto.txt"), QString::fromLatin1(c.esperado));
    }
    // The last case left the setting at "TRUE", which would change the quantities expected below.
    Config(QStringLiteral("AtSomenteDepAVF"), QStringLiteral("FALSE"));
    // the salesperson's subgroups: "D" sells only them, another value all others
    Exec(QStringLiteral("INSERT INTO at_funario_sgrupoafv (codvendor, subgrupo) VALUES (7, 1)"));
    // Subgroup 1 is the one listed for salesperson 7, so 'D' leaves product 100, with its two
    // branches.
    Exec(QStringLiteral("UPDATE at_funario SET vndsubgrupoafv = 'D' WHERE codigo = 7"));
    AFV_GeraProduto(pastaSaida, false, false, 7);
    EXPECT_EQ(arquivo("produto.txt"), QStringLiteral("100;1;CAFE 500G;5;12,5;UN;5\r\n100;2;CAFE 500G;3;12,5;UN;5\r\n"));
    // The same row now works as an exclusion: 100 drops out and 200, of subgroup 2, remains.
    Exec(QStringLiteral("UPDATE at_funario SET vndsubgrupoafv = 'N' WHERE codigo = 7"));
    AFV_GeraProduto(pastaSaida, false, false, 7);
    EXPECT_EQ(arquivo("produto.txt"), QStringLiteral("200;1;ACUCAR;0;4;KG;\r\n"));
    // a salesperson without rows gets everything
    AFV_GeraProduto(pastaSaida, false, false, 8);
    // The three lines of the first case again: two for product 100 and one for 200.
    EXPECT_EQ(arquivo("produto.txt").count(QStringLiteral("\r\n")), 3);
}

TEST_F(ArquivosAfvTest, MensagemEmHtmlUtf8)
{
    // The line feed turns into a tag followed by CR LF, and accented letters pass through
    // unchanged.
    EXPECT_EQ(AFV_MemoParaHtml(QStringLiteral("Promoção\nde café")), QStringLiteral("Promoção<br>\r\nde café"));
    AFV_GeraMensagem(pastaSaida, AFV_MemoParaHtml(QStringLiteral("Promoção\nde café")));
    // Compared as raw bytes because this file is UTF-8, unlike the Windows-1252 ones: ç takes two
    // bytes, C3 A7. LeTexto would show each of them as a character.
    EXPECT_EQ(Le(Temp(QStringLiteral("mensagem.txt"))),
              QByteArray(" <!DOCTYPE html> <html lang=\"pt-br\"> <head> \t<meta charset=\"utf-8\"> </head>  <body><div align=\"left\"> \r\n"
                         "Promo\xC3\xA7\xC3\xA3o<br>\r\nde caf\xC3\xA9\r\n </div> </body> </html> \r\n"));
}

TEST_F(ArquivosAfvTest, ClientesRecebidosAtualizamOuCadastram)
{
    // Segment for customers that the import creates; the file has no field for it.
    Config(QStringLiteral("SegtoPadrao"), QStringLiteral("3"));
    // The first line carries the CNPJ of customer 10 without punctuation, so the match must not
    // depend on the format. It also brings another salesperson, limit and application code (8, 900
    // and 77), which must not overwrite 7, 500 and 55. The second has an unknown CPF and becomes a
    // new customer.
    Escreve(Temp(QStringLiteral("SyncAFV/cliente.txt")),
            QStringLiteral("?77;8;MERCADO NOVO;NOVO;11222333000181;999;RUA NOVA;PERTO;BAIRRO;15;01001000;2;119;;x@y.com;site;MARIA;900\r\n"
                           "?88?;8;LOJA X;X;98765432100;;RUA X;;B;;80010000;2;;;;;;1500\r\n")
                .toUtf8());
    QString resultado;
    AFV_ImportaClientes(resultado);
    // New customers are reported and the updated one is not. The eleven digits come out formatted
    // as a CPF.
    EXPECT_EQ(resultado, QStringLiteral("Cliente novo cadastrado: 987.654.321-00 - LOJA X"));
    // known by the CPF/CNPJ: updated, his salesperson, limit and codes kept
    EXPECT_EQ(Txt(QStringLiteral("SELECT nome || '|' || fantasia || '|' || cep || '|' || municipio || '|' || at_funario || '|' || "
                                 "limite || '|' || codcliafv || '|' || refcia FROM cliente WHERE codigo = 10")),
              QStringLiteral("MERCADO NOVO|NOVO|01.001-000|2|7|500|55|PERTO"));
    // Found by the application code 88: the question marks around it in the file are not part of
    // the number.
    const int novo = Int(QStringLiteral("SELECT codigo FROM cliente WHERE codcliafv = 88"));
    ASSERT_GT(novo, 0);
    // Here the salesperson and the limit do come from the file, unlike in the update. The new
    // customer starts with posicao 'B' and takes segment 3 from SegtoPadrao.
    EXPECT_EQ(Txt(QStringLiteral("SELECT cpfcgc || '|' || cep || '|' || at_funario || '|' || limite || '|' || tpcad || '|' || "
                                 "posicao || '|' || segto FROM cliente WHERE codigo = :c"),
                  {{QStringLiteral("c"), novo}}),
              QStringLiteral("987.654.321-00|80.010-000|8|1500|C|B|3"));
}

TEST_F(ArquivosAfvTest, ClienteRecebidoComFalhaNaoGravaNadaDoArquivo)
{
    const int antes = Int(QStringLiteral("SELECT COUNT(*) FROM cliente"));
    // The valid line comes first on purpose: it would be stored by the time 'XX' fails as a
    // salesperson code, so the unchanged count proves that the file is imported as a whole or not
    // at all.
    Escreve(Temp(QStringLiteral("SyncAFV/cliente.txt")),
            QByteArray("?90;8;BOA;BOA;22333444000105;;;;;;;2;;;;;;10\r\n"
                       "?91;XX;RUIM;FANTASIA RUIM;33444555000106;;;;;;;2;;;;;;10\r\n"));
    QString resultado;
    // The user sees the message first, then EAbort ends the import. The message names the customer
    // by the second name field, not the first.
    EXPECT_THROW(AFV_ImportaClientes(resultado), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Erro na importação do cliente: 'FANTASIA RUIM'\n\nVendedor: 'XX'"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM cliente")), antes) << "the good line before it is not kept";
}

TEST_F(ArquivosAfvTest, VisitasRecebidasComPedidoEPosicao)
{
    // two imported orders share the application number; the total tells them apart
    Exec(QStringLiteral("INSERT INTO at_pedido (codigo, funario, posicao, codpedafv) VALUES (501, 7, 'X', 901), (502, 7, 'X', 901)"));
    // The totals are 2 × 5 = 10 and 2 × 13.75 = 27.50, and the file's line gives 27.50, so the
    // order meant is 502.
    Exec(QStringLiteral("INSERT INTO at_pedidoi (codigo, codprod, quant, unitario, descacres) VALUES (501, 100, 2, 5, 0), (502, 100, 2, 13.75, 0)"));
    // A second customer on visit 1 that the file does not mention, which keeps that visit from
    // being finished.
    Exec(QStringLiteral("INSERT INTO at_visitai (codvisita, resp, dtprogramado, status) VALUES (1, 11, :p, 'A')"), {{QStringLiteral("p"), Dia(1)}});
    Exec(QStringLiteral("INSERT INTO at_visita (codigo, nome, dtemissao, dtinicio, dtfim, posicao, vendor, coduser, codfil) VALUES "
                        "(4, 'FECHADA', :d, :d, :d, 'F', 7, 1, 1)"), {{QStringLiteral("d"), Dia(-1)}});
    Exec(QStringLiteral("INSERT INTO at_visitai (codvisita, resp, status) VALUES (4, 10, 'A')"));
    // The first line is a heading without a visit number and must be skipped. The line for visit 2
    // has status N and empty order fields, and the one for visit 4 points to a visit already at
    // 'F'.
    Escreve(Temp(QStringLiteral("SyncAFV/rota.txt")),
            QByteArray(";codigo;cliente\r\n"
                       "1;10;ROTA;x;25/03/2026 14:30;x;x;V;VISITADO;901;27.50\r\n"
                       "2;10;VELHA;x;26/03/2026 09:05;x;x;N;FECHADO;;\r\n"
                       "4;10;FECHADA;x;26/03/2026 09:05;x;x;V;X;;\r\n"));
    QString resultado;
    AFV_ImportaVisitas(QStringLiteral("7"), resultado);
    // Pairs of customer and visit; 10/4 is missing because that visit was not touched.
    EXPECT_EQ(resultado, QStringLiteral("Clientes  - 10/1 - 10/2 tiveram suas visitas atualizadas. "));
    // The note from the file replaces the earlier one. The link holds the order's own code, 502,
    // and not the application's number 901.
    EXPECT_EQ(Txt(QStringLiteral("SELECT status || '|' || obs || '|' || codpedido FROM at_visitai WHERE codvisita = 1 AND resp = 10")),
              QStringLiteral("V|VISITADO|502"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT dtvisitado FROM at_visitai WHERE codvisita = 1 AND resp = 10")).toDateTime(),
              QDateTime(QDate(2026, 3, 25), QTime(14, 30)));
    EXPECT_EQ(Txt(QStringLiteral("SELECT codpedido FROM at_visitai WHERE codvisita = 2")), QStringLiteral("NULL"));
    // one line still open: partly visited; all lines done: finished; a
    // finished visit is left alone
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM at_visita WHERE codigo = 1")), QStringLiteral("P"));
    // Its single line came back as N, which counts as done just as V does.
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM at_visita WHERE codigo = 2")), QStringLiteral("F"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT status FROM at_visitai WHERE codvisita = 4")), QStringLiteral("A"));

    // an invalid visited date stops the import and keeps nothing of the file
    Escreve(Temp(QStringLiteral("SyncAFV/rota.txt")),
            QByteArray("3;11;BETO;x;27/03/2026 10:00;x;x;V;OK;;\r\n1;11;ROTA;x;ontem;x;x;V;OK;;\r\n"));
    // "ontem" in the second line is not a date. The first line was valid, so the 'A' checked next
    // shows that its update was undone.
    EXPECT_THROW(AFV_ImportaVisitas(QStringLiteral("8"), resultado), EAbort);
    EXPECT_EQ(Txt(QStringLiteral("SELECT status FROM at_visitai WHERE codvisita = 3")), QStringLiteral("A"));
}
