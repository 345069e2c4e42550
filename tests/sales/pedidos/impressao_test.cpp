// The printed wholesale documents read from the database: order with its
// delivery receipt, sale voucher, consignment, quotation and delivery map.
#include "../VendaTest.h"
#include "common/Povoado.h"

#include "sales/pedidos/ImpressaoAtacado.h"

#include "frame/datareports/FormRelat.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Sql.h"
#include "frame/forms/Dialogos.h"
#include "frame/reportengine/RelVisualizador.h"
#include "frame/session/Sessao.h"
#include "registers/labels/Etiq.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Prints each wholesale document from a seeded database and checks its pages without a printer or
// a preview window. The fixture diverts the report output, so each print ends as one entry of
// `saidas`, holding the document and whether it was sent straight to print. Tests seed a document,
// call its print function and look for texts in the last entry, where the cells of a table row are
// joined by tabs. The last tests go further, comparing whole pages with stored models and
// measuring the drawn boxes. The output hooks are global, so the fixture clears them after each
// test.
struct Saida
{
    RelDocumento doc;
    bool imprimiu = false;
};

} // namespace

// Shared ground for the database prints: one branch, customer 3, two products, salesperson 5 and
// payment plan 7. Helpers add the order and its ledger lines on demand, since tests need different
// states and totals.
class ImpressaoTest : public Povoado<VendaTest>
{
protected:
    void Povoa() override
    {
        Exec(QStringLiteral("INSERT INTO cidades (codigo, nome, uf) VALUES (10, 'LONDRINA', 'PR')"));
        Exec(QStringLiteral("UPDATE filiais SET nome = 'LOJA MODELO LTDA', fantasia = 'LOJA MODELO', cnpj = '12345678000199', "
                            "endereco = 'RUA A', numero = 100, bairro = 'CENTRO', cidade = 10, cep = '86000-000', "
                            "fone = '4333334444', inscest = '9012345678' WHERE codigo = 1"));
        // Reloads branch 1 after the UPDATE, so that the page headers show the name and address
        // just written.
        tAmbiente::Instancia().CarregaFilial(1);
        // Code order and name order are opposite (1 CANETA, 2 ABACAXI), which lets the tests tell
        // one sorting from the other.
        Produto(1, QStringLiteral("CANETA"), Currency(10));
        Produto(2, QStringLiteral("ABACAXI"), Currency(4));
        Exec(QStringLiteral("INSERT INTO cliente (codigo, nome, fantasia, cpfcgc, endereco, numero, bairro, municipio, cep, "
                            "posicao, tpcad) VALUES (3, 'JOAO DA SILVA', 'MERCADO JOAO', '11122233344', 'RUA B', 7, 'VILA', 10, "
                            "'86000-001', 'L', 'C')"));
        Exec(QStringLiteral("INSERT INTO at_funario (codigo, nome) VALUES (5, 'PEDRO')"));
        // First due date after 30 days, then every 30 days, in 3 instalments; an order carries its
        // own instalment count as well.
        Exec(QStringLiteral("INSERT INTO at_planove (codigo, nome, modalidade, diasprazo, ndiasparc, nparcelas) "
                            "VALUES (7, 'TRINTA DIAS', 'P', 30, 30, 3)"));
        // The hook captures `this` and appends to a member, so it must not outlive the fixture.
        TFormRelat::DefineSaida([this](const RelDocumento &d, bool imprimir, const QString &) {
            saidas.append({d, imprimir});
        });
    }
    // Removes the hooks before the base teardown: they are global and hold references to this
    // test's objects, which a later print would otherwise reach after they are gone.
    void TearDown() override
    {
        TFormRelat::DefineSaida({});
        SetDestinoEtiquetas({});
        Dialogos::SetRoteiro({});
        VendaTest::TearDown();
    }

    // Order 1000 (number 55) of customer 3: two ledger lines of product 1 and
    // one of product 2.
    void Pedido(const QString &posicao, int parcelas, Currency total, const QString &flags = QStringLiteral("100000"))
    {
        // `total` goes to the sale as given and is not derived from the lines below, so a test can
        // tell the sale's value from the sum of its items. The sale also has its own discount of
        // 2,00.
        Exec(QStringLiteral("INSERT INTO venda (codigo, codoff, data, resp, valor, descacres, codfil, flagvnd, condicao) "
                            "VALUES (1000, 55, '2026-03-01 10:00:00', 3, %1, -2, 1, 'PE', 'P')").arg(SQL_Valor(total)));
        // `flags` needs at least six characters, one for each payment means in the order of the
        // columns: "101000" marks `pagtodn` and `pagtocc`.
        Exec(QStringLiteral("INSERT INTO at_pedido (codigo, funario, planove, posicao, dtentrega, parcela, entrada, pagtodn, "
                            "pagtoch, pagtocc, pagtobo, pagtoct, pagtocr) VALUES (1000, 5, 7, '%1', '2026-03-10 00:00:00', %2, 0, "
                            "'%3', '%4', '%5', '%6', '%7', '%8')")
                 .arg(posicao).arg(parcelas).arg(flags[0]).arg(flags[1]).arg(flags[2]).arg(flags[3]).arg(flags[4]).arg(flags[5]));
        // The lines come to 3 x 10 - 2 = 28, 2 x 10 = 20 and 5 x 4 = 20, together 68,00.
        // Quantities are negative because the goods leave stock.
        Linha(1, -3, 10, -2);
        Linha(1, -2, 10, 0);
        Linha(2, -5, 4, 0);
    }
    // The document behind a line is given by `movto` and `processo` together: 'VE' for a sale,
    // 'CS' a consignment, 'MI' an internal movement, 'DV' a return. The caller chooses the sign of
    // the quantity; only the return uses a positive one.
    void Linha(int produto, double quant, double unitario, double desc, const QString &movto = QStringLiteral("VE"),
               int processo = 1000)
    {
        // `arg` writes a double with a decimal point whatever the locale, so -2.5 stays valid SQL.
        Exec(QStringLiteral("INSERT INTO razaloja (codigo, data, movto, processo, quant, unitario, descacres, codfil) VALUES "
                            "(%1, '2026-03-01 10:00:00', '%2', '%3', %4, %5, %6, 1)")
                 .arg(produto).arg(movto).arg(processo).arg(quant).arg(unitario).arg(desc));
    }
    // Text of one page of the latest print, one entry per line. It is empty when nothing was
    // printed, so a check that a text is absent means something only beside one that finds a text.
    QString Texto(int pagina = 0) const { return saidas.isEmpty() ? QString() : saidas.last().doc.textos(pagina).join(QLatin1Char('\n')); }

