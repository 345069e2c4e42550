// The return routines: the sale's lines and what was returned before, the
// requests, the finish with its stock, collection, delivery, special-order
// and credit sides, and the refusals that leave nothing written.
#include "DevolucaoTest.h"

#include "frame/config/Config.h"
#include "frame/db/Transacao.h"

// Shortcuts over the one return that Devolucao() keeps as shared state. The calls build on each
// other: CarregaItensVendaDevolucao fills the lines, Pede puts a quantity on one of them, and
// Finaliza writes the result. A test that skips the load has to fill that state by hand.
class RotinasDevolucaoTest : public DevolucaoTest
{
protected:
    // Loads the sale and requests `quant` of the product; the index.
    int Pede(int produto, Currency quant, bool recolher = false)
    {
        // The zero price is harmless when a sale is loaded, because the line keeps the unit price
        // worked out from the sale. The sale must already be loaded by the caller, otherwise the
        // product is not found among the lines.
        return IncluiItemDevolucao(produto, 0, 0, quant, Currency(0), Currency(0), recolher, QString(), QString(),
                                   QStringLiteral("Não"));
    }
    // `credito` plus `dinheiro` must equal the total of the requested lines after `desc`, which is
    // negative for a discount: lines of 20 with -2 close with 18.
    int Finaliza(Currency credito, Currency dinheiro, Currency desc = Currency(0))
    {
        // FinalizaDevolucao runs inside this transaction and reports a refusal by throwing.
        // Confirma is then never reached and the rows already written are rolled back, which the
        // tests that count rows after a refusal depend on.
        TransacaoSql tr;
        const int n = FinalizaDevolucao(false, credito, dinheiro, desc, QDate::currentDate());
        tr.Confirma();
        return n;
    }
};

TEST_F(RotinasDevolucaoTest, LinhasIguaisDaVendaViramUmaComValorPonderado)
{
    const int venda = Venda(Currency(65));
    // The two lines of product 10 differ only in quantity and price, so they merge: 2 + 3 = 5
    // units at (2 x 10 + 3 x 15) / 5 = 13.
    Vendido(venda, {.produto = 10, .quant = Currency(2), .unitario = Currency(10)});
    Vendido(venda, {.produto = 10, .quant = Currency(3), .unitario = Currency(15)});
    Vendido(venda, {.produto = 11, .quant = Currency(1), .unitario = Currency(7)});
    // a reversed sale line is no sale
    Ledger(QStringLiteral("VE"), QString::number(venda), {.produto = 12, .quant = Currency(-1), .unitario = Currency(1)});
    // The quantity of -1 has the same sign as a sold line, so the 'RET' mark is what has to keep
    // product 12 out of the list.
    SQL_Executa(QStringLiteral("UPDATE razaloja SET info = 'RET' WHERE codigo = 12"));
    CarregaItensVendaDevolucao(venda);
    const EstadoDevolucao &e = Devolucao();
    // Stops the test here when the merge fails, since the checks below look lines up by product.
    ASSERT_EQ(e.ItensDev.size(), 2);
    EXPECT_EQ(e.DevNVenda, venda);
    // The customer comes from the sale. The finish refuses a return whose DevResp is 0.
    EXPECT_EQ(e.DevResp, 3);
    EXPECT_EQ(Item(10).qtVendida, Currency(5));
    EXPECT_EQ(Item(10).unitario, Currency(13));
    EXPECT_EQ(Item(10).nome, QStringLiteral("ARROZ"));
    EXPECT_EQ(Item(11).unitario, Currency(7));
}

TEST_F(RotinasDevolucaoTest, ForaDeLinhaOMesmoItemNaoEhPedidoDuasVezes)
{
    const int venda = Venda(Currency(20));
    Vendido(venda, {.produto = 10, .quant = Currency(2), .unitario = Currency(10)});
    CarregaItensVendaDevolucao(venda);
    // The session outlives this test, so the mode is saved here and put back once both requests
    // have run. EXPECT_THROW catches the abort, so the restoring line is still reached.
    const int modo = SessaoAtual().modoExecucao;
    SessaoAtual().modoExecucao = 2;
    Pede(10, Currency(1));
    EXPECT_THROW(Pede(10, Currency(1)), EAbort);
    SessaoAtual().modoExecucao = modo;
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Item já informado para devolução.\nPara lançá-lo novamente, cancele o registro já "
                                                 "efetuado."));
    // The refused second request must not add to the first: the quantity stays 1, not 2.
    EXPECT_EQ(Item(10).quant, Currency(1));
}

