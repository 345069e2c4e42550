// The counter closing of an order and its payment dialogs, driven by
// control name: the split must meet the amount due, the surcharge, bonus
// and closed orders, cards, credits and cheques, minimum values, refused
// dialogs and a failing automatic production.
#include "AtacadoTest.h"
#include "common/Povoado.h"

#include "sales/documento/Devolucao.h"
#include "sales/documento/Gravacao.h"
#include "sales/pagamento/UnitAtPedPagtoCC.h"
#include "sales/wholesale/UnitAt_PedFinal.h"
#include "sales/wholesale/UnitAt_PedPagto.h"

#include "frame/db/Dialeto.h"
#include "frame/forms/Escolhas.h"
#include "frame/forms/Protegido.h"

#include <QPushButton>

// Saves an order, opens the counter closing screen on its code and checks what the closing leaves
// in the tables. Pedido writes the order and starts a new sale, so the screen has to work from the
// saved data; Tela opens it and Processa runs its OK step, returning the refusal text or an empty
// string. The payment dialogs come up inside Processa, so the script that answers them must be
// installed beforehand, through Pagamentos or SetRoteiro.
class PedFinalTest : public Povoado<AtacadoTest>
{
protected:
    void Povoa() override
    {
        Cliente(50, QStringLiteral("ADMINISTRADORA"));
        // Customer 50 is the one who owes the card instalments, and the 30 days are the step
        // between their due dates.
        Exec(QStringLiteral("INSERT INTO admc (codigo, nome, resp, ndias, codfil) VALUES (1, 'VISA', 50, 30, 0)"));
        // The carteira tests point the session's portCC at this row.
        Exec(QStringLiteral("INSERT INTO portador (codigo, nome) VALUES (4, 'CARTEIRA')"));
    }
    void TearDown() override
    {
        // One test turns this on in the session, so it is put back before the next test runs.
        SessaoAtual().inicio.ecfProdAuto = false;
        AtacadoTest::TearDown();
    }
    // A saved open order of `quant` x 10 (2,00 each) paid as the flags say.
    int Pedido(Currency quant = Currency(50), const QString &flag = QStringLiteral("dn"), const QString &tipo = QStringLiteral("F"))
    {
        tve_Venda &v = NovoPedido(quant, [&](tve_Venda &p) { p.tipo = tipo; });
        // One flag text turns on one form of payment and the other three off; a text outside the
        // four would turn all of them off.
        v.pagtoDn = flag == QLatin1String("dn");
        v.pagtoCt = flag == QLatin1String("ct");
        v.pagtoCh = flag == QLatin1String("ch");
        v.pagtoCc = flag == QLatin1String("cc");
        v.parcela = 1;
        const int codigo = ve_GravaPedido();
        ve_NovaVenda();
        return codigo;
    }
    std::unique_ptr<TFormAt_PedFinal> Tela(int venda)
    {
        auto f = std::make_unique<TFormAt_PedFinal>();
        // The tag carries the order's code and is set before show, so the screen already knows its
        // order when it opens.
        f->SetTag(venda);
        f->show();
        return f;
    }
    QString Processa(TFormAt_PedFinal &f) { return Recusa([&] { f.btnOkClick(); }); }
    int Linhas(const QString &tabela) { return Int(QStringLiteral("SELECT COUNT(*) FROM ") + tabela); }
    // There is no WHERE, so this suits the tests that keep a single order in the table.
    QString Posicao() { return Txt(QStringLiteral("SELECT posicao FROM at_pedido")); }

