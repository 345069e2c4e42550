/*
 * Checks how purchases, own notes and NFC-e sales are gathered into the one shared record that the
 * ledger writers work from. Each test inserts its rows, calls a Carrega function and then inspects
 * escritRegistro(), which holds the document loaded last. The cases cover the choice of CFOP, CST
 * and item code, the tax amounts, and the refusal of documents that are not found or not closed.
 * The last two tests cover the lookup of the accounting account for a CFOP and the reading of a
 * whole period at once, which has to give the same records as loading document by document.
 */
#include "EscritTeste.h"

#include "fiscal/nfe/Tributos.h"

using ColetoresTeste = EscritTeste;

TEST_F(ColetoresTeste, SerieENumeroDaCompra)
{
    // cUF, AAMM, CNPJ, model, series, number (chars 26-34), emission kind, code, check digit
    const char *chave = "35240311222333000181550010012345671000000015";
    struct Caso
    {
        const char *serie, *refcia, *chave, *especie, *serieGravada;
        qlonglong numero;
    };
    // The species is the part of refcia before the dash and the number is the part after it, 0
    // when nothing follows. Leading zeros leave the series, so "001" becomes "1" and "0" becomes
    // empty. With an access key the number comes from the key, 1234567 and not 123, while the
    // series still comes from the column: the key says 001 but "10" is expected.
    const Caso casos[] = {
        {"0", "55-000123", "", "55", "", 123},
        {"001", "01-000777  ", "", "01", "1", 777},
        {"010", "55-000123", chave, "55", "10", 1234567},
        {"1", "55-", "", "55", "1", 0},
    };
    int codigo = 100;
    for (const Caso &k : casos) {
        compra(++codigo, 10, Currency(100), k.refcia, k.serie, k.chave);
        itemCompra(codigo, 1, Currency(100), 5102, "000");
        ASSERT_TRUE(CarregaCompra(codigo));
        // The reference points at the shared record, so its contents change with the next load. It
        // is taken anew for each case.
        const tEscrit_Registro &r = escritRegistro();
        EXPECT_EQ(r.serie, QString::fromLatin1(k.serieGravada)) << k.serie;
        EXPECT_EQ(r.numero, k.numero) << k.refcia;
        EXPECT_EQ(r.especie, QString::fromLatin1(k.especie));
        // "T" marks a document issued by the other party; NotaPropria expects "P" for the branch's
        // own notes.
        EXPECT_EQ(r.tpEmissao, QStringLiteral("T"));
        EXPECT_EQ(r.operacao, QStringLiteral("E"));
        EXPECT_EQ(r.resp.cpfcgc, QStringLiteral("11222333000181"));
    }
}

