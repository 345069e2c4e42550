// The wholesale order entry driven by control name: the item line's
// arithmetic and checks, the order-level discount limit, the supervisor
// release, the save with its freight, read-only orders and the purchase
// request import.
#include "AtacadoTest.h"

#include "sales/AcoesVendas.h"
#include "sales/pagamento/UnitAtPedPagtoCC.h"
#include "sales/wholesale/UnitAt_Consig.h"
#include "sales/wholesale/UnitAt_PedConfirmaOrc.h"
#include "sales/wholesale/UnitAt_PedConsulta.h"
#include "sales/wholesale/UnitAt_PedFinal.h"

#include "finance/UnitRegCredito.h"
#include "frame/app/Acoes.h"
#include "frame/config/Pastas.h"
#include "frame/controls/DbGrid.h"
#include "frame/lookup/Browser.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

// Types orders into the entry screen and checks the sale in memory, the grid and the saved rows.
// The usual path is Tela, Cabecalho for the customer and plan, Linha for the item fields,
// btnIncluirClick to add the line, then F7 to save. F7 opens the closing dialog from within, so
// Fechamento or another script must be installed before it. Recusa returns the refusal text, and
// an empty string means the step went through.
class PedLanctoTest : public AtacadoTest
{
};

TEST_F(PedLanctoTest, ProdutoAntesDoClienteNaoCarregaNada)
{
    auto f = Tela();
    f->edtCodProd->setText(QStringLiteral("10"));
    f->edtCodProdExit();
    EXPECT_TRUE(f->lblNomeProd->text().isEmpty());
    f->edtResp->setText(QStringLiteral("3"));
    f->edtRespExit();
    // The code stayed in the field, so running the same exit step again, now with a customer, is
    // enough to read the product and its price.
    f->edtCodProdExit();
    EXPECT_EQ(f->lblNomeProd->text().trimmed(), QStringLiteral("ARROZ"));
    EXPECT_EQ(f->edtUnitario->Valor(), Currency(2));
}

TEST_F(PedLanctoTest, LinhaDoItem)
{
    struct Caso { const char *nome; Currency quant, unitario; const char *tipo; Currency desc; Currency subtotal, descFinal; };
    // The table price is 2,00 and a zero price leaves it in use. 3 x 2,50 = 7,50 is 1,50 above the
    // table's 6,00, and 3 x 1,80 = 5,40 is 0,60 below. With "%", 6,00 less 10% is 5,40; with "$",
    // the discount is for the whole line: 4 x 2,00 - 1,00 = 7,00.
    const Caso casos[] = {
        // a typed price becomes a "$" amount on the table price
        {"preco digitado", Currency(3), C(2.5), "$", Currency(0), C(7.5), C(1.5)},
        {"preco abaixo", Currency(3), C(1.8), "$", Currency(0), C(5.4), C(-0.6)},
        {"menos 10 por cento", Currency(3), Currency(0), "%", Currency(-10), C(5.4), Currency(-10)},
        {"mais 10 por cento", Currency(3), Currency(0), "%", Currency(10), C(6.6), Currency(10)},
        {"desconto em valor", Currency(4), Currency(0), "$", Currency(-1), Currency(7), Currency(-1)},
    };
    auto f = Tela();
    Cabecalho(*f);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Linha(*f, 10, c.quant, c.unitario, QString::fromLatin1(c.tipo), c.desc);
        // The typed price does not stay in the field: it goes back to the table price and the
        // difference moves to the discount.
        EXPECT_EQ(f->edtUnitario->Valor(), Currency(2));
        EXPECT_EQ(StrToCurr2(f->lblSubtotal->text()), c.subtotal);
        EXPECT_EQ(f->edtDescAcres->Valor(), c.descFinal);
    }
}