    // The payment dialogs as the operator would fill them.
    void Pagamentos(std::function<void(TFormAt_PedPagtoCT &)> ct = {}, std::function<void(TFormAt_PedPagtoCR &)> cr = {},
                  std::function<void(TFormAt_PedPagtoCH &)> ch = {}, int troco = 0)
    {
        ::Dialogos::SetRoteiro([=](QDialog &d) {
            // The script runs after Pagamentos has returned, hence the capture by value. The check
            // on ct matters too: calling an empty std::function throws, so a dialog without a
            // filler is passed over.
            if (auto *f = qobject_cast<TFormAt_PedPagtoCT *>(&d); f && ct) ct(*f);
            if (auto *f = qobject_cast<TFormAt_PedPagtoCR *>(&d); f && cr) cr(*f);
            if (auto *f = qobject_cast<TFormAt_PedPagtoCH *>(&d); f && ch) ch(*f);
            // The option dialog is answered with the index in troco, 0 unless the test passes
            // another.
            if (auto *f = qobject_cast<TFormEscolheOpcao *>(&d)) {
                f->Marca(troco);
                f->btnOkClick();
            }
        });
    }
};

TEST_F(PedFinalTest, DinheiroDoPedidoFechaComUmaLinha)
{
    const int venda = Pedido();
    auto f = Tela(venda);
    // The default order of 50 x 2,00 is 100,00, offered in full under the form of payment flagged
    // on the order.
    EXPECT_EQ(f->edtDN->Valor(), Currency(100));
    EXPECT_EQ(f->lblTotal->text(), QStringLiteral("100,00"));
    EXPECT_EQ(f->lblNumero->text().size(), 6);
    // one cent off is refused and writes nothing
    f->edtDN->SetValor(C(99.99));
    EXPECT_EQ(Processa(*f), QStringLiteral("Os valores de pagamento não podem ser diferentes do total."));
    EXPECT_EQ(Linhas(QStringLiteral("at_pedpg")), 0);
    EXPECT_EQ(Posicao(), QStringLiteral("A"));
    f->edtDN->SetValor(Currency(100));
    EXPECT_EQ(Processa(*f), QString());
    EXPECT_TRUE(f->Fechado());
    EXPECT_EQ(Txt(QStringLiteral("SELECT especie FROM at_pedpg")), QStringLiteral("DN"));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valor FROM at_pedpg")), Currency(100));
    EXPECT_EQ(Linhas(QStringLiteral("at_pedpg")), 1);
    EXPECT_EQ(Posicao(), QStringLiteral("F"));
    EXPECT_TRUE(mensagens.textos().last().endsWith(QStringLiteral(" fechado com sucesso.")));
    // closed: it opens read-only with the recorded payment
    auto g = Tela(venda);
    EXPECT_TRUE(g->SomenteLeitura());
    EXPECT_FALSE(g->Controle<QPushButton>(QStringLiteral("btnOK"))->isVisibleTo(g.get()));
    EXPECT_FALSE(g->edtDN->isEnabled());
    EXPECT_EQ(g->edtDN->Valor(), Currency(100));
}

TEST_F(PedFinalTest, PedidoFechadoEmOutraTelaNaoEPagoDeNovo)
{
    // two screens on the same order: the second one to process writes nothing
    const int venda = Pedido();
    auto f = Tela(venda);
    // Both screens open while the order is still open, so the refusal of the second has to come
    // from a check made when it processes, not from what it read on opening.
    auto g = Tela(venda);
    ASSERT_EQ(Processa(*f), QString());
    EXPECT_TRUE(Processa(*g).endsWith(QStringLiteral(" não se encontra mais em aberto.\nNão é possível continuar.")));
    EXPECT_FALSE(g->Fechado());
    EXPECT_EQ(Linhas(QStringLiteral("at_pedpg")), 1);
    // The sale keeps its 100,00: the refused screen neither added a payment line nor changed the
    // value.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valor FROM venda WHERE codigo = %1").arg(venda)), Currency(100));
}

