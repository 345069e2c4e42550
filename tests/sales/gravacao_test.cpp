// Saving and loading sale documents: orders with their stock postings,
// batch splits, imported orders, DAVs with staff shares and quotations.
#include "VendaTest.h"
#include "common/Povoado.h"

#include "sales/documento/Carga.h"
#include "sales/documento/Gravacao.h"
#include "sales/documento/Venda.h"

#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/session/Sessao.h"

namespace {

// Each call sets ve_ItemSemChecagem again before including the item, so no caller has to do it.
// The price goes in twice, and desc is an amount for the whole line rather than per unit: 3 at 10
// with -2 gives 28, not 24.
void item(int cod, Currency quant, Currency preco, Currency desc = Currency(0))
{
    ve_ItemSemChecagem = true;
    ve_IncluiItem(cod, QStringLiteral("ITEM %1").arg(cod), QStringLiteral("UN"), QStringLiteral("T"), quant, Currency(1),
                  0, 0, preco, preco, QStringLiteral("$"), desc, false, QString(), 0);
}

// Saves the current sale in a transaction of its own and returns its key. Confirma is what makes
// the save stay: a TransacaoSql that goes out of scope without it leaves nothing behind, which
// other tests here use on purpose.
int salva()
{
    TransacaoSql t;
    const int c = ve_GravaPedido();
    t.Confirma();
    return c;
}

} // namespace

