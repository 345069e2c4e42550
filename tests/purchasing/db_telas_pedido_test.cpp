// The purchase order screens driven offscreen: the entry with its typed
// line and saves, its imports, the consult's actions, the linked receipts
// and the hooks other libraries call.
#include "CompraTeste.h"
#include "common/Povoado.h"

#include "purchasing/AcoesCompras.h"
#include "purchasing/documento/PedidoCompraCo.h"
#include "purchasing/documento/PedidosCompra.h"
#include "purchasing/historico/UnitCompraHistoricoCusto.h"
#include "purchasing/pedidos/UnitCompraPedido.h"
#include "purchasing/pedidos/UnitCompraPedidoConsulta.h"
#include "purchasing/pedidos/UnitCompraPedidoLancto.h"
#include "purchasing/pedidos/UnitPesquisaPedidoCompra.h"

#include "registers/produtos/DialogosEstoque.h"
#include "sales/pedidos/UnitVndEncomenda.h"
#include "stock/importacao/ImportacoesMovInterna.h"
#include "stock/movimento/FormEstMovInterna.h"
#include "stock/pesquisa/FuncoesEstPesquisa.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/EntradaTexto.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include <iostream>

// The fixture sets up a user, a branch and product costs, and its helpers type a line, fill the
// header, run the consult or store an order without a form. Script, typed text and screen hooks
// are static; a test that installs its own script replaces the one set here, including its answer
// to the print question.
class TelasPedidoTeste : public Povoado<CompraTeste>
{
protected:
    void Povoa() override
    {
        RegistraPesquisaEstoque();
        SessaoAtual().codUsuario = 1;
        SessaoAtual().nomeUsuario = QStringLiteral("ADMIN");
        SessaoAtual().codFilial = 1;
        // Deleted first so the insert works whether or not the user is already there.
        exec("DELETE FROM usuario WHERE codigo = 1");
        exec("INSERT INTO usuario (codigo, nome) VALUES (1, 'ADMIN')");
        // Gives the products one known cost of 10, the base for the differences calculated when
        // another cost is typed.
        exec("UPDATE estoque SET custo = 10, custoant = 8");
        // the print's model choice is declined
        Dialogos::SetRoteiro([](QDialog &d) {
            // Any other dialog is left alone by this script.
            if (dynamic_cast<TFormEscolheOpcao *>(&d)) d.reject();
        });
    }
    void TearDown() override
    {
        // On a failure the messages the screens gave are printed, as they often tell which refusal
        // stopped the test.
        if (HasFailure()) std::cerr << mensagens.textos().join(QStringLiteral(" || ")).toStdString() << std::endl;
        Dialogos::SetRoteiro({});
        Dialogos::SetEntradaTexto({});
        TFormCompraPedidoLancto::SetTelas({});
        TFormCompraPedidoConsulta::SetTelas({});
        CompraTeste::TearDown();
    }
    // Types a line without including it; the caller still clicks OK. The item's exit comes first
    // because it loads the product with its cost and factor, and the quantity's exit comes last
    // because it calculates the subtotal from the values just typed.
    static void linha(TFormCompraPedidoLancto &f, const char *item, Currency quant, Currency custo)
    {
        f.edtItem->setText(QString::fromLatin1(item));
        f.edtItemExit();
        f.edtQuantidade->SetValor(quant);
        f.edtCusto->SetValor(custo);
        f.edtQuantidadeExit();
    }
    static void cabecalho(TFormCompraPedidoLancto &f)
    {
        f.edtFornecedor->setText(QStringLiteral("40"));
        f.edtFornecedorExit();
        // A week ahead, so the delivery date lies in the future at the save.
        f.edtPrazoEntrega->SetData(QDate::currentDate().addDays(7));
    }
    // the consult's result on the orders of this month
    static void pesquisa(TFormCompraPedidoConsulta &c, int posicao = 0)
    {
        // The position is an index in the box; 0 does not restrict the search, as it brings orders
        // in different positions.
        c.boxPosicao->setCurrentIndex(posicao);
        // The range covers yesterday and today, so orders stored by the test fall inside it.
        c.edtDt1->SetData(QDate::currentDate().addDays(-1));
        c.edtDt2->SetData(QDate::currentDate());
        c.btnPesquisarClick();
    }
    // An order of the supplier, to be delivered today, with one line; its
    // number.
    static int gravaPedido(int produto, Currency quant, Currency custo)
    {
        tPedidoCoDao p;
        p.fornec = kFornecedor;
        p.entrega = QDate::currentDate();
        tItemDeCesta_PedidoCo it;
        it.codprod = produto;
        it.quant = quant;
        it.custo = custo;
        p.itens << it;
        // The order is written through its own class inside a transaction, and the number is
        // returned after the commit, so the screens can read it.
        TransacaoSql t;
        const int numero = p.Grava();
        t.Confirma();
        return numero;
    }
    // Triggers a popup entry by its object name. A name that matches nothing triggers nothing and
    // reports no failure, so the caller has to check the effect.
    static void menu(TFormCompraPedidoConsulta &c, const char *acao)
    {
        for (QAction *a : c.findChild<QMenu *>(QStringLiteral("popupOp"))->actions())
            if (a->objectName() == QLatin1String(acao)) a->trigger();
    }
};

