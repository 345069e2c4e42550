// The SPED run's fiscal-printer reductions (C400 family), utility bills and
// block D, the inventory of block H and the stock position of block K.
#include "SpedTeste.h"
#include "common/Povoado.h"

using SpedContasTeste = SpedTeste;

class SpedEcfTeste : public Povoado<SpedTeste>
{
protected:
    void Povoa() override
    {
        ecf();
    }
};

TEST_F(SpedEcfTeste, CuponsAjustadosAosTotalizadores)
{
    reducao(500, 5, 1001, "0", {{"1", "18", "100"}, {"5", "0", "80"}});
    cupom(81, 11, {{1, "T1800", "60"}});
    cupom(82, 12, {{1, "T1800", "50"}, {3, "F", "30"}});
    // a day without coupons: its T1200 goes on item 999999 of a coupon of its own
    reducao(501, 6, 1050, "3", {{"1", "12", "200"}});

    const QStringList l = gera(parametros());
    const LeiauteSped leiaute(QStringLiteral("efd_icms_ipi_013.csv"));
    for (const char *r : {"C400", "C405", "C420", "C460", "C470", "C490"})
        for (const QString &linha : registros(l, r)) EXPECT_EQ(leiaute.confere(linha), QStringList()) << r;

    // the printer's model from its register
    EXPECT_EQ(registros(l, "C400"), QStringList{QStringLiteral("|C400|2D|MP-4000 TH FI|BE0910|2|")});
    EXPECT_EQ(registros(l, "C405"), (QStringList{QStringLiteral("|C405|05032019|1|5|1000|5000,00|300,00|"),
                                                 QStringLiteral("|C405|06032019|1|6|1049|5000,00|300,00|")}));
    // no "Can-T" for a zero cancellation total
    EXPECT_EQ(registros(l, "C420"), (QStringList{QStringLiteral("|C420|T1800|100,00|1||"), QStringLiteral("|C420|F1|80,00|2||"),
                                                 QStringLiteral("|C420|Can-T|3,00|||"), QStringLiteral("|C420|T1200|200,00|1||")}));
    const QStringList c460 = registros(l, "C460");
    ASSERT_EQ(c460.size(), 3);
    EXPECT_EQ(c460[0], QStringLiteral("|C460|2D|00|11|05032019|60,00|0,99|4,56|||"));
    EXPECT_EQ(c460[1], QStringLiteral("|C460|2D|00|12|05032019|120,00|1,99|9,12|||"));
    EXPECT_EQ(c460[2], QStringLiteral("|C460|2D|00|1048|06032019|200,00|3,30|15,20|||"));
    // the second item of 50,00 is cut to the 40,00 left on T1800; F1's 50,00
    // beyond the coupons goes on 999999 of the last coupon
    EXPECT_EQ(registros(l, "C470"),
              (QStringList{QStringLiteral("|C470|1|1,000|0,000|UN|60,00|000|5102|18,00|0,99|4,56|"),
                           QStringLiteral("|C470|1|1,000|0,000|UN|40,00|000|5102|18,00|0,66|3,04|"),
                           QStringLiteral("|C470|3|1,000|0,000|UN|30,00|060|5405|0,00|0,50|2,28|"),
                           QStringLiteral("|C470|999999|1,000|0,000|UN|50,00|060|5405|0,00|0,83|3,80|"),
                           QStringLiteral("|C470|999999|1,000|0,000|UN|200,00|000|5102|12,00|3,30|15,20|")}));
    EXPECT_EQ(registros(l, "C490"), (QStringList{QStringLiteral("|C490|000|5102|18,00|100,00|100,00|18,00||"),
                                                 QStringLiteral("|C490|060|5405|0,00|80,00|0,00|0,00||"),
                                                 QStringLiteral("|C490|000|5102|12,00|200,00|200,00|24,00||")}));

    // EFD-Contribuições: one C481 and one C485 per product and rates in a
    // reduction (product 1 of both coupons, 3, 999999; 999999 of the 6th)
    const QStringList efd = gera(parametros(true));
    const QStringList c481 = registros(efd, "C481");
    ASSERT_EQ(c481.size(), 4);
    EXPECT_EQ(c481[0], QStringLiteral("|C481|01|100,00|100,00|1,6500|||1,65|1||"));
    EXPECT_EQ(registros(efd, "C485").value(0), QStringLiteral("|C485|01|100,00|100,00|7,6000|||7,60|1||"));
    EXPECT_TRUE(registros(efd, "C470").isEmpty());
}