TEST_F(PedFinalTest, AcrescimoEntraNaVendaELinhaDNFicaComOValorDoPedido)
{
    const int venda = Pedido();
    auto f = Tela(venda);
    f->edtDescAcres->SetValor(Currency(10));
    // The surcharge raises the amount due from 100,00 to 110,00, and the cash has to follow it for
    // the split to match.
    f->edtDN->SetValor(Currency(110));
    ASSERT_EQ(Processa(*f), QString());
    // The payment line leaves the surcharge out, so the lines of this order add up to 10,00 less
    // than the sale's valor; descacres holds the difference.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valor FROM at_pedpg WHERE especie = 'DN'")), Currency(100));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valor FROM venda")), Currency(110));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT descacres FROM venda")), Currency(10));
}

TEST_F(PedFinalTest, BonificacaoSemPagamentos)
{
    const int venda = Pedido(Currency(50), QStringLiteral("dn"), QStringLiteral("B"));
    auto f = Tela(venda);
    EXPECT_TRUE(f->lblBonificacao->isVisibleTo(f.get()));
    EXPECT_EQ(f->edtDN->Valor(), Currency(0));
    // A bonus order is brought to zero by a discount of its whole value, -100,00, so zero in
    // payments matches the amount due and the closing goes through without a payment line.
    EXPECT_EQ(f->edtDescAcres->Valor(), Currency(-100));
    ASSERT_EQ(Processa(*f), QString());
    EXPECT_EQ(Linhas(QStringLiteral("at_pedpg")), 0);
    EXPECT_EQ(Posicao(), QStringLiteral("F"));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valor FROM venda")), Currency(0));
}

TEST_F(PedFinalTest, CartaoEmTresParcelas)
{
    const int venda = Pedido(Currency(50), QStringLiteral("ct"));
    auto f = Tela(venda);
    EXPECT_EQ(f->edtCT->Valor(), Currency(100));
    QDate dataCartao;
    Pagamentos([&](TFormAt_PedPagtoCT &ct) {
        EXPECT_EQ(ct.edtValor->Valor(), Currency(100));
        // The due dates are counted from the date the dialog offers, so it is kept here for the
        // checks made after the closing.
        dataCartao = ct.edtData->Data();
        ct.edtAdmc->setText(QStringLiteral("1"));
        // Setting the text does not run the exit step, so it is called by hand, as when the
        // operator leaves the field.
        ct.edtAdmcExit();
        ct.edtAutorizacao->setText(QStringLiteral("7788"));
        ct.edtParcelas->setText(QStringLiteral("3"));
        ct.btnIncluirClick();   // the total is reached: confirmed at once
    });
    ASSERT_EQ(Processa(*f), QString());
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT r.valor, r.vencto, r.resp, i.condicao, i.nvenda FROM icartao i JOIN receber r ON "
                                "r.codigo = i.codreceber ORDER BY r.vencto"),
                 &q);
    ASSERT_EQ(q.RecordCount(), 3);
    // 100,00 in three is 33,33 each with one cent over, and the last instalment takes that cent.
    const Currency valores[] = {C(33.33), C(33.33), C(33.34)};
    int i = 0;
    for (q.First(); !q.Eof(); q.Next(), ++i) {
        EXPECT_EQ(q.FieldByName(QStringLiteral("valor")).AsCurrency(), valores[i]);
        // The index starts at 0, so the due dates fall 30, 60 and 90 days after the card's date.
        EXPECT_EQ(q.FieldByName(QStringLiteral("vencto")).AsDateTime().date(), dataCartao.addDays(30 * (i + 1)));
        // The debtor is the administrator's customer 50, not the buyer, customer 3.
        EXPECT_EQ(q.FieldByName(QStringLiteral("resp")).AsInteger(), 50);
        EXPECT_EQ(q.FieldByName(QStringLiteral("condicao")).AsString().trimmed(), QStringLiteral("P"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("nvenda")).AsInteger(), venda);
    }
    EXPECT_EQ(Txt(QStringLiteral("SELECT especie FROM at_pedpg")), QStringLiteral("CT"));
}

