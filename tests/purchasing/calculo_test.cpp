// The receipt grid's arithmetic, the apportionments, the tax check's
// messages and the order hand-over lines: no database.
#include "purchasing/documento/PedidosCompra.h"
#include "purchasing/documento/Recebimento.h"

#include "common/Recusa.h"
#include "frame/messages/Mensagens.h"

#include <gtest/gtest.h>

namespace {

// Feeds receipts, items and text lists built in memory to the purchasing calculations and compares
// exact amounts and exact message texts. Items come from one builder and fractional amounts from
// decimal text; a test then changes just the fields that its rule depends on. Refusals show a
// message and then throw EAbort, so a recording sink is installed to read the text. The order
// lists are shared state reached through functions, so the list tests start them from known
// contents and leave them empty.
Currency c(const char *t) { return Currency::fromDecimalText(QString::fromLatin1(t)).value(); }

// CFOP 5102 with CST 000 is a pair the tax check accepts, but CST 000 also demands an ICMS base
// and rate. Those stay unset here, so a test that runs the check has to fill them in.
tItemRecebimento item(const char *quant, const char *unitario)
{
    tItemRecebimento it;
    it.codprod = 1;
    it.quant = c(quant);
    it.unitario = c(unitario);
    it.cfop = QStringLiteral("5102");
    it.cst = QStringLiteral("000");
    return it;
}

// Gives the text of the refusal, or an empty string when the check passes. The default user is 2
// because user 1 is exempt from the discount check. The sink is declared before its installer, so
// the installer is destroyed first and never points at a dead sink.
QString mensagemDe(const tRecebimento &r, int usuario = 2)
{
    RecordingMessageSink sink;
    ScopedMessageSink instala(&sink);
    return RecusaRegistrada(sink, [&] { ChecaTributos(r, usuario); });
}

}  // namespace

TEST(CalculoRecebimento, LinhaCortaEDiferimentoDescontaDoIcms)
{
    // 3 x 0.3333 = 0.9999 is cut to 0.99; rounding would give 1.00.
    EXPECT_EQ(SubtotalItem(item("3", "0.3333")), c("0.99"));
    tItemRecebimento d = item("3", "10");
    // 16.6667% of 30 is 5.00001, which would leave 24.99999 and be cut to 24.99. The result of 25
    // holds only if the tiny excess is dropped before the cut to cents.
    d.descPerc = c("16.6667");
    EXPECT_EQ(SubtotalItem(d), Currency(25));
    tItemRecebimento i = item("1", "100");
    i.cst = QStringLiteral("051");
    i.baseIcms = Currency(100);
    i.aliqIcms = Currency(18);
    // With CST 051 the deferred 6 comes off the 18 of tax (100 x 18%), leaving 12. Under CST 000
    // the same valorDif stays filled in and is ignored, so the tax returns to 18.
    i.valorDif = Currency(6);
    EXPECT_EQ(ValorIcmsItem(i), Currency(12));
    i.cst = QStringLiteral("000");
    EXPECT_EQ(ValorIcmsItem(i), Currency(18));
    i.codre = QStringLiteral("2");
    i.codreAuto = QStringLiteral("1");
    EXPECT_EQ(TributacaoItem(i), QStringLiteral("Isento+"));
}

TEST(CalculoRecebimento, CustoUnitarioPorUnidadeBase)
{
    tItemRecebimento it = item("2", "30");
    it.fator = Currency(3);
    // The ST reaches the cost as the amount worked out from base and rate, 100 x 10% = 10, and not
    // as the base itself.
    it.baseSt = Currency(100);
    it.aliqSt = Currency(10);
    it.vIpi = Currency(5);
    it.frete = Currency(3);
    it.fator = Currency(3);
    const tCustoUnitarioItem cu = CustoUnitarioItem(it);
    EXPECT_EQ(cu.quantidade, Currency(6));
    EXPECT_EQ(cu.unitario, c("13")); // (60 + 10 + 5 + 3) / 6
    // A zero factor counts as one: the quantity stays 2 instead of becoming 0, which the cost
    // could not be divided by.
    it.fator = Currency();
    EXPECT_EQ(CustoUnitarioItem(it).quantidade, Currency(2));
}