TEST_F(RotinasDevolucaoTest, DescontoDaVendaRepartidoNosItens)
{
    // 10 units of 11,00: 110,00 before the sale's discount of 10,00
    const int venda = Venda(Currency(100), Currency(-10));
    Vendido(venda, {.produto = 10, .quant = Currency(10), .unitario = Currency(11)});
    CarregaItensVendaDevolucao(venda);
    // The discount is spread in proportion to value: 10 of 110 takes 1,00 off each 11,00, leaving
    // 10,00. Returning all 10 units then gives back exactly the 100,00 that was paid.
    EXPECT_EQ(Item(10).unitario, Currency(10));
    Pede(10, Currency(10));
    EXPECT_EQ(TotalItensDevolucao(), Currency(100));
}

TEST_F(RotinasDevolucaoTest, CaixasDevolvidasEmUnidadesDoValorPorUnidade)
{
    // 2 boxes of 12 at 24,00 a box: the ledger holds -24 units at 2,00
    const int venda = Venda(Currency(48));
    Vendido(venda, {.produto = 10, .quant = Currency(24), .unitario = Currency(2), .fatorve = Currency(12),
                    .unemb = QStringLiteral("CX")});
    CarregaItensVendaDevolucao(venda);
    // The ledger counts units and the return counts boxes, so loading divides the quantity by the
    // factor and multiplies the price by it: 24 / 12 = 2 boxes, 2,00 x 12 = 24,00.
    EXPECT_EQ(Item(10).qtVendida, Currency(2));
    EXPECT_EQ(Item(10).unitario, Currency(24));
    EXPECT_EQ(Item(10).unemb, QStringLiteral("CX"));
    Pede(10, Currency(2));
    const int dev = Finaliza(Currency(0), Currency(48));
    // Posting converts the other way, 2 boxes x 12 = 24 units at 24,00 / 12 = 2,00, so the 'DV'
    // row is in the same measure as the sale's row.
    EXPECT_EQ(Soma(QStringLiteral("DV"), dev), Currency(24));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT unitario FROM razaloja WHERE movto = 'DV'")), Currency(2));
    // read back in boxes: nothing is left to return
    CarregaItensVendaDevolucao(venda);
    EXPECT_EQ(Item(10).qtDevolvida, Currency(2));
}