    // One entry per print, in call order. Tests that print in a loop clear it before each case.
    QList<Saida> saidas;
};

TEST_F(ImpressaoTest, PedidoAbertoCalculaParcelasDoPlanoEMarcaOsMeios)
{
    // 100,00 in three gives 33,33 twice and 100,00 - 66,66 = 33,34 last. Due dates count days, not
    // months, from delivery on 10/03: 09/04, 09/05, 08/06. Each text is expected twice, as the
    // order and its receipt both list the instalments.
    Pedido(QStringLiteral("A"), 3, Currency(100), QStringLiteral("101000"));
    ImprimirPedido(1000, 1);
    ASSERT_EQ(saidas.size(), 1);
    // Mode 1 only shows the document; mode 0, further down, sends it to print.
    EXPECT_FALSE(saidas[0].imprimiu);
    const QString t = Texto();
    EXPECT_TRUE(t.contains(QStringLiteral("PEDIDO DE VENDA"))) << qPrintable(t);
    // The printed number is the sale's `codoff` 55 padded to eight digits, not its code 1000.
    EXPECT_TRUE(t.contains(QStringLiteral("00000055")));
    EXPECT_TRUE(t.contains(QStringLiteral("LOJA MODELO LTDA")));
    EXPECT_TRUE(t.contains(QStringLiteral("RUA A, Nº 100  - CENTRO")));
    EXPECT_TRUE(t.contains(QStringLiteral("CNPJ: 12345678000199 - Insc. Estadual: 9012345678")));
    EXPECT_TRUE(t.contains(QStringLiteral("3.JOAO DA SILVA")));
    EXPECT_TRUE(t.contains(QStringLiteral("RUA B Nº 7 - VILA - LONDRINA - PR - CEP: 86000-001")));
    // delivery 10/03, plan 30/30: the last instalment takes the remainder
    for (const char *p : {"1) 33,33", "09/04/2026", "2) 33,33", "09/05/2026", "3) 33,34", "08/06/2026"})
        EXPECT_EQ(t.count(QString::fromLatin1(p)), 2) << p;
    EXPECT_TRUE(t.contains(QStringLiteral("(x)Dinheiro      ( )Cheque        (x)Carteira        ( )Boleto          "
                                          "( )Cartão           ( )Crédito")));
    EXPECT_TRUE(t.contains(QStringLiteral("Meios de Pagamento:  (x)Dinheiro")));
    // The amount in words follows the sale's value of 100,00, while the item total below is 68,00
    // from the ledger.
    EXPECT_TRUE(t.contains(QStringLiteral("Parcelamento de: cem reais.")));
    // product 1's two lines in one row, ordered by name
    EXPECT_TRUE(t.contains(QStringLiteral("2\tABACAXI\tUN\t5\t4,00\t0,00\t20,00")));
    // Quantity 3 + 2 = 5 and value 28,00 + 20,00 = 48,00, with the discount of the first line kept
    // in its column.
    EXPECT_TRUE(t.contains(QStringLiteral("1\tCANETA\tUN\t5\t10,00\t-2,00\t48,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total de Itens:  68,00")));

    ImprimirPedido(1000, 0);
    ASSERT_EQ(saidas.size(), 2);
    EXPECT_TRUE(saidas[1].imprimiu);
}

TEST_F(ImpressaoTest, NoveParcelasMostraSeteNoTopoETodasNoRecibo)
{
    // Nine instalments although plan 7 says three: the order's own count decides, giving 90 / 9 =
    // 10,00 each.
    Pedido(QStringLiteral("A"), 9, Currency(90));
    ImprimirPedido(1000, 1);
    const QString t = Texto();
    EXPECT_TRUE(t.contains(QStringLiteral("7) 10,00 ...")));
    // Instalments 8 and 9 are found once, in the receipt only, while 1 is found in both places;
    // the dots mark where the top list was cut.
    EXPECT_EQ(t.count(QStringLiteral(" ...")), 2);
    EXPECT_EQ(t.count(QStringLiteral("8) 10,00")), 1);
    EXPECT_EQ(t.count(QStringLiteral("9) 10,00")), 1);
    EXPECT_EQ(t.count(QStringLiteral("1) 10,00")), 2);
}