TEST(CalculoRecebimento, Rateios)
{
    tRecebimento r;
    for (int i = 0; i < 3; ++i) r.itens << item("1", "10");
    r.valorItens = Currency(30);
    r.freteN = Currency(10);
    // Three equal items get 3.33 of the 10, and the last one takes the cent left over, so the
    // shares add up to the freight exactly.
    RateiaFrete(r);
    EXPECT_EQ(r.itens[0].frete, c("3.33"));
    EXPECT_EQ(r.itens[1].frete, c("3.33"));
    EXPECT_EQ(r.itens[2].frete, c("3.34"));
    // Under "Q" the quantities 1, 1 and 2 set the shares: 10 x 1/4 = 2.50 and 10 x 2/4 = 5. The
    // second call replaces the earlier shares and does not add to them.
    r.ratFrete = QStringLiteral("Q");
    r.itens[2].quant = Currency(2);
    RateiaFrete(r);
    EXPECT_EQ(r.itens[0].frete, c("2.50"));
    EXPECT_EQ(r.itens[2].frete, c("5"));
    r.desconto = Currency(3);
    // Back to one unit, so that the items sum to 30 again and agree with valorItens. The discount
    // of 3 is then 10% of them, and it is stored on the items as a percentage, not as an amount.
    r.itens[2].quant = Currency(1);
    RateiaDesconto(r);
    EXPECT_EQ(r.itens[1].descPerc, Currency(10));
    r.desconto = Currency(40);
    RecordingMessageSink sink;
    // Needed before the calls that refuse: the reason travels through the message sink, while the
    // EAbort is matched by its type alone.
    ScopedMessageSink instala(&sink);
    EXPECT_THROW(RateiaDesconto(r), EAbort);
    EXPECT_EQ(sink.ultimo(),
              QStringLiteral("O valor do desconto informado é superior ao total de itens.\nNão é possível atender a solicitação."));
    // Zero is refused as not informed, rather than spread as zero shares.
    r.outros = Currency();
    EXPECT_THROW(RateiaOutros(r), EAbort);
    EXPECT_EQ(sink.ultimo(), QStringLiteral("Valor em Outros não informado."));
}