TEST_F(TelasPedidoTeste, LancamentoCalculaALinhaEGravaDoisPedidos)
{
    // The discount per item makes the cost field editable; a cost that differs from the product's
    // own becomes a discount or surcharge.
    Config(QStringLiteral("Compra_DescontoItem"), QStringLiteral("TRUE"));
    TFormCompraPedidoLancto f;
    f.show();
    EXPECT_EQ(f.lblNumero->text(), QStringLiteral("Inclusão "));
    cabecalho(f);
    // 12,50 typed on a current cost of 10,00: cost 10,00 and a surcharge of 10,00
    linha(f, "1", Currency(4), StrToCurr2(QStringLiteral("12,50")));
    // The typed cost is split: 12,50 - 10,00 = 2,50 a unit, times 4 gives the surcharge of 10,00,
    // and 4 x 10,00 + 10,00 = 50,00.
    EXPECT_EQ(f.edtCusto->Valor(), Currency(10));
    EXPECT_EQ(f.edtDescAcresItem->Valor(), Currency(10));
    EXPECT_EQ(f.lblSubtotalItem->text(), QStringLiteral("50,00 "));
    f.btnOKClick();
    // "%" 10 on 3 x 20,00: 2,00 and 62,00
    exec("UPDATE estoque SET custo = 20 WHERE codigo = 2");
    linha(f, "2", Currency(3), Currency(20));
    // Index 1 reads the value as a percentage, so the exit handler must run again to recalculate
    // the line.
    f.boxDescAcresItem->setCurrentIndex(1);
    f.edtDescAcresItem->SetValor(Currency(10));
    f.edtQuantidadeExit();
    // Ten percent of the cost 20,00 is 2,00, added to 3 x 20,00.
    EXPECT_EQ(f.ValorDescAcresItem, Currency(2));
    EXPECT_EQ(f.lblSubtotalItem->text(), QStringLiteral("62,00 "));
    f.btnOKClick();
    ASSERT_EQ(f.grid()->RowCount(), 3);
    EXPECT_EQ(f.grid()->Cells(TFormCompraPedidoLancto::cSubtotal, 2), QStringLiteral("62,00"));
    // Both lines, 50,00 + 62,00.
    EXPECT_EQ(f.lblTotal->text(), QStringLiteral("112,00 "));

    f.btnF7Click();
    const int primeiro = f.NumeroGravado;
    EXPECT_GT(primeiro, 0);
    // The order keeps the sum of the items' surcharges, 10,00 + 2,00.
    EXPECT_EQ(moeda("SELECT totaldescacres FROM pedido WHERE codigo = :n", {{"n", primeiro}}), Currency(12));
    // the entry starts again: the next order has only what is typed now
    EXPECT_TRUE(f.grid()->Vazia());
    cabecalho(f);
    linha(f, "3", Currency(1), Currency(10));
    f.btnOKClick();
    f.btnF7Click();
    EXPECT_EQ(f.NumeroGravado, primeiro + 1);
    // One item only: lines of the first order left in the form would be counted here.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ipedido WHERE codigo = %1").arg(primeiro + 1)), 1);

    // an existing order opens with its items; saved again it keeps its number
    TFormCompraPedidoLancto e;
    // The tag is the order's number and makes the form load it, with its two items and its status
    // log.
    e.SetTag(primeiro);
    e.show();
    EXPECT_EQ(e.grid()->RowCount(), 3);
    EXPECT_TRUE(e.memoLogStatus->toPlainText().startsWith(QStringLiteral("Status do Recebimento alterado para Não Autorizado")));
    e.btnF7Click();
    EXPECT_EQ(e.NumeroGravado, primeiro);
    // Saving the opened order updated it; the two rows are the two orders saved before.
    EXPECT_EQ(linhas("pedido"), 2);
    // a closed order opens read-only
    exec("UPDATE pedido SET posicao = 'F' WHERE codigo = :n", {{"n", primeiro}});
    TFormCompraPedidoLancto fechado;
    fechado.SetTag(primeiro);
    fechado.show();
    EXPECT_FALSE(fechado.Controle<QWidget>(QStringLiteral("btnF7"))->isEnabled());
    EXPECT_EQ(fechado.lblPosicao->text(), QStringLiteral("Fechado"));
}

