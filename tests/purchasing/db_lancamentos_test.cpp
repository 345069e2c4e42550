// The payables of a receipt, its freight document and the fiscal entry
// register typed by hand.
#include "CompraTeste.h"

#include "purchasing/documento/FreteCompra.h"
#include "purchasing/documento/PagarCompra.h"
#include "purchasing/documento/RegistroEntrada.h"

// Saves the three records named above and reads them back from the tables. Recusa runs a call that
// must be refused and gives its message, which the cases compare word for word. The freight and
// register saves return the code of the record written, and a later save of that same record must
// update it rather than add another. The purchases come from helpers of the CompraTeste base.
class LancamentosTeste : public CompraTeste
{
protected:
    // Document, due date and supplier are fixed; only the number and the amounts vary. `descAcres`
    // is signed: -5 is a discount, and the value plus this is what counts towards the total.
    tParcelaPagar parcela(const char *p, Currency valor, Currency descAcres = Currency())
    {
        tParcelaPagar x;
        x.docto = QStringLiteral("55-001234");
        x.parcela = QString::fromLatin1(p);
        x.vencto = QDate(2024, 4, 5);
        x.refcia = QStringLiteral("55-000001234");
        x.valor = valor;
        x.descAcres = descAcres;
        x.fornec = kFornecedor;
        return x;
    }
    // The carriers differ by `municipio`, which gives the state: 1 is in the firm's state, 2 in
    // another, and that decides the CFOP. Both share one CNPJ.
    void transportadora(int codigo, int municipio, const char *ie = "ISENTO")
    {
        exec("INSERT INTO cliente (codigo, nome, cpfcgc, inscestrg, municipio, tpcad) VALUES (:c, 'TRANSP', '11.444.777/0001-61', "
             ":i, :m, 'T')",
             {{QStringLiteral("c"), codigo}, {QStringLiteral("i"), QString::fromLatin1(ie)}, {QStringLiteral("m"), municipio}});
    }
};

TEST_F(LancamentosTeste, ParcelasAteOValorFinal)
{
    compra(1, 40, Currency(1000), "55-000001234");
    tLancamentoPagarCompra l(1);
    // The proposed document keeps the prefix and the last six of the nine digits.
    EXPECT_EQ(l.DocumentoProposto(), QStringLiteral("55-001234"));
    l.SetVariacao(Currency(-10));
    EXPECT_EQ(l.ValorFinal(), Currency(990));
    EXPECT_EQ(l.Restante(), Currency(990));

    compra(2, 40, Currency(990), "55-000001234", "2");
    tLancamentoPagarCompra duas(2);
    // Once a parcel is in, the variation is no longer free and 990 - 495 = 495 remains, so the 496
    // tried below is over by 1.
    duas.Incluir(parcela("1", Currency(495)));
    EXPECT_FALSE(duas.VariacaoLivre());
    EXPECT_EQ(duas.ProximaParcela(), QStringLiteral("2"));
    EXPECT_EQ(duas.Restante(), Currency(495));
    EXPECT_EQ(Recusa([&] { duas.Incluir(parcela("2", Currency(496))); }),
              QStringLiteral("Lançamento ultrapassa o valor total da operação."));
    EXPECT_EQ(Recusa([&] { duas.Gravar(1, 0, QString()); }),
              QStringLiteral("Valor dos registros lançados não conferem com o valor final da operação."));
    // 500 with a discount of 5 counts as 495 and closes the 990. It only fits because the refused
    // parcel of 496 was not kept.
    duas.Incluir(parcela("2", Currency(500), Currency(-5)));
    EXPECT_TRUE(duas.Completo());
    duas.Gravar(7, 0, QStringLiteral(" OBS "));
    EXPECT_EQ(linhas("pagar", "processo = 2 AND posicao = 'AB' AND portador = 7"), 2);
    EXPECT_EQ(moeda(QStringLiteral("SELECT valor FROM pagar WHERE parcela = '2'")), Currency(500));
    EXPECT_EQ(moeda(QStringLiteral("SELECT descacres FROM pagar WHERE parcela = '2'")), Currency(-5));
    // The open value is the net one, 500 - 5, while `valor` keeps the gross.
    EXPECT_EQ(moeda(QStringLiteral("SELECT valorab FROM pagar WHERE parcela = '2'")), Currency(495));
    EXPECT_EQ(texto(QStringLiteral("SELECT obs FROM pagar WHERE parcela = '1'")), QStringLiteral("OBS"));
    EXPECT_EQ(valor(QStringLiteral("SELECT emissao FROM pagar WHERE parcela = '1'")).toDateTime().date(), QDate(2024, 3, 5));

}