TEST_F(ImpressaoTest, PedidoFechadoMostraPagamentosEReceberEmAberto)
{
    Pedido(QStringLiteral("F"), 2, Currency(200));
    // A closed order prints what was really paid, 50 + 150 = 200, in place of the boxes for the
    // means agreed.
    Exec(QStringLiteral("INSERT INTO at_pedpg (codigo, especie, valor) VALUES (1000, 'DN', 50), (1000, 'CC', 150)"));
    // The instalments now come from the receivables and show the open amount: the first is settled
    // and prints 0,00, the second still owes 60 of its 75.
    Exec(QStringLiteral("INSERT INTO receber (codigo, docto, parcela, resp, posicao, emissao, vencto, valor, valorab, processo, codfil) "
                        "VALUES (1, 'PE-000055', '1', 3, 'PG', '2026-03-01', '2026-04-01', 75, 0, '1000', 1), "
                        "(2, 'PE-000055', '2', 3, 'AB', '2026-03-01', '2026-05-01', 75, 60, '1000', 1)"));
    ImprimirPedido(1000, 1);
    const QString t = Texto();
    EXPECT_TRUE(t.contains(QStringLiteral(" |  Dinheiro - 50,00 | Carteira - 150,00 |"))) << qPrintable(t);
    EXPECT_FALSE(t.contains(QStringLiteral("(x)")));
    EXPECT_TRUE(t.contains(QStringLiteral("1) 0,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("2) 60,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("01/05/2026")));
    // 150 agrees with the two receivables at full value, 75 + 75, and with the 'CC' payment; the
    // 60,00 still open plays no part.
    EXPECT_TRUE(t.contains(QStringLiteral("Parcelamento de: cento e cinquenta reais.")));
}

TEST_F(ImpressaoTest, SemDescontoNaImpressaoMostraOUnitarioLiquido)
{
    // The flag belongs to the session, not to this fixture, so the last line puts it back. The
    // checks in between are EXPECTs, which do not leave the test early; an ASSERT could skip the
    // reset.
    SessaoAtual().inicio.atNoDescImpressao = true;
    Config(QStringLiteral("AtVolInativoPed"), QStringLiteral("TRUE"));
    Pedido(QStringLiteral("A"), 1, Currency(68));
    ImprimirPedido(1000, 1);
    const QString t = Texto();
    EXPECT_FALSE(t.contains(QStringLiteral("Desc./Acrés.")));
    EXPECT_FALSE(t.contains(QStringLiteral("Volume")));
    // Without a discount column the unit price has to absorb the discount: 48,00 / 5 = 9,60, so
    // that quantity times price still gives the line's value.
    EXPECT_TRUE(t.contains(QStringLiteral("1\tCANETA\tUN\t5\t9,60\t48,00"))) << qPrintable(t);
    SessaoAtual().inicio.atNoDescImpressao = false;
}

TEST_F(ImpressaoTest, LayoutPersonalizadoSemRegistroAvisaENaoImprime)
{
    Config(QStringLiteral("AtImpressaoConfiguradaPedido"), QStringLiteral("TRUE"));
    Config(QStringLiteral("AtImpressaoConfiguradaOrcamento"), QStringLiteral("TRUE"));
    Pedido(QStringLiteral("A"), 1, Currency(68));
    ImprimirPedido(1000, 1);
    ImprimirComprovanteVenda(1000);
    // Quotation 1 does not exist, yet the expected message is the one about the layout: that check
    // comes before the quotation is looked up. The voucher follows the order's setting, hence the
    // same warning twice.
    ImprimirOrcamento(1, 0);
    EXPECT_TRUE(saidas.isEmpty());
    const QStringList m = mensagens.textos();
    ASSERT_EQ(m.size(), 3);
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("Está configurado a opção para emissão personalizada do Pedido.\nNo entanto")));
    EXPECT_TRUE(m[1].startsWith(QStringLiteral("Está configurado a opção para emissão personalizada do Pedido.")));
    EXPECT_TRUE(m[2].startsWith(QStringLiteral("Está configurado a opção para emissão personalizada do Orçamento.")));
}

TEST_F(ImpressaoTest, LayoutPersonalizadoImprimeDiretoNoModoZero)
{
    Config(QStringLiteral("AtImpressaoConfiguradaPedido"), QStringLiteral("TRUE"));
    // With this layout row present the customised order is printed instead of refused with a
    // warning.
    Exec(QStringLiteral("INSERT INTO etiq_cad (codigo, nome, tabela, trat, pwidth, plength, pcolumns, qsizeheight) "
                        "VALUES (4, 'PEDIDO', 'V', 'R', 210, 297, 1, 50)"));
    Pedido(QStringLiteral("A"), 1, Currency(68));
    QList<bool> diretos;
    // Customised layouts leave through the label output, not through `saidas`. The lambda refers
    // to the local list and is removed in `TearDown`.
    SetDestinoEtiquetas([&](const RelDocumento &, const SaidaEtiqueta &s) { diretos << s.direto; });
    ImprimirPedido(1000, 0);
    ImprimirPedido(1000, 1);
    EXPECT_EQ(diretos, (QList<bool>{true, false})) << qPrintable(mensagens.textos().join('|'));
    // The flag is global, so it must be back to false after the direct print, or it would carry
    // over to later ones.
    EXPECT_FALSE(Etiq_SemVisualizacao);
}