TEST_F(TelasPedidoTeste, FalhaDepoisDosItensMantemOLancamento)
{
    TFormCompraPedidoLancto f;
    f.DesativaEncerramentoDatabaseEmErro();  // the test's own connection stays
    f.show();
    cabecalho(f);
    linha(f, "1", Currency(2), Currency(2));
    f.btnOKClick();
    // the special order's link fails after the rows were written
    EncomendaPendente = 9;
    exec("DROP TABLE estencomenda");
    // ExecutaProtegido handles the error as the running program does and returns false when the
    // action failed.
    EXPECT_FALSE(ExecutaProtegido([&] { f.btnF7Click(); }));
    // The rows written before the failure were rolled back with it.
    EXPECT_EQ(linhas("pedido"), 0);
    // the entry is as it was: a second F7 would save the same items and link
    ASSERT_EQ(f.Pedido.itens.size(), 1);
    EXPECT_EQ(f.Pedido.itens.first().codprod, 1);
    EXPECT_EQ(EncomendaPendente, 9);
    EXPECT_EQ(f.grid()->RowCount(), 2);
    // With no special order pending the save does not touch the dropped table, so the same entry
    // can now go through.
    EncomendaPendente = 0;
    // saved: the items are done with, the entry starts over
    f.btnF7Click();
    EXPECT_GT(f.NumeroGravado, 0);
    EXPECT_TRUE(f.Pedido.itens.isEmpty());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ipedido WHERE codigo = %1").arg(f.NumeroGravado)), 1);
}

TEST_F(TelasPedidoTeste, ImportacoesDePedidoEDeVenda)
{
    const int outro = gravaPedido(2, Currency(5), Currency(7));
    QString escolha;
    // The first hook is left empty; the second stands in for the pick dialog and returns the
    // chosen number as text. It refers to escolha, so changing that variable changes what the next
    // import receives.
    TFormCompraPedidoLancto::SetTelas({{}, [&](bool) { return escolha; }});
    TFormCompraPedidoLancto f;
    f.show();
    linha(f, "1", Currency(1), Currency(10));
    f.btnOKClick();
    // another order's items replace the ones typed
    escolha = QString::number(outro);
    f.ImportarPedidoCompra();
    ASSERT_EQ(f.grid()->RowCount(), 2);
    EXPECT_EQ(f.grid()->Cells(TFormCompraPedidoLancto::cCodigo, 1), QStringLiteral("2"));
    // Only the items are taken over: the entry is still a new order, so saving it would not write
    // over the one it was copied from.
    EXPECT_EQ(f.Pedido.codigo, 0);
    // a sale without stock moves
    escolha = QStringLiteral("77");
    EXPECT_EQ(Recusa([&] { f.ImportarPedidoVenda(); }), QStringLiteral("A venda não possui Produtos!"));
    EXPECT_EQ(f.lblTotal->text(), QStringLiteral("0,00"));
    // a sale's moves: quantity with its sign reversed, the purchase factor
    exec("UPDATE estoque SET fatorc = 12 WHERE codigo = 3");
    exec("INSERT INTO razaloja (codigo, movto, processo, data, codfil, quant, unitario, tipo) VALUES "
         "(3, 'VE', '78', '2024-03-01 00:00:00', 1, -2, 4.5, 'L')");
    escolha = QStringLiteral("78");
    f.ImportarPedidoVenda();
    ASSERT_EQ(f.grid()->RowCount(), 2);
    // The sale's move of -2 becomes a purchase of 2. The move has no size-grid value, which
    // arrives as 0.
    EXPECT_EQ(f.Pedido.itens[0].quant, Currency(2));
    EXPECT_EQ(f.Pedido.itens[0].fator, Currency(12));
    EXPECT_EQ(f.Pedido.itens[0].grade, 0);
}