// Which earlier returned line counts for a sale line, as the settings choose.
TEST_F(RotinasDevolucaoTest, ChavesDoQueJaFoiDevolvido)
{
    // One round of the table: the three settings to switch on, the line sold, the line returned
    // earlier, and how much of that return must count against the sold line.
    struct Caso
    {
        const char *nome;
        bool lote, gradeCor, local;
        Linha vendida, devolvida;
        Currency esperado;
    };
    // Each case sells 5 and returned 2 before, so the expected figure is either 2, when the
    // earlier return matches the sold line, or 0, when it does not.
    const Currency q5(5), q2(2);
    // A mismatch is not handled alike for each key. A different batch or location counts nothing
    // when its setting is on, while a different colour falls back to the product and still counts
    // 2. Barcode and special order separate lines even with the three settings off, as the last
    // two cases show.
    const QList<Caso> casos = {
        {"lote: mesmo lote", true, false, false, {.quant = q5, .lote = 7}, {.quant = q2, .lote = 7}, q2},
        {"lote: outro lote", true, false, false, {.quant = q5, .lote = 7}, {.quant = q2, .lote = 8}, Currency(0)},
        {"lote: linha sem lote casa pelo produto", true, false, false, {.quant = q5}, {.quant = q2}, q2},
        {"lote: outra encomenda", true, false, false, {.quant = q5, .lote = 7}, {.quant = q2, .lote = 7, .encomenda = 4},
         Currency(0)},
        {"sem lote: lote não conta", false, false, false, {.quant = q5, .lote = 7}, {.quant = q2, .lote = 8}, q2},
        {"grade/cor iguais", false, true, false, {.quant = q5, .grade = 1, .cor = 2}, {.quant = q2, .grade = 1, .cor = 2}, q2},
        {"grade/cor diferentes caem no produto", false, true, false, {.quant = q5, .grade = 1, .cor = 2},
         {.quant = q2, .grade = 1, .cor = 3}, q2},
        {"local igual", false, false, true, {.quant = q5, .tipo = QStringLiteral("D"), .locdep = 4},
         {.quant = q2, .tipo = QStringLiteral("D"), .locdep = 4}, q2},
        {"local diferente", false, false, true, {.quant = q5, .tipo = QStringLiteral("D"), .locdep = 4},
         {.quant = q2, .tipo = QStringLiteral("D"), .locdep = 5}, Currency(0)},
        {"código de barras diferente", false, false, false, {.quant = q5, .eanemb = QStringLiteral("789100")},
         {.quant = q2, .eanemb = QStringLiteral("789200")}, Currency(0)},
        {"encomenda diferente", false, false, false, {.quant = q5}, {.quant = q2, .encomenda = 4}, Currency(0)},
    };
    // Each round writes all three settings, so nothing carries over from the case before, and it
    // creates its own sale, so earlier rounds' returns belong to other sales.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Config(QStringLiteral("EST_LOTE"), c.lote ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        Config(QStringLiteral("Est_GradeCor"), c.gradeCor ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        Config(QStringLiteral("EST_QUANTLOC"), c.local ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        Config(QStringLiteral("EstEmbalagemPorItem"), QStringLiteral("TRUE"));
        // The location cases switch on both the stored setting and this session flag, so they
        // cover the two together and not either one alone.
        SessaoAtual().inicio.localPorPedido = c.local;
        const int venda = Venda(Currency(50), Currency(0), QStringLiteral("PE"));
        Linha v = c.vendida;
        v.unitario = Currency(10);
        Vendido(venda, v);
        DevolucaoAnterior(venda, {c.devolvida});
        CarregaItensVendaDevolucao(venda);
        // Guards the index below: reading ItensDev[0] of an empty list would bring down the run
        // instead of failing one case.
        ASSERT_EQ(Devolucao().ItensDev.size(), 1);
        EXPECT_EQ(Devolucao().ItensDev[0].qtDevolvida, c.esperado);
    }
}

TEST_F(RotinasDevolucaoTest, PedidoAlemDoDisponivelRecusadoComAsTresQuantidades)
{
    const int venda = Venda(Currency(50));
    Vendido(venda, {.produto = 10, .quant = Currency(5), .unitario = Currency(10)});
    DevolucaoAnterior(venda, {{.produto = 10, .quant = Currency(3)}});
    // a cancelled return gives nothing back
    DevolucaoAnterior(venda, {{.produto = 10, .quant = Currency(1)}}, QStringLiteral("C"));
    CarregaItensVendaDevolucao(venda);
    // 3 and not 4, because the return in position 'C' is left out of the sum.
    EXPECT_EQ(Item(10).qtDevolvida, Currency(3));
    // 5 sold less 3 returned leaves 2, so asking for 3 is refused. The message shows all three
    // quantities with three decimals.
    EXPECT_EQ(Recusa([&] { Pede(10, Currency(3)); }),
              QStringLiteral("Quantidade solicitada ultrapassa ao disponível.\n\n   Qt.Vendida: 5,000\n"
                             "   Qt.Devolvido: 3,000\n   Qt.Solicitada: 3,000"));
    // Asking for exactly what is left is allowed. It also shows that the refused request left no
    // quantity behind on the line.
    EXPECT_EQ(Pede(10, Currency(2)), 0);
    EXPECT_EQ(Item(10).quant, Currency(2));
    EXPECT_EQ(Recusa([&] { Pede(11, Currency(1)); }),
              QStringLiteral("Item não encontrado no registro de venda.\nNão é possível efetuar o registro do item "
                             "selecionado."));
    // Cancelling sets the requested quantity to zero but keeps the line in the list, so the
    // product can be asked for again. A product that is not in the list gives false, not an
    // exception.
    EXPECT_TRUE(CancelaItemDevolucao(10, 0, 0));
    EXPECT_EQ(Item(10).quant, Currency(0));
    EXPECT_FALSE(CancelaItemDevolucao(11, 0, 0));
}