TEST_F(ImpressaoTest, ComprovanteNumeroDaVendaECancelado)
{
    // 66,00 is the 68,00 of the lines less the sale's own discount of 2,00. The line discount is
    // already inside the subtotal.
    Pedido(QStringLiteral("A"), 1, Currency(66));
    ImprimirComprovanteVenda(1000);
    QString t = Texto();
    EXPECT_TRUE(t.contains(QStringLiteral("RUA A 100 - CENTRO")));
    // With no fiscal coupon the voucher shows the sale's code, padded to six digits. Once a coupon
    // row exists, its number 321 takes that place.
    EXPECT_TRUE(t.contains(QStringLiteral("001000"))) << qPrintable(t);
    EXPECT_TRUE(t.contains(QStringLiteral("TRINTA DIAS")));
    EXPECT_TRUE(t.contains(QStringLiteral("PEDRO")));
    EXPECT_TRUE(t.contains(QStringLiteral("Subtotal:  68,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Desc./Acrés.:  -2,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total:  66,00")));
    EXPECT_FALSE(t.contains(QStringLiteral("CANCELADO")));

    // without a salesperson there is no "Vendedor:" line
    Exec(QStringLiteral("UPDATE at_pedido SET funario = 0 WHERE codigo = 1000"));
    ImprimirComprovanteVenda(1000);
    EXPECT_FALSE(Texto().contains(QStringLiteral("Vendedor:")));

    Exec(QStringLiteral("INSERT INTO fc_ecfops (coo, ecfcod, codvnd) VALUES (321, 1, 1000)"));
    Exec(QStringLiteral("UPDATE venda SET cancelado = 'S' WHERE codigo = 1000"));
    ImprimirComprovanteVenda(1000);
    t = Texto();
    EXPECT_TRUE(t.contains(QStringLiteral("000321")));
    EXPECT_LT(t.indexOf(QStringLiteral("CANCELADO")), t.indexOf(QStringLiteral("RUA A 100 - CENTRO"))) << qPrintable(t);
    // `indexOf` gives -1 for a missing text, which would also satisfy the comparison above; this
    // check rules that out.
    EXPECT_GE(t.indexOf(QStringLiteral("CANCELADO")), 0);
    // the mark is large, bold and red
    bool marca = false;
    // Colour and weight are not part of the page texts, so the items themselves are searched.
    // `marca` makes the test fail if the loop never meets the mark.
    for (const RelItem &i : saidas.last().doc.paginas.value(0).itens)
        if (i.texto == QLatin1String("CANCELADO")) {
            marca = true;
            EXPECT_EQ(i.cor, QColor(Qt::red));
            EXPECT_TRUE(i.fonte.bold());
        }
    EXPECT_TRUE(marca);

    EXPECT_EQ(Recusa([] { ImprimirComprovanteVenda(999); }), QStringLiteral("Registro não encontrado."));
}

TEST_F(ImpressaoTest, ConsignacaoComTotalDosItens)
{
    Exec(QStringLiteral("INSERT INTO at_consig (codigo, data, resp, valor, posicao) VALUES (12, '2026-03-02', 3, 50, 'A')"));
    Linha(1, -4, 10, 0, QStringLiteral("CS"), 12);
    // 2,5 x 4 = 10,00 added to 4 x 10 = 40,00 gives the printed 50,00. Number 12 ties both lines
    // to the consignment under movement 'CS'.
    Linha(2, -2.5, 4, 0, QStringLiteral("CS"), 12);
    ImprimirConsignacao(12);
    const QString t = Texto();
    EXPECT_TRUE(t.contains(QStringLiteral("PEDIDO DE CONSIGNAÇÃO")));
    EXPECT_TRUE(t.contains(QStringLiteral("Número: 000012")));
    EXPECT_TRUE(t.contains(QStringLiteral("Endereço: RUA B, 7 - VILA")));
    // The ledger holds -2.5; the page shows the quantity without its sign and with a decimal
    // comma.
    EXPECT_TRUE(t.contains(QStringLiteral("2\tABACAXI\tUN\t2,5\t4,00\t10,00"))) << qPrintable(t);
    EXPECT_TRUE(t.contains(QStringLiteral("Total:  50,00")));
}

TEST_F(ImpressaoTest, OrcamentoSemItensCanceladosNaOrdemConfigurada)
{
    // Runs before the quotation is inserted, so code 40 is still unknown.
    EXPECT_EQ(Recusa([] { ImprimirOrcamento(40, 1); }), QStringLiteral("Orçamento não encontrado."));
    Exec(QStringLiteral("INSERT INTO at_orcped (codigo, emissao, dtvalid, resp, funario, planove, posicao, descacres, total, obs) "
                        "VALUES (40, '2026-03-01', '2026-03-11', 3, 5, 7, 'A', -1, 59, 'ENTREGAR CEDO')"));
    // The valid items give 5 x 10 - 2 = 48 and 3 x 4 = 12, so the subtotal is 60,00, and the
    // quotation's own -1 makes 59,00. The cancelled item, 9 x 4 = 36, must not be added.
    Exec(QStringLiteral("INSERT INTO at_orcpedi (codigo, codprod, quant, unitario, descacres, seq, posicao) VALUES "
                        "(40, 1, 5, 10, -2, 1, 'A'), (40, 2, 3, 4, 0, 2, 'A'), (40, 2, 9, 4, 0, 1, 'C')"));
    ImprimirOrcamento(40, 1);
    QString t = Texto();
    EXPECT_TRUE(t.contains(QStringLiteral("ORÇAMENTO DE VENDA")));
    EXPECT_TRUE(t.contains(QStringLiteral("Número: 000040")));
    EXPECT_TRUE(t.contains(QStringLiteral("Validade: 11/03/2026")));
    EXPECT_TRUE(t.contains(QStringLiteral("ENTREGAR CEDO")));
    EXPECT_TRUE(t.contains(QStringLiteral("Subtotal:  60,00"))) << qPrintable(t);
    EXPECT_TRUE(t.contains(QStringLiteral("Total:  59,00")));
    // Only the cancelled item has quantity 9, so a cell holding 9 would mean it was printed.
    EXPECT_FALSE(t.contains(QStringLiteral("\t9\t")));
    EXPECT_LT(t.indexOf(QStringLiteral("ABACAXI")), t.indexOf(QStringLiteral("CANETA")));

    // By default ABACAXI comes first by name; with this setting the items follow `seq`, where
    // CANETA is 1 and ABACAXI 2.
    Config(QStringLiteral("AtOdernarItensOrcamento"), QStringLiteral("TRUE"));
    ImprimirOrcamento(40, 0);
    t = Texto();
    EXPECT_TRUE(saidas.last().imprimiu);
    EXPECT_LT(t.indexOf(QStringLiteral("CANETA")), t.indexOf(QStringLiteral("ABACAXI")));
}