TEST_F(TelasPedidoTeste, ConsultaMudaStatusEncerraECancela)
{
    const int a = gravaPedido(1, Currency(1), Currency(10));
    const int b = gravaPedido(1, Currency(1), Currency(10));
    // One order in each position, so the search by position can be told from the search for all.
    exec("UPDATE pedido SET posicao = 'P' WHERE codigo = :n", {{"n", b}});
    TFormCompraPedidoConsulta c;
    c.show();
    pesquisa(c, 2);  // "Pendente"
    ASSERT_EQ(c.tQry.RecordCount(), 1);
    EXPECT_EQ(c.PedidoSelecionado(), b);
    // Takes the consult back to its parameters; a new search starts from there.
    c.Comecar();
    pesquisa(c);
    ASSERT_EQ(c.tQry.RecordCount(), 2);
    // After a search the first row is the selected one, and the menu actions below apply to this
    // order.
    EXPECT_EQ(c.PedidoSelecionado(), a);
    // the print totals the column captioned "Total": with the discounts per
    // item, the value with them
    QString totais;
    // Replaces the print and keeps only the name of the column to be totalled. It refers to a
    // local variable, hence the reset once both prints are done.
    TFormConsultaModulos::SetImpressao([&](const QString &, TDataSet &, const QString &t, const QString &, const QString &) { totais = t; });
    c.btnPrintClick();
    EXPECT_EQ(totais, QStringLiteral("total"));
    // The setting is changed between two searches, so the second result is built with the
    // discounts per item.
    Config(QStringLiteral("Compra_DescontoItem"), QStringLiteral("TRUE"));
    c.Comecar();
    pesquisa(c);
    c.btnPrintClick();
    TFormConsultaModulos::SetImpressao(nullptr);
    EXPECT_EQ(totais, QStringLiteral("totalgeral"));
    // the status: "N" to "A" to "R", then refused
    mensagens.respostas = {true, true};
    menu(c, "mStatus");
    menu(c, "mStatus");
    EXPECT_EQ(texto("SELECT status_autoriz FROM pedido WHERE codigo = :n", {{"n", a}}), QStringLiteral("R"));
    mensagens.limpa();
    menu(c, "mStatus");
    EXPECT_EQ(mensagens.ultimo(),
              QStringLiteral("Pedidos com Status de Recebimento \"Recebido\" ou Posição \"Cancelado\" não podem ser alterados."));
    // One entry from the order's creation and one for each of the two changes; the refused attempt
    // logs nothing.
    EXPECT_EQ(texto("SELECT log_status FROM pedido WHERE codigo = :n", {{"n", a}}).count(QStringLiteral("Status do Recebimento")), 3);
    // cancelling an "A" order; the list follows
    mensagens.respostas = {true};
    menu(c, "mCancelar");
    EXPECT_EQ(texto("SELECT posicao FROM pedido WHERE codigo = :n", {{"n", a}}), QStringLiteral("C"));
    EXPECT_TRUE(mensagens.textos().contains(QStringLiteral("Cancelamento concluido com êxito.")));
    // the linked receipts of an order without any
    int vinculadas = 0;
    // The second hook opens the linked receipts and is given the number of the selected order.
    TFormCompraPedidoConsulta::SetTelas({{}, [&](int pedido) { vinculadas = pedido; }});
    menu(c, "mVinculadas");
    EXPECT_EQ(vinculadas, a);
    TFormCompraPedidoConsultaNfVinculado v;
    v.SetPkPedido(a);
    EXPECT_EQ(v.lblStatus->text(), QStringLiteral(" Total de 0,00 em 0 Registro(s)."));
    // The number is shown with zeros in front, six digits wide.
    EXPECT_EQ(v.lblNumero->text(), QStringLiteral("%1").arg(a, 6, 10, QLatin1Char('0')));
    EXPECT_EQ(Recusa([&] { v.btnF6Click(); }), QStringLiteral("Registro não selecionado."));
}

