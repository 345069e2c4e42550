// The fiscal fixture with what the ledger writers read: entry-CFOP rules,
// purchases with their items, own notes and NFC-e sales.
#pragma once

#include "fiscal/FiscalTeste.h"

#include "fiscal/escrituracao/Escrituracao.h"

// Inserts the rows that the ledger code reads straight into the tables, so that a test can build a
// document in one or two calls and then load it with a Carrega function or book it with an
// Escriturar function. SetUp puts a small, known set of entry rules in place before each test. A
// document needs its head row and its item rows before it is loaded, and their amounts have to
// agree. Results come back through the shared escritRegistro() and escritListaErros(), or from the
// tables with conta, valor and texto.
class EscritTeste : public FiscalTeste
{
protected:
    // False: the database keeps the rules it was created with.
    bool regrasDoTeste = true;

    // regrasDoTeste is read here, so a derived fixture has to change it before SetUp runs, for
    // example in its constructor.
    void SetUp() override
    {
        FiscalTeste::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone. Without this check
        // the statements below would run against a database that was not prepared.
        if (HasFatalFailure()) return;
        // Called before the rules are replaced and again in TearDown, so that rules loaded by one
        // test do not carry over into the next.
        EsqueceRegrasFiscais();
        // The error list outlives a single test, and CupomSemBaseNaoFecha counts its entries, so
        // each test has to start with it empty.
        escritListaErros().clear();
        // Puts every product under rule "00". Tests that need another rule change the type of
        // product 1 afterwards.
        exec("UPDATE estoque SET tipo = '00'");
        if (!regrasDoTeste) return;
        exec("DELETE FROM fc_regraw1");
        exec("DELETE FROM fc_regraw2");
        // The CFOPs are given without their first digit, which depends on the supplier: 102
        // becomes 1102 for supplier 10 and 2102 for supplier 30, who is of another state. The
        // second CFOP, 403, serves tax substitution.
        regra("00", 1, 102, 403);
        regra("01", 1, 102, 403);
        regra("02", 3, 102, 403);
        // With both CFOPs at 0 this type has no CFOP of its own, so the pair inserted below
        // decides: 5910 from the supplier is entered as 1910.
        regra("03", 1, 0, 0);
        exec("INSERT INTO fc_regraw2 (conteudo) VALUES (:c)",
             {{QStringLiteral("c"), tFisco_RegraUtils::Guarda(tFisco_RegraCfop::TextoPlano({5910, 1910}))}});
    }
    void TearDown() override
    {
        EsqueceRegrasFiscais();
        FiscalTeste::TearDown();
    }

    // Adds one entry rule for a product type. The row holds a single text, built by TextoPlano and
    // passed through Guarda, so a rule cannot be written here as plain columns.
    void regra(const char *tipo, int tributo, int cfop, int cfopSt)
    {
        tRegistroTipo r{QString::fromLatin1(tipo), tributo, cfop, cfopSt};
        exec("INSERT INTO fc_regraw1 (conteudo) VALUES (:c)",
             {{QStringLiteral("c"), tFisco_RegraUtils::Guarda(tFisco_RegraTipo::TextoPlano(r))}});
    }

    // A finished purchase of branch 1 entered on 2024-03-05.
    void compra(int codigo, int fornecedor, Currency total, const char *refcia = "55-000123", const char *serie = "001",
                const char *chave = "", const char *posicao = "F", const char *crt = "3")
    {
        // `total` has to equal the sum of the items added later: tests that set valortot to 99
        // over items of 100 expect the booking to fail. The emission date is a day before the
        // entry date, so a check on 2024-03-05 proves that the entry date was used.
        exec("INSERT INTO compra (codigo, fornec, refcia, serie, chavenfe, posicao, valortot, crt, codfil, emissao, dtentrada) "
             "VALUES (:c, :f, :r, :s, :k, :p, :v, :crt, 1, '2024-03-04 00:00:00', '2024-03-05 00:00:00')",
             {{QStringLiteral("c"), codigo},
              {QStringLiteral("f"), fornecedor},
              {QStringLiteral("r"), QString::fromLatin1(refcia)},
              {QStringLiteral("s"), QString::fromLatin1(serie)},
              {QStringLiteral("k"), QString::fromLatin1(chave)},
              {QStringLiteral("p"), QString::fromLatin1(posicao)},
              {QStringLiteral("v"), QVariant::fromValue(total)},
              {QStringLiteral("crt"), QString::fromLatin1(crt)}});
    }
    // An item of quantity 1 whose ICMS base is its value at `aliq`.
    void itemCompra(int compra, int produto, Currency valor, int cfop, const char *cst, Currency aliq = Currency(18),
                    const char *codre = "", const char *codreAuto = "")
    {
        // Discount, freight, insurance, other charges, ST and IPI are all 0, so the item is worth
        // exactly `valor` and the items' values add up to the purchase total. A rate of 0 also
        // gives a base of 0; with the default rate, a value of 100 has a base of 100 and ICMS of
        // 18.
        exec("INSERT INTO icompra (codigo, codprod, quant, unitario, desconto, cfop, cst, basecalc, icms, codre, codre_auto, "
             "frete, seguro, outros, basest, aliqst, vipi, valorfcp) VALUES (:c, :p, 1, :u, 0, :f, :s, :b, :a, :r, :ra, 0, 0, 0, "
             "0, 0, 0, 0)",
             {{QStringLiteral("c"), compra},
              {QStringLiteral("p"), produto},
              {QStringLiteral("u"), QVariant::fromValue(valor)},
              {QStringLiteral("f"), cfop},
              {QStringLiteral("s"), QString::fromLatin1(cst)},
              {QStringLiteral("b"), QVariant::fromValue(aliq > Currency() ? valor : Currency())},
              {QStringLiteral("a"), QVariant::fromValue(aliq)},
              {QStringLiteral("r"), QString::fromLatin1(codre)},
              {QStringLiteral("ra"), QString::fromLatin1(codreAuto)}});
    }
    // Purchase 100 of supplier 10, 150,00: product 1 for 100,00 (5102, CST
    // 000) and product 3 for 50,00 (5405, CST 010), booked as an entry.
    void entradaEscriturada()
    {
        // The total is 100 + 50, the sum of the two items below.
        compra(100, 10, Currency(150));
        itemCompra(100, 1, Currency(100), 5102, "000");
        itemCompra(100, 3, Currency(50), 5405, "010");
        EscriturarEntrada(100);
    }

