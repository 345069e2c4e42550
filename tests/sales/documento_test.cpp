// The current sale document: appending items under the discount and
// surcharge limits, cancelling them, totals, part loaders and the reset.
#include "VendaTest.h"

#include "stock/posting/Lotes.h"

#include "finance/rotinas/UnitFuncoesFinanc.h"
#include "sales/documento/Carga.h"

#include "sales/documento/Regras.h"
#include "sales/documento/Venda.h"

#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"

namespace {

// Appends the same product each time and returns its index in the document's items. `tabela` is
// the list price and `unitario` the typed one; a difference between them is itself an adjustment,
// so `desc` may be given only when the two are equal.
int inclui(Currency quant, Currency tabela, Currency unitario, const QString &tipo = QStringLiteral("$"),
           Currency desc = Currency(0))
{
    return ve_IncluiItem(1, QStringLiteral("CANETA"), QStringLiteral("UN"), QStringLiteral("T"), quant, Currency(1), 0,
                         0, tabela, unitario, tipo, desc, false, QString(), 0);
}

} // namespace

class DocumentoTest : public VendaTest
{
};

TEST_F(DocumentoTest, PrecoDigitadoViraAjusteEPercentualArredonda)
{
    // A down payment and a document discount are put in place first, because appending an item
    // changes the total they were based on and must clear both.
    ve_Venda().entrada = Currency(50);
    ve_Venda().descAcres = Currency(-5);
    // Limits are negative percentages, so -50 allows up to 50 % off. Without a limit here the
    // typed price of 9 would be refused.
    ve_LimDescItemFilial = Currency(-50);
    // a typed price below the list price becomes a "$" discount over the quantity
    const int i = inclui(Currency(3), Currency(10), Currency(9));
    // A reference into the item list, so it is read only before the next append, which may move
    // the items.
    const tve_Itens &it = ve_Venda().itens[i];
    EXPECT_EQ(it.unitario, Currency(10));
    // (9 - 10) x 3 = -3. The item keeps the list price of 10 and carries the whole difference
    // here, giving 30 - 3 = 27.
    EXPECT_EQ(it.descAcres, Currency(-3));
    EXPECT_EQ(it.total, Currency(27));
    EXPECT_EQ(it.tipoDescAcres, QStringLiteral("$"));
    EXPECT_EQ(ve_Venda().entrada, Currency(0));
    EXPECT_EQ(ve_Venda().descAcres, Currency(0));
    // "%" is rounded to cents on the line total: 3 x 3.33 = 9.99, -7.5 % = -0.749... -> -0.75
    const int j = inclui(Currency(3), C(3.33), C(3.33), QStringLiteral("%"), C(-7.5));
    EXPECT_EQ(ve_Venda().itens[j].descAcres, C(-0.75));
    // 9.99 - 0.75 = 9.24: the rounded discount is what comes off, so the cents of total and
    // discount always add up to the gross.
    EXPECT_EQ(ve_Venda().itens[j].total, C(9.24));
    EXPECT_EQ(ve_Venda().itens[j].seq, 2);
}

TEST_F(DocumentoTest, RecusasDaInclusao)
{
    // The call is stored as a function so that Recusa can run it and return the text of the
    // refusal, which is empty when nothing was refused.
    struct Caso { const char *nome; std::function<void()> f; QString texto; };
    const QList<Caso> casos = {
        {"preco e ajuste juntos", [] { inclui(Currency(1), Currency(10), Currency(9), QStringLiteral("$"), Currency(-1)); },
         QStringLiteral("Não é permitido alterar o valor unitário e aplicar desconto/acréscimo simultaneamente.")},
        {"sem preco", [] { inclui(Currency(1), Currency(0), Currency(0)); },
         QStringLiteral("Mercadoria sem preço definido.\nFavor verificar o cadastro.")},
        {"tipo invalido", [] { inclui(Currency(1), Currency(10), Currency(10), QStringLiteral("X"), Currency(-1)); },
         QStringLiteral("Parâmetro inválido para tipo de Desconto/Acréscimo no item: \"X\"")},
        {"sem descricao", [] { ve_IncluiItem(1, QStringLiteral(" "), QStringLiteral("UN"), {}, Currency(1), Currency(1), 0, 0, Currency(1), Currency(1), {}, {}, false, {}, 0); },
         QStringLiteral("Item com descrição não informado.\nVerifique o cadastro.")},
        {"sem limite do estabelecimento", [] { inclui(Currency(1), Currency(10), Currency(9)); },
         QStringLiteral("Desconto atribuído em item ultrapassa o permitido.\nRestrição:  Limite do Estabelecimento.")},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(Recusa(c.f), c.texto) << c.nome;
    }
    // All the refusals come before the item is appended, so a failed call leaves the document as
    // it was.
    EXPECT_TRUE(ve_Venda().itens.isEmpty());
}