TEST_F(TelasPedidoTeste, PesquisasEGanchos)
{
    // the item search: a quote in the description
    exec("UPDATE estoque SET nome = 'CANETA D''AGUA' WHERE codigo = 1");
    TFormCompraPedidoPesquisaItens s;
    s.show();
    // Nothing was searched yet, so there is no row to choose.
    EXPECT_EQ(Recusa([&] { s.btnF6Click(); }), QStringLiteral("Registro não selecionado ou inválido."));
    Dialogos::SetEntradaTexto([](const QString &, const QString &, QString &v) {
        // The text has a quote and small letters, and must still find the description stored in
        // capitals.
        v = QStringLiteral("d'ag");
        return true;
    });
    s.btnF2Click();
    EXPECT_EQ(s.grid->rowCount(), 1);
    EXPECT_EQ(s.CodigoEscolhido(), 1);
    EXPECT_EQ(DescricaoPesquisada(), QStringLiteral("d'ag"));
    // the order form shows its last result again when it reopens the search
    {
        TFormCompraPedido g;
        g.show();
        int aberturas = 0;
        // On the first opening the script searches with the text handler set above; on the second
        // it searches nothing, so a row can only come from the result the order form kept.
        Dialogos::SetRoteiro([&](QDialog &d) {
            if (auto *b = dynamic_cast<TFormCompraPedidoPesquisaItens *>(&d)) {
                if (aberturas++ == 0)
                    b->btnF2Click();
                else
                    EXPECT_EQ(b->grid->rowCount(), 1) << "the last result, shown again";
                d.reject();
            }
        });
        g.btnF6Click();
        g.btnF6Click();
        // The script refers to aberturas, which ends with this block.
        Dialogos::SetRoteiro({});
        EXPECT_EQ(aberturas, 2);
    }
    // a search that finds nothing leaves an empty list behind, not the last rows
    Dialogos::SetEntradaTexto([](const QString &, const QString &, QString &v) {
        v = QStringLiteral("NAO EXISTE");
        return true;
    });
    EXPECT_EQ(Recusa([&] { s.btnF2Click(); }), QStringLiteral("Registro não encontrado."));
    EXPECT_EQ(s.grid->rowCount(), 0);
    // With an empty list the chosen code is 0 and not the product found before.
    EXPECT_EQ(s.CodigoEscolhido(), 0);

    // the pick dialog in each mode, and the hooks installed at start-up
    tPedidoCoDao p;
    // An open order without items or delivery date, for the special order's item to go into.
    p.fornec = kFornecedor;
    int numero = 0;
    {
        TransacaoSql t;
        numero = p.Grava();
        t.Confirma();
    }
    // One script serves the three dialogs of the flow: the pick of an order, the entry of that
    // order and the print question after the save.
    Dialogos::SetRoteiro([numero](QDialog &d) {
        if (auto *f = dynamic_cast<TFormPesquisaPedidoCompra *>(&d)) {
            f->edtCodMovInt->setText(QString::number(numero));
            // The exit handler looks the order up, which fills the supplier's name checked next.
            f->edtCodMovIntExit();
            EXPECT_EQ(f->edtPessoaNome->text(), QStringLiteral("FORNECEDOR SP"));
            EXPECT_EQ(f->lblCodMovInt->text(), QStringLiteral("Cod. Pedido de Compra:"));
            d.accept();
        } else if (auto *e = dynamic_cast<TFormCompraPedidoLancto *>(&d)) {
            // the special order's item, in the chosen open order
            ASSERT_EQ(e->grid()->RowCount(), 2);
            EXPECT_EQ(e->grid()->Cells(TFormCompraPedidoLancto::cCodigo, 1), QStringLiteral("3"));
            // The hook has set the special order as pending before the entry opens, so the save
            // inside this script can write the link.
            EXPECT_EQ(EncomendaPendente, 9);
            // The order was stored without a delivery date, so one is typed before saving.
            e->edtPrazoEntrega->SetData(QDate::currentDate());
            e->btnF7Click();
        } else if (dynamic_cast<TFormEscolheOpcao *>(&d)) {
            d.reject();
        }
    });
    // The argument chooses the mode: false picks a purchase order, true a sales order.
    // PesquisaPedidoVenda is expected to follow it.
    EXPECT_EQ(EscolheNumeroPedido(false), QString::number(numero));
    EXPECT_FALSE(PesquisaPedidoVenda);
    RegistraAcoesCompras();
    exec("INSERT INTO estencomenda (codigo, processo, razaloja, codprod) VALUES (9, 1, 1, 3)");
    // The first argument 1 leads to a purchase order; then come product 3, its quantity 2 and,
    // last, the special order 9.
    TelasEncomendaInstaladas().compra(1, 3, Currency(2), Currency(5), 9);
    // The link and the item both carry the number of the picked order, so no second order was
    // made.
    EXPECT_EQ(conta(QStringLiteral("SELECT pedcompra FROM estencomenda WHERE codigo = 9")), numero);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ipedido WHERE codigo = %1 AND codprod = 3").arg(numero)), 1);
    // Cleared after the save, or the next order saved would be linked to the same special order.
    EXPECT_EQ(EncomendaPendente, 0);
    // a sales order that is not an order ("PE") is not found
    Dialogos::SetRoteiro([](QDialog &d) {
        if (auto *f = dynamic_cast<TFormPesquisaPedidoCompra *>(&d)) {
            f->edtCodMovInt->setText(QStringLiteral("5"));
            EXPECT_TRUE(ExecutaProtegido([f] { f->edtCodMovIntExit(); }) == false);
            d.reject();
        }
    });
    // A rejected pick returns an empty text, which callers can tell from a number.
    EXPECT_EQ(EscolheNumeroPedido(true), QString());
}