TEST_F(PedLanctoTest, IncluiItemComDescontoPercentual)
{
    // Both discount settings are raised so that the 10% of this test stays within them.
    Config(QStringLiteral("PdvDescMaxVnd"), QStringLiteral("50"));
    Config(QStringLiteral("PdvDescMaxItem"), QStringLiteral("50"));
    auto f = Tela();
    Cabecalho(*f);
    Linha(*f, 10, Currency(3), Currency(0), QStringLiteral("%"), Currency(-10));
    EXPECT_EQ(Recusa([&] { f->btnIncluirClick(); }), QString());
    ASSERT_EQ(ve_Venda().itens.size(), 1);
    EXPECT_EQ(ve_Venda().itens[0].total, C(5.4));
    EXPECT_EQ(f->grid()->Cells(TFormAt_PedLancto::cSubtotal, 1), QStringLiteral("5,40"));
    // The column shows the amount and the percentage together: 10% of 6,00 is 0,60 off.
    EXPECT_EQ(f->grid()->Cells(TFormAt_PedLancto::cDescAcres, 1), QStringLiteral("-0,60 [10,00%]"));
    EXPECT_EQ(f->lblTotal->text(), QStringLiteral("5,40"));
    EXPECT_TRUE(f->edtCodProd->text().isEmpty());
}

TEST_F(PedLanctoTest, ChecagensDoItem)
{
    auto f = Tela();
    Cabecalho(*f);
    // below cost (cost 1,00)
    Linha(*f, 10, Currency(1), C(0.9));
    EXPECT_EQ(Recusa([&] { f->btnIncluirClick(); }), QStringLiteral("Produto com valor de custo maior que o valor venda."));
    // shortage: asked, No stops silently, Yes goes on
    Linha(*f, 10, Currency(150));
    // The question comes up inside the click, so its answer has to be waiting before it.
    mensagens.respostas = {false};
    EXPECT_EQ(Recusa([&] { f->btnIncluirClick(); }),
              QStringLiteral("Saldo em estoque insuficiente para a operação.\nDeseja continuar?"));
    EXPECT_TRUE(ve_Venda().itens.isEmpty());
    Linha(*f, 10, Currency(150));
    mensagens.respostas = {true};
    EXPECT_EQ(Recusa([&] { f->btnIncluirClick(); }), QString());
    // 150 is more than the 100 in stock, but the confirmed shortage lets the line in.
    EXPECT_EQ(ve_Venda().itens.size(), 1);
    // the same product again
    Linha(*f, 10, Currency(1));
    EXPECT_EQ(Recusa([&] { f->btnIncluirClick(); }), QStringLiteral("Item já lançado."));
    EXPECT_EQ(ve_Venda().itens.size(), 1);
    // with the block on, the shortage refuses outright
    Config(QStringLiteral("AtImpedirVndEstNeg"), QStringLiteral("TRUE"));
    // The new product is given no stock balance here, so even a single unit is a shortage.
    Produto(11, QStringLiteral("FEIJAO"), Currency(5));
    Linha(*f, 11, Currency(1));
    EXPECT_EQ(Recusa([&] { f->btnIncluirClick(); }), QStringLiteral("Saldo em estoque insuficiente para a operação."));
}

TEST_F(PedLanctoTest, LimiteDeDescontoDoPedido)
{
    Config(QStringLiteral("PdvDescMaxVnd"), QStringLiteral("50"));
    Config(QStringLiteral("PdvDescMaxItem"), QStringLiteral("50"));
    // At a price of 100,00 and quantity 1, a discount in "$" equals its percentage, so -5,01 is
    // just over a limit of 5%.
    Exec(QStringLiteral("UPDATE estoque SET venda = 100, custo = 1 WHERE codigo = 10"));
    struct Caso { int maxP, maxI; Currency desc; const char *recusa; };
    // descmaxp limits the order and descmaxi the item, both inclusive. A zero sets no limit, or
    // the discounts of exactly 5 and 10 would be refused by the other column.
    const Caso casos[] = {
        {5, 0, C(-5.01), "Não é possível finalizar o pedido:  Desconto acima do permitido."},
        {5, 0, C(-5), ""},
        {0, 10, C(-10.01), "Descontos em item acima do permitido."},
        {0, 10, C(-10), ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.recusa);
        // The plan is changed before the header is typed, since that is when the order takes its
        // plan.
        Exec(QStringLiteral("UPDATE at_planove SET descmaxp = %1, descmaxi = %2 WHERE codigo = 2").arg(c.maxP).arg(c.maxI));
        auto f = Tela();
        Cabecalho(*f);
        Linha(*f, 10, Currency(1), Currency(0), QStringLiteral("$"), c.desc);
        // The line is accepted even above the plan's limit; the refusal comes when the order is
        // finished.
        ASSERT_EQ(Recusa([&] { f->btnIncluirClick(); }), QString());
        vistoFechamento = false;
        Fechamento({}, false);   // the dialog is left without "Processar"
        const QString r = F7(*f);
        // An empty text marks the accepted cases. A refusal must come before the closing dialog
        // opens, and an accepted order must reach it.
        if (*c.recusa) {
            EXPECT_EQ(r, QString::fromUtf8(c.recusa));
            EXPECT_FALSE(vistoFechamento);
        } else {
            EXPECT_TRUE(vistoFechamento);
        }
        f->close();
    }
}