TEST_F(DocumentoTest, EscolhaDoLimiteDoItem)
{
    // The plan stores 10 as a positive percentage and loading turns it into the limit -10. A
    // discount is over the limit when it is the lower number, as -15 is against -10.
    Plano(5, Currency(10));
    Config(QStringLiteral("AtTabPreco"), QStringLiteral("TRUE"));
    ve_CarregaPlano(5);
    ASSERT_EQ(ve_LimDescItemPlano, Currency(-10));
    // within the plan's 10 %
    EXPECT_TRUE(Recusa([] { inclui(Currency(1), Currency(100), Currency(90)); }).isEmpty());
    // above the plan and no branch limit
    EXPECT_EQ(Recusa([] { inclui(Currency(1), Currency(100), Currency(85)); }),
              QStringLiteral("Desconto atribuído em item ultrapassa o permitido.\nRestrição:  Plano de Venda."));
    // above the plan but within the branch: the supervisor releases, or not
    ve_LimDescItemFilial = Currency(-20);
    // The callback returns the supervisor's code, and 0 means the release was denied. It reads
    // this variable by reference, so changing it below changes the next answer.
    int pedido = 0;
    SetLiberacaoSupervisorVenda([&](const QString &m) {
        EXPECT_EQ(m, QStringLiteral("Desconto do item acima do permitido pelo Plano."));
        return pedido;
    });
    EXPECT_EQ(Recusa([] { inclui(Currency(1), Currency(100), Currency(85)); }), QStringLiteral("Solicitação não confirmada."));
    pedido = 7;
    EXPECT_TRUE(Recusa([] { inclui(Currency(1), Currency(100), Currency(85)); }).isEmpty());
    // The releasing supervisor is recorded on the document.
    EXPECT_EQ(ve_Venda().codSup, 7);
    // the subgroup limit wins when it is in force and the plan's is looser
    LimiteDescItemAtivo = true;
    // 94 against 100 is 6 % off: inside the plan's 10 % and the branch's 20 %, but beyond the
    // subgroup's 5 %, so the tightest limit decides.
    ve_LimDescItemSubgrupo = Currency(-5);
    EXPECT_EQ(Recusa([] { inclui(Currency(1), Currency(100), Currency(94)); }),
              QStringLiteral("Desconto atribuído em item ultrapassa o permitido.\nRestrição:  Subgrupo do Item."));
    // an imported order passes the final check
    ve_Venda().posicao = QStringLiteral("X");
    // Half price is beyond all three limits, so it is the position 'X' that lets it through.
    EXPECT_TRUE(Recusa([] { inclui(Currency(1), Currency(100), Currency(50)); }).isEmpty());
}

TEST_F(DocumentoTest, AcrescimoDoDobroSoNoDavENoPedido)
{
    const QString texto = QStringLiteral("Acréscimo informado atinge ou ultrapassa o dobro do valor unitário.");
    // Typing 20 over a list price of 10 is a surcharge of 100 %, exactly the point where the
    // refusal starts. An empty operation is refused like "PRE".
    for (const auto &[op, recusa] : QList<QPair<QString, bool>>{{"PRE", true}, {"", true}, {"PE", false}}) {
        ve_Venda().operacao = op;
        EXPECT_EQ(Recusa([] { inclui(Currency(2), Currency(10), Currency(20)); }), recusa ? texto : QString()) << op.toStdString();
    }
    Exec(QStringLiteral("INSERT INTO davop (codigo, nome) VALUES (1, 'DAV')"));
    ve_CarregaDavOp(1);
    ve_Venda().operacao = QStringLiteral("DAV");
    // Three times the list price, to show that the rule does not apply here at all, not merely
    // that its threshold is higher.
    EXPECT_TRUE(Recusa([] { inclui(Currency(2), Currency(10), Currency(30)); }).isEmpty());
}