TEST_F(RotinasDevolucaoTest, AcordoDeveFecharComDinheiroMaisCredito)
{
    const int venda = Venda(Currency(30));
    Vendido(venda, {.produto = 10, .quant = Currency(3), .unitario = Currency(10)});
    CarregaItensVendaDevolucao(venda);
    Pede(10, Currency(2));
    // one cent off: refused, and the stock posted before the check goes with the rollback
    EXPECT_EQ(Recusa([&] { Finaliza(Currency(0), C(19.99)); }),
              QStringLiteral("O valor do acordo estabelecido não confere com o valor da devolução.\n"
                             "       Valor da Devolução: 20,00\n       --\n       Dinheiro: 19,99\n       Crédito: 0,00"));
    EXPECT_EQ(Conta(QStringLiteral("razaloja WHERE movto = 'DV'")), 0);
    EXPECT_EQ(Conta(QStringLiteral("devoluc")), 0);
    // all as credit: a credit "DV-" and six digits
    Devolucao().DevRefcia = 77;
    const int dev = Finaliza(Currency(20), Currency(0));
    EXPECT_EQ(Soma(QStringLiteral("DV"), dev), Currency(2));
    // The number is padded with zeros to six digits, so return 12 gives "DV-000012".
    EXPECT_EQ(Txt(QStringLiteral("SELECT processo FROM credito")), QStringLiteral("DV-%1").arg(dev, 6, 10, QLatin1Char('0')));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valor FROM credito")), Currency(20));
    // The finish leaves the new credit's code in the shared state, where the caller can pick it
    // up.
    EXPECT_EQ(Devolucao().DevCodCredito, Int(QStringLiteral("SELECT codigo FROM credito")));
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM devoluc")), QStringLiteral("F"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT recolher FROM devoluc")), QStringLiteral("N"));
    EXPECT_EQ(Int(QStringLiteral("SELECT refcia FROM devoluc")), 77);
    EXPECT_EQ(Int(QStringLiteral("SELECT nvenda FROM devoluc")), venda);
    EXPECT_EQ(Moeda(QStringLiteral("SELECT credito FROM devoluc")), Currency(20));
    EXPECT_EQ(Txt(QStringLiteral("SELECT recolher FROM razaloja_idev")), QStringLiteral("N"));
    // in cash: no credit at all
    CarregaItensVendaDevolucao(venda);
    // 2 of the 3 units went back in the return above, so this last one is just within what the
    // reload leaves available.
    Pede(10, Currency(1));
    Finaliza(Currency(0), Currency(10));
    // The single row is the credit of the earlier return. DevCodCredito must be 0 after a cash
    // return, or the previous credit would seem to belong to this one.
    EXPECT_EQ(Conta(QStringLiteral("credito")), 1);
    EXPECT_EQ(Devolucao().DevCodCredito, 0);
}

TEST_F(RotinasDevolucaoTest, RecusasDoFinal)
{
    const int venda = Venda(Currency(30));
    Vendido(venda, {.produto = 10, .quant = Currency(3), .unitario = Currency(10)});
    CarregaItensVendaDevolucao(venda);
    // The lines are loaded but none has a requested quantity, so there is nothing to return even
    // though 0 + 0 matches a total of 0.
    EXPECT_EQ(Recusa([&] { Finaliza(Currency(0), Currency(0)); }),
              QStringLiteral("Ocorrência de devolução nos itens da venda não encontrado."));
    // Cleared after the load, because loading fills it from the sale. The cash of 10 below matches
    // the requested line, which leaves the missing customer as the only ground for refusal.
    Devolucao().DevResp = 0;
    Pede(10, Currency(1));
    EXPECT_EQ(Recusa([&] { Finaliza(Currency(0), Currency(10)); }),
              QStringLiteral("Código do Cliente não informado ao finalizar a devolução."));
    // A sale with no ledger lines is refused at loading, before anything can be requested.
    const int semItens = Venda(Currency(0));
    EXPECT_EQ(Recusa([&] { CarregaItensVendaDevolucao(semItens); }),
              QStringLiteral("Itens em registro de venda não encontrado."));
}