// Gives each test the same two products with 20 in stock and one client, then builds orders
// through the global sale that ve_Venda() returns. Tests change that sale in place, save it, and
// check the tables or load it back. Since the sale stays in memory between saves, a second save
// works on what the first one left there.
class GravacaoTest : public Povoado<VendaTest>
{
protected:
    void Povoa() override
    {
        Produto(1, QStringLiteral("CANETA"), Currency(10));
        Produto(2, QStringLiteral("LAPIS"), Currency(4));
        Cliente(3);
        Saldo(1, Currency(20));
        Saldo(2, Currency(20));
    }
    // Sums over all the balance rows of the product, so a quantity spread over several rows counts
    // as one figure.
    Currency qtl(int p) { return Moeda(QStringLiteral("SELECT SUM(qtl) FROM estqt WHERE codprod = %1").arg(p)); }
    // The condition is pasted into the statement as it stands, so pass "1 = 1" to count the whole
    // table. The starting balances made by Saldo add no rows here, which is why tests can expect
    // exact counts.
    int linhas(const QString &where) { return Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE ") + where); }
    // Leaves an unsaved order of 50.50 in the global sale: 3 x 10 - 2 = 28 plus 5 x 4.50 = 22.50.
    // The second item is sold at 4.50 while its product is registered at 4, so a test can tell the
    // order's price from the catalogue's.
    void pedido()
    {
        ve_NovaVenda();
        ve_CarregaCliente(3);
        ve_Venda().operacao = QStringLiteral("PE");
        item(1, Currency(3), Currency(10), Currency(-2));
        item(2, Currency(5), C(4.5));
        // Totals are worked out here, after the last item. A test that later changes a discount or
        // freight has to call this again before it saves.
        ve_AtualizaTotais();
    }
};

TEST_F(GravacaoTest, PedidoSalvoDuasVezesGuardaAChaveEPostaUmaVez)
{
    pedido();
    const int c = salva();
    ASSERT_GT(c, 0);
    EXPECT_EQ(ve_Venda().codigo, c);
    EXPECT_GT(ve_Venda().codOff, 0);
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valor FROM venda WHERE codigo = %1").arg(c)), C(50.5));
    EXPECT_EQ(Txt(QStringLiteral("SELECT flagvnd FROM venda WHERE codigo = %1").arg(c)), QStringLiteral("PE"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM at_pedido WHERE codigo = %1").arg(c)), QStringLiteral("A"));
    EXPECT_FALSE(Valor(QStringLiteral("SELECT dtultvnd FROM cliente WHERE codigo = 3")).isNull());
    // One posting per item, tied to the order by its key written as text in processo.
    EXPECT_EQ(linhas(QStringLiteral("movto = 'VE' AND processo = '%1'").arg(c)), 2);
    // 20 in stock less the 3 sold.
    EXPECT_EQ(qtl(1), Currency(17));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT unitario FROM razaloja WHERE codigo = 2")), C(4.5));

    // saved again with a new price: same key, same postings, price refreshed
    ve_Venda().itens[1].unitario = Currency(4);
    salva();
    EXPECT_EQ(ve_Venda().codigo, c);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM venda")), 1);
    // This count leaves out the order key on purpose: postings repeated under another key would
    // show up here too.
    EXPECT_EQ(linhas(QStringLiteral("movto = 'VE'")), 2);
    EXPECT_EQ(qtl(1), Currency(17));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT unitario FROM razaloja WHERE codigo = 2")), Currency(4));
}

// The sale in memory outlives the discarded transaction. If it went on treating its items as
// posted, the retry would skip them and stock would stay at 20 instead of falling to 17.
TEST_F(GravacaoTest, RepeticaoDepoisDeUmaFalhaPostaUmaVez)
{
    pedido();
    {
        // This transaction ends with the block and is never confirmed, so the order and its stock
        // postings are dropped together.
        TransacaoSql t;
        ve_GravaPedido();
        // the caller's next step fails: nothing of the save stays
    }
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM venda")), 0);
    EXPECT_EQ(qtl(1), Currency(20));
    const int c = salva();
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM venda")), 1);
    EXPECT_EQ(linhas(QStringLiteral("movto = 'VE' AND processo = '%1'").arg(c)), 2);
    EXPECT_EQ(qtl(1), Currency(17));
}

TEST_F(GravacaoTest, ItemCanceladoJaPostadoEstornaUmaVez)
{
    pedido();
    const int c = salva();
    // The order is loaded back first, so the cancellation meets an item known from its stored
    // posting and not one just typed in.
    ve_CarregaPedido(c);
    ASSERT_EQ(ve_Venda().itens.size(), 2);
    // Items are numbered from 1 here, while the itens list is indexed from 0: this cancels
    // itens[0].
    ASSERT_TRUE(ve_CancelaItem(1, false));
    salva();
    // The 3 units come back: 17 + 3 = 20.
    EXPECT_EQ(qtl(1), Currency(20));
    EXPECT_EQ(linhas(QStringLiteral("movto = 'VE-' AND info = 'RET' AND codigo = 1")), 2);   // the reversal and the line it reverses
    // Sales are posted with a negative quantity, so the positive line is the reversal, and it must
    // give back exactly the 3 sold.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT quant FROM razaloja WHERE movto = 'VE-' AND codigo = 1 AND quant > 0")), Currency(3));
    // Saving once more must not reverse again. A second reversal would make three lines for
    // product 1 and a balance of 23.
    salva();
    EXPECT_EQ(linhas(QStringLiteral("codigo = 1")), 2);
    EXPECT_EQ(qtl(1), Currency(20));
    // loaded back: the reversed line is gone from the order
    ve_CarregaPedido(c);
    ASSERT_EQ(ve_Venda().itens.size(), 1);
    EXPECT_EQ(ve_Venda().itens[0].codProd, 2);
}

TEST_F(GravacaoTest, PedidoCarregadoVoltaComAsParcelasDoFechamento)
{
    pedido();
    const int aberto = salva();
    ve_CarregaPedido(aberto);
    EXPECT_EQ(ve_Venda().nParcelas, 1);   // never closed: the count of the reset (no plan)
    // Only parcela is set, so the 3 expected in nParcelas after the reload has to be derived from
    // it on the way through save and load.
    ve_Venda().parcela = 3;
    const int fechado = salva();
    ve_CarregaPedido(fechado);
    EXPECT_EQ(ve_Venda().parcela, 3);
    EXPECT_EQ(ve_Venda().nParcelas, 3);
}

// Stock leaves the batch that expires first. Batch 52 expires in January with 3 units and batch 51
// in May with 5, so taking 6 gives 3 + 3. Taking 10 empties both, and the 2 left over are posted
// without a batch instead of being refused. The batch with the later date has the lower number and
// the larger balance, so neither of those orders would pass.
TEST_F(GravacaoTest, DivisaoPorLotesEmOrdemDeValidade)
{
    Config(QStringLiteral("EST_LOTE"), QStringLiteral("TRUE"));
    Produto(5, QStringLiteral("LEITE"), Currency(6));
    Exec(QStringLiteral("UPDATE estoque SET lote = '1' WHERE codigo = 5"));
    Lote(51, 5, QDate(2027, 5, 1));
    Lote(52, 5, QDate(2027, 1, 1));
    Saldo(5, Currency(5), 51);
    Saldo(5, Currency(3), 52);
    struct Caso { int quant; QList<QPair<int, int>> linhas; };   // (batch, quantity taken)
    const QList<Caso> casos = {{6, {{52, 3}, {51, 3}}}, {10, {{52, 3}, {51, 5}, {0, 2}}}};
    for (const auto &caso : casos) {
        TransacaoSql t;
        // The returned keys come in the order the batches were used, one per line posted, which
        // lets the loop below compare them by position.
        const QList<qint64> chaves = ve_BaixaEstoquePorLote(5, QStringLiteral("VE"), QStringLiteral("9"), QDateTime::currentDateTime(),
                                                            Currency(caso.quant), Currency(1), 0, 0, Currency(6), Currency(0),
                                                            QStringLiteral("L"), 1, QString(), 1);
        ASSERT_EQ(chaves.size(), caso.linhas.size()) << caso.quant;
        for (int i = 0; i < chaves.size(); ++i) {
            // COALESCE turns a missing batch into 0, the value the cases use for the part no batch
            // covers.
            EXPECT_EQ(Int(QStringLiteral("SELECT COALESCE(lote, 0) FROM razaloja WHERE chavepri = %1").arg(chaves[i])),
                      caso.linhas[i].first) << caso.quant;
            EXPECT_EQ(Moeda(QStringLiteral("SELECT quant FROM razaloja WHERE chavepri = %1").arg(chaves[i])),
                      Currency(-caso.linhas[i].second)) << caso.quant;
        }
        // not confirmed: each case starts from the same balances
    }
}

TEST_F(GravacaoTest, PedidoImportadoGravaLinhasSemEstoque)
{
    pedido();
    // With this position set before the save, the items go to at_pedidoi and nothing reaches the
    // stock ledger. Loading has to find them there and still arrive at 50.50.
    ve_Venda().posicao = QStringLiteral("X");
    const int c = salva();
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_pedidoi WHERE codigo = %1").arg(c)), 2);
    EXPECT_EQ(linhas(QStringLiteral("1 = 1")), 0);
    ve_CarregaPedido(c);
    ASSERT_EQ(ve_Venda().itens.size(), 2);
    EXPECT_EQ(ve_Venda().valorItens, C(50.5));
}

// Guards against a discount applied twice. The stored value is 50.50 - 0.50 = 50, with the freight
// of 7 kept apart from it. If the load took the stored value as the sum of the items, the second
// save would write 49.50.
TEST_F(GravacaoTest, PedidoCarregadoEGravadoDeNovoGuardaOMesmoValor)
{
    Plano(4);
    pedido();
    ve_CarregaPlano(4);
    ve_Venda().descAcres = C(-0.5);
    ve_Venda().frete = Currency(7);
    ve_AtualizaTotais();
    const int c = salva();
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valor FROM venda WHERE codigo = %1").arg(c)), Currency(50));
    ve_CarregaPedido(c);
    const tve_Venda &v = ve_Venda();
    EXPECT_EQ(v.valorTotal, Currency(50));
    EXPECT_EQ(v.frete, Currency(7));
    EXPECT_EQ(v.plano.codigo, 4);
    EXPECT_EQ(v.cliente.codigo, 3);
    EXPECT_EQ(v.itens[0].quant, Currency(3));
    EXPECT_EQ(v.itens[0].unitario, Currency(10));
    EXPECT_EQ(v.itens[0].descAcres, Currency(-2));
    salva();
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valor FROM venda WHERE codigo = %1").arg(c)), Currency(50));
}

TEST_F(GravacaoTest, DavComDuasParticipacoesIdaEVolta)
{
    Exec(QStringLiteral("INSERT INTO davop (codigo, nome) VALUES (1, 'VENDA')"));
    // The shares below carry only the employee numbers. The name expected after the reload comes
    // from these rows.
    Exec(QStringLiteral("INSERT INTO at_funario (codigo, nome) VALUES (10, 'ANA'), (11, 'BIA')"));
    ve_NovaVenda();
    ve_CarregaCliente(3);
    ve_CarregaDavOp(1);
    ve_Venda().operacao = QStringLiteral("DAV");
    item(1, Currency(2), Currency(10));
    item(2, Currency(1), Currency(4));
    tve_ItensFunc f1;
    f1.funario = 10;
    f1.fracao = QStringLiteral("50");
    f1.dtIniFracao = QDateTime(QDate(2026, 3, 1), QTime(8, 0));
    // The second share gets no start date on purpose: it must be stored as NULL, not as some
    // default moment.
    tve_ItensFunc f2;
    f2.funario = 11;
    f2.fracao = QStringLiteral("50");
    ve_Venda().itens[0].funcionarios = {f1, f2};
    // A cancelled item of a DAV is still stored and loaded, marked as cancelled, but it leaves the
    // total: 2 x 10 = 20 without the 4 of the second item.
    ve_CancelaItem(2, false);
    {
        TransacaoSql t;
        ve_GravaDavPre();
        t.Confirma();
    }
    const int c = ve_Venda().codigo;
    EXPECT_GT(ve_Venda().codOff, 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM davpre_i WHERE codigo = %1").arg(c)), 2);
    EXPECT_TRUE(Valor(QStringLiteral("SELECT dtinifracao FROM davpre_if WHERE funario = 11")).isNull());
    // Unlike an order, a DAV posts nothing to stock when it is saved.
    EXPECT_EQ(linhas(QStringLiteral("1 = 1")), 0);
    ve_CarregaDavPre(c);
    const tve_Venda &v = ve_Venda();
    ASSERT_EQ(v.itens.size(), 2);
    ASSERT_EQ(v.itens[0].funcionarios.size(), 2);
    EXPECT_EQ(v.itens[0].funcionarios[0].nome, QStringLiteral("ANA"));
    EXPECT_EQ(v.itens[0].funcionarios[0].dtIniFracao, f1.dtIniFracao);
    EXPECT_EQ(v.itens[0].funcionarios[1].funario, 11);
    EXPECT_TRUE(v.itens[1].cancelado);
    EXPECT_EQ(v.valorTotal, Currency(20));
    EXPECT_EQ(v.operacao, QStringLiteral("DAV"));
    EXPECT_EQ(v.davOp.codigo, 1);
    // The flag marks a load in progress and has to be off again once the load returns.
    EXPECT_FALSE(ve_CarregandoDocumento);
}

// Each step mends what the previous refusal named and breaks the next thing, so the messages come
// in this order: no item, validity before issue, unknown operation, client without a document, tab
// in use, then the stored status. Moving a check in the save can change which message the user
// sees first.
TEST_F(GravacaoTest, VerificacoesDoDavNaOrdem)
{
    Exec(QStringLiteral("INSERT INTO davop (codigo, nome, dtvalid) VALUES (1, 'VENDA', '1')"));
    ve_NovaVenda();
    ve_Venda().operacao = QStringLiteral("DAV");
    ve_CarregaDavOp(1);
    EXPECT_EQ(Recusa(ve_GravaDavPre), QStringLiteral("Não é possível finalizar a operação.\nRegistro de Item não encontrado."));
    item(1, Currency(1), Currency(10));
    ve_Venda().dtValid = ve_Venda().emissao.addDays(-1);
    EXPECT_EQ(Recusa(ve_GravaDavPre), QStringLiteral("Data de validade não pode ser menor que emissão."));
    ve_Venda().dtValid = ve_Venda().emissao.addDays(5);
    ve_Venda().operacao = QStringLiteral("XX");
    EXPECT_EQ(Recusa(ve_GravaDavPre), QStringLiteral("Descrição da operação inválida: \"XX\"."));
    ve_Venda().operacao = QStringLiteral("DAV");
    Cliente(4, QStringLiteral("SEM DOC"), QString());
    ve_CarregaCliente(4);
    EXPECT_EQ(Recusa(ve_GravaDavPre), QStringLiteral("Não é possível finalizar um DAV sem registro de CPF/CNPJ.\nFavor atualizar o cadastro."));
    // a pre-sale tab used by another open pre-sale of the branch
    Exec(QStringLiteral("INSERT INTO davpre (codigo, codoff, comanda, emissao, dtstatus, resp, posicao, operacao, condicao, descacres, "
                        "total, coduser, codfil) VALUES (90, 77, 12, '2026-01-01', '2026-01-01', 3, 'A', 'PRE', 'V', 0, 0, 1, 1)"));
    ve_Venda().operacao = QStringLiteral("PRE");
    ve_Venda().comanda = 12;
    // The message names the off-line number 77, not the key 90. Only its start is compared,
    // because the issue date follows.
    EXPECT_TRUE(Recusa(ve_GravaDavPre).startsWith(QStringLiteral("Número da pré-venda em uso.\nVerificar registro nº 77 emitido em ")));
    ve_Venda().comanda = 13;
    // Points the sale in memory at the stored row 90, so that the status read from the database
    // decides. Tab 13 is free, which takes the previous refusal out of the way.
    ve_Venda().codigo = 90;
    Exec(QStringLiteral("UPDATE davpre SET posicao = 'C' WHERE codigo = 90"));
    EXPECT_EQ(Recusa(ve_GravaDavPre), QStringLiteral("Operação em DAV/Pré-Venda Cancelado.\nNão é possível continuar."));
    Exec(QStringLiteral("UPDATE davpre SET posicao = 'L' WHERE codigo = 90"));
    EXPECT_EQ(Recusa(ve_GravaDavPre), QStringLiteral("Operação em DAV/Pré-Venda Replicada.\nNão é possível continuar."));
}

TEST_F(GravacaoTest, OrcamentoComLinhaCancelada)
{
    Plano(4);
    Exec(QStringLiteral("INSERT INTO at_orcped (codigo, resp, posicao, planove, descacres, funario) VALUES (5, 3, 'A', 4, -1, 0)"));
    Exec(QStringLiteral("INSERT INTO at_orcpedi (codigo, codprod, quant, unitario, posicao, motivo) VALUES "
                        "(5, 1, 2, 10, 'A', NULL), (5, 2, 3, 4, 'C', 'DESISTIU')"));
    ve_CarregaOrcamento(5);
    const tve_Venda &v = ve_Venda();
    ASSERT_EQ(v.itens.size(), 2);
    EXPECT_EQ(v.itens[0].codProd, 1);   // ordered by name: CANETA before LAPIS
    EXPECT_TRUE(v.itens[1].cancelado);
    EXPECT_EQ(v.itens[1].motivo, QStringLiteral("DESISTIU"));
    // The cancelled line, 3 x 4 = 12, is loaded with its reason but left out of the sum. The
    // document's own discount of -1 then brings 20 down to 19.
    EXPECT_EQ(v.valorItens, Currency(20));
    EXPECT_EQ(v.valorTotal, Currency(19));
    EXPECT_EQ(v.plano.codigo, 4);
    EXPECT_EQ(v.condicao, QStringLiteral("P"));
}

// The client's last purchase date only moves forward: a later date already stored stays, and an
// earlier one is replaced, even when the order being saved was saved before.
TEST_F(GravacaoTest, UltimaCompraDoClienteNaoVolta)
{
    Exec(QStringLiteral("UPDATE cliente SET dtultvnd = '2099-01-01 00:00:00' WHERE codigo = 3"));
    pedido();
    salva();
    EXPECT_EQ(Valor(QStringLiteral("SELECT dtultvnd FROM cliente WHERE codigo = 3")).toDateTime().date(), QDate(2099, 1, 1));
    Exec(QStringLiteral("UPDATE cliente SET dtultvnd = '2001-01-01 00:00:00' WHERE codigo = 3"));
    salva();
    EXPECT_GT(Valor(QStringLiteral("SELECT dtultvnd FROM cliente WHERE codigo = 3")).toDateTime().date(), QDate(2001, 1, 1));
}

// A service share is stored under its first member: one that names only the
// second is refused before anything is written, naming the item.
TEST_F(GravacaoTest, ParticipacaoSemOPrimeiroFuncionarioRecusada)
{
    Exec(QStringLiteral("INSERT INTO davop (codigo, nome) VALUES (1, 'VENDA')"));
    Exec(QStringLiteral("INSERT INTO at_funario (codigo, nome) VALUES (11, 'BIA')"));
    ve_NovaVenda();
    ve_CarregaCliente(3);
    ve_CarregaDavOp(1);
    ve_Venda().operacao = QStringLiteral("DAV");
    item(1, Currency(2), Currency(10));
    tve_ItensFunc f;
    // Only the second member is filled in, and funario is left unset. That is the combination the
    // save must refuse.
    f.funario2 = 11;
    f.fracao2 = QStringLiteral("100");
    ve_Venda().itens[0].funcionarios = {f};
    const QString recusa = Recusa(ve_GravaDavPre);
    EXPECT_TRUE(recusa.startsWith(QStringLiteral("Não é possível finalizar a operação.\nO item 1 - "))) << recusa.toStdString();
    EXPECT_TRUE(recusa.endsWith(QStringLiteral("sem o primeiro funcionário informado.\nInforme o primeiro funcionário e tente novamente.")));
    // Header and items are both counted, since a refusal raised between the two writes would leave
    // a header alone.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM davpre")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM davpre_i")), 0);
}