TEST(CalculoRecebimento, ChecaTributosMensagens)
{
    // A note that agrees with itself: 10 x 10 = 100 of items, 18% of ICMS = 18, total 100. Its
    // date lies after 30/04/2011, so the discount check is in force. It must pass untouched, or
    // the cases below would prove nothing.
    auto base = [] {
        tRecebimento r;
        r.emissao = QDate(2024, 3, 4);
        tItemRecebimento it = item("10", "10");
        it.baseIcms = Currency(100);
        it.aliqIcms = Currency(18);
        r.itens << it;
        r.valorItens = r.baseIcms = r.valorTot = Currency(100);
        r.valorIcms = Currency(18);
        return r;
    };
    EXPECT_EQ(mensagemDe(base()), QString());
    struct Caso
    {
        std::function<void(tRecebimento &)> muda;
        const char *inicio;
    };
    // The first refusal is the one reported, so the cases also fix the order of the checks. A base
    // of 90 makes the tax 16.20 against the 18 on the note, yet the item's own rule speaks first.
    // A discount of 1 also upsets the note total, yet the discount message comes before it.
    const Caso casos[] = {
        {[](tRecebimento &r) { r.itens[0].cfop = QStringLiteral("510"); }, "O código CFOP é inválido.\nitem 1 (1): CFOP '510'."},
        {[](tRecebimento &r) { r.itens[0].cfop.clear(); }, "O código CFOP é inválido.\nitem 1 (1): CFOP ''."},
        {[](tRecebimento &r) { r.itens[0].cfop = QStringLiteral("5405"); },
         "A situação tributária declarada (CST ou CSOSN) é inválida para o CFOP informado.\nitem 1 (1): CST/CSOSN '000', CFOP "
         "'5405'."},
        {[](tRecebimento &r) { r.itens[0].cst = QStringLiteral("060"); r.itens[0].cfop = QStringLiteral("5102"); },
         "A situação tributária declarada"},
        {[](tRecebimento &r) { r.itens[0].baseIcms = Currency(90); r.baseIcms = Currency(90); },
         "Quando as últimas 2 casas do CST do item é \"00\", a Base de Cálculo do ICMS não pode ser menor"},
        {[](tRecebimento &r) { r.itens[0].aliqIcms = Currency(); r.valorIcms = Currency(); },
         "Quando as últimas 2 casas do CST do item é \"00\" , a Base de Cálculo e Alíquota do ICMS deve ser informado."},
        {[](tRecebimento &r) { r.valorItens = Currency(99); }, "Valor total de itens não confere.\n    Valor Itens: 99,00\n    Lançado: 100,00"},
        {[](tRecebimento &r) { r.desconto = Currency(1); }, "Desconto atribuído na nota não confere com os itens."},
        {[](tRecebimento &r) { r.outros = Currency(1); }, "O valor discriminado em Outros não confere."},
        {[](tRecebimento &r) { r.seguro = Currency(1); }, "O valor discriminado em Seguro não confere."},
        {[](tRecebimento &r) { r.baseIcms = Currency(1); }, "Base de Cálculo de ICMS não confere."},
        {[](tRecebimento &r) { r.valorIcms = Currency(1); }, "Valor de ICMS não confere."},
        {[](tRecebimento &r) { r.baseSubst = Currency(1); }, "Base de Cálculo da Substituição Tributária não confere."},
        {[](tRecebimento &r) { r.valorSubst = Currency(1); }, "Valor de Substituição Tributária não confere."},
        {[](tRecebimento &r) { r.ipi = Currency(1); }, "Valor do IPI não confere."},
        {[](tRecebimento &r) { r.valorTot = c("100.01"); }, "Valor total da nota não confere.\n   Total: 100,01\n   Lançado: 100,00"},
    };
    for (const Caso &k : casos) {
        // A fresh note for the case, so that one change does not leak into the next. Only the
        // beginning of the message is compared, since some texts go on after the part listed.
        tRecebimento r = base();
        k.muda(r);
        EXPECT_TRUE(mensagemDe(r).startsWith(QString::fromUtf8(k.inicio))) << k.inicio << " / " << mensagemDe(r).toStdString();
    }
    // user 1 and notes up to 30/04/2011 are never refused for the discount
    tRecebimento r = base();
    r.desconto = Currency(1);
    // 100 - 1 = 99 keeps the total right, so the only thing left to refuse is a discount that no
    // item carries.
    r.valorTot = Currency(99);
    EXPECT_EQ(mensagemDe(r, 1), QString());
    // The last exempt day itself, checked with the ordinary user 2.
    r.emissao = QDate(2011, 4, 30);
    EXPECT_EQ(mensagemDe(r), QString());
    // model 99 is not checked
    r = base();
    r.modelo = QStringLiteral("99");
    r.valorTot = Currency(1);
    EXPECT_EQ(mensagemDe(r), QString());
}

TEST(CalculoRecebimento, ReferenciaEModelo)
{
    // The number is padded with zeros to nine digits after the prefix. In the other direction NF
    // answers 01 and NT answers 99, while 55 is returned as it stands.
    EXPECT_EQ(RefciaCompra(QStringLiteral("1B"), 1234), QStringLiteral("1B-000001234"));
    EXPECT_EQ(ModeloDaRefcia(QStringLiteral("NF-000000001")), QStringLiteral("01"));
    EXPECT_EQ(ModeloDaRefcia(QStringLiteral("NT-000000001")), QStringLiteral("99"));
    EXPECT_EQ(ModeloDaRefcia(QStringLiteral("55-000000001")), QStringLiteral("55"));
}