TEST_F(RotinasDevolucaoTest, ItensARecolherEsperamAColetaSemMovimentarEstoque)
{
    // With this setting on, a line flagged for collection is not posted to the ledger by the
    // finish. Lines without the flag are still posted at once.
    Config(QStringLiteral("Dev_ItensRecolherNaoMovEst"), QStringLiteral("TRUE"));
    const int venda = Venda(Currency(50));
    Vendido(venda, {.produto = 10, .quant = Currency(3), .unitario = Currency(10)});
    Vendido(venda, {.produto = 11, .quant = Currency(2), .unitario = Currency(10)});
    // nothing to collect: posted at once, nothing kept waiting
    CarregaItensVendaDevolucao(venda);
    Pede(10, Currency(1));
    const int primeira = Finaliza(Currency(0), Currency(10));
    EXPECT_EQ(Soma(QStringLiteral("DV"), primeira), Currency(1));
    EXPECT_EQ(Conta(QStringLiteral("idevoluc_tmp")), 0);
    // one line to collect: it stays in idevoluc_tmp, unposted
    CarregaItensVendaDevolucao(venda);
    Pede(10, Currency(1));
    // The last argument flags this line for collection. The finish still settles it in full: 1 x
    // 10 + 2 x 10 = 30, although only product 10 moves stock.
    Pede(11, Currency(2), true);
    const int segunda = Finaliza(Currency(0), Currency(30));
    EXPECT_EQ(Txt(QStringLiteral("SELECT recolher FROM devoluc WHERE codigo = %1").arg(segunda)), QStringLiteral("P"));
    EXPECT_EQ(Soma(QStringLiteral("DV"), segunda), Currency(1));
    EXPECT_EQ(Conta(QStringLiteral("razaloja WHERE movto = 'DV' AND codigo = 11")), 0);
    // Once one line waits, both lines of the return are kept here, including product 10, which is
    // already posted. A row in this table is therefore not proof that its stock is pending; the
    // row's own `recolher` has to be checked.
    EXPECT_EQ(Conta(QStringLiteral("idevoluc_tmp WHERE codigo = %1").arg(segunda)), 2);
    EXPECT_EQ(Txt(QStringLiteral("SELECT recolher FROM idevoluc_tmp WHERE codprod = 11")), QStringLiteral("S"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT locest FROM idevoluc_tmp WHERE codprod = 11")), QStringLiteral("L"));
}

TEST_F(RotinasDevolucaoTest, DevolucaoBaixaOQueFaltavaEntregar)
{
    Config(QStringLiteral("Dav_Entrega"), QStringLiteral("TRUE"));
    const int venda = Venda(Currency(100));
    Vendido(venda, {.produto = 10, .quant = Currency(10), .unitario = Currency(10)});
    // 10 units sold with 4 still to be delivered.
    const int entrega = Entrega(venda, 10, Currency(10), Currency(4));
    CarregaItensVendaDevolucao(venda);
    Pede(10, Currency(6));
    Finaliza(Currency(0), Currency(60));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT qtentregar FROM entrega_i")), Currency(0));
    // Only the pending part can be taken off the delivery: of the 6 units returned, 4 cancel what
    // was still to be delivered and the other 2 had already been handed over. The quantity must
    // stop at 0 and not go to -2.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT qtdevolvida FROM entrega_i")), Currency(4));
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM entrega_p")), QStringLiteral("C"));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT qt FROM entrega_p")), Currency(0));
    EXPECT_NE(Txt(QStringLiteral("SELECT posicao FROM entrega WHERE codigo = %1").arg(entrega)), QStringLiteral("A"));
}