TEST_F(PedFinalTest, CreditosDoClienteUsadosEmOrdem)
{
    // Three open credits of 60,00: the first belongs to the buyer, the second to the code 999999,
    // which anyone may use, and the third to customer 50.
    Exec(QStringLiteral("INSERT INTO credito (codigo, data, posicao, resp, valor, valorab) VALUES "
                        "(1, '2026-01-01', 'AB', 3, 60, 60), (2, '2026-01-02', 'AB', 999999, 60, 60), "
                        "(3, '2026-01-03', 'AB', 50, 60, 60)"));
    const int venda = Pedido();
    auto f = Tela(venda);
    // The screen opened with 100,00 in cash, so this goes to zero before the same amount is put on
    // credit; otherwise the split would be 200,00.
    f->edtDN->SetValor(Currency(0));
    f->edtCR->SetValor(Currency(100));
    QStringList recusas;
    Pagamentos({}, [&](TFormAt_PedPagtoCR &cr) {
        auto insere = [&](int codigo) {
            cr.edtCodCredito->setText(QString::number(codigo));
            cr.edtCodCreditoExit();
            // Each attempt adds one entry, empty when the credit was taken, so the list also shows
            // the order of the attempts.
            recusas << Recusa([&] { cr.btnInserirClick(); });
        };
        insere(3);   // another customer's
        insere(1);
        insere(2);   // any customer's; reaches the amount and finishes
    });
    ASSERT_EQ(Processa(*f), QString());
    EXPECT_EQ(recusas, (QStringList{QStringLiteral("Crédito indisponível - pertencente a outro titular."), QString(), QString()}));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valorab FROM credito WHERE codigo = 1")), Currency(0));
    // The credits are used up in the order inserted: 60,00 from the first and the missing 40,00
    // from the second, which keeps 20,00.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valorab FROM credito WHERE codigo = 2")), Currency(20));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valorab FROM credito WHERE codigo = 3")), Currency(60));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valor FROM at_pedpg WHERE especie = 'CR'")), Currency(100));
}

TEST_F(PedFinalTest, TrocoDoChequeViraCredito)
{
    Config(QStringLiteral("Ecf_DadosCheque"), QStringLiteral("TRUE"));
    Exec(QStringLiteral("INSERT INTO portador (codigo, nome) VALUES (5, 'CHEQUES')"));
    const int venda = Pedido(Currency(50), QStringLiteral("ch"));
    auto f = Tela(venda);
    EXPECT_EQ(f->edtCH->Valor(), Currency(100));
    Pagamentos({}, {}, [](TFormAt_PedPagtoCH &ch) {
        ch.edtBanco->setText(QStringLiteral("001"));
        ch.edtAgencia->setText(QStringLiteral("1234"));
        ch.edtConta->setText(QStringLiteral("55555"));
        ch.edtDigito->setText(QStringLiteral("1"));
        ch.edtNumero->setText(QStringLiteral("123"));
        ch.edtVencto->SetData(QDate::currentDate().addDays(10));
        // The cheque is 20,00 above the amount due, which brings up the question about the change;
        // the 1 passed as troco picks the option that turns it into credit.
        ch.edtValor->SetValor(Currency(120));
        ch.edtCpfCgc->setText(QStringLiteral("11122233344"));
        ch.edtPort->setText(QStringLiteral("5"));
        ch.btnIncluirClick();   // reaches the amount: finishes and asks about the change
    }, 1);
    ASSERT_EQ(Processa(*f), QString());
    // The typed number 123 is filled with zeros to six digits in the document.
    EXPECT_EQ(Txt(QStringLiteral("SELECT docto FROM receber WHERE docto LIKE 'CH-%'")), QStringLiteral("CH-000123"));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valor FROM receber WHERE docto LIKE 'CH-%'")), Currency(120));
    EXPECT_EQ(Txt(QStringLiteral("SELECT conta FROM chrec")), QStringLiteral("55555-1"));
    // The receivable holds the cheque's full 120,00, the customer gets 20,00 as credit and the
    // payment line records just the 100,00 of the order.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valor FROM credito WHERE resp = 3")), Currency(20));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valor FROM at_pedpg WHERE especie = 'CH'")), Currency(100));
}

