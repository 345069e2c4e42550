/*
 * Checks how TotalizaRegistro turns the items of one document into totalizer lines, document
 * totals and adjusted items. The document is not a parameter: registro() clears the shared record
 * behind escritRegistro() and declares a total, the test puts items on it, and the results are
 * read from that same record after the call. The flag chooses what happens when the items do not
 * add up to the declared total: true throws, false adds the text to escritListaErros() and carries
 * on.
 */
#include "EscritTeste.h"

class TotalizacaoTeste : public EscritTeste
{
protected:
    // An exit document of a normal-regime branch declared at `total`.
    tEscrit_Registro &registro(Currency total)
    {
        // This is the shared record, not a copy. A second call empties what an earlier reference
        // still points to, so results must be read before registro() is called again.
        tEscrit_Registro &r = escritRegistro();
        r.Limpa();
        r.codigo = 7;
        r.numero = 321;
        r.operacao = QStringLiteral("S");
        r.crt = 3;
        r.dtEmissao = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
        r.vContabil = total;
        return r;
    }
    static tEscrit_Itens item(int cfop, Currency valor, Currency aliq, int codre = 0, const char *cst = "000")
    {
        tEscrit_Itens i;
        i.cfop = cfop;
        i.quant = Currency(1);
        i.unitario = valor;
        i.aicms = aliq;
        // A zero rate means no ICMS base at all; otherwise the whole value is the base. Tests that
        // need a partial base overwrite bicms afterwards.
        i.bicms = aliq > Currency() ? valor : Currency();
        i.codre = codre;
        i.cst = QString::fromLatin1(cst);
        return i;
    }
};

TEST_F(TotalizacaoTeste, UmaLinhaPorCfopEAliquota)
{
    tEscrit_Registro &r = registro(c("100.06"));
    // The 0,03 items show the rounding: each gives 0,0054 of tax, or 0,01 when rounded, so summing
    // items would give 9,00 + 0,01 + 0,01 = 9,02. The line's base of 50,06 gives 9,0108, hence the
    // 9,01 expected below.
    r.itens = {item(5102, Currency(50), Currency(12)), item(5102, Currency(50), Currency(18)), item(5102, c("0.03"), Currency(18)),
               item(5102, c("0.03"), Currency(18))};
    ASSERT_TRUE(TotalizaRegistro(true));
    ASSERT_EQ(r.totalizadores.size(), 2);
    EXPECT_EQ(r.totalizadores[0].aliq, Currency(12));
    EXPECT_EQ(r.totalizadores[0].tributado, Currency(6));
    // the ICMS of a line comes from its whole base (50,06 x 18%), not from the items' rounded amounts
    EXPECT_EQ(r.totalizadores[1].baseCalc, c("50.06"));
    EXPECT_EQ(r.totalizadores[1].tributado, c("9.01"));
    EXPECT_EQ(r.totalizadores[1].tipoAliq, QStringLiteral("I"));
    EXPECT_EQ(r.vProd, c("100.06"));
    EXPECT_EQ(r.vBcIcms, c("100.06"));
}

TEST_F(TotalizacaoTeste, CodigosDoItemRepartemOValor)
{
    // 95 of goods with 40 of ICMS base, plus 5 of IPI
    struct Caso
    {
        int codre;
        Currency base, isento, outros;
    };
    // Codes 0 and 1 keep the base of 40 and send the rest of the goods, 95 - 40 = 55, to outros.
    // Code 2 moves the whole 95 to isento and code 3 moves it to outros, both dropping the base.
    // The IPI stays in its own column in all four.
    const Caso casos[] = {
        {0, Currency(40), Currency(), Currency(55)},
        {1, Currency(40), Currency(), Currency(55)},
        {2, Currency(), Currency(95), Currency()},
        {3, Currency(), Currency(), Currency(95)},
    };
    for (const Caso &k : casos) {
        tEscrit_Registro &r = registro(Currency(100));
        tEscrit_Itens i = item(1102, Currency(100), Currency(12), k.codre);
        i.bicms = Currency(40);
        i.vipi = Currency(5);
        i.unitario = Currency(95);
        r.itens = {i};
        TotalizaRegistro(true);
        ASSERT_EQ(r.totalizadores.size(), 1);
        const auto &l = r.totalizadores[0];
        EXPECT_EQ(l.baseCalc, k.base) << k.codre;
        EXPECT_EQ(l.isento, k.isento) << k.codre;
        EXPECT_EQ(l.outros, k.outros) << k.codre;
        EXPECT_EQ(l.ipi, Currency(5)) << k.codre;
    }
}

TEST_F(TotalizacaoTeste, CupomRepetidoEmNotaSaiDoTotal)
{
    tEscrit_Registro &r = registro(Currency(130));
    // The 5929 item repeats a sale already on a coupon, so its 30 leave the declared 130 and the
    // document is worth 100. Its totalizer line stays, with rate and amounts at zero, and the
    // item's own total is zeroed too.
    r.itens = {item(5102, Currency(100), Currency(18)), item(5929, Currency(30), Currency(18))};
    ASSERT_TRUE(TotalizaRegistro(true));
    EXPECT_EQ(r.vContabil, Currency(100));
    ASSERT_EQ(r.totalizadores.size(), 2);
    const auto &zero = r.totalizadores[1];
    EXPECT_EQ(zero.codfisco, 5929);
    EXPECT_EQ(zero.aliq, Currency());
    EXPECT_EQ(zero.baseCalc + zero.tributado + zero.isento + zero.outros + zero.ipi, Currency());
    EXPECT_EQ(r.itens[1].vTotal, Currency());
}