TEST_F(ImpressaoTest, MapaDeEntregaContaDocumentos)
{
    // Accepts any dialog the print opens, so the test does not wait for a user.
    Dialogos::SetRoteiro([](QDialog &d) { d.accept(); });
    Exec(QStringLiteral("INSERT INTO at_rota (codigo, nome) VALUES (2, 'NORTE')"));
    Exec(QStringLiteral("INSERT INTO at_rneio (codigo, data, posicao, rota, obs) VALUES (9, '2026-03-05', 'A', 2, 'SAIR CEDO')"));
    Exec(QStringLiteral("INSERT INTO at_consig (codigo, data, resp, valor, posicao) VALUES (12, '2026-03-02', 3, 40, 'A')"));
    Linha(1, -4, 10, 0, QStringLiteral("CS"), 12);
    // Type 'C' makes `pedido` the number of a consignment; there is no sale behind it, so `codvnd`
    // is 0.
    Exec(QStringLiteral("INSERT INTO at_rneioi (codigo, codvnd, pedido, tipo) VALUES (9, 0, 12, 'C')"));
    ImprimirMapaEntrega(9);
    QString t = Texto();
    EXPECT_TRUE(t.contains(QStringLiteral("Mapa de Entrega - Romaneio nº 000009 | Rota:  2.NORTE"))) << qPrintable(t);
    EXPECT_TRUE(t.contains(QStringLiteral("Observação: SAIR CEDO")));
    // A kind of document that is absent from the list shows "--" instead of a zero.
    EXPECT_TRUE(t.contains(QStringLiteral("Nº Pedidos:  --")));
    EXPECT_TRUE(t.contains(QStringLiteral("Nº Consignações:  1")));
    EXPECT_TRUE(t.contains(QStringLiteral("Número:\t12\tOperação:\tConsignação")));
    // The last column is the volume. No sale multiple is set for the product here, so it equals
    // the quantity, 4,00.
    EXPECT_TRUE(t.contains(QStringLiteral("1\tCANETA\tUN\t4\t10,00\t40,00\t4,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Subtotal em 1 Registro(s):  40,00")));

    Pedido(QStringLiteral("A"), 1, Currency(66));
    Exec(QStringLiteral("INSERT INTO at_rneioi (codigo, codvnd, pedido, tipo) VALUES (9, 1000, 1000, 'P')"));
    ImprimirMapaEntrega(9);
    t = Texto();
    // The sale's condition is 'P', so its whole value counts as credit and nothing as cash.
    EXPECT_TRUE(t.contains(QStringLiteral("Nº Pedidos:  1  -  Obs.: 0,00 a Vista / 66,00 a Prazo = 66,00"))) << qPrintable(t);
    EXPECT_TRUE(t.contains(QStringLiteral("Número:\t55\tOperação:\tPedido Prazo")));
    // 3 at 10,00 with a discount of 2,00 on the line: 9,33 each (a discount lowers the price)
    EXPECT_TRUE(t.contains(QStringLiteral("1\tCANETA\tUN\t3\t9,33\t28,00\t3,00"))) << qPrintable(t);

    // a movement, a return line to collect (2 of 5 already on another list) and a delivery schedule
    Exec(QStringLiteral("INSERT INTO movintc (codigo, resp, posicao) VALUES (20, 3, 'A')"));
    Linha(2, -6, 4, 0, QStringLiteral("MI"), 20);
    Exec(QStringLiteral("INSERT INTO devoluc (codigo, data, resp, valor) VALUES (30, '2026-03-03', 3, 20)"));
    // Positive quantity, since the goods come back into stock.
    Linha(1, 5, 10, 0, QStringLiteral("DV"), 30);
    // Takes the key of the return line just inserted. Another ledger insert between the two
    // statements would make it point to the wrong row.
    const int chave = Int(QStringLiteral("SELECT MAX(chavepri) FROM razaloja"));
    Exec(QStringLiteral("INSERT INTO razaloja_idev (id_razaloja, recolher) VALUES (%1, 'S')").arg(chave));
    // List 8 already collects 2 of the 5, which leaves 3 for this map.
    Exec(QStringLiteral("INSERT INTO at_rneio_dev (id_at_rneio, id_razaloja, qtde) VALUES (8, %1, 2)").arg(chave));
    Exec(QStringLiteral("INSERT INTO entrega (codigo, data, resp, endereco, bairro, cidade, cep, dtstatus, posicao, coduser, "
                        "codfil) VALUES (40, '2026-03-04', 3, 'RUA DA ENTREGA', 'JARDIM', 10, '86000-002', '2026-03-04', 'A', 1, 1)"));
    Exec(QStringLiteral("INSERT INTO entrega_i (codigo, seq, codprod, grade, cor, lote, qtfonte, qtentregar, coduser) "
                        "VALUES (40, 1, 2, 0, 0, 0, 8, 8, 1)"));
    // The map prints the 7 scheduled for list 9, not the 8 still to deliver. This row's `romaneio`
    // is what puts the delivery on the list; the insert below adds only the movement and the
    // return.
    Exec(QStringLiteral("INSERT INTO entrega_p (codigo, seq, dtprogramado, qt, posicao, dtentrega, coduser, romaneio) "
                        "VALUES (40, 1, '2026-03-05', 7, 'A', '2026-03-05', 1, 9)"));
    Exec(QStringLiteral("INSERT INTO at_rneioi (codigo, codvnd, pedido, tipo) VALUES (9, 0, 20, 'M'), (9, 0, 30, 'D')"));
    ImprimirMapaEntrega(9);
    t = Texto();
    EXPECT_TRUE(t.contains(QStringLiteral("Nº Mov.Internas:  1"))) << qPrintable(t);
    EXPECT_TRUE(t.contains(QStringLiteral("Nª Devoluções:  1")));
    EXPECT_TRUE(t.contains(QStringLiteral("Nº Entregas:  1")));
    // The address is the delivery's own, not the customer's RUA B.
    EXPECT_TRUE(t.contains(QStringLiteral("RUA DA ENTREGA - JARDIM - LONDRINA/PR - CEP: 86000-002"))) << qPrintable(t);
    EXPECT_TRUE(t.contains(QStringLiteral("1\tCANETA\tUN\t3\t3,00")));   // a return: no value
    EXPECT_TRUE(t.contains(QStringLiteral("2\tABACAXI\tUN\t7\t7,00")));
}