TEST_F(RotinasDevolucaoTest, AgendaReduzidaDaMaisCedoParaAMaisTarde)
{
    const int venda = Venda(Currency(100));
    const int entrega = Entrega(venda, 10, Currency(10), Currency(10));
    // Runs before the second schedule row is inserted, so it changes only the one Entrega created.
    // The schedule then holds 4 units first and 6 units two days from now.
    SQL_Executa(QStringLiteral("UPDATE entrega_p SET qt = 4"));
    SQL_Executa(QStringLiteral("INSERT INTO entrega_p (codigo, seq, dtprogramado, qt, posicao, dtentrega, coduser) "
                               "VALUES (:c, 1, :d, 6, 'A', :d, 1)"),
                {{QStringLiteral("c"), entrega}, {QStringLiteral("d"), QDateTime(QDate::currentDate().addDays(2), QTime(9, 0))}});
    // The reduction of 5 uses up the earliest row first: 4 come off it, which cancels it, and the
    // remaining 1 comes off the later row, 6 - 1 = 5.
    ReduzProgramacaoEntrega(entrega, 1, Currency(5));
    // Txt reads one value, so the ordering by date is what makes it the earliest row.
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM entrega_p ORDER BY dtprogramado")), QStringLiteral("C"));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT qt FROM entrega_p WHERE posicao = 'A'")), Currency(5));
}

// The part of a special order taken out of stock ("CE") when its goods come back.
TEST_F(RotinasDevolucaoTest, BaixaDaEncomenda)
{
    struct Caso
    {
        // In order: what was already taken out of stock for the special order, what is returned
        // now, what was returned before, and the 'CE' quantity expected.
        Currency qtbaixa, quant, devolvida, saida;
    };
    const QList<Caso> casos = {
        {Currency(0), Currency(3), Currency(0), Currency(3)},   // nothing taken yet: all of it
        {Currency(5), Currency(3), Currency(1), Currency(3)},   // less than taken, returned before: all of it
        {Currency(2), Currency(3), Currency(0), Currency(1)},   // more than taken: the difference
        {Currency(5), Currency(3), Currency(0), Currency(0)},   // less than taken, first return: none
        {Currency(3), Currency(3), Currency(0), Currency(0)},   // as much as taken: none
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE((c.qtbaixa.toDecimalText(0) + QStringLiteral("/") + c.quant.toDecimalText(0)).toStdString());
        // The check below sums the whole ledger, so the rows of the previous round have to go
        // first.
        SQL_Executa(QStringLiteral("DELETE FROM razaloja"));
        const int enc = Encomenda(10, Currency(5), c.qtbaixa);
        // The line is built by hand instead of loaded from a sale, so that each quantity in the
        // rule can be set freely.
        t_ItensDev l;
        l.codprod = 10;
        l.quant = c.quant;
        l.qtDevolvida = c.devolvida;
        l.unitario = Currency(10);
        l.codEncomenda = enc;
        Devolucao().ItensDev = {l};
        BaixaEncomendaDevolucao(enc, 0);
        // Goods leaving stock are posted as negative quantities, hence the minus sign. COALESCE
        // turns the sum over no rows into 0, which covers the cases that post nothing.
        EXPECT_EQ(Moeda(QStringLiteral("SELECT COALESCE(SUM(quant), 0) FROM razaloja WHERE movto = 'CE'")), -c.saida);
        // a pending special order is cancelled by the return
        EXPECT_EQ(Txt(QStringLiteral("SELECT status FROM estencomenda WHERE codigo = %1").arg(enc)), QStringLiteral("C"));
    }
    // a finished special order is left alone
    const int feita = Encomenda(10, Currency(5), Currency(0), QStringLiteral("F"));
    // Reuses the line left by the last round and only points it at the finished order.
    Devolucao().ItensDev[0].codEncomenda = feita;
    SQL_Executa(QStringLiteral("DELETE FROM razaloja"));
    BaixaEncomendaDevolucao(feita, 0);
    EXPECT_EQ(Conta(QStringLiteral("razaloja")), 0);
    EXPECT_EQ(Txt(QStringLiteral("SELECT status FROM estencomenda WHERE codigo = %1").arg(feita)), QStringLiteral("F"));
}