TEST_F(LancamentosTeste, NotaDeFreteDaCompra)
{
    compra(1, 30, Currency(1000), "01-000000777");  // supplier in RJ
    itemCompra(1, 1, Currency(1000), 6102, "000");
    // No WHERE is needed while purchase 1 is the only one; the purchases added later do not get
    // this freight.
    exec("UPDATE compra SET freten = 120");
    transportadora(60, 1);
    tNotaFreteCompra n;
    const tCompraFrete c = CarregaCompraFrete(1, n);
    EXPECT_EQ(n.total, Currency(120));
    EXPECT_EQ(c.indicador(), 1);
    n.transportadora = 60;
    n.numero = 55;
    n.serie = QStringLiteral("1");
    n.base = Currency(100);
    n.aliq = Currency(12);
    EXPECT_EQ(Recusa([&] {
                  tNotaFreteCompra x = n;
                  x.aliq = Currency();
                  SalvarFreteCompra(x);
              }),
              QStringLiteral("Base de Cálculo ICMS ou Alíquota de ICMS não informado ou inválido."));
    const int codigo = SalvarFreteCompra(n);
    EXPECT_EQ(texto(QStringLiteral("SELECT serie FROM fc_rege WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}), QStringLiteral("U"));
    EXPECT_EQ(conta(QStringLiteral("SELECT fc_regfrete FROM compra")), codigo);
    // What the ICMS base leaves of the total goes to `outros`: 120 - 100.
    EXPECT_EQ(moeda(QStringLiteral("SELECT outros FROM fc_regei WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}), Currency(20));
    // a carrier of the firm's state writes 1353; the purchase's record then
    // sets it by the supplier's state, in the same save
    EXPECT_EQ(conta(QStringLiteral("SELECT codfisco FROM fc_regei WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}), 2353);
    EXPECT_EQ(linhas("fc_rege", "codvinculado = 1"), 1);

    // saved again unchanged: the same code
    tNotaFreteCompra outra;
    CarregaCompraFrete(1, outra);
    // The link found on loading is what makes the next save an update.
    EXPECT_EQ(outra.vinculada, codigo);
    EXPECT_EQ(SalvarFreteCompra(outra), codigo);
    EXPECT_EQ(linhas("fc_rege", "especie = '08'"), 1);

    // a second purchase with the same carrier document
    compra(2, 30, Currency(50), "01-000000778");
    tNotaFreteCompra dup = outra;
    dup.compra = 2;
    // Without the link it is a new note, so the same carrier and number collide with the one
    // already saved.
    dup.vinculada = 0;
    EXPECT_EQ(Recusa([&] { SalvarFreteCompra(dup); }),
              QStringLiteral("Já existe uma nota de frete vinculada a uma nota de compra.\rNúmero: 55"));

    // on purchases not finished (no book to rewrite) the carrier's state decides
    transportadora(61, 2);
    struct Caso
    {
        int transp;
        int cfop;
    };
    const Caso casos[] = {{60, 1353}, {61, 2353}};
    int numero = 100;
    for (const Caso &k : casos) {
        // The number serves as purchase code, series and freight number, so neither case meets
        // note 55 or the other case's note as a duplicate.
        ++numero;
        const QByteArray serie = QByteArray::number(numero);
        compra(numero, 30, Currency(50), "01-000000900", serie.constData(), "", "A");
        tNotaFreteCompra x;
        CarregaCompraFrete(numero, x);
        x.transportadora = k.transp;
        x.numero = numero;
        x.total = Currency(10);
        const int reg = SalvarFreteCompra(x);
        EXPECT_EQ(conta(QStringLiteral("SELECT codfisco FROM fc_regei WHERE codigo = :c"), {{QStringLiteral("c"), reg}}), k.cfop);
    }

    // a CT-e key of 43 digits; of 44 it gives the series
    tNotaFreteCompra cte = dup;
    cte.modelo = QStringLiteral("57");
    cte.chave = QString(43, u'1');
    EXPECT_EQ(Recusa([&] { SalvarFreteCompra(cte); }), QStringLiteral("A Chave da NF-e é composta por 44 dígitos numérico."));
    // The series is digits 23 to 25 of the key: 22 + 3 + 19 = 44.
    EXPECT_EQ(SerieDaChaveCte(QString(22, u'1') + QStringLiteral("007") + QString(19, u'2')), QStringLiteral("007"));
}

TEST_F(LancamentosTeste, RegistroDeEntradaManual)
{
    tRegistroFiscal r;
    r.dtEntrada = r.dtEmissao = QDate(2024, 3, 5);
    r.especie = QStringLiteral("21");
    r.numero = 321;
    r.resp = kFornecedor;
    r.vContabil = Currency(1000);
    tLinhaRegistroFiscal l;
    l.cfop = 1102;
    l.aliq = Currency(12);
    l.base = Currency(800);
    IncluirLinhaRegistro(r, l);
    EXPECT_EQ(r.linhas[0].tributado, Currency(96));
    // The rate tells this line from the first, as both have CFOP 1102. Its 200 exempt and the 800
    // of base make up the `vContabil` of 1000.
    l.aliq = Currency(18);
    l.base = Currency();
    l.isento = Currency(200);
    IncluirLinhaRegistro(r, l);
    EXPECT_EQ(Recusa([&] { IncluirLinhaRegistro(r, l); }), QStringLiteral("Registro já declarado."));
    // Without the exempt line only 800 of the 1000 are covered.
    tRegistroFiscal falta = r;
    falta.linhas.removeLast();
    EXPECT_EQ(Recusa([&] { SalvarRegistroFiscal(falta); }), QStringLiteral("Valor Contábil não confere com os registros informados."));
    const int codigo = SalvarRegistroFiscal(r);
    EXPECT_EQ(linhas("fc_regei"), 2);
    // one line with base, exempt and other writes three tax lines
    tRegistroFiscal tres = CarregaRegistroFiscal(QStringLiteral("E"), codigo);
    ASSERT_EQ(tres.linhas.size(), 2);
    tres.linhas = {};
    tLinhaRegistroFiscal t;
    t.cfop = 1102;
    t.base = Currency(100);
    t.aliq = Currency(12);
    t.isento = Currency(20);
    t.outros = Currency(5);
    IncluirLinhaRegistro(tres, t);
    tres.vContabil = Currency(125);
    EXPECT_EQ(SalvarRegistroFiscal(tres), codigo);   // its own number is no duplicate
    EXPECT_EQ(texto(QStringLiteral("SELECT ") + Dialeto::concatena({QStringLiteral("MIN(tipoop)"), QStringLiteral("MAX(tipoop)")}) +
                    QStringLiteral(" FROM fc_regei")),
              QStringLiteral("13"));
    // Three rows, not five: saving again replaced the two of the first save.
    EXPECT_EQ(linhas("fc_regei"), 3);
    tRegistroFiscal outro = tres;
    // Code 0 makes it a new record, so the same number now counts as a duplicate.
    outro.codigo = 0;
    EXPECT_EQ(Recusa([&] { SalvarRegistroFiscal(outro); }), QStringLiteral("Registro já lançado."));
}