TEST(ListasPedido, LinhasDeItensTemporarios)
{
    ListaItensPedidoTemp().clear();
    // The line has fixed columns: 6 for the code, 14 for the quantity, 13 for the unit price and 1
    // for the option, 34 in all. The call takes the price before the quantity, but the line holds
    // the quantity first.
    IncluirItemPedidoTemp(123, QStringLiteral("A"), Currency(10), c("2.5"));
    IncluirItemPedidoTemp(123, QString(), Currency(10), c("2.5"));
    EXPECT_EQ(ListaItensPedidoTemp().at(0), QStringLiteral("0001230000000002,5000000000010,00A"));
    EXPECT_EQ(ListaItensPedidoTemp().at(0).size(), 34);
    EXPECT_EQ(ListaItensPedidoTemp().at(1).size(), 33);
    LerItemPedidoTemp(0);
    EXPECT_EQ(ItemPedidoTempAtual().Codigo, 123);
    EXPECT_EQ(ItemPedidoTempAtual().Quant, c("2.5"));
    EXPECT_EQ(ItemPedidoTempAtual().Unitario, Currency(10));
    EXPECT_EQ(ItemPedidoTempAtual().Opcao, QStringLiteral("A"));
    LerItemPedidoTemp(1);
    // The second line was written without an option and is one character shorter; reading it gives
    // "0", not an empty text.
    EXPECT_EQ(ItemPedidoTempAtual().Opcao, QStringLiteral("0"));
    // a line written with a point elsewhere reads the same
    ListaItensPedidoTemp()[1] = QStringLiteral("0001230000000002.5000000000010.00");
    LerItemPedidoTemp(1);
    EXPECT_EQ(ItemPedidoTempAtual().Quant, c("2.5"));
    ListaItensPedidoTemp().clear();

    ItensPedidoPendentes().clear();
    IncluirItemPedido(7, 1, 2, Currency(5), Currency(0), Currency(3));
    // The same three leading numbers make it the same pending item: the quantities add up, 3 + 4 =
    // 7, while cost and factor take the latest values.
    IncluirItemPedido(7, 1, 2, Currency(6), Currency(12), Currency(4));
    ASSERT_EQ(ItensPedidoPendentes().size(), 1);
    EXPECT_EQ(ItensPedidoPendentes()[0].Quant, Currency(7));
    EXPECT_EQ(ItensPedidoPendentes()[0].Custo, Currency(6));
    EXPECT_EQ(ItensPedidoPendentes()[0].Fator, Currency(12));
    ItensPedidoPendentes().clear();

    ListaPlanilhaReferencial().clear();
    // The reference is trimmed and then cut to seven characters, the width of its column. The
    // total runs over both lines of code 9 whatever their reference, and the deletion removes
    // both.
    IncluirPlanilhaReferencial(9, QStringLiteral(" REFERENCIA "), c("1.5"));
    IncluirPlanilhaReferencial(9, QStringLiteral("B"), Currency(2));
    EXPECT_EQ(TotalPlanilhaReferencial(9), c("3.5"));
    LerPlanilhaReferencial(0);
    EXPECT_EQ(PlanilhaReferencialAtual().Refcia, QStringLiteral("REFEREN"));
    ExcluirPlanilhaReferencial(9);
    EXPECT_TRUE(ListaPlanilhaReferencial().isEmpty());
}