// The map's group header, detail and footer: a delivery's note only when it
// has one, no value printed for goods without a price while their weight
// counts, and the volume in sale multiples.
TEST_F(ImpressaoTest, MapaDeEntregaPorDocumento)
{
    Dialogos::SetRoteiro([](QDialog &d) { d.accept(); });
    Exec(QStringLiteral("UPDATE estoque SET pesob = 0.5, multiplo = 12 WHERE codigo = 2"));
    Exec(QStringLiteral("INSERT INTO at_rneio (codigo, posicao) VALUES (9, 'A')"));
    // Two deliveries alike except for the note, which only 40 has, so "Obs.:" must be found
    // exactly once.
    for (int e : {40, 41}) {
        Exec(QStringLiteral("INSERT INTO entrega (codigo, data, resp, endereco, bairro, cidade, cep, dtstatus, posicao, coduser, "
                            "codfil, obs) VALUES (%1, '2026-03-04', 3, 'RUA DA ENTREGA', 'JARDIM', 10, '86000-002', '2026-03-04', "
                            "'T', 1, 1, '%2')")
                 .arg(e)
                 .arg(e == 40 ? QStringLiteral("PORTAO AZUL") : QString()));
        Exec(QStringLiteral("INSERT INTO entrega_i (codigo, seq, codprod, grade, cor, lote, qtfonte, qtentregar, coduser) "
                            "VALUES (%1, 1, 2, 0, 0, 0, 24, 24, 1)").arg(e));
        Exec(QStringLiteral("INSERT INTO entrega_p (codigo, seq, dtprogramado, qt, posicao, dtentrega, coduser, romaneio) "
                            "VALUES (%1, 1, '2026-03-05', 24, 'A', '2026-03-05', 1, 9)").arg(e));
    }
    ImprimirMapaEntrega(9);
    const QString t = Texto();
    EXPECT_EQ(t.count(QStringLiteral("Obs.:")), 1) << qPrintable(t);
    EXPECT_TRUE(t.contains(QStringLiteral("Obs.:\tPORTAO AZUL")));
    EXPECT_TRUE(t.contains(QStringLiteral("Operação:\tEntrega")));
    // 24 of multiple 12: 2 volumes; no unit value nor subtotal; 24 × 0,5 kg
    EXPECT_TRUE(t.contains(QStringLiteral("2\tABACAXI\tUN\t24\t2,00"))) << qPrintable(t);
    EXPECT_TRUE(t.contains(QStringLiteral("Subtotal em 1 Registro(s):  0,00\tPeso Bruto:  12,00")));
    // Each group weighs 24 x 0,5 = 12,00 and the footer adds both, 24,00, even though the value
    // stays at zero.
    EXPECT_TRUE(t.contains(QStringLiteral("Total em 2 Registro(s):  0,00\tPeso Bruto Total:  24,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Nº Entregas:  2")));
}

// Checks the two plain helpers directly, so no fixture or database is needed. For a delivery the
// coupon number wins over the DAV number, and with neither the word stands alone.
TEST(MapaDeEntrega, OperacaoEVolume)
{
    struct Caso { const char *tipo, *condicao, *movimento; int cupom, dav; const char *esperado; };
    for (const Caso &c : {Caso{"P", "V", "", 0, 0, "Pedido Vista"}, Caso{"P", "P", "", 0, 0, "Pedido Prazo"},
                          Caso{"M", "", "TRANSFERENCIA", 0, 0, "Mov.Int. - TRANSFERENCIA"}, Caso{"C", "", "", 0, 0, "Consignação"},
                          Caso{"D", "", "", 0, 0, "Devolução  * * * R E C O L H I M E N T O * * *"},
                          Caso{"E", "", "", 321, 55, "Entrega - Cupom Fiscal: 321"}, Caso{"E", "", "", 0, 55, "Entrega - DAV/Pré-Venda: 55"},
                          Caso{"E", "", "", 0, 0, "Entrega"}})
        EXPECT_EQ(OperacaoMapaEntrega(QString::fromLatin1(c.tipo), QString::fromLatin1(c.condicao), QString::fromLatin1(c.movimento),
                                      c.cupom, c.dav),
                  QString::fromUtf8(c.esperado));
    EXPECT_EQ(VolumeMapaEntrega(Currency(24), Currency(12)), QStringLiteral("2,00"));
    // A product without a multiple counts each unit as a volume, which also avoids a division by
    // zero.
    EXPECT_EQ(VolumeMapaEntrega(Currency(5), Currency(0)), QStringLiteral("5,00"));
}