TEST_F(PedLanctoTest, LiberacaoDoSupervisor)
{
    Exec(QStringLiteral("UPDATE cliente SET posicao = 'B', limite = 50 WHERE codigo = 3"));
    // The debt fell due in 2020 and its 20,00 is under the limit of 50,00, so the message lists
    // the block and the overdue debt but no exceeded limit.
    Exec(QStringLiteral("INSERT INTO receber (codigo, docto, parcela, resp, posicao, emissao, vencto, valor, valorab, codfil) "
                        "VALUES (1, 'PE-000001', '1', 3, 'AB', '2020-01-01', '2020-02-01', 20, 20, 1)"));
    auto f = Tela();
    f->edtResp->setText(QStringLiteral("3"));
    // Zero stands for nobody releasing: the request is made and recorded, and codSup stays 0.
    liberaCom = 0;
    EXPECT_EQ(Recusa([&] { f->edtRespExit(); }),
              QStringLiteral("Não é possível continuar sem a Liberação de um Supervisor."));
    ASSERT_EQ(liberacoes.size(), 1);
    EXPECT_EQ(liberacoes[0], QStringLiteral("Ocorrência(s):  Bloqueado, Débito Vencido."));
    EXPECT_EQ(ve_Venda().codSup, 0);
    EXPECT_EQ(ve_Venda().cliente.codigo, 3);   // the customer stays
    // asked again until someone releases; then the same code asks no more
    liberaCom = 1;
    EXPECT_EQ(Recusa([&] { f->edtRespExit(); }), QString());
    EXPECT_EQ(liberacoes.size(), 2);
    EXPECT_EQ(ve_Venda().codSup, 1);
    EXPECT_TRUE(f->pnlLiberado->isVisibleTo(f.get()));
    // The release holds for this customer, so leaving the field once more adds no third request.
    EXPECT_EQ(Recusa([&] { f->edtRespExit(); }), QString());
    EXPECT_EQ(liberacoes.size(), 2);
}

TEST_F(PedLanctoTest, ClienteSemLimiteSoPagaEmDinheiroSemLiberacao)
{
    // The customer has no limit and this setting demands one, so a sale that is not paid in cash
    // needs a release.
    Config(QStringLiteral("CliLimiteObrigatorio"), QStringLiteral("TRUE"));
    auto f = Tela();
    Cabecalho(*f);
    Linha(*f, 10, Currency(2));
    ASSERT_EQ(Recusa([&] { f->btnIncluirClick(); }), QString());
    Fechamento();   // cash only
    EXPECT_EQ(F7(*f), QString());
    EXPECT_TRUE(liberacoes.isEmpty());
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_pedido")), 1);
    // by cheque it needs a release, and a refusal saves nothing
    f->edtResp->setText(QStringLiteral("3"));
    Cabecalho(*f);
    Linha(*f, 10, Currency(2));
    ASSERT_EQ(Recusa([&] { f->btnIncluirClick(); }), QString());
    // Replaces the cash answer of the first order; the form of payment is what makes the release
    // necessary.
    Fechamento([](TFormAt_PedFechto &fe) {
        fe.boxDn->setChecked(false);
        fe.boxCh->setChecked(true);
    });
    EXPECT_EQ(F7(*f), QStringLiteral("Operação não confirmada por supervisão.\nNão é possível finalizar a solicitação."));
    // One request in the whole test: the cash order before this one asked for none.
    EXPECT_EQ(liberacoes, QStringList{QStringLiteral("Ocorrência(s):  Cliente sem limite.")});
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_pedido")), 1);
}