TEST_F(ColetoresTeste, CompraNaoFechadaNaoEscritura)
{
    // Position "A" is an open purchase. The item carries code "2" beforehand, so that the checks
    // below can tell an untouched row from a rewritten one.
    compra(100, 10, Currency(100), "55-000123", "1", "", "A");
    itemCompra(100, 1, Currency(100), 5102, "000", Currency(18), "2");
    EXPECT_THROW(EscriturarEntrada(100), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Posição do documento fiscal inválido: Aberto."));
    // The refusal comes before anything is stored: no ledger head, the item's code still "2" and
    // its entry CFOP still null.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_rege")), 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT codre FROM icompra")), QStringLiteral("2"));
    EXPECT_TRUE(valor(QStringLiteral("SELECT cfop_dest FROM icompra")).isNull());

    // An unknown code ends in the same exception as an open purchase, so the message is what tells
    // the two apart.
    EXPECT_THROW(CarregaCompra(999), EAbort);
    EXPECT_EQ(mensagens.ultimo(),
              QStringLiteral("Documento Fiscal de Compra para escrituração não encontrado.\nCódigo do Documento: 999"));
}

TEST_F(ColetoresTeste, CfopDeEntradaECodigoDoItem)
{
    struct Caso
    {
        const char *tipo;
        int fornecedor, cfopFornecedor;
        const char *cst, *codre, *codreAuto;
        int cfop, codigo;
        const char *cstFinal;
    };
    // The first digit of the entry CFOP is 1 for supplier 10 and 2 for supplier 30. Code 1 is the
    // taxed entry that gives credit, and tax substitution leads to code 3. A code already on the
    // item is kept if it differs from the stored automatic one ("2" against "1"); with no
    // automatic code beside it, it is worked out again and becomes 1. The final CST follows the
    // code and the CST given: 010 becomes 060, 900 becomes 090, and code 2 gives 040.
    const Caso casos[] = {
        {"00", 10, 5102, "000", "", "", 1102, 1, "000"},
        {"00", 30, 6102, "000", "", "", 2102, 1, "000"},     // supplier of another state
        {"01", 30, 6102, "000", "", "", 2101, 1, "000"},     // raw material
        {"01", 10, 5405, "060", "", "", 1401, 3, "060"},
        {"00", 10, 5405, "010", "", "", 1403, 3, "060"},     // tax substitution
        {"00", 10, 5102, "000", "2", "1", 1102, 2, "040"},   // a code chosen by hand stays
        {"00", 10, 5102, "000", "2", "", 1102, 1, "000"},
        {"02", 10, 5102, "900", "", "", 1102, 3, "090"},
        {"00", 10, 5102, "090", "", "", 1102, 3, "090"},
        {"00", 10, 5102, "051", "", "", 1102, 3, "051"},
        {"03", 10, 5910, "000", "", "", 1910, 1, "000"},     // no rule CFOP: the CFOP pair
    };
    int codigo = 100;
    for (const Caso &k : casos) {
        // The type of product 1 selects the rule, so it has to be set before the purchase is
        // loaded.
        exec("UPDATE estoque SET tipo = :t WHERE codigo = 1", {{QStringLiteral("t"), QString::fromLatin1(k.tipo)}});
        compra(++codigo, k.fornecedor, Currency(100));
        itemCompra(codigo, 1, Currency(100), k.cfopFornecedor, k.cst, Currency(18), k.codre, k.codreAuto);
        ASSERT_TRUE(CarregaCompra(codigo)) << k.cfopFornecedor;
        // value(0) returns a copy, or a default item when the list is empty, so a load without
        // items shows up as failed comparisons and not as an access out of range.
        const tEscrit_Itens &i = escritRegistro().itens.value(0);
        EXPECT_EQ(i.cfop, k.cfop) << k.tipo << " " << k.cfopFornecedor;
        EXPECT_EQ(i.codre, k.codigo) << k.tipo << " " << k.cfopFornecedor << " " << k.cst;
        EXPECT_EQ(i.cst, QString::fromLatin1(k.cstFinal)) << k.cst;
        // Only code 1 takes the ICMS credit, 18% of 100 = 18. With the other codes both the item's
        // ICMS and the taxed total are 0, although the item row still holds base and rate.
        EXPECT_EQ(i.vicms, k.codigo == 1 ? Currency(18) : Currency());
        EXPECT_EQ(escritRegistro().totalizadores.value(0).tributado, k.codigo == 1 ? Currency(18) : Currency());
    }
    // reading the purchase wrote nothing back
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM icompra WHERE cfop_dest IS NOT NULL")), 0);
}

TEST_F(ColetoresTeste, RegimeDoFornecedorEDaFilial)
{
    // a CPF supplier: PIS/COFINS "70" at rate 0
    compra(100, 20, Currency(100));
    itemCompra(100, 1, Currency(100), 6102, "000");
    CarregaCompra(100);
    EXPECT_EQ(escritRegistro().itens[0].cstPis, QStringLiteral("70"));
    EXPECT_EQ(escritRegistro().itens[0].cstCofins, QStringLiteral("70"));
    EXPECT_EQ(escritRegistro().vPis, Currency());
    // a CNPJ supplier: the product's entry CST and rates
    compra(101, 10, Currency(100));
    itemCompra(101, 1, Currency(100), 5102, "000");
    CarregaCompra(101);
    EXPECT_EQ(escritRegistro().itens[0].cstPis, QStringLiteral("50"));
    // 1.65 is the product's PIS rate of 1.65% on 100. The purchase from the CPF supplier had the
    // same value and gave 0.
    EXPECT_EQ(escritRegistro().vPis, c("1.65"));

    // a Simples supplier's CSOSN stays as given outside the bookkeeping mode
    compra(102, 10, Currency(100), "55-000123", "1", "", "F", "1");
    itemCompra(102, 1, Currency(100), 5102, "101");
    CarregaCompra(102);
    EXPECT_EQ(escritRegistro().itens[0].codre, 1);
    EXPECT_EQ(escritRegistro().itens[0].cst, QStringLiteral("101"));
    {
        // The bookkeeping mode lasts as long as this object. While it lives, the same purchase
        // reads CST 000 in place of the supplier's 101, and the check after the block proves that
        // the mode has gone back to 0.
        tModoEscrituracao modo;
        CarregaCompra(102);
        EXPECT_EQ(escritRegistro().itens[0].cst, QStringLiteral("000"));
    }
    EXPECT_EQ(ModoEscrituracao, 0);

    // a Simples branch credits nothing
    exec("UPDATE compra SET codfil = 3");
    // Purchase 101 gave a credit a moment ago under branch 1. Only its branch has changed, so code
    // 3 and ICMS 0 come from the branch's regime and not from the supplier or the item.
    CarregaCompra(101);
    EXPECT_EQ(escritRegistro().itens[0].codre, 3);
    EXPECT_EQ(escritRegistro().vIcms, Currency());
}

TEST_F(ColetoresTeste, NotaPropria)
{
    nota(50, 1234, Currency(100), "55", "A", "EN");
    // These amounts make up the new total: 100 of goods + 7 ST + 1 FCP on ST + 8 other charges =
    // 116. The emptied crt checks that a note without a regime is read as regime 3.
    exec("UPDATE fc_nfi SET aliq_fcp = 2, vst = 7, vl_fcpst = 1, outros = 8");
    exec("UPDATE fc_nf SET totnf = 116, crt = ''");
    ASSERT_TRUE(CarregaNfe(50));
    const tEscrit_Registro &r = escritRegistro();
    EXPECT_EQ(r.operacao, QStringLiteral("E"));
    EXPECT_EQ(r.tpEmissao, QStringLiteral("P"));
    EXPECT_EQ(r.crt, 3);
    EXPECT_EQ(r.situacao, QStringLiteral("A"));
    EXPECT_EQ(r.numero, 1234);
    ASSERT_EQ(r.itens.size(), 1);
    // The FCP rate is added to the ICMS rate, 18 + 2 = 20, which on a base of 100 gives 20. In the
    // same way the ST amount takes in its FCP, 7 + 1 = 8.
    EXPECT_EQ(r.itens[0].aicms, Currency(20));
    EXPECT_EQ(r.itens[0].vicms, Currency(20));
    EXPECT_EQ(r.itens[0].vst, Currency(8));
    EXPECT_EQ(r.itens[0].codre, 0);
    EXPECT_EQ(r.itens[0].cstPis, QStringLiteral("50"));
    // own documents: the ICMS base is taxed, the rest goes to "outros"
    EXPECT_EQ(r.totalizadores[0].baseCalc, Currency(100));
    // The remainder is the total less the taxed base: 116 - 100 = 16, made of the 8 of ST and the
    // 8 of other charges.
    EXPECT_EQ(r.totalizadores[0].outros, Currency(16));
    // a substituted CST carries no ST amount of its own
    exec("UPDATE fc_nfi SET cst = '060'");
    // With the 8 of ST no longer counted, the note has to total 100 + 8 = 108 to agree with its
    // item.
    exec("UPDATE fc_nf SET totnf = 108");
    CarregaNfe(50);
    EXPECT_EQ(escritRegistro().itens[0].vst, Currency());

    EXPECT_THROW(CarregaNfe(51), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Documento Fiscal para escrituração não encontrado.\nCódigo do Documento: 51"));
}

TEST_F(ColetoresTeste, CupomEletronico)
{
    nfce(70, 501);
    itemNfce(70, 1, 1, "T", Currency(2), Currency(20), Currency(20), Currency(18));
    itemNfce(70, 2, 3, "F", Currency(3), Currency(10), Currency(10));
    // If this service were gathered, the booked value below would be 80 and not 30.
    itemNfce(70, 3, 2, "T", Currency(1), Currency(50), Currency(50), Currency(18));   // a service is not gathered
    itemNfce(70, 4, 1, "T", Currency(), Currency(), Currency(), Currency(18));        // quantity 0
    // The second argument makes the load insist that the amounts agree. CupomSemBaseNaoFecha shows
    // the difference between true and false.
    ASSERT_TRUE(CarregaNfce(70, true));
    const tEscrit_Registro &r = escritRegistro();
    EXPECT_EQ(r.especie, QStringLiteral("65"));
    EXPECT_EQ(r.numero, 501);
    EXPECT_EQ(r.posicao, QStringLiteral("F"));
    EXPECT_EQ(r.vContabil, Currency(30));
    ASSERT_EQ(r.itens.size(), 3);
    EXPECT_EQ(r.itens[0].cfop, 5102);
    EXPECT_EQ(r.itens[0].cst, QStringLiteral("000"));
    EXPECT_EQ(r.itens[0].unitario, Currency(10));
    // 18% of the base of 20.
    EXPECT_EQ(r.itens[0].vicms, c("3.6"));
    EXPECT_EQ(r.itens[1].cfop, 5405);
    EXPECT_EQ(r.itens[1].cst, QStringLiteral("060"));
    // 10 / 3 rounds to 3,33: the cent left over is "outros"
    EXPECT_EQ(r.itens[1].unitario, c("3.33"));
    EXPECT_EQ(r.itens[1].outros, c("0.01"));
    // A quantity of 0 must not be used as a divisor. The item stays in the list with a unit price
    // of 0.
    EXPECT_EQ(r.itens[2].unitario, Currency());
    // Three items give two totals, because the first and the last share CFOP, CST and rate.
    EXPECT_EQ(r.totalizadores.size(), 2);

    // the Simples branch's CSOSN
    SessaoAtual().codFilial = 3;
    nfce(71, 502, 3);
    itemNfce(71, 1, 3, "F", Currency(1), Currency(10), Currency(10));
    ASSERT_TRUE(CarregaNfce(71, true));
    EXPECT_EQ(escritRegistro().itens[0].cfop, 5405);
    EXPECT_EQ(escritRegistro().itens[0].cst, QStringLiteral("500"));
    // a sale of another branch is not found here
    EXPECT_FALSE(CarregaNfce(70, true));
}

TEST_F(ColetoresTeste, CupomSemBaseNaoFecha)
{
    nfce(70, 501, 1, "C");
    // A taxed item of 10 with a base of 0 does not add up, so the strict load throws. The tolerant
    // load accepts it and notes the problem, leaving one entry in the list after both calls.
    itemNfce(70, 1, 1, "T", Currency(1), Currency(10), Currency(), Currency(18));
    EXPECT_THROW(CarregaNfce(70, true), std::runtime_error);
    EXPECT_TRUE(CarregaNfce(70, false));
    EXPECT_EQ(escritRegistro().posicao, QStringLiteral("C"));
    EXPECT_EQ(escritListaErros().size(), 1);
}

TEST_F(ColetoresTeste, ContaContabilPorCfop)
{
    // Three accounts share operation 23 and differ in their branch: null, 0 and 1. The fourth has
    // operation 73 and belongs to branch 2 alone.
    exec("INSERT INTO fisco_planocontacontabil (codigo, data, nome, tipo, natureza, nivel, codfil, operacaoref) VALUES "
         "(9, '2024-01-01', 'TODAS', 'A', '01', 1, NULL, '23')");
    exec("INSERT INTO fisco_planocontacontabil (codigo, data, nome, tipo, natureza, nivel, codfil, operacaoref) VALUES "
         "(7, '2024-01-01', 'TODAS ZERO', 'A', '01', 1, 0, '23')");
    exec("INSERT INTO fisco_planocontacontabil (codigo, data, nome, tipo, natureza, nivel, codfil, operacaoref) VALUES "
         "(8, '2024-01-01', 'FILIAL', 'A', '01', 1, 1, '23')");
    exec("INSERT INTO fisco_planocontacontabil (codigo, data, nome, tipo, natureza, nivel, codfil, operacaoref) VALUES "
         "(5, '2024-01-01', 'OUTRA', 'A', '01', 1, 2, '73')");
    EXPECT_EQ(ReferenciaOperacaoCfop(QStringLiteral("3949")), QStringLiteral("23"));
    EXPECT_EQ(ReferenciaOperacaoCfop(QStringLiteral("5929")), QStringLiteral("73"));
    EXPECT_EQ(ReferenciaOperacaoCfop(QStringLiteral("1102")), QStringLiteral("01"));
    // A CFOP needs four digits; a shorter text gives an empty reference.
    EXPECT_EQ(ReferenciaOperacaoCfop(QStringLiteral("110")), QString());
    // Branch 1 has its own account 8, which wins over the general ones. Branch 3 has none and
    // falls back to account 7, stored with branch 0, and not to account 9, whose branch is null.
    EXPECT_EQ(PlanoContaPorCfop(QStringLiteral("3949"), QStringLiteral("1")), 8);
    EXPECT_EQ(PlanoContaPorCfop(QStringLiteral("3949"), QStringLiteral("3")), 7);
    // The CFOP is known as operation 73, but its only account belongs to branch 2, so branch 1
    // gets 0. An unknown CFOP gives 0 as well.
    EXPECT_EQ(PlanoContaPorCfop(QStringLiteral("5929"), QStringLiteral("1")), 0);
    EXPECT_EQ(PlanoContaPorCfop(QStringLiteral("9999"), QStringLiteral("1")), 0);
    EXPECT_EQ(PlanoContaPorOperacao(QStringLiteral("73"), QStringLiteral("2")), 5);
}

TEST_F(ColetoresTeste, LoteDoPeriodoLeOsMesmosDocumentos)
{
    compra(100, 10, Currency(150));
    itemCompra(100, 1, Currency(100), 5102, "000");
    itemCompra(100, 3, Currency(50), 5405, "060");
    // Its value is 0, so leaving the item out does not disturb the total of 150.
    itemCompra(100, 999, Currency(), 5102, "000");   // no such product: left out
    compra(101, 30, Currency(20));
    itemCompra(101, 1, Currency(20), 6102, "000", Currency(12));
    nota(50, 7, Currency(80));
    nota(51, 8, Currency(30), "55", "A", "EN");
    // Turns the shared record into text at the moment of the call. A copy is needed because the
    // next load replaces the record.
    auto retrato = [] {
        const tEscrit_Registro &r = escritRegistro();
        QStringList t{r.especie, r.serie, QString::number(r.numero), r.resp.cpfcgc, r.resp.nome, r.resp.numero, r.resp.uf,
                      r.vContabil.toDecimalText(2), r.operacao};
        for (const tEscrit_Itens &i : r.itens)
            t << QString::number(i.codprod) << i.un << i.tipo << QString::number(i.cfop) << i.cst << i.cstPis
              << i.aliqPis.toDecimalText(2) << i.vTotal.toDecimalText(2);
        return t.join(u'|');
    };
    QStringList avulsos, emLote;
    for (int c : {100, 101}) {
        CarregaCompra(c);
        avulsos << retrato();
    }
    // Purchase 101 has one item and was loaded after 100, which has two. The count of 1 shows that
    // a load starts from an empty list, and loading 100 again brings it back to 2.
    EXPECT_EQ(escritRegistro().itens.size(), 1);
    CarregaCompra(100);
    EXPECT_EQ(escritRegistro().itens.size(), 2);
    for (int c : {50, 51}) {
        CarregaNfe(c);
        avulsos << retrato();
    }
    compra(102, 10, Currency(20));
    itemCompra(102, 1, Currency(20), 5102, "000");
    // Entered in April, so it falls outside the lot created below although it exists when the lot
    // is built.
    exec("UPDATE compra SET dtentrada = '2024-04-02 00:00:00' WHERE codigo = 102");
    compra(103, 99, Currency());   // a supplier not registered
    {
        // While this object lives, the Carrega functions for purchases and notes can take their
        // rows from what was read for branch 1 and March. It is created after all the rows are in
        // place.
        const tEscritLotePeriodo lote(1, QDate(2024, 3, 1), QDate(2024, 3, 31));
        // the documents read in reverse order: each takes its own rows
        for (int c : {101, 100}) {
            CarregaCompra(c);
            // Prepending undoes the reverse reading: 101 and then 100 leaves the list as 100, 101.
            emLote.prepend(retrato());
        }
        for (int c : {51, 50}) {
            CarregaNfe(c);
            // Position 2 lies just after the two purchases, so 51 and then 50 leaves 100, 101, 50,
            // 51, the order of `avulsos`.
            emLote.insert(2, retrato());
        }
        // a document outside the lot is read on its own
        EXPECT_TRUE(CarregaCompra(102));
        EXPECT_EQ(escritRegistro().itens.size(), 1);
        EXPECT_EQ(escritRegistro().vContabil, Currency(20));
        // in the lot without its participant: refused as on its own
        EXPECT_THROW(CarregaCompra(103), EAbort);
    }
    // Equal texts prove that reading in a lot changes neither the participant nor the items, and
    // that no document picked up the rows of another.
    EXPECT_EQ(emLote, avulsos);
}