TEST_F(PedFinalTest, CarteiraGeraOsReceberDoPedido)
{
    SessaoAtual().inicio.portCC = 4;
    const int venda = Pedido(Currency(50), QStringLiteral("cc"));
    auto f = Tela(venda);
    // The whole amount is put on carteira and the cash is set to zero, so the dialog has the full
    // 100,00 to split.
    f->edtCC->SetValor(Currency(100));
    f->edtDN->SetValor(Currency(0));
    ::Dialogos::SetRoteiro([](QDialog &d) {
        if (auto *cc = qobject_cast<TFormAt_PedPagtoCC *>(&d)) cc->btnF7Click();
    });
    ASSERT_EQ(Processa(*f), QString());
    const int numero = Int(QStringLiteral("SELECT codoff FROM venda"));
    // The document carries the sale's codoff, padded to six digits, while processo carries the
    // sale's codigo; the two keys are not interchangeable.
    EXPECT_EQ(Txt(QStringLiteral("SELECT docto FROM receber")), QStringLiteral("PE-%1").arg(numero, 6, 10, QLatin1Char('0')));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT SUM(valor) FROM receber WHERE processo = %1").arg(venda)), Currency(100));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valor FROM at_pedpg WHERE especie = 'CC'")), Currency(100));
}

TEST_F(PedFinalTest, DialogoRecusadoNaoGravaNada)
{
    // the carteira instalments are confirmed, then the card is refused
    SessaoAtual().inicio.portCC = 4;
    const int venda = Pedido(Currency(50), QStringLiteral("ct"));
    auto f = Tela(venda);
    f->edtCT->SetValor(Currency(40));
    // 40,00 and 60,00 add up to the 100,00 due, so the split passes and the closing gets as far as
    // both dialogs.
    f->edtCC->SetValor(Currency(60));
    ::Dialogos::SetRoteiro([](QDialog &d) {
        if (auto *cc = qobject_cast<TFormAt_PedPagtoCC *>(&d)) cc->btnF7Click();
        if (auto *ct = qobject_cast<TFormAt_PedPagtoCT *>(&d)) ct->reject();
    });
    EXPECT_EQ(Processa(*f), QStringLiteral("Não é possível continuar.\nPagamento em Cartão não confirmado."));
    EXPECT_EQ(Linhas(QStringLiteral("at_pedpg")), 0);
    // The carteira part was confirmed, yet no receivable may remain from it once the card is
    // refused.
    EXPECT_EQ(Linhas(QStringLiteral("receber")), 0);
    EXPECT_EQ(Linhas(QStringLiteral("icartao")), 0);
    EXPECT_EQ(Posicao(), QStringLiteral("A"));
}

TEST_F(PedFinalTest, ValorMinimoDeChequePorFilial)
{
    Config(QStringLiteral("AtAtivarValorMinCH"), QStringLiteral("TRUE"));
    Exec(QStringLiteral("UPDATE filiais SET valor_min_ch = 150 WHERE codigo = 1"));
    const int venda = Pedido(Currency(50), QStringLiteral("ch"));
    auto f = Tela(venda);
    EXPECT_FALSE(f->edtCH->isEnabled());
    // The order asks for cheque, but its 100,00 is under the branch minimum of 150,00, so the
    // field is disabled and is not pre-filled.
    EXPECT_EQ(f->edtCH->Valor(), Currency(0));
}