TEST_F(SpedEcfTeste, AliquotaSemTotalizadorPara)
{
    reducao(500, 5, 1001, "0", {{"1", "18", "100"}});
    cupom(81, 11, {{1, "T1200", "60"}});
    EXPECT_TRUE(Recusa([&] { gera(parametros()); })
                    .startsWith(QStringLiteral("Alíquota registrado em item no Cupom Fiscal desconhecido na Redução Z.")));
    exec("UPDATE fc_regsi SET tipoop = '7'");
    EXPECT_TRUE(Recusa([&] { gera(parametros()); }).startsWith(QStringLiteral("Falha na geração de registro C420 do ECF 'BE0910' em 05/03/2019.")));
}

TEST_F(SpedContasTeste, ContasDeConsumoETransporte)
{
    // an electricity bill of two items at one PIS rate, a water bill
    compra19(110, 10, "90", "06-000900", 8);
    itemCompra(110, 1, Currency(60), 5102, "000", Currency(18));
    itemCompra(110, 2, Currency(30), 5102, "000", Currency(18));
    compra19(111, 10, "40", "29-000055", 9);
    itemCompra(111, 1, Currency(40), 5102, "000", Currency());
    // a CT-e at 12, 12 and 7 %, a communication note worth less than its line
    entradaLivro(300, "57", 30, 777, "180", {{1353, "12", "100", "0"}, {1353, "12", "50", "0"}, {1353, "7", "30", "0"}}, "");
    entradaLivro(310, "22", 30, 88, "90", {{1303, "0", "0", "100"}});

    const QStringList l = gera(parametros());
    const LeiauteSped leiaute(QStringLiteral("efd_icms_ipi_013.csv"));
    for (const char *r : {"C500", "C590", "D100", "D190", "D500", "D590"})
        for (const QString &linha : registros(l, r)) EXPECT_EQ(leiaute.confere(linha), QStringList()) << r;
    const QStringList c500 = registros(l, "C500");
    ASSERT_EQ(c500.size(), 2);
    EXPECT_TRUE(c500[1].startsWith(QStringLiteral("|C500|0|1|11222333000181|29|00|1||01|55|09032019|")));
    // the CT-e: two D190 lines, its ICMS row by row; the empty series as "0"
    EXPECT_EQ(registros(l, "D100").value(0),
              QStringLiteral("|D100|0|1|11444777000161|57|00|0||777||04032019|06032019|1||180,00|0,00|1|0,00|180,00|20,10|0,00|||3304557|3550308|"));
    EXPECT_EQ(registros(l, "D190"), (QStringList{QStringLiteral("|D190|090|1353|12,00|150,00|150,00|18,00|0,00||"),
                                                 QStringLiteral("|D190|090|1353|7,00|30,00|30,00|2,10|0,00||")}));
    // the shortfall of the service note is an additional charge
    EXPECT_EQ(registros(l, "D500").value(0),
              QStringLiteral("|D500|0|1|11444777000161|22|00|1||88|04032019|06032019|90,00|0,00|0,00|0,00|0,00|10,00|0,00|0,00||0,00|0,00||1|"));
    EXPECT_EQ(registros(l, "D590"), QStringList{QStringLiteral("|D590|040|1303|0,00|100,00|0,00|0,00|0,00|0,00|0,00||")});

    // EFD-Contribuições: one C501 "04" for the two items, the water bill's items at CST 50; D101/D105 and no D590
    const QStringList efd = gera(parametros(true));
    EXPECT_EQ(registros(efd, "C501").value(0), QStringLiteral("|C501|50|90,00|04|90,00|1,6500|1,49||"));
    EXPECT_EQ(registros(efd, "C501").value(1), QStringLiteral("|C501|50|40,00|13|40,00|1,6500|0,66||"));
    EXPECT_EQ(registros(efd, "D101"), QStringList{QStringLiteral("|D101|2|180,00|70|01|0,00|0,0000|0,00||")});
    EXPECT_EQ(registros(efd, "D105").size(), 1);
    EXPECT_TRUE(registros(efd, "D590").isEmpty());
    EXPECT_TRUE(registros(efd, "D500").value(0).endsWith(QStringLiteral("|0,00|0,00|")));
}