TEST_F(TotalizacaoTeste, TotalQueNaoFechaLevantaOuEntraNaLista)
{
    // One cent over is already a mismatch: there is no tolerance at this size of difference.
    registro(Currency(100)).itens = {item(5102, c("100.01"), Currency(18))};
    try {
        TotalizaRegistro(true);
        ADD_FAILURE() << "a total 0,01 over the declared one was accepted";
    } catch (const std::runtime_error &e) {
        // The text writes the value in two ways: formatted after Valor (100,00) and plain after
        // Declarado (100). The thousand case below shows the same pair, 1.000,00 and 1000.
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Falha ao totalizar o lançamento do Registro Contábil.\n\n   Chave Primaria: 7\n   Tipo (SA/EN) : S\n"
                                 "   Nº Documento:  321\n   Emissão:  05/03/2024\n   Valor:  100,00\n   --\n"
                                 "   Calculado:  100,01\n   Declarado:  100"));
    }
    // A thrown mismatch is not also put on the list; the two ways of reporting exclude each other.
    EXPECT_TRUE(escritListaErros().isEmpty());

    registro(Currency(1000)).itens = {item(5102, c("1000.01"), Currency(18))};
    // In list mode the call still returns true, so the result does not tell whether the totals
    // matched; only the list does. Each entry ends with a ruler line.
    EXPECT_TRUE(TotalizaRegistro(false));
    ASSERT_EQ(escritListaErros().size(), 1);
    EXPECT_TRUE(escritListaErros()[0].contains(QStringLiteral("   Valor:  1.000,00\n")));
    EXPECT_TRUE(escritListaErros()[0].endsWith(QStringLiteral("Declarado:  1000\n======================\n")));
}

TEST_F(TotalizacaoTeste, CfopsSemPisCofins)
{
    tEscrit_Registro &r = registro(Currency(200));
    tEscrit_Itens outra = item(5949, Currency(100), Currency());
    tEscrit_Itens venda = item(5102, Currency(100), Currency());
    // The loop goes through pointers so that the two items themselves are changed, before they are
    // copied into the record.
    for (tEscrit_Itens *i : {&outra, &venda}) {
        i->cstPis = i->cstCofins = QStringLiteral("01");
        i->aliqPis = c("1.65");
        i->aliqCofins = c("7.6");
        i->naturezaPis = QStringLiteral("101");
    }
    r.itens = {outra, venda};
    TotalizaRegistro(true);
    // CFOP 5949 has its situation changed to 07 and its nature to 999 in the item itself, and
    // yields no PIS. CFOP 5102 keeps 01 and gives 100 x 1,65% = 1,65, so the document's totals
    // come from that item alone.
    EXPECT_EQ(r.itens[0].cstPis, QStringLiteral("07"));
    EXPECT_EQ(r.itens[0].cstCofins, QStringLiteral("07"));
    EXPECT_EQ(r.itens[0].naturezaPis, QStringLiteral("999"));
    EXPECT_EQ(r.itens[0].vPis, Currency());
    EXPECT_EQ(r.itens[1].vPis, c("1.65"));
    EXPECT_EQ(r.itens[1].vCofins, c("7.6"));
    EXPECT_EQ(r.vPis, c("1.65"));
    EXPECT_EQ(r.vBcCofins, Currency(100));

    // 5202 keeps its PIS unless the branch is Simples over the sub-limit
    tEscrit_Registro &s = registro(Currency(100));
    tEscrit_Itens devolucao = venda;
    devolucao.cfop = 5202;
    s.itens = {devolucao};
    TotalizaRegistro(true);
    EXPECT_EQ(s.itens[0].cstPis, QStringLiteral("01"));
    s.filial.enquadFisco = 2;
    // The items are put back from the untouched copy because TotalizaRegistro rewrites them in
    // place.
    s.itens = {devolucao};
    TotalizaRegistro(true);
    EXPECT_EQ(s.itens[0].cstPis, QStringLiteral("07"));
}

TEST_F(TotalizacaoTeste, CsosnInvalidoInterrompe)
{
    tEscrit_Registro &r = registro(Currency(10));
    // With crt 1 the item's code is checked as a CSOSN. An unknown one shows the message and then
    // aborts, whereas the crt 3 case below shows a message and still returns true.
    r.crt = 1;
    r.itens = {item(5102, Currency(10), Currency(), 0, "999")};
    EXPECT_THROW(TotalizaRegistro(true), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Parâmetro de CSOSN inválido: '999'"));
    // a bad CST of a normal-regime issuer is only shown
    registro(Currency(10)).itens = {item(5102, Currency(10), Currency(), 0, "099")};
    mensagens.limpa();
    EXPECT_TRUE(TotalizaRegistro(true));
    EXPECT_FALSE(mensagens.ultimo().isEmpty());
}