TEST_F(PedLanctoTest, GravaPedidoComFreteEPagamento)
{
    Config(QStringLiteral("AtFreteNoPedido"), QStringLiteral("TRUE"));
    auto f = Tela();
    Cabecalho(*f);
    Linha(*f, 10, Currency(5));
    ASSERT_EQ(Recusa([&] { f->btnIncluirClick(); }), QString());
    // The list index is not what is saved: index 2 is stored as mode '1'.
    f->boxFreteModo->setCurrentIndex(2);
    f->edtPlaca->setText(QStringLiteral("ABC1234"));
    f->edtUF->setText(QStringLiteral("xx"));
    mensagens.limpa();
    // Setting the text from code does not emit editingFinished, so the signal is sent by hand to
    // run the check. The state is put in upper case first, as the message with 'XX' shows.
    emit f->edtUF->editingFinished();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Estado desconhecido na tabela interna do IBGE: 'XX'."));
    f->edtUF->setText(QStringLiteral("sp"));
    emit f->edtUF->editingFinished();
    EXPECT_EQ(f->edtUF->text(), QStringLiteral("SP"));
    f->edtVolQtd->SetValor(Currency(3));
    Fechamento([](TFormAt_PedFechto &fe) {
        fe.boxDn->setChecked(false);
        fe.boxCc->setChecked(true);
        fe.edtParc->setText(QStringLiteral("2"));
        fe.edtFrete->SetValor(Currency(15));
    });
    ASSERT_EQ(F7(*f), QString());
    EXPECT_TRUE(mensagens.textos().contains(QStringLiteral("Processo de finalização concluído com êxito.")));
    EXPECT_EQ(Txt(QStringLiteral("SELECT flagvnd FROM venda")), QStringLiteral("PE"));
    // 5 x 2,00 = 10,00: the freight of 15,00 is saved in at_pedido and is not part of the sale's
    // value.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valor FROM venda")), Currency(10));
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM at_pedido")), QStringLiteral("A"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT tipo FROM at_pedido")), QStringLiteral("F"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT pagtocc FROM at_pedido")), QStringLiteral("1"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT pagtodn FROM at_pedido")), QStringLiteral("0"));
    EXPECT_EQ(Int(QStringLiteral("SELECT parcela FROM at_pedido")), 2);
    EXPECT_EQ(Moeda(QStringLiteral("SELECT frete FROM at_pedido")), Currency(15));
    EXPECT_EQ(Txt(QStringLiteral("SELECT at_transport_mode FROM at_pedido")), QStringLiteral("1"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT at_transportplaca FROM at_pedido")), QStringLiteral("ABC1234"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT at_transportuf FROM at_pedido")), QStringLiteral("SP"));
    EXPECT_EQ(Int(QStringLiteral("SELECT at_nfe_vol FROM at_pedido")), 3);
    EXPECT_EQ(Moeda(QStringLiteral("SELECT quant FROM razaloja WHERE movto = 'VE'")), Currency(-5));
    // The save already takes the goods out of stock, 100 - 5 = 95, while the order is still open.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT qtl FROM estqt WHERE codprod = 10")), Currency(95));
    // The state of the dialog's closing box is remembered here: it was left unticked, so the value
    // begins with F.
    EXPECT_EQ(Txt(QStringLiteral("SELECT valor FROM flags_in WHERE codigo = 'at_fechtoPed'")).left(1), QStringLiteral("F"));
    // a fresh order follows on the same screen
    EXPECT_TRUE(f->grid()->Vazia());
    // Code 0 means the sale in memory is new, so the next save cannot write over the order just
    // saved.
    EXPECT_EQ(ve_Venda().codigo, 0);
}