TEST_F(SpedContasTeste, ContaDeAguaTomaOCfopDoItem)
{
    compra19(111, 10, "40", "29-000055", 9);
    itemCompra(111, 1, Currency(40), 5102, "000", Currency());
    tSpedGeracao run(parametros());
    t0140 e;
    e.COD_EST = 1;
    run.listaEstabelecimentos().append(e);
    run.pC500();
    ASSERT_EQ(run.estabAtual().lC500.size(), 1);
    EXPECT_EQ(run.estabAtual().lC500[0].CFOP, 1102);
    compra19(110, 10, "90", "06-000900", 8);
    itemCompra(110, 1, Currency(90), 5102, "000", Currency(18));
    run.estabAtual().lC500.clear();
    run.pC500();
    EXPECT_EQ(run.estabAtual().lC500[0].CFOP, 1253);
}

class SpedEstoqueTeste : public SpedTeste
{
protected:
    void saldo(int chave, int produto, const char *data, const char *quant, const char *custo)
    {
        exec("INSERT INTO razaloja (chavepri, codigo, codfil, tipo, data, movto, processo, quant, saldo, custo) VALUES (:k, :p, 1, 'L', :d, "
             "'MI', '1', :q, :q, :c)",
             {{QStringLiteral("k"), chave}, {QStringLiteral("p"), produto}, {QStringLiteral("d"), QString::fromLatin1(data)},
              {QStringLiteral("q"), m(quant)}, {QStringLiteral("c"), m(custo)}});
    }
};

TEST_F(SpedEstoqueTeste, InventarioDoBlocoH)
{
    saldo(1, 1, "2018-12-10 09:00:00", "5", "2.5");
    saldo(2, 2, "2018-12-10 09:00:00", "0", "1");
    saldo(3, 3, "2018-12-11 09:00:00", "3", "4.123456");
    saldo(4, 3, "2019-02-20 09:00:00", "7", "4");
    tSpedParametros p = parametros();
    p.inicio = QDate(2019, 2, 1);
    p.fim = QDate(2019, 2, 28);
    p.inventario = QStringLiteral("01 - No final no período.");
    QStringList l = gera(p);
    EXPECT_EQ(registros(l, "H001"), QStringList{QStringLiteral("|H001|0|")});
    EXPECT_EQ(registros(l, "H005"), QStringList{QStringLiteral("|H005|31122018|24,87|01|")});
    EXPECT_EQ(registros(l, "H010"), (QStringList{QStringLiteral("|H010|1|UN|5,000|2,500000|12,50|0|||0|12,50|"),
                                                 QStringLiteral("|H010|3|UN|3,000|4,123500|12,37|0|||0|12,37|")}));
    // the product without quantity is not registered in 0200
    EXPECT_TRUE(registros(l, "0200").filter(QStringLiteral("|0200|2|")).isEmpty());
    EXPECT_EQ(registros(l, "0200").size(), 2);
    const LeiauteSped leiaute(QStringLiteral("efd_icms_ipi_013.csv"));
    for (const char *r : {"H005", "H010"})
        for (const QString &linha : registros(l, r)) EXPECT_EQ(leiaute.confere(linha), QStringList()) << r;

    p.inventario = QStringLiteral("02 - Na mudança de forma de tributação da mercadoria (ICMS).");
    l = gera(p);
    EXPECT_TRUE(registros(l, "H005").value(0).startsWith(QStringLiteral("|H005|28022019|")));
    p.inventario.clear();
    l = gera(p);
    EXPECT_EQ(registros(l, "H001"), QStringList{QStringLiteral("|H001|1|")});
    EXPECT_TRUE(registros(l, "H005").isEmpty());

    // the off-line mode always writes the inventory: H005 needs its reason
    const int modo = SessaoAtual().modoExecucao;
    SessaoAtual().modoExecucao = 2;
    for (const QString &opcao : {QString(), QStringLiteral("Não incluir o inventário no arquivo.")}) {
        p.inventario = opcao;
        EXPECT_EQ(Recusa([&] { gera(p); }), QStringLiteral("Escolha o motivo do inventário (registro H005) para gerar o arquivo."))
            << qPrintable(opcao);
    }
    p.inventario = QStringLiteral("05 - Por determinação dos fiscos.");
    l = gera(p);
    SessaoAtual().modoExecucao = modo;
    ASSERT_EQ(registros(l, "H005").size(), 1);
    EXPECT_TRUE(registros(l, "H005").value(0).startsWith(QStringLiteral("|H005|28022019|")));
    EXPECT_TRUE(registros(l, "H005").value(0).endsWith(QStringLiteral("|05|")));
}