TEST_F(RotinasDevolucaoTest, VendaLocalizadaPeloNumero)
{
    const int venda = Venda(Currency(10), Currency(0), QStringLiteral("CF"), 4321);
    // The search takes the printed number and returns the sale's internal code, which is what the
    // loader expects.
    EXPECT_EQ(LocalizaVendaDevolucao(4321), venda);
    EXPECT_EQ(Recusa([&] { LocalizaVendaDevolucao(999); }), QStringLiteral("Registro de venda não encontrado."));
    // two sales of one number: the person chooses
    const int outra = Venda(Currency(10), Currency(0), QStringLiteral("CF"), 4321);
    QString titulo;
    // With more than one match the choice is handed to this callback, and the code it returns
    // becomes the result.
    SetEscolheVendaDevolucao([&](TDataSet &, const QString &t) {
        titulo = t;
        return outra;
    });
    EXPECT_EQ(LocalizaVendaDevolucao(4321), outra);
    EXPECT_EQ(titulo, QStringLiteral("Registros de Venda nº 004321"));
    // The callback holds references to local variables of this test, so it must be removed before
    // they go out of scope.
    SetEscolheVendaDevolucao({});
    // cancelled sales and sales older than the days allowed are not found
    SQL_Executa(QStringLiteral("UPDATE venda SET cancelado = 'S' WHERE codigo = %1").arg(outra));
    // Each sale is now excluded for its own reason: one is cancelled, the other is 40 days old
    // against a limit of 30.
    SQL_Executa(QStringLiteral("UPDATE venda SET data = :d WHERE codigo = %1").arg(venda),
                {{QStringLiteral("d"), QDateTime::currentDateTime().addDays(-40)}});
    Config(QStringLiteral("pdvndiasprazoDevoluc"), QStringLiteral("30"));
    EXPECT_EQ(Recusa([&] { LocalizaVendaDevolucao(4321); }), QStringLiteral("Registro de venda não encontrado."));
    // without a sale: no search at all
    tConfig::SetDev_SemCupom(true);
    EXPECT_EQ(LocalizaVendaDevolucao(4321), -1);
    EXPECT_EQ(Devolucao().DevNVenda, -1);
    // This switch is static and would carry over into the tests that follow.
    tConfig::SetDev_SemCupom(false);
}

TEST_F(RotinasDevolucaoTest, SemVendaCadaItemEhUmaLinhaNova)
{
    tConfig::SetDev_SemCupom(true);
    // No sale is loaded, so the state is filled by hand: -1 stands for no sale, and the customer
    // is required by the finish.
    Devolucao().DevNVenda = -1;
    Devolucao().DevResp = 3;
    // Without a sale to take the price from, the caller passes it. The call returns the index of
    // the new line, while `seq` counts from 1.
    EXPECT_EQ(IncluiItemDevolucao(10, 0, 0, Currency(1), Currency(10), Currency(0), false, {}, {}, QStringLiteral("Não")), 0);
    EXPECT_EQ(IncluiItemDevolucao(11, 0, 0, Currency(2), Currency(5), Currency(0), false, {}, {}, QStringLiteral("Não")), 1);
    EXPECT_EQ(Devolucao().ItensDev[1].seq, 2);
    EXPECT_EQ(TotalItensDevolucao(), Currency(20));
    // The lines come to 1 x 10 + 2 x 5 = 20, and the discount of 2 brings the agreed value to the
    // 18 paid in cash.
    const int dev = Finaliza(Currency(0), Currency(18), Currency(-2));
    tConfig::SetDev_SemCupom(false);
    EXPECT_EQ(Int(QStringLiteral("SELECT nvenda FROM devoluc")), -1);
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valor FROM devoluc")), Currency(18));
    EXPECT_EQ(Soma(QStringLiteral("DV"), dev), Currency(3));
}