TEST_F(DocumentoTest, CancelaItemETotais)
{
    ve_LimDescItemFilial = Currency(-50);
    inclui(Currency(2), Currency(10), Currency(10));
    inclui(Currency(1), C(33.33), C(30));
    // Set directly on the item, so the totals have to be recalculated before they show it.
    // valorDescPlano then adds up the items with this flag: 2 x 10 = 20.
    ve_Venda().itens[0].descPlano = true;
    ve_AtualizaTotais();
    EXPECT_EQ(ve_Venda().valorBruto, C(53.33));
    // Gross uses list prices, 20 + 33.33 = 53.33, while this uses the prices after discount, 20 +
    // 30 = 50.
    EXPECT_EQ(ve_Venda().valorItens, Currency(50));
    EXPECT_EQ(ve_Venda().valorDescPlano, Currency(20));
    EXPECT_EQ(ve_Venda().percDescItens, C(-6.2441));   // -(3.33 / 53.33 x 100)
    EXPECT_EQ(ve_QtdItens, 2);

    // Queues a "no" for the confirmation. The first argument of ve_CancelaItem is the item's
    // sequence, counted from 1, and the second asks for confirmation.
    mensagens.respostas = {false};
    EXPECT_FALSE(ve_CancelaItem(2, true));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Confirma cancelamento do item nº 002 ?\n\n     CANETA\n     ( R$30,00 )"));
    ve_Venda().entrada = Currency(5);
    EXPECT_TRUE(ve_CancelaItem(2, false));
    // Cancelling recalculates the totals: 50 - 30 = 20, with the item's discount gone from the
    // percentage and its unit from the quantity.
    EXPECT_EQ(ve_Venda().valorTotal, Currency(20));
    EXPECT_EQ(ve_Venda().percDescItens, Currency(0));
    EXPECT_EQ(ve_Venda().entrada, Currency(0));
    EXPECT_EQ(ve_QuantTotal, Currency(2));
    // A cancelled item stays in the list, so its sequence is still found and a second cancel is
    // refused.
    EXPECT_EQ(Recusa([] { ve_CancelaItem(2, false); }), QStringLiteral("O item nº 002 já se encontra cancelado."));
    // a cancelled item of a batch leaves the entry's batch split
    est_LimpaItensLancados();
    // Enters 2 units of batch 10, the same quantity as the item, so cancelling it must bring the
    // batch back to 0.
    est_LoteItemLanc(ve_Venda().itens[0].codProd, 10, Currency(2));
    ve_Venda().itens[0].lote = 10;
    EXPECT_TRUE(ve_CancelaItem(1, false));
    EXPECT_EQ(est_LoteItemLanc(ve_Venda().itens[0].codProd, 10, Currency(0)).quantidade, Currency(0));
    mensagens.limpa();
    // An unknown sequence gives a message and false, whereas an item already cancelled aborts.
    EXPECT_FALSE(ve_CancelaItem(9, false));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Item da seqüência 009 não encontrado."));
}

TEST_F(DocumentoTest, CarregadoresEReinicio)
{
    Cliente(3, QStringLiteral("MARIA"));
    // Only the credit in position 'AB' counts, and by its open balance of 7.5 rather than its
    // original value of 10. The 'CA' row would otherwise bring the sum to 16.5.
    Exec(QStringLiteral("INSERT INTO credito (codigo, resp, posicao, valor, valorab) VALUES (1, 3, 'AB', 10, 7.5), (2, 3, 'CA', 9, 9)"));
    ve_CarregaCliente(3);
    EXPECT_EQ(ve_Venda().cliente.nome, QStringLiteral("MARIA"));
    EXPECT_EQ(ve_Venda().cliente.creditoAberto, C(7.5));
    EXPECT_EQ(Recusa([] { ve_CarregaCliente(4); }), QStringLiteral("Cliente cód. 4 não encontrado."));
    EXPECT_EQ(Recusa([] { ve_CarregaPlano(8); }), QStringLiteral("Plano de Venda do código 8 não encontrado."));
    // A failed load must not leave the missing plan's code on the document.
    EXPECT_EQ(ve_Venda().plano.codigo, 0);
    mensagens.limpa();
    ve_CarregaVendedor(12);   // alerts, does not abort
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Vendedor cód. 12 não encontrado."));

    // the reset leaves nothing of the previous document
    tve_Venda &v = ve_Venda();
    v.frete = Currency(9);
    v.troco = Currency(2);
    v.motivo = QStringLiteral("X");
    v.cancelado = QStringLiteral("S");
    v.dadosEntrega.textos[0] = QStringLiteral("RUA");
    v.davOp.bloqVencido = true;
    v.dtPrevEntrega = QDateTime::currentDateTime();
    ve_NovaVenda();
    EXPECT_EQ(v.frete, Currency(0));
    EXPECT_EQ(v.troco, Currency(0));
    EXPECT_TRUE(v.motivo.isEmpty());
    EXPECT_TRUE(v.cancelado.isEmpty());
    EXPECT_TRUE(v.dadosEntrega.textos[0].isEmpty());
    EXPECT_FALSE(v.davOp.bloqVencido);
    EXPECT_FALSE(v.dtPrevEntrega.isValid());
    EXPECT_EQ(v.cliente.codigo, 0);
    // Unlike the fields above, the branch is filled in by the reset, not emptied.
    EXPECT_EQ(v.codFil, 1);
}