TEST_F(PedLanctoTest, PedidoFechadoSoMostraOFechamento)
{
    auto f = Tela();
    Cabecalho(*f);
    Linha(*f, 10, Currency(5));
    ASSERT_EQ(Recusa([&] { f->btnIncluirClick(); }), QString());
    Fechamento();
    ASSERT_EQ(F7(*f), QString());
    const int codigo = Int(QStringLiteral("SELECT codigo FROM venda"));
    Exec(QStringLiteral("UPDATE at_pedido SET posicao = 'F'"));
    auto g = Tela(codigo);
    EXPECT_FALSE(g->editavel);
    EXPECT_FALSE(g->pnlItem->isVisibleTo(g.get()));
    EXPECT_TRUE(g->tbFechamento->isVisibleTo(g.get()));
    EXPECT_EQ(g->grid()->Cells(TFormAt_PedLancto::cCodigo, 1), QStringLiteral("10"));
    // Starts as true so that the check further down passes only if the dialog really opened and
    // its button was hidden.
    bool okVisivel = true;
    Dialogos::SetRoteiro([&](QDialog &d) {
        if (auto *fe = qobject_cast<TFormAt_PedFechto *>(&d)) {
            vistoFechamento = true;
            okVisivel = fe->Controle<QPushButton>(QStringLiteral("btnOK"))->isVisibleTo(fe);
        }
    });
    EXPECT_EQ(F7(*g), QString());
    EXPECT_TRUE(vistoFechamento);
    EXPECT_FALSE(okVisivel);
    // Looking at the closing of a closed order must not move the stock again; the one row is from
    // the original save.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja")), 1);
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM at_pedido")), QStringLiteral("F"));
}

TEST_F(PedLanctoTest, ImportacaoLancaOPedidoComoVeio)
{
    // the buyer's request is launched without the line checks: a price below cost and the
    // same product twice become items
    Produto(11, QStringLiteral("FEIJAO"), Currency(5));
    // Product 11 is given enough stock, so a shortage question does not get in the way of the
    // import.
    Saldo(11, Currency(10));
    Exec(QStringLiteral("UPDATE estoque SET custo = 9 WHERE codigo = 11"));   // cost above the price
    auto f = Tela();
    Cabecalho(*f);
    const QString arquivo = QDir(pasta()).filePath(QStringLiteral("imptemp.txt"));
    QFile a(arquivo);
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    // Each line holds code, name, quantity and price, split by semicolons, with a decimal comma
    // and CR LF at the end.
    a.write("10;ARROZ;4;1,50\r\n11;FEIJAO;2;3,00\r\n10;ARROZ;1;1,50\r\n");
    // Closing writes the buffered text to disk, so the import can read it whole.
    a.close();
    mensagens.limpa();
    EXPECT_EQ(f->lancaItensImportados(arquivo, QStringLiteral("55")), 3);
    EXPECT_FALSE(mensagens.textos().contains(QStringLiteral("Item já lançado.")));
    ASSERT_EQ(ve_Venda().itens.size(), 3);
    EXPECT_EQ(ve_Venda().itens[0].quant, Currency(4));
    EXPECT_EQ(ve_Venda().itens[1].codProd, 11);
    EXPECT_EQ(ve_Venda().itens[2].quant, Currency(1));
    // Three items and the header row.
    EXPECT_EQ(f->grid()->RowCount(), 4);
    EXPECT_TRUE(f->edtObs->toPlainText().contains(QStringLiteral("Doc. de Origem: 55.")));
    // The import deletes the file once it is read, so the same request is not left to be launched
    // again.
    EXPECT_FALSE(QFile::exists(arquivo));
}

TEST_F(PedLanctoTest, ImportacaoLimpaOsItensDigitadosDoPedido)
{
    // the grid is cleared before the request is asked for: the items typed leave the order too
    Config(QStringLiteral("SincCgcOrigem"), QStringLiteral("11.222.333/0001-81"));
    auto f = Tela();
    Cabecalho(*f);
    Linha(*f, 10, Currency(2));
    ASSERT_EQ(Recusa([&] { f->btnIncluirClick(); }), QString());
    // The refusal comes for want of a request number, but by then the grid and the items have
    // already been cleared.
    EXPECT_EQ(Recusa([&] { f->btnImportaGridClick(); }), QStringLiteral("Número do pedido não informado!"));
    EXPECT_TRUE(f->grid()->Vazia());
    // The item count and the total have to follow the grid, or a later save would work with lines
    // no longer shown.
    EXPECT_EQ(ve_QtdItens, 0);
    EXPECT_EQ(f->lblTotal->text(), QStringLiteral("0,00"));
}