    // An own note of branch 1 emitted on 2024-03-05 with one item of product 1.
    void nota(int codigo, qlonglong numero, Currency valor, const char *modelo = "55", const char *situacao = "A",
              const char *operacao = "SA")
    {
        // totnf equals the value of the single item. A test that changes amounts in fc_nfi has to
        // bring totnf in line with them.
        exec("INSERT INTO fc_nf (codigo, operacao, numero, modelo, serie, emissao, resp, totnf, codfil, crt, nfe_sit, posicao) "
             "VALUES (:c, :o, :n, :m, '1', '2024-03-05 00:00:00', 10, :v, 1, '3', :s, 'F')",
             {{QStringLiteral("c"), codigo},
              {QStringLiteral("o"), QString::fromLatin1(operacao)},
              {QStringLiteral("n"), numero},
              {QStringLiteral("m"), QString::fromLatin1(modelo)},
              {QStringLiteral("v"), QVariant::fromValue(valor)},
              {QStringLiteral("s"), QString::fromLatin1(situacao)}});
        // The CFOP follows the first letter of `operacao`: "EN" gives 1202 and "SA" gives 5102.
        // The item is taxed at 18 on its full value.
        exec("INSERT INTO fc_nfi (codigo, codprod, quant, unitario, descto, seguro, frete, outros, cfop, cst, bicms, aicms, "
             "mvast, bst, vst, vipi, codpiscof, vl_fcp, vl_fcpst, aliq_fcp) VALUES (:c, 1, 1, :v, 0, 0, 0, 0, "
             ":f, '000', :v, 18, 0, 0, 0, 0, 1, 0, 0, 0)",
             {{QStringLiteral("c"), codigo},
              {QStringLiteral("v"), QVariant::fromValue(valor)},
              {QStringLiteral("f"), operacao[0] == 'E' ? 1202 : 5102}});
    }

    // A sale with its NFC-e event (situation "V" valid, "C" cancelled).
    void nfce(int venda, int numero, int filial = 1, const char *registro = "V", const char *serie = "1")
    {
        // The sale's own value stays 0, so the totals that the tests expect can come only from the
        // items.
        exec("INSERT INTO venda (codigo, data, resp, codfil, nfce_num, nfce_ser, nfce_chv, valor) VALUES (:v, "
             "'2024-03-05 10:00:00', 10, :f, :n, :s, 'K', 0)",
             {{QStringLiteral("v"), venda}, {QStringLiteral("f"), filial}, {QStringLiteral("n"), numero},
              {QStringLiteral("s"), QString::fromLatin1(serie)}});
        // The event repeats the number and series of the sale. Its `registro` decides the position
        // of the loaded record: "V" gives "F" and "C" gives "C".
        exec("INSERT INTO eventos_nfce (ambiente, codvnd, numero, serie, registro, cstat, datahora, chave, nprot, xmotivo, coduser) "
             "VALUES ('2', :v, :n, :s, :r, '100', '2024-03-05 10:01:00', 'K', '1', 'Autorizado', 1)",
             {{QStringLiteral("v"), venda}, {QStringLiteral("n"), numero}, {QStringLiteral("s"), QString::fromLatin1(serie)},
              {QStringLiteral("r"), QString::fromLatin1(registro)}});
    }
    void itemNfce(int venda, int seq, int produto, const char *situacao, Currency quant, Currency subtotal, Currency base,
                  Currency aliq = Currency())
    {
        // The unit price is stored as 0 because the loader works it out from subtotal and
        // quantity: 20 over 2 gives 10. Situation "T" leads to CFOP 5102 and "F" to 5405.
        exec("INSERT INTO vendai (nvenda, seq, codprod, quant, unitario, subtotal, basenfce, cst, aliqicm, aliqfcp, "
             "reducaobasecalculo) VALUES (:v, :q, :p, :qt, 0, :s, :b, :c, :a, 0, 0)",
             {{QStringLiteral("v"), venda},
              {QStringLiteral("q"), seq},
              {QStringLiteral("p"), produto},
              {QStringLiteral("qt"), QVariant::fromValue(quant)},
              {QStringLiteral("s"), QVariant::fromValue(subtotal)},
              {QStringLiteral("b"), QVariant::fromValue(base)},
              {QStringLiteral("c"), QString::fromLatin1(situacao)},
              {QStringLiteral("a"), QVariant::fromValue(aliq)}});
    }

    // Builds amounts with cents from text, such as c("3.6"), so that no binary fraction enters an
    // expected value.
    static Currency c(const char *t) { return Currency::fromDecimalText(QString::fromLatin1(t)).value(); }
    // Trimming makes the result independent of blanks that pad a column. A null reads as an empty
    // text here, so a check for null has to use valor(...).isNull().
    QString texto(const QString &sql, const ParametrosSql &p = {}) { return valor(sql, p).toString().trimmed(); }
};