// A number of the hand-over lists that is no number, or lies past the money
// limit, stops the reading at its line (an empty field is 0).
TEST(ListasPedido, NumerosImpossiveisRecusadosComALinha)
{
    RecordingMessageSink sink;
    ScopedMessageSink instala(&sink);
    const auto recusa = [&](auto &&f) { return RecusaRegistrada(sink, f); };
    const QString limite = Currency::maximoTexto();
    // Quantities keep 14 characters and prices 13, so that the columns stay aligned and the quoted
    // text shows which field was refused. Exponents are read as numbers: 1e030 and 1e+400 are
    // refused for their size, not for their form.
    const struct { const char *quant; const char *unitario; QString mensagem; } itens[] = {
        {"00000000000nan", "0000000010,00", "com número inválido: \"00000000000nan\""},
        {"00000000000inf", "0000000010,00", "com número inválido: \"00000000000inf\""},
        {"0000000001e030", "0000000010,00", "com número acima do limite de " + limite + ": \"0000000001e030\""},
        {"0000000002,500", "0000000000NaN", "com número inválido: \"0000000000NaN\""},
        {"0000000002,500", "00000001,2,00", "com número inválido: \"00000001,2,00\""},
        {"0000000002,500", "00000001e+400", "com número acima do limite de " + limite + ": \"00000001e+400\""},
        {"00000000000-,5", "0000000010,00", "com número inválido: \"00000000000-,5\""},
    };
    for (const auto &c : itens) {
        SCOPED_TRACE(c.quant);
        // The faulty line is the second: index 1 in the call, "Linha 2" in the message. Inside
        // this loop c is the table row and hides the helper of the same name.
        ListaItensPedidoTemp() = {QStringLiteral("0001230000000002,5000000000010,00A"),
                                  QStringLiteral("000124") + QLatin1String(c.quant) + QLatin1String(c.unitario) + u'S'};
        EXPECT_EQ(recusa([] { LerItemPedidoTemp(1); }), "Linha 2 da lista de itens do pedido " + c.mensagem + u'.');
    }
    ListaItensPedidoTemp() = {QStringLiteral("000123              0000000010,00")};
    LerItemPedidoTemp(0);
    EXPECT_EQ(ItemPedidoTempAtual().Quant, Currency());
    ListaItensPedidoTemp().clear();

    ListaPlanilhaReferencial() = {QStringLiteral("000009LOJA   1,5"), QStringLiteral("000009DEPOS  nan")};
    EXPECT_EQ(recusa([] { TotalPlanilhaReferencial(9); }),
              "Linha 2 da planilha referencial de quantidades com número inválido: \"nan\".");
    EXPECT_EQ(recusa([] { LerPlanilhaReferencial(1); }),
              "Linha 2 da planilha referencial de quantidades com número inválido: \"nan\".");
    // This is 2 to the power of 64, which would wrap round to 0 in a 64-bit integer; it has to be
    // refused for its size.
    ListaPlanilhaReferencial()[1] = QStringLiteral("000009DEPOS  18446744073709551616");
    EXPECT_EQ(recusa([] { TotalPlanilhaReferencial(9); }),
              "Linha 2 da planilha referencial de quantidades com número acima do limite de " + limite +
                  ": \"18446744073709551616\".");
    ListaPlanilhaReferencial().clear();

    // Here the caller passes the line number as it is to be shown, so 7 stays 7, unlike the list
    // indexes that start at zero.
    EXPECT_EQ(recusa([] { LeValorArquivoPedido(QStringLiteral("inf"), 7); }), "Linha 7 do arquivo do pedido com número inválido: \"inf\".");
}