TEST_F(PedLanctoTest, PedidoDigitadoFechadoNoBalcaoAposOLancamento)
{
    // from the menu: type the order, tick closing after the entry, finish at the counter
    RegistraAcoesVendas();
    Exec(QStringLiteral("INSERT INTO portador (codigo, nome) VALUES (4, 'CARTEIRA')"));
    SessaoAtual().inicio.portCC = 4;
    bool abriuFechamento = false;
    QString recusa;
    // One script serves the whole chain. It is entered again from within itself: F7 in the entry
    // opens the closing dialog, and the counter screen opens the carteira dialog. Each branch goes
    // by the dialog's type, so the order of the branches does not matter.
    Dialogos::SetRoteiro([&](QDialog &d) {
        if (auto *f = qobject_cast<TFormAt_PedLancto *>(&d)) {
            Cabecalho(*f);
            Linha(*f, 10, Currency(5));
            // The texts are gathered here and checked at the end, where an empty string shows that
            // both steps went through.
            recusa += Recusa([&] { f->btnIncluirClick(); });
            recusa += F7(*f);
            f->close();
        } else if (auto *fe = qobject_cast<TFormAt_PedFechto *>(&d)) {
            fe->edtDtEntrega->SetData(QDate::currentDate());
            fe->edtParc->setText(QStringLiteral("2"));
            fe->boxCc->setChecked(true);
            // This tick is what leads from the saved order to the counter screen.
            fe->boxFechto->setChecked(true);
            fe->btnOkClick();
        } else if (auto *pf = qobject_cast<TFormAt_PedFinal *>(&d)) {
            abriuFechamento = true;
            EXPECT_EQ(pf->edtCC->Valor(), Currency(10));
            pf->btnOkClick();
        } else if (auto *cc = qobject_cast<TFormAt_PedPagtoCC *>(&d)) {
            cc->btnF7Click();
        }
    });
    ASSERT_TRUE(RegistroAcoes::instancia().executa(QStringLiteral("nAtcPedLancto")));
    EXPECT_EQ(recusa, QString());
    EXPECT_TRUE(abriuFechamento);
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM at_pedido")), QStringLiteral("F"));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT qtl FROM estqt WHERE codprod = 10")), Currency(95));
    // The two instalments chosen in the closing dialog become two receivables that add up to the
    // 10,00 of the order.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM receber")), 2);
    EXPECT_EQ(Moeda(QStringLiteral("SELECT SUM(valor) FROM receber")), Currency(10));
    EXPECT_EQ(Txt(QStringLiteral("SELECT valor FROM flags_in WHERE codigo = 'at_fechtoPed'")).left(1), QStringLiteral("T"));
    // the save printed the order to the preview
    ASSERT_EQ(impressos.size(), 1);
    // direto is false for a print that goes to the preview. The single entry shows that the
    // counter closing did not print the order again.
    EXPECT_FALSE(impressos[0].direto);
    EXPECT_TRUE(impressos[0].doc.textos(0).join(QLatin1Char('\n')).contains(QStringLiteral("PEDIDO DE VENDA")));
}

TEST_F(PedLanctoTest, ImpressoesDoPedidoEDaConsignacaoInstaladasPelasVendas)
{
    RegistraAcoesVendas();
    // value() gives an empty entry for an index out of range, so a missing print fails the check
    // instead of stopping the program.
    const auto texto = [&](int i) { return impressos.value(i).doc.textos(0).join(QLatin1Char('\n')); };
    // the order consult's prints: selected (preview) and listed (straight to the printer)
    auto f = Tela();
    Cabecalho(*f);
    Linha(*f, 10, Currency(2));
    f->btnIncluirClick();
    Fechamento();
    EXPECT_EQ(F7(*f), QString());
    const int codigo = Int(QStringLiteral("SELECT codigo FROM at_pedido"));
    // Saving the order has already printed it, so the list is emptied to count just the two calls
    // that follow.
    impressos.clear();
    at_ImprimirPedido(codigo, false);
    at_ImprimirPedido(codigo, true);
    ASSERT_EQ(impressos.size(), 2);
    // The second argument and direto are opposites: false prints straight to the printer and true
    // opens the preview.
    EXPECT_TRUE(impressos[0].direto);
    EXPECT_FALSE(impressos[1].direto);
    EXPECT_TRUE(texto(0).contains(QStringLiteral("PEDIDO DE VENDA"))) << qPrintable(texto(0));
    EXPECT_TRUE(texto(0).contains(QStringLiteral("ARROZ")));

    // a consignment saved at the entry is printed for the code just written
    impressos.clear();
    TFormAt_Consig c;
    // The tag -1 opens a new consignment and has to be set before show.
    c.SetTag(-1);
    c.show();
    c.edtResp->setText(QStringLiteral("3"));
    c.edtRespExit();
    c.edtCodProd->setText(QStringLiteral("10"));
    c.edtCodProdExit();
    c.edtQuant->SetValor(Currency(4));
    c.edtUnitario->SetValor(Currency(2));
    // The quantity and the price are both in place before this one exit step, which then works out
    // the line from the two.
    c.edtQuantExit();
    c.btnIncluirItemClick();
    EXPECT_EQ(Recusa([&] { c.btnF7Click(); }), QString());
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(texto(0).contains(QStringLiteral("PEDIDO DE CONSIGNAÇÃO"))) << qPrintable(texto(0));
    EXPECT_TRUE(texto(0).contains(QStringLiteral("%1").arg(Int(QStringLiteral("SELECT codigo FROM at_consig")), 6, 10, QLatin1Char('0'))));
}