// Whole pages against their models (tests/sales/pedidos/fixtures); the
// print's own date and time read as "<data>". ORVAN_GRAVA_MODELOS=1 rewrites
// the models from the current output.
TEST_F(ImpressaoTest, PaginasIguaisAosModelos)
{
    // `prepara` builds the data and `imprime` prints it; they are separate so that the loop can
    // clear earlier output between them.
    struct Caso { const char *modelo; std::function<void()> prepara, imprime; };
    const Caso casos[] = {
        {"pedido_aberto_nove_parcelas", [this] { Pedido(QStringLiteral("A"), 9, Currency(90), QStringLiteral("101000")); },
         [] { ImprimirPedido(1000, 1); }},
        {"pedido_fechado_sem_desconto",
         [this] {
             Pedido(QStringLiteral("F"), 1, Currency(66));
             Exec(QStringLiteral("INSERT INTO at_pedpg (codigo, especie, valor) VALUES (1000, 'DN', 16), (1000, 'CC', 50)"));
             SessaoAtual().inicio.atNoDescImpressao = true;
         },
         [] { ImprimirPedido(1000, 1); }},
        {"comprovante_cancelado",
         [this] {
             Pedido(QStringLiteral("A"), 1, Currency(66));
             Exec(QStringLiteral("UPDATE venda SET cancelado = 'S' WHERE codigo = 1000"));
         },
         [] { ImprimirComprovanteVenda(1000); }},
    };
    // Anchored at both ends, so only an entry made up solely of date and time is masked. Dates
    // inside other texts, such as due dates, are still compared.
    const QRegularExpression agora(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.modelo);
        // `Pedido` inserts code 1000 each time, so the previous case's rows have to go first;
        // leftover ledger lines would also be added to the next print.
        Exec(QStringLiteral("DELETE FROM razaloja"));
        Exec(QStringLiteral("DELETE FROM at_pedpg"));
        Exec(QStringLiteral("DELETE FROM at_pedido"));
        Exec(QStringLiteral("DELETE FROM venda"));
        SessaoAtual().inicio.atNoDescImpressao = false;
        c.prepara();
        saidas.clear();
        c.imprime();
        // Reset before the ASSERT below, which leaves the test at once on failure and would
        // otherwise let the flag reach later tests.
        SessaoAtual().inicio.atNoDescImpressao = false;
        ASSERT_EQ(saidas.size(), 1);
        QStringList linhas = saidas[0].doc.textos(0);
        for (QString &l : linhas)
            if (agora.match(l).hasMatch()) l = QStringLiteral("<data>");
        // The final line break belongs to the stored model too, so comparison and rewriting use
        // the same text.
        const QString texto = linhas.join(QLatin1Char('\n')) + QLatin1Char('\n');
        const QString arquivo = QDir(qEnvironmentVariable("ORVAN_SOURCE_DIR"))
                                    .filePath(QStringLiteral("tests/sales/pedidos/fixtures/") + QString::fromLatin1(c.modelo) +
                                              QStringLiteral(".txt"));
        QFile f(arquivo);
        // In this mode the models are written and the comparison is skipped, so such a run proves
        // nothing about the pages.
        if (qEnvironmentVariable("ORVAN_GRAVA_MODELOS") == QLatin1String("1")) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(texto.toUtf8());
            continue;
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(arquivo);
        EXPECT_EQ(texto, QString::fromUtf8(f.readAll()));
    }
}