TEST_F(TelasPedidoTeste, FormularioDoGestorGravaComPlanilhaEListaTemporaria)
{
    // lines handed over: product 1 added ("A"), product 3 replaced ("S")
    produto(4, "LAPIS", "UN", "T", 3);
    exec("UPDATE estoque SET situacao = 'A'");
    ListaItensPedidoTemp().clear();
    // The cost comes before the quantity. Action A adds repeated lines, 3 + 2 = 5, while S keeps
    // the last one, 1 and not 5.
    IncluirItemPedidoTemp(1, QStringLiteral("A"), Currency(10), Currency(3));
    IncluirItemPedidoTemp(1, QStringLiteral("A"), Currency(10), Currency(2));
    IncluirItemPedidoTemp(3, QStringLiteral("S"), Currency(7), Currency(4));
    IncluirItemPedidoTemp(3, QStringLiteral("S"), Currency(7), Currency(1));
    TFormCompraPedido f;
    f.show();
    // The form took the lines when it was shown, so the list can be emptied without touching the
    // grid.
    ListaItensPedidoTemp().clear();
    ASSERT_EQ(f.grid->RowCount(), 3);
    EXPECT_EQ(f.grid->Cells(TFormCompraPedido::cQuantidade, 1), QStringLiteral("5"));
    EXPECT_EQ(f.grid->Cells(TFormCompraPedido::cQuantidade, 2), QStringLiteral("1"));
    EXPECT_TRUE(PedidoPreenchido);

    // the reference sheet gives the quantity of product 4
    TFormCompraPedido::SetPlanilha([](int produto) {
        IncluirPlanilhaReferencial(produto, QStringLiteral("LOJA1"), Currency(4));
        IncluirPlanilhaReferencial(produto, QStringLiteral("LOJA2"), Currency(2));
        return Currency(6);
    });
    f.boxRefQuant->setChecked(true);
    f.edtCodigo->setText(QStringLiteral("4"));
    f.edtCodigoExit();
    f.edtCusto->SetValor(Currency(2));
    f.btnIncluirClick();
    TFormCompraPedido::SetPlanilha({});
    f.boxRefQuant->setChecked(false);
    ASSERT_EQ(f.grid->RowCount(), 4);
    EXPECT_EQ(f.grid->Cells(TFormCompraPedido::cQuantidade, 3), QStringLiteral("6"));

    // a code that is not a supplier is refused and cleared
    f.edtFornec->setText(QStringLiteral("999"));
    EXPECT_EQ(Recusa([&] { f.edtFornecExit(); }), QStringLiteral("Registro não encontrado."));
    // Clearing the field keeps an invalid supplier from being saved later.
    EXPECT_TRUE(f.edtFornec->text().isEmpty());
    f.edtFornec->setText(QStringLiteral("40"));
    f.edtFornecExit();
    // yesterday refused, today accepted
    f.edtEntrega->SetData(QDate::currentDate().addDays(-1));
    EXPECT_EQ(Recusa([&] { f.btnF7Click(); }), QStringLiteral("Data de entrega não pode ser menor que data atual."));
    f.edtEntrega->SetData(QDate::currentDate());
    // a row without cost is selected and refused
    f.grid->SetCells(TFormCompraPedido::cCusto, 2, QStringLiteral("0,00"));
    // The selection starts on another row, so finding it on row 2 afterwards shows that the check
    // moved it to the item at fault.
    f.grid->SetRow(1);
    EXPECT_EQ(Recusa([&] { f.btnF7Click(); }), QStringLiteral("Custo ou quantidade do item \"REFRIGERANTE\" não informado."));
    EXPECT_EQ(f.grid->Row(), 2);
    f.grid->SetCells(TFormCompraPedido::cCusto, 2, QStringLiteral("7,00"));
    mensagens.respostas = {true};
    f.btnF7Click();
    // No other order is saved at the same time, so the highest number is the one just written.
    const int numero = conta(QStringLiteral("SELECT MAX(codigo) FROM pedido"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ipedido WHERE codigo = %1").arg(numero)), 3);
    // empty size-grid and colour cells are saved as 0
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ipedido WHERE codigo = %1 AND grade = 0 AND cor = 0").arg(numero)), 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM estrota WHERE pedido = %1 AND codprod = 4").arg(numero)), 2);
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM pedido WHERE codigo = %1").arg(numero)), QStringLiteral("A"));
    // 5 x 10, 1 x 7 and 6 x 2, 69 in all.
    EXPECT_EQ(moeda(QStringLiteral("SELECT total FROM pedido WHERE codigo = %1").arg(numero)), Currency(50 + 7 + 12));

    // the same product again in a new form: one row with the second quantity
    TFormCompraPedido g;
    g.show();
    // Typing the same product twice replaces the quantity: 5 remains and not 7, unlike lines
    // handed over with A.
    for (int q : {2, 5}) {
        g.edtCodigo->setText(QStringLiteral("1"));
        g.edtCodigoExit();
        g.edtQuant->SetValor(Currency(q));
        g.edtCusto->SetValor(Currency(10));
        g.btnIncluirClick();
    }
    ASSERT_EQ(g.grid->RowCount(), 2);
    EXPECT_EQ(g.grid->Cells(TFormCompraPedido::cQuantidade, 1), QStringLiteral("5"));
    // while the row is edited it cannot be deleted, nor the order saved
    g.btnF4Click();
    for (const char *b : {"btnF3", "btnF6", "btnF7"})
        EXPECT_FALSE(g.findChild<QPushButton *>(QLatin1String(b))->isEnabled()) << b;
    EXPECT_EQ(g.btnIncluir->text(), QStringLiteral("Salvar"));
    g.edtQuant->SetValor(Currency(8));
    g.btnIncluirClick();
    EXPECT_EQ(g.grid->Cells(TFormCompraPedido::cQuantidade, 1), QStringLiteral("8"));
    for (const char *b : {"btnF3", "btnF6", "btnF7"})
        EXPECT_TRUE(g.findChild<QPushButton *>(QLatin1String(b))->isEnabled()) << b;
    // deleting the only row leaves a total of 0,00
    mensagens.respostas = {true};
    g.btnF3Click();
    EXPECT_EQ(g.edtTotal->text(), QStringLiteral("0,00 "));
}