TEST_F(PedLanctoTest, TrocaDePlanoEscolheOutroPlanoERefazOsPrecos)
{
    RegistraAcoesVendas();
    Plano(5);
    Exec(QStringLiteral("UPDATE at_planove SET nome = 'TABELA MAIS 10', descacresi = 10 WHERE codigo = 5"));
    // The product is marked to follow the plan's percentage, so with 10 on plan 5 its price goes
    // from 2,00 to 2,20 and the three units to 6,60.
    Exec(QStringLiteral("UPDATE estoque SET descplano = '1' WHERE codigo = 10"));
    Config(QStringLiteral("AtTabPreco"), QStringLiteral("TRUE"));
    auto f = Tela();
    Cabecalho(*f);
    Linha(*f, 10, Currency(3));
    f->btnIncluirClick();
    ASSERT_EQ(ve_Venda().itens.size(), 1);
    QList<int> oferecidos;
    Dialogos::SetRoteiro([&](QDialog &d) {
        auto *b = qobject_cast<TFormBrowser *>(&d);
        // The script is called for each dialog that opens, and those that are not the browser are
        // left alone.
        if (!b) return;
        TDataSet &ds = *b->dbGrid()->DataSet();
        for (ds.First(); !ds.Eof(); ds.Next()) oferecidos << ds.FieldByName(QStringLiteral("codigo")).AsInteger();
        // The loop above left the data set at its end, so the row has to be found again before
        // Escolhe takes the current one.
        ASSERT_TRUE(ds.Locate(QStringLiteral("codigo"), 5));
        b->Escolhe();
    });
    EXPECT_EQ(Recusa([&] { f->btnAlteraPlanoVeClick(); }), QString());
    EXPECT_EQ(oferecidos, QList<int>{5}) << "the current plan is not offered";
    EXPECT_EQ(ve_Venda().plano.codigo, 5);
    EXPECT_EQ(f->edtPlanove->text(), QStringLiteral("5"));
    EXPECT_EQ(ve_Venda().itens[0].unitario, C(2.2));
    EXPECT_EQ(ve_Venda().itens[0].total, C(6.6));

    // nothing chosen: the change is cancelled
    Dialogos::SetRoteiro([](QDialog &d) { d.reject(); });
    // A refused browser is reported as a cancelled operation, and the plan chosen before stays in
    // the sale.
    EXPECT_EQ(Recusa([&] { f->btnAlteraPlanoVeClick(); }), QStringLiteral("Operação cancelada pelo usuário."));
    EXPECT_EQ(ve_Venda().plano.codigo, 5);
}