TEST_F(DocumentoTest, LiberacaoDeItensSemEstoque)
{
    ve_IncluiItem(1, "A", "UN", "T", Currency(3), Currency(1), 0, 0, Currency(1), Currency(1), "$", {}, false, {}, 0);
    EXPECT_TRUE(ve_ChecaLiberacaoItensFinal(true, false));   // nothing short of stock
    // The flag is set by hand, so the only change between the two calls is that the item is now
    // short of stock.
    ve_Venda().itens[0].semEstoque = true;
    mensagens.limpa();
    EXPECT_FALSE(ve_ChecaLiberacaoItensFinal(true, false));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Função indisponível neste momento."));
    // The item is still marked as short of stock; the position 'X' alone makes the check pass.
    ve_Venda().posicao = QStringLiteral("X");
    EXPECT_TRUE(ve_ChecaLiberacaoItensFinal(true, false));
}

TEST_F(DocumentoTest, VendaCarregadaEmDocumentoProprioNaoTocaODasTelas)
{
    Produto(1, QStringLiteral("CANETA"));
    Produto(2, QStringLiteral("LAPIS"), Currency(4));
    Cliente(3, QStringLiteral("MARIA"));
    Cliente(5, QStringLiteral("JOSE"));
    Plano(7, Currency(10), Currency(5));
    Exec(QStringLiteral("INSERT INTO venda (codigo, data, resp, codfil, flagvnd, nfce_num, nfce_ser) "
                        "VALUES (40, '2024-06-15 10:30:00', 5, 1, 'VE', 88, 1)"));
    // The order shares code 40 with the sale row. Its plan is 0, so loading it should give no plan
    // limit.
    Exec(QStringLiteral("INSERT INTO at_pedido (codigo, planove) VALUES (40, 0)"));
    Exec(QStringLiteral("INSERT INTO at_pedidoi (codigo, codprod, quant, unitario, descacres) VALUES (40, 2, 3, 4, 0)"));

    // An order open in the entry screen: customer, plan limits, one item.
    ve_CarregaCliente(3);
    ve_CarregaPlano(7);
    inclui(Currency(2), Currency(10), Currency(10));
    ve_AtualizaTotais();
    ve_LoteCorrente().codigo = 9;
    // Kept to compare after the load. The screen's limit, counters and current batch live outside
    // the sale itself, so they could be overwritten even if ve_Venda() were untouched.
    const Currency limite = ve_LimDescItemPlano;
    ASSERT_EQ(limite, Currency(-10));

    tve_Documento proprio;
    // Passing a document loads into that one instead of the document the screens share.
    ve_CarregaPedido(proprio, 40);
    EXPECT_EQ(proprio.venda.codigo, 40);
    EXPECT_EQ(proprio.venda.cliente.nome, QStringLiteral("JOSE"));
    EXPECT_EQ(proprio.venda.nfceNum, 88);
    ASSERT_EQ(proprio.venda.itens.size(), 1);
    EXPECT_EQ(proprio.venda.itens[0].codProd, 2);
    EXPECT_EQ(proprio.qtdItens, 1);
    // 0 and not -10: the limit of the plan open on the screen must not leak into the separate
    // document either.
    EXPECT_EQ(proprio.limDescItemPlano, Currency(0));

    const tve_Venda &v = ve_Venda();
    EXPECT_EQ(v.codigo, 0);
    EXPECT_EQ(v.cliente.nome, QStringLiteral("MARIA"));
    EXPECT_EQ(v.plano.codigo, 7);
    ASSERT_EQ(v.itens.size(), 1);
    EXPECT_EQ(v.itens[0].codProd, 1);
    EXPECT_EQ(v.valorTotal, Currency(20));
    EXPECT_EQ(ve_LimDescItemPlano, limite);
    EXPECT_EQ(ve_QtdItens, 1);
    EXPECT_EQ(ve_LoteCorrente().codigo, 9);
    // The credit query also remembers a customer. It must still be 3, from the screen, and not 5,
    // from the order just loaded.
    EXPECT_EQ(ConsultaCreditoCliente().RespCliente, 3);
}