TEST_F(PedFinalTest, ProducaoAutomaticaQueFalhaDesfazOFechamento)
{
    Produto(20, QStringLiteral("FARINHA"), Currency(1));
    Exec(QStringLiteral("INSERT INTO prodcad (codigo, codmat, quant) VALUES (10, 20, 1)"));
    // With no stock of product 10, the 50 sold have to be produced from product 20, which is what
    // brings the production into the closing.
    Exec(QStringLiteral("UPDATE estqt SET qtl = 0 WHERE codprod = 10"));
    const int venda = Pedido(Currency(50));
    // Turned on after the order is saved, so the flag acts on the closing alone.
    SessaoAtual().inicio.ecfProdAuto = true;
    // the order number counter of production is missing: the production fails
    Exec(QStringLiteral("DROP TABLE producao"));
    auto f = Tela(venda);
    // The error ends as a message and a false result here, so the test can go on to look at the
    // tables.
    EXPECT_FALSE(ExecutaProtegido([&] { f->btnOkClick(); }));
    EXPECT_TRUE(mensagens.textos().contains(QStringLiteral("Falha no processamento da transação atual.")));
    EXPECT_FALSE(f->Fechado());
    EXPECT_EQ(Posicao(), QStringLiteral("A"));
    EXPECT_EQ(Linhas(QStringLiteral("at_pedpg")), 0);
    // The stock movement of the saved order stays: what is undone is the closing, not the order.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT SUM(quant) FROM razaloja WHERE codigo = 10")), Currency(-50));
}

// Items given back at the counter: the return goes with the closing, to the
// deposit stock when orders return there, as credit when ticked, else in cash.
TEST_F(PedFinalTest, DevolucaoDeItensNoFechamento)
{
    Config(QStringLiteral("EST_ESTOQUEDEPOSITO"), QStringLiteral("TRUE"));
    // The credit pass has to come first: the count of 'DV-' credits expects one after each pass,
    // the first writing it and the cash pass adding none.
    for (const bool credito : {true, false}) {
        SCOPED_TRACE(credito ? "crédito" : "dinheiro");
        const int venda = Pedido();
        auto f = Tela(venda);
        f->edtCodProd->setText(QStringLiteral("99"));
        f->edtQtDev->SetValor(Currency(2));
        EXPECT_EQ(Recusa([&] { f->btnSalvaItemDevolucClick(); }), QStringLiteral("Item não consta no pedido."));
        f->edtCodProd->setText(QStringLiteral("10"));
        // 60 is more than the 50 sold on the order.
        f->edtQtDev->SetValor(Currency(60));
        EXPECT_TRUE(Recusa([&] { f->btnSalvaItemDevolucClick(); })
                        .startsWith(QStringLiteral("Quantidade solicitada ultrapassa ao disponível.")));
        f->edtCodProd->setText(QStringLiteral("10"));
        f->edtQtDev->SetValor(Currency(2));
        ASSERT_EQ(Recusa([&] { f->btnSalvaItemDevolucClick(); }), QString());
        EXPECT_EQ(f->grid->Cells(10, 1), QStringLiteral("2,000"));
        // isHidden tells whether the box itself was hidden, whatever the state of the widgets
        // around it.
        EXPECT_FALSE(f->boxCredDev->isHidden());
        // the kept goods only, or the whole order with the returned value as credit
        EXPECT_EQ(f->lblTotal->text(), QStringLiteral("96,00"));
        if (credito) {
            // click() sends the clicked signal as the operator would. Two units at 2,00 are 4,00:
            // the total is 96,00 without them, and goes back to 100,00 when that value becomes
            // credit.
            f->boxCredDev->click();
            EXPECT_EQ(f->lblTotal->text(), QStringLiteral("100,00"));
        }
        f->edtDN->SetValor(credito ? Currency(100) : Currency(96));
        ASSERT_EQ(Processa(*f), QString());
        // processo holds the code as text, so the number from MAX is converted in the way the
        // database in use requires. MAX picks the return of the current pass, since both passes
        // share the tables.
        const QString dv = QStringLiteral(" FROM razaloja WHERE movto = 'DV' AND processo = (SELECT ") +
                           Dialeto::comoTexto(QStringLiteral("MAX(codigo)")) + QStringLiteral(" FROM devoluc)");
        EXPECT_EQ(Moeda(QStringLiteral("SELECT SUM(quant)") + dv), Currency(2));
        EXPECT_EQ(Txt(QStringLiteral("SELECT MAX(tipo)") + dv), QStringLiteral("D"));
        EXPECT_EQ(Int(QStringLiteral("SELECT nvenda FROM devoluc WHERE codigo = (SELECT MAX(codigo) FROM devoluc)")), venda);
        EXPECT_EQ(Moeda(QStringLiteral("SELECT credito FROM devoluc WHERE codigo = (SELECT MAX(codigo) FROM devoluc)")),
                  credito ? Currency(4) : Currency(0));
        EXPECT_EQ(Moeda(QStringLiteral("SELECT dinheiro FROM devoluc WHERE codigo = (SELECT MAX(codigo) FROM devoluc)")),
                  credito ? Currency(0) : Currency(4));
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM credito WHERE processo LIKE 'DV-%'")), 1);
        // The list of returned items is shared state, so the closing must empty it or the next
        // order would start with them.
        EXPECT_TRUE(Devolucao().ItensDev.isEmpty());
    }
}