TEST_F(PedLanctoTest, HistoricoDoCreditoAbreOPedidoPelasVendas)
{
    // The credit history opens the order through what this registers, so it has to run first.
    RegistraAcoesVendas();
    auto f = Tela();
    Cabecalho(*f);
    Linha(*f, 10, Currency(1));
    f->btnIncluirClick();
    Fechamento();
    EXPECT_EQ(F7(*f), QString());
    const int codigo = Int(QStringLiteral("SELECT codigo FROM at_pedido"));
    int aberto = 0;
    Dialogos::SetRoteiro([&](QDialog &d) {
        // The tag is the code the order screen was opened with; the script reads it and leaves the
        // screen untouched.
        if (auto *p = qobject_cast<TFormAt_PedLancto *>(&d)) aberto = p->Tag();
    });
    TFormRegCreditoHistorico::VisualizaVenda(QString::number(codigo));
    EXPECT_EQ(aberto, codigo);
}

TEST_F(PedLanctoTest, MenuAbreATabelaDePrecos)
{
    RegistraAcoesVendas();
    QString aberta;
    // Reading the title is enough to show which screen the menu action opened; nothing is typed or
    // chosen in it.
    Dialogos::SetRoteiro([&](QDialog &d) { aberta = d.windowTitle(); });
    ASSERT_TRUE(RegistroAcoes::instancia().executa(QStringLiteral("nAtcTab")));
    EXPECT_EQ(aberta, QStringLiteral("Consulta"));
}

TEST_F(PedLanctoTest, OrcamentoViraPedido)
{
    // The quotation is open and its validity lies far ahead, so the test does not expire. Its
    // total of 6 matches the item below, 3 x 2.
    Exec(QStringLiteral("INSERT INTO at_orcped (codigo, resp, posicao, emissao, dtvalid, total, planove, funario, codfil) "
                        "VALUES (8, 3, 'A', '2026-01-01', '2099-01-01', 6, 2, 7, 1)"));
    Exec(QStringLiteral("INSERT INTO at_orcpedi (codigo, codprod, quant, unitario) VALUES (8, 10, 3, 2)"));
    auto f = Tela();
    Dialogos::SetRoteiro([](QDialog &d) {
        if (auto *o = qobject_cast<TFormAt_PedConfirmaOrc *>(&d)) {
            o->edtCodigo->setText(QStringLiteral("8"));
            o->edtCodfil->setText(QStringLiteral("1"));
            o->btnOkClick();
        }
    });
    ASSERT_EQ(Recusa([&] { f->btnCtrlOClick(); }), QString());
    EXPECT_EQ(f->edtResp->text(), QStringLiteral("3"));
    EXPECT_EQ(f->edtPlanove->text(), QStringLiteral("2"));
    EXPECT_EQ(f->grid()->Cells(TFormAt_PedLancto::cQuant, 1), QStringLiteral("3"));
    // Once the quotation is in, the button is hidden, yet calling its step directly is still
    // refused because the grid has items.
    EXPECT_FALSE(f->Controle(QStringLiteral("btnCtrlO"))->isVisibleTo(f.get()));
    // with items on the grid a second quotation is refused
    EXPECT_EQ(Recusa([&] { f->btnCtrlOClick(); }),
              QStringLiteral("Não é possível solicitar processamento de orçamento com itens já informado."));
    // Takes the place of the quotation script, so that F7 finds an answer for the closing dialog.
    Fechamento();
    ASSERT_EQ(F7(*f), QString());
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM at_orcped WHERE codigo = 8")), QStringLiteral("F"));
    // Saving closes the quotation and stores in it the code of the sale it became.
    EXPECT_EQ(Int(QStringLiteral("SELECT npedido FROM at_orcped WHERE codigo = 8")), Int(QStringLiteral("SELECT codigo FROM venda")));
}

// The credit and item value panels keep room for an amount before any
// customer or product is read, so the form does not squeeze them to nothing.
TEST_F(PedLanctoTest, PaineisDeValorTemEspacoAntesDeLerOCliente)
{
    auto f = Tela();
    // Pending layout work is done here; widths read before it would not yet be the final ones.
    QApplication::processEvents();
    for (const char *nome : {"lblPosicao", "lblCredito", "lblLimite", "lblDisponivel", "lblVencido", "lblAVencer",
                             "lblDebitoTot", "lblSubtotal", "lblNomeProd"}) {
        SCOPED_TRACE(nome);
        auto *l = f->findChild<QLabel *>(QString::fromLatin1(nome));
        ASSERT_NE(l, nullptr);
        // The room is measured in each label's own font, so the check holds whatever font the
        // machine uses.
        EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(QStringLiteral("9.999.999,99")));
    }
}