TEST(CalculoRecebimento, DialogoDoItem)
{
    // 3 x 10 - 5 = 25, and 5 / 30 gives 16.6667%, the same percentage that SubtotalItem turns back
    // into 25.
    tSubtotalEdicao e = SubtotalEdicaoItem(Currency(3), Currency(10), Currency(5), false);
    EXPECT_EQ(e.subtotal, Currency(25));
    EXPECT_EQ(e.descPerc, c("16.6667"));
    RecordingMessageSink sink;
    ScopedMessageSink instala(&sink);
    EXPECT_THROW(SubtotalEdicaoItem(Currency(3), Currency(10), Currency(40), false), EAbort);
    EXPECT_EQ(sink.ultimo(), QStringLiteral("Desconto informado é inválido."));
    // The tax is 100 x 18% = 18; deferring 50% of it splits it into 9 deferred and 9 due.
    const tIcmsEdicao d = IcmsEdicaoItem(QStringLiteral("051"), Currency(100), Currency(18), Currency(50));
    EXPECT_EQ(d.valorDif, Currency(9));
    EXPECT_EQ(d.valorIcms, Currency(9));

    tItemRecebimento it = item("1", "10");
    it.cst = QStringLiteral("102");
    // A bare call is the assertion here: a refusal would throw EAbort and fail the test. CSOSN 101
    // is then refused with the same figures.
    ChecaTributosItem(it, 1, Currency(10));
    it.cst = QStringLiteral("101");
    EXPECT_THROW(ChecaTributosItem(it, 1, Currency(10)), EAbort);
    EXPECT_TRUE(sink.ultimo().startsWith(QStringLiteral("O CSOSN 101 ou 201")));
    it.cst = QStringLiteral("000");
    // A base of 9 lies below the 10 passed as the item's amount, which CST 000 does not allow. CST
    // 060 accepts the same figures further down.
    it.baseIcms = Currency(9);
    it.aliqIcms = Currency(18);
    EXPECT_THROW(ChecaTributosItem(it, 3, Currency(10)), EAbort);
    EXPECT_TRUE(sink.ultimo().contains(QStringLiteral("não deve ser menor à soma")));
    it.cst = QStringLiteral("060");
    ChecaTributosItem(it, 3, Currency(10));
    it.vIpi = Currency(1);
    EXPECT_THROW(ChecaTributosItem(it, 3, Currency(10)), EAbort);
    EXPECT_EQ(sink.ultimo(), QStringLiteral(" Informe o valor da aliquota do IPI."));
}

TEST(CalculoRecebimento, TotaisDosItensPassamNaConferencia)
{
    tRecebimento r;
    r.emissao = QDate(2024, 3, 4);
    tItemRecebimento a = item("10", "10");
    a.baseIcms = Currency(100);
    a.aliqIcms = Currency(18);
    a.vPis = c("1.65");
    a.vCofins = c("7.6");
    tItemRecebimento b = item("3", "0.3333");
    b.cst = QStringLiteral("040");
    b.descPerc = Currency(10);
    b.vIpi = c("0.125");
    b.ipiPerc = Currency(5);
    b.baseSt = Currency(50);
    b.aliqSt = Currency(18);
    b.valorFcp = c("1.5");
    r.itens = {a, b};
    r.freteN = Currency(10);   // typed, not from the items
    AplicaTotaisDosItens(r);
    // The items are summed before the cut: 100 + 0.9999 gives 101.00, where adding the line cut to
    // 0.99 would give 100.99.
    EXPECT_EQ(r.valorItens, c("101.00"));
    EXPECT_EQ(r.baseIcms, Currency(100));
    EXPECT_EQ(r.valorIcms, Currency(18));
    EXPECT_EQ(r.baseSubst, Currency(50));
    EXPECT_EQ(r.valorSubst, Currency(9));
    // 0.125 goes up to 0.13; rounding half to even would give 0.12.
    EXPECT_EQ(r.ipi, c("0.13"));
    EXPECT_EQ(r.valorFcp, c("1.5"));
    EXPECT_EQ(r.desconto, c("0.10"));
    EXPECT_EQ(r.pis, c("1.65"));
    EXPECT_EQ(r.cofins, c("7.6"));
    EXPECT_EQ(r.freteN, Currency(10));
    // ICMS, PIS and COFINS have totals of their own but do not enter the note total.
    EXPECT_EQ(r.valorTot, c("121.53"));   // 101 + 9 + 10 + 0,13 - 0,10 + 1,50
    EXPECT_EQ(mensagemDe(r), QString());

    // an amount typed to be apportioned is no item total to replace
    r.outros = Currency(4);
    // Running it again recalculates the totals instead of piling them up: 121.53 + 4 = 125.53.
    AplicaTotaisDosItens(r);
    EXPECT_EQ(r.outros, Currency(4));
    EXPECT_EQ(r.valorTot, c("125.53"));
}