TEST_F(TelasPedidoTeste, FatorDaEmbalagemDoCodigoDeBarrasFicaTravado)
{
    Config(QStringLiteral("EstEmbalagemPorItem"), QStringLiteral("TRUE"));
    // A second code for product 1, standing for a box of 6.
    exec("INSERT INTO estcod (codigo, ean, fator) VALUES (1, '7891000100066', 6)");
    TFormCompraPedidoLancto f;
    f.show();
    cabecalho(f);
    // the box's barcode brings its factor, which cannot be changed nor reached by Tab
    linha(f, "7891000100066", Currency(2), Currency(10));
    // The factor comes from the barcode typed and not from the product, which has its own.
    EXPECT_EQ(f.edtFator->Valor(), Currency(6));
    EXPECT_TRUE(f.edtFator->isReadOnly());
    // Read-only alone would still let Tab stop on the field; without a focus policy it is passed
    // over.
    EXPECT_EQ(f.edtFator->focusPolicy(), Qt::NoFocus);
    f.btnOKClick();
    ASSERT_EQ(f.grid()->RowCount(), 2);
    EXPECT_EQ(StrToCurr2(f.grid()->Cells(TFormCompraPedidoLancto::cFator, 1)), Currency(6));
    // the product's own code: factor 1, editable again
    linha(f, "2", Currency(1), Currency(10));
    EXPECT_EQ(f.edtFator->Valor(), Currency(1));
    EXPECT_FALSE(f.edtFator->isReadOnly());
    EXPECT_EQ(f.edtFator->focusPolicy(), Qt::StrongFocus);
    f.btnOKClick();
    f.btnF7Click();
    ASSERT_GT(f.NumeroGravado, 0);
    // The factor of 6 reaches the saved item and is not only shown in the grid.
    EXPECT_EQ(moeda("SELECT fator FROM ipedido WHERE codigo = :n AND codprod = 1", {{"n", f.NumeroGravado}}), Currency(6));
}

TEST_F(TelasPedidoTeste, MovimentacaoInternaImportaOPedidoEscolhido)
{
    // An entry movement, the kind that the items of a purchase order come in through.
    exec("INSERT INTO movint (codigo, nome, movto, status, preco, transf, userchk, relat, ordemitens) VALUES "
         "(2, 'ENTRADA', 'E', 'F', 'N', '0', '0', 0, 'C')");
    // The order is made through its own screen: 5 of product 1 and 2 of product 3.
    TFormCompraPedidoLancto p;
    p.show();
    cabecalho(p);
    linha(p, "1", Currency(5), Currency(10));
    p.btnOKClick();
    linha(p, "3", Currency(2), Currency(10));
    p.btnOKClick();
    p.btnF7Click();
    const int numero = p.NumeroGravado;
    ASSERT_GT(numero, 0);
    // two of product 1 already came in through a closed receipt of the order
    exec("INSERT INTO compra (codigo, refcia, fornec, npedido, posicao, codfil) VALUES (900, 1, 40, :n, 'F', 1)", {{"n", numero}});
    // This closed receipt points to the order through npedido, so its 2 units count as already
    // delivered.
    exec("INSERT INTO icompra (codigo, codprod, quant, fator) VALUES (900, 1, 2, 1)");

    RegistraImportacoesMovInterna();
    RegistraAcoesCompras();
    TFormEstMovInterna f;
    f.show();
    f.Controle<QLineEdit>(QStringLiteral("edtResp"))->setText(QStringLiteral("40"));
    // The exit handlers load the person and the movement type, which the form needs before it
    // imports.
    f.edtRespExit();
    f.Controle<QLineEdit>(QStringLiteral("edtMovto"))->setText(QStringLiteral("2"));
    f.edtMovtoExit();
    // The pick dialog is answered with the order just saved; any other dialog is declined.
    Dialogos::SetRoteiro([numero](QDialog &d) {
        if (auto *e = dynamic_cast<TFormPesquisaPedidoCompra *>(&d)) {
            e->edtCodMovInt->setText(QString::number(numero));
            e->edtCodMovIntExit();
            d.accept();
        } else {
            d.reject();
        }
    });
    auto *botao = f.Controle<QPushButton>(QStringLiteral("btnImportacao7"));
    // Stops here if the button is missing, since the next lines use the pointer.
    ASSERT_NE(botao, nullptr);
    EXPECT_EQ(botao->toolTip(), QStringLiteral("Importar Itens do Pedido de Compra"));
    botao->click();
    // what is still to come, ordered by name
    ASSERT_EQ(f.grid()->RowCount(), 3);
    EXPECT_EQ(f.grid()->Cells(TFormEstMovInterna::cCodigo, 1), QStringLiteral("1"));
    // 5 ordered less 2 received. Product 3 has no receipt and comes with its full 2.
    EXPECT_EQ(StrToCurr2(f.grid()->Cells(TFormEstMovInterna::cQuant, 1)), Currency(3));
    EXPECT_EQ(f.grid()->Cells(TFormEstMovInterna::cCodigo, 2), QStringLiteral("3"));
    EXPECT_EQ(StrToCurr2(f.grid()->Cells(TFormEstMovInterna::cQuant, 2)), Currency(2));
    EXPECT_EQ(f.Controle<QLineEdit>(QStringLiteral("edtTotal"))->text(), QStringLiteral("70,00"));
}