TEST_F(PedFinalTest, DevolucaoDeItemInativoRecusada)
{
    const int venda = Pedido();
    auto f = Tela(venda);
    // The product becomes inactive after the screen is open, so the check has to happen when the
    // return is entered.
    Exec(QStringLiteral("UPDATE estoque SET situacao = 'I' WHERE codigo = 10"));
    f->edtCodProd->setText(QStringLiteral("10"));
    f->edtQtDev->SetValor(Currency(2));
    EXPECT_TRUE(Recusa([&] { f->btnSalvaItemDevolucClick(); }).startsWith(QStringLiteral("Item INATIVO:")));
    // Either result is accepted, no item or an item with zero quantity; the first test also keeps
    // at(0) off an empty list.
    EXPECT_TRUE(Devolucao().ItensDev.isEmpty() || Devolucao().ItensDev.at(0).quant.isZero());
    EXPECT_EQ(f->grid->Cells(10, 1), QStringLiteral("0,000"));
}

// An invoiced order with slips asks how the returned value is settled; with a
// slip already partly paid, adjusting the slips falls back to the credit.
TEST_F(PedFinalTest, DevolucaoComBoletosPagosVoltaParaOCredito)
{
    const int venda = Pedido();
    Exec(QStringLiteral("UPDATE at_pedido SET posicao = 'V'"));
    // 60 still open out of 100 means that 40 was paid. The sale's code in processo is what ties
    // this receivable to the order.
    Exec(QStringLiteral("INSERT INTO receber (codigo, docto, parcela, resp, posicao, valor, valorab, processo, codfil) "
                        "VALUES (1, 'PE-000001', '1', 3, 'AB', 100, 60, '%1', 1)")
             .arg(venda));
    ::Dialogos::SetRoteiro([](QDialog &d) {
        if (auto *f = qobject_cast<TFormEscolheOpcao *>(&d)) {
            // Choice 1 asks to adjust the slips, which the partly paid one does not allow.
            f->Marca(1);
            f->btnOkClick();
        }
    });
    auto f = Tela(venda);
    f->edtCodProd->setText(QStringLiteral("10"));
    f->edtQtDev->SetValor(Currency(2));
    ASSERT_EQ(Recusa([&] { f->btnSalvaItemDevolucClick(); }), QString());
    EXPECT_TRUE(mensagens.textos().contains(QStringLiteral("Operação indisponível. Existe documentos que já foram quitados.")));
    EXPECT_EQ(f->boxCredDev->text(), QStringLiteral("1 - Gerar crédito do valor devolvido."));
    EXPECT_TRUE(f->boxCredDev->isChecked());
    // With the credit box ticked the whole order stays due, 100,00 instead of the 96,00 of the
    // kept goods.
    EXPECT_EQ(f->lblTotal->text(), QStringLiteral("100,00"));
}