TEST_F(SpedEstoqueTeste, PosicaoDoBlocoK)
{
    exec("UPDATE filiais SET blocok = '1' WHERE codigo = 1");
    regra("06", 1, 102, 403);
    exec("UPDATE estoque SET tipo = '06' WHERE codigo = 3");
    saldo(1, 1, "2019-03-10 09:00:00", "-2", "2");
    saldo(2, 3, "2019-03-10 09:00:00", "4", "2");
    saldo(3, 2, "2019-03-10 09:00:00", "4", "2");
    // products 1 and 3 are in 0200 through a purchase; product 2 is not
    compra19(100, 10, "20", "55-000123");
    itemCompra(100, 1, Currency(10), 5102, "000", Currency(18));
    itemCompra(100, 3, Currency(10), 5102, "000", Currency(18));
    const QStringList l = gera(parametros());
    EXPECT_EQ(registros(l, "K001"), QStringList{QStringLiteral("|K001|0|")});
    EXPECT_EQ(registros(l, "K100"), QStringList{QStringLiteral("|K100|01032019|31032019|")});
    EXPECT_EQ(registros(l, "K200"), QStringList{QStringLiteral("|K200|31032019|1|0,000|0||")});
    EXPECT_EQ(registros(l, "K990"), QStringList{QStringLiteral("|K990|4|")});
    // no block K in EFD-Contribuições
    EXPECT_TRUE(registros(gera(parametros(true)), "K001").isEmpty());
}

// A SPED Fiscal taxpayer that no branch of the register carries (here a
// branch without its CNPJ, the firm's taken in its place) is refused before
// any file is made: the documents are gathered per establishment found there.
TEST_F(SpedEstoqueTeste, ContribuinteSemFilialNoCadastroRecusado)
{
    saldo(1, 1, "2018-12-10 09:00:00", "5", "2.5");
    exec("UPDATE filiais SET cnpj = NULL WHERE codigo = 1");
    tContribuinte::Dados d;
    d.razaoSocial = QStringLiteral("EMPRESA DE TESTE LTDA");
    d.uf = QStringLiteral("SP");
    d.codFilial = 1;
    SessaoAtual().contribuinte.Preenche(d);
    tSpedParametros p = parametros();
    p.inicio = QDate(2019, 2, 1);
    p.fim = QDate(2019, 2, 28);
    p.inventario = QStringLiteral("01 - No final no período.");
    QFile::remove(p.caminho);
    EXPECT_EQ(Recusa([&] { gera(p); }),
              QStringLiteral("Nenhuma filial cadastrada com o CNPJ 11222333000181.\nVerifique o CNPJ no cadastro de Filiais."));
    EXPECT_FALSE(QFile::exists(p.caminho));
}