TEST_F(TelasPedidoTeste, HistoricoDeCustoEEstatisticaDoItemNosDoisPedidos)
{
    exec("UPDATE estoque SET situacao = 'A'");
    compra(1, 40, Currency(20), "55-000001234");
    itemCompra(1, 1, Currency(20), 5102, "000");
    QStringList abertas;
    // Notes which dialog opened and for which product, then closes it, so the list shows both the
    // kind and the order of the openings.
    Dialogos::SetRoteiro([&](QDialog &d) {
        if (auto *h = dynamic_cast<TFormCompraHistoricoCusto *>(&d))
            abertas << QStringLiteral("historico ") + h->edtCodigo->text() + u' ' + h->grid->Cells(TFormCompraHistoricoCusto::cRefcia, 1);
        else if (auto *e = dynamic_cast<TFormEstEstatist *>(&d))
            abertas << QStringLiteral("estatistica %1").arg(e->Tag());
        d.reject();
    });
    // Clicks the real button by its name, so the test also covers the connection from the button
    // to its action.
    const auto clica = [](TFormPadrao &f, const char *botao) { f.Controle<QPushButton>(QString::fromLatin1(botao))->click(); };

    TFormCompraPedidoLancto l;
    l.show();
    clica(l, "btnF1");
    // A click handles its own refusal and shows it as a message, so the text is read from
    // mensagens and not through Recusa.
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Favor informar o campo \"Item\"."));
    linha(l, "1", Currency(2), Currency(10));
    clica(l, "btnF1");
    clica(l, "btnF2");
    // The history opens with the product and its latest receipt; the statistics form carries the
    // product's code in its tag.
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("historico 1 55-000001234"), QStringLiteral("estatistica 1")}));

    abertas.clear();
    TFormCompraPedido p;
    p.show();
    // The other order form makes the same demand under its own field name, and then opens the same
    // two dialogs.
    clica(p, "btnF2");
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Favor informar o campo \"Código\"."));
    p.edtCodigo->setText(QStringLiteral("1"));
    p.edtCodigoExit();
    clica(p, "btnF1");
    clica(p, "btnF2");
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("historico 1 55-000001234"), QStringLiteral("estatistica 1")}));
}

// Without the discount per item the cost cannot be typed: an item whose product
// has no cost yet is refused saying where to give it, not asking for the
// disabled field; once the register holds a cost the item goes in at it.
TEST_F(TelasPedidoTeste, ItemSemCustoDizOndeInformarOCusto)
{
    exec("UPDATE estoque SET custo = 0 WHERE codigo = 1");
    TFormCompraPedidoLancto f;
    f.show();
    cabecalho(f);
    // Confirms the situation tested: the per-item discount is off, so the user has no way to type
    // a cost here.
    ASSERT_FALSE(f.edtCusto->isEnabled());
    // The fields are filled one by one because linha() would also set the cost, which a disabled
    // field does not prevent.
    f.edtItem->setText(QStringLiteral("1"));
    f.edtItemExit();
    f.edtQuantidade->SetValor(Currency(3));
    f.edtQuantidadeExit();
    const int linhas = f.grid()->RowCount();
    EXPECT_EQ(Recusa([&] { f.btnOKClick(); }),
              QStringLiteral("O produto não tem custo atual: informe o custo no Cadastro de Produtos (aba Preços) para "
                             "incluí-lo no pedido."));
    EXPECT_EQ(f.grid()->RowCount(), linhas) << "nothing added";

    exec("UPDATE estoque SET custo = 4 WHERE codigo = 1");
    // The item is typed again because its exit handler reads the cost; the change in the register
    // does not reach a line already loaded.
    f.edtItem->setText(QStringLiteral("1"));
    f.edtItemExit();
    f.edtQuantidade->SetValor(Currency(3));
    f.edtQuantidadeExit();
    f.btnOKClick();
    ASSERT_EQ(f.grid()->RowCount(), 2);
    EXPECT_EQ(StrToCurr2(f.grid()->Cells(TFormCompraPedidoLancto::cCusto, 1)), Currency(4));
}