// Every text of the wholesale prints is drawn whole inside its box (the
// engine clips what overflows) and no two texts of a page run into each other
// or into the logo, measured with the engine's own metrics; the preview
// carries the document's title. ORVAN_IMAGENS_IMPRESSAO=<folder> also writes
// each case's first page there as a picture, to look at.
TEST_F(ImpressaoTest, TextosCabemNasCaixasSemSobrepor)
{
    // The folder is deleted when this object goes out of scope, so it must live through every
    // print that loads the logo from it.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString logo = pasta.filePath(QStringLiteral("logo.png"));
    QImage img(60, 52, QImage::Format_RGB32);
    // A new image has undefined pixels until it is filled.
    img.fill(Qt::darkCyan);
    ASSERT_TRUE(img.save(logo));
    // An e-mail, a phone, a route and a carrier add further texts to the pages, making collisions
    // more likely to show.
    Exec(QStringLiteral("UPDATE filiais SET email = 'vendas@lojamodelo.com.br' WHERE codigo = 1"));
    tAmbiente::Instancia().CarregaFilial(1);
    Exec(QStringLiteral("INSERT INTO at_rota (codigo, nome) VALUES (2, 'NORTE')"));
    Exec(QStringLiteral("UPDATE cliente SET at_rota = 2, fone1 = '43999998888' WHERE codigo = 3"));
    Exec(QStringLiteral("INSERT INTO at_consig (codigo, data, resp, valor, posicao) VALUES (12, '2026-03-02', 3, 50, 'A')"));
    Linha(1, -4, 10, 0, QStringLiteral("CS"), 12);
    Exec(QStringLiteral("INSERT INTO at_transport (codigo, nome) VALUES (4, 'TRANSPORTES RAPIDOS')"));
    Exec(QStringLiteral("INSERT INTO at_rneio (codigo, data, posicao, rota, transport, obs) "
                        "VALUES (9, '2026-03-05', 'A', 2, 4, 'SAIR CEDO')"));
    Dialogos::SetRoteiro([](QDialog &d) { d.accept(); });
    Exec(QStringLiteral("INSERT INTO at_orcped (codigo, emissao, dtvalid, resp, funario, planove, posicao, descacres, total, obs) "
                        "VALUES (40, '2026-03-01', '2026-03-11', 3, 5, 7, 'A', -1, 59, 'ENTREGAR CEDO')"));
    Exec(QStringLiteral("INSERT INTO at_orcpedi (codigo, codprod, quant, unitario, descacres, seq, posicao) VALUES "
                        "(40, 1, 5, 10, -2, 1, 'A')"));

    // `titulo` is the caption expected on the preview; `usaLogo` is false for documents that print
    // no logo even when one is configured.
    struct Caso { const char *nome; std::function<void()> prepara, imprime; QString titulo; bool usaLogo = true; };
    const Caso casos[] = {
        {"pedido_aberto", [this] { Pedido(QStringLiteral("A"), 12, Currency::fromDouble(12345.67), QStringLiteral("111111")); },
         [] { ImprimirPedido(1000, 1); }, QStringLiteral("PEDIDO DE VENDA")},
        {"pedido_fechado",
         [this] {
             Pedido(QStringLiteral("F"), 1, Currency(66));
             // One payment of each kind, to make the payment line as crowded as the six kinds
             // allow.
             Exec(QStringLiteral("INSERT INTO at_pedpg (codigo, especie, valor) VALUES (1000, 'DN', 16), (1000, 'CC', 50), "
                                 "(1000, 'CH', 1), (1000, 'BO', 2), (1000, 'CT', 3), (1000, 'CR', 4)"));
         },
         [] { ImprimirPedido(1000, 1); }, QStringLiteral("PEDIDO DE VENDA")},
        {"consignacao", [] {}, [] { ImprimirConsignacao(12); }, QStringLiteral("PEDIDO DE CONSIGNAÇÃO")},
        {"comprovante_cancelado",
         [this] {
             Pedido(QStringLiteral("A"), 1, Currency(66));
             Exec(QStringLiteral("UPDATE venda SET cancelado = 'S' WHERE codigo = 1000"));
         },
         [] { ImprimirComprovanteVenda(1000); }, QStringLiteral("Comprovante de Venda"), false},
        {"mapa_entrega",
         [this] {
             Pedido(QStringLiteral("A"), 1, Currency(66));
             // The cases run twice, without and with the logo, so the list's rows are removed
             // first or the second pass would print each document twice.
             Exec(QStringLiteral("DELETE FROM at_rneioi"));
             Exec(QStringLiteral("INSERT INTO at_rneioi (codigo, codvnd, pedido, tipo) VALUES (9, 1000, 1000, 'P'), (9, 0, 12, 'C')"));
         },
         [] { ImprimirMapaEntrega(9); }, QStringLiteral("Mapa de Entrega - Romaneio nº 000009 | Rota:  2.NORTE | Transportadora: "
                                                        "TRANSPORTES RAPIDOS"), false},
        {"orcamento", [] {}, [] { ImprimirOrcamento(40, 1); }, QStringLiteral("ORÇAMENTO DE VENDA")},
    };
    const QString imagens = qEnvironmentVariable("ORVAN_IMAGENS_IMPRESSAO");
    for (const bool comLogo : {false, true}) {
        // The setting is emptied in the first pass and holds the file path in the second.
        Config(QStringLiteral("AtLogoPedido"), comLogo ? logo : QString());
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(c.nome) + (comLogo ? " com logo" : " sem logo"));
            // Only sale lines are removed: the consignment's 'CS' line is inserted once, before
            // the loop, and both passes need it.
            Exec(QStringLiteral("DELETE FROM razaloja WHERE movto = 'VE'"));
            Exec(QStringLiteral("DELETE FROM at_pedpg"));
            Exec(QStringLiteral("DELETE FROM at_pedido"));
            Exec(QStringLiteral("DELETE FROM venda"));
            c.prepara();
            saidas.clear();
            c.imprime();
            ASSERT_EQ(saidas.size(), 1);
            const RelDocumento &doc = saidas[0].doc;
            // The viewer is built only to read its caption and is never shown. Standard strings
            // let a failure print readable text.
            EXPECT_EQ(RelVisualizador(doc).windowTitle().toStdString(), c.titulo.toStdString());
            if (!imagens.isEmpty())
                RelRenderizaPagina(doc, 0, 150).save(QDir(imagens).filePath(QString::fromLatin1(c.nome) +
                                                                           (comLogo ? QStringLiteral("_logo.png") : QStringLiteral(".png"))));
            const QRectF util = doc.papel.areaUtilMm();
            for (int p = 0; p < doc.quantidadePaginas(); ++p) {
                // Collected anew for each page, because positions are relative to the page and
                // texts on different pages cannot collide.
                QList<std::pair<QRectF, QString>> textos;
                QList<QRectF> figuras;
                for (const RelItem &i : doc.paginas[p].itens) {
                    if (i.tipo == RelItem::Imagem) figuras << i.ret;
                    // Blank texts draw nothing, so they can neither be cut nor overlap.
                    if (i.tipo != RelItem::Texto || i.texto.trimmed().isEmpty()) continue;
                    const QRectF area = RelAreaTextoMm(i);
                    // Compares the measured text width with its box, in millimetres, allowing 0,2
                    // for rounding: a text of 30,1 in a box of 30 passes, one of 30,3 counts as
                    // cut.
                    EXPECT_LE(area.width(), i.ret.width() + 0.2) << "cortado: " << qPrintable(i.texto);
                    EXPECT_LE(i.ret.right(), util.right() + 0.01) << "fora da folha: " << qPrintable(i.texto);
                    // Only the part inside the box is drawn, so only that part may collide with
                    // others.
                    textos.append({area.intersected(i.ret), i.texto});
                }
                // Both directions must exceed 0,05 mm, so boxes that merely share an edge do not
                // count: their intersection has no width or no height.
                auto sobrepoe = [](const QRectF &a, const QRectF &b) {
                    const QRectF x = a.intersected(b);
                    return x.width() > 0.05 && x.height() > 0.05;
                };
                for (qsizetype a = 0; a < textos.size(); ++a) {
                    // Starting at `a + 1` checks each pair once and never a text against itself.
                    for (qsizetype b = a + 1; b < textos.size(); ++b)
                        EXPECT_FALSE(sobrepoe(textos[a].first, textos[b].first))
                            << qPrintable(textos[a].second) << " x " << qPrintable(textos[b].second);
                    for (const QRectF &fig : figuras)
                        EXPECT_FALSE(sobrepoe(textos[a].first, fig)) << "sobre o logo: " << qPrintable(textos[a].second);
                }
                // Checked on every page: exactly one picture when a logo is configured and the
                // document uses it, otherwise none.
                EXPECT_EQ(figuras.size(), comLogo && c.usaLogo ? 1 : 0);
            }
        }
    }
}
